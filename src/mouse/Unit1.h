#pragma once
// The mouse macro editor: the macro of one slot as an event list, with its
// name, icon and run mode, written to the mouse by SAVE. It serves both
// mouse families of the button page (TButtonPage), whose data it reads and
// writes; the decisions live in the macro core (src/shared/macro) and the
// mouse core's macro modules, whose fields the page keeps under the same
// names (mouse::MouseMacroEditorData).
//
// The form is split by topic:
//   Unit1.cpp       creation, the views, opening a slot, navigation, window
//                   buttons, hover
//   Unit1List.cpp   the event list: drawing, reordering, DELETE, DELETE ALL,
//                   UNDO, scrolling and loading the stored macro
//   Unit1Save.cpp   SAVE, CLEAN, CANCEL, the icon button, IMPORT and EXPORT
//   Unit1Record.cpp raw input: recording, single-event capture and the back
//                   button; Start, Stop, the Pause switch and the mode buttons
//   Unit1Panel.cpp  the palette, its drops, the double click and the input
//                   panel with Apply
#include <optional>
#include <string>

#include "mouse/core/MouseMacroEditorData.h"
#include "pages/ViewTable.h"
#include "platform/input/RawInput.h"
#include "platform/vcl/Vcl.h"
#include "shared/macro/RecorderCore.h"

namespace vcl {
class TBitmapSlider;
class THoverImage;
class TSliderListBox;
}  // namespace vcl
namespace mouse {
struct MousePageData;
}
namespace pages {
struct MacroListView;
}

class TForm1 : public vcl::TForm, public mouse::MouseMacroEditorData {
public:
    explicit TForm1(vcl::TComponent* owner);

    // ---- fields besides mouse::MouseMacroEditorData ----
    vcl::TBitmapSlider* ListSlider = nullptr;  // the list's scroll bar
    // The side back button closed the icon picker: the editor's back runs
    // as soon as the editor shows again.
    bool BackAfterIconPicker = false;
    // What the editor shows: the list with its editing commands, or the
    // commands of a running recording.
    enum EditorView { EditingView, RecordingView };

    // ---- controls ----
    vcl::TImage* Image1;      // background; dragging it moves the window
    vcl::TLabel* Label34;     // title; dragging it moves the window too
    vcl::THoverImage* Image11;    // back
    vcl::THoverImage* Image123;   // minimise
    vcl::THoverImage* Image124;   // close to the notification area
    vcl::THoverImage* Image127;   // web logo
    vcl::THoverImage* Image151;   // forum
    vcl::THoverImage* Image147;   // hover only
    vcl::TLabel* Label38;     // PROFILES
    vcl::TLabel* Label47;     // MACRO
    vcl::TLabel* Label23;     // SETTINGS
    vcl::TImage* Image120;    // the macro's icon; opens the icon picker
    vcl::TEdit* Edit2;        // the macro's name
    vcl::TImage* Image113;    // run mode picture
    vcl::TLabel* Label19;     // run mode
    vcl::TImage* Image122;    // time mode picture
    vcl::TLabel* Label20;     // time mode
    vcl::TImage* Image112;    // record device picture
    vcl::TLabel* Label11;     // record device
    vcl::TImage* Image110;    // Pause key switch
    vcl::TLabel* Label2;
    vcl::TImage* Image118;    // record
    vcl::TImage* Image119;    // stop
    vcl::TLabel* Label15;     // Start Recording
    vcl::TLabel* Label16;     // Stop Recording
    vcl::TImage *Image12, *Image13, *Image14, *Image15, *Image16, *Image17;  // the palette
    vcl::TSliderListBox* ListBox1;
    vcl::TImage* Image129;    // list up
    vcl::TImage* Image142;    // list down
    vcl::TImage* Image114;    // DELETE
    vcl::TLabel* Label10;
    vcl::TImage* Image115;    // DELETE ALL
    vcl::TLabel* Label12;
    vcl::TImage* Image111;    // UNDO
    vcl::TLabel* Label3;
    vcl::TImage* Image117;    // IMPORT
    vcl::TLabel* Label7;
    vcl::TImage* Image116;    // EXPORT
    vcl::TLabel* Label8;
    vcl::TLabel* Label1;      // SAVE
    vcl::TLabel* Label21;     // CLEAN
    vcl::TLabel* Label18;     // CANCEL
    vcl::TLabel* Label6;      // the stream length, hidden
    vcl::TPanel* Panel1;      // the input panel
    vcl::TImage* Image18;     // its background
    vcl::TLabel* Label5;      // its prompt
    vcl::TEdit* Edit1;        // its delay box
    vcl::TImage* Image121;    // its Apply
    vcl::TLabel* Label4;
    vcl::TTimer* Timer1;      // arms the capture of a button release 300 ms after a double click
    vcl::TTimer* Timer2;      // loads a stored macro 200 ms after opening
    vcl::TTimer* Timer3;      // the list arrows' repeat
    vcl::TOpenDialog* OpenDialog1;
    vcl::TImage* Image145;    // the mouse's banner, loaded by the button page
    vcl::TSaveDialog* SaveDialog1;

