#pragma once
// The mouse macro editor: the macro of one macro slot of the mouse as a list
// of events (key and button presses and releases, wheel steps, delays and,
// on the models that have them, pointer positions), with its name, icon, run
// mode and time mode. Events come from a recording of the whole session's
// keyboard and mouse input, or one at a time from the palette dropped on the
// list; SAVE writes the macro into the mouse, CLEAN empties the slot, IMPORT
// and EXPORT read and write macro files. It is opened on a slot through
// MouseMacroEditorOpening; it reads and writes the mouse's model
// (mouse::MouseModel) and keeps its own in mouse::MouseMacroEditorData, whose routines encode,
// write, read back and export the macro (src/mouse/core, src/shared/macro).
//
// The editor is split by topic:
//   MouseMacroEditor.cpp         creation, the views, opening a slot,
//                                navigation, window buttons, hover
//   MouseMacroEditorList.cpp     the event list: drawing, reordering, DELETE,
//                                DELETE ALL, UNDO, scrolling and loading the
//                                stored macro
//   MouseMacroEditorSave.cpp     SAVE, CLEAN, CANCEL, the icon button, IMPORT
//                                and EXPORT
//   MouseMacroEditorRecord.cpp   raw input: recording, single-event capture
//                                and the back button; Start, Stop, the Pause
//                                switch and the mode buttons
//   MouseMacroEditorPalette.cpp  the palette, its drops, the double click and
//                                the input panel with Apply
#include <optional>
#include <string>

#include "mouse/core/MouseMacroEditorData.h"
#include "pages/contracts/ShownPage.h"
#include "pages/ViewTable.h"
#include "pages/contracts/MouseMacroEditorOpening.h"
#include "platform/input/RawInput.h"
#include "platform/vcl/Vcl.h"
#include "shared/macro/RecorderCore.h"

namespace vcl {
class TBitmapSlider;
class THoverImage;
class TSliderListBox;
}  // namespace vcl
namespace mouse {
class MouseModel;
}
namespace pages {
struct MacroListView;
}

