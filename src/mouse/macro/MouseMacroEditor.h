#pragma once
// The mouse macro editor: the macro of one macro slot of the mouse as a list
// of events (key and button presses and releases, wheel steps, delays and,
// on the models that have them, pointer positions), with its name, icon, run
// mode and time mode. Events come from a recording of the whole session's
// keyboard and mouse input, or one at a time from the palette dropped on the
// list; SAVE writes the macro into the mouse, CLEAN empties the slot, IMPORT
// and EXPORT read and write macro files. It is opened on a slot through
// MouseMacroEditorOpening; it reads and writes the mouse's model
// (mouse::MouseModel).
//
// A visit has one way in and one way out. Opening a slot makes the visit's
// edit (mouse::MouseMacroEdit: rows, modes, icon, modified mark, panel,
// recording, undo) and sets every control from it and the mouse's model;
// every way out (SAVE, CLEAN, CANCEL, back, the tabs, a device change, a
// failure) takes Leave, which drops the edit. A routine that can reach the
// mouse returns its pages::ActionOutcome; only the handler a click, a key,
// a timer or raw input started ends the action with it.
//
// The editor is split by topic:
//   MouseMacroEditor.cpp         creation, the views, opening a slot and
//                                leaving it, navigation, window buttons, hover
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

#include "mouse/macro/MouseMacroEdit.h"
#include "pages/ActionOutcome.h"
#include "pages/EditorVisit.h"
#include "pages/ViewTable.h"
#include "pages/contracts/MouseButtonsShowing.h"
#include "pages/contracts/MouseMacroEditorOpening.h"
#include "pages/contracts/ShownPage.h"
#include "platform/input/RawInput.h"
#include "shared/devices/DeviceOutcome.h"
#include "platform/vcl/Vcl.h"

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

class TMouseMacroEditor : public vcl::TForm, public MouseMacroEditorOpening, public pages::ShownPage {
public:
    explicit TMouseMacroEditor(vcl::TComponent* owner);
    ~TMouseMacroEditor() override;

    // ---- MouseMacroEditorOpening ----
    void OpenMacroEditor(int slot, int left, int top) override;
    void ShowMouseBanner(const std::string& file) override;
    void IconPickerClosedByBack() override;

    // ---- what the shell asks of the page ----
    void GoBack(vcl::TObject* sender) override { BackClick(sender); }
    // Ends the visit: no timer, recording, capture or panel goes on, the
    // edit is dropped (nothing is sent) and the editor hides.
    void Leave() override;

    // ---- fields ----
    // The texts the editor reads from the language file; each edit takes
    // them for its rows.
    mouse::MouseEditorTexts Texts;
    vcl::TBitmapSlider* ListSlider = nullptr;  // the list's scroll bar
    // The opened slot's edit, from its opening to the way out.
    bool HasEdit() const { return visit_.Open(); }
    mouse::MouseMacroEdit& Edit() const { return visit_.Current(); }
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
    // The one way in: a new edit of slot 0..99 of the mouse on screen, every
    // control set from it and the mouse's model; a stored macro is read
    // 200 ms later (MacroLoadTimer).
    void OpenMacroSlot(int slot);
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

    // Whether the input panel is up, with or without a capture (see
    // MouseMacroEdit). What would change the list or its modes waits
    // meanwhile.
    bool InputPanelOpen() const { return HasEdit() && Edit().InputPanelOpen; }
    // Shows or hides the panel; what stands in its place is the caller's.
    void SetInputPanelOpen(bool open);

private:
    pages::EditorVisit<mouse::MouseMacroEdit> visit_;
    // Every control from the edit and the mouse's model.
    void ShowEdit();
    // The timers stopped and the edit dropped.
    void EndVisit();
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
    void ShowPauseKeySwitch();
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
    // The button page in the editor's place, and the visit's end.
    void ReturnToButtonPage();
    // PROFILES and SETTINGS: CANCEL, then the button page's tab.
    void ButtonsTabAfterCancel(MouseButtonsShowing::Tab tab);

    // ---- what reaches the mouse (MouseMacroEditorSave.cpp, ...List.cpp) ----
    // SAVE: the macro into the mouse, the button page shown; stopped at
    // the first exchange the mouse does not take.
    pages::ActionOutcome Save();
    // CANCEL, also the back action and the tabs' first step: asks "Save and
    // exit?" for a changed macro, whose Yes saves.
    pages::ActionOutcome Cancel();
    pages::ActionOutcome DeleteSlotMacro();
    // The stored macro read into the list.
    pages::ActionOutcome LoadStoredMacro();
    // The mouse did not take or give an exchange (why says which): what
    // was not done.
    pages::ActionOutcome Stopped(const std::string& notDone,
                                 const devices::DeviceOutcome& why = devices::DeviceOutcome::NoAnswer()) const;

    void DrawIcon(int iconNumber);
    // The mouse on screen, or null; Page() is it where the editor has one.
    mouse::MouseModel* Model() const;
    mouse::MouseModel& Page() const;
    // The DELETE ALL of CLEAN and the load: not the user's edit.
    bool clearingForLeave_ = false;
    bool leaving_ = false;     // the back action runs (its question may be open)
};

extern TMouseMacroEditor* MouseMacroEditor;
