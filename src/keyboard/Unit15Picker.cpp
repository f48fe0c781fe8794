// The function picker: what a G-key does in the active profile, chosen in
// one of three grids (KEY MAPPING, BASIC, MACROS), and the macro browser
// that opens the keyboard macro editor.
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "controls/BitmapSlider.h"
#include "keyboard/Unit10.h"
#include "keyboard/Unit15.h"
#include "shared/icons/IconStore.h"
#include "shell/app/HomePage.h"

namespace hk = keyboard::holtek;

namespace {
constexpr vcl::TColor kOrange = vcl::TColor(0x6CEC);
// With three rows in view, the largest top row is RowCount - 3. ShowGrid, the wheel handlers and
// ScrollShownGrid all stop there.
constexpr int kVisibleRows = 3;
// Timer6Timer grows the flash by 5 a tick, so 65 takes 13 ticks.
constexpr int kFlashSize = 65;
// Used both to draw the EDIT strip and to test clicks on it, so the two stay in step.
constexpr int kEditWidth = 100, kEditHeight = 20;

void SetTabLook(vcl::TLabel* label, bool active) {
    label->Font->Color = active ? kOrange : vcl::clGray;
    label->Font->Style = active ? vcl::TFontStyles{vcl::fsBold} : vcl::TFontStyles{};
}

// Centre of a cell's icon: half the column across, two fifths of the row down.
vcl::TPoint CellCentre(const vcl::TRect& r) { return vcl::Point(r.Left + 196 / 2, r.Top + 196 / 5 * 2); }

// x is the middle of the text and y its top edge.
void CentredText(vcl::TCanvas* c, int x, int y, const std::string& text) {
    c->TextOut(x - c->TextWidth(text) / 2, y, text);
}

// A cell starts black; a highlighted one first gets the eraser frame.
vcl::TCanvas* BeginCell(vcl::TDrawGrid* grid, const vcl::TRect& rect, bool marked, const vcl::TBitmap* eraser) {
    vcl::TCanvas* c = grid->Canvas();
    // PrepareText leaves the brush clear after the previous cell, so it has to be made solid again
    // before the fill.
    c->Brush->Clear = false;
    c->Brush->Color = vcl::clBlack;
    c->FillRect(rect);
    if (marked) c->Draw(rect.Left, rect.Top, eraser);
    return c;
}

void PrepareText(vcl::TCanvas* c) {
    c->Font->Name = "Tahoma";
    c->Font->Size = 10;
    c->Font->Style = vcl::TFontStyles{};
    c->Font->Color = vcl::clWhite;
    // A clear brush lets the text go over the cell without a box behind it. Call this after
    // BeginCell, which needs the brush solid.
    c->Brush->Clear = true;
}
}  // namespace

// Draws the picker's frames, EDIT button and flash in code. It has to run before the grids are
// painted, because the cell handlers draw these bitmaps.
void TForm15::CreatePickerPictures() {
    auto bitmap = [](int w, int h, auto draw) {
        QImage image(w, h, QImage::Format_ARGB32);
        // A new QImage has undefined pixels, so it is cleared before anything is drawn.
        image.fill(Qt::transparent);
        QPainter p(&image);
        draw(p);
        // The painter is ended before the image is handed on, so that all drawing is finished.
        p.end();
        auto* b = new vcl::TBitmap();
        b->SetImage(image);
        return b;
    };
    Image133 = bitmap(195, 195, [](QPainter& p) {
        // A pen 8 wide centred on 4 and 191 covers 0 to 195, which blackens the whole border under
        // the orange frame.
        p.setPen(QPen(Qt::black, 8));
        p.drawRect(4, 4, 187, 187);
    });
    Image132 = bitmap(195, 195, [](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        // Four nested outlines fade inwards with alpha 255, 205, 155 and 105. Each step moves
        // every side in by one: the left edge goes from 2 to 5, the right from 193 to 190.
        for (int i = 0; i < 4; ++i) {
            p.setPen(QPen(QColor(236, 108, 0, 255 - 50 * i), 2));
            p.drawRoundedRect(QRectF(2 + i, 2 + i, 191 - 2 * i, 191 - 2 * i), 8, 8);
        }
    });
    Image146 = bitmap(kEditWidth, kEditHeight, [](QPainter& p) {
        // Hard edges: the corners stay exactly the transparent colour.
        p.fillRect(0, 0, kEditWidth, kEditHeight, QColor(255, 0, 255));
        p.setBrush(QColor(90, 90, 90));
        p.setPen(QColor(140, 140, 140));
        p.drawRoundedRect(QRectF(0.5, 0.5, kEditWidth - 1, kEditHeight - 1), 6, 6);
    });
    Image146->Transparent = true;
    // Must match the 255, 0, 255 fill above, or the corners would show as magenta.
    Image146->TransparentColor = vcl::clFuchsia;
    QImage flash(kFlashSize, kFlashSize, QImage::Format_ARGB32);
    flash.fill(QColor(236, 108, 0, 128));
    Image150->Picture->Bitmap()->SetImage(flash);
    // Stretching makes the flash follow the height of Image150, which Timer6Timer raises step by
    // step.
    Image150->Stretch = true;
}

