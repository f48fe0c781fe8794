// The key page: the function and macro picker (PickerPanel). Opened for a key it
// assigns a basic function (BASIC grid) or a macro (MACROS grid); opened by
// the MACRO tab it is the macro browser, whose EDIT buttons open the
// keyboard macro editor. While it is closed the profile erase command
// stands in CANCEL's place.
#include <algorithm>

#include "controls/BitmapSlider.h"
#include "controls/HoverImage.h"
#include "keyboard/flash/FlashKeyPage.h"
#include "pages/DeviceFailure.h"
#include "pages/contracts/IconLists.h"
#include "pages/contracts/KeyboardMacroEditorOpening.h"
#include "pages/contracts/KeyboardMacroIcons.h"
#include "pages/contracts/PageRegistry.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "shared/FunctionTexts.h"
#include "shell/app/BusyIndicator.h"

namespace {

constexpr vcl::TColor ActiveColour = vcl::RGB(236, 108, 0);
constexpr int HalfColumn = 98;    // half the 196-pixel column
constexpr int CentreDrop = 78;    // 2 * (196 / 5)
// The EDIT button's area, 100 by 20 pixels. MacroGridDrawCell centres the picture with the half
// width and MacroGridMouseDown tests clicks against both values, so a change to the picture must
// be matched here.
constexpr int EditHalfWidth = 50;
constexpr int EditHeight = 20;

// The G-key's icon place, the same in every profile.
constexpr int IconLefts[5] = {157, 365, 574, 157, 365};
// Both tables are indexed by the key's place within its profile: places 0 to 2 form the upper row,
// 3 and 4 the lower one.
constexpr int IconTops[5] = {264, 264, 264, 473, 473};

// Sets the canvas up for cell text. The clear brush lets the text stand on the icon and frame
// without a filled box behind it. It stays set on the canvas, which is why each cell painter turns
// Clear off again before its FillRect.
void CellFont(vcl::TCanvas* canvas) {
    canvas->Font->Name = "Tahoma";
    canvas->Font->Size = 10;
    canvas->Font->Style = vcl::fsBold;
    canvas->Font->Color = vcl::clWhite;
    canvas->Brush->Clear = true;
}

}  // namespace

// The tile's Tag is the key's index over all profiles, not its place within one; a Tag outside the
// key table is ignored.
void TFlashKeyPage::KeyTileClick(vcl::TObject* Sender) {
    const int k = static_cast<int>(static_cast<vcl::TComponent*>(Sender)->Tag);
    if (k < 0 || k >= kb::KeyCount) return;
    PickerKey = k;
    OpenPicker(k);
}

// PickerKey has to be set first, because the tab handlers look up the key's present assignment
// through it. They only show the current View again, so the switch to PickerView comes after them,
// and the focus is then given to the grid that was chosen.
void TFlashKeyPage::OpenPicker(int key) {
    PickerKey = key;
    if (Model->KeyKind[key] != 0)
        MacroGridTabClick(this);
    else
        FunctionGridTabClick(this);
    ShowView(PickerView);
    if (Visible) (PickerGrid == 0 ? FunctionGrid : MacroGrid)->SetFocus();
}

// Closes the picker or the browser (CANCEL, the back arrow): nothing is
// written.
void TFlashKeyPage::BackClick(vcl::TObject*) {
    // The macro editor's profiles tab also lands here through FlashKeyPageMacroOwner, whether or
    // not the picker is open; with it closed the view stays as it is.
    if (!PickerPanel->Visible) return;
    ShowView(KeysView);
}

void TFlashKeyPage::CancelClick(vcl::TObject* Sender) { BackClick(Sender); }

// The scroll bar's change handler follows the top row and makes column 0
// of it the grid's current cell.
void TFlashKeyPage::ScrollGridTo(vcl::TDrawGrid* grid, vcl::TBitmapSlider* bar, int topRow) {
    grid->TopRow = topRow;
    if (bar) bar->SetValue(topRow);
}

