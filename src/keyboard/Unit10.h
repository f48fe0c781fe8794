#pragma once
// The keyboard macro editor: the macro of one slot (0..99) of either
// keyboard family as an event list, with its name, icon, run mode and time
// mode. The page that opened it (its owner: the flash keyboard's key page
// TFlashKeyPage for DeviceKind 0, the holtek page THoltekKeyPage for 1) is the page it
// returns to, and whose tables SAVE updates.
//
// The rows live in List (shown by ListBox1) and carry the kind their maker
// gave them; the name lives in Edit2. The decisions live in the macro core
// (src/shared/macro), the keyboard core (KeyboardMacroStream,
// KeyboardEditorTexts) and the list routines both macro editors share
// (pages/MacroEventList.h).
//
// The form is split by topic:
//   Unit10.cpp          creation, layout, opening a slot, leaving, tabs, icon,
//                       name box, window buttons, hover looks
//   Unit10List.cpp      the event list: estimate, drawing, drops, double click,
//                       APPLY, DELETE, DELETE ALL, UNDO, scrolling
//   Unit10Transfer.cpp  reading the slot from the keyboard (Timer2) and the
//                       writes SAVE makes, for both keyboard families
//   Unit10Save.cpp      SAVE, CLEAN, EXPORT and IMPORT
//   Unit10Record.cpp    raw input, recording, Start and Stop, the option
//                       buttons, the back button
//   Unit10Capture.cpp   single-event capture (Timer1)
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "keyboard/core/KeyboardEditorTexts.h"
#include "keyboard/core/KeyboardMacroFile.h"
#include "keyboard/core/MacroTransfer.h"
#include "keyboard/core/RecordedKeys.h"
#include "platform/Screen.h"
#include "platform/input/RawInput.h"
#include "platform/vcl/Vcl.h"
#include "shared/macro/EventRows.h"
#include "shared/macro/RecorderCore.h"

namespace vcl {
class TBitmapSlider;
class THoverImage;
class TSliderListBox;
}  // namespace vcl

// The timing fields come from the recorder core both editors share:
// TimeMode (0 no delays, 1 as recorded, 2 fixed delay), FixedDelay (ms,
// 1..65535), TimingOn (delay rows are recorded), DelayPending, EventTime and
// PreviousEventTime. TakeTimestamp is the editor's TakeEventTime.
class TKBForm2 : public vcl::TForm, public macro::EventTiming {
public:
    explicit TKBForm2(vcl::TComponent* owner);

    // ---- fields ----
    int MacroSlot = 0;         // 0..99, set by the opener
    int DeviceKind = 0;        // 0 flash keyboard (TFlashKeyPage), 1 holtek keyboard (THoltekKeyPage)
    bool Recording = false;
    // 0 no panel; 1 delay panel; 2 mouse button down, 3 mouse button up,
    // 4 key down, 5 key up, 6 wheel, 7 point location.
    int CaptureMode = 0;
    int Modified = 0;          // 1 after any change since the slot was opened
    int IconNumber = 0;        // the macro's icon number, stored by SAVE
    int RunMode = 0;           // 0 Run Once, 1 Repeat, 2 Repeat & Release Stop
    bool FixedDelayEditing = false;  // the delay panel edits FixedDelay
    // 0 keyboard and mouse with points, 1 keyboard and mouse, 2 keyboard
    // only, 3 mouse only with points, 4 mouse only.
    int RecordSource = 0;
    bool RecordPoints = true;
    bool PauseKeyStops = true;
    int LastMakeCode = 0;
    int LastKeyFlags = 0;
    bool HeldKeys[kb::HeldKeyCount] = {};
    int MacroSize = 1;         // the list's size estimate in device bytes
    int InsertIndex = 0;       // where an added row goes
    bool ReplaceSelected = false;  // the armed panel or capture replaces the selected row
    int DragFromIndex = 0;
    bool RowDragging = false;
    macro::EventRow UndoRow;   // the last row DELETE removed, with its kind
    int UndoIndex = -1;        // its index; -1 nothing to undo
    vcl::TBitmapSlider* ListScrollBar = nullptr;
    bool ScrollUp = false;     // direction of the held list arrow
    bool ScrollSync = false;   // set while the page moves list and scroll bar together
    uint8_t DeviceBuffer[4096] = {};
    int DeviceBufferLength = 0;
    kb::MacroFileBuffer ImportBuffer{};  // the values an import read, 0xFF behind them
    kb::KeyboardEditorTexts EditorTexts;
    macro::EventList List;     // the rows ListBox1 shows