std::string TForm15::MacroCaption(int m) const {
    if (m < 0 || m >= hk::MacroSlots) return {};
    // An unnamed slot shows its number counted from 1, so slot 4 gives "5" followed by
    // EmptyMacroText.
    return Macros[m].Name.empty() ? std::to_string(m + 1) + EmptyMacroText : Macros[m].Name;
}

// ---- opening --------------------------------------------------------------

void TForm15::ShowFixedProfileBox() { vcl::MessageBox(this, FixedProfileText, FixedProfileCaption, vcl::MB_OK); }

void TForm15::TileClick(int t) {
    // Profile 0 cannot be edited: a message appears in place of the picker. Label8Click and
    // Label58Click repeat the test before they write.
    if (ActiveProfile == 0) {
        ShowFixedProfileBox();
        return;
    }
    const int key = TilePage * 9 + t;
    if (key >= hk::KeyCount) return;
    MacroBrowseMode = false;
    // Has to be set before OpenKeyPicker, which reads this key's record to choose a grid.
    SelectedKey = key;
    Panel1->Visible = true;
    OpenKeyPicker();
}

void TForm15::Image14Click(vcl::TObject*) { TileClick(0); }
void TForm15::Image15Click(vcl::TObject*) { TileClick(1); }
void TForm15::Image16Click(vcl::TObject*) { TileClick(2); }
void TForm15::Image17Click(vcl::TObject*) { TileClick(3); }
void TForm15::Image18Click(vcl::TObject*) { TileClick(4); }
void TForm15::Image19Click(vcl::TObject*) { TileClick(5); }
void TForm15::Image110Click(vcl::TObject*) { TileClick(6); }
void TForm15::Image111Click(vcl::TObject*) { TileClick(7); }
void TForm15::Image115Click(vcl::TObject*) { TileClick(8); }

void TForm15::OpenKeyPicker() {
    // Label59Click hides these tabs for macro browsing, so they are shown again here.
    for (vcl::TLabel* l : {Label21, Label41, Label22}) l->Visible = true;
    const int p = ActiveProfile;
    // Each profile has its own kind byte, at KindByte + p. A profile out of range counts as
    // KindNone, which closes the panel below.
    const uint8_t kind = p >= 0 && p < hk::ProfileCount ? KeyRecords[SelectedKey][hk::KindByte + p] : hk::KindNone;
    switch (kind) {
        case hk::KindDefault:
        case hk::KindKey: Label41Click(this); break;
        case hk::KindMacro: Label22Click(this); break;
        case hk::KindBasic: Label21Click(this); break;
        default: Panel1->Visible = false;  // a record not read: nothing to edit
    }
}

// ---- grids ----------------------------------------------------------------

vcl::TDrawGrid* TForm15::ShownGrid() const {
    // ShowGrid hides the other two grids, so at most one should be found. The test is on the
    // grid's own flag, which lets Label8Click ask after it has hidden Panel1.
    for (vcl::TDrawGrid* g : {DrawGrid1, DrawGrid2, DrawGrid3})
        if (g->Visible) return g;
    return nullptr;
}

