#pragma once
// The keyboard macro editor: the macro of one slot (0..99) of either
// keyboard family as a list of events, with its name, icon, run mode and time
// mode. The key page that opened it (Owner(): the page answering
// FlashKeyboardMacroOwner for DeviceKind 0, HoltekKeyboardMacroOwner for 1)
// is where it returns, and its macro store is where SAVE keeps the macro and
// the slot is read from. Events are added by
// recording, by dragging an add icon onto the list, or by capturing one input
// for a dropped icon or a double-clicked row.
//
// A visit has one way in and one way out. Opening a slot makes the visit's
// edit (kb::KeyboardMacroEdit: rows, modes, icon, modified mark, panel,
// recording, undo) and sets every control from it, the owner's store and the
// editor's view table; every way out (SAVE, CLEAN, CANCEL, back, the tabs, a
// device change, a failure) takes Leave, which drops the edit. A routine
// that can reach the keyboard returns its pages::ActionOutcome; only the
// handler a click, a key, a timer or raw input started ends the action with
// it.
//
// The rows live in the edit's List (shown by EventListBox) and carry the
// kind their maker gave them; the name lives in NameBox. The decisions live
// in the macro core (src/shared/macro), the keyboard core
// (KeyboardMacroStream, KeyboardEditorTexts) and the list routines both
// macro editors share (pages/MacroEventList.h).
//
// The editor is split by topic:
//   KeyboardMacroEditor.cpp          creation, layout, icon, name box,
//                                    window buttons, hover looks
//   KeyboardMacroEditorVisit.cpp     the view table, opening a slot, leaving,
//                                    the tabs
//   KeyboardMacroEditorList.cpp      the event list: estimate, drawing, drops,
//                                    double click, APPLY, DELETE, DELETE ALL,
//                                    UNDO, scrolling
//   KeyboardMacroEditorTransfer.cpp  the owner and its store, reading the
//                                    slot from the keyboard (MacroLoadTimer)
//   KeyboardMacroEditorSave.cpp      SAVE, CLEAN, EXPORT and IMPORT
//   KeyboardMacroEditorRecord.cpp    raw input, recording, Start and Stop, the
//                                    option buttons, the Background button
//   KeyboardMacroEditorCapture.cpp   single-event capture (ReleaseCaptureTimer)
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "keyboard/core/KeyboardEditorTexts.h"
#include "keyboard/core/KeyboardMacroFile.h"
#include "keyboard/core/KeyboardMacroStream.h"
#include "keyboard/macro/KeyboardMacroEdit.h"
#include "pages/ActionOutcome.h"
#include "pages/EditorVisit.h"
#include "pages/ViewTable.h"
#include "pages/contracts/KeyboardMacroEditorOpening.h"
#include "pages/contracts/ShownPage.h"
#include "platform/Screen.h"
#include "platform/input/RawInput.h"
#include "platform/vcl/Vcl.h"
#include "shared/macro/EventRows.h"

namespace vcl {
class TBitmapSlider;
class THoverImage;
class TSliderListBox;
}  // namespace vcl
namespace kb {
class KeyboardMacroStore;
}
class KeyboardMacroOwner;

class TKeyboardMacroEditor : public vcl::TForm, public pages::ShownPage, public KeyboardMacroEditorOpening {
public:
    explicit TKeyboardMacroEditor(vcl::TComponent* owner);
    ~TKeyboardMacroEditor() override;
    void OpenKeyboardMacro(int slot, int deviceKind, int left, int top, const std::string& bannerFile) override;

    // ---- what the shell asks of the page ----
    void GoBack(vcl::TObject* sender) override { BackClick(sender); }
    // Ends the visit: no timer, recording, capture or panel goes on, the
    // edit is dropped (nothing is sent) and the editor hides.
    void Leave() override;

    // ---- fields ----
    // The opened slot's edit, from its opening to the way out.
    bool HasEdit() const { return visit_.Open(); }
    kb::KeyboardMacroEdit& Edit() const { return visit_.Current(); }
    vcl::TBitmapSlider* ListScrollBar = nullptr;
    kb::KeyboardEditorTexts EditorTexts;
    // What the editor shows: the list with its editing commands, or the
    // commands of a running recording.
    enum EditorView { EditingView, RecordingView };

