// The keyboard macro editor's event list: the size estimate, drawing, drops
// of rows and add icons, the double click, APPLY, DELETE, DELETE ALL, UNDO
// and scrolling. The list routines both editors share: pages/MacroEventList.h.
#include <algorithm>

#include "controls/BitmapSlider.h"
#include "controls/SliderListBox.h"
#include "keyboard/Unit10.h"
#include "keyboard/core/KeyboardMacroEstimate.h"
#include "pages/MacroEventList.h"
#include "platform/Paths.h"
#include "platform/Screen.h"
#include "platform/StrToInt.h"
#include "shell/app/HomePage.h"

namespace {

using platform::DevicePicture;

// Keeps the on-screen list and the macro rows in List in step while the user edits them. Each
// gesture handler checks that no panel or capture is under way, changes List, then refreshes the
// rows, the slider and the size estimate. Adding or retyping an event takes two steps: a drop or a
// double click records where the result goes and opens the panel, and a delay is finished by APPLY
// in Image121Click. CaptureMode, InsertIndex and ReplaceSelected carry that pending edit between
// the handlers, so they must be set before the panel is used and cleared after it.
constexpr vcl::TColor Grey = vcl::RGB(128, 128, 128);
constexpr vcl::TColor Selected = vcl::RGB(48, 126, 184);
constexpr int LongestDelay = 65535;

}  // namespace

namespace {
// Built afresh for each call, so it picks up the ListScrollBar pointer as it is at that moment.
pages::MacroListView View(TKBForm2* f) { return {f->List, f->ListBox1, f->ListScrollBar, f->ScrollSync}; }
}  // namespace

void TKBForm2::ShowRows(int index) { View(this).ShowRows(index); }

// Does nothing while there is no slider, so it may be called before one exists.
void TKBForm2::FitListScrollBar() {
    if (ListScrollBar) View(this).FitSlider();
}

// Works the size out again from all the rows rather than adding to the old figure. It has to
// follow every change to the number or kind of rows, because the drop handler and the recording
// compare MacroSize with their limits.
void TKBForm2::EstimateMacroSize() {
    MacroSize = kb::EstimateMacroSize(List.Rows());
    Label6->Caption = std::to_string(MacroSize);
}

void TKBForm2::ShowRunMode() {
    static const char* const files[3] = {"mode1.bmp", "mode2.bmp", "mode3.bmp"};
    // Keeps the index inside the three pictures and texts: a RunMode of 5 shows mode3.bmp. RunMode
    // itself is left as it was.
    const int mode = std::clamp(RunMode, 0, 2);
    Image12->Picture->LoadFromFile(DevicePicture(files[mode]));
    Label8->Caption = EditorTexts.RunModeTexts[static_cast<size_t>(mode)];
}

// The fixed delay shows once it is set: while the panel still asks for it,
// the caption is the mode's plain text, not a delay left from before.
void TKBForm2::ShowTimeMode() {
    const int mode = std::clamp(TimeMode, 0, 2);
    std::string text = EditorTexts.TimeModeTexts[static_cast<size_t>(mode)];
    if (mode == 2 && !FixedDelayEditing) text += " " + std::to_string(FixedDelay) + " ms";
    Label9->Caption = text;
}

// ---- drawing ----

void TKBForm2::ListBox1DrawItem(vcl::TWinControl*, int Index, vcl::TRect Rect, vcl::TOwnerDrawState State) {
    using namespace vcl;
    if (Index < 0 || Index >= List.Count()) return;
    const macro::EventRow& row = List[Index];
    TCanvas* c = ListBox1->Canvas();
    const std::string& checkDown = EditorTexts.List.CheckDownText;
    // The empty test matters: find of an empty string succeeds at position 0, so without it every
    // row would be drawn grey.
    if (!checkDown.empty() && row.text.find(checkDown) != std::string::npos) {
        c->Brush->Color = Grey;
        c->Pen->Color = clBlack;
    } else {
        c->Brush->Color = clBlack;
        c->Pen->Color = Grey;
    }
    TColor text = clWhite;
    c->Brush->Clear = false;
    c->Rectangle(Rect.Left + 3, Rect.Top + 3, Rect.Right - 3, Rect.Bottom - 3);
    // The selection is painted over the first fill and switches the text to black. The icon and
    // text come later, or this rectangle would cover them.
    if (State & odSelected) {
        c->Brush->Color = Selected;
        c->Rectangle(Rect.Left + 3, Rect.Top + 3, Rect.Right - 3, Rect.Bottom - 3);
        text = clBlack;
        if (State & odFocused) c->FrameRect(Rect);
    }
    if (HomePage) {
        // Centres the icon in the row: with a row height of 60 and an icon height of 40 it starts
        // 10 pixels below the row's top.
        const int iconTop = Rect.Top + (ListBox1->ItemHeight - HomePage->EventIcons->Height) / 2;
        HomePage->EventIcons->Draw(c, Rect.Left + 4, iconTop, pages::MacroRowIcon(row));
    }
    c->Font->Assign(ListBox1->Font);
    c->Font->Color = text;
    // A clear brush keeps the text from painting a box of its own over the row's fill.
    c->Brush->Clear = true;
    c->TextOut(Rect.Left + 60, Rect.Top + 18, pages::MacroRowShownText(row));
    c->Brush->Clear = false;
}

