// The key page: the function and macro picker (Panel2). Opened for a key it
// assigns a basic function (BASIC grid) or a macro (MACROS grid); opened by
// the MACRO tab it is the macro browser, whose EDIT buttons open the
// keyboard macro editor. While it is closed the profile erase command
// stands in CANCEL's place.
#include <algorithm>

#include "controls/BitmapSlider.h"
#include "controls/HoverImage.h"
#include "device/FlashKeyboardLink.h"
#include "keyboard/Unit10.h"
#include "keyboard/Unit9.h"
#include "pages/Pages.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "shell/app/BusyIndicator.h"

namespace {

constexpr vcl::TColor ActiveColour = vcl::RGB(236, 108, 0);
// Three of these 196-pixel columns make up the grid's 588 pixels. The draw handlers add HalfColumn
// and CentreDrop to a cell's corner to get the centre of its 90x90 icon, and the EDIT hit test in
// DrawGrid2MouseDown uses the same two offsets, so drawing and clicking change together.
constexpr int HalfColumn = 98;    // half the 196-pixel column
constexpr int CentreDrop = 78;    // 2 * (196 / 5)
constexpr int EditHalfWidth = 50;
constexpr int EditHeight = 20;

// The G-key's icon place, the same in every profile.
constexpr int IconLefts[5] = {157, 365, 574, 157, 365};
// Indexed by key % KeysPerProfile, as IconLefts is: key 8 gives 3, so its icon stands at 157, 473.
constexpr int IconTops[5] = {264, 264, 264, 473, 473};

// Leaves the brush clear so that text keeps the black cell or the frame behind it. The canvas is
// shared by the cells, so each draw handler sets Brush->Clear back to false before its FillRect.
void CellFont(vcl::TCanvas* canvas) {
    canvas->Font->Name = "Tahoma";
    canvas->Font->Size = 10;
    canvas->Font->Style = vcl::fsBold;
    canvas->Font->Color = vcl::clWhite;
    canvas->Brush->Clear = true;
}

}  // namespace

void TKBForm1::ShowProfileTabs(const bool enabled[5]) {
    for (int p = 1; p <= kb::ProfileCount; ++p) ProfileTab(p)->Visible = enabled[p - 1];
}

// Shared by tiles and icons, which carry their key number in Tag. PickerKey must be set before
// OpenPicker, because the tab handlers called from there read PickerKey and not the argument.
void TKBForm1::KeyTileClick(vcl::TObject* Sender) {
    const int k = static_cast<int>(static_cast<vcl::TComponent*>(Sender)->Tag);
    if (k < 0 || k >= kb::KeyCount) return;
    PickerKey = k;
    OpenPicker(k);
}

void TKBForm1::OpenPicker(int key) {
    Panel2->SetBounds(31, 164, 619, 620);
    DrawGrid1->SetBounds(5, 27, 588, 588);
    DrawGrid2->SetBounds(5, 27, 588, 588);
    Label9->Visible = false;
    for (vcl::TLabel* l : {Label8, Label62, Label63, Label4, Label5}) l->Visible = true;
    // Has to be cleared before a tab handler shows a grid: the macro grid's drawing and mouse
    // handlers use it to tell key assignment from browsing.
    MacroBrowseMode = false;
    Panel2->Visible = true;
    // Opens on the grid that holds the key's present binding, so the bound cell is in view at
    // once.
    if (KeyKind[key] != 0)
        Label5Click(this);
    else
        Label4Click(this);
}

// Closes both the picker and the macro browser, and does nothing when the panel is already closed.
// The profile tabs are restored from the home page's enabled flags because the browser hides all
// of them.
void TKBForm1::Image191Click(vcl::TObject*) {
    if (!Panel2->Visible) return;
    if (Form6) ShowProfileTabs(Form6->ProfileEnabled);
    Panel2->Visible = false;
    Label9->Visible = true;
    for (vcl::TLabel* l : {Label8, Label62, Label63}) l->Visible = false;
    SetTabLook(Label3, true);
    SetTabLook(Label7, false);
    SetTabLook(Label64, false);
}