// Switches the picker to the BASIC grid and marks the cell of the function the key holds now.
// BoundFunction remembers that function, so that SaveClick can tell a real change from picking the
// same one again. A key that holds a macro gets no marked cell and BoundFunction stays -1.
void TFlashKeyPage::FunctionGridTabClick(vcl::TObject*) {
    SetTabLook(FunctionGridTab, true);
    SetTabLook(MacroGridTab, false);
    PickerGrid = 0;
    FunctionSelection[0] = FunctionSelection[1] = -1;
    BoundFunction = -1;
    int top = 0;
    if (Model->KeyKind[PickerKey] == 0) {
        // An unassigned key is looked up as ClearKeyFunction, the same function that
        // ApplyPickedFunction turns into an erase.
        const int f = Model->KeyCode[PickerKey] == kb::UnassignedKeyCode ? kb::ClearKeyFunction : Model->KeyCode[PickerKey];
        // The break leaves only the column loop; the test of BoundFunction ends the row loop. The
        // limit of 40 keeps the row inside the cell table even if the grid has more rows.
        for (int r = 0; r < FunctionGrid->RowCount && r < 40 && BoundFunction < 0; ++r)
            for (int c = 0; c < 3; ++c)
                if (FunctionCells[c][r] == f) {
                    // One row of context stays above the match: a function in row 5 scrolls the
                    // grid to row 4, one in row 0 leaves it at 0.
                    top = std::max(r - 1, 0);
                    FunctionSelection[0] = c;
                    FunctionSelection[1] = r;
                    BoundFunction = f;
                    break;
                }
    }
    ScrollGridTo(FunctionGrid, FunctionScrollBar, top);
    // This must follow the scroll, since the bar's change handler moves the current cell to column
    // 0.
    if (FunctionSelection[0] >= 0) FunctionGrid->SelectCell(FunctionSelection[0], FunctionSelection[1]);
    // Nothing is picked until the user clicks, so SAVE straight after opening writes nothing.
    PickedFunction = -1;
    PickedMacro = -1;
    ShowView(View);
    FunctionGrid->Invalidate();
    if (Visible && FunctionGrid->Visible) FunctionGrid->SetFocus();
}

// The counterpart of FunctionGridTabClick for the MACROS grid, with the slot in BoundMacro. It
// serves the picker and the browser alike, because it shows whichever View is current again.
void TFlashKeyPage::MacroGridTabClick(vcl::TObject*) {
    SetTabLook(MacroGridTab, true);
    SetTabLook(FunctionGridTab, false);
    PickerGrid = 1;
    MacroSelection[0] = MacroSelection[1] = -1;
    BoundMacro = -1;
    int top = 0;
    if (Model->KeyKind[PickerKey] == 1) {
        const int s = Model->KeyCode[PickerKey];
        for (int r = 0; r < MacroGrid->RowCount && r < 40 && BoundMacro < 0; ++r)
            for (int c = 0; c < 3; ++c)
                if (MacroCells[c][r] == s) {
                    top = std::max(r - 1, 0);
                    MacroSelection[0] = c;
                    MacroSelection[1] = r;
                    BoundMacro = s;
                    break;
                }
    }
    ScrollGridTo(MacroGrid, MacroScrollBar, top);
    if (MacroSelection[0] >= 0) MacroGrid->SelectCell(MacroSelection[0], MacroSelection[1]);
    PickedFunction = -1;
    PickedMacro = -1;
    ShowView(View);
    MacroGrid->Invalidate();
    if (Visible && MacroGrid->Visible) MacroGrid->SetFocus();
}

// ---- drawing ----