// Gathers what belongs to one grid, so the shared code needs no case for each. The selection
// fields are returned as pointers, and writing through them changes the form's members. Any grid
// other than DrawGrid3 and DrawGrid1 gets the macro parts.
TForm15::GridParts TForm15::PartsOf(vcl::TDrawGrid* g) {
    if (g == DrawGrid3)
        return {KeyMapCells, &KeyMapSelCol, &KeyMapSelRow, &KeyMapCurrent, &KeyMapChoice, KeyMapSlider, hk::KeyListSize};
    if (g == DrawGrid1)
        return {BasicCells, &BasicSelCol, &BasicSelRow, &BasicCurrent, &BasicChoice, BasicSlider, BasicFunctionCount};
    return {MacroCells, &MacroSelCol, &MacroSelRow, &MacroCurrent, &MacroChoice, MacroSlider, hk::MacroSlots};
}

// Opens one grid at the entry the selected key now has. SelectedKey must be a valid index, also
// when Label59Click comes here to browse macros.
void TForm15::ShowGrid(vcl::TDrawGrid* grid, vcl::TLabel* tab) {
    for (vcl::TLabel* l : {Label21, Label41, Label22}) SetTabLook(l, l == tab);
    // A grid already open keeps its selection and choice. This is why saving and resetting hide
    // all three grids: the next opening then starts from the new record.
    if (grid->Visible) return;
    Label25->Caption = "\\" + Label11->Caption() + "\\G" + std::to_string(SelectedKey + 1) + "\\" + tab->Caption();

    GridParts g = PartsOf(grid);
    const hk::HostRecord& r = KeyRecords[SelectedKey];
    const int entry = grid == DrawGrid3   ? hk::CurrentKeyListEntry(r, ActiveProfile)
                      : grid == DrawGrid1 ? hk::CurrentBasicFunction(r, ActiveProfile)
                                          : hk::CurrentMacro(r, ActiveProfile);
    *g.selCol = *g.selRow = *g.current = -1;
    int top = 0;
    // Looks through the cells row by row and stops at the first match. A negative entry skips the
    // search, as empty cells are negative too and would match it.
    for (int row = 0; row < 40 && entry >= 0 && *g.selRow < 0; ++row)
        for (int col = 0; col < 3; ++col)
            if (g.cells[col][row] == entry) {
                *g.selCol = col;
                *g.selRow = row;
                *g.current = entry;
                // Leaves one row above the match. With 12 rows, a match in row 7 gives top 6; a
                // match in row 11 gives 10, which the clamp lowers to 9.
                top = std::max(0, row - 1);
                break;
            }
    // The last rows stay in view: three rows show at a time.
    top = std::clamp(top, 0, std::max(0, grid->RowCount() - kVisibleRows));
    *g.choice = -1;
    // Cleared so that a leftover flag is not taken for this change. FollowSlider may then select
    // column 0, so the top row and the right cell are set after the slider.
    SliderEcho = false;
    g.slider->SetValue(top);
    grid->TopRow = top;
    if (*g.selRow >= 0) grid->SelectCell(*g.selCol, *g.selRow);

    for (vcl::TDrawGrid* other : {DrawGrid1, DrawGrid2, DrawGrid3}) {
        if (other == grid) continue;
        other->Visible = false;
        PartsOf(other).slider->Visible = false;
    }
    grid->Visible = true;
    g.slider->Visible = true;
    Label8->Visible = true;
    Label58->Visible = true;
    grid->Invalidate();
    if (Visible) grid->SetFocus();
}

void TForm15::Label21Click(vcl::TObject*) { ShowGrid(DrawGrid1, Label21); }
void TForm15::Label41Click(vcl::TObject*) { ShowGrid(DrawGrid3, Label41); }
void TForm15::Label22Click(vcl::TObject*) { ShowGrid(DrawGrid2, Label22); }