void TKBForm1::Label63Click(vcl::TObject* Sender) { Image191Click(Sender); }

// The scroll bar's change handler follows the top row and makes column 0
// of it the grid's current cell.
void TKBForm1::ScrollGridTo(vcl::TDrawGrid* grid, vcl::TBitmapSlider* bar, int topRow) {
    grid->TopRow = topRow;
    if (bar) bar->SetValue(topRow);
}

// Shows the BASIC grid and searches FunctionCells for the function bound to PickerKey. The cell
// found becomes the highlighted selection and BoundFunction, which Label8Click later compares with
// the pick to skip a needless write.
void TKBForm1::Label4Click(vcl::TObject*) {
    SetTabLook(Label4, true);
    SetTabLook(Label5, false);
    DrawGrid2->Visible = false;
    if (MacroScrollBar) MacroScrollBar->Visible = false;
    PickerGrid = 0;
    FunctionSelection[0] = FunctionSelection[1] = -1;
    BoundFunction = -1;
    int top = 0;
    if (KeyKind[PickerKey] == 0) {
        // An unassigned key is looked up as ClearKeyFunction, so it is that function's cell which
        // shows as its binding.
        const int f = KeyCode[PickerKey] == kb::UnassignedKeyCode ? kb::ClearKeyFunction : KeyCode[PickerKey];
        // 40 is the row size of FunctionCells and must cap the search whatever RowCount says. The
        // test on BoundFunction ends the outer loop, since the break leaves only the inner one.
        for (int r = 0; r < DrawGrid1->RowCount && r < 40 && BoundFunction < 0; ++r)
            for (int c = 0; c < 3; ++c)
                if (FunctionCells[c][r] == f) {
                    // Keeps one row above the bound cell: a match in row 7 scrolls to row 6, a
                    // match in row 0 stays at 0.
                    top = std::max(r - 1, 0);
                    FunctionSelection[0] = c;
                    FunctionSelection[1] = r;
                    BoundFunction = f;
                    break;
                }
    }
    ScrollGridTo(DrawGrid1, FunctionScrollBar, top);
    // Must follow ScrollGridTo, whose scroll bar handler moves the current cell to column 0.
    if (FunctionSelection[0] >= 0) DrawGrid1->SelectCell(FunctionSelection[0], FunctionSelection[1]);
    // Showing a grid picks nothing: -1 makes SAVE close the picker without writing until the user
    // clicks a cell. Both picks are cleared, so a choice made on the other tab is dropped.
    PickedFunction = -1;
    PickedMacro = -1;
    if (FunctionScrollBar) FunctionScrollBar->Visible = true;
    DrawGrid1->Visible = true;
    DrawGrid1->Invalidate();
    DrawGrid1->SetFocus();
}

// The macro counterpart of Label4Click, used by the picker and by the browser. It searches
// MacroCells for the slot bound to PickerKey; in the browser that is the key last opened, so the
// list may start scrolled to its macro.
void TKBForm1::Label5Click(vcl::TObject*) {
    SetTabLook(Label5, true);
    SetTabLook(Label4, false);
    DrawGrid1->Visible = false;
    if (FunctionScrollBar) FunctionScrollBar->Visible = false;
    PickerGrid = 1;
    MacroSelection[0] = MacroSelection[1] = -1;
    BoundMacro = -1;
    int top = 0;
    if (KeyKind[PickerKey] == 1) {
        const int s = KeyCode[PickerKey];
        for (int r = 0; r < DrawGrid2->RowCount && r < 40 && BoundMacro < 0; ++r)
            for (int c = 0; c < 3; ++c)
                if (MacroCells[c][r] == s) {
                    top = std::max(r - 1, 0);
                    MacroSelection[0] = c;
                    MacroSelection[1] = r;
                    BoundMacro = s;
                    break;
                }
    }
    ScrollGridTo(DrawGrid2, MacroScrollBar, top);
    if (MacroSelection[0] >= 0) DrawGrid2->SelectCell(MacroSelection[0], MacroSelection[1]);
    PickedFunction = -1;
    PickedMacro = -1;
    if (MacroScrollBar) MacroScrollBar->Visible = true;
    DrawGrid2->Visible = true;
    DrawGrid2->Invalidate();
    // The focus is taken only while the form itself is visible; a hidden form cannot give it to a
    // control.
    if (Visible) DrawGrid2->SetFocus();
}

