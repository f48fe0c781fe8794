// The mouse button page: the edit page's three grids (functions, keys,
// macros) drawn cell by cell, chosen by click and double-click, scrolled by
// the wheel, their scroll bars and the arrows, and the function grid's hint.
#include "controls/BitmapSlider.h"
#include "mouse/buttons/ButtonPage.h"
#include "pages/contracts/IconLists.h"
#include "pages/contracts/MouseMacroIcons.h"
#include "shared/FunctionTexts.h"
#include "pages/contracts/PageRegistry.h"
#include "shared/devices/ModelTable.h"
#include "shell/Startup.h"

namespace {

// Paints the three grids and turns clicks, wheel turns and scroll bar moves into a chosen cell and
// a top row. Each grid has a table, column first, that gives the item number of a cell, and
// painting and clicking both look items up there. A click stores its cell (row first, then column)
// and its item in the page's fields, and a double-click then saves that choice or opens the macro
// editor. Wheel and scroll bar move each other, so the shared ScrollFromWheel flag tells the bar's
// handler which of them began the move.
constexpr int HalfCell = 98;      // icon and text centre from the cell's left
constexpr int IconCentre = 78;    // icon centre from the cell's top
constexpr int HalfIcon = 45;      // the grids' icons are 90 x 90
constexpr int TextGap = 3;
// Equals IconCentre + HalfIcon + TextGap (78 + 45 + 3), so macro names stand on the same line as
// the names in the other two grids.
constexpr int MacroTextTop = 126;
// 129 is MacroTextTop - TextGap + 6 (126 - 3 + 6), the sum MacroGridDrawCell uses to place the
// picture. Change both together, or clicks will miss the spot that is drawn.
constexpr int EditSpotTop = 129;  // the EDIT spot's top below the macro name, less its height
// Timer intervals in milliseconds: StartGridArrow waits the first before a held arrow repeats, and
// GridArrowTick sets the second for the steps after it.
constexpr unsigned FirstRepeat = 800, NextRepeat = 200;

// Has to come after FillCell, which sets the brush to solid black; here the brush goes clear again
// so that text does not paint a box over the icon or frame.
void CellFont(vcl::TCanvas* canvas) {
    canvas->Font->Name = "Tahoma";
    canvas->Font->Size = 10;
    canvas->Font->Style = {};
    canvas->Font->Color = vcl::clWhite;
    canvas->Brush->Clear = true;
}

void FillCell(vcl::TCanvas* canvas, const vcl::TRect& rect) {
    canvas->Brush->Clear = false;
    canvas->Brush->Color = vcl::clBlack;
    canvas->Pen->Color = vcl::clBlack;
    canvas->FillRect(rect);
}

// The width is measured with the canvas's current font, so CellFont must have run before. A text
// 40 wide centred on 98 starts at 78.
void CentredText(vcl::TCanvas* canvas, int x, int top, const std::string& text) {
    canvas->TextOut(x - canvas->TextWidth(text) / 2, top, text);
}

// Takes the column first, as the tables do, while the page's stored cells hold the row first.
// Callers take a negative result as "no item here".
int CellItem(const mouse::GridCells& cells, int col, int row) {
    // Positions outside the table give -1 instead of an index out of range; FunctionGridMouseMove
    // relies on this, as it passes on its cell without checking it.
    if (col < 0 || col >= mouse::GridColumns || row < 0 || row >= mouse::GridRowsMax) return -1;
    return cells[size_t(col)][size_t(row)];
}

bool IsModifierKeyItem(int item) { return mouse::ModifierKeyIndex(item) >= 0; }

}  // namespace

// A grid that is neither the function nor the macro grid gets the key grid's scroll bar, so a new
// grid would need its own line here and in GridCellOf.
vcl::TBitmapSlider* TButtonPage::SliderOf(vcl::TDrawGrid* grid) const {
    if (grid == FunctionGrid) return FunctionGridSlider;
    if (grid == MacroGrid) return MacroGridSlider;
    return KeyGridSlider;
}

