// The keyboard macro editor's recording: the raw input it takes over when it
// opens, Start and Stop, the stops the recording makes itself (the Pause key,
// a full macro), the option buttons, and the Background button while nothing is
// recorded. The rows and their timing come from the macro core
// (RecorderCore.h, KeyEventRows.h); which keys are recorded is
// keyboard/core/RecordedKeys.h. Single-event capture: KeyboardMacroEditorCapture.cpp.
#include <algorithm>

#include "controls/BitmapSlider.h"
#include "controls/HoverImage.h"
#include "controls/SliderListBox.h"
#include "keyboard/core/RecordedKeys.h"
#include "keyboard/macro/KeyboardMacroEditor.h"
#include "platform/Paths.h"
#include "platform/input/qt/RawInputWindow.h"
#include "shared/macro/KeyEventRows.h"
#include "shell/app/BackButtonRouting.h"

namespace {

using platform::DevicePicture;

constexpr int VisibleRows = 6;
// A recording stops by itself once the size estimate passes this.
constexpr int RecordingSizeLimit = 2800;

// Record sources: 0 keyboard and mouse with points, 1 keyboard and mouse,
// 2 keyboard only, 3 mouse only with points, 4 mouse only.
constexpr int SourceCount = 5;
constexpr int KeyboardOnly = 2;
bool SourceTakesKeys(int source) { return source >= 0 && source <= KeyboardOnly; }
bool SourceTakesPoints(int source) { return source == 0 || source == 3; }
constexpr const char* SourcePictures[SourceCount] = {"km1.bmp", "km1.bmp", "km2.bmp", "km3.bmp", "km3.bmp"};

}  // namespace

void TKeyboardMacroEditor::RegisterRawInput() { input::RegisterRawInputWindow(this); }

void TKeyboardMacroEditor::BindRecordControls() {
    using vcl::Method;
    StartRecordButton->OnClick = Method(this, &TKeyboardMacroEditor::StartRecordClick);
    StartRecordCaption->OnClick = Method(this, &TKeyboardMacroEditor::StartRecordClick);
    StopRecordButton->OnClick = Method(this, &TKeyboardMacroEditor::StopRecordClick);
    StopRecordCaption->OnClick = Method(this, &TKeyboardMacroEditor::StopRecordClick);
    RunModeButton->OnClick = Method(this, &TKeyboardMacroEditor::RunModeClick);
    RunModeCaption->OnClick = Method(this, &TKeyboardMacroEditor::RunModeClick);
    TimeModeButton->OnClick = Method(this, &TKeyboardMacroEditor::TimeModeClick);
    TimeModeCaption->OnClick = Method(this, &TKeyboardMacroEditor::TimeModeClick);
    RecordSourceButton->OnClick = Method(this, &TKeyboardMacroEditor::RecordSourceClick);
    RecordSourceCaption->OnClick = Method(this, &TKeyboardMacroEditor::RecordSourceClick);
    PauseKeySwitch->OnClick = Method(this, &TKeyboardMacroEditor::PauseKeyClick);
    PauseKeyCaption->OnClick = Method(this, &TKeyboardMacroEditor::PauseKeyClick);
}

// ---- raw input ----

// Recording takes the input while no capture is armed; an armed capture
// takes it whether or not a recording runs; otherwise the fourth mouse
// button's release is the program's Background button.
void TKeyboardMacroEditor::HandleRawInput(const input::RawInputRecord& record) {
    if (Recording && CaptureMode == 0) {
        if (record.Type == input::kTypeKeyboard) {
            if (!RecordKey(record.Keyboard)) return;  // the Pause stop
        } else if (record.Type == input::kTypeMouse) {
            RecordMouse(record.Mouse);
        }
        if (Recording && MacroSize > RecordingSizeLimit) StopRecordingWhenFull();
    } else if (CaptureMode >= 2 && CaptureMode <= 7) {
        CaptureInput(record);
    } else {
        shell::RouteBackButton(record, this);
    }
}

