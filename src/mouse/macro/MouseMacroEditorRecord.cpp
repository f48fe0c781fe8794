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
#include "shared/macro/MacroTexts.h"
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
    mouse::MouseMacroEdit& edit = Edit();
    const mouse::RecordDeviceChoice choice = mouse::RecordDeviceOf(points, edit.RecordDeviceMode);
    edit.RecordPoints = choice.points;
    RecordDeviceButton->Picture->LoadFromFile(platform::DevicePicture(choice.picture));
    const int mode = std::clamp(edit.RecordDeviceMode, 0, mouse::RecordDeviceCount(points) - 1);
    RecordDeviceCaption->Caption = points ? Texts.PointRecordDeviceTexts[static_cast<size_t>(mode)]
                              : Texts.RecordDeviceTexts[static_cast<size_t>(mode)];
}

// ---- raw input ----

void TMouseMacroEditor::HandleRawInput(const input::RawInputRecord& record) {
    if (!HasEdit()) {
        shell::RouteBackButton(record, this);
        return;
    }
    mouse::MouseMacroEdit& edit = Edit();
    if (edit.Recording && edit.CaptureMode == 0) {
        edit.RefusedForRoom = false;
        if (record.Type == input::kTypeKeyboard) RecordKey(record.Keyboard);
        else if (record.Type == input::kTypeMouse) RecordMouse(record.Mouse);
        if (edit.Recording && (MacroFull() || edit.RefusedForRoom)) StopRecordingWhenFull();
    } else if (edit.CaptureMode != 0 && edit.CaptureMode != 1) {
        CaptureInput(record);
    } else {
        shell::RouteBackButton(record, this);
    }
}

bool TMouseMacroEditor::MacroFull() const {
    return !Model() || Page().MacroDataSize - FullMargin < Edit().StreamLength;
}

void TMouseMacroEditor::RecordKey(const input::RawKeyboard& key) {
    mouse::MouseMacroEdit& edit = Edit();
    if (!mouse::RecordDeviceOf(PointModel(), edit.RecordDeviceMode).keyboard) {
        edit.Tail.Dropped(macro::RecordedTail::KeyEvent);
        return;
    }
    // A held key repeats its press: only its first press and its release
    // are recorded. Left and right Ctrl share a make code, not the prefix.
    if (key.VKey == input::kNoVirtualKey) return;
    if (key.MakeCode == edit.LastKeyMakeCode && static_cast<int>(key.Message) == edit.LastKeyMessage &&
        PrefixOf(key) == edit.LastKeyPrefix)
        return;
    if (input::IsPauseKey(key) && edit.PauseKeyStops) {
        ShowDeleteButtons(true);
        StopRecordingByPauseKey();
        return;
    }
    if (MacroFull()) {
        edit.Tail.Dropped(macro::RecordedTail::KeyEvent);
        return;
    }
    const std::optional<macro::EventRow> row = macro::KeyRowOfRecord(Texts.List, key);
    edit.LastKeyMakeCode = key.MakeCode;
    edit.LastKeyMessage = static_cast<int>(key.Message);
    edit.LastKeyPrefix = PrefixOf(key);
    RecordEvent(macro::RecordedTail::KeyEvent, std::nullopt, row);
}

void TMouseMacroEditor::RecordMouse(const input::RawMouse& report) {
    mouse::MouseMacroEdit& edit = Edit();
    const std::optional<int> event = macro::MouseEventOfButtonWord(report.Buttons);
    if (!event) return;  // motion alone, several transitions, a fine wheel step
    // The raw input comes apart from the window's clicks: the release of
    // the click on Start may reach the recording after it began.
    if (!mouse::RecordDeviceOf(PointModel(), edit.RecordDeviceMode).mouse || MacroFull() ||
        !macro::ReleaseFollowsItsPress(edit.List, edit.RecordFrom, *event)) {
        edit.Tail.Dropped(*event);
        return;
    }
    std::optional<macro::EventRow> point;
    if (edit.RecordPoints) point = macro::PointRowOfReport(report);
    RecordEvent(*event, point, macro::MouseRow(Texts.List, *event));
}