// ---- drawing ----

void TKBForm1::DrawGrid1DrawCell(vcl::TObject*, int ACol, int ARow, vcl::TRect Rect, vcl::TGridDrawState) {
    if (ACol < 0 || ACol > 2 || ARow < 0 || ARow >= 40) return;
    const int p = FunctionCells[ACol][ARow];
    if (p < 0) return;
    vcl::TCanvas* canvas = DrawGrid1->Canvas();
    canvas->Brush->Clear = false;
    canvas->Brush->Color = vcl::clBlack;
    canvas->Pen->Color = vcl::clBlack;
    canvas->FillRect(Rect);
    const bool selected = ACol == FunctionSelection[0] && ARow == FunctionSelection[1];
    // The black frame goes under the icon and text, and the glow frame is drawn last, over them.
    // Moving either call changes what covers what.
    if (selected) canvas->Draw(Rect.Left, Rect.Top, Image188->Picture->Bitmap());
    const int x = Rect.Left + HalfColumn;
    const int y = Rect.Top + CentreDrop;
    if (const vcl::TBitmap* icon = ImageList2->Image(p)) canvas->Draw(x - 45, y - 45, icon);
    CellFont(canvas);
    const std::string name = p < ListBox1->Items->Count ? (*ListBox1->Items)[p] : std::string();
    const int top1 = y + 45 + 3;
    canvas->TextOut(x - canvas->TextWidth(name) / 2, top1, name);
    // A subtitle of "XXX" marks a function without a second line; a number past the end of the
    // list is treated the same way.
    if (size_t(p) < FunctionSubtitles.size() && FunctionSubtitles[size_t(p)] != "XXX") {
        const std::string& sub = FunctionSubtitles[size_t(p)];
        canvas->TextOut(x - canvas->TextWidth(sub) / 2, top1 + canvas->TextHeight(name), sub);
    }
    if (selected) canvas->Draw(Rect.Left, Rect.Top, Image187->Picture->Bitmap());
}

