// The function picker: what a G-key does in the active profile, chosen in
// one of three grids (KEY MAPPING, BASIC, MACROS), and the macro browser
// that opens the keyboard macro editor.
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "controls/BitmapSlider.h"
#include "keyboard/holtek/HoltekKeyPage.h"
#include "pages/DeviceFailure.h"
#include "pages/contracts/IconLists.h"
#include "pages/contracts/KeyboardMacroEditorOpening.h"
#include "pages/contracts/PageRegistry.h"
#include "shared/FunctionTexts.h"
#include "shared/icons/IconStore.h"

namespace hk = keyboard::holtek;

namespace {
// The bytes of a TColor run blue, green, red, so 0x006CEC is red 236, green 108, blue 0: the same
// orange as the QColor(236, 108, 0) of the frame and flash below.
constexpr vcl::TColor kOrange = vcl::TColor(0x6CEC);
// Also sets the lowest scroll position: the top row may be at most RowCount - 3, so a grid of 10
// rows stops at row 7.
constexpr int kVisibleRows = 3;
// SaveFlashTick grows the flash by 5 pixels a tick up to this size, so it should stay a multiple
// of 5: 65 is reached after 13 ticks.
constexpr int kFlashSize = 65;
// Size of the EDIT strip, used for its picture, for placing it in MacroGridDrawCell and for the
// click test in DrawGridMouseDown, so all three change together.
constexpr int kEditWidth = 100, kEditHeight = 20;

void SetTabLook(vcl::TLabel* label, bool active) {
    label->Font->Color = active ? kOrange : vcl::clGray;
    label->Font->Style = active ? vcl::TFontStyles{vcl::fsBold} : vcl::TFontStyles{};
}

// Centre of a cell's icon: half the column across, two fifths of the row down.
vcl::TPoint CellCentre(const vcl::TRect& r) { return vcl::Point(r.Left + 196 / 2, r.Top + 196 / 5 * 2); }

// Here x is the middle of the text and y its top. The width is measured with the canvas font of
// the moment, so PrepareText has to run before this.
void CentredText(vcl::TCanvas* c, int x, int y, const std::string& text) {
    c->TextOut(x - c->TextWidth(text) / 2, y, text);
}

// A cell starts black; a highlighted one first gets the eraser frame.
vcl::TCanvas* BeginCell(vcl::TDrawGrid* grid, const vcl::TRect& rect, bool marked, const vcl::TBitmap* eraser) {
    vcl::TCanvas* c = grid->Canvas();
    // PrepareText leaves the brush of this same canvas clear, so it is made solid again before
    // each cell is filled.
    c->Brush->Clear = false;
    c->Brush->Color = vcl::clBlack;
    c->FillRect(rect);
    if (marked) c->Draw(rect.Left, rect.Top, eraser);
    return c;
}

// The clear brush lets text go over the picture below it without a filled box behind the letters.
void PrepareText(vcl::TCanvas* c) {
    c->Font->Name = "Tahoma";
    c->Font->Size = 10;
    c->Font->Style = vcl::TFontStyles{};
    c->Font->Color = vcl::clWhite;
    c->Brush->Clear = true;
}
}  // namespace