bool TKeyboardMacroEditor::RecordKey(const input::RawKeyboard& key) {
    if (!SourceTakesKeys(RecordSource)) return true;
    if (input::IsPauseKey(key) && PauseKeyStops) {
        ShowDeleteButtons(true);
        StopRecordingOnPause();
        return false;
    }
    if (!kb::TakeRecordedKey(HeldKeys, LastMakeCode, LastKeyFlags, key.MakeCode, key.Flags, key.VKey)) return true;
    AddKeyEventRow(key.MakeCode, key.Flags, key.VKey, key.Message);
    EstimateMacroSize();
    return true;
}

void TKeyboardMacroEditor::AddKeyEventRow(int makeCode, int flags, int virtualKey, uint32_t message) {
    input::RawKeyboard key;
    key.MakeCode = static_cast<uint16_t>(makeCode);
    key.Flags = static_cast<uint16_t>(flags);
    key.VKey = static_cast<uint16_t>(virtualKey);
    key.Message = message;
    const std::optional<macro::EventRow> row =
        macro::KeyRowOfRecord(EditorTexts.List, key, macro::KeySide::ByMessage, macro::UsageRule::KeyboardEditor);
    AppendRecorded(macro::RecordedTail::KeyEvent, row.has_value(),
                   macro::RecordedEventRows(*this, EditorTexts.List, std::nullopt, row));
}

void TKeyboardMacroEditor::RecordMouse(const input::RawMouse& report) {
    if (RecordSource == KeyboardOnly) return;
    // One transition alone, or one notch of the vertical wheel: a horizontal
    // tilt carries the same data and is no notch.
    const std::optional<int> event = macro::MouseEventOfButtonWord(report.Buttons);
    if (!event) return;
    // The raw input comes apart from the window's clicks: the release of
    // the click on Start may reach the recording after it began.
    if (!macro::ReleaseFollowsItsPress(List, recordFrom_, *event)) {
        tail_.Dropped(*event);
        return;
    }
    std::optional<macro::EventRow> point;
    if (RecordPoints) point = macro::PointRowOfReport(report);
    AppendRecorded(*event, true,
                   macro::RecordedEventRows(*this, EditorTexts.List, point, macro::MouseRow(EditorTexts.List, *event)));
    EstimateMacroSize();
}

// The rows of one event go to the end of the list, the last one selected;
// the next delay is timed from here. The tail remembers them for Stop
// (eventRow: the event has a row of its own among them).
void TKeyboardMacroEditor::AppendRecorded(int event, bool eventRow, const std::vector<macro::EventRow>& rows) {
    const int first = List.Count();
    for (const macro::EventRow& r : rows) List.Append(r);
    if (eventRow) tail_.Added(event, first, static_cast<int>(rows.size()));
    else tail_.Dropped(event);
    ShowRows(List.Count() - 1);
    StartTiming();
}

// ---- Start and Stop ----

void TKeyboardMacroEditor::ShowRecordButtons(bool recording) {
    StartRecordCaption->Visible = !recording;
    StopRecordCaption->Visible = recording;
    StartRecordButton->Visible = !recording;
    StartRecordButton->Enabled = !recording;
    StopRecordButton->Visible = recording;
    StopRecordButton->Enabled = recording;
    MinimiseButton->Enabled = !recording;
}

void TKeyboardMacroEditor::ShowDeleteButtons(bool shown) {
    DeleteAllCaption->Visible = shown;
    DeleteCaption->Visible = shown;
    DeleteAllButton->Visible = shown;
    DeleteButton->Visible = shown;
}

void TKeyboardMacroEditor::StartRecordClick(vcl::TObject*) {
    NameEmptyMacro();
    StartRecording();
}

void TKeyboardMacroEditor::StartRecording() {
    const std::string& special = EditorTexts.List.SpecialFunctionText;
    if (List.Count() > 1 && !special.empty() && List[1].text.find(special) != std::string::npos) return;
    if (AddPanelOpen() || CaptureMode != 0) return;
    if (MacroSize > RecordingSizeLimit) {
        vcl::MessageBox(this, macro::MacroFullText, "Warning", vcl::MB_OK);
        return;
    }
    std::fill(std::begin(HeldKeys), std::end(HeldKeys), false);
    if (EventListBox->CanFocus()) EventListBox->SetFocus();
    ShowDeleteButtons(false);
    UndoButton->Visible = false;
    UndoCaption->Visible = false;
    Recording = true;
    StopTiming();  // the first event gets no delay row
    TimingOn = TimeMode != 0;
    tail_.Clear();
    recordFrom_ = List.Count();
    ShowRecordButtons(true);
}