// The rows go in only when the stream stays within the slot with them: the
// full test alone would let a delay, a point and a button (9 bytes) run past
// the slot into the next macro.
void TMouseMacroEditor::RecordEvent(int event, const std::optional<macro::EventRow>& point,
                         const std::optional<macro::EventRow>& row) {
    mouse::MouseMacroEdit& edit = Edit();
    const macro::EventTiming timing = edit;
    const std::vector<macro::EventRow> rows = macro::RecordedEventRows(edit, Texts.List, point, row);
    int bytes = 0;
    for (const macro::EventRow& r : rows) bytes += mouse::RowStreamSize(r);
    if (!Model() || edit.StreamLength + bytes > Page().MacroDataSize) {
        static_cast<macro::EventTiming&>(edit) = timing;
        edit.RefusedForRoom = true;
        edit.Tail.Dropped(event);
        return;
    }
    const int first = edit.List.Count();
    for (const macro::EventRow& r : rows) edit.List.Append(r);
    edit.LastEntryIndex += static_cast<int>(rows.size());
    if (row) edit.Tail.Added(event, first, static_cast<int>(rows.size()));
    else edit.Tail.Dropped(event);
    edit.StartTiming();
    ShowRows(edit.List.Count() - 1);
    RefreshSlider();
    mouse::UpdateStreamLength(edit);
    StreamLengthText->Caption = std::to_string(edit.StreamLength);
}

