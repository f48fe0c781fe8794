// The keyboard macro editor's event list: the size estimate, drawing, drops
// of rows and add icons, the double click, APPLY, DELETE, DELETE ALL, UNDO
// and scrolling. The list routines both editors share: pages/MacroEventList.h.
#include <algorithm>

#include "controls/BitmapSlider.h"
#include "controls/SliderListBox.h"
#include "keyboard/core/KeyboardMacroEstimate.h"
#include "keyboard/macro/KeyboardMacroEditor.h"
#include "pages/MacroEventList.h"
#include "pages/contracts/IconLists.h"
#include "platform/Paths.h"
#include "platform/Screen.h"
#include "platform/StrToInt.h"

namespace {

using platform::DevicePicture;

// Runs the event list of the open macro, working on the record that Edit() returns. Dropping an
// add icon or double-clicking a row goes through OpenPanel, which sets CaptureMode; ApplyClick
// then turns a typed delay into a row, while modes 2 to 7 wait for raw input, which HandleRawInput
// passes to CaptureInput. InsertIndex and ReplaceSelected carry the choice between a new row and a
// replaced one from the opening of the panel to its end. Code that changes rows also has to bring
// the list box, the slider and the size estimate up to date, through ShowRows, FitListScrollBar
// and EstimateMacroSize.
constexpr vcl::TColor Grey = vcl::RGB(128, 128, 128);
constexpr vcl::TColor Selected = vcl::RGB(48, 126, 184);
// In milliseconds. ApplyClick lowers a longer typed delay to this, so 70000 is stored as 65535.
constexpr int LongestDelay = 65535;

}  // namespace

namespace {
// Built afresh for each call from the current edit, so a caller must know that an edit is open;
// the event handlers check HasEdit() first.
pages::MacroListView View(TKeyboardMacroEditor* f) {
    return {f->Edit().List, f->EventListBox, f->ListScrollBar, f->Edit().ScrollSync};
}
}  // namespace

void TKeyboardMacroEditor::ShowRows(int index) { View(this).ShowRows(index); }

void TKeyboardMacroEditor::FitListScrollBar() {
    // Does nothing while the slider pointer is null.
    if (ListScrollBar) View(this).FitSlider();
}

// Recounts from all rows, so it has to run after the rows change: a stale MacroSize would let
// drops and recording pass their limits, or refuse them too early.
void TKeyboardMacroEditor::EstimateMacroSize() {
    Edit().MacroSize = kb::EstimateMacroSize(Edit().List.Rows());
    SizeEstimateCaption->Caption = std::to_string(Edit().MacroSize);
}

void TKeyboardMacroEditor::ShowRunMode() {
    static const char* const files[3] = {"mode1.bmp", "mode2.bmp", "mode3.bmp"};
    // Keeps the index inside the three pictures and texts without changing the stored mode: a
    // RunMode of 5 is shown as mode 2.
    const int mode = std::clamp(Edit().RunMode, 0, 2);
    RunModeButton->Picture->LoadFromFile(DevicePicture(files[mode]));
    RunModeCaption->Caption = EditorTexts.RunModeTexts[static_cast<size_t>(mode)];
}

// The fixed delay shows once it is set: while the panel still asks for it,
// the caption is the mode's plain text, not a delay left from before.
void TKeyboardMacroEditor::ShowTimeMode() {
    const kb::KeyboardMacroEdit& edit = Edit();
    const int mode = std::clamp(edit.TimeMode, 0, 2);
    std::string text = EditorTexts.TimeModeTexts[static_cast<size_t>(mode)];
    // With a FixedDelay of 20, " 20 ms" is appended to the text of mode 2.
    if (mode == 2 && !edit.FixedDelayEditing) text += " " + std::to_string(edit.FixedDelay) + " ms";
    TimeModeCaption->Caption = text;
}

// ---- drawing ----