// ---- drops ----

void TKBForm2::ListBox1StartDrag(vcl::TObject*, vcl::TDragObject*&) {
    // The source row is noted now because ListBox1DragOver moves ItemIndex along with the pointer;
    // by the time of the drop it no longer tells which row was picked up.
    DragFromIndex = ListBox1->ItemIndex;
    RowDragging = true;
}

void TKBForm2::ListBox1EndDrag(vcl::TObject*, vcl::TObject*, int, int) { RowDragging = false; }

void TKBForm2::ListBox1DragOver(vcl::TObject*, vcl::TObject*, int X, int Y, vcl::TDragState, bool& Accept) {
    Accept = !Recording && CaptureMode == 0;
    // The selection follows the pointer to show the row a drop would land on.
    if (Accept) ListBox1->ItemIndex = ListBox1->ItemAtPos(vcl::TPoint{X, Y}, true);
}

void TKBForm2::AddIconDragOver(vcl::TObject*, vcl::TObject*, int, int, vcl::TDragState, bool& Accept) {
    Accept = !Recording && CaptureMode == 0;
}

void TKBForm2::ListBox1DragDrop(vcl::TObject*, vcl::TObject* Source, int X, int Y) {
    const std::string& special = EditorTexts.List.SpecialFunctionText;
    // A list whose single row is a special function takes no drops at all, neither moves nor new
    // events.
    if (List.Count() == 1 && !special.empty() && List[0].text.find(special) != std::string::npos) return;
    Modified = 1;
    // Moving a row adds nothing to the macro, so it is settled before the size limit is looked at.
    if (Source == ListBox1) {
        View(this).MoveDragged(DragFromIndex, X, Y);
        return;
    }
    if (MacroSize > kb::MaxEstimateForDrop) return;
    const int under = ListBox1->ItemAtPos(vcl::TPoint{X, Y}, true);
    // A drop below the last row appends: with five rows, ItemAtPos gives -1 and the index becomes
    // 5.
    InsertIndex = under >= 0 ? under : List.Count();
    // A drop always adds a row, whatever an earlier panel left behind.
    ReplaceSelected = false;
    const macro::MacroTexts& t = EditorTexts.List;
    if (Source == Image16) {
        OpenPanel(1, t.DelayPromptText, true);
    } else if (Source == Image17 || Source == Image18) {
        OpenPanel(Source == Image17 ? 2 : 3, t.CapturePromptTexts[0], false);
        // Start stays disabled while this capture waits; APPLY enables it again for the delay
        // panel.
        Image118->Enabled = false;
    } else if (Source == Image19 || Source == Image110) {
        OpenPanel(Source == Image19 ? 4 : 5, t.CapturePromptTexts[1], false);
    } else if (Source == Image112) {
        // The pointer is read first, so the coordinates are those of the drop. The labels and
        // edits are set after OpenPanel, which would otherwise show Label5 and hide both edits
        // again.
        const platform::ScreenPoint at = platform::Screen().CursorPos();
        OpenPanel(7, "", false);
        Label5->Visible = false;
        Edit4->Text = "X:" + std::to_string(at.x);
        Edit5->Text = "Y:" + std::to_string(at.y);
        Edit4->Visible = true;
        Edit5->Visible = true;
        Image118->Enabled = false;
    }
}

