// Labels, edit boxes with key filtering, grids, progress bars, radio buttons.
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "platform/vcl/Widgets.h"
#include "support/Ui.h"

using namespace vcl;

namespace {
// The box around pixels that differ from the background colour.
QRect Ink(const QImage& image, QRgb background) {
    // The box starts out null, and uniting a null QRect with another gives the other, so the
    // result is empty when no pixel differs. The masks leave alpha out of the comparison.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF)) box |= QRect(x, y, 1, 1);
    return box;
}

void Type(TWinControl* c, int key, const QString& text, Qt::KeyboardModifiers m = Qt::NoModifier) {
    // sendEvent delivers at once and does not take the event over, so both events can live on the
    // stack and the handlers have run when Type returns.
    QKeyEvent press(QEvent::KeyPress, key, m, text);
    QApplication::sendEvent(c->Widget(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, m, text);
    QApplication::sendEvent(c->Widget(), &release);
}
}  // namespace

TEST(Label, DrawsItsCaptionAlignedInItsFontAndColour) {
    std::unique_ptr<TForm> page(NewForm<TForm>());
    page->SetBounds(0, 0, 400, 60);
    page->Color = clBlack;
    auto* ok = new TLabel(page.get());
    ok->SetBounds(100, 10, 200, 25);
    ok->Caption = "O K";
    ok->Font->Name = "Tahoma";
    // A negative Height is the character height in pixels. At 96 pixels per inch, 15 pixels are 15
    // x 72 / 96 = 11.25 points, which Size reports as 11.
    ok->Font->Height = -15;
    ok->Font->Color = clWhite;
    ok->Font->Style = fsBold;
    ok->Alignment = taCenter;
    ok->Transparent = true;
    // The label is transparent over a black page, so the only pixels that count as ink are those
    // of its text.
    QRect ink = Ink(testsupport::Grab(page.get()), qRgb(0, 0, 0));
    ASSERT_FALSE(ink.isEmpty()) << "Tahoma falls back to an installed font";
    // The label covers x 100 to 299, so centred text has its middle near 200 and right-aligned
    // text ends near 299.
    EXPECT_NEAR(ink.center().x(), 200, 3);
    EXPECT_GE(ink.top(), 10);
    EXPECT_LE(ink.bottom(), 35);
    EXPECT_EQ(ok->Font->Size, 11);

    ok->Alignment = taRightJustify;
    EXPECT_NEAR(Ink(testsupport::Grab(page.get()), qRgb(0, 0, 0)).right(), 299, 3);
    ok->Transparent = false;
    ok->Color = clBlue;
    QImage filled = testsupport::Grab(page.get());
    // One point lies just inside the label's corner, clear of the right-aligned text, and the
    // other just outside its left edge. Together they show that the fill covers the label and
    // stops there.
    EXPECT_EQ(filled.pixel(101, 11), qRgb(0, 0, 255));
    EXPECT_EQ(filled.pixel(99, 11), qRgb(0, 0, 0));
}

TEST(Label, UntransparentLabelWithoutColourTakesItsParentsColour) {
    std::unique_ptr<TForm> page(NewForm<TForm>());
    page->SetBounds(0, 0, 100, 40);
    page->Color = RGB(10, 20, 30);
    auto* label = new TLabel(page.get());
    // The label covers the whole page, so the pixel read below belongs to the label. RGB and qRgb
    // pack their channels in different orders, so the three unequal values would also show a red
    // and blue swap.
    label->SetBounds(0, 0, 100, 40);
    EXPECT_EQ(testsupport::Grab(page.get()).pixel(50, 20), qRgb(10, 20, 30));
}

TEST(Edit, KeyHandlersFilterAndReplaceCharacters) {
    std::unique_ptr<TForm> page(NewForm<TForm>());
    auto* delay = new TEdit(page.get());
    int changes = 0;
    delay->OnChange = [&](TObject*) { ++changes; };
    delay->OnKeyPress = [](TObject*, char32_t& key) {
        // Setting the key to 0 drops the character. Backspace arrives here as character 8 and has
        // to be let through, or it could not delete.
        if (!((key >= '0' && key <= '9') || key == 8)) key = 0;
    };
    Type(delay, Qt::Key_1, "1");
    Type(delay, Qt::Key_A, "a");
    Type(delay, Qt::Key_2, "2");
    Type(delay, Qt::Key_Space, " ");
    Type(delay, Qt::Key_Backspace, "\b");
    Type(delay, Qt::Key_7, "7");
    EXPECT_EQ(delay->Text(), "17");
    // The text goes "1", "12", "1", "17", which makes four changes; the rejected "a" and space
    // raise none.
    EXPECT_EQ(changes, 4);

    auto* capture = new TEdit(page.get());
    std::vector<WORD> downs;
    // The key is noted before it is cleared. Clearing it on the way down also keeps the character
    // out, so neither the tab nor the space reaches the text.
    capture->OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
        downs.push_back(key);
        if (key == VK_TAB || key == VK_SPACE) key = 0;
    };
    capture->OnKeyPress = [](TObject*, char32_t& key) {
        if (key >= 'a' && key <= 'z') key = key - 'a' + 'A';
    };
    Type(capture, Qt::Key_Tab, "\t");
    Type(capture, Qt::Key_Space, " ");
    Type(capture, Qt::Key_Q, "q");
    // The keypad modifier makes this VK_NUMPAD0 instead of '0' in OnKeyDown, while the character
    // typed is still "0".
    Type(capture, Qt::Key_0, "0", Qt::KeypadModifier);
    EXPECT_EQ(capture->Text(), "Q0");
    EXPECT_EQ(downs, (std::vector<WORD>{VK_TAB, VK_SPACE, 'Q', VK_NUMPAD0}));
}

