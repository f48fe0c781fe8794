// Wheel events of the macro lists' list box, and its missing scroll bar.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "controls/SliderListBox.h"
#include "support/Ui.h"

using namespace vcl;

namespace {
struct ListPage : ::testing::Test {
    // The page owns the controls made on it, so the list is a plain pointer that is good only as
    // long as the page is.
    std::unique_ptr<TForm> page{NewForm<TForm>()};
    TSliderListBox* list = nullptr;
    std::vector<std::string> seen;
    int delta = 0;
    TPoint pos;

    void SetUp() override {
        page->SetBounds(0, 0, 300, 300);
        list = new TSliderListBox(page.get());
        // 116 is twice the row height of 58, so exactly two rows fit; the expected top rows in the
        // tests below rest on this.
        list->SetBounds(10, 10, 200, 116);
        list->ItemHeight = 58;
        for (int i = 0; i < 30; ++i) list->Items->Add("Delay time" + IntToStr(i) + "ms");
    }
    // Puts recording handlers in place of the list's wheel handlers. Only the up and down handlers
    // set the handled flag; the general one leaves it as it came.
    void Bind(bool handle) {
        list->OnMouseWheelUp = [this, handle](TObject*, TShiftState, TPoint, bool& handled) {
            seen.push_back("up");
            handled = handle;
        };
        list->OnMouseWheelDown = [this, handle](TObject*, TShiftState, TPoint, bool& handled) {
            seen.push_back("down");
            handled = handle;
        };
        list->OnMouseWheel = [this](TObject*, TShiftState, int d, TPoint p, bool&) {
            seen.push_back("wheel");
            delta = d;
            pos = p;
        };
    }
};
}  // namespace

TEST_F(ListPage, WheelFiresUpOrDownThenTheGeneralEvent) {
    Bind(true);
    // From row 5 the list could scroll either way, so the unchanged top row at the end shows that
    // neither turn moved it.
    list->TopIndex = 5;
    testsupport::Wheel(list, 120);
    EXPECT_EQ(seen, (std::vector<std::string>{"up", "wheel"}));
    EXPECT_EQ(delta, 120);
    seen.clear();
    testsupport::Wheel(list, -120);
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "wheel"}));
    // -120 as an unsigned 16-bit number: 65536 - 120 = 65416.
    EXPECT_EQ(delta, 65416) << "the high word taken unsigned";
    QPoint global = list->Widget()->mapToGlobal(QPoint(100, 58));
    // The position is in screen coordinates, cut to 16 bits each: -5 would arrive as 65531.
    EXPECT_EQ(pos, (TPoint{global.x() & 0xFFFF, global.y() & 0xFFFF}));
    EXPECT_EQ(list->TopIndex, 5) << "handled: the list does not scroll";
}

TEST_F(ListPage, UnhandledWheelScrollsTheListAsUsual) {
    testsupport::Wheel(list, -120);  // only the constructor's empty handlers
    // One notch moves the list three rows, and the notch back returns it to row 0. The events
    // still fire when their handlers leave the turn unhandled.
    EXPECT_EQ(list->TopIndex, 3);
    Bind(false);
    testsupport::Wheel(list, 120);
    EXPECT_EQ(seen, (std::vector<std::string>{"up", "wheel"}));
    EXPECT_EQ(list->TopIndex, 0);
}

TEST_F(ListPage, NeverShowsAScrollBarOfItsOwn) {
    auto* plain = new TListBox(page.get());
    plain->SetBounds(0, 0, 100, 50);
    plain->Items->Assign(list->Items->List());
    EXPECT_TRUE(plain->ScrollBarShown()) << "an ordinary list box shows one when the lines do not fit";
    EXPECT_FALSE(list->ScrollBarShown());
    // At this height all 30 rows fit (30 * 58 = 1740). The 200 added rows then overflow it, and
    // the smaller height overflows it further; no step may bring up a bar.
    list->Height = 2000;
    for (int i = 0; i < 200; ++i) list->Items->Add("x");
    list->Height = 100;
    EXPECT_FALSE(list->ScrollBarShown());
}