void TKBForm1::DrawGrid2DrawCell(vcl::TObject*, int ACol, int ARow, vcl::TRect Rect, vcl::TGridDrawState) {
    if (ACol < 0 || ACol > 2 || ARow < 0 || ARow >= 40) return;
    const int s = MacroCells[ACol][ARow];
    if (s < 0) return;
    vcl::TCanvas* canvas = DrawGrid2->Canvas();
    canvas->Brush->Clear = false;
    canvas->Brush->Color = vcl::clBlack;
    canvas->Pen->Color = vcl::clBlack;
    canvas->FillRect(Rect);
    // The browser shows no selection frame, though MacroSelection is still kept there for the
    // double click.
    const bool selected = ACol == MacroSelection[0] && ARow == MacroSelection[1] && !MacroBrowseMode;
    if (selected) canvas->Draw(Rect.Left, Rect.Top, Image188->Picture->Bitmap());
    const int x = Rect.Left + HalfColumn;
    const int y = Rect.Top + CentreDrop;
    const KB_Struct_Macro& m = Macros[size_t(s)];
    const vcl::TBitmap* icon = nullptr;
    // Chooses the icon. An unused slot, meaning one with no name or a name containing the
    // empty-slot text, takes home page image s + 1. For a named macro, Icon values above 100 point
    // into the icon picker's list, so 103 is its image 3, while values up to 100 index the home
    // page's list directly.
    if (m.Name.empty() || m.Name.find(EmptyMacroText) != std::string::npos)
        icon = HomePage ? HomePage->LargeIcons->Image(s + 1) : nullptr;
    else if (m.Icon > 100)
        icon = KeyboardIconPicker ? KeyboardIconPicker->LargeIcons->Image(m.Icon - 100) : nullptr;
    else
        icon = HomePage ? HomePage->LargeIcons->Image(m.Icon) : nullptr;
    if (icon) canvas->StretchDraw(vcl::Rect(x - 45, y - 45, x + 45, y + 45), icon);
    CellFont(canvas);
    // Slots count from 0 but are shown from 1: unnamed slot 4 reads as "5" followed by the
    // empty-slot text.
    const std::string text = m.Name.empty() ? std::to_string(s + 1) + EmptyMacroText : m.Name;
    canvas->TextOut(x - canvas->TextWidth(text) / 2, y + 48, text);
    // Kept for DrawGrid2MouseDown, which needs the height of the text line to know where the EDIT
    // strip was drawn.
    MacroTextHeight = canvas->TextHeight(text);
    if (MacroBrowseMode) {
        const int top = y + 45 + MacroTextHeight + 6;
        canvas->Draw(x - EditHalfWidth, top, Image194->Picture->Bitmap());
        canvas->TextOut(x - canvas->TextWidth(EditHintText) / 2, top, EditHintText);
    }
    if (selected) canvas->Draw(Rect.Left, Rect.Top, Image187->Picture->Bitmap());
}

// ---- choosing ----

void TKBForm1::DrawGrid1MouseDown(vcl::TObject*, vcl::TMouseButton Button, vcl::TShiftState, int X, int Y) {
    if (Button != vcl::mbLeft) return;
    int c = -1, r = -1;
    if (!DrawGrid1->MouseToCell(X, Y, c, r) || r >= 40) return;
    // A click on the selected cell changes nothing, so clicking the cell already bound leaves
    // PickedFunction at -1 and SAVE writes nothing.
    if (c == FunctionSelection[0] && r == FunctionSelection[1]) return;
    FunctionSelection[0] = c;
    FunctionSelection[1] = r;
    // An empty cell yields -1 here, which Label8Click takes as no choice.
    PickedFunction = FunctionCells[c][r];
    DrawGrid1->Invalidate();
}

void TKBForm1::DrawGrid2MouseDown(vcl::TObject*, vcl::TMouseButton Button, vcl::TShiftState, int X, int Y) {
    if (Button != vcl::mbLeft) return;
    int c = -1, r = -1;
    if (!DrawGrid2->MouseToCell(X, Y, c, r) || r >= 40) return;
    const int s = MacroCells[c][r];
    // Unlike in the function grid, a click on an empty cell keeps the earlier selection and pick.
    if (s < 0) return;
    MacroSelection[0] = c;
    MacroSelection[1] = r;
    PickedMacro = s;
    DrawGrid2->Invalidate();
    if (!MacroBrowseMode) return;
    const vcl::TRect cell = DrawGrid2->CellRect(c, r);
    const int x = cell.Left + HalfColumn;
    // The same place as in DrawGrid2DrawCell, where the strip starts at 45 + text height + 6 below
    // the icon centre. With a text height of 16 that is 78 + 16 + 51 = 145 below the cell's top,
    // so clicks from 146 to 164 count as EDIT.
    const int top = cell.Top + CentreDrop + MacroTextHeight + 51;
    if (X > x - EditHalfWidth && X < x + EditHalfWidth && Y > top && Y < top + EditHeight) OpenMacroEditor(s);
}