void TFlashKeyPage::FunctionGridDrawCell(vcl::TObject*, int ACol, int ARow, vcl::TRect Rect, vcl::TGridDrawState) {
    // A negative entry is an empty cell and is left unpainted.
    if (ACol < 0 || ACol > 2 || ARow < 0 || ARow >= 40) return;
    const int p = FunctionCells[ACol][ARow];
    if (p < 0) return;
    vcl::TCanvas* canvas = FunctionGrid->Canvas();
    canvas->Brush->Clear = false;
    canvas->Brush->Color = vcl::clBlack;
    canvas->Pen->Color = vcl::clBlack;
    canvas->FillRect(Rect);
    const bool selected = ACol == FunctionSelection[0] && ARow == FunctionSelection[1];
    // The selected cell is drawn in two layers: this frame lies under the icon and text,
    // SelectedCellFrame goes over them at the end.
    if (selected) canvas->Draw(Rect.Left, Rect.Top, PlainCellFrame->Picture->Bitmap());
    const int x = Rect.Left + HalfColumn;
    const int y = Rect.Top + CentreDrop;
    if (const vcl::TBitmap* icon = FunctionIcons->Image(p)) canvas->Draw(x - 45, y - 45, icon);
    CellFont(canvas);
    // An icon number beyond the name list still gets its icon, with an empty name under it.
    const std::string name = p < FunctionNameList->Items->Count ? (*FunctionNameList->Items)[p] : std::string();
    const int top1 = y + 45 + 3;
    canvas->TextOut(x - canvas->TextWidth(name) / 2, top1, name);
    if (size_t(p) < FunctionSubtitles.size() && FunctionSubtitles[size_t(p)] != functions::NoSubtitle) {
        const std::string& sub = FunctionSubtitles[size_t(p)];
        canvas->TextOut(x - canvas->TextWidth(sub) / 2, top1 + canvas->TextHeight(name), sub);
    }
    if (selected) canvas->Draw(Rect.Left, Rect.Top, SelectedCellFrame->Picture->Bitmap());
}

void TFlashKeyPage::MacroGridDrawCell(vcl::TObject*, int ACol, int ARow, vcl::TRect Rect, vcl::TGridDrawState) {
    if (ACol < 0 || ACol > 2 || ARow < 0 || ARow >= 40) return;
    const int s = MacroCells[ACol][ARow];
    if (s < 0) return;
    vcl::TCanvas* canvas = MacroGrid->Canvas();
    canvas->Brush->Clear = false;
    canvas->Brush->Color = vcl::clBlack;
    canvas->Pen->Color = vcl::clBlack;
    canvas->FillRect(Rect);
    // The browser shows no selection frame, although MacroSelection is still kept there for the
    // double click.
    const bool selected = ACol == MacroSelection[0] && ARow == MacroSelection[1] && !MacroBrowseMode;
    if (selected) canvas->Draw(Rect.Left, Rect.Top, PlainCellFrame->Picture->Bitmap());
    const int x = Rect.Left + HalfColumn;
    const int y = Rect.Top + CentreDrop;
    const KB_Struct_Macro& m = Model->Macros[size_t(s)];
    // The icon follows the macro's state. A slot without a name, or whose name contains
    // EmptyMacroText, gets its own default, so slot 4 takes image 5. Otherwise an Icon above 100
    // is a keyboard macro picture numbered from 100, so 120 takes picture 20, and the rest come
    // straight from the large icon list. If the source is not there, the cell has text only.
    const vcl::TBitmap* icon = nullptr;
    const KeyboardMacroIcons* pictures = shell::Pages().Made<KeyboardMacroIcons>();
    if (m.Name.empty() || m.Name.find(EmptyMacroText) != std::string::npos)
        icon = shell::Icons() ? shell::Icons()->LargeIconList()->Image(s + 1) : nullptr;
    else if (m.Icon > 100)
        icon = pictures ? pictures->LargeMacroIcon(m.Icon - 100) : nullptr;
    else
        icon = shell::Icons() ? shell::Icons()->LargeIconList()->Image(m.Icon) : nullptr;
    if (icon) canvas->StretchDraw(vcl::Rect(x - 45, y - 45, x + 45, y + 45), icon);
    CellFont(canvas);
    // Slots count from 0 but are shown from 1: the unnamed slot 0 reads "1" followed by
    // EmptyMacroText.
    const std::string text = m.Name.empty() ? std::to_string(s + 1) + EmptyMacroText : m.Name;
    canvas->TextOut(x - canvas->TextWidth(text) / 2, y + 48, text);
    // Kept for MacroGridMouseDown, which needs the text height to find the EDIT button again.
    MacroTextHeight = canvas->TextHeight(text);
    if (MacroBrowseMode) {
        // Must agree with the hit test in MacroGridMouseDown. With a text height of 16 both give
        // cell top + 145: 78 + 45 + 16 + 6 here, 78 + 16 + 51 there.
        const int top = y + 45 + MacroTextHeight + 6;
        canvas->Draw(x - EditHalfWidth, top, EditSpotPicture->Picture->Bitmap());
        canvas->TextOut(x - canvas->TextWidth(EditHintText) / 2, top, EditHintText);
    }
    if (selected) canvas->Draw(Rect.Left, Rect.Top, SelectedCellFrame->Picture->Bitmap());
}