// Returns the page's own pair, not a copy: [0] is the row, [1] the column, and a negative row
// means that no cell is chosen. GridTab writes through this pointer.
int* TButtonPage::GridCellOf(vcl::TDrawGrid* grid) {
    if (grid == FunctionGrid) return FunctionGridCell;
    if (grid == MacroGrid) return MacroGridCell;
    return KeyGridCell;
}

// ---- drawing ----

void TButtonPage::FunctionGridDrawCell(vcl::TObject*, int ACol, int ARow, vcl::TRect Rect, vcl::TGridDrawState State) {
    const int item = CellItem(FunctionCells, ACol, ARow);
    // A cell without an item is left before FillCell, so nothing is painted for it here.
    if (item < 0) return;
    vcl::TCanvas* canvas = FunctionGrid->Canvas();
    FillCell(canvas, Rect);
    const bool selected = State & vcl::gdSelected;
    // The frame comes in two layers: this one lies under the icon and the text, and
    // SelectedCellFrame goes over them at the end. The order of the drawing steps therefore
    // matters.
    if (selected) canvas->Draw(Rect.Left, Rect.Top, PlainCellFrame->Picture->Bitmap());
    const int x = Rect.Left + HalfCell, y = Rect.Top + IconCentre;
    const bool firmware = devices::ModelNamed(ModelName).mouse.scriptsInFirmware;
    platform::IniFile& ini = shell::LanguageIni();
    int tile = item;
    // With scripts in firmware the picture comes from the table InitialiseModel filled from the
    // language file, not from the item number. The top left cell instead shows the edited slot's
    // own picture: with EditSlot 4 and no "FD" entry, that is tile 4.
    if (firmware) {
        tile = FunctionIconCells[size_t(ACol)][size_t(ARow)];
        if (ACol == 0 && ARow == 0)
            tile = ini.ReadInteger(ModelName + "-icon" + std::to_string(EditSlot), "FD", EditSlot);
    }
    if (const vcl::TBitmap* icon = FunctionIcons->Image(tile)) canvas->Draw(x - HalfIcon, y - HalfIcon, icon);
    CellFont(canvas);
    const std::string name = size_t(item) < FunctionNames.size() ? FunctionNames[size_t(item)] : std::string();
    // An item past the end of the list counts as having no subtitle, so its name is drawn alone.
    const std::string subtitle =
        size_t(item) < FunctionSubtitles.size() ? FunctionSubtitles[size_t(item)] : std::string(functions::NoSubtitle);
    const int top = y + HalfIcon + TextGap;
    // The second line starts one text height below the first, measured on the name.
    if (subtitle != functions::NoSubtitle) {
        CentredText(canvas, x, top, name);
        CentredText(canvas, x, top + canvas->TextHeight(name), subtitle);
    } else if (firmware && name == "DEFAULT" && EditSlot >= 0 && EditSlot < mouse::MaxButtons) {
        // The item named DEFAULT shows what the button is called in the active profile instead.
        // The test is on the literal text, so an item with another name takes the plain branch
        // below.
        CentredText(canvas, x, top,
                    Profiles[size_t(mouse::ProfileInRange(ActiveProfile))].ButtonName[size_t(EditSlot)]);
    } else {
        CentredText(canvas, x, top, name);
    }
    if (selected) canvas->Draw(Rect.Left, Rect.Top, SelectedCellFrame->Picture->Bitmap());
    // Marks the function that GridTab read as the slot's default. It is drawn last, over the
    // frame, and uses the font and clear brush that CellFont left.
    if (!mouse::ButtonsInProfileBlocks(ModelName) && item == SlotDefaultFunction)
        canvas->TextOut(Rect.Left + 20, Rect.Top + 10, ini.ReadString("SD", "2", "DEFAULT"));
}