    // ---- controls ----
    vcl::TImage* back;         // background; a left press drags the window
    vcl::THoverImage* Image133;    // back
    vcl::THoverImage* Image125;    // minimise
    vcl::THoverImage* Image122;    // hide to the notification area
    vcl::THoverImage* Image123;    // logo: WebAddress1
    vcl::TImage* Image145;     // the keyboard's banner
    vcl::THoverImage* Image126;    // forum: WebAddress2
    vcl::THoverImage* Image147;    // hover only
    vcl::TLabel* Label38;      // PROFILES
    vcl::TLabel* Label47;      // MACRO
    vcl::TLabel* Label23;      // SETTINGS
    vcl::TImage* Image124;     // the macro's icon; opens the icon picker
    vcl::TEdit* Edit2;         // the macro's name
    vcl::TImage* Image118;     // start recording
    vcl::TImage* Image119;     // stop recording
    vcl::TLabel* Label15;      // Start Recording
    vcl::TLabel* Label16;      // Stop Recording
    vcl::TImage* Image120;     // Pause key option
    vcl::TLabel* Label3;
    vcl::TImage* Image117;     // IMPORT
    vcl::TLabel* Label13;
    vcl::TImage* Image116;     // EXPORT
    vcl::TLabel* Label14;
    vcl::TImage* Image13;      // record source
    vcl::TLabel* Label10;
    vcl::TImage* Image11;      // time mode
    vcl::TLabel* Label9;
    vcl::TImage* Image12;      // run mode
    vcl::TLabel* Label8;
    // The add icons, drag sources: delay, mouse down, mouse up, key down,
    // key up, point.
    vcl::TImage *Image16, *Image17, *Image18, *Image19, *Image110, *Image112;
    vcl::TSliderListBox* ListBox1;
    vcl::TImage* Image132;     // list up
    vcl::TImage* Image142;     // list down
    vcl::TImage* Image135;     // UNDO
    vcl::TLabel* Label7;
    vcl::TImage* Image114;     // DELETE
    vcl::TLabel* Label2;
    vcl::TImage* Image115;     // DELETE ALL
    vcl::TLabel* Label12;
    vcl::TLabel* Label17;      // CLEAN
    vcl::TLabel* Label1;       // SAVE
    vcl::TLabel* Label22;      // CANCEL
    vcl::TLabel* Label6;       // the size estimate, hidden
    vcl::TPanel* Panel1;       // the add/edit panel, in the list's place
    vcl::TImage* Image113;     // its background
    vcl::TLabel* Label5;       // its prompt
    vcl::TImage* Image121;     // APPLY
    vcl::TLabel* Label4;
    vcl::TEdit* Edit1;         // the delay entry
    vcl::TEdit* Edit4;         // "X:"
    vcl::TEdit* Edit5;         // "Y:"
    vcl::TTimer* Timer1;       // 300 ms: arms the mouse-up capture of a double click
    vcl::TTimer* Timer2;       // 100 ms: reads the opened slot from the keyboard
    vcl::TTimer* Timer3;       // the list arrows' repeat
    vcl::TOpenDialog* OpenDialog1;
    vcl::TSaveDialog* SaveDialog1;