    // ---- controls ----
    vcl::TImage* Background;         // background; a left press drags the window
    vcl::THoverImage* BackButton;    // Background
    vcl::THoverImage* MinimiseButton;    // minimise
    vcl::THoverImage* CloseButton;    // hide to the notification area
    vcl::THoverImage* WebLogo;    // logo: WebAddress1
    vcl::TImage* ModelBanner;     // the keyboard's banner
    vcl::THoverImage* ForumButton;    // forum: WebAddress2
    vcl::THoverImage* SyncButton;    // hover only
    vcl::TLabel* ProfilesTab;      // PROFILES
    vcl::TLabel* MacroTab;      // MACRO
    vcl::TLabel* SettingsTab;      // SETTINGS
    vcl::TImage* IconButton;     // the macro's icon; opens the icon picker
    vcl::TEdit* NameBox;         // the macro's name
    vcl::TImage* StartRecordButton;     // start recording
    vcl::TImage* StopRecordButton;     // stop recording
    vcl::TLabel* StartRecordCaption;      // Start Recording
    vcl::TLabel* StopRecordCaption;      // Stop Recording
    vcl::TImage* PauseKeySwitch;     // Pause key option
    vcl::TLabel* PauseKeyCaption;
    vcl::TImage* ImportButton;     // IMPORT
    vcl::TLabel* ImportCaption;
    vcl::TImage* ExportButton;     // EXPORT
    vcl::TLabel* ExportCaption;
    vcl::TImage* RecordSourceButton;      // record source
    vcl::TLabel* RecordSourceCaption;
    vcl::TImage* TimeModeButton;      // time mode
    vcl::TLabel* TimeModeCaption;
    vcl::TImage* RunModeButton;      // run mode
    vcl::TLabel* RunModeCaption;
    // The add icons, drag sources: delay, mouse down, mouse up, key down,
    // key up, point.
    vcl::TImage *AddDelayIcon, *AddMouseDownIcon, *AddMouseUpIcon, *AddKeyDownIcon, *AddKeyUpIcon, *AddPointIcon;
    vcl::TSliderListBox* EventListBox;
    vcl::TImage* ListUpArrow;     // list up
    vcl::TImage* ListDownArrow;     // list down
    vcl::TImage* UndoButton;     // UNDO
    vcl::TLabel* UndoCaption;
    vcl::TImage* DeleteButton;     // DELETE
    vcl::TLabel* DeleteCaption;
    vcl::TImage* DeleteAllButton;     // DELETE ALL
    vcl::TLabel* DeleteAllCaption;
    vcl::TLabel* CleanButton;      // CLEAN
    vcl::TLabel* SaveButton;       // SAVE
    vcl::TLabel* CancelButton;      // CANCEL
    vcl::TLabel* SizeEstimateCaption;       // the size estimate, hidden
    vcl::TPanel* AddPanel;       // the add/edit panel, in the list's place
    vcl::TImage* AddPanelBackground;     // its background
    vcl::TLabel* AddPanelPrompt;       // its prompt
    vcl::TImage* ApplyButton;     // APPLY
    vcl::TLabel* ApplyCaption;
    vcl::TEdit* DelayBox;         // the delay entry
    vcl::TEdit* PointXBox;         // "X:"
    vcl::TEdit* PointYBox;         // "Y:"
    vcl::TTimer* ReleaseCaptureTimer;       // 300 ms: arms the mouse-up capture of a double click
    vcl::TTimer* MacroLoadTimer;       // 100 ms: reads the opened slot from the keyboard
    vcl::TTimer* ListArrowTimer;       // the list arrows' repeat
    vcl::TOpenDialog* ImportDialog;
    vcl::TSaveDialog* ExportDialog;