// Works like the function grid's drawing, but the item number is used directly for both the
// picture and the name.
void TButtonPage::KeyGridDrawCell(vcl::TObject*, int ACol, int ARow, vcl::TRect Rect, vcl::TGridDrawState State) {
    const int item = CellItem(KeyCells, ACol, ARow);
    if (item < 0) return;
    vcl::TCanvas* canvas = KeyGrid->Canvas();
    FillCell(canvas, Rect);
    const bool selected = State & vcl::gdSelected;
    if (selected) canvas->Draw(Rect.Left, Rect.Top, PlainCellFrame->Picture->Bitmap());
    const int x = Rect.Left + HalfCell, y = Rect.Top + IconCentre;
    if (const vcl::TBitmap* icon = KeyIcons->Image(item)) canvas->Draw(x - HalfIcon, y - HalfIcon, icon);
    CellFont(canvas);
    // Guards against a list of names shorter than the key count; such a cell keeps its picture and
    // gets an empty text.
    CentredText(canvas, x, y + HalfIcon + TextGap, size_t(item) < KeyNames.size() ? KeyNames[size_t(item)] : "");
    if (selected) canvas->Draw(Rect.Left, Rect.Top, SelectedCellFrame->Picture->Bitmap());
}

void TButtonPage::MacroGridDrawCell(vcl::TObject*, int ACol, int ARow, vcl::TRect Rect, vcl::TGridDrawState State) {
    const int s = CellItem(MacroCells, ACol, ARow);
    // The slot number indexes Macros below, so a number past the last macro slot must stop here as
    // well.
    if (s < 0 || s >= mouse::MaxMacroSlots) return;
    vcl::TCanvas* canvas = MacroGrid->Canvas();
    FillCell(canvas, Rect);
    // The selection frame belongs to choosing a macro for a button. In the macro list no cell is
    // framed, even the one last clicked.
    const bool selected = MacroAssignMode && (State & vcl::gdSelected);
    if (selected) canvas->Draw(Rect.Left, Rect.Top, PlainCellFrame->Picture->Bitmap());
    const int x = Rect.Left + HalfCell, y = Rect.Top + IconCentre;
    const mouse::Struct_Macro& macro = Macros[size_t(s)];
    const std::string& name = macro.Name;
    // An unused slot shows the picture of its own number, so slot 0 takes image 1. Icon numbers
    // above 100 come from the macro icon page with 100 taken off (103 becomes 3), and the rest,
    // 100 included, come from the shell's list. A source that has not been made leaves the icon
    // null and the cell without a picture.
    const vcl::TBitmap* icon = nullptr;
    // The check on EmptyMacroText is needed because searching for an empty text succeeds in any
    // name, which would make every macro look unused.
    if (name.empty() || (!EmptyMacroText.empty() && name.find(EmptyMacroText) != std::string::npos))
        icon = shell::Icons() ? shell::Icons()->LargeIconList()->Image(s + 1) : nullptr;
    else if (const MouseMacroIcons* icons = shell::Pages().Made<MouseMacroIcons>(); macro.Icon > 100)
        icon = icons ? icons->LargeMacroIcon(macro.Icon - 100) : nullptr;
    else
        icon = shell::Icons() ? shell::Icons()->LargeIconList()->Image(macro.Icon) : nullptr;
    // Stretched to 90 x 90, as the pictures come from two lists that need not share one size.
    if (icon)
        canvas->StretchDraw(vcl::Rect(x - HalfIcon, y - HalfIcon, x + HalfIcon, y + HalfIcon), icon);
    CellFont(canvas);
    // An unnamed slot is labelled with its number counted from 1: slot 0 with the fallback text
    // reads "1--Empty--".
    const std::string text = name.empty() ? std::to_string(s + 1) + EmptyMacroText : name;
    CentredText(canvas, x, Rect.Top + MacroTextTop, text);
    // Kept for MacroGridMouseDown, which needs the same height to find the EDIT spot. One value
    // serves all cells, since they share one font.
    MacroCellTextHeight = canvas->TextHeight(text);
    if (!MacroAssignMode) {
        // With a text height of 16 this gives Rect.Top + 145, the same as EditSpotTop + 16 in the
        // click test.
        const int top = Rect.Top + MacroTextTop - TextGap + MacroCellTextHeight + 6;
        canvas->Draw(x - EditSpotPicture->Width / 2, top, EditSpotPicture->Picture->Bitmap());
        // Centres the hint in the picture's height as well: a picture 24 high and a text 16 high
        // leave 4 above it.
        CentredText(canvas, x, top + (EditSpotPicture->Height - canvas->TextHeight(EditHint)) / 2, EditHint);
    }
    if (selected) canvas->Draw(Rect.Left, Rect.Top, SelectedCellFrame->Picture->Bitmap());
}