// Swaps the list for the panel. Modes 2 to 7 send the raw input to the capture in HandleRawInput,
// while mode 1 waits for a typed delay and APPLY. Mode 0 is possible too, so an open panel does
// not imply a non-zero CaptureMode, and handlers that must stay out of the way test both.
void TKBForm2::OpenPanel(int mode, const std::string& prompt, bool delayEntry) {
    CaptureMode = mode;
    Label5->Caption = prompt;
    Label5->Visible = true;
    Edit4->Visible = false;
    Edit5->Visible = false;
    Edit1->Visible = delayEntry;
    Image121->Visible = delayEntry;
    Label4->Visible = delayEntry;
    if (delayEntry) Edit1->Text = "1";
    Panel1->Visible = true;
    ListBox1->Visible = false;
    if (delayEntry) Edit1->SetFocus();
}

// ---- double click ----

void TKBForm2::ListBox1DblClick(vcl::TObject*) {
    if (CaptureMode != 0 || Panel1->Visible) return;
    const int selected = ListBox1->ItemIndex;
    if (selected < 0 || selected >= List.Count()) return;
    const macro::EventRow& row = List[selected];
    const macro::MacroTexts& t = EditorTexts.List;
    switch (row.kind) {
        case macro::RowKind::Delay:
            ReplaceSelected = true;
            OpenPanel(1, t.DelayPromptText, true);
            break;
        case macro::RowKind::Mouse:
            // Tested before the parity check, which sorts only the events below WD: an even one is
            // captured at once, an odd one is a release and has to wait.
            if (row.event >= macro::WD) {
                ReplaceSelected = true;
                OpenPanel(6, t.CapturePromptTexts[2], false);
            } else if (row.event % 2 == 0) {
                ReplaceSelected = true;
                OpenPanel(2, t.CapturePromptTexts[0], false);
            } else {
                // The release is armed a moment later (Timer1), so the
                // double click's own release is not taken for it.
                OpenPanel(0, t.CapturePromptTexts[0], false);
                // Switching the timer off and on restarts it, so the full interval runs from this
                // double click.
                Timer1->Enabled = false;
                Timer1->Enabled = true;
            }
            break;
        case macro::RowKind::KeyDown:
            ReplaceSelected = true;
            OpenPanel(4, t.CapturePromptTexts[1], false);
            break;
        case macro::RowKind::KeyUp:
        case macro::RowKind::MediaKeyUp:
            ReplaceSelected = true;
            OpenPanel(5, t.CapturePromptTexts[1], false);
            break;
        // Returning here, instead of breaking, leaves Modified untouched for rows that open no
        // panel.
        default: return;  // points and rows of no event
    }
    Modified = 1;
}

// ---- APPLY ----

void TKBForm2::Edit1KeyPress(vcl::TObject*, char32_t& Key) {
    // Lets through digits and backspace (8); setting Key to 0 swallows any other key.
    if (!((Key >= '0' && Key <= '9') || Key == 8)) Key = 0;
}

void TKBForm2::Image121Click(vcl::TObject*) {
    const std::string typed = Edit1->GetText();
    const std::optional<int> value = platform::ParseInt(typed);
    // Leaves before anything is changed, so the panel stays open and the entry can be corrected.
    if (!value) {
        vcl::MessageBox(this, "'" + typed + "' is not a valid integer value", "Error", vcl::MB_OK);
        return;
    }
    std::string digits = typed;
    int ms = *value;
    // The text and the number are corrected together, since the row is built from both: "0"
    // becomes "1" and 1, "70000" becomes "65535" and 65535. A value in range keeps its digits as
    // typed.
    if (ms <= 0) {
        digits = "1";
        ms = 1;
    } else if (ms > LongestDelay) {
        digits = std::to_string(LongestDelay);
        ms = LongestDelay;
    }
    const macro::EventRow row = macro::TypedDelayRow(EditorTexts.List, digits, ms);
    const int selected = ListBox1->ItemIndex;
    // Replacing needs a row that is still selected; without one the typed delay changes no row.
    const bool replace = ReplaceSelected && selected >= 0 && selected < List.Count();
    if (TimeMode == 2) {
        FixedDelay = ms;
        Panel1->Visible = false;
        ListBox1->Visible = true;
        // The panel was opened by the time mode button, so the value is only stored as the fixed
        // delay and no row is added. Clearing the flag before ShowTimeMode lets the caption show
        // the new delay.
        if (FixedDelayEditing) {
            FixedDelayEditing = false;
        } else if (ReplaceSelected) {
            if (replace) List.Replace(selected, row);
            ShowRows(selected);
        } else {
            List.Insert(InsertIndex, row);
            ShowRows(selected);
            FitListScrollBar();
        }
        ShowTimeMode();
    } else {
        ListBox1->Visible = true;
        if (ReplaceSelected) {
            if (replace) List.Replace(selected, row);
            ShowRows(selected);
        } else {
            const int at = std::clamp(InsertIndex, 0, List.Count());
            List.Insert(at, row);
            ShowRows(at);
            FitListScrollBar();
        }
        Panel1->Visible = false;
    }
    // Ends the pending edit: with CaptureMode back at 0 the raw input returns to the recording or
    // the back button, and a cleared ReplaceSelected keeps the next entry from overwriting a row.
    CaptureMode = 0;
    ReplaceSelected = false;
    EstimateMacroSize();
    Label5->Visible = false;
    Image121->Visible = false;
    Edit1->Text = "";
    Edit1->Visible = false;
    Label4->Visible = false;
    Image118->Enabled = true;
}