void TKeyboardMacroEditor::EventListBoxDrawItem(vcl::TWinControl*, int Index, vcl::TRect Rect,
                                                vcl::TOwnerDrawState State) {
    using namespace vcl;
    // An index outside the list is left undrawn, since the row is read from the edit's list and
    // not from the box.
    if (!HasEdit() || Index < 0 || Index >= Edit().List.Count()) return;
    const macro::EventRow& row = Edit().List[Index];
    TCanvas* c = EventListBox->Canvas();
    const std::string& checkDown = EditorTexts.List.CheckDownText;
    // The test for an empty text matters: find("") succeeds on every string, so without it each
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
    // Paints over the frame just drawn. The pen is left alone, so a selected row keeps the border
    // colour chosen above.
    if (State & odSelected) {
        c->Brush->Color = Selected;
        c->Rectangle(Rect.Left + 3, Rect.Top + 3, Rect.Right - 3, Rect.Bottom - 3);
        text = clBlack;
        if (State & odFocused) c->FrameRect(Rect);
    }
    if (shell::Icons()) {
        // Centres the icon in the row's height: a row of 50 with an icon of 32 puts it 9 below the
        // row's top.
        const int iconTop = Rect.Top + (EventListBox->ItemHeight - shell::Icons()->EventIconList()->Height) / 2;
        shell::Icons()->EventIconList()->Draw(c, Rect.Left + 4, iconTop, pages::MacroRowIcon(row));
    }
    c->Font->Assign(EventListBox->Font);
    c->Font->Color = text;
    // A clear brush lets the text stand on the row's colour; with a solid one TextOut would fill a
    // box behind the letters. It is set back to solid afterwards.
    c->Brush->Clear = true;
    c->TextOut(Rect.Left + 60, Rect.Top + 18, pages::MacroRowShownText(row));
    c->Brush->Clear = false;
}

// ---- drops ----

void TKeyboardMacroEditor::EventListBoxStartDrag(vcl::TObject*, vcl::TDragObject*&) {
    if (!HasEdit()) return;
    // The source row must be noted now, because EventListBoxDragOver moves ItemIndex along with
    // the pointer and the drop could no longer tell which row was picked up.
    Edit().DragFromIndex = EventListBox->ItemIndex;
    Edit().RowDragging = true;
}

void TKeyboardMacroEditor::EventListBoxEndDrag(vcl::TObject*, vcl::TObject*, int, int) {
    if (HasEdit()) Edit().RowDragging = false;
}

void TKeyboardMacroEditor::EventListBoxDragOver(vcl::TObject*, vcl::TObject*, int X, int Y, vcl::TDragState,
                                                bool& Accept) {
    Accept = HasEdit() && !Edit().Recording && Edit().CaptureMode == 0;
    // The selection follows the pointer to show where the drop would land. Below the last row
    // ItemAtPos gives -1, which selects nothing.
    if (Accept) EventListBox->ItemIndex = EventListBox->ItemAtPos(vcl::TPoint{X, Y}, true);
}

void TKeyboardMacroEditor::AddIconDragOver(vcl::TObject*, vcl::TObject*, int, int, vcl::TDragState, bool& Accept) {
    Accept = HasEdit() && !Edit().Recording && Edit().CaptureMode == 0;
}