// ---- choosing ----

void TFlashKeyPage::FunctionGridMouseDown(vcl::TObject*, vcl::TMouseButton Button, vcl::TShiftState, int X, int Y) {
    if (Button != vcl::mbLeft) return;
    int c = -1, r = -1;
    if (!FunctionGrid->MouseToCell(X, Y, c, r) || r >= 40) return;
    // A click on the marked cell changes nothing. After opening that is the key's own function, so
    // PickedFunction stays -1 and SAVE has nothing to write.
    if (c == FunctionSelection[0] && r == FunctionSelection[1]) return;
    FunctionSelection[0] = c;
    FunctionSelection[1] = r;
    PickedFunction = FunctionCells[c][r];
    FunctionGrid->Invalidate();
}

// Unlike the function grid, a click on the cell already selected is not dropped: in the browser it
// may be meant for the EDIT button. A click on an empty cell keeps the earlier selection and pick.
void TFlashKeyPage::MacroGridMouseDown(vcl::TObject*, vcl::TMouseButton Button, vcl::TShiftState, int X, int Y) {
    if (Button != vcl::mbLeft) return;
    int c = -1, r = -1;
    if (!MacroGrid->MouseToCell(X, Y, c, r) || r >= 40) return;
    const int s = MacroCells[c][r];
    if (s < 0) return;
    MacroSelection[0] = c;
    MacroSelection[1] = r;
    PickedMacro = s;
    MacroGrid->Invalidate();
    if (!MacroBrowseMode) return;
    const vcl::TRect cell = MacroGrid->CellRect(c, r);
    const int x = cell.Left + HalfColumn;
    const int top = cell.Top + CentreDrop + MacroTextHeight + 51;
    // The borders themselves do not count: with top at 145, Y from 146 to 164 opens the editor.
    if (X > x - EditHalfWidth && X < x + EditHalfWidth && Y > top && Y < top + EditHeight) OpenMacroEditor(s);
}

void TFlashKeyPage::FunctionGridDblClick(vcl::TObject* Sender) { SaveClick(Sender); }

// In the picker a double click saves the macro picked by its first click; in the browser it opens
// the editor from anywhere on the cell, not just from EDIT.
void TFlashKeyPage::MacroGridDblClick(vcl::TObject* Sender) {
    if (!MacroBrowseMode) {
        SaveClick(Sender);
        return;
    }
    if (MacroSelection[0] < 0) return;
    OpenMacroEditor(MacroCells[MacroSelection[0]][MacroSelection[1]]);
}

void TFlashKeyPage::OpenMacroEditor(int slot) {
    KeyboardMacroEditorOpening* editor = shell::Pages().Made<KeyboardMacroEditorOpening>();
    if (Refused() || slot < 0 || !editor) return;
    PickedMacro = slot;
    // The editor shows the key page's banner of the model.
    editor->OpenKeyboardMacro(slot, 0, Left, Top, platform::DevicePicture(ModelCaption->Caption() + "b.png"));
    // The page is hidden, not closed. The editor was given its position, and
    // ShowInPlaceOfMacroEditor later shows the page again where the editor stood.
    Hide();
}

// ---- scrolling ----

namespace {

// Three rows fit in the view, so 10 rows can scroll to top row 7, while 3 rows or fewer cannot
// scroll at all.
int LastTopRow(const vcl::TDrawGrid* grid) { return std::max(grid->RowCount - 3, 0); }

// Moves the grid one row per notch and lets the bar follow. The event is marked handled even at
// either end, so that no default wheel scrolling is added to this.
void Wheel(TFlashKeyPage* page, vcl::TDrawGrid* grid, vcl::TBitmapSlider* bar, int step, bool& handled) {
    handled = true;
    const int top = grid->TopRow;
    if (step > 0 && top < LastTopRow(grid))
        grid->TopRow = top + 1;
    else if (step < 0 && top > 0)
        grid->TopRow = top - 1;
    else
        return;
    // The grid has moved already; the flag is up only while the bar catches up with it.
    page->SliderSilent = true;
    if (bar) bar->SetValue(grid->TopRow);
    page->SliderSilent = false;
}

}  // namespace

