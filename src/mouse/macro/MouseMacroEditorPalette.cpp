// The mouse macro editor's single events: the palette and its drops on the
// list, the double click that edits a row again, and the input panel with
// its delay box and Apply. The captured input itself arrives through raw
// input (MouseMacroEditorRecord.cpp).
#include <algorithm>

#include "controls/SliderListBox.h"
#include "mouse/core/MouseMacroCodec.h"
#include "mouse/core/MouseModel.h"
#include "mouse/macro/MouseMacroEditor.h"
#include "platform/StrToInt.h"
#include "shared/macro/RecorderCore.h"

namespace {

constexpr int FullMargin = 5;  // as the recorder's full test
constexpr int MaxDelayText = 65535;

// The capture mode a palette picture arms: 1 delay, 2 button press, 3
// button release, 4 key press, 5 key release, 6 wheel; 0 for anything else.
int PaletteMode(const TMouseMacroEditor* f, const vcl::TObject* source) {
    const vcl::TImage* palette[6] = {f->DelayPaletteItem,    f->ButtonPressPaletteItem, f->ButtonReleasePaletteItem,
                                     f->KeyPressPaletteItem, f->KeyReleasePaletteItem,  f->WheelPaletteItem};
    for (int i = 0; i < 6; ++i)
        if (source == palette[i]) return i + 1;
    return 0;
}

}  // namespace

bool TMouseMacroEditor::ListIsRaw() const {
    const macro::EventList& list = Edit().List;
    return !list.Empty() && list[0].kind == macro::RowKind::Special;
}

void TMouseMacroEditor::EnableListButtons(bool enabled) {
    for (vcl::TImage* button : {StartRecordButton, DeleteAllButton, DeleteButton, ImportButton, ExportButton})
        button->Enabled = enabled;
}

void TMouseMacroEditor::SetInputPanelOpen(bool open) {
    if (HasEdit()) Edit().InputPanelOpen = open;
    InputPanel->Visible = open;
}

void TMouseMacroEditor::ShowInputPanel(int captureMode) {
    SetInputPanelOpen(true);
    const bool delay = captureMode == 1;
    if (delay) {
        InputPrompt->Caption = Texts.List.DelayPromptText;
    } else {
        const size_t prompt = captureMode <= 3 ? 0 : captureMode <= 5 ? 1 : 2;
        InputPrompt->Caption = Texts.List.CapturePromptTexts[prompt];
    }
    InputPrompt->Visible = true;
    DelayBox->Visible = delay;
    ApplyButton->Visible = delay;
    ApplyCaption->Visible = delay;
    if (delay) {
        DelayBox->Text = "1";
        if (DelayBox->CanFocus()) DelayBox->SetFocus();
    }
    // Button and wheel captures take a click: nothing else may take it.
    if (captureMode == 2 || captureMode == 3 || captureMode == 6) EnableListButtons(false);
}

// ---- the palette ----

void TMouseMacroEditor::PaletteDragOver(vcl::TObject*, vcl::TObject*, int, int, vcl::TDragState, bool& Accept) {
    Accept = HasEdit() && !StopRecordButton->Enabled && Edit().CaptureMode == 0;
}

// The background takes every drag, so that no "no drop" cursor shows over
// it; a drop there does nothing.
void TMouseMacroEditor::BackgroundDragOver(vcl::TObject*, vcl::TObject*, int, int, vcl::TDragState, bool& Accept) {
    Accept = true;
}

// A palette picture dropped on the list waits for its event there: a drop
// on the first row or below the last appends, a drop on another row goes
// before it, and a list of one row takes it after that row.
void TMouseMacroEditor::PaletteDrop(vcl::TObject* Source, int X, int Y) {
    const int mode = PaletteMode(this, Source);
    if (mode == 0) return;
    mouse::MouseMacroEdit& edit = Edit();
    if (InputPanelOpen() || edit.Recording || ListIsRaw()) return;
    if (!Model() || Page().MacroDataSize - FullMargin < edit.StreamLength) return;
    const int under = EventListBox->ItemAtPos(vcl::TPoint{X, Y}, true);
    const int count = edit.List.Count();
    edit.InsertIndex = under >= 1 ? under : count == 1 ? 1 : count;
    edit.ReplaceEntry = false;
    edit.CaptureMode = mode;
    ShowInputPanel(mode);
    edit.Edited = true;
}