TEST_F(ListPage, OwnerDrawingGetsEachVisibleLine) {
    std::vector<int> drawn;
    list->Style = lbOwnerDrawFixed;
    list->TopIndex = 4;
    // Row 5 is already in view, so selecting it leaves the top row at 4, which the expected
    // rectangles count from: row 5 starts at (5 - 4) * 58 = 58.
    list->ItemIndex = 5;
    list->OnDrawItem = [&](TWinControl*, int index, TRect rect, TOwnerDrawState state) {
        drawn.push_back(index);
        EXPECT_EQ(rect.Top, (index - 4) * 58);
        EXPECT_EQ(bool(state & odSelected), index == 5);
    };
    // Grabbing the page's picture makes the list draw its rows.
    testsupport::Grab(page.get());
    EXPECT_EQ(drawn, (std::vector<int>{4, 5}));
}

TEST_F(ListPage, TheSelectedRowScrollsIntoView) {
    struct Case {
        int top, select, expectedTop;
    };
    // Two rows fit: a row below the view becomes its last, one above its
    // first, one inside leaves the view where it is.
    const Case cases[] = {{0, 10, 9}, {12, 3, 3}, {5, 6, 5}, {5, 5, 5}, {5, -1, 5}};
    for (const Case& c : cases) {
        // The top row is set first, because what the selection does depends on the view it finds.
        // From top 0, selecting row 10 gives 10 - 2 + 1 = 9; selecting -1, no row, moves nothing.
        list->TopIndex = c.top;
        list->ItemIndex = c.select;
        EXPECT_EQ(list->TopIndex, c.expectedTop) << c.top << " -> " << c.select;
    }
}

TEST_F(ListPage, TheLastRowScrollsNoHigherThanTheBottomLine) {
    struct Case {
        int rows, top, expectedTop;
    };
    // Two rows fit: the top row goes no further than rows - 2.
    const Case cases[] = {{30, 29, 28}, {30, 28, 28}, {3, 2, 1}, {2, 1, 0}, {1, 5, 0}, {0, 3, 0}};
    for (const Case& c : cases) {
        list->Items->Clear();
        for (int i = 0; i < c.rows; ++i) list->Items->Add("row");
        // With one row the limit would be 1 - 2 = -1, so it is held at 0, as it is for an empty
        // list.
        list->TopIndex = c.top;
        EXPECT_EQ(list->TopIndex, c.expectedTop) << c.rows << " rows, top " << c.top;
    }
    // Rows taken away below the view bring the first rows back into it.
    list->Items->Clear();
    for (int i = 0; i < 3; ++i) list->Items->Add("row");
    list->TopIndex = 1;
    // Rows 1 and 2 were in view. Two rows are left and the limit is now 0, so the delete itself
    // must move the top row back.
    list->Items->Delete(2);
    EXPECT_EQ(list->TopIndex, 0);
}

TEST_F(ListPage, ADoubleClickLeavesTheFocusWhereItsHandlerPutIt) {
    page->Show();
    auto* box = new TEdit(page.get());
    box->SetBounds(10, 200, 100, 24);
    box->Text = "1";
    // The handler moves the focus in the middle of the double click; the mouse events that follow
    // it must not pull the focus back to the list.
    list->OnDblClick = [box](TObject*) { box->SetFocus(); };
    testsupport::DoubleClick(list, QPoint(50, 20));
    EXPECT_EQ(page->Widget()->window()->focusWidget(), box->Widget());
    EXPECT_EQ(box->LineEdit()->selectedText(), "1");  // typing replaces it
    // A single click takes the focus back to the list.
    testsupport::Click(list, QPoint(50, 20));
    EXPECT_EQ(page->Widget()->window()->focusWidget(), list->Widget());
}