void TKBForm1::DrawGrid1DblClick(vcl::TObject* Sender) { Label8Click(Sender); }

// Saves the pick when assigning a key; in the browser it opens the editor for the selected slot,
// wherever in the cell the double click fell.
void TKBForm1::DrawGrid2DblClick(vcl::TObject* Sender) {
    if (!MacroBrowseMode) {
        Label8Click(Sender);
        return;
    }
    if (MacroSelection[0] < 0) return;
    OpenMacroEditor(MacroCells[MacroSelection[0]][MacroSelection[1]]);
}

// Hands the slot to the macro editor and puts that form in this page's place. MacroSlot and
// DeviceKind are set before OpenMacroSlot runs, and the editor is shown before this page hides, so
// a window stays on screen.
void TKBForm1::OpenMacroEditor(int slot) {
    if (Refused() || slot < 0 || !KBForm2) return;
    PickedMacro = slot;
    KBForm2->MacroSlot = slot;
    KBForm2->DeviceKind = 0;
    KBForm2->Left = Left;
    KBForm2->Top = Top;
    KBForm2->OpenMacroSlot();
    // The editor shows the key page's banner of the model.
    KBForm2->Image145->Picture->LoadFromFile(platform::DevicePicture(Label2->Caption() + "b.png"));
    KBForm2->Show();
    Hide();
}

// ---- scrolling ----

namespace {

// Three rows fit in the grid: 14 rows give a last top row of 11, and three or fewer give 0, which
// means no scrolling.
int LastTopRow(const vcl::TDrawGrid* grid) { return std::max(grid->RowCount - 3, 0); }

// Moves the grid one row and then brings the bar into line. The event counts as handled even at
// either end of the list, so no default wheel scrolling is added.
void Wheel(TKBForm1* page, vcl::TDrawGrid* grid, vcl::TBitmapSlider* bar, int step, bool& handled) {
    handled = true;
    const int top = grid->TopRow;
    if (step > 0 && top < LastTopRow(grid))
        grid->TopRow = top + 1;
    else if (step < 0 && top > 0)
        grid->TopRow = top - 1;
    else
        return;
    // Raised only around SetValue, to mark the bar's change as following a grid that has already
    // moved. It must be lowered again afterwards, or later changes of the bar would be marked too.
    page->SliderSilent = true;
    if (bar) bar->SetValue(grid->TopRow);
    page->SliderSilent = false;
}

}  // namespace

void TKBForm1::DrawGrid1MouseWheelDown(vcl::TObject*, vcl::TShiftState, vcl::TPoint, bool& Handled) {
    Wheel(this, DrawGrid1, FunctionScrollBar, 1, Handled);
}
void TKBForm1::DrawGrid1MouseWheelUp(vcl::TObject*, vcl::TShiftState, vcl::TPoint, bool& Handled) {
    Wheel(this, DrawGrid1, FunctionScrollBar, -1, Handled);
}
void TKBForm1::DrawGrid2MouseWheelDown(vcl::TObject*, vcl::TShiftState, vcl::TPoint, bool& Handled) {
    Wheel(this, DrawGrid2, MacroScrollBar, 1, Handled);
}
void TKBForm1::DrawGrid2MouseWheelUp(vcl::TObject*, vcl::TShiftState, vcl::TPoint, bool& Handled) {
    Wheel(this, DrawGrid2, MacroScrollBar, -1, Handled);
}

// Scrolls one row at once, then arms Timer6 to repeat while the arrow is held. The 800 ms wait
// keeps a short click to a single step; ArrowMouseUp ends the repeat.
void TKBForm1::Image189MouseDown(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
    vcl::TDrawGrid* grid = DrawGrid1->Visible ? DrawGrid1 : DrawGrid2;
    vcl::TBitmapSlider* bar = DrawGrid1->Visible ? FunctionScrollBar : MacroScrollBar;
    if (!bar) return;
    if (grid->TopRow - 1 >= 0) grid->TopRow = grid->TopRow - 1;
    bar->SetValue(bar->GetValue() - 1);
    ScrollUp = true;
    Timer6->Interval = 800;
    Timer6->Enabled = true;
}