class TMouseMacroEditor : public vcl::TForm,
                          public mouse::MouseMacroEditorData,
                          public MouseMacroEditorOpening,
                          public pages::ShownPage {
public:
    explicit TMouseMacroEditor(vcl::TComponent* owner);
    ~TMouseMacroEditor() override;

    // ---- MouseMacroEditorOpening ----
    void OpenMacroEditor(int slot, int left, int top) override;
    void ShowMouseBanner(const std::string& file) override;
    void IconPickerClosedByBack() override { BackAfterIconPicker = true; }

    // ---- what the shell asks of the page ----
    void GoBack(vcl::TObject* sender) override { BackClick(sender); }

    // ---- fields besides mouse::MouseMacroEditorData ----
    vcl::TBitmapSlider* ListSlider = nullptr;  // the list's scroll bar
    // The side back button closed the icon picker: the editor's back runs
    // as soon as the editor shows again.
    bool BackAfterIconPicker = false;
    // What the editor shows: the list with its editing commands, or the
    // commands of a running recording.
    enum EditorView { EditingView, RecordingView };

    // ---- controls ----
    vcl::TImage* Background;      // background; dragging it moves the window
    vcl::TLabel* TitleCaption;     // title; dragging it moves the window too
    vcl::THoverImage* BackButton;    // back
    vcl::THoverImage* MinimiseButton;   // minimise
    vcl::THoverImage* CloseButton;   // close to the notification area
    vcl::THoverImage* WebLogo;   // web logo
    vcl::THoverImage* ForumButton;   // forum
    vcl::THoverImage* SyncButton;   // hover only
    vcl::TLabel* ProfilesTab;     // PROFILES
    vcl::TLabel* MacroTab;     // MACRO
    vcl::TLabel* SettingsTab;     // SETTINGS
    vcl::TImage* IconButton;    // the macro's icon; opens the icon picker
    vcl::TEdit* NameBox;        // the macro's name
    vcl::TImage* RunModeButton;    // run mode picture
    vcl::TLabel* RunModeCaption;     // run mode
    vcl::TImage* TimeModeButton;    // time mode picture
    vcl::TLabel* TimeModeCaption;     // time mode
    vcl::TImage* RecordDeviceButton;    // record device picture
    vcl::TLabel* RecordDeviceCaption;     // record device
    vcl::TImage* PauseKeySwitch;    // Pause key switch
    vcl::TLabel* PauseKeyCaption;
    vcl::TImage* StartRecordButton;    // record
    vcl::TImage* StopRecordButton;    // stop
    vcl::TLabel* StartRecordCaption;     // Start Recording
    vcl::TLabel* StopRecordCaption;     // Stop Recording
    vcl::TImage *DelayPaletteItem, *ButtonPressPaletteItem, *ButtonReleasePaletteItem, *KeyPressPaletteItem,
        *KeyReleasePaletteItem, *WheelPaletteItem;  // the palette
    vcl::TSliderListBox* EventListBox;
    vcl::TImage* ListUpArrow;    // list up
    vcl::TImage* ListDownArrow;    // list down
    vcl::TImage* DeleteButton;    // DELETE
    vcl::TLabel* DeleteCaption;
    vcl::TImage* DeleteAllButton;    // DELETE ALL
    vcl::TLabel* DeleteAllCaption;
    vcl::TImage* UndoButton;    // UNDO
    vcl::TLabel* UndoCaption;
    vcl::TImage* ImportButton;    // IMPORT
    vcl::TLabel* ImportCaption;
    vcl::TImage* ExportButton;    // EXPORT
    vcl::TLabel* ExportCaption;
    vcl::TLabel* SaveButton;      // SAVE
    vcl::TLabel* CleanButton;     // CLEAN
    vcl::TLabel* CancelButton;     // CANCEL
    vcl::TLabel* StreamLengthText;      // the stream length, hidden
    vcl::TPanel* InputPanel;      // the input panel
    vcl::TImage* InputPanelBackground;     // its background
    vcl::TLabel* InputPrompt;      // its prompt
    vcl::TEdit* DelayBox;        // its delay box
    vcl::TImage* ApplyButton;    // its Apply
    vcl::TLabel* ApplyCaption;
    vcl::TTimer* ReleaseCaptureTimer;      // arms the capture of a button release 300 ms after a double click
    vcl::TTimer* MacroLoadTimer;      // loads a stored macro 200 ms after opening
    vcl::TTimer* ListArrowTimer;      // the list arrows' repeat
    vcl::TOpenDialog* ImportDialog;
    vcl::TImage* MouseBanner;    // the mouse's banner (ShowMouseBanner)
    vcl::TSaveDialog* ExportDialog;

    // ---- MouseMacroEditor.cpp ----
    void FormCreate(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    // Sets every control of the editor's view table for view.
    void ShowView(EditorView view);
    void OpenMacroSlot();
    void BackgroundMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void BackClick(vcl::TObject* Sender);   // back
    void ProfilesTabClick(vcl::TObject* Sender);   // PROFILES
    void MacroTabClick(vcl::TObject* Sender);   // MACRO
    void SettingsTabClick(vcl::TObject* Sender);   // SETTINGS
    void MinimiseClick(vcl::TObject* Sender);  // minimise
    void CloseClick(vcl::TObject* Sender);  // close to the notification area
    void WebLogoClick(vcl::TObject* Sender);  // web
    void ForumClick(vcl::TObject* Sender);  // forum
    void NameBoxKeyPress(vcl::TObject* Sender, char32_t& Key);
    void WndProc(vcl::TMessage& message) override;

    // ---- MouseMacroEditorList.cpp ----
    void EventListBoxDrawItem(vcl::TWinControl* Control, int Index, vcl::TRect Rect, vcl::TOwnerDrawState State);
    void EventListBoxStartDrag(vcl::TObject* Sender, vcl::TDragObject*& DragObject);
    void EventListBoxDragOver(vcl::TObject* Sender, vcl::TObject* Source, int X, int Y, vcl::TDragState State,
                          bool& Accept);
    void EventListBoxDragDrop(vcl::TObject* Sender, vcl::TObject* Source, int X, int Y);
    void DeleteClick(vcl::TObject* Sender);  // DELETE
    void DeleteAllClick(vcl::TObject* Sender);  // DELETE ALL
    void UndoClick(vcl::TObject* Sender);    // UNDO
    void EventListBoxMouseWheelUp(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    void EventListBoxMouseWheelDown(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    void ListUpArrowMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void ListDownArrowMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void ArrowMouseUp(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void ListArrowTick(vcl::TObject* Sender);
    void ScrollSliderChange(vcl::TObject* Sender);
    void MacroLoadTick(vcl::TObject* Sender);
    // The list box shows the rows again; the selection goes to index.
    void ShowRows(int index);
    // The slider follows the list: 0..0 up to six rows, else 0..count - 6.
    void RefreshSlider();
    void ShowRunMode();
    void ShowTimeMode();

    // ---- MouseMacroEditorRecord.cpp ----
    // Keyboard and mouse input of the whole session comes to this window
    // from now on, also while it is hidden, until another editor takes it.
    void RegisterRawInput();
    void StartRecordClick(vcl::TObject* Sender);  // Start Record
    void StopRecordClick(vcl::TObject* Sender);  // Stop Record
    void StopRecordingByPauseKey();
    void PauseKeyClick(vcl::TObject* Sender);  // the Pause key switch
    void RunModeClick(vcl::TObject* Sender);  // run mode
    void TimeModeClick(vcl::TObject* Sender);  // time mode
    void RecordDeviceClick(vcl::TObject* Sender);  // record device

    // ---- MouseMacroEditorPalette.cpp ----
    // Dragging over the palette's pictures.
    void PaletteDragOver(vcl::TObject* Sender, vcl::TObject* Source, int X, int Y, vcl::TDragState State,
                         bool& Accept);
    void BackgroundDragOver(vcl::TObject* Sender, vcl::TObject* Source, int X, int Y, vcl::TDragState State,
                        bool& Accept);
    void EventListBoxDblClick(vcl::TObject* Sender);
    void ReleaseCaptureTick(vcl::TObject* Sender);
    void ApplyClick(vcl::TObject* Sender);  // Apply
    void DelayBoxKeyPress(vcl::TObject* Sender, char32_t& Key);

    // ---- MouseMacroEditorSave.cpp ----
    void SaveClick(vcl::TObject* Sender);    // SAVE
    void CleanClick(vcl::TObject* Sender);   // CLEAN
    void CancelClick(vcl::TObject* Sender);   // CANCEL
    void IconClick(vcl::TObject* Sender);  // icon
    void ImportClick(vcl::TObject* Sender);  // IMPORT
    void ExportClick(vcl::TObject* Sender);  // EXPORT

    // Whether the input panel is up, with or without a capture: while a
    // delay or the fixed delay is typed, while a dropped picture's input is
    // awaited, and in the moment before a double-clicked release row arms
    // its capture. What would change the list or its modes waits meanwhile.
    bool InputPanelOpen() const { return inputPanelOpen_; }
    // Shows or hides the panel; what stands in its place is the caller's.
    void SetInputPanelOpen(bool open);

private:
    bool inputPanelOpen_ = false;
    void CreateControls();
    void BuildViewTable();
    pages::ViewTable views_;
    // MouseMacroEditorRecord.cpp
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
    // MouseMacroEditorPalette.cpp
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
    // The mouse on screen, or null; Page() is it where the editor has one.
    mouse::MouseModel* Model() const;
    mouse::MouseModel& Page() const;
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

extern TMouseMacroEditor* MouseMacroEditor;