// The program puts a value in a box and the focus on it: typing replaces
// the value instead of adding to it.
TEST(Edit, TheProgramsFocusSelectsTheTextSoTypingReplacesIt) {
    std::unique_ptr<TForm> page(NewForm<TForm>());
    // The page has to be visible, since a Qt widget in a hidden window does not hold the focus.
    page->Show();
    auto* delay = new TEdit(page.get());
    auto* other = new TEdit(page.get());
    delay->Text = "1";
    delay->SetFocus();
    Type(delay, Qt::Key_2, "2");
    Type(delay, Qt::Key_5, "5");
    EXPECT_EQ(delay->Text(), "25");
    // Focus set again on the box that has it keeps the caret where it is.
    delay->SetFocus();
    Type(delay, Qt::Key_0, "0");
    EXPECT_EQ(delay->Text(), "250");
    // The focus has to leave the box and come back before its text is selected again, so the 7
    // replaces all of "250".
    other->SetFocus();
    delay->SetFocus();
    Type(delay, Qt::Key_7, "7");
    EXPECT_EQ(delay->Text(), "7");
}

TEST(Edit, MaxLengthLimitsTypingButNotTextTheProgramSets) {
    std::unique_ptr<TForm> page(NewForm<TForm>());
    auto* key = new TEdit(page.get());
    key->MaxLength = 1;
    Type(key, Qt::Key_A, "a");
    Type(key, Qt::Key_B, "b");
    EXPECT_EQ(key->Text(), "a");
    // Five characters stay whole despite the limit of 1, and setting them does not change the
    // limit.
    key->Text = "num 0";
    EXPECT_EQ(key->Text(), "num 0");
    EXPECT_EQ(key->MaxLength, 1);
    // A MaxLength of 0 means no limit.
    key->MaxLength = 0;
    key->Text = "";
    Type(key, Qt::Key_A, "a");
    Type(key, Qt::Key_B, "b");
    EXPECT_EQ(key->Text(), "ab");
}

