// The keyboard macro editor's recording: the raw input it takes over when it
// opens, Start and Stop, the stops the recording makes itself (the Pause key,
// a full macro), the option buttons, and the back button while nothing is
// recorded. The rows and their timing come from the macro core
// (RecorderCore.h, KeyEventRows.h); which keys are recorded is
// keyboard/core/RecordedKeys.h. Single-event capture: Unit10Capture.cpp.
#include <algorithm>

#include "controls/BitmapSlider.h"
#include "controls/HoverImage.h"
#include "controls/SliderListBox.h"
#include "keyboard/Unit10.h"
#include "keyboard/core/RecordedKeys.h"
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

void TKBForm2::RegisterRawInput() { input::RegisterRawInputWindow(this); }

void TKBForm2::BindRecordControls() {
    using vcl::Method;
    Image118->OnClick = Method(this, &TKBForm2::Image118Click);
    Label15->OnClick = Method(this, &TKBForm2::Image118Click);
    Image119->OnClick = Method(this, &TKBForm2::Image119Click);
    Label16->OnClick = Method(this, &TKBForm2::Image119Click);
    Image12->OnClick = Method(this, &TKBForm2::Image12Click);
    Label8->OnClick = Method(this, &TKBForm2::Image12Click);
    Image11->OnClick = Method(this, &TKBForm2::Image11Click);
    Label9->OnClick = Method(this, &TKBForm2::Image11Click);
    Image13->OnClick = Method(this, &TKBForm2::Image13Click);
    Label10->OnClick = Method(this, &TKBForm2::Image13Click);
    Image120->OnClick = Method(this, &TKBForm2::Image120Click);
    Label3->OnClick = Method(this, &TKBForm2::Image120Click);
}

// ---- raw input ----

// Recording takes the input while no capture is armed; an armed capture
// takes it whether or not a recording runs; otherwise the fourth mouse
// button's release is the program's back button.
void TKBForm2::HandleRawInput(const input::RawInputRecord& record) {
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

bool TKBForm2::RecordKey(const input::RawKeyboard& key) {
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

void TKBForm2::AddKeyEventRow(int makeCode, int flags, int virtualKey, uint32_t message) {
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

void TKBForm2::RecordMouse(const input::RawMouse& report) {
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
void TKBForm2::AppendRecorded(int event, bool eventRow, const std::vector<macro::EventRow>& rows) {
    const int first = List.Count();
    for (const macro::EventRow& r : rows) List.Append(r);
    if (eventRow) tail_.Added(event, first, static_cast<int>(rows.size()));
    else tail_.Dropped(event);
    ShowRows(List.Count() - 1);
    StartTiming();
}

// ---- Start and Stop ----

void TKBForm2::ShowRecordButtons(bool recording) {
    Label15->Visible = !recording;
    Label16->Visible = recording;
    Image118->Visible = !recording;
    Image118->Enabled = !recording;
    Image119->Visible = recording;
    Image119->Enabled = recording;
    Image125->Enabled = !recording;
}

void TKBForm2::ShowDeleteButtons(bool shown) {
    Label12->Visible = shown;
    Label2->Visible = shown;
    Image115->Visible = shown;
    Image114->Visible = shown;
}

void TKBForm2::Image118Click(vcl::TObject*) {
    NameEmptyMacro();
    StartRecording();
}

void TKBForm2::StartRecording() {
    const std::string& special = EditorTexts.List.SpecialFunctionText;
    if (List.Count() > 1 && !special.empty() && List[1].text.find(special) != std::string::npos) return;
    if (Panel1->Visible || CaptureMode != 0) return;
    if (MacroSize > RecordingSizeLimit) {
        vcl::MessageBox(this, macro::MacroFullText, "Warning", vcl::MB_OK);
        return;
    }
    std::fill(std::begin(HeldKeys), std::end(HeldKeys), false);
    if (ListBox1->CanFocus()) ListBox1->SetFocus();
    ShowDeleteButtons(false);
    Image135->Visible = false;
    Label7->Visible = false;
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
void TKBForm2::Image119Click(vcl::TObject*) {
    if (Panel1->Visible || CaptureMode != 0) return;
    Recording = false;
    StopTiming();
    ShowRecordButtons(false);
    ShowDeleteButtons(true);

    const int from = tail_.StopClickStart(List);
    while (List.Count() > from) List.Remove(List.Count() - 1);
    tail_.Clear();

    ShowRows(List.Count() - 1);
    ListBox1->TopIndex = std::max(0, List.Count() - VisibleRows);
    FitListScrollBar();
    EstimateMacroSize();
    Modified = 1;
}

void TKBForm2::StopRecordingOnPause() {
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
// kept, marked for SAVE, and the back button is not routed to this
// editor's own leaving while Stop Record is still shown. It ends on whole
// events: a press whose release no longer fits comes off.
void TKBForm2::StopRecordingWhenFull() {
    macro::TakeOffUnreleasedPresses(List, recordFrom_);
    ShowRows(List.Count() - 1);
    ShowDeleteButtons(true);
    StopRecordingOnPause();
    vcl::MessageBox(this, macro::MacroFullText, "Warning", vcl::MB_OK);
}

// ---- options ----

void TKBForm2::Image12Click(vcl::TObject*) {
    if (Panel1->Visible) return;
    RunMode = (RunMode + 1) % 3;
    ShowRunMode();
    Modified = 1;
}

// No delays, the measured delays, one fixed delay. Going to the fixed delay
// asks for it in the panel; APPLY stores it. The mode goes into the macro's
// header, so a change is one SAVE writes.
void TKBForm2::Image11Click(vcl::TObject* Sender) {
    if (Panel1->Visible) {
        Image121Click(Sender);
        return;
    }
    TimeMode = (TimeMode + 1) % 3;
    FixedDelayEditing = TimeMode == 2;
    if (TimeMode == 2) {
        OpenPanel(CaptureMode, EditorTexts.List.DelayPromptText, true);
        TimingOn = true;
    } else if (TimeMode == 0) {
        TimingOn = false;
        Panel1->Visible = false;
        ListBox1->Visible = true;
    }
    ShowTimeMode();
    Modified = 1;
}

void TKBForm2::Image13Click(vcl::TObject*) {
    if (Panel1->Visible) return;
    RecordSource = (RecordSource + 1) % SourceCount;
    ShowRecordSource();
}

void TKBForm2::ShowRecordSource() {
    const int source = std::clamp(RecordSource, 0, SourceCount - 1);
    Image13->Picture->LoadFromFile(DevicePicture(SourcePictures[source]));
    Label10->Caption = EditorTexts.RecordSourceTexts[static_cast<size_t>(source)];
    RecordPoints = SourceTakesPoints(source);
}

void TKBForm2::Image120Click(vcl::TObject*) {
    PauseKeyStops = !PauseKeyStops;
    ShowPauseKeyOption();
}

void TKBForm2::ShowPauseKeyOption() {
    const size_t caption = PauseKeyStops ? 0 : 1;
    Label3->Caption = EditorTexts.PauseKeyTexts[caption];
    Label3->Hint = EditorTexts.PauseKeyTexts[caption + 2];
    Image120->Picture->LoadFromFile(DevicePicture(PauseKeyStops ? "pau.bmp" : "pau1.bmp"));
}