// Draws the frames, the EDIT strip and the flash in code. The cell handlers pass these bitmaps
// straight to Draw, so this has to run before a grid is painted.
void THoltekKeyPage::CreatePickerPictures() {
    // Paints on a transparent image and returns a bitmap made with new, which the page's fields
    // then hold. The painter is ended before the image is handed over, so the drawing is complete.
    auto bitmap = [](int w, int h, auto draw) {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        draw(p);
        p.end();
        auto* b = new vcl::TBitmap();
        b->SetImage(image);
        return b;
    };
    // The 8-pixel pen is centred on a rectangle from 4 to 191, so the black border covers 0 to
    // 195, the whole edge of the picture; the inside stays transparent.
    PlainCellFrame = bitmap(195, 195, [](QPainter& p) {
        p.setPen(QPen(Qt::black, 8));
        p.drawRect(4, 4, 187, 187);
    });
    SelectedCellFrame = bitmap(195, 195, [](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        // Four outlines, each one pixel further in and fainter, make the glow: their alpha values
        // are 255, 205, 155 and 105.
        for (int i = 0; i < 4; ++i) {
            p.setPen(QPen(QColor(236, 108, 0, 255 - 50 * i), 2));
            p.drawRoundedRect(QRectF(2 + i, 2 + i, 191 - 2 * i, 191 - 2 * i), 8, 8);
        }
    });
    EditSpotPicture = bitmap(kEditWidth, kEditHeight, [](QPainter& p) {
        // Hard edges: the corners stay exactly the transparent colour.
        p.fillRect(0, 0, kEditWidth, kEditHeight, QColor(255, 0, 255));
        p.setBrush(QColor(90, 90, 90));
        p.setPen(QColor(140, 140, 140));
        p.drawRoundedRect(QRectF(0.5, 0.5, kEditWidth - 1, kEditHeight - 1), 6, 6);
    });
    // The fuchsia named here is the 255, 0, 255 filled in above; the two must match exactly, or
    // the corners outside the rounded shape would show as coloured blocks.
    EditSpotPicture->Transparent = true;
    EditSpotPicture->TransparentColor = vcl::clFuchsia;
    QImage flash(kFlashSize, kFlashSize, QImage::Format_ARGB32);
    // Alpha 128 makes the orange about half transparent, so the key's icon stays visible under the
    // flash.
    flash.fill(QColor(236, 108, 0, 128));
    SaveFlash->Picture->Bitmap()->SetImage(flash);
    // SaveFlashTick changes the height alone; stretching makes the picture follow it.
    SaveFlash->Stretch = true;
}

// An unnamed macro is shown by its number counted from 1: slot 4 gives "5" followed by
// EmptyMacroText. A slot out of range gives an empty text.
std::string THoltekKeyPage::MacroCaption(int m) const {
    if (m < 0 || m >= hk::MacroSlots) return {};
    return Macros[m].Name.empty() ? std::to_string(m + 1) + EmptyMacroText : Macros[m].Name;
}

// ---- opening --------------------------------------------------------------

void THoltekKeyPage::ShowFixedProfileBox() { vcl::MessageBox(this, FixedProfileText, FixedProfileCaption, vcl::MB_OK); }

// Profile 0 cannot be edited, so its tiles lead to a message instead of the picker. SaveClick and
// DefaultClick test this again for themselves.
void THoltekKeyPage::TileClick(int t) {
    if (ActiveProfile == 0) {
        ShowFixedProfileBox();
        return;
    }
    // Nine tiles make a page: tile 4 on page 1 is key 13, which the breadcrumb shows as G14. Tiles
    // past the last key do nothing.
    const int key = TilePage * 9 + t;
    if (key >= hk::KeyCount) return;
    SelectedKey = key;
    OpenKeyPicker();
}

void THoltekKeyPage::Tile0Click(vcl::TObject*) { TileClick(0); }
void THoltekKeyPage::Tile1Click(vcl::TObject*) { TileClick(1); }
void THoltekKeyPage::Tile2Click(vcl::TObject*) { TileClick(2); }
void THoltekKeyPage::Tile3Click(vcl::TObject*) { TileClick(3); }
void THoltekKeyPage::Tile4Click(vcl::TObject*) { TileClick(4); }
void THoltekKeyPage::Tile5Click(vcl::TObject*) { TileClick(5); }
void THoltekKeyPage::Tile6Click(vcl::TObject*) { TileClick(6); }
void THoltekKeyPage::Tile7Click(vcl::TObject*) { TileClick(7); }
void THoltekKeyPage::Tile8Click(vcl::TObject*) { TileClick(8); }

// Opens the picker on the grid that matches what the key does now in the active profile.
// SelectedKey must be set before the call.
void THoltekKeyPage::OpenKeyPicker() {
    const int p = ActiveProfile;
    // Each record has one kind byte per profile, starting at KindByte. A profile number out of
    // range counts as KindNone, which opens no grid.
    const uint8_t kind = p >= 0 && p < hk::ProfileCount ? KeyRecords[SelectedKey][hk::KindByte + p] : uint8_t(hk::KindNone);
    vcl::TDrawGrid* grid = nullptr;
    switch (kind) {
        // A key on its default has no grid of its own and starts in KEY MAPPING.
        case hk::KindDefault:
        case hk::KindKey: grid = KeyMapGrid; break;
        case hk::KindMacro: grid = MacroGrid; break;
        case hk::KindBasic: grid = BasicGrid; break;
        default: return;  // a record not read: nothing to edit
    }
    // The view is changed first because ShowGrid ends with ShowView(View) and so builds on the
    // view set here.
    ShowView(PickerView);
    ShowGrid(grid, grid == KeyMapGrid ? KeyMapGridTab : grid == MacroGrid ? MacroGridTab : BasicGridTab);
}