// ---- choosing ----

void TButtonPage::FunctionGridMouseDown(vcl::TObject*, vcl::TMouseButton Button, vcl::TShiftState, int X, int Y) {
    if (Button != vcl::mbLeft || !Visible) return;
    int c = -1, r = -1;
    if (!FunctionGrid->MouseToCell(X, Y, c, r)) return;
    const int item = CellItem(FunctionCells, c, r);
    // A record holds the XY values beside its function.
    const bool records = mouse::ButtonsInProfileBlocks(ModelName);
    // The stored pair is row first, while MouseToCell fills the column first; keep the two orders
    // apart when changing this.
    const bool same = FunctionGridCell[0] == r && FunctionGridCell[1] == c;
    if (!same) {
        FunctionGridCell[0] = r;
        FunctionGridCell[1] = c;
        SelectedFunction = item;
        // Repaints the whole grid, so that the cell chosen before also loses its frame.
        FunctionGrid->Invalidate();
    } else if (records && (item == 13 || item == 14)) {
        // Reopened on the same cell: the values count as a change, and the
        // item is chosen again as on the key grid.
        OpeningFunction = -1;
        SelectedFunction = item;
    }
    // The panels below edit values kept in a button's record, so models without records end with
    // the plain selection.
    if (!records) return;
    // Reached by a first click and by a repeated click on the same cell, so a closed panel can be
    // opened again without choosing another cell first.
    if (item == 13 || item == 14)
        OpenXYPanel(item);
    else if (item == 9)
        OpenInformationPanel();
}

void TButtonPage::KeyGridMouseDown(vcl::TObject*, vcl::TMouseButton Button, vcl::TShiftState, int X, int Y) {
    if (Button != vcl::mbLeft || !Visible) return;
    int c = -1, r = -1;
    if (!KeyGrid->MouseToCell(X, Y, c, r)) return;
    const int item = CellItem(KeyCells, c, r);
    // A record holds the key captured for a modifier.
    const bool records = mouse::ButtonsInProfileBlocks(ModelName);
    // A click on a new cell moves the selection and is then finished; the lines after this block
    // deal with a second click on the cell already chosen.
    if (KeyGridCell[0] != r || KeyGridCell[1] != c) {
        KeyGridCell[0] = r;
        KeyGridCell[1] = c;
        SelectedKey = item;
        KeyGrid->Invalidate();
        // SelectedKey is set before the capture opens, so the new choice is already in place when
        // it starts.
        if (records && IsModifierKeyItem(item)) OpenKeyCapture();
        return;
    }
    // Clicking the chosen cell again has an effect only for a modifier key on a model with
    // records, where the captured key may need to be entered anew.
    if (!records || !IsModifierKeyItem(item)) return;
    // Forgets the item GridTab found for the button, so that choosing the same key again no longer
    // matches the one the tab opened with.
    OpeningKey = -1;
    SelectedKey = item;
    OpenKeyCapture();
}

void TButtonPage::MacroGridMouseDown(vcl::TObject*, vcl::TMouseButton Button, vcl::TShiftState, int X, int Y) {
    if (Button != vcl::mbLeft || !Visible) return;
    int c = -1, r = -1;
    if (!MacroGrid->MouseToCell(X, Y, c, r)) return;
    if (MacroGridCell[0] != r || MacroGridCell[1] != c) {
        const int s = CellItem(MacroCells, c, r);
        // A click on an empty cell leaves the earlier choice standing.
        if (s < 0) return;
        MacroGridCell[0] = r;
        MacroGridCell[1] = c;
        SelectedMacro = s;
        MacroGrid->Invalidate();
    }
    // While a macro is being assigned, a click only chooses it; saving is left to the
    // double-click.
    if (MacroAssignMode) return;
    // The browser's EDIT spot under the macro's name opens the editor.
    const vcl::TRect cell = MacroGrid->CellRect(c, r);
    const int centre = cell.Left + HalfCell;
    const int top = cell.Top + EditSpotTop + MacroCellTextHeight;
    const int half = EditSpotPicture->Width / 2;
    // The edges do not count: in the first column, a spot 60 wide around 98 takes X from 69 to
    // 127. MacroGridCell already equals the clicked cell here, because it either matched before or
    // was stored above.
    if (X > centre - half && X < centre + half && Y > top && Y < top + EditSpotPicture->Height)
        OpenMacroEditor(CellItem(MacroCells, MacroGridCell[1], MacroGridCell[0]));
}

