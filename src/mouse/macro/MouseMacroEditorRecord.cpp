// The mouse macro editor's raw input: recording, the single-event capture
// and the back button; Start, Stop, the Pause switch and the mode buttons.
// The rows and their timing come from the macro core (RecorderCore.h,
// KeyEventRows.h); the filters and the room test are this editor's own.
#include <algorithm>

#include "controls/BitmapSlider.h"
#include "controls/SliderListBox.h"
#include "mouse/core/MouseMacroCodec.h"
#include "mouse/core/MouseModel.h"
#include "mouse/core/RecordDevices.h"
#include "mouse/macro/MouseMacroEditor.h"
#include "platform/Paths.h"
#include "platform/input/qt/RawInputWindow.h"
#include "shared/macro/KeyEventRows.h"
#include "shell/app/BackButtonRouting.h"

namespace {

constexpr int VisibleRows = 6;
// A recorded event adds at most this much beyond the room the full test
// leaves: the editor stops taking events this close to the slot's end.
constexpr int FullMargin = 5;

int PrefixOf(const input::RawKeyboard& key) { return key.Flags & (input::kKeyE0 | input::kKeyE1); }

}  // namespace

void TMouseMacroEditor::RegisterRawInput() { input::RegisterRawInputWindow(this); }

bool TMouseMacroEditor::PointModel() const {
    return Model() && mouse::RecordsPoints(Page().ModelName);
}

void TMouseMacroEditor::ShowRecordDevice() {
    const bool points = PointModel();
    const mouse::RecordDeviceChoice choice = mouse::RecordDeviceOf(points, RecordDeviceMode);
    RecordPoints = choice.points;
    RecordDeviceButton->Picture->LoadFromFile(platform::DevicePicture(choice.picture));
    const int mode = std::clamp(RecordDeviceMode, 0, mouse::RecordDeviceCount(points) - 1);
    RecordDeviceCaption->Caption = points ? Texts.PointRecordDeviceTexts[static_cast<size_t>(mode)]
                              : Texts.RecordDeviceTexts[static_cast<size_t>(mode)];
}

// ---- raw input ----

void TMouseMacroEditor::HandleRawInput(const input::RawInputRecord& record) {
    if (Recording && CaptureMode == 0) {
        refusedForRoom_ = false;
        if (record.Type == input::kTypeKeyboard) RecordKey(record.Keyboard);
        else if (record.Type == input::kTypeMouse) RecordMouse(record.Mouse);
        if (Recording && (MacroFull() || refusedForRoom_)) StopRecordingWhenFull();
    } else if (CaptureMode != 0 && CaptureMode != 1) {
        CaptureInput(record);
    } else {
        shell::RouteBackButton(record, this);
    }
}

bool TMouseMacroEditor::MacroFull() const {
    return !Model() || Page().MacroDataSize - FullMargin < StreamLength;
}

void TMouseMacroEditor::RecordKey(const input::RawKeyboard& key) {
    if (!mouse::RecordDeviceOf(PointModel(), RecordDeviceMode).keyboard) {
        tail_.Dropped(macro::RecordedTail::KeyEvent);
        return;
    }
    // A held key repeats its press: only its first press and its release
    // are recorded. Left and right Ctrl share a make code, not the prefix.
    if (key.VKey == input::kNoVirtualKey) return;
    if (key.MakeCode == LastKeyMakeCode && static_cast<int>(key.Message) == LastKeyMessage &&
        PrefixOf(key) == LastKeyPrefix)
        return;
    if (input::IsPauseKey(key) && PauseKeyStops) {
        ShowDeleteButtons(true);
        StopRecordingByPauseKey();
        return;
    }
    if (MacroFull()) {
        tail_.Dropped(macro::RecordedTail::KeyEvent);
        return;
    }
    const std::optional<macro::EventRow> row = macro::KeyRowOfRecord(Texts.List, key);
    LastKeyMakeCode = key.MakeCode;
    LastKeyMessage = static_cast<int>(key.Message);
    LastKeyPrefix = PrefixOf(key);
    RecordEvent(macro::RecordedTail::KeyEvent, std::nullopt, row);
}