// ---- the double click ----

void TMouseMacroEditor::EventListBoxDblClick(vcl::TObject*) {
    if (!HasEdit()) return;
    mouse::MouseMacroEdit& edit = Edit();
    const int selected = EventListBox->ItemIndex;
    if (edit.CaptureMode != 0 || selected < 0 || selected >= edit.List.Count()) return;
    const macro::EventRow& row = edit.List[selected];
    int mode = 0;
    switch (row.kind) {
        case macro::RowKind::Delay: mode = 1; break;
        case macro::RowKind::KeyDown: mode = 4; break;
        case macro::RowKind::KeyUp:
        case macro::RowKind::MediaKeyUp: mode = 5; break;
        case macro::RowKind::Mouse: mode = row.event >= macro::WD ? 6 : row.event % 2 == 0 ? 2 : 3; break;
        default: return;  // points and raw bytes are not edited here
    }
    edit.Edited = true;
    ShowInputPanel(mode);
    if (mode == 3) {
        // The release that ends this double click must not be taken.
        ReleaseCaptureTimer->Enabled = false;
        ReleaseCaptureTimer->Enabled = true;
        return;
    }
    edit.CaptureMode = mode;
    edit.ReplaceEntry = true;
}

void TMouseMacroEditor::ReleaseCaptureTick(vcl::TObject*) {
    ReleaseCaptureTimer->Enabled = false;
    if (!HasEdit()) return;
    Edit().CaptureMode = 3;
    Edit().ReplaceEntry = true;
}

// ---- the input panel ----

void TMouseMacroEditor::DelayBoxKeyPress(vcl::TObject*, char32_t& Key) {
    if (!((Key >= '0' && Key <= '9') || Key == 8)) Key = 0;
}

void TMouseMacroEditor::ApplyClick(vcl::TObject*) {
    if (!HasEdit()) return;
    const std::string typed = DelayBox->GetText();
    const std::optional<int> value = platform::ParseInt(typed);
    if (!value) {
        vcl::ShowMessage("'" + typed + "' is not a valid integer value");
        return;
    }
    mouse::MouseMacroEdit& edit = Edit();
    int ms = *value;
    std::string digits = typed;
    if (ms > MaxDelayText) {
        ms = MaxDelayText;
        digits = std::to_string(ms);
    } else if (ms < 1) {
        ms = 1;
        digits = "1";
    }
    const macro::EventRow row = macro::TypedDelayRow(Texts.List, digits, ms);
    const int selected = EventListBox->ItemIndex;

    if (edit.TimeMode == 2) {
        edit.FixedDelay = ms;
        SetInputPanelOpen(false);
        if (edit.FixedDelayPending) {
            edit.FixedDelayPending = false;
        } else if (edit.ReplaceEntry) {
            edit.List.Replace(selected, row);
            ShowRows(selected);
        } else {
            const int at = std::clamp(edit.InsertIndex, 0, edit.List.Count());
            edit.List.Insert(at, row);
            ShowRows(at);
            RefreshSlider();
        }
        TimeModeCaption->Caption = Texts.TimeModeTexts[2] + " " + std::to_string(edit.FixedDelay) + " ms";
        InputPrompt->Visible = false;
        ApplyButton->Visible = false;
        ApplyCaption->Visible = false;
        DelayBox->Text = "";
        DelayBox->Visible = false;
    } else if (edit.ReplaceEntry) {
        edit.List.Replace(selected, row);
        ShowRows(selected);
        SetInputPanelOpen(false);
    } else {
        ++edit.LastEntryIndex;
        const int at = std::clamp(edit.InsertIndex, 0, edit.List.Count());
        edit.List.Insert(at, row);
        ShowRows(at);
        RefreshSlider();
        SetInputPanelOpen(false);
    }
    edit.CaptureMode = 0;
    edit.ReplaceEntry = false;
    // Apply also ends a button or wheel capture the panel was showing.
    EnableListButtons(true);
    mouse::UpdateStreamLength(edit);
    StreamLengthText->Caption = std::to_string(edit.StreamLength);
    if (EventListBox->CanFocus()) EventListBox->SetFocus();
}