// The first click of the pair has already stored the cell and its item through the mouse-down
// handler, so saving works on the cell under the pointer.
void TButtonPage::FunctionGridDblClick(vcl::TObject* Sender) { SaveClick(Sender); }
void TButtonPage::KeyGridDblClick(vcl::TObject* Sender) { SaveClick(Sender); }

void TButtonPage::MacroGridDblClick(vcl::TObject* Sender) {
    // The same grid serves two views: in the edit page a double-click saves the assignment, in the
    // macro list it opens the editor from any part of the cell.
    if (MacroAssignMode) {
        SaveClick(Sender);
        return;
    }
    // A negative row means that no macro has been chosen yet, so there is none to open.
    if (MacroGridCell[0] < 0) return;
    OpenMacroEditor(CellItem(MacroCells, MacroGridCell[1], MacroGridCell[0]));
}

// ---- scrolling ----

void TButtonPage::GridWheel(vcl::TDrawGrid* grid, vcl::TBitmapSlider* slider, bool down) {
    if (!grid->Visible) return;
    const int top = grid->TopRow;
    const int next = mouse::ScrollStep(top, grid->RowCount, down);
    // At either end of the list nothing moves, and the flag below must not be set: left over, it
    // would swallow the user's next move of the scroll bar.
    if (next == top) return;
    grid->TopRow = next;
    // Set before SetValue, because GridSliderChange must find it when the bar reports its new
    // value. The wheel thus scrolls without moving the selection.
    ScrollFromWheel = 1;
    slider->SetValue(next);
}

// A scroll bar moved by the user (not by the wheel) takes the grid's top
// row with it and puts the grid's selection on its first cell.
void TButtonPage::GridSliderChange(vcl::TDrawGrid* grid, vcl::TBitmapSlider* slider) {
    // The flag is good for one change only and is shared by the three grids.
    if (ScrollFromWheel) {
        ScrollFromWheel = 0;
        return;
    }
    const int top = slider->GetValue();
    grid->TopRow = top;
    grid->SelectCell(0, top);
    // Set a second time so that the wanted row stays on top even if selecting the cell scrolled
    // the grid.
    grid->TopRow = top;
}

void TButtonPage::FunctionGridSliderChange(vcl::TObject*) { GridSliderChange(FunctionGrid, FunctionGridSlider); }
void TButtonPage::MacroGridSliderChange(vcl::TObject*) { GridSliderChange(MacroGrid, MacroGridSlider); }
void TButtonPage::KeyGridSliderChange(vcl::TObject*) { GridSliderChange(KeyGrid, KeyGridSlider); }

void TButtonPage::FunctionGridMouseWheelUp(vcl::TObject*, vcl::TShiftState, vcl::TPoint, bool& Handled) {
    // Tells the control that the wheel is dealt with; otherwise the grid's own wheel handling
    // would act on top of GridWheel's step.
    Handled = true;
    GridWheel(FunctionGrid, FunctionGridSlider, false);
}
void TButtonPage::FunctionGridMouseWheelDown(vcl::TObject*, vcl::TShiftState, vcl::TPoint, bool& Handled) {
    Handled = true;
    GridWheel(FunctionGrid, FunctionGridSlider, true);
}
void TButtonPage::MacroGridMouseWheelUp(vcl::TObject*, vcl::TShiftState, vcl::TPoint, bool& Handled) {
    Handled = true;
    GridWheel(MacroGrid, MacroGridSlider, false);
}
void TButtonPage::MacroGridMouseWheelDown(vcl::TObject*, vcl::TShiftState, vcl::TPoint, bool& Handled) {
    Handled = true;
    GridWheel(MacroGrid, MacroGridSlider, true);
}
void TButtonPage::KeyGridMouseWheelUp(vcl::TObject*, vcl::TShiftState, vcl::TPoint, bool& Handled) {
    Handled = true;
    GridWheel(KeyGrid, KeyGridSlider, false);
}
void TButtonPage::KeyGridMouseWheelDown(vcl::TObject*, vcl::TShiftState, vcl::TPoint, bool& Handled) {
    Handled = true;
    GridWheel(KeyGrid, KeyGridSlider, true);
}