// ---- grids ----------------------------------------------------------------

vcl::TDrawGrid* THoltekKeyPage::ShownGrid() const {
    // Returns null when no grid is visible, which ScrollShownGrid and SaveClick both allow for.
    for (vcl::TDrawGrid* g : {BasicGrid, MacroGrid, KeyMapGrid})
        if (g->Visible) return g;
    return nullptr;
}

// Gathers the cells, selection fields, slider and entry count of one grid so that the three share
// their code. The pointers lead to the page's own fields, so writing through them changes the
// page. A grid that is neither KeyMapGrid nor BasicGrid is treated as MacroGrid.
THoltekKeyPage::GridParts THoltekKeyPage::PartsOf(vcl::TDrawGrid* g) {
    if (g == KeyMapGrid)
        return {KeyMapCells,   &KeyMapSelCol, &KeyMapSelRow,  &KeyMapCurrent,
                &KeyMapChoice, KeyMapSlider,  hk::KeyListSize};
    if (g == BasicGrid)
        return {BasicCells, &BasicSelCol, &BasicSelRow, &BasicCurrent, &BasicChoice, BasicSlider, BasicFunctionCount};
    return {MacroCells, &MacroSelCol, &MacroSelRow, &MacroCurrent, &MacroChoice, MacroSlider, hk::MacroSlots};
}

// Brings up one grid with the key's present function marked and scrolled into view, and forgets
// any earlier choice in it.
void THoltekKeyPage::ShowGrid(vcl::TDrawGrid* grid, vcl::TLabel* tab) {
    for (vcl::TLabel* l : {BasicGridTab, KeyMapGridTab, MacroGridTab}) SetTabLook(l, l == tab);
    // Clicking the tab of the grid already shown stops here, so a choice not yet saved and the
    // scroll position are kept.
    if (grid->Visible) return;
    Breadcrumb->Caption =
        "\\" + ProfilesTab->Caption() + "\\G" + std::to_string(SelectedKey + 1) + "\\" + tab->Caption();

    GridParts g = PartsOf(grid);
    const hk::HostRecord& r = KeyRecords[SelectedKey];
    // The entry the key holds now in the active profile, looked up in the list that belongs to
    // this grid; a negative value means there is nothing to mark.
    const int entry = grid == KeyMapGrid   ? hk::CurrentKeyListEntry(r, ActiveProfile)
                      : grid == BasicGrid ? hk::CurrentBasicFunction(r, ActiveProfile)
                                          : hk::CurrentMacro(r, ActiveProfile);
    *g.selCol = *g.selRow = *g.current = -1;
    int top = 0;
    // The break below leaves just the column loop; the test on selRow is what ends the row loop
    // after a hit. A negative entry skips the search, since blank cells hold negative values too.
    for (int row = 0; row < 40 && entry >= 0 && *g.selRow < 0; ++row)
        for (int col = 0; col < 3; ++col)
            if (g.cells[col][row] == entry) {
                *g.selCol = col;
                *g.selRow = row;
                *g.current = entry;
                // One row of context is kept above the entry: row 5 gives top row 4. With 6 rows
                // in the grid the clamp below then lowers that to 3.
                top = std::max(0, row - 1);
                break;
            }
    // The last rows stay in view: three rows show at a time.
    top = std::clamp(top, 0, std::max(0, grid->RowCount() - kVisibleRows));
    *g.choice = -1;
    // A mark left by the mouse wheel would make FollowSlider ignore the next change of the slider,
    // so it is cleared before the value is set.
    SliderEcho = false;
    g.slider->SetValue(top);
    grid->TopRow = top;
    // This comes after the slider is set, because FollowSlider selects column 0 of the top row and
    // would replace this selection.
    if (*g.selRow >= 0) grid->SelectCell(*g.selCol, *g.selRow);

    shownGrid_ = grid;
    ShowView(View);
    grid->Invalidate();
    // A hidden control cannot take the focus, and the grid may be prepared before its view is
    // shown, as MacroTabClick does.
    if (Visible && grid->Visible) grid->SetFocus();
}