void TKeyboardMacroEditor::EventListBoxDragDrop(vcl::TObject*, vcl::TObject* Source, int X, int Y) {
    if (!HasEdit()) return;
    kb::KeyboardMacroEdit& edit = Edit();
    const std::string& special = EditorTexts.List.SpecialFunctionText;
    // A list whose single row is the special function takes no drops, neither new rows nor moves.
    if (edit.List.Count() == 1 && !special.empty() && edit.List[0].text.find(special) != std::string::npos) return;
    // StoreMacro writes a list with rows only while Modified is 1.
    edit.Modified = 1;
    // Moving a row adds none, so it is settled before the size limit is looked at.
    if (Source == EventListBox) {
        View(this).MoveDragged(edit.DragFromIndex, X, Y);
        return;
    }
    if (edit.MacroSize > kb::MaxEstimateForDrop) return;
    const int under = EventListBox->ItemAtPos(vcl::TPoint{X, Y}, true);
    // In a list of 5 rows, a drop on row 2 inserts at 2, and a drop below the last row gives 5,
    // which appends.
    edit.InsertIndex = under >= 0 ? under : edit.List.Count();
    // A drop always adds a row, whatever an earlier panel left behind.
    edit.ReplaceSelected = false;
    const macro::MacroTexts& t = EditorTexts.List;
    if (Source == AddDelayIcon) {
        // Mode 1 lies outside the range HandleRawInput hands to CaptureInput, so the panel waits
        // for APPLY and not for an input event.
        OpenPanel(1, t.DelayPromptText, true);
    } else if (Source == AddMouseDownIcon || Source == AddMouseUpIcon) {
        OpenPanel(Source == AddMouseDownIcon ? 2 : 3, t.CapturePromptTexts[0], false);
        StartRecordButton->Enabled = false;
    } else if (Source == AddKeyDownIcon || Source == AddKeyUpIcon) {
        OpenPanel(Source == AddKeyDownIcon ? 4 : 5, t.CapturePromptTexts[1], false);
    } else if (Source == AddPointIcon) {
        const platform::ScreenPoint at = platform::Screen().CursorPos();
        OpenPanel(7, "", false);
        // Must follow OpenPanel, which shows the prompt and hides both point boxes on each call.
        AddPanelPrompt->Visible = false;
        PointXBox->Text = "X:" + std::to_string(at.x);
        PointYBox->Text = "Y:" + std::to_string(at.y);
        PointXBox->Visible = true;
        PointYBox->Visible = true;
        StartRecordButton->Enabled = false;
    }
}

// Sets the visibility of the prompt, the point boxes and the delay controls every time, so nothing
// of an earlier panel stays on view. A caller that wants another layout changes it after this
// call. ReplaceSelected and InsertIndex are left to the caller.
void TKeyboardMacroEditor::OpenPanel(int mode, const std::string& prompt, bool delayEntry) {
    Edit().CaptureMode = mode;
    AddPanelPrompt->Caption = prompt;
    AddPanelPrompt->Visible = true;
    PointXBox->Visible = false;
    PointYBox->Visible = false;
    DelayBox->Visible = delayEntry;
    ApplyButton->Visible = delayEntry;
    ApplyCaption->Visible = delayEntry;
    if (delayEntry) DelayBox->Text = "1";
    SetAddPanelOpen(true);
    // Comes last because a VCL control can take the focus only once it is visible.
    if (delayEntry) DelayBox->SetFocus();
}

// ---- double click ----

void TKeyboardMacroEditor::EventListBoxDblClick(vcl::TObject*) {
    if (!HasEdit()) return;
    kb::KeyboardMacroEdit& edit = Edit();
    // A second panel would overwrite the CaptureMode and ReplaceSelected of the one still waiting.
    if (edit.CaptureMode != 0 || AddPanelOpen()) return;
    const int selected = EventListBox->ItemIndex;
    if (selected < 0 || selected >= edit.List.Count()) return;
    const macro::EventRow row = edit.List[selected];
    const macro::MacroTexts& t = EditorTexts.List;
    switch (row.kind) {
        case macro::RowKind::Delay:
            edit.ReplaceSelected = true;
            OpenPanel(1, t.DelayPromptText, true);
            break;
        case macro::RowKind::Mouse:
            // Events from WD up are the wheel's and use mode 6. Below it an even number is a
            // press, captured in mode 2, and an odd one a release.
            if (row.event >= macro::WD) {
                edit.ReplaceSelected = true;
                OpenPanel(6, t.CapturePromptTexts[2], false);
            } else if (row.event % 2 == 0) {
                edit.ReplaceSelected = true;
                OpenPanel(2, t.CapturePromptTexts[0], false);
            } else {
                // The release is armed a moment later (ReleaseCaptureTimer), so the
                // double click's own release is not taken for it.
                OpenPanel(0, t.CapturePromptTexts[0], false);
                // Off and on again restarts the interval, so a timer still running from an earlier
                // double click counts from the beginning.
                ReleaseCaptureTimer->Enabled = false;
                ReleaseCaptureTimer->Enabled = true;
            }
            break;
        case macro::RowKind::KeyDown:
            edit.ReplaceSelected = true;
            OpenPanel(4, t.CapturePromptTexts[1], false);
            break;
        case macro::RowKind::KeyUp:
        case macro::RowKind::MediaKeyUp:
            edit.ReplaceSelected = true;
            OpenPanel(5, t.CapturePromptTexts[1], false);
            break;
        default: return;  // points and rows of no event
    }
    // Reached only when a panel was opened; the default case returns without marking the macro as
    // changed.
    edit.Modified = 1;
}