void TForm15::DrawGrid3DrawCell(vcl::TObject*, int col, int row, vcl::TRect rect, vcl::TGridDrawState) {
    // Cells outside the 3 by 40 table count as empty, and empty cells are left unpainted.
    const int entry = col < 3 && row < 40 ? KeyMapCells[col][row] : -1;
    if (entry < 0) return;
    const bool marked = col == KeyMapSelCol && row == KeyMapSelRow;
    vcl::TCanvas* c = BeginCell(DrawGrid3, rect, marked, Image133);
    // For a cell at 0, 0 this gives 98, 78: the integer division makes 196 / 5 * 2 equal 78.
    // DrawGridMouseDown repeats both numbers.
    const vcl::TPoint m = CellCentre(rect);
    // 45 is half of a 90 pixel icon, so the icon is centred and ends 3 pixels above the text at +
    // 48.
    if (const vcl::TBitmap* icon = ImageList2->Image(entry)) c->Draw(m.X - 45, m.Y - 45, icon);
    PrepareText(c);
    CentredText(c, m.X, m.Y + 48, KeyFunctionNames[static_cast<size_t>(entry)]);
    // Drawn last, so that icon and text cannot cover the frame.
    if (marked) c->Draw(rect.Left, rect.Top, Image132);
}

void TForm15::DrawGrid1DrawCell(vcl::TObject*, int col, int row, vcl::TRect rect, vcl::TGridDrawState) {
    const int entry = col < 3 && row < 40 ? BasicCells[col][row] : -1;
    // Only BasicNames is checked, so BasicNames2 must be at least as long.
    if (entry < 0 || entry >= static_cast<int>(BasicNames.size())) return;
    const bool marked = col == BasicSelCol && row == BasicSelRow;
    vcl::TCanvas* c = BeginCell(DrawGrid1, rect, marked, Image133);
    const vcl::TPoint m = CellCentre(rect);
    if (const vcl::TBitmap* icon = ImageList3->Image(entry)) c->Draw(m.X - 45, m.Y - 45, icon);
    PrepareText(c);
    const std::string& first = BasicNames[static_cast<size_t>(entry)];
    const std::string& second = BasicNames2[static_cast<size_t>(entry)];
    CentredText(c, m.X, m.Y + 48, first);
    // The second name starts one text height below the first; "XXX" means there is none.
    if (second != "XXX") CentredText(c, m.X, m.Y + 48 + c->TextHeight(first), second);
    if (marked) c->Draw(rect.Left, rect.Top, Image132);
}

void TForm15::DrawGrid2DrawCell(vcl::TObject*, int col, int row, vcl::TRect rect, vcl::TGridDrawState) {
    const int m = col < 3 && row < 40 ? MacroCells[col][row] : -1;
    if (m < 0) return;
    // No cell is framed while browsing, although clicks still move the selection.
    const bool marked = !MacroBrowseMode && col == MacroSelCol && row == MacroSelRow;
    vcl::TCanvas* c = BeginCell(DrawGrid2, rect, marked, Image133);
    const vcl::TPoint centre = CellCentre(rect);
    const Vexa_Struct_Macro& macro = Macros[m];
    // A name that contains the placeholder text counts as empty too, not just a blank one.
    const bool empty = macro.Name.empty() || macro.Name.find(EmptyMacroText) != std::string::npos;
    if (empty || macro.Icon <= 100) {
        // An empty slot shows the image numbered one above its index, so slot 0 uses image 1. A
        // filled one uses its own icon number, up to 100; higher numbers come from the icon store
        // below.
        const int tile = empty ? m + 1 : macro.Icon;
        if (HomePage && tile >= 0)
            if (const vcl::TBitmap* icon = HomePage->LargeIcons->Image(tile)) c->Draw(centre.X - 45, centre.Y - 45, icon);
    } else if (const picture::Image* large = icons::Icons().PictureOfNumber(macro.Icon, icons::IconStore::kLarge)) {
        vcl::TBitmap icon;
        icon.SetPicture(*large);
        c->Draw(centre.X - 45, centre.Y - 45, &icon);
    }
    PrepareText(c);
    const std::string caption = MacroCaption(m);
    CentredText(c, centre.X, centre.Y + 48, caption);
    // Kept for DrawGridMouseDown, which needs it to find the EDIT strip. Captions share one font,
    // so the height from the last painted cell serves for the others.
    MacroTextHeight = c->TextHeight(caption);
    if (MacroBrowseMode) {
        // Measured from the cell's top this is 78 + 45 + 6 = 129 plus the text height. A height of
        // 16 puts the strip at 145.
        const int top = centre.Y + 45 + MacroTextHeight + 6;
        c->Draw(centre.X - kEditWidth / 2, top, Image146);
        CentredText(c, centre.X, top + (kEditHeight - c->TextHeight(EditText)) / 2, EditText);
    }
    if (marked) c->Draw(rect.Left, rect.Top, Image132);
}