void THoltekKeyPage::BasicGridTabClick(vcl::TObject*) { ShowGrid(BasicGrid, BasicGridTab); }
void THoltekKeyPage::KeyMapGridTabClick(vcl::TObject*) { ShowGrid(KeyMapGrid, KeyMapGridTab); }
void THoltekKeyPage::MacroGridTabClick(vcl::TObject*) { ShowGrid(MacroGrid, MacroGridTab); }

void THoltekKeyPage::KeyMapGridDrawCell(vcl::TObject*, int col, int row, vcl::TRect rect, vcl::TGridDrawState) {
    // The bounds test keeps the index inside the 3 by 40 cell table; a negative entry is a blank
    // cell and is left unpainted.
    const int entry = col < 3 && row < 40 ? KeyMapCells[col][row] : -1;
    if (entry < 0) return;
    const bool marked = col == KeyMapSelCol && row == KeyMapSelRow;
    vcl::TCanvas* c = BeginCell(KeyMapGrid, rect, marked, PlainCellFrame);
    const vcl::TPoint m = CellCentre(rect);
    // The centre is 98 across and 78 down in the cell, and 45 back from it in both directions
    // centres a 90-pixel icon. The name starts at 78 + 48 = 126.
    if (const vcl::TBitmap* icon = KeyIcons->Image(entry)) c->Draw(m.X - 45, m.Y - 45, icon);
    PrepareText(c);
    CentredText(c, m.X, m.Y + 48, KeyFunctionNames[static_cast<size_t>(entry)]);
    // Drawn last so that the orange frame lies over the icon and the text.
    if (marked) c->Draw(rect.Left, rect.Top, SelectedCellFrame);
}

void THoltekKeyPage::BasicGridDrawCell(vcl::TObject*, int col, int row, vcl::TRect rect, vcl::TGridDrawState) {
    const int entry = col < 3 && row < 40 ? BasicCells[col][row] : -1;
    // Entries past the end of BasicNames are skipped, as the names are indexed with the entry
    // below; BasicSubtitles must be as long as BasicNames.
    if (entry < 0 || entry >= static_cast<int>(BasicNames.size())) return;
    const bool marked = col == BasicSelCol && row == BasicSelRow;
    vcl::TCanvas* c = BeginCell(BasicGrid, rect, marked, PlainCellFrame);
    const vcl::TPoint m = CellCentre(rect);
    if (const vcl::TBitmap* icon = BasicIcons->Image(entry)) c->Draw(m.X - 45, m.Y - 45, icon);
    PrepareText(c);
    const std::string& first = BasicNames[static_cast<size_t>(entry)];
    const std::string& second = BasicSubtitles[static_cast<size_t>(entry)];
    CentredText(c, m.X, m.Y + 48, first);
    // The second line starts one text height under the first. NoSubtitle marks functions that have
    // a single line.
    if (second != functions::NoSubtitle) CentredText(c, m.X, m.Y + 48 + c->TextHeight(first), second);
    if (marked) c->Draw(rect.Left, rect.Top, SelectedCellFrame);
}

void THoltekKeyPage::MacroGridDrawCell(vcl::TObject*, int col, int row, vcl::TRect rect, vcl::TGridDrawState) {
    const int m = col < 3 && row < 40 ? MacroCells[col][row] : -1;
    if (m < 0) return;
    // While browsing no cell is framed, though the clicked cell is still remembered for the double
    // click.
    const bool marked = !MacroBrowseMode && col == MacroSelCol && row == MacroSelRow;
    vcl::TCanvas* c = BeginCell(MacroGrid, rect, marked, PlainCellFrame);
    const vcl::TPoint centre = CellCentre(rect);
    const Vexa_Struct_Macro& macro = Macros[m];
    // A slot counts as empty without a name, and also when its name contains the placeholder text
    // itself.
    const bool empty = macro.Name.empty() || macro.Name.find(EmptyMacroText) != std::string::npos;
    // Icon numbers up to 100 come from the shared icon list, higher ones from the icon store. An
    // empty slot shows the picture numbered slot + 1, so slot 0 shows picture 1.
    if (empty || macro.Icon <= 100) {
        const int tile = empty ? m + 1 : macro.Icon;
        if (shell::Icons() && tile >= 0)
            if (const vcl::TBitmap* icon = shell::Icons()->LargeIconList()->Image(tile))
                c->Draw(centre.X - 45, centre.Y - 45, icon);
    } else if (const picture::Image* large = icons::Icons().PictureOfNumber(macro.Icon, icons::IconStore::kLarge)) {
        vcl::TBitmap icon;
        icon.SetPicture(*large);
        c->Draw(centre.X - 45, centre.Y - 45, &icon);
    }
    PrepareText(c);
    const std::string caption = MacroCaption(m);
    CentredText(c, centre.X, centre.Y + 48, caption);
    // Kept for DrawGridMouseDown, which needs the caption's height to find the EDIT strip again.
    MacroTextHeight = c->TextHeight(caption);
    if (MacroBrowseMode) {
        // From the top of the cell this is 78 + 45 + 6 = 129 plus the text height, so a 16-pixel
        // caption puts the strip at 145. DrawGridMouseDown has to arrive at the same number.
        const int top = centre.Y + 45 + MacroTextHeight + 6;
        c->Draw(centre.X - kEditWidth / 2, top, EditSpotPicture);
        CentredText(c, centre.X, top + (kEditHeight - c->TextHeight(EditText)) / 2, EditText);
    }
    if (marked) c->Draw(rect.Left, rect.Top, SelectedCellFrame);
}