void TButtonPage::StartGridArrow(bool up) {
    if (ParameterPanel->Visible) return;
    const int shown = int(FunctionGrid->Visible) + int(MacroGrid->Visible) + int(KeyGrid->Visible);
    // The arrows have no grid of their own, so exactly one grid must be showing for the step to
    // have a clear target.
    if (shown != 1) return;
    vcl::TDrawGrid* grid = FunctionGrid->Visible ? FunctionGrid : MacroGrid->Visible ? MacroGrid : KeyGrid;
    vcl::TBitmapSlider* slider = SliderOf(grid);
    // Moves the scroll bar, not the grid: GridSliderChange then brings the grid along and selects
    // the first cell of its new top row.
    slider->SetValue(slider->GetValue() + (up ? -1 : 1));
    // Remembered for GridArrowTick, which gets no direction from the timer.
    ScrollUp = up;
    GridArrowTimer->Interval = FirstRepeat;
    GridArrowTimer->Enabled = true;
}

void TButtonPage::GridUpArrowMouseDown(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
    StartGridArrow(true);
}
void TButtonPage::GridDownArrowMouseDown(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
    StartGridArrow(false);
}
void TButtonPage::GridUpArrowMouseUp(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
    GridArrowTimer->Enabled = false;
}
void TButtonPage::GridDownArrowMouseUp(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
    GridArrowTimer->Enabled = false;
}

// Held arrows repeat on the function and macro grids only.
void TButtonPage::GridArrowTick(vcl::TObject*) {
    // Stopped first and started again at the end with the shorter interval; when neither grid is
    // visible, the return below leaves it stopped.
    GridArrowTimer->Enabled = false;
    vcl::TDrawGrid* grid = FunctionGrid->Visible ? FunctionGrid : MacroGrid->Visible ? MacroGrid : nullptr;
    if (!grid) return;
    vcl::TBitmapSlider* slider = SliderOf(grid);
    const int position = slider->GetValue();
    // Three rows are in view, so the last position is RowCount - 3: with 10 rows, 6 still moves on
    // to 7 and 7 stays.
    if (!ScrollUp && position < grid->RowCount - 3) slider->SetValue(position + 1);
    if (ScrollUp && position - 1 >= 0) slider->SetValue(position - 1);
    GridArrowTimer->Interval = NextRepeat;
    // Runs on even when the end of the list is reached; releasing the arrow is what stops it.
    GridArrowTimer->Enabled = true;
}

// ---- the function grid's hint (models whose firmware holds the scripts) ----

void TButtonPage::FunctionGridMouseMove(vcl::TObject*, vcl::TShiftState, int X, int Y) {
    if (!devices::ModelNamed(ModelName).mouse.scriptsInFirmware) return;
    int c = -1, r = -1;
    FunctionGrid->MouseToCell(X, Y, c, r);
    // Leaves the hint alone while the pointer stays in one cell. HoverCell holds the column first,
    // unlike the stored cells of the three grids.
    if (c == HoverCell[0] && r == HoverCell[1]) return;
    const int item = CellItem(FunctionCells, c, r);
    // On these models ReadMouse fills KeyNames with one text for each function name, in the same
    // order, so a function's item number finds its hint there. Outside the items the hint is
    // emptied.
    FunctionGrid->Hint = item >= 0 && size_t(item) < KeyNames.size() ? KeyNames[size_t(item)] : std::string();
    HoverCell[0] = c;
    HoverCell[1] = r;
}