// Removing a control detaches the bridges that feed its widget's events to
// it; a search that took the widget's scroll bars or helpers for bridges
// would write into them.
TEST(Edit, OnlyItsEventBridgeIsFoundAsABridge) {
    std::unique_ptr<TForm> page(NewForm<TForm>());
    auto* edit = new TEdit(page.get());
    auto* list = new TListBox(page.get());
    // With only one child, the search below would prove nothing about telling bridges from
    // helpers.
    ASSERT_GT(edit->Widget()->children().size(), 1) << "the line edit's own helpers are there too";
    const auto bridges = edit->Widget()->findChildren<detail::NativeBridge*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(bridges.size(), 1);
    EXPECT_EQ(bridges[0]->Control(), edit);
    // This search goes down through all levels, not just the direct children, so nested helpers
    // are covered too.
    EXPECT_TRUE(list->Widget()->findChildren<detail::NativeBridge*>().isEmpty()) << "a scroll bar is no bridge";
}

TEST(DrawGrid, PressSelectsTheCellBeforeTheHandlerAndCellsAreOwnerDrawn) {
    std::unique_ptr<TForm> page(NewForm<TForm>());
    page->SetBounds(0, 0, 700, 700);
    auto* grid = new TDrawGrid(page.get());
    grid->SetBounds(5, 27, 588, 588);
    grid->ColCount = 3;
    grid->RowCount = 12;
    grid->DefaultColWidth = 196;
    grid->DefaultRowHeight = 196;
    // No cell has the index -1, so the check fails if the handler does not run.
    std::pair<int, int> atPress{-1, -1};
    grid->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { atPress = {grid->Col, grid->Row}; };
    // With cells of 196 pixels, x = 400 falls in column 2 (392 to 587) and y = 210 in row 1 (196
    // to 391).
    testsupport::Click(grid, QPoint(400, 210));
    EXPECT_EQ(atPress, std::make_pair(2, 1));

    // Rows 9 to 11 are the last three and fill the 588 pixels of height exactly, so 3 x 3 = 9
    // cells are drawn. Their rectangles count from the top visible row, so row 9 starts at y = 0.
    grid->TopRow = 9;
    std::vector<std::pair<int, int>> drawn;
    grid->OnDrawCell = [&](TObject*, int c, int r, TRect rect, TGridDrawState) {
        drawn.push_back({c, r});
        EXPECT_EQ(rect, Bounds(c * 196, (r - 9) * 196, 196, 196));
    };
    testsupport::Grab(page.get());
    EXPECT_EQ(drawn.size(), 9u);
    EXPECT_EQ(drawn.front(), std::make_pair(0, 9));
    int c, r;
    // y = 400 is in the third visible row, 400 / 196 = 2, and 9 + 2 = 11.
    EXPECT_TRUE(grid->MouseToCell(10, 400, c, r));
    EXPECT_EQ(std::make_pair(c, r), std::make_pair(0, 11));
}

TEST(DrawGrid, ADragWithTheLeftButtonSelectsEveryCellOnItsWay) {
    std::unique_ptr<TForm> page(NewForm<TForm>());
    auto* grid = new TDrawGrid(page.get());
    grid->SetBounds(0, 0, 400, 400);
    grid->ColCount = 40;
    grid->RowCount = 40;
    grid->DefaultColWidth = 9;
    grid->DefaultRowHeight = 9;
    // A 9-pixel cell and its 1-pixel line repeat every 10 pixels, so at() gives the middle of a
    // cell and the 40 x 40 cells fill the grid.
    grid->GridLineWidth = 1;
    std::vector<std::pair<int, int>> selected;
    grid->OnSelectCell = [&](TObject*, int c, int r, bool&) { selected.push_back({c, r}); };
    auto at = [](int c, int r) { return QPoint(10 * c + 4, 10 * r + 4); };
    using Cells = std::vector<std::pair<int, int>>;

    testsupport::Press(grid, at(2, 2));
    testsupport::MoveMouse(grid, at(2, 2) + QPoint(3, 3), Qt::LeftButton);  // within the same cell
    testsupport::MoveMouse(grid, at(6, 4), Qt::LeftButton);                  // a quick move
    testsupport::MoveMouse(grid, at(6, 2), Qt::LeftButton);
    testsupport::MoveMouse(grid, QPoint(600, 600), Qt::LeftButton);  // off the cells: nothing
    // The press gives {2, 2}. The quick move to {6, 4} is filled in one column at a time, the row
    // rising by half a cell per step and halves rounding up: 2.5 to 3, 3, 3.5 to 4, 4. Going back
    // up adds {6, 3} and {6, 2}.
    EXPECT_EQ(selected, (Cells{{2, 2}, {3, 3}, {4, 3}, {5, 4}, {6, 4}, {6, 3}, {6, 2}}));
    testsupport::Release(grid, at(6, 2));

    // Hovering, a right-button drag and a left press outside the cells select nothing.
    selected.clear();
    testsupport::MoveMouse(grid, at(9, 9));
    testsupport::Press(grid, at(9, 9), Qt::RightButton);
    testsupport::MoveMouse(grid, at(12, 9), Qt::RightButton);
    testsupport::Release(grid, at(12, 9), Qt::RightButton);
    EXPECT_TRUE(selected.empty());
    // Each column now takes 5 + 1 = 6 pixels, and 40 x 6 = 240.
    grid->DefaultColWidth = 5;  // the cells now end at x = 240
    testsupport::Press(grid, QPoint(300, 4));
    // This point is in cell {0, 0}, but a drag that began outside the cells selects nothing even
    // when it enters them.
    testsupport::MoveMouse(grid, QPoint(4, 4), Qt::LeftButton);
    EXPECT_TRUE(selected.empty());
}