// Records the clicked cell as the choice that SaveClick later writes, and opens the macro editor
// when the click in the browser lands on EDIT. Nothing is sent to the keyboard here.
void THoltekKeyPage::DrawGridMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState, int X, int Y) {
    if (Button != vcl::mbLeft) return;
    auto* grid = static_cast<vcl::TDrawGrid*>(Sender);
    int col = -1, row = -1;
    if (!grid->MouseToCell(X, Y, col, row) || col > 2 || row >= 40) return;
    GridParts g = PartsOf(grid);
    const int entry = g.cells[col][row];
    const bool same = col == *g.selCol && row == *g.selRow;
    // A second click on the marked cell changes nothing, but in the macro grid it goes on, because
    // it may be a click on EDIT.
    if (same && grid != MacroGrid) return;
    if (!same) {
        // A blank macro cell keeps the old selection. In the other grids a blank cell is selected
        // with a negative choice, which SaveClick takes as no choice.
        if (grid == MacroGrid && entry < 0) return;
        *g.selCol = col;
        *g.selRow = row;
        *g.choice = entry;
        grid->Invalidate();
    }
    if (grid == MacroGrid && MacroBrowseMode && entry >= 0) {
        // The EDIT strip under the macro's name.
        const vcl::TRect cell = grid->CellRect(col, row);
        const int x = cell.Left + 98;
        // 78 + 51 is the same 129 that MacroGridDrawCell uses. Across, the strip reaches from 48
        // to 148 in the cell, edges excluded.
        const int stripTop = cell.Top + 78 + MacroTextHeight + 51;
        if (X > x - kEditWidth / 2 && X < x + kEditWidth / 2 && Y > stripTop && Y < stripTop + kEditHeight)
            OpenMacroEditor(entry);
    }
}

void THoltekKeyPage::DrawGridDblClick(vcl::TObject* Sender) {
    if (Sender == MacroGrid && MacroBrowseMode) {
        // The selection is -1 until a cell is found or clicked, so both parts are tested before
        // they index the table.
        if (MacroSelRow >= 0 && MacroSelCol >= 0 && MacroCells[MacroSelCol][MacroSelRow] >= 0)
            OpenMacroEditor(MacroCells[MacroSelCol][MacroSelRow]);
        return;
    }
    // Outside the browser a double click acts as a choice followed by SAVE: its first press has
    // already set the choice.
    SaveClick(this);
}

// ---- scrolling --------------------------------------------------------------

void THoltekKeyPage::DrawGridMouseWheelDown(vcl::TObject* Sender, vcl::TShiftState, vcl::TPoint, bool& Handled) {
    auto* grid = static_cast<vcl::TDrawGrid*>(Sender);
    Handled = true;
    // Stops once the last three rows are in view.
    if (!grid->Visible || grid->TopRow() >= grid->RowCount() - kVisibleRows) return;
    grid->TopRow = grid->TopRow() + 1;
    // Set before the slider moves, so that FollowSlider takes the change as an echo of the wheel
    // and does not select column 0.
    SliderEcho = true;
    PartsOf(grid).slider->SetValue(grid->TopRow());
}

void THoltekKeyPage::DrawGridMouseWheelUp(vcl::TObject* Sender, vcl::TShiftState, vcl::TPoint, bool& Handled) {
    auto* grid = static_cast<vcl::TDrawGrid*>(Sender);
    Handled = true;
    if (!grid->Visible || grid->TopRow() <= 0) return;
    grid->TopRow = grid->TopRow() - 1;
    SliderEcho = true;
    PartsOf(grid).slider->SetValue(grid->TopRow());
}