void TForm15::DrawGridMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState, int X, int Y) {
    if (Button != vcl::mbLeft) return;
    auto* grid = static_cast<vcl::TDrawGrid*>(Sender);
    int col = -1, row = -1;
    if (!grid->MouseToCell(X, Y, col, row) || col > 2 || row >= 40) return;
    GridParts g = PartsOf(grid);
    const int entry = g.cells[col][row];
    const bool same = col == *g.selCol && row == *g.selRow;
    // A second click on the selected cell does nothing in the other grids. In the macro grid it
    // goes on, as it may be on the EDIT strip.
    if (same && grid != DrawGrid2) return;
    if (!same) {
        // Empty macro cells cannot be selected. In the other grids an empty cell sets the choice
        // to a negative number, which Label8Click treats as nothing chosen.
        if (grid == DrawGrid2 && entry < 0) return;
        *g.selCol = col;
        *g.selRow = row;
        *g.choice = entry;
        grid->Invalidate();
    }
    if (grid == DrawGrid2 && MacroBrowseMode && entry >= 0) {
        // The EDIT strip under the macro's name.
        const vcl::TRect cell = grid->CellRect(col, row);
        const int x = cell.Left + 98;
        // The same place as in DrawGrid2DrawCell: 78 + 51 is its 129. Change both together, or
        // clicks will miss the strip that is drawn.
        const int stripTop = cell.Top + 78 + MacroTextHeight + 51;
        if (X > x - kEditWidth / 2 && X < x + kEditWidth / 2 && Y > stripTop && Y < stripTop + kEditHeight)
            OpenMacroEditor(entry);
    }
}

void TForm15::DrawGridDblClick(vcl::TObject* Sender) {
    // While browsing, a double click opens the editor for the selected macro. Otherwise it does
    // the same as SAVE.
    if (Sender == DrawGrid2 && MacroBrowseMode) {
        if (MacroSelRow >= 0 && MacroSelCol >= 0 && MacroCells[MacroSelCol][MacroSelRow] >= 0)
            OpenMacroEditor(MacroCells[MacroSelCol][MacroSelRow]);
        return;
    }
    Label8Click(this);
}

// ---- scrolling --------------------------------------------------------------

void TForm15::DrawGridMouseWheelDown(vcl::TObject* Sender, vcl::TShiftState, vcl::TPoint, bool& Handled) {
    auto* grid = static_cast<vcl::TDrawGrid*>(Sender);
    // Set before the range test, so the wheel is also consumed when the grid can scroll no
    // further.
    Handled = true;
    if (!grid->Visible || grid->TopRow() >= grid->RowCount() - kVisibleRows) return;
    grid->TopRow = grid->TopRow() + 1;
    // Tells the slider's change handler that the grid has already moved. Without it, FollowSlider
    // would also move the grid's selection to column 0.
    SliderEcho = true;
    PartsOf(grid).slider->SetValue(grid->TopRow());
}

void TForm15::DrawGridMouseWheelUp(vcl::TObject* Sender, vcl::TShiftState, vcl::TPoint, bool& Handled) {
    auto* grid = static_cast<vcl::TDrawGrid*>(Sender);
    Handled = true;
    if (!grid->Visible || grid->TopRow() <= 0) return;
    grid->TopRow = grid->TopRow() - 1;
    SliderEcho = true;
    PartsOf(grid).slider->SetValue(grid->TopRow());
}

namespace {
void FollowSlider(bool& echo, vcl::TDrawGrid* grid, vcl::TBitmapSlider* slider) {
    // The flag covers one change only: it is reset here, so the next move of the slider scrolls
    // the grid again.
    if (echo) {
        echo = false;
        return;
    }
    grid->TopRow = slider->GetValue();
    // Moves the grid's own selection to the new top row. The orange frame depends on the SelCol
    // and SelRow fields, which are not changed here.
    grid->SelectCell(0, grid->TopRow());
}
}  // namespace

