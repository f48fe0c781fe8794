// Enter and leave on pictures, and the click order of the mouse events.
#include <gtest/gtest.h>

#include "controls/HoverImage.h"
#include "support/Ui.h"

using namespace vcl;

// The image lies on a panel that records its own enter, so an enter passed on to the parent would
// put "panel" among the entries. Each handler also compares the sender, and a wrong one shows up
// as "?".
TEST(HoverImage, EnterAndLeaveFireTheirEventsAndStopThere) {
    std::unique_ptr<TForm> page(NewForm<TForm>());
    auto* panel = new TPanel(page.get());
    panel->SetBounds(0, 0, 100, 100);
    auto* image = new THoverImage(panel);
    image->SetBounds(10, 10, 20, 20);
    std::vector<std::string> seen;
    image->OnMouseEnter = [&](TObject* s) { seen.push_back(s == image ? "enter" : "?"); };
    image->OnMouseLeave = [&](TObject* s) { seen.push_back(s == image ? "leave" : "?"); };
    panel->OnMouseEnter = [&](TObject*) { seen.push_back("panel"); };
    for (int i = 0; i < 3; ++i) {
        testsupport::Enter(image);
        testsupport::Leave(image);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "leave", "enter", "leave", "enter", "leave"}));

    // The count stays at the 6 entries of the three rounds above.
    auto* plain = new THoverImage(panel);  // no handlers: nothing happens
    testsupport::Enter(plain);
    testsupport::Leave(plain);
    EXPECT_EQ(seen.size(), 6u);
}

TEST(Control, MouseEventsComeInTheClassLibrarysOrder) {
    std::unique_ptr<TForm> page(NewForm<TForm>());
    auto* tile = new TImage(page.get());
    tile->SetBounds(0, 0, 50, 50);
    std::vector<std::string> seen;
    tile->OnMouseDown = [&](TObject*, TMouseButton, TShiftState s, int, int) {
        seen.push_back(s & ssDouble ? "down2" : "down");
    };
    tile->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { seen.push_back("up"); };
    tile->OnClick = [&](TObject*) { seen.push_back("click"); };
    tile->OnDblClick = [&](TObject*) { seen.push_back("dbl"); };
    testsupport::DoubleClick(tile);
    // The click comes before the button's up event. The second press gives the double click first,
    // then a down with ssDouble set, and no second click.
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "click", "up", "dbl", "down2", "up"}));

    seen.clear();
    testsupport::Press(tile, QPoint(5, 5));
    // x = 80 lies beyond the 50 pixel wide tile, yet the up event still reaches it. The right
    // button's press and release give down and up, but no click either.
    testsupport::Release(tile, QPoint(80, 5));  // released outside: no click
    testsupport::Click(tile, QPoint(5, 5), Qt::RightButton);
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "down", "up"}));
}