// ---- APPLY ----

void TKeyboardMacroEditor::DelayBoxKeyPress(vcl::TObject*, char32_t& Key) {
    // Lets digits and backspace (8) through; setting Key to 0 discards the character.
    if (!((Key >= '0' && Key <= '9') || Key == 8)) Key = 0;
}

void TKeyboardMacroEditor::ApplyClick(vcl::TObject*) {
    if (!HasEdit()) return;
    const std::string typed = DelayBox->GetText();
    const std::optional<int> value = platform::ParseInt(typed);
    // The panel and its capture mode stay as they are, so the entry can be corrected and applied
    // again.
    if (!value) {
        vcl::MessageBox(this, "'" + typed + "' is not a valid integer value", "Error", vcl::MB_OK);
        return;
    }
    kb::KeyboardMacroEdit& edit = Edit();
    std::string digits = typed;
    int ms = *value;
    // The text and the number are changed together so that the row's caption and its value agree:
    // "0" becomes "1" and 1.
    if (ms <= 0) {
        digits = "1";
        ms = 1;
    } else if (ms > LongestDelay) {
        digits = std::to_string(LongestDelay);
        ms = LongestDelay;
    }
    const macro::EventRow row = macro::TypedDelayRow(EditorTexts.List, digits, ms);
    const int selected = EventListBox->ItemIndex;
    // The selection can be -1 or lie past the end, so the index is checked before a row is
    // replaced.
    const bool replace = edit.ReplaceSelected && selected >= 0 && selected < edit.List.Count();
    SetAddPanelOpen(false);
    if (edit.TimeMode == 2) {
        edit.FixedDelay = ms;
        // TimeModeClick set this to ask for the fixed delay itself, so the value is stored and no
        // row is touched. It is cleared before ShowTimeMode, which leaves out the milliseconds
        // while it is set.
        if (edit.FixedDelayEditing) {
            edit.FixedDelayEditing = false;
        } else if (edit.ReplaceSelected) {
            if (replace) edit.List.Replace(selected, row);
            ShowRows(selected);
        } else {
            edit.List.Insert(edit.InsertIndex, row);
            ShowRows(selected);
            FitListScrollBar();
        }
        ShowTimeMode();
    } else if (edit.ReplaceSelected) {
        if (replace) edit.List.Replace(selected, row);
        ShowRows(selected);
    } else {
        // Holds the place inside the list: an InsertIndex of 7 with 4 rows becomes 4, an append.
        const int at = std::clamp(edit.InsertIndex, 0, edit.List.Count());
        edit.List.Insert(at, row);
        ShowRows(at);
        FitListScrollBar();
    }
    // Deletes, drops and recording are refused while CaptureMode is not 0, so it has to be cleared
    // for them to work again.
    edit.CaptureMode = 0;
    edit.ReplaceSelected = false;
    EstimateMacroSize();
    AddPanelPrompt->Visible = false;
    ApplyButton->Visible = false;
    DelayBox->Text = "";
    DelayBox->Visible = false;
    ApplyCaption->Visible = false;
    StartRecordButton->Enabled = true;
}