void TForm15::KeyMapSliderChanged(vcl::TObject*) { FollowSlider(SliderEcho, DrawGrid3, KeyMapSlider); }
void TForm15::BasicSliderChanged(vcl::TObject*) { FollowSlider(SliderEcho, DrawGrid1, BasicSlider); }
void TForm15::MacroSliderChanged(vcl::TObject*) { FollowSlider(SliderEcho, DrawGrid2, MacroSlider); }

// Moves only the slider; its change handler then scrolls the grid. A step that would leave 0 to
// RowCount - 3 is ignored.
void TForm15::ScrollShownGrid(int step) {
    vcl::TDrawGrid* grid = ShownGrid();
    if (!grid) return;
    vcl::TBitmapSlider* slider = PartsOf(grid).slider;
    const int value = slider->GetValue() + step;
    if (value < 0 || value > grid->RowCount() - kVisibleRows) return;
    slider->SetValue(value);
}

void TForm15::Image134MouseDown(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
    // The first step comes at once. Holding the button repeats it after 800 ms, then every 200 ms,
    // until ArrowMouseUp stops the timer.
    ScrollShownGrid(-1);
    ScrollUpward = true;
    Timer5->Interval = 800;
    Timer5->Enabled = true;
}

void TForm15::Image142MouseDown(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
    ScrollShownGrid(1);
    ScrollUpward = false;
    Timer5->Interval = 800;
    Timer5->Enabled = true;
}

void TForm15::ArrowMouseUp(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) { Timer5->Enabled = false; }

void TForm15::Timer5Timer(vcl::TObject*) {
    // Switched off and on again around the step, so the new interval of 200 counts from the end of
    // the scroll.
    Timer5->Enabled = false;
    ScrollShownGrid(ScrollUpward ? -1 : 1);
    Timer5->Interval = 200;
    Timer5->Enabled = true;
}

// ---- SAVE, DEFAULT, CANCEL -----------------------------------------------

void TForm15::FinishKeyWrite(int key, bool written, const hk::HostRecord& held) {
    if (!written) {
        // The keyboard may not hold what was sent: show what it holds. A
        // keyboard that no longer answers keeps, as far as the page knows,
        // the record it gave before the write; the tile is drawn afresh.
        ReadKeyRecord(key);
        // A failed read has blanked the record, so the copy made before the change is put back.
        // The caller must therefore pass a copy and not the record itself.
        if (hk::IsUnread(KeyRecords[key])) KeyRecords[key] = held;
        // Key 13 on page 1 is tile 4. On page 0 the result would be 13, for which TileIcon gives
        // null, and nothing is cleared.
        if (vcl::TImage* icon = TileIcon(key - TilePage * 9))
            icon->Picture->Assign(static_cast<const vcl::TPicture*>(nullptr));
        ShowKeyTiles();
        Invalidate();
        for (vcl::TDrawGrid* g : {DrawGrid1, DrawGrid2, DrawGrid3}) g->Visible = false;
        ShowNoAnswer(KeyNotChangedText);
        return;
    }
    ShowKeyTiles();
    Invalidate();
    // The remainder is within 0 to 8, so the tile exists. It is the key's own tile as long as the
    // page has not changed since the picker opened.
    vcl::TImage* icon = TileIcon(key % 9);
    Image150->Left = icon->Left();
    Image150->Top = icon->Top();
    Image150->Visible = true;
    Image150->BringToFront();
    for (vcl::TDrawGrid* g : {DrawGrid1, DrawGrid2, DrawGrid3}) g->Visible = false;
    // The callers have set the height of Image150 to 0, and the timer makes it grow from there.
    Timer6->Enabled = true;
}