    // ---- Unit1.cpp ----
    void FormCreate(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    // Sets every control of the editor's view table for view.
    void ShowView(EditorView view);
    void OpenMacroSlot();
    void Image1MouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void Image11Click(vcl::TObject* Sender);   // back
    void Label38Click(vcl::TObject* Sender);   // PROFILES
    void Label47Click(vcl::TObject* Sender);   // MACRO
    void Label23Click(vcl::TObject* Sender);   // SETTINGS
    void Image123Click(vcl::TObject* Sender);  // minimise
    void Image124Click(vcl::TObject* Sender);  // close to the notification area
    void Image127Click(vcl::TObject* Sender);  // web
    void Image151Click(vcl::TObject* Sender);  // forum
    void Edit2KeyPress(vcl::TObject* Sender, char32_t& Key);
    void WndProc(vcl::TMessage& message) override;

    // ---- Unit1List.cpp ----
    void ListBox1DrawItem(vcl::TWinControl* Control, int Index, vcl::TRect Rect, vcl::TOwnerDrawState State);
    void ListBox1StartDrag(vcl::TObject* Sender, vcl::TDragObject*& DragObject);
    void ListBox1DragOver(vcl::TObject* Sender, vcl::TObject* Source, int X, int Y, vcl::TDragState State,
                          bool& Accept);
    void ListBox1DragDrop(vcl::TObject* Sender, vcl::TObject* Source, int X, int Y);
    void Image114Click(vcl::TObject* Sender);  // DELETE
    void Image115Click(vcl::TObject* Sender);  // DELETE ALL
    void Label3Click(vcl::TObject* Sender);    // UNDO
    void ListBox1MouseWheelUp(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    void ListBox1MouseWheelDown(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    void Image129MouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void Image142MouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void ArrowMouseUp(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void Timer3Timer(vcl::TObject* Sender);
    void ScrollSliderChange(vcl::TObject* Sender);
    void Timer2Timer(vcl::TObject* Sender);
    // The list box shows the rows again; the selection goes to index.
    void ShowRows(int index);
    // The slider follows the list: 0..0 up to six rows, else 0..count - 6.
    void RefreshSlider();
    void ShowRunMode();
    void ShowTimeMode();

    // ---- Unit1Record.cpp ----
    // Keyboard and mouse input of the whole session comes to this window
    // from now on, also while it is hidden, until another editor takes it.
    void RegisterRawInput();
    void Image118Click(vcl::TObject* Sender);  // Start Record
    void Image119Click(vcl::TObject* Sender);  // Stop Record
    void StopRecordingByPauseKey();
    void Image110Click(vcl::TObject* Sender);  // the Pause key switch
    void Image113Click(vcl::TObject* Sender);  // run mode
    void Image122Click(vcl::TObject* Sender);  // time mode
    void Image112Click(vcl::TObject* Sender);  // record device

    // ---- Unit1Panel.cpp ----
    // Image12DragOver .. Image17DragOver: the palette's pictures.
    void PaletteDragOver(vcl::TObject* Sender, vcl::TObject* Source, int X, int Y, vcl::TDragState State,
                         bool& Accept);
    void Image1DragOver(vcl::TObject* Sender, vcl::TObject* Source, int X, int Y, vcl::TDragState State,
                        bool& Accept);
    void ListBox1DblClick(vcl::TObject* Sender);
    void Timer1Timer(vcl::TObject* Sender);
    void Image121Click(vcl::TObject* Sender);  // Apply
    void Edit1KeyPress(vcl::TObject* Sender, char32_t& Key);

    // ---- Unit1Save.cpp ----
    void Label1Click(vcl::TObject* Sender);    // SAVE
    void Label21Click(vcl::TObject* Sender);   // CLEAN
    void Label18Click(vcl::TObject* Sender);   // CANCEL
    void Image120Click(vcl::TObject* Sender);  // icon
    void Image117Click(vcl::TObject* Sender);  // IMPORT
    void Image116Click(vcl::TObject* Sender);  // EXPORT

private:
    void CreateControls();
    void BuildViewTable();
    pages::ViewTable views_;
    // Unit1Record.cpp
    void HandleRawInput(const input::RawInputRecord& record);
    void RecordKey(const input::RawKeyboard& key);
    void RecordMouse(const input::RawMouse& report);
    // Appends one recorded event's rows when the macro has room for them.
    void RecordEvent(int event, const std::optional<macro::EventRow>& point,
                     const std::optional<macro::EventRow>& row);
    bool MacroFull() const;
    void StopRecordingWhenFull();
    void CaptureInput(const input::RawInputRecord& record);
    void ShowRecordButtons(bool recording);
    void ShowDeleteButtons(bool shown);
    bool PointModel() const;
    void ShowRecordDevice();
    // Unit1Panel.cpp
    void PaletteDrop(vcl::TObject* Source, int X, int Y);
    // The input panel with a prompt: mode 1 (and the fixed delay) with the
    // delay box and Apply, the captures without them.
    void ShowInputPanel(int captureMode);
    // Record, DELETE ALL, DELETE, IMPORT and EXPORT.
    void EnableListButtons(bool enabled);
    bool ListIsRaw() const;
    void ShowHover(vcl::TObject* Sender, bool lit);
    void HoverEnter(vcl::TObject* Sender);
    void HoverLeave(vcl::TObject* Sender);
    void LabelEnter(vcl::TObject* Sender);
    void LabelLeave(vcl::TObject* Sender);
    void BoldEnter(vcl::TObject* Sender);
    void BoldLeave(vcl::TObject* Sender);
    void ScrollListTo(int top);
    pages::MacroListView View();
    void ClearUndo();
    // Refused while recording: the box "Recording.....".
    bool RefusedWhileRecording();
    void ReturnToButtonPage();
    // False when the mouse did not take one of the writes: nothing is sent
    // after it.
    bool DeleteSlotMacro();
    // The mouse did not take or give an exchange: the editor's action has
    // stopped, the user is told what was not done and the home page shows
    // (pages/DeviceFailure.h).
    void MouseDidNotAnswer(const std::string& notDone);
    void DrawIcon(int iconNumber);
    bool MemoryImage() const;
    mouse::MousePageData& Page() const;
    bool cleaning_ = false;  // CLEAN runs: its empty list deletes the macro
    macro::RecordedTail tail_;  // what Stop may take off
    int recordFrom_ = 0;        // the first row the running recording appended
    bool refusedForRoom_ = false;  // the last event did not fit the macro
    // The DELETE ALL of SAVE, CANCEL, CLEAN and the load: not the user's edit.
    bool clearingForLeave_ = false;
    macro::EventRow undoRow_;  // the row UNDO puts back, with its kind and bytes
    bool leaving_ = false;     // the back action runs (its question may be open)
    unsigned leaveCount_ = 0;  // times the editor went back to the button page
};

extern TForm1* Form1;