TEST(DrawGrid, UnhandledWheelMovesTheSelectedRow) {
    std::unique_ptr<TForm> page(NewForm<TForm>());
    auto* grid = new TDrawGrid(page.get());
    grid->RowCount = 4;
    // -120 is one wheel notch towards the user, which moves the selection from row 0 to row 1.
    testsupport::Wheel(grid, -120);
    EXPECT_EQ(grid->Row, 1);
    bool seen = false;
    // Setting handled to true holds back the grid's own step, so the row stays at 1 after the
    // second notch.
    grid->OnMouseWheelDown = [&](TObject*, TShiftState, TPoint, bool& handled) { seen = handled = true; };
    testsupport::Wheel(grid, -120);
    EXPECT_TRUE(seen);
    EXPECT_EQ(grid->Row, 1);
}

TEST(SmallControls, ProgressBarClampsAndRadioButtonsExcludeEachOther) {
    std::unique_ptr<TForm> page(NewForm<TForm>());
    auto* bar = new TProgressBar(page.get());
    bar->Max = 21;
    bar->Position = 30;
    EXPECT_EQ(bar->Position, 21);
    bar->Position = -1;
    EXPECT_EQ(bar->Position, 0);

    // Each new position is drawn before the caller goes on, without the event loop.
    struct Paints : QObject {
        int count = 0;
        // Returning false lets the paint event go on to the bar, so counting does not stop the
        // drawing.
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++count;
            return false;
        }
    } paints;
    page->Show();
    // The paints caused by showing the page are worked off before the filter is installed, so the
    // count starts at 0.
    QCoreApplication::processEvents();
    bar->Widget()->installEventFilter(&paints);
    bar->Position = 5;
    // No events are processed between the assignment and this check, so a paint that was merely
    // queued would leave the count at 0. Setting the same position again must not draw.
    EXPECT_EQ(paints.count, 1);
    bar->Position = 5;
    EXPECT_EQ(paints.count, 1);

    auto* panel = new TPanel(page.get());
    TRadioButton* radios[4];
    // The reference to the pointer is needed to fill the array; a plain copy would leave its
    // elements unset.
    for (auto*& r : radios) r = new TRadioButton(panel);
    auto* elsewhere = new TRadioButton(page.get());
    // This button is checked before those in the panel, so it would lose its mark if the groups
    // were not kept apart by parent.
    elsewhere->Checked = true;
    radios[0]->Checked = true;
    testsupport::Click(radios[2]);
    EXPECT_FALSE(radios[0]->Checked);
    EXPECT_TRUE(radios[2]->Checked);
    EXPECT_TRUE(elsewhere->Checked) << "another parent is another group";
}