    // ---- KeyboardMacroEditor.cpp ----
    void FormCreate(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    // ---- KeyboardMacroEditorVisit.cpp ----
    // The one way in: a new edit of slot 0..99 of the keyboard whose key page
    // is of deviceKind, every control set from it and the owner's store; a
    // stored macro is read 100 ms later (MacroLoadTimer).
    void OpenMacroSlot(int slot, int deviceKind);
    // Sets every control of the editor's view table for the edit's view.
    void ShowView();
    void BackClick(vcl::TObject* Sender);  // Background; also CANCEL and MACRO
    void ProfilesTabClick(vcl::TObject* Sender);   // PROFILES
    void SettingsTabClick(vcl::TObject* Sender);   // SETTINGS
    void IconClick(vcl::TObject* Sender);  // icon
    void NameBoxKeyPress(vcl::TObject* Sender, char32_t& Key);
    void BackgroundMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void CloseClick(vcl::TObject* Sender);  // hide
    void MinimiseClick(vcl::TObject* Sender);  // minimise
    void WebLogoClick(vcl::TObject* Sender);  // WebAddress1
    void ForumClick(vcl::TObject* Sender);  // WebAddress2
    void WndProc(vcl::TMessage& message) override;  // drops the system's Close
    void SliderChanged(vcl::TObject* Sender);

    // ---- KeyboardMacroEditorList.cpp ----
    void EstimateMacroSize();
    void FitListScrollBar();
    // EventListBox shows List again; the selection goes to index (none past the end).
    void ShowRows(int index);
    void EventListBoxDrawItem(vcl::TWinControl* Control, int Index, vcl::TRect Rect, vcl::TOwnerDrawState State);
    void EventListBoxStartDrag(vcl::TObject* Sender, vcl::TDragObject*& DragObject);
    void EventListBoxEndDrag(vcl::TObject* Sender, vcl::TObject* Target, int X, int Y);
    void EventListBoxDragOver(vcl::TObject* Sender, vcl::TObject* Source, int X, int Y, vcl::TDragState State,
                          bool& Accept);
    void EventListBoxDragDrop(vcl::TObject* Sender, vcl::TObject* Source, int X, int Y);
    void EventListBoxDblClick(vcl::TObject* Sender);
    void AddIconDragOver(vcl::TObject* Sender, vcl::TObject* Source, int X, int Y, vcl::TDragState State,
                         bool& Accept);  // dragging over an add icon
    void ApplyClick(vcl::TObject* Sender);  // APPLY
    void DelayBoxKeyPress(vcl::TObject* Sender, char32_t& Key);
    void DeleteClick(vcl::TObject* Sender);  // DELETE
    void DeleteAllClick(vcl::TObject* Sender);  // DELETE ALL
    void UndoClick(vcl::TObject* Sender);    // UNDO
    void EventListBoxMouseWheelUp(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    void EventListBoxMouseWheelDown(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    void ListUpArrowMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void ListDownArrowMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void ArrowMouseUp(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void ListArrowTick(vcl::TObject* Sender);
    void ShowRunMode();
    void ShowTimeMode();

    // ---- KeyboardMacroEditorTransfer.cpp ----
    // Empties the list and reads the opened slot from its keyboard.
    void MacroLoadTick(vcl::TObject* Sender);

    // ---- KeyboardMacroEditorSave.cpp ----
    // Stores the list in the slot (an empty list empties a stored slot)
    // through the owner's store, has the owner draw its keys again and
    // returns to it. A macro that does not fit the keyboard is refused with
    // a notice and the editor stays as it was; a keyboard that is missing or
    // did not take a step ends the action at home, the store's tables
    // unchanged.
    void SaveClick(vcl::TObject* Sender);    // SAVE
    void CleanClick(vcl::TObject* Sender);   // CLEAN: empties the list, then SAVE
    void ExportClick(vcl::TObject* Sender);  // EXPORT, also ExportCaption
    void ImportClick(vcl::TObject* Sender);  // IMPORT, also ImportCaption
    // Writes the list as a keyboard macro file; true when it was written.
    bool WriteExportFile(const std::string& fileName);
    // Replace the rows by the first `count` bytes of ImportBuffer.
    void DecodeKeyboardExport(int count);
    void DecodeMouseExport(int count);

    // ---- KeyboardMacroEditorRecord.cpp ----
    // Takes the generic keyboard and mouse input over for this window (each
    // time the editor opens).
    void RegisterRawInput();
    void StartRecordClick(vcl::TObject* Sender);  // Start Recording
    void StartRecording();
    void StopRecordClick(vcl::TObject* Sender);  // Stop Recording
    void StopRecordingOnPause();
    void RunModeClick(vcl::TObject* Sender);   // run mode
    void TimeModeClick(vcl::TObject* Sender);   // time mode
    void RecordSourceClick(vcl::TObject* Sender);   // record source
    void PauseKeyClick(vcl::TObject* Sender);  // Pause key option
    void AddKeyEventRow(int makeCode, int flags, int virtualKey, uint32_t message);

    // ---- KeyboardMacroEditorCapture.cpp ----
    void ReleaseCaptureTick(vcl::TObject* Sender);

    // Whether the add/edit panel is up, with or without a capture (see
    // KeyboardMacroEdit). What would change the list or its modes waits
    // meanwhile.
    bool AddPanelOpen() const { return HasEdit() && Edit().AddPanelOpen; }
    // Shows the panel in the list's place, or the list again.
    void SetAddPanelOpen(bool open);

private:
    pages::EditorVisit<kb::KeyboardMacroEdit> visit_;
    pages::ViewTable views_;
    void BuildViewTable();
    // Every control from the edit.
    void ShowEdit();
    // The timers stopped and the edit dropped.
    void EndVisit();
    // KeyboardMacroEditorRecord.cpp
    void BindRecordControls();
    void HandleRawInput(const input::RawInputRecord& record);
    bool RecordKey(const input::RawKeyboard& key);  // false: the Pause key ended the recording
    void RecordMouse(const input::RawMouse& report);
    void AppendRecorded(int event, bool eventRow, const std::vector<macro::EventRow>& rows);
    void ShowRecordButtons(bool recording);
    void ShowRecordSource();
    void ShowPauseKeyOption();
    void StopRecordingWhenFull();
    // KeyboardMacroEditorCapture.cpp
    void CaptureInput(const input::RawInputRecord& record);
    void CaptureMouse(const input::RawMouse& report);
    void CaptureKey(const input::RawKeyboard& key);
    void PutCaptured(const std::optional<macro::EventRow>& row);
    void PutCapturedPoint(platform::ScreenPoint at);
    void CompleteCapture();

    // KeyboardMacroEditorTransfer.cpp
    // The key page that opened the editor, and its store (null without one).
    KeyboardMacroOwner* Owner() const;
    kb::KeyboardMacroStore* Store() const;
    std::vector<uint8_t> EncodedEvents() const;
    // The opened slot from the keyboard into the list.
    pages::ActionOutcome ReadSlot();
    void ShowDecodedMacro(const kb::DecodedMacro& macro);
    // The keyboard did not take or give an exchange (`why`): what was not
    // done.
    pages::ActionOutcome Stopped(const std::string& notDone, const devices::DeviceOutcome& why) const;
    static constexpr const char* MacroNotSavedText = "The macro save is incomplete: please save it again.";
    static constexpr const char* MacroNotReadText = "The macro was not read.";
    void CreateControls();
    void DrawIcon(int iconNumber);
    // Closes an unfinished add/edit panel: no mode, no replace, no pending
    // mouse-up capture, the list shown again.
    void CloseAddPanel();
    void ClearUndo();
    // The owner page in the editor's place, and the visit's end.
    void ReturnToOwner();
    // PROFILES and SETTINGS: the Background action, then the owner's tab.
    void OwnerTabAfterBack(void (KeyboardMacroOwner::*tab)());
    // The Background action, also CANCEL, MACRO and the tabs' first step:
    // asks "Save and  exit?" for a changed macro, whose Yes saves.
    pages::ActionOutcome Back();
    // DELETE ALL that marks nothing changed: the emptying of CLEAN and the
    // load.
    void ClearListQuietly();
    // The slot's default name: NamePrefix + "--" + the slot's number.
    std::string DefaultMacroName() const;
    // A name box showing EmptyName gets the default name.
    void NameEmptyMacro();
    void OpenPanel(int mode, const std::string& prompt, bool delayEntry);
    void LabelEnter(vcl::TObject* Sender);
    void LabelLeave(vcl::TObject* Sender);
    void BoldEnter(vcl::TObject* Sender);
    void BoldLeave(vcl::TObject* Sender);
    void HoverEnter(vcl::TObject* Sender);
    void HoverLeave(vcl::TObject* Sender);
    void ShowHover(vcl::TObject* Sender, bool lit);
    // No caption or button lit, as under no pointer.
    void ShowPlainLooks();
    // KeyboardMacroEditorSave.cpp
    // SAVE: stored, refused for its length (the editor stays), or stopped.
    pages::ActionOutcome Save();
    // What SAVE made of the macro: stored (or nothing to store), too long
    // for the keyboard's room (nothing sent), or stopped with the store's
    // outcome.
    struct StoreResult {
        enum Kind { Stored, TooLong, Stopped } kind = Stored;
        devices::DeviceOutcome why;
    };
    StoreResult StoreMacro(kb::KeyboardMacroStore& store, bool loadPending);
    bool RefusedWhileRecording();
    std::string SaveName();
    void ShowImported(const kb::ImportedMacro& macro);
    // The DELETE ALL of CLEAN and the load: not the user's edit.
    bool clearingForLeave_ = false;
    bool leaving_ = false;      // the Background action runs (its question may be open)
};

extern TKeyboardMacroEditor* KeyboardMacroEditor;