void TKBForm1::Image190MouseDown(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
    vcl::TBitmapSlider* bar = DrawGrid1->Visible ? FunctionScrollBar : MacroScrollBar;
    if (!bar) return;
    bar->SetValue(bar->GetValue() + 1);
    ScrollUp = false;
    Timer6->Interval = 800;
    Timer6->Enabled = true;
}

void TKBForm1::ArrowMouseUp(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) { Timer6->Enabled = false; }

// One repeat step in the direction stored in ScrollUp, kept between 0 and the last top row. The
// timer is off while the step runs and is then rearmed at 200 ms, about five rows a second.
void TKBForm1::Timer6Timer(vcl::TObject*) {
    Timer6->Enabled = false;
    vcl::TDrawGrid* grid = DrawGrid1->Visible ? DrawGrid1 : DrawGrid2;
    vcl::TBitmapSlider* bar = DrawGrid1->Visible ? FunctionScrollBar : MacroScrollBar;
    if (!bar) return;
    const int value = bar->GetValue();
    if (ScrollUp && value - 1 >= 0) bar->SetValue(value - 1);
    if (!ScrollUp && value < LastTopRow(grid)) bar->SetValue(value + 1);
    Timer6->Interval = 200;
    Timer6->Enabled = true;
}

// ---- SAVE, DEFAULT, profile erase ----

void TKBForm1::Label8Click(vcl::TObject*) {
    if (Refused()) return;
    Panel2->Visible = false;
    Label9->Visible = true;
    for (vcl::TLabel* l : {Label8, Label62, Label63}) l->Visible = false;
    Invalidate();
    if (!HaveDevice()) return;  // nothing can be written: the key stays as it shows
    const qint64 busy = shell::BusyIndicator::Start();
    BeginTransfer("The key was not changed.");
    if (PickerGrid == 0) {
        // No pick, or the function the key already has: the busy window is closed and the keyboard
        // is sent nothing.
        if (PickedFunction == -1 || PickedFunction == BoundFunction) {
            shell::BusyIndicator::Close(busy);
            return;
        }
        ApplyPickedFunction();
    } else {
        if (PickedMacro == -1 || PickedMacro == BoundMacro) {
            shell::BusyIndicator::Close(busy);
            return;
        }
        ApplyPickedMacro();
    }
    // The failure rule has already closed the busy window and told the user, so this path only
    // skips the highlight.
    if (TransferFailed()) return;  // the key shows what the keyboard held
    shell::BusyIndicator::Close(busy);
    const int g = PickerKey % kb::KeysPerProfile;
    // The highlight starts at height 0 over the key's icon, and Timer8Timer lets it grow.
    Image163->SetBounds(IconLefts[g], IconTops[g], 65, 0);
    Image163->Visible = true;
    Image163->BringToFront();
    Timer8->Enabled = true;
}

void TKBForm1::ApplyPickedFunction() {
    const int k = PickerKey;
    // Clearing is done by erasing the key, not by writing a function number.
    if (PickedFunction == kb::ClearKeyFunction) {
        EraseKey(k);
        return;
    }
    // The two bytes are the high and low byte of k * 16: key 18 gives 1 and 0x20, together 0x0120
    // = 288. The function itself is not passed: WriteKeyFunction takes it from PickedFunction.
    WriteKeyFunction(k, uint8_t(k >> 4), uint8_t((k & 15) << 4));
    if (!TransferFailed()) ShowKey(k, PickedFunction, 0);
}

