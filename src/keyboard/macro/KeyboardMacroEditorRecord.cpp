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
    if (!HasEdit()) {
        shell::RouteBackButton(record, this);
        return;
    }
    kb::KeyboardMacroEdit& edit = Edit();
    if (edit.Recording && edit.CaptureMode == 0) {
        if (record.Type == input::kTypeKeyboard) {
            if (!RecordKey(record.Keyboard)) return;  // the Pause stop
        } else if (record.Type == input::kTypeMouse) {
            RecordMouse(record.Mouse);
        }
        if (edit.Recording && edit.MacroSize > RecordingSizeLimit) StopRecordingWhenFull();
    } else if (edit.CaptureMode >= 2 && edit.CaptureMode <= 7) {
        CaptureInput(record);
    } else {
        shell::RouteBackButton(record, this);
    }
}

bool TKeyboardMacroEditor::RecordKey(const input::RawKeyboard& key) {
    kb::KeyboardMacroEdit& edit = Edit();
    if (!SourceTakesKeys(edit.RecordSource)) return true;
    if (input::IsPauseKey(key) && edit.PauseKeyStops) {
        StopRecordingOnPause();
        return false;
    }
    if (!kb::TakeRecordedKey(edit.HeldKeys, edit.LastMakeCode, edit.LastKeyFlags, key.MakeCode, key.Flags, key.VKey))
        return true;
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
                   macro::RecordedEventRows(Edit(), EditorTexts.List, std::nullopt, row));
}

void TKeyboardMacroEditor::RecordMouse(const input::RawMouse& report) {
    kb::KeyboardMacroEdit& edit = Edit();
    if (edit.RecordSource == KeyboardOnly) return;
    // One transition alone, or one notch of the vertical wheel: a horizontal
    // tilt carries the same data and is no notch.
    const std::optional<int> event = macro::MouseEventOfButtonWord(report.Buttons);
    if (!event) return;
    // The raw input comes apart from the window's clicks: the release of
    // the click on Start may reach the recording after it began.
    if (!macro::ReleaseFollowsItsPress(edit.List, edit.RecordFrom, *event)) {
        edit.Tail.Dropped(*event);
        return;
    }
    std::optional<macro::EventRow> point;
    if (edit.RecordPoints) point = macro::PointRowOfReport(report);
    AppendRecorded(*event, true,
                   macro::RecordedEventRows(edit, EditorTexts.List, point, macro::MouseRow(EditorTexts.List, *event)));
    EstimateMacroSize();
}

// The rows of one event go to the end of the list, the last one selected;
// the next delay is timed from here. The tail remembers them for Stop
// (eventRow: the event has a row of its own among them).
void TKeyboardMacroEditor::AppendRecorded(int event, bool eventRow, const std::vector<macro::EventRow>& rows) {
    kb::KeyboardMacroEdit& edit = Edit();
    const int first = edit.List.Count();
    for (const macro::EventRow& r : rows) edit.List.Append(r);
    if (eventRow) edit.Tail.Added(event, first, static_cast<int>(rows.size()));
    else edit.Tail.Dropped(event);
    ShowRows(edit.List.Count() - 1);
    edit.StartTiming();
}

// ---- Start and Stop ----

// The view shows the command of the state (Start, or Stop with the
// deletes gone); the minimise button waits for the recording's end.
void TKeyboardMacroEditor::ShowRecordButtons(bool recording) {
    StartRecordButton->Enabled = !recording;
    StopRecordButton->Enabled = recording;
    MinimiseButton->Enabled = !recording;
    ShowView();
}

void TKeyboardMacroEditor::StartRecordClick(vcl::TObject*) {
    if (!HasEdit()) return;
    NameEmptyMacro();
    StartRecording();
}

void TKeyboardMacroEditor::StartRecording() {
    kb::KeyboardMacroEdit& edit = Edit();
    const std::string& special = EditorTexts.List.SpecialFunctionText;
    if (edit.List.Count() > 1 && !special.empty() && edit.List[1].text.find(special) != std::string::npos) return;
    if (AddPanelOpen() || edit.CaptureMode != 0) return;
    if (edit.MacroSize > RecordingSizeLimit) {
        vcl::MessageBox(this, macro::MacroFullText, "Warning", vcl::MB_OK);
        return;
    }
    std::fill(std::begin(edit.HeldKeys), std::end(edit.HeldKeys), false);
    if (EventListBox->CanFocus()) EventListBox->SetFocus();
    UndoButton->Visible = false;
    UndoCaption->Visible = false;
    edit.Recording = true;
    edit.StopTiming();  // the first event gets no delay row
    edit.TimingOn = edit.TimeMode != 0;
    edit.Tail.Clear();
    edit.RecordFrom = edit.List.Count();
    ShowRecordButtons(true);
}

