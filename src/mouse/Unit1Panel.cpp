// The mouse macro editor's single events: the palette and its drops on the
// list, the double click that edits a row again, and the input panel with
// its delay box and Apply. The captured input itself arrives through raw
// input (Unit1Record.cpp).
#include <algorithm>

#include "controls/SliderListBox.h"
#include "mouse/Unit1.h"
#include "mouse/buttons/ButtonPage.h"
#include "mouse/core/MouseMacroCodec.h"
#include "platform/StrToInt.h"
#include "shared/macro/RecorderCore.h"

namespace {

constexpr int FullMargin = 5;  // as the recorder's full test
constexpr int MaxDelayText = 65535;

// The capture mode a palette picture arms: 1 delay, 2 button press, 3
// button release, 4 key press, 5 key release, 6 wheel; 0 for anything else.
int PaletteMode(const TForm1* f, const vcl::TObject* source) {
    const vcl::TImage* palette[6] = {f->Image12, f->Image13, f->Image14, f->Image15, f->Image16, f->Image17};
    for (int i = 0; i < 6; ++i)
        if (source == palette[i]) return i + 1;
    return 0;
}

}  // namespace

bool TForm1::ListIsRaw() const { return !List.Empty() && List[0].kind == macro::RowKind::Special; }

void TForm1::EnableListButtons(bool enabled) {
    for (vcl::TImage* button : {Image118, Image115, Image114, Image117, Image116}) button->Enabled = enabled;
}

void TForm1::ShowInputPanel(int captureMode) {
    Panel1->Visible = true;
    const bool delay = captureMode == 1;
    if (delay) {
        Label5->Caption = Texts.List.DelayPromptText;
    } else {
        const size_t prompt = captureMode <= 3 ? 0 : captureMode <= 5 ? 1 : 2;
        Label5->Caption = Texts.List.CapturePromptTexts[prompt];
    }
    Label5->Visible = true;
    Edit1->Visible = delay;
    Image121->Visible = delay;
    Label4->Visible = delay;
    if (delay) {
        Edit1->Text = "1";
        if (Edit1->CanFocus()) Edit1->SetFocus();
    }
    // Button and wheel captures take a click: nothing else may take it.
    if (captureMode == 2 || captureMode == 3 || captureMode == 6) EnableListButtons(false);
}

// ---- the palette ----

void TForm1::PaletteDragOver(vcl::TObject*, vcl::TObject*, int, int, vcl::TDragState, bool& Accept) {
    Accept = !Image119->Enabled && CaptureMode == 0;
}

// The background takes every drag, so that no "no drop" cursor shows over
// it; a drop there does nothing.
void TForm1::Image1DragOver(vcl::TObject*, vcl::TObject*, int, int, vcl::TDragState, bool& Accept) { Accept = true; }

// A palette picture dropped on the list waits for its event there: a drop
// on the first row or below the last appends, a drop on another row goes
// before it, and a list of one row takes it after that row.
void TForm1::PaletteDrop(vcl::TObject* Source, int X, int Y) {
    const int mode = PaletteMode(this, Source);
    if (mode == 0) return;
    if (Panel1->Visible || Recording || ListIsRaw()) return;
    if (!ButtonPage || ButtonPage->MacroDataSize - FullMargin < StreamLength) return;
    const int under = ListBox1->ItemAtPos(vcl::TPoint{X, Y}, true);
    InsertIndex = under >= 1 ? under : List.Count() == 1 ? 1 : List.Count();
    ReplaceEntry = false;
    CaptureMode = mode;
    ShowInputPanel(mode);
    Edited = true;
}

// ---- the double click ----

void TForm1::ListBox1DblClick(vcl::TObject*) {
    const int selected = ListBox1->ItemIndex;
    if (CaptureMode != 0 || selected < 0 || selected >= List.Count()) return;
    const macro::EventRow& row = List[selected];
    int mode = 0;
    switch (row.kind) {
        case macro::RowKind::Delay: mode = 1; break;
        case macro::RowKind::KeyDown: mode = 4; break;
        case macro::RowKind::KeyUp:
        case macro::RowKind::MediaKeyUp: mode = 5; break;
        case macro::RowKind::Mouse: mode = row.event >= macro::WD ? 6 : row.event % 2 == 0 ? 2 : 3; break;
        default: return;  // points and raw bytes are not edited here
    }
    Edited = true;
    ShowInputPanel(mode);
    if (mode == 3) {
        // The release that ends this double click must not be taken.
        Timer1->Enabled = false;
        Timer1->Enabled = true;
        return;
    }
    CaptureMode = mode;
    ReplaceEntry = true;
}

void TForm1::Timer1Timer(vcl::TObject*) {
    Timer1->Enabled = false;
    CaptureMode = 3;
    ReplaceEntry = true;
}

// ---- the input panel ----

void TForm1::Edit1KeyPress(vcl::TObject*, char32_t& Key) {
    if (!((Key >= '0' && Key <= '9') || Key == 8)) Key = 0;
}

void TForm1::Image121Click(vcl::TObject*) {
    const std::string typed = Edit1->GetText();
    const std::optional<int> value = platform::ParseInt(typed);
    if (!value) {
        vcl::ShowMessage("'" + typed + "' is not a valid integer value");
        return;
    }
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
    const int selected = ListBox1->ItemIndex;

    if (TimeMode == 2) {
        FixedDelay = ms;
        Panel1->Visible = false;
        if (FixedDelayPending) {
            FixedDelayPending = false;
        } else if (ReplaceEntry) {
            List.Replace(selected, row);
            ShowRows(selected);
        } else {
            const int at = std::clamp(InsertIndex, 0, List.Count());
            List.Insert(at, row);
            ShowRows(at);
            RefreshSlider();
        }
        Label20->Caption = Texts.TimeModeTexts[2] + " " + std::to_string(FixedDelay) + " ms";
        Label5->Visible = false;
        Image121->Visible = false;
        Label4->Visible = false;
        Edit1->Text = "";
        Edit1->Visible = false;
    } else if (ReplaceEntry) {
        List.Replace(selected, row);
        ShowRows(selected);
        Panel1->Visible = false;
    } else {
        ++LastEntryIndex;
        const int at = std::clamp(InsertIndex, 0, List.Count());
        List.Insert(at, row);
        ShowRows(at);
        RefreshSlider();
        Panel1->Visible = false;
    }
    CaptureMode = 0;
    ReplaceEntry = false;
    // Apply also ends a button or wheel capture the panel was showing.
    EnableListButtons(true);
    mouse::UpdateStreamLength(*this);
    Label6->Caption = std::to_string(StreamLength);
    if (ListBox1->CanFocus()) ListBox1->SetFocus();
}