void TFlashKeyPage::FunctionGridMouseWheelDown(vcl::TObject*, vcl::TShiftState, vcl::TPoint, bool& Handled) {
    Wheel(this, FunctionGrid, FunctionScrollBar, 1, Handled);
}
void TFlashKeyPage::FunctionGridMouseWheelUp(vcl::TObject*, vcl::TShiftState, vcl::TPoint, bool& Handled) {
    Wheel(this, FunctionGrid, FunctionScrollBar, -1, Handled);
}
void TFlashKeyPage::MacroGridMouseWheelDown(vcl::TObject*, vcl::TShiftState, vcl::TPoint, bool& Handled) {
    Wheel(this, MacroGrid, MacroScrollBar, 1, Handled);
}
void TFlashKeyPage::MacroGridMouseWheelUp(vcl::TObject*, vcl::TShiftState, vcl::TPoint, bool& Handled) {
    Wheel(this, MacroGrid, MacroScrollBar, -1, Handled);
}

// Scrolls one row at once and starts the repeat: the first one comes after 800 ms, the following
// ones every 200 ms from GridArrowTick, until ArrowMouseUp stops the timer.
void TFlashKeyPage::GridUpArrowMouseDown(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
    vcl::TDrawGrid* grid = FunctionGrid->Visible ? FunctionGrid : MacroGrid;
    vcl::TBitmapSlider* bar = FunctionGrid->Visible ? FunctionScrollBar : MacroScrollBar;
    if (!bar) return;
    if (grid->TopRow - 1 >= 0) grid->TopRow = grid->TopRow - 1;
    bar->SetValue(bar->GetValue() - 1);
    ScrollUp = true;
    GridArrowTimer->Interval = 800;
    GridArrowTimer->Enabled = true;
}

void TFlashKeyPage::GridDownArrowMouseDown(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
    vcl::TBitmapSlider* bar = FunctionGrid->Visible ? FunctionScrollBar : MacroScrollBar;
    if (!bar) return;
    // Only the bar is moved here; the grid follows through the bar's change handler.
    bar->SetValue(bar->GetValue() + 1);
    ScrollUp = false;
    GridArrowTimer->Interval = 800;
    GridArrowTimer->Enabled = true;
}

void TFlashKeyPage::ArrowMouseUp(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
    GridArrowTimer->Enabled = false;
}

// One repeat step while an arrow is held. The timer is stopped during the step and started again
// with the shorter interval. At either end the value stays put but the timer runs on until the
// button is released.
void TFlashKeyPage::GridArrowTick(vcl::TObject*) {
    GridArrowTimer->Enabled = false;
    vcl::TDrawGrid* grid = FunctionGrid->Visible ? FunctionGrid : MacroGrid;
    vcl::TBitmapSlider* bar = FunctionGrid->Visible ? FunctionScrollBar : MacroScrollBar;
    if (!bar) return;
    const int value = bar->GetValue();
    if (ScrollUp && value - 1 >= 0) bar->SetValue(value - 1);
    if (!ScrollUp && value < LastTopRow(grid)) bar->SetValue(value + 1);
    GridArrowTimer->Interval = 200;
    GridArrowTimer->Enabled = true;
}

// ---- SAVE, DEFAULT, profile erase ----

void TFlashKeyPage::SaveClick(vcl::TObject*) {
    if (Refused()) return;
    ShowView(KeysView);
    Invalidate();
    if (!HaveDevice()) return;  // nothing can be written: the key stays as it shows
    const qint64 busy = shell::BusyIndicator::Start();
    // Only the open grid's pick counts, and only if it differs from what the key holds, so an
    // unchanged key costs no write to the keyboard.
    const bool chosen = PickerGrid == 0 ? PickedFunction != -1 && PickedFunction != BoundFunction
                                        : PickedMacro != -1 && PickedMacro != BoundMacro;
    if (!chosen) {
        shell::BusyIndicator::Close(busy);
        return;
    }
    // A write the keyboard did not take: the key shows what the keyboard held.
    if (!pages::EndAction(this, PickerGrid == 0 ? ApplyPickedFunction() : ApplyPickedMacro())) return;
    shell::BusyIndicator::Close(busy);
    // The place within the profile: with five keys to a profile, key 7 gives 2, so the flash
    // stands at 574, 264. It starts with height 0 and SaveFlashTick unrolls it.
    const int g = PickerKey % kb::KeysPerProfile;
    SaveFlash->SetBounds(IconLefts[g], IconTops[g], 65, 0);
    SaveFlashTimer->Enabled = true;
    ShowView(View);
    // Comes after ShowView, so that the flash lies above the controls just shown.
    SaveFlash->BringToFront();
}