namespace {
// Moves the grid to the slider's position, unless the change came from the wheel, which has
// already moved the grid. The flag covers one change and is shared by the three sliders.
void FollowSlider(bool& echo, vcl::TDrawGrid* grid, vcl::TBitmapSlider* slider) {
    if (echo) {
        echo = false;
        return;
    }
    grid->TopRow = slider->GetValue();
    // This moves the grid's own selection; the framed cell comes from the page's selCol and selRow
    // fields, which stay as they are.
    grid->SelectCell(0, grid->TopRow());
}
}  // namespace

void THoltekKeyPage::KeyMapSliderChanged(vcl::TObject*) { FollowSlider(SliderEcho, KeyMapGrid, KeyMapSlider); }
void THoltekKeyPage::BasicSliderChanged(vcl::TObject*) { FollowSlider(SliderEcho, BasicGrid, BasicSlider); }
void THoltekKeyPage::MacroSliderChanged(vcl::TObject*) { FollowSlider(SliderEcho, MacroGrid, MacroSlider); }

// Moves the slider and leaves the grid to FollowSlider. Steps beyond either end are ignored, and
// with fewer than three rows every step is, since the limit is then negative.
void THoltekKeyPage::ScrollShownGrid(int step) {
    vcl::TDrawGrid* grid = ShownGrid();
    if (!grid) return;
    vcl::TBitmapSlider* slider = PartsOf(grid).slider;
    const int value = slider->GetValue() + step;
    if (value < 0 || value > grid->RowCount() - kVisibleRows) return;
    slider->SetValue(value);
}

void THoltekKeyPage::GridUpArrowMouseDown(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
    ScrollShownGrid(-1);
    ScrollUpward = true;
    // The first step comes at once, the second after 800 ms, and GridArrowTick then repeats every
    // 200 ms until the button is released.
    GridArrowTimer->Interval = 800;
    GridArrowTimer->Enabled = true;
}

void THoltekKeyPage::GridDownArrowMouseDown(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
    ScrollShownGrid(1);
    ScrollUpward = false;
    GridArrowTimer->Interval = 800;
    GridArrowTimer->Enabled = true;
}

void THoltekKeyPage::ArrowMouseUp(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
    GridArrowTimer->Enabled = false;
}

void THoltekKeyPage::GridArrowTick(vcl::TObject*) {
    // The timer rests during the step and starts again with the shorter interval, so ticks do not
    // pile up behind a slow redraw.
    GridArrowTimer->Enabled = false;
    ScrollShownGrid(ScrollUpward ? -1 : 1);
    GridArrowTimer->Interval = 200;
    GridArrowTimer->Enabled = true;
}

// ---- SAVE, DEFAULT, CANCEL -----------------------------------------------

pages::ActionOutcome THoltekKeyPage::WriteChangedKey(int key, const hk::HostRecord& held) {
    // The caller has already put the new function into KeyRecords[key]; held is the record as it
    // was before, put back if the write fails so that the page does not show a change the keyboard
    // refused.
    if (const hk::Outcome written = model_.WriteKeyRecord(key); !written) {
        // The keyboard may not hold what was sent; nothing more is sent now,
        // and the page reads the keyboard again when it is next opened.
        KeyRecords[key] = held;
        ClearTileIcons();
        ShowKeyTiles();
        return Stopped(KeyNotChangedText, written);
    }
    ShowKeyTiles();
    Invalidate();
    // The remainder gives the tile on its page, so key 13 flashes on tile 4. This relies on the
    // key's page being the one shown.
    vcl::TImage* icon = TileIcon(key % 9);
    SaveFlash->Left = icon->Left();
    SaveFlash->Top = icon->Top();
    SaveFlashTimer->Enabled = true;
    ShowView(KeysView);
    // ShowView comes before this, so the flash ends up above the controls of the keys view.
    SaveFlash->BringToFront();
    return {};
}