void TForm15::Label8Click(vcl::TObject*) {
    Panel1->Visible = false;
    if (ActiveProfile == 0) {
        ShowFixedProfileBox();
        return;
    }
    Image150->Height = 0;
    Image150->Width = kFlashSize;
    const int p = ActiveProfile, k = SelectedKey;
    vcl::TDrawGrid* grid = ShownGrid();
    bool chosen = false;
    hk::HostRecord& r = KeyRecords[k];
    // Only a new choice is written. Picking the entry the key already has, or none, closes the
    // picker without a write; a macro must also have a name.
    if (grid == DrawGrid3) chosen = KeyMapChoice >= 0 && KeyMapChoice != KeyMapCurrent;
    else if (grid == DrawGrid1) chosen = BasicChoice >= 0 && BasicChoice != BasicCurrent;
    else if (grid == DrawGrid2)
        chosen = MacroChoice >= 0 && MacroChoice < hk::MacroSlots && MacroChoice != MacroCurrent &&
                 !Macros[MacroChoice].Name.empty();
    if (!chosen) {
        for (vcl::TDrawGrid* g : {DrawGrid1, DrawGrid2, DrawGrid3}) g->Visible = false;
        if (grid == DrawGrid2) {
            ShowKeyTiles();
            Invalidate();
        }
        return;
    }
    // The setters below change one profile's slot, so the rest of the record must be real data
    // before it is sent.
    if (!EnsureRecordRead(k)) {
        for (vcl::TDrawGrid* g : {DrawGrid1, DrawGrid2, DrawGrid3}) g->Visible = false;
        ShowNoAnswer(KeyNotChangedText);
        return;
    }
    // Copied before the setter runs, so FinishKeyWrite can go back to it if the keyboard stops
    // answering.
    const hk::HostRecord held = r;
    if (grid == DrawGrid3) hk::SetKeyListSlot(r, p, KeyMapChoice);
    else if (grid == DrawGrid1) hk::SetBasicSlot(r, p, BasicChoice);
    else hk::SetMacroSlot(r, p, MacroChoice);
    FinishKeyWrite(k, WriteKeyRecord(k), held);
}

// Puts the selected key back to its default in the active profile. The choice in the grid plays no
// part, and the record is written even if the slot was default already.
void TForm15::Label58Click(vcl::TObject*) {
    Panel1->Visible = false;
    if (ActiveProfile == 0) {
        ShowFixedProfileBox();
        return;
    }
    Image150->Height = 0;
    Image150->Width = kFlashSize;
    const int k = SelectedKey;
    if (!EnsureRecordRead(k)) {
        for (vcl::TDrawGrid* g : {DrawGrid1, DrawGrid2, DrawGrid3}) g->Visible = false;
        ShowNoAnswer(KeyNotChangedText);
        return;
    }
    const hk::HostRecord held = KeyRecords[k];
    hk::SetDefaultSlot(KeyRecords[k], ActiveProfile);
    FinishKeyWrite(k, WriteKeyRecord(k), held);
}

// Leaves the panel and lights Label11. Label12Click and Label59Click call this first and light
// their own tab afterwards.
void TForm15::Label62Click(vcl::TObject*) {
    Image131Click(this);
    SetTabLook(Label11, true);
    SetTabLook(Label59, false);
    SetTabLook(Label12, false);
}

void TForm15::Timer6Timer(vcl::TObject*) {
    // Heights go 5, 10 and so on up to 65 in 13 ticks; the 14th tick stops the timer and hides the
    // flash.
    if (Image150->Height < kFlashSize) {
        Image150->Height = Image150->Height() + 5;
        return;
    }
    Timer6->Enabled = false;
    Image150->Visible = false;
    Image150->Width = kFlashSize;
    Image150->Height = 0;
}

// ---- the macro editor -----------------------------------------------------

void TForm15::OpenMacroEditor(int slot) {
    if (!KBForm2 || slot < 0 || slot >= hk::MacroSlots) return;
    MacroChoice = slot;
    // The slot and the device kind are set before OpenMacroSlot is called, so they are in place
    // when it runs.
    KBForm2->MacroSlot = slot;
    KBForm2->Top = Top;
    KBForm2->Left = Left;
    KBForm2->DeviceKind = 1;
    KBForm2->OpenMacroSlot();
    KBForm2->Image145->Picture->LoadFromFile(platform::ExeDir() + "Device\\" + Label1->Caption() + "b.png");
    // The editor takes this form's position and is shown before the form hides, so it appears in
    // the same place.
    KBForm2->Show();
    Hide();
}