void TMouseMacroEditor::RecordMouse(const input::RawMouse& report) {
    const std::optional<int> event = macro::MouseEventOfButtonWord(report.Buttons);
    if (!event) return;  // motion alone, several transitions, a fine wheel step
    // The raw input comes apart from the window's clicks: the release of
    // the click on Start may reach the recording after it began.
    if (!mouse::RecordDeviceOf(PointModel(), RecordDeviceMode).mouse || MacroFull() ||
        !macro::ReleaseFollowsItsPress(List, recordFrom_, *event)) {
        tail_.Dropped(*event);
        return;
    }
    std::optional<macro::EventRow> point;
    if (RecordPoints) point = macro::PointRowOfReport(report);
    RecordEvent(*event, point, macro::MouseRow(Texts.List, *event));
}

// The rows go in only when the stream stays within the slot with them: the
// full test alone would let a delay, a point and a button (9 bytes) run past
// the slot into the next macro.
void TMouseMacroEditor::RecordEvent(int event, const std::optional<macro::EventRow>& point,
                         const std::optional<macro::EventRow>& row) {
    const macro::EventTiming timing = *this;
    const std::vector<macro::EventRow> rows = macro::RecordedEventRows(*this, Texts.List, point, row);
    int bytes = 0;
    for (const macro::EventRow& r : rows) bytes += mouse::RowStreamSize(r);
    if (!Model() || StreamLength + bytes > Page().MacroDataSize) {
        static_cast<macro::EventTiming&>(*this) = timing;
        refusedForRoom_ = true;
        tail_.Dropped(event);
        return;
    }
    const int first = List.Count();
    for (const macro::EventRow& r : rows) List.Append(r);
    LastEntryIndex += static_cast<int>(rows.size());
    if (row) tail_.Added(event, first, static_cast<int>(rows.size()));
    else tail_.Dropped(event);
    StartTiming();
    ShowRows(List.Count() - 1);
    RefreshSlider();
    mouse::UpdateStreamLength(*this);
    StreamLengthText->Caption = std::to_string(StreamLength);
}

// A pending capture takes the next input that fits it, whether or not a
// recording runs; other input changes nothing.
void TMouseMacroEditor::CaptureInput(const input::RawInputRecord& record) {
    std::optional<macro::EventRow> row;
    if (record.Type == input::kTypeKeyboard) {
        const input::RawKeyboard& key = record.Keyboard;
        if (key.VKey != input::kNoVirtualKey) {
            if (const std::optional<macro::KeySide> side = macro::CaptureKeySide(CaptureMode, key.Message))
                row = macro::KeyRowOfRecord(Texts.List, key, *side);
        }
    } else if (record.Type == input::kTypeMouse) {
        const std::optional<int> event = macro::MouseEventOfButtonWord(record.Mouse.Buttons);
        if (event && macro::EventFitsCapture(*event, CaptureMode)) row = macro::MouseRow(Texts.List, *event);
    }
    if (row) {
        if (ReplaceEntry) {
            List.Replace(EventListBox->ItemIndex, *row);
            ShowRows(EventListBox->ItemIndex);
            ReplaceEntry = false;
        } else {
            ++LastEntryIndex;
            const int at = std::clamp(InsertIndex, 0, List.Count());
            List.Insert(at, *row);
            ShowRows(at);
        }
        SetInputPanelOpen(false);
        const bool mouseCapture = CaptureMode != 4 && CaptureMode != 5;
        CaptureMode = 0;
        if (mouseCapture) EnableListButtons(true);
        mouse::UpdateStreamLength(*this);
        StreamLengthText->Caption = std::to_string(StreamLength);
    }
    RefreshSlider();
}

// ---- Start and Stop ----

void TMouseMacroEditor::ShowRecordButtons(bool recording) {
    StartRecordButton->Enabled = !recording;
    StopRecordButton->Enabled = recording;
    ShowView(recording ? RecordingView : EditingView);
}

// DELETE and DELETE ALL belong to the editing view, which a recording leaves.
void TMouseMacroEditor::ShowDeleteButtons(bool shown) { ShowView(shown ? EditingView : RecordingView); }