// The click on Stop Record reached the recording before this handler: the
// rows of its press (and of its release, when that came first) come off the
// end. Only rows this recording appended for that click are taken: a
// recording that did not record the click (keyboard only) keeps a click the
// list held before.
void TKeyboardMacroEditor::StopRecordClick(vcl::TObject*) {
    if (!HasEdit() || AddPanelOpen() || Edit().CaptureMode != 0) return;
    kb::KeyboardMacroEdit& edit = Edit();
    edit.Recording = false;
    edit.StopTiming();
    ShowRecordButtons(false);

    const int from = edit.Tail.StopClickStart(edit.List);
    while (edit.List.Count() > from) edit.List.Remove(edit.List.Count() - 1);
    edit.Tail.Clear();

    ShowRows(edit.List.Count() - 1);
    EventListBox->TopIndex = std::max(0, edit.List.Count() - VisibleRows);
    FitListScrollBar();
    EstimateMacroSize();
    edit.Modified = 1;
}

void TKeyboardMacroEditor::StopRecordingOnPause() {
    kb::KeyboardMacroEdit& edit = Edit();
    edit.Recording = false;
    edit.StopTiming();
    edit.Tail.Clear();
    ShowRecordButtons(false);
    // The scroll bar spans every row, wherever the list was scrolled to.
    FitListScrollBar();
    EstimateMacroSize();
    edit.Modified = 1;
}

// A full macro ends the recording as the Pause key does, so that it is
// kept, marked for SAVE, and the Background button is not routed to this
// editor's own leaving while Stop Record is still shown. It ends on whole
// events: a press whose release no longer fits comes off.
void TKeyboardMacroEditor::StopRecordingWhenFull() {
    kb::KeyboardMacroEdit& edit = Edit();
    macro::TakeOffUnreleasedPresses(edit.List, edit.RecordFrom);
    ShowRows(edit.List.Count() - 1);
    StopRecordingOnPause();
    vcl::MessageBox(this, macro::MacroFullText, "Warning", vcl::MB_OK);
}

// ---- options ----

void TKeyboardMacroEditor::RunModeClick(vcl::TObject*) {
    if (!HasEdit() || AddPanelOpen()) return;
    Edit().RunMode = (Edit().RunMode + 1) % 3;
    ShowRunMode();
    Edit().Modified = 1;
}

// No delays, the measured delays, one fixed delay. Going to the fixed delay
// asks for it in the panel; APPLY stores it. The mode goes into the macro's
// header, so a change is one SAVE writes.
void TKeyboardMacroEditor::TimeModeClick(vcl::TObject* Sender) {
    if (!HasEdit()) return;
    if (AddPanelOpen()) {
        ApplyClick(Sender);
        return;
    }
    kb::KeyboardMacroEdit& edit = Edit();
    edit.TimeMode = (edit.TimeMode + 1) % 3;
    edit.FixedDelayEditing = edit.TimeMode == 2;
    if (edit.TimeMode == 2) {
        OpenPanel(edit.CaptureMode, EditorTexts.List.DelayPromptText, true);
        edit.TimingOn = true;
    } else if (edit.TimeMode == 0) {
        edit.TimingOn = false;
        SetAddPanelOpen(false);
    }
    ShowTimeMode();
    edit.Modified = 1;
}

void TKeyboardMacroEditor::RecordSourceClick(vcl::TObject*) {
    if (!HasEdit() || AddPanelOpen()) return;
    Edit().RecordSource = (Edit().RecordSource + 1) % SourceCount;
    ShowRecordSource();
}

void TKeyboardMacroEditor::ShowRecordSource() {
    kb::KeyboardMacroEdit& edit = Edit();
    const int source = std::clamp(edit.RecordSource, 0, SourceCount - 1);
    RecordSourceButton->Picture->LoadFromFile(DevicePicture(SourcePictures[source]));
    RecordSourceCaption->Caption = EditorTexts.RecordSourceTexts[static_cast<size_t>(source)];
    edit.RecordPoints = SourceTakesPoints(source);
}

void TKeyboardMacroEditor::PauseKeyClick(vcl::TObject*) {
    if (!HasEdit()) return;
    Edit().PauseKeyStops = !Edit().PauseKeyStops;
    ShowPauseKeyOption();
}

void TKeyboardMacroEditor::ShowPauseKeyOption() {
    const size_t caption = Edit().PauseKeyStops ? 0 : 1;
    PauseKeyCaption->Caption = EditorTexts.PauseKeyTexts[caption];
    PauseKeyCaption->Hint = EditorTexts.PauseKeyTexts[caption + 2];
    PauseKeySwitch->Picture->LoadFromFile(DevicePicture(Edit().PauseKeyStops ? "pau.bmp" : "pau1.bmp"));
}