// ---- DELETE, DELETE ALL, UNDO ----

void TKeyboardMacroEditor::DeleteClick(vcl::TObject*) {
    if (!HasEdit() || AddPanelOpen() || Edit().CaptureMode != 0) return;
    kb::KeyboardMacroEdit& edit = Edit();
    // There is room for one row and its index, so UNDO reaches back a single deletion.
    if (View(this).DeleteSelected(edit.UndoRow, edit.UndoIndex)) edit.Modified = 1;
    EstimateMacroSize();
    UndoButton->Visible = true;
    UndoCaption->Visible = true;
}

void TKeyboardMacroEditor::DeleteAllClick(vcl::TObject*) {
    if (!HasEdit() || AddPanelOpen() || Edit().CaptureMode != 0 || Edit().Recording) return;
    kb::KeyboardMacroEdit& edit = Edit();
    // Emptying the list on the way out of the editor is no change by the user and must not mark
    // the macro.
    if (!edit.List.Empty() && !clearingForLeave_) edit.Modified = 1;
    edit.List.Clear();
    ShowRows(-1);
    edit.RunMode = 0;
    ShowRunMode();
    // Mode 1 is the measured delays, so a cleared macro goes back to real timing. CleanClick
    // relies on this method to leave an empty list, which Save then takes as the wish to clear the
    // slot.
    edit.TimeMode = 1;
    ShowTimeMode();
    FitListScrollBar();
    EstimateMacroSize();
}

void TKeyboardMacroEditor::UndoClick(vcl::TObject*) {
    if (!HasEdit()) return;
    if (View(this).Undo(Edit().UndoRow, Edit().UndoIndex)) EstimateMacroSize();
    // Hidden whether or not a row came back, so a deletion can be undone once.
    UndoButton->Visible = false;
    UndoCaption->Visible = false;
}

// Has no HasEdit() check of its own; an edit must be open when it is called.
void TKeyboardMacroEditor::ClearUndo() {
    Edit().UndoRow = {};
    Edit().UndoIndex = -1;
    UndoButton->Visible = false;
    UndoCaption->Visible = false;
}

// ---- scrolling ----

void TKeyboardMacroEditor::SliderChanged(vcl::TObject*) {
    if (HasEdit()) View(this).SliderMoved();
}

// One notch moves the top row by one; the list itself does not scroll on.
void TKeyboardMacroEditor::EventListBoxMouseWheelUp(vcl::TObject*, vcl::TShiftState, vcl::TPoint, bool& Handled) {
    if (HasEdit()) View(this).ScrollTo(EventListBox->TopIndex - 1);
    Handled = true;
}

void TKeyboardMacroEditor::EventListBoxMouseWheelDown(vcl::TObject*, vcl::TShiftState, vcl::TPoint, bool& Handled) {
    if (HasEdit()) View(this).ScrollTo(EventListBox->TopIndex + 1);
    Handled = true;
}

void TKeyboardMacroEditor::ListUpArrowMouseDown(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
    // ScrollUp keeps the direction for ListArrowTick, which repeats the step until ArrowMouseUp
    // stops the timer.
    if (HasEdit()) View(this).StartArrow(ListArrowTimer, Edit().ScrollUp, true);
}

void TKeyboardMacroEditor::ListDownArrowMouseDown(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
    if (HasEdit()) View(this).StartArrow(ListArrowTimer, Edit().ScrollUp, false);
}

void TKeyboardMacroEditor::ArrowMouseUp(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
    ListArrowTimer->Enabled = false;
}

void TKeyboardMacroEditor::ListArrowTick(vcl::TObject*) {
    if (HasEdit()) View(this).RepeatArrow(ListArrowTimer, Edit().ScrollUp);
    else ListArrowTimer->Enabled = false;
}