void TKBForm1::ApplyPickedMacro() {
    const int k = PickerKey;
    const int s = PickedMacro;
    // A slot without a name holds no macro to bind, so nothing is sent for it and the tile stays
    // as it is.
    if (s < 0 || s >= kb::MacroTableSize || Macros[size_t(s)].Name.empty()) return;
    WriteKeyMacro(k, uint8_t(k >> 4), uint8_t((k & 15) << 4), s);
    // The tile changes only after the write went through, so it does not show a binding the
    // keyboard failed to take.
    if (!TransferFailed()) ShowKey(k, s, 1);
}

// Runs the normal save with ClearKeyFunction as the pick. PickerGrid is forced to 0 so that this
// also works from the MACROS tab. BoundFunction is overwritten because for an unassigned key it
// equals ClearKeyFunction, and Label8Click drops a pick equal to it.
void TKBForm1::Label62Click(vcl::TObject* Sender) {
    if (Refused()) return;
    Label9->Visible = true;
    for (vcl::TLabel* l : {Label8, Label62, Label63}) l->Visible = false;
    PickerGrid = 0;
    PickedFunction = kb::ClearKeyFunction;
    BoundFunction = 0;
    Label8Click(Sender);
}

void TKBForm1::Timer8Timer(vcl::TObject*) {
    // Grows by 5 a tick, so 13 ticks reach the full 65; the next tick hides the highlight and
    // resets its height.
    if (Image163->Height < 65) {
        Image163->Height = Image163->Height + 5;
        return;
    }
    Timer8->Enabled = false;
    Image163->Visible = false;
    Image163->Width = 65;
    Image163->Height = 0;
}

// Erases the five keys of the active profile after a question. Without a device, or before the
// keyboard has reported a profile from 1 to 5, nothing is sent.
void TKBForm1::Label9Click(vcl::TObject*) {
    if (Refused()) return;
    const std::string question = "Erase mode " + std::to_string(ActiveProfile) + " settings";
    if (vcl::MessageBox(this, question, "Warning!", vcl::MB_YESNO) == vcl::IDNO) return;
    if (!HaveDevice() || ActiveProfile < 1 || ActiveProfile > kb::ProfileCount) return;
    BeginTransfer("The profile's keys were not erased completely.");
    // Profiles count from 1 and keys from 0: profile 3 covers keys 10 to 14.
    const int first = kb::KeysPerProfile * (ActiveProfile - 1);
    for (int k = first; k < first + kb::KeysPerProfile; ++k) {
        // Stops at the first failed send. Tiles are updated key by key, so those already erased
        // show as unassigned and the rest keep their old binding.
        if (!Send(kb::EraseCommand(k).data())) return;
        // Spaces out the erase commands, giving the keyboard time before the next one.
        platform::Sleep(50);
        ShowKey(k, kb::UnassignedKeyCode, 0);
        KeyMacro[k] = 255;
    }
}

// ---- the macro browser ----

void TKBForm1::Label64Click(vcl::TObject*) {
    // The tab's colour serves as the state: orange means the browser is already open, and a second
    // click is ignored.
    if (Label64->Font->Color == ActiveColour) return;
    SetTabLook(Label3, false);
    SetTabLook(Label7, false);
    SetTabLook(Label64, true);
    Panel2->SetBounds(31, 164, 619, 620);
    DrawGrid1->SetBounds(5, 27, 588, 588);
    DrawGrid2->SetBounds(5, 27, 588, 588);
    // Browsing assigns nothing, so SAVE, DEFAULT, the grid tabs and the profile erase are hidden,
    // and CANCEL is left as the way out.
    for (vcl::TLabel* l : {Label9, Label8, Label62, Label4, Label5}) l->Visible = false;
    Label63->Visible = true;
    for (int p = 1; p <= kb::ProfileCount; ++p) ProfileTab(p)->Visible = false;
    // Set before Label5Click, which shows and redraws the macro grid: the cells then get their
    // EDIT strips and no selection frame.
    MacroBrowseMode = true;
    Panel2->Visible = true;
    Label5Click(this);
}