// ---- DELETE, DELETE ALL, UNDO ----

void TKBForm2::Image114Click(vcl::TObject*) {
    if (Panel1->Visible || CaptureMode != 0) return;
    // The deleted row and its place go into UndoRow and UndoIndex, which Label7Click hands back.
    // There is one such pair, so one deletion can be undone.
    if (View(this).DeleteSelected(UndoRow, UndoIndex)) Modified = 1;
    EstimateMacroSize();
    Image135->Visible = true;
    Label7->Visible = true;
}

void TKBForm2::Image115Click(vcl::TObject*) {
    if (Panel1->Visible || CaptureMode != 0 || Recording) return;
    // Clearing an empty list is no change, and neither is the clearing done with clearingForLeave_
    // set.
    if (!List.Empty() && !clearingForLeave_) Modified = 1;
    List.Clear();
    ShowRows(-1);
    RunMode = 0;
    ShowRunMode();
    // Mode 1 is the measured delays, so DELETE ALL also drops a fixed delay choice.
    TimeMode = 1;
    ShowTimeMode();
    if (ListScrollBar) {
        // ScrollSync is held up around both calls to mark them as the program's own slider
        // changes, not the user's.
        ScrollSync = true;
        ListScrollBar->SetRange(0, 0, true);
        ListScrollBar->SetValue(0);
        ScrollSync = false;
    }
    EstimateMacroSize();
}

void TKBForm2::Label7Click(vcl::TObject*) {
    if (View(this).Undo(UndoRow, UndoIndex)) EstimateMacroSize();
    Image135->Visible = false;
    Label7->Visible = false;
}

// Forgets the stored row as well as hiding the controls, with -1 standing for no position.
void TKBForm2::ClearUndo() {
    UndoRow = {};
    UndoIndex = -1;
    Image135->Visible = false;
    Label7->Visible = false;
}

// ---- scrolling ----

void TKBForm2::SliderChanged(vcl::TObject*) { View(this).SliderMoved(); }

// One notch moves the top row by one; the list itself does not scroll on.
void TKBForm2::ListBox1MouseWheelUp(vcl::TObject*, vcl::TShiftState, vcl::TPoint, bool& Handled) {
    View(this).ScrollTo(ListBox1->TopIndex - 1);
    Handled = true;
}

void TKBForm2::ListBox1MouseWheelDown(vcl::TObject*, vcl::TShiftState, vcl::TPoint, bool& Handled) {
    View(this).ScrollTo(ListBox1->TopIndex + 1);
    Handled = true;
}

void TKBForm2::Image132MouseDown(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
    // Both arrows share Timer3 and ScrollUp and differ in the flag passed. The repeats run from
    // Timer3Timer until ArrowMouseUp stops the timer.
    View(this).StartArrow(Timer3, ScrollUp, true);
}

void TKBForm2::Image142MouseDown(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
    View(this).StartArrow(Timer3, ScrollUp, false);
}

void TKBForm2::ArrowMouseUp(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) { Timer3->Enabled = false; }

void TKBForm2::Timer3Timer(vcl::TObject*) { View(this).RepeatArrow(Timer3, ScrollUp); }