// Clearing is an erase, not a write, and EraseKey updates the tile itself. For other functions
// ShowKey, which also changes the model, runs only once the write has succeeded; after a failure
// tile and model still hold the old assignment. SaveClick has already made sure of a device.
pages::ActionOutcome TFlashKeyPage::ApplyPickedFunction() {
    const int k = PickerKey;
    if (PickedFunction == kb::ClearKeyFunction) return EraseKey(k, "The key was not changed.");
    if (const pages::ActionOutcome written = WriteKey(k, {PickedFunction, 0}, "The key was not changed.");
        written.HasStopped())
        return written;
    ShowKey(k, PickedFunction, 0);
    return {};
}

pages::ActionOutcome TFlashKeyPage::ApplyPickedMacro() {
    const int k = PickerKey;
    const int s = PickedMacro;
    // A slot without a name cannot be bound: the key keeps its assignment and no failure is
    // reported.
    if (s < 0 || s >= kb::MacroTableSize || Model->Macros[size_t(s)].Name.empty()) return {};
    if (const pages::ActionOutcome written = WriteKey(k, {s, 1}, "The key was not changed."); written.HasStopped())
        return written;
    ShowKey(k, s, 1);
    return {};
}

// Resets the key by way of SaveClick, as if the clear function had been picked in the BASIC grid,
// whichever grid is open. BoundFunction is overwritten because for an unassigned key it may
// already be ClearKeyFunction, and SaveClick would then see no change and skip the erase.
void TFlashKeyPage::DefaultClick(vcl::TObject* Sender) {
    if (Refused()) return;
    PickerGrid = 0;
    PickedFunction = kb::ClearKeyFunction;
    BoundFunction = 0;
    SaveClick(Sender);
}

// Grows the flash by 5 pixels a tick, so it is full after 13 ticks; the next tick stops the timer,
// folds the flash back to height 0 and refreshes the view.
void TFlashKeyPage::SaveFlashTick(vcl::TObject*) {
    if (SaveFlash->Height < 65) {
        SaveFlash->Height = SaveFlash->Height + 5;
        return;
    }
    SaveFlashTimer->Enabled = false;
    SaveFlash->Width = 65;
    SaveFlash->Height = 0;
    ShowView(View);
}

void TFlashKeyPage::ProfileDefaultClick(vcl::TObject*) {
    if (Refused()) return;
    const std::string question = "Erase mode " + std::to_string(Model->ActiveProfile) + " settings";
    if (vcl::MessageBox(this, question, "Warning!", vcl::MB_YESNO) == vcl::IDNO) return;
    pages::EndAction(this, EraseActiveProfile());
}

// Erases key by key and stops at the first failure. Each tile and model entry changes only after
// its own erase, so the page then shows the earlier keys as unassigned and the rest as they were.
pages::ActionOutcome TFlashKeyPage::EraseActiveProfile() {
    if (!HaveDevice() || Model->ActiveProfile < 1 || Model->ActiveProfile > kb::ProfileCount) return {};
    // Profiles count from 1: with five keys each, profile 3 covers keys 10 to 14.
    const int first = kb::KeysPerProfile * (Model->ActiveProfile - 1);
    for (int k = first; k < first + kb::KeysPerProfile; ++k) {
        if (const pages::ActionOutcome erased =
                Ran(Driver().EraseKey(k), "The profile's keys were not erased completely.");
            erased.HasStopped())
            return erased;
        ShowKey(k, kb::UnassignedKeyCode, 0);
        // 255 means no macro. With the old slot left here, ShowMacroCommitted would draw the
        // erased key as a macro again after the next commit.
        Model->KeyMacro[k] = 255;
    }
    return {};
}

// ---- the macro browser ----

void TFlashKeyPage::MacroTabClick(vcl::TObject*) {
    if (View == BrowserView) return;
    // The browser view has to come first, because MacroGridTabClick shows the current View again
    // and focuses the grid only if it is visible.
    ShowView(BrowserView);
    MacroGridTabClick(this);
}