    // ---- Unit10.cpp ----
    void FormCreate(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    void OpenMacroSlot();
    void Image133Click(vcl::TObject* Sender);  // back; also CANCEL and MACRO
    void Label38Click(vcl::TObject* Sender);   // PROFILES
    void Label23Click(vcl::TObject* Sender);   // SETTINGS
    void Image124Click(vcl::TObject* Sender);  // icon
    void Edit2KeyPress(vcl::TObject* Sender, char32_t& Key);
    void backMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void Image122Click(vcl::TObject* Sender);  // hide
    void Image125Click(vcl::TObject* Sender);  // minimise
    void Image123Click(vcl::TObject* Sender);  // WebAddress1
    void Image126Click(vcl::TObject* Sender);  // WebAddress2
    void WndProc(vcl::TMessage& message) override;  // drops the system's Close
    void SliderChanged(vcl::TObject* Sender);

    // ---- Unit10List.cpp ----
    void EstimateMacroSize();
    void FitListScrollBar();
    // ListBox1 shows List again; the selection goes to index (none past the end).
    void ShowRows(int index);
    void ListBox1DrawItem(vcl::TWinControl* Control, int Index, vcl::TRect Rect, vcl::TOwnerDrawState State);
    void ListBox1StartDrag(vcl::TObject* Sender, vcl::TDragObject*& DragObject);
    void ListBox1EndDrag(vcl::TObject* Sender, vcl::TObject* Target, int X, int Y);
    void ListBox1DragOver(vcl::TObject* Sender, vcl::TObject* Source, int X, int Y, vcl::TDragState State,
                          bool& Accept);
    void ListBox1DragDrop(vcl::TObject* Sender, vcl::TObject* Source, int X, int Y);
    void ListBox1DblClick(vcl::TObject* Sender);
    void AddIconDragOver(vcl::TObject* Sender, vcl::TObject* Source, int X, int Y, vcl::TDragState State,
                         bool& Accept);  // Image16DragOver .. Image112DragOver
    void Image121Click(vcl::TObject* Sender);  // APPLY
    void Edit1KeyPress(vcl::TObject* Sender, char32_t& Key);
    void Image114Click(vcl::TObject* Sender);  // DELETE
    void Image115Click(vcl::TObject* Sender);  // DELETE ALL
    void Label7Click(vcl::TObject* Sender);    // UNDO
    void ListBox1MouseWheelUp(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    void ListBox1MouseWheelDown(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    void Image132MouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void Image142MouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void ArrowMouseUp(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void Timer3Timer(vcl::TObject* Sender);
    void ShowRunMode();
    void ShowTimeMode();

    // ---- Unit10Transfer.cpp ----
    // Empties the list and reads the opened slot from its keyboard.
    void Timer2Timer(vcl::TObject* Sender);
    // The writes return whether every exchange succeeded: false without a
    // keyboard (nothing sent), for a macro over the keyboard's room (nothing
    // sent) and for an exchange that failed. A failed flash request also
    // ends the program (TFlashKeyPage::KeyboardTransferFailed).
    bool WriteFlashMacro(int slot, const std::string& name);
    // Gives the stored macro its new name in place; false, with nothing
    // erased, when the keyboard does not give the stored macro.
    bool RenameFlashMacro(int slot, const std::string& name);
    void ReadFlashMacro(int slot);
    bool WriteHoltekMacro(int slot);
    void ReadHoltekMacro(int slot);
    // Erases the holtek keyboard's area of macro slot s (03 90, no reply),
    // then waits 10 ms. True when the command went out.
    bool EraseHoltekMacroSector(int slot);
    // Puts the icon and name (or, with clear, icon 0 and a zero name) into
    // the slot's entry of THoltekKeyPage::DirectoryPages and writes that page.
    // Nothing is written while the page stays unread.
    bool WriteHoltekDirectoryEntry(int slot, const std::string& name, bool clear = false);

    // ---- Unit10Save.cpp ----
    // Stores the list in the slot (an empty list empties a stored slot),
    // brings the owner's tables and tiles up to date and returns to the
    // owner. When the keyboard is missing or did not take a step, or the
    // macro does not fit it, a notice is shown and the editor stays as it
    // was, the owner's tables unchanged.
    void Label1Click(vcl::TObject* Sender);    // SAVE
    void Label17Click(vcl::TObject* Sender);   // CLEAN: empties the list, then SAVE
    void Image116Click(vcl::TObject* Sender);  // EXPORT, also Label14
    void Image117Click(vcl::TObject* Sender);  // IMPORT, also Label13
    // Writes the list as a keyboard macro file; true when it was written.
    bool WriteExportFile(const std::string& fileName);
    // Replace the rows by the first `count` bytes of ImportBuffer.
    void DecodeKeyboardExport(int count);
    void DecodeMouseExport(int count);

    // ---- Unit10Record.cpp ----
    // Takes the generic keyboard and mouse input over for this window (each
    // time the editor opens).
    void RegisterRawInput();
    void Image118Click(vcl::TObject* Sender);  // Start Recording
    void StartRecording();
    void Image119Click(vcl::TObject* Sender);  // Stop Recording
    void StopRecordingOnPause();
    void Image12Click(vcl::TObject* Sender);   // run mode
    void Image11Click(vcl::TObject* Sender);   // time mode
    void Image13Click(vcl::TObject* Sender);   // record source
    void Image120Click(vcl::TObject* Sender);  // Pause key option
    void AddKeyEventRow(int makeCode, int flags, int virtualKey, uint32_t message);

    // ---- Unit10Capture.cpp ----
    void Timer1Timer(vcl::TObject* Sender);

private:
    // Unit10Record.cpp
    void BindRecordControls();
    void HandleRawInput(const input::RawInputRecord& record);
    bool RecordKey(const input::RawKeyboard& key);  // false: the Pause key ended the recording
    void RecordMouse(const input::RawMouse& report);
    void AppendRecorded(int event, bool eventRow, const std::vector<macro::EventRow>& rows);
    void ShowRecordButtons(bool recording);
    void ShowDeleteButtons(bool shown);
    void ShowRecordSource();
    void ShowPauseKeyOption();
    void StopRecordingWhenFull();
    macro::RecordedTail tail_;  // what Stop may take off
    int recordFrom_ = 0;        // the first row the running recording appended
    // Unit10Capture.cpp
    void CaptureInput(const input::RawInputRecord& record);
    void CaptureMouse(const input::RawMouse& report);
    void CaptureKey(const input::RawKeyboard& key);
    void PutCaptured(const std::optional<macro::EventRow>& row);
    void PutCapturedPoint(platform::ScreenPoint at);
    void CompleteCapture();

    // Unit10Transfer.cpp
    device::FlashKeyboardLink* FlashDevice() const;
    std::vector<uint8_t> EncodedEvents() const;
    // The list as the flash keyboard's chunks for the slot, and the writes
    // of chunks or a holtek stream already built (SAVE tests their room
    // first).
    kb::FlashMacroChunks FlashChunks(int slot, const std::string& name) const;
    bool WriteFlashChunks(const kb::FlashMacroChunks& chunks);
    std::vector<uint8_t> HoltekMacroStream() const;
    bool WriteHoltekStream(int slot, const std::vector<uint8_t>& stream);
    bool FlashTransferDone(kb::TransferOutcome outcome);
    void ShowDecodedMacro(const kb::DecodedMacro& macro);
    void LeaveUnread();
    // The keyboard did not take or give an exchange: the editor's action has
    // stopped, the user is told (once) what was not done and the home page
    // shows (pages/DeviceFailure.h).
    void KeyboardDidNotAnswer(const std::string& notDone);
    static constexpr const char* MacroNotSavedText = "The macro save is incomplete: please save it again.";
    static constexpr const char* MacroNotReadText = "The macro was not read.";
    void CreateControls();
    // The owner page: THoltekKeyPage for DeviceKind 1, else TFlashKeyPage (may be null).
    vcl::TForm* Owner() const;
    void DrawIcon(int iconNumber);
    // Closes an unfinished add/edit panel: no mode, no replace, no pending
    // mouse-up capture, the list shown again.
    void CloseAddPanel();
    void ClearUndo();
    void ReturnToOwner();
    // Leaving without SAVE: the add panel and UNDO closed, the list emptied
    // quietly, the owner page shown.
    void LeaveToOwner();
    // DELETE ALL that marks nothing changed: the emptying of leaving, SAVE
    // and the load.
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
    // Unit10Save.cpp
    enum class SaveOutcome { Saved, Failed, TooLong };
    SaveOutcome SaveToFlash(bool loadPending);
    SaveOutcome SaveToHoltek(bool loadPending);
    bool RefusedWhileRecording();
    std::string SaveName();
    void ShowImported(const kb::ImportedMacro& macro);
    // The DELETE ALL of leaving, SAVE and the load: not the user's edit.
    bool clearingForLeave_ = false;
    bool leaving_ = false;      // the back action runs (its question may be open)
    unsigned leaveCount_ = 0;   // times the editor went back to its owner
};

extern TKBForm2* KBForm2;