// The click on Stop Record reached the recording before this handler: the
// rows of its press (and of its release, when that came first) come off the
// end. Only rows this recording appended for that click are taken: a
// recording that did not record the click (keyboard only) keeps a click the
// list held before.
void TKeyboardMacroEditor::StopRecordClick(vcl::TObject*) {
    if (AddPanelOpen() || CaptureMode != 0) return;
    Recording = false;
    StopTiming();
    ShowRecordButtons(false);
    ShowDeleteButtons(true);

    const int from = tail_.StopClickStart(List);
    while (List.Count() > from) List.Remove(List.Count() - 1);
    tail_.Clear();

    ShowRows(List.Count() - 1);
    EventListBox->TopIndex = std::max(0, List.Count() - VisibleRows);
    FitListScrollBar();
    EstimateMacroSize();
    Modified = 1;
}

void TKeyboardMacroEditor::StopRecordingOnPause() {
    Recording = false;
    StopTiming();
    tail_.Clear();
    ShowRecordButtons(false);
    // The scroll bar spans every row, wherever the list was scrolled to.
    FitListScrollBar();
    EstimateMacroSize();
    Modified = 1;
}

// A full macro ends the recording as the Pause key does, so that it is
// kept, marked for SAVE, and the Background button is not routed to this
// editor's own leaving while Stop Record is still shown. It ends on whole
// events: a press whose release no longer fits comes off.
void TKeyboardMacroEditor::StopRecordingWhenFull() {
    macro::TakeOffUnreleasedPresses(List, recordFrom_);
    ShowRows(List.Count() - 1);
    ShowDeleteButtons(true);
    StopRecordingOnPause();
    vcl::MessageBox(this, macro::MacroFullText, "Warning", vcl::MB_OK);
}

// ---- options ----

void TKeyboardMacroEditor::RunModeClick(vcl::TObject*) {
    if (AddPanelOpen()) return;
    RunMode = (RunMode + 1) % 3;
    ShowRunMode();
    Modified = 1;
}

// No delays, the measured delays, one fixed delay. Going to the fixed delay
// asks for it in the panel; APPLY stores it. The mode goes into the macro's
// header, so a change is one SAVE writes.
void TKeyboardMacroEditor::TimeModeClick(vcl::TObject* Sender) {
    if (AddPanelOpen()) {
        ApplyClick(Sender);
        return;
    }
    TimeMode = (TimeMode + 1) % 3;
    FixedDelayEditing = TimeMode == 2;
    if (TimeMode == 2) {
        OpenPanel(CaptureMode, EditorTexts.List.DelayPromptText, true);
        TimingOn = true;
    } else if (TimeMode == 0) {
        TimingOn = false;
        SetAddPanelOpen(false);
        EventListBox->Visible = true;
    }
    ShowTimeMode();
    Modified = 1;
}

void TKeyboardMacroEditor::RecordSourceClick(vcl::TObject*) {
    if (AddPanelOpen()) return;
    RecordSource = (RecordSource + 1) % SourceCount;
    ShowRecordSource();
}

void TKeyboardMacroEditor::ShowRecordSource() {
    const int source = std::clamp(RecordSource, 0, SourceCount - 1);
    RecordSourceButton->Picture->LoadFromFile(DevicePicture(SourcePictures[source]));
    RecordSourceCaption->Caption = EditorTexts.RecordSourceTexts[static_cast<size_t>(source)];
    RecordPoints = SourceTakesPoints(source);
}

void TKeyboardMacroEditor::PauseKeyClick(vcl::TObject*) {
    PauseKeyStops = !PauseKeyStops;
    ShowPauseKeyOption();
}

void TKeyboardMacroEditor::ShowPauseKeyOption() {
    const size_t caption = PauseKeyStops ? 0 : 1;
    PauseKeyCaption->Caption = EditorTexts.PauseKeyTexts[caption];
    PauseKeyCaption->Hint = EditorTexts.PauseKeyTexts[caption + 2];
    PauseKeySwitch->Picture->LoadFromFile(DevicePicture(PauseKeyStops ? "pau.bmp" : "pau1.bmp"));
}