void TMouseMacroEditor::StartRecordClick(vcl::TObject*) {
    if (!EmptyNameText.empty() && NameBox->GetText().find(EmptyNameText) != std::string::npos)
        NameBox->Text = NamePrefix + std::to_string(MacroSlot + 1);
    if (ListIsRaw()) return;
    ClearUndo();
    if (InputPanelOpen() || CaptureMode != 0) return;
    if (MacroFull()) {
        vcl::MessageBox(this, macro::MacroFullText, "Warning", vcl::MB_OK);
        return;
    }
    ShowDeleteButtons(false);
    if (EventListBox->CanFocus()) EventListBox->SetFocus();
    Recording = true;
    PreviousEventTime = 0;
    TimingOn = TimeMode != 0;
    tail_.Clear();
    recordFrom_ = List.Count();
    ShowRecordButtons(true);
}

// The click on Stop was recorded like any other: its rows come off the end
// of the list, and only those.
void TMouseMacroEditor::StopRecordClick(vcl::TObject*) {
    if (InputPanelOpen() || CaptureMode != 0) return;
    Recording = false;
    StopTiming();
    ShowRecordButtons(false);
    ShowDeleteButtons(true);
    const int from = tail_.StopClickStart(List);
    while (List.Count() > from) {
        List.Remove(List.Count() - 1);
        --LastEntryIndex;
    }
    tail_.Clear();
    LastEntryIndex = std::min(LastEntryIndex, List.Count() - 1);
    ShowRows(LastEntryIndex);
    EventListBox->TopIndex = std::max(0, List.Count() - VisibleRows);
    RefreshSlider();
    mouse::UpdateStreamLength(*this);
    StreamLengthText->Caption = std::to_string(StreamLength);
    Edited = true;
}

void TMouseMacroEditor::StopRecordingByPauseKey() {
    if (InputPanelOpen() || CaptureMode != 0) return;
    Recording = false;
    StopTiming();
    tail_.Clear();
    ShowRecordButtons(false);
    RefreshSlider();
    mouse::UpdateStreamLength(*this);
    StreamLengthText->Caption = std::to_string(StreamLength);
    Edited = true;
}

// A macro with no room for the next event ends the recording, whether or
// not the Pause key would: on whole events, without a press whose release
// no longer fits, and the user is told.
void TMouseMacroEditor::StopRecordingWhenFull() {
    LastEntryIndex -= macro::TakeOffUnreleasedPresses(List, recordFrom_);
    LastEntryIndex = std::min(LastEntryIndex, List.Count() - 1);
    ShowRows(LastEntryIndex);
    ShowDeleteButtons(true);
    StopRecordingByPauseKey();
    vcl::MessageBox(this, macro::MacroFullText, "Warning", vcl::MB_OK);
}

// ---- the Pause switch and the modes ----

void TMouseMacroEditor::PauseKeyClick(vcl::TObject*) {
    PauseKeyStops = !PauseKeyStops;
    const size_t caption = PauseKeyStops ? 0 : 1;
    PauseKeyCaption->Caption = Texts.PauseKeyTexts[caption];
    PauseKeyCaption->Hint = Texts.PauseKeyTexts[caption + 2];
    PauseKeySwitch->Picture->LoadFromFile(platform::DevicePicture(PauseKeyStops ? "pau.bmp" : "pau1.bmp"));
}

void TMouseMacroEditor::RunModeClick(vcl::TObject* Sender) {
    if (InputPanelOpen()) ApplyClick(Sender);
    RunModeIndex = (RunModeIndex + 1) % 3;
    ShowRunMode();
    Edited = true;
}

void TMouseMacroEditor::TimeModeClick(vcl::TObject* Sender) {
    if (InputPanelOpen()) {
        ApplyClick(Sender);
        return;
    }
    if (Recording) return;
    TimeMode = (TimeMode + 1) % 3;
    FixedDelayPending = TimeMode == 2;
    if (FixedDelayPending) ShowInputPanel(1);
    ShowTimeMode();
}

void TMouseMacroEditor::RecordDeviceClick(vcl::TObject* Sender) {
    if (InputPanelOpen()) ApplyClick(Sender);
    RecordDeviceMode = (RecordDeviceMode + 1) % mouse::RecordDeviceCount(PointModel());
    ShowRecordDevice();
}