// A pending capture takes the next input that fits it, whether or not a
// recording runs; other input changes nothing.
void TMouseMacroEditor::CaptureInput(const input::RawInputRecord& record) {
    mouse::MouseMacroEdit& edit = Edit();
    std::optional<macro::EventRow> row;
    if (record.Type == input::kTypeKeyboard) {
        const input::RawKeyboard& key = record.Keyboard;
        if (key.VKey != input::kNoVirtualKey) {
            if (const std::optional<macro::KeySide> side = macro::CaptureKeySide(edit.CaptureMode, key.Message))
                row = macro::KeyRowOfRecord(Texts.List, key, *side);
        }
    } else if (record.Type == input::kTypeMouse) {
        const std::optional<int> event = macro::MouseEventOfButtonWord(record.Mouse.Buttons);
        if (event && macro::EventFitsCapture(*event, edit.CaptureMode)) row = macro::MouseRow(Texts.List, *event);
    }
    if (row) {
        if (edit.ReplaceEntry) {
            edit.List.Replace(EventListBox->ItemIndex, *row);
            ShowRows(EventListBox->ItemIndex);
            edit.ReplaceEntry = false;
        } else {
            ++edit.LastEntryIndex;
            const int at = std::clamp(edit.InsertIndex, 0, edit.List.Count());
            edit.List.Insert(at, *row);
            ShowRows(at);
        }
        SetInputPanelOpen(false);
        const bool mouseCapture = edit.CaptureMode != 4 && edit.CaptureMode != 5;
        edit.CaptureMode = 0;
        if (mouseCapture) EnableListButtons(true);
        mouse::UpdateStreamLength(edit);
        StreamLengthText->Caption = std::to_string(edit.StreamLength);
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
    if (!HasEdit()) return;
    mouse::MouseMacroEdit& edit = Edit();
    if (macro::IsEmptySlotText(NameBox->GetText(), edit.EmptyNameText))
        NameBox->Text = edit.NamePrefix + std::to_string(edit.MacroSlot + 1);
    if (ListIsRaw()) return;
    ClearUndo();
    if (InputPanelOpen() || edit.CaptureMode != 0) return;
    if (MacroFull()) {
        vcl::MessageBox(this, macro::MacroFullText, "Warning", vcl::MB_OK);
        return;
    }
    ShowDeleteButtons(false);
    if (EventListBox->CanFocus()) EventListBox->SetFocus();
    edit.Recording = true;
    edit.PreviousEventTime = 0;
    edit.TimingOn = edit.TimeMode != 0;
    edit.Tail.Clear();
    edit.RecordFrom = edit.List.Count();
    ShowRecordButtons(true);
}

// The click on Stop was recorded like any other: its rows come off the end
// of the list, and only those.
void TMouseMacroEditor::StopRecordClick(vcl::TObject*) {
    if (!HasEdit() || InputPanelOpen() || Edit().CaptureMode != 0) return;
    mouse::MouseMacroEdit& edit = Edit();
    edit.Recording = false;
    edit.StopTiming();
    ShowRecordButtons(false);
    ShowDeleteButtons(true);
    const int from = edit.Tail.StopClickStart(edit.List);
    while (edit.List.Count() > from) {
        edit.List.Remove(edit.List.Count() - 1);
        --edit.LastEntryIndex;
    }
    edit.Tail.Clear();
    edit.LastEntryIndex = std::min(edit.LastEntryIndex, edit.List.Count() - 1);
    ShowRows(edit.LastEntryIndex);
    EventListBox->TopIndex = std::max(0, edit.List.Count() - VisibleRows);
    RefreshSlider();
    mouse::UpdateStreamLength(edit);
    StreamLengthText->Caption = std::to_string(edit.StreamLength);
    edit.Edited = true;
}

void TMouseMacroEditor::StopRecordingByPauseKey() {
    mouse::MouseMacroEdit& edit = Edit();
    if (InputPanelOpen() || edit.CaptureMode != 0) return;
    edit.Recording = false;
    edit.StopTiming();
    edit.Tail.Clear();
    ShowRecordButtons(false);
    RefreshSlider();
    mouse::UpdateStreamLength(edit);
    StreamLengthText->Caption = std::to_string(edit.StreamLength);
    edit.Edited = true;
}

// A macro with no room for the next event ends the recording, whether or
// not the Pause key would: on whole events, without a press whose release
// no longer fits, and the user is told.
void TMouseMacroEditor::StopRecordingWhenFull() {
    mouse::MouseMacroEdit& edit = Edit();
    edit.LastEntryIndex -= macro::TakeOffUnreleasedPresses(edit.List, edit.RecordFrom);
    edit.LastEntryIndex = std::min(edit.LastEntryIndex, edit.List.Count() - 1);
    ShowRows(edit.LastEntryIndex);
    ShowDeleteButtons(true);
    StopRecordingByPauseKey();
    vcl::MessageBox(this, macro::MacroFullText, "Warning", vcl::MB_OK);
}

// ---- the Pause switch and the modes ----

void TMouseMacroEditor::PauseKeyClick(vcl::TObject*) {
    if (!HasEdit()) return;
    Edit().PauseKeyStops = !Edit().PauseKeyStops;
    ShowPauseKeySwitch();
}

void TMouseMacroEditor::ShowPauseKeySwitch() {
    const bool stops = Edit().PauseKeyStops;
    const size_t caption = stops ? 0 : 1;
    PauseKeyCaption->Caption = Texts.PauseKeyTexts[caption];
    PauseKeyCaption->Hint = Texts.PauseKeyTexts[caption + 2];
    PauseKeySwitch->Picture->LoadFromFile(platform::DevicePicture(stops ? "pau.bmp" : "pau1.bmp"));
}

void TMouseMacroEditor::RunModeClick(vcl::TObject* Sender) {
    if (!HasEdit()) return;
    if (InputPanelOpen()) ApplyClick(Sender);
    Edit().RunModeIndex = (Edit().RunModeIndex + 1) % 3;
    ShowRunMode();
    Edit().Edited = true;
}

void TMouseMacroEditor::TimeModeClick(vcl::TObject* Sender) {
    if (!HasEdit()) return;
    if (InputPanelOpen()) {
        ApplyClick(Sender);
        return;
    }
    mouse::MouseMacroEdit& edit = Edit();
    if (edit.Recording) return;
    edit.TimeMode = (edit.TimeMode + 1) % 3;
    edit.FixedDelayPending = edit.TimeMode == 2;
    if (edit.FixedDelayPending) ShowInputPanel(1);
    ShowTimeMode();
}

void TMouseMacroEditor::RecordDeviceClick(vcl::TObject* Sender) {
    if (!HasEdit()) return;
    if (InputPanelOpen()) ApplyClick(Sender);
    Edit().RecordDeviceMode = (Edit().RecordDeviceMode + 1) % mouse::RecordDeviceCount(PointModel());
    ShowRecordDevice();
}