void THoltekKeyPage::SaveClick(vcl::TObject*) {
    // Read before the view changes, because leaving the picker can hide the grid that tells which
    // kind of choice was made.
    vcl::TDrawGrid* grid = ShownGrid();
    ShowView(KeysView);
    if (ActiveProfile == 0) {
        ShowFixedProfileBox();
        return;
    }
    // Brings a flash still running from an earlier save back to its start.
    SaveFlash->Height = 0;
    SaveFlash->Width = kFlashSize;
    const int p = ActiveProfile, k = SelectedKey;
    bool chosen = false;
    hk::HostRecord& r = KeyRecords[k];
    // An entry equal to the present one does not count as chosen, so the keyboard is not written
    // for nothing. A macro must also have a name.
    if (grid == KeyMapGrid) chosen = KeyMapChoice >= 0 && KeyMapChoice != KeyMapCurrent;
    else if (grid == BasicGrid) chosen = BasicChoice >= 0 && BasicChoice != BasicCurrent;
    else if (grid == MacroGrid)
        chosen = MacroChoice >= 0 && MacroChoice < hk::MacroSlots && MacroChoice != MacroCurrent &&
                 !Macros[MacroChoice].Name.empty();
    if (!chosen) {
        if (grid == MacroGrid) {
            ShowKeyTiles();
            Invalidate();
        }
        return;
    }
    // The record holds the slots of all profiles and is written as one, so it must have been read
    // before one slot is changed.
    if (const hk::Outcome read = model_.EnsureRecordRead(k); !read) {
        pages::EndAction(this, Stopped(KeyNotChangedText, read));
        return;
    }
    // Copied after the read and before the change, so a failed write returns to what the keyboard
    // reported.
    const hk::HostRecord held = r;
    if (grid == KeyMapGrid) hk::SetKeyListSlot(r, p, KeyMapChoice);
    else if (grid == BasicGrid) hk::SetBasicSlot(r, p, BasicChoice);
    else hk::SetMacroSlot(r, p, MacroChoice);
    pages::EndAction(this, WriteChangedKey(k, held));
}

// Puts the selected key back to its default in the active profile. Unlike SaveClick it needs no
// choice from a grid and writes even when the key is already on its default.
void THoltekKeyPage::DefaultClick(vcl::TObject*) {
    ShowView(KeysView);
    if (ActiveProfile == 0) {
        ShowFixedProfileBox();
        return;
    }
    SaveFlash->Height = 0;
    SaveFlash->Width = kFlashSize;
    const int k = SelectedKey;
    if (const hk::Outcome read = model_.EnsureRecordRead(k); !read) {
        pages::EndAction(this, Stopped(KeyNotChangedText, read));
        return;
    }
    const hk::HostRecord held = KeyRecords[k];
    hk::SetDefaultSlot(KeyRecords[k], ActiveProfile);
    pages::EndAction(this, WriteChangedKey(k, held));
}

void THoltekKeyPage::CancelClick(vcl::TObject*) { BackClick(this); }

// Grows the flash from 0 to 65 in 13 ticks; the tick after that stops the timer, folds the flash
// away and applies the current view again.
void THoltekKeyPage::SaveFlashTick(vcl::TObject*) {
    if (SaveFlash->Height < kFlashSize) {
        SaveFlash->Height = SaveFlash->Height() + 5;
        return;
    }
    SaveFlashTimer->Enabled = false;
    SaveFlash->Width = kFlashSize;
    SaveFlash->Height = 0;
    ShowView(View);
}

// ---- the macro editor -----------------------------------------------------

void THoltekKeyPage::OpenMacroEditor(int slot) {
    KeyboardMacroEditorOpening* editor = shell::Pages().Made<KeyboardMacroEditorOpening>();
    if (!editor || slot < 0 || slot >= hk::MacroSlots) return;
    MacroChoice = slot;
    // The page's position goes along so that the editor can open in its place;
    // ShowInPlaceOfMacroEditor later takes a position back in the same way.
    editor->OpenKeyboardMacro(slot, 1, Left, Top, platform::ExeDir() + "Device\\" + ModelCaption->Caption() + "b.png");
    Hide();
}

void THoltekKeyPage::ShowMacroCommitted(int, bool emptied) {
    // A written macro shows on its keys when the page shows again; an
    // emptied one took its keys back to their defaults.
    if (!emptied) return;
    ShowKeyTiles();
    Repaint();
}

void THoltekKeyPage::ShowInPlaceOfMacroEditor(int left, int top) {
    // The place is set before Show, so the page does not appear at its old position first. View
    // still holds the view it was left in.
    Top = top;
    Left = left;
    ShowView(View);
    Show();
}
