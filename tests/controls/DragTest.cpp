// Drag and drop in the class library's shape: automatic drags from a press
// and a move, the questions to the controls under the mouse, and the drop.
#include <gtest/gtest.h>

#include "support/Ui.h"

using namespace vcl;

namespace {

// A page with a drag source at (10,10), a target at (200,100) that answers drag questions, and
// another panel that has no drag handlers. The handlers append one line per event to seen, so a
// test compares the whole sequence, order and coordinates included.
struct DragPage : ::testing::Test {
    std::unique_ptr<TForm> page{NewForm<TForm>()};
    TImage* source = nullptr;
    TPanel* target = nullptr;
    TPanel* other = nullptr;
    std::vector<std::string> seen;
    bool accept = true;

    void SetUp() override {
        page->SetBounds(100, 100, 400, 300);
        page->Show();
        source = new TImage(page.get());
        source->SetBounds(10, 10, 50, 50);
        source->DragMode = dmAutomatic;
        target = new TPanel(page.get());
        target->SetBounds(200, 100, 100, 100);
        other = new TPanel(page.get());
        other->SetBounds(10, 200, 50, 50);
        source->OnStartDrag = [this](TObject*, TDragObject*&) { seen.push_back("start"); };
        // A null t means that no control took the drop. The point is then in the source's
        // coordinates, while after a drop it is in the target's.
        source->OnEndDrag = [this](TObject*, TObject* t, int x, int y) {
            seen.push_back(std::string("end ") +
                           (!t            ? "none "
                            : t == target ? "target "
                                          : "? ") +
                           std::to_string(x) + "," + std::to_string(y));
        };
        source->OnClick = [this](TObject*) { seen.push_back("click"); };
        // The state is logged as its number: 0 on entering the target, 2 on a further move over
        // it, 1 on leaving.
        target->OnDragOver = [this](TObject*, TObject* s, int x, int y, TDragState st, bool& a) {
            seen.push_back(std::string("over ") + (s == source ? "" : "? ") + std::to_string(st) + " " +
                           std::to_string(x) + "," + std::to_string(y));
            a = accept;
        };
        target->OnDragDrop = [this](TObject*, TObject* s, int x, int y) {
            seen.push_back(std::string("drop ") + (s == source ? "" : "? ") + std::to_string(x) + "," +
                           std::to_string(y));
        };
    }
};

}  // namespace

TEST_F(DragPage, ADragEndsWithADropOnTheAcceptingControl) {
    testsupport::Drag(source, {5, 5}, target, {30, 40});
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "over 0 30,40", "drop 30,40", "end target 30,40"}));
    EXPECT_FALSE(source->IsDragging());
}

TEST_F(DragPage, ARefusedDropOrAControlWithoutAnswerTakesNothing) {
    accept = false;
    testsupport::Drag(source, {5, 5}, target, {30, 40});
    // The point (30,40) on the target is (230,140) on the page, and less the source's corner
    // (10,10) that gives 220,130.
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "over 0 30,40", "end none 220,130"}));
    seen.clear();
    // This panel has no OnDragOver, so nothing is logged between start and end, and having no
    // handler counts as a refusal.
    testsupport::Drag(source, {5, 5}, other, {10, 10});
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "end none 10,200"}));
}

TEST_F(DragPage, APressThatHardlyMovesStaysAClick) {
    testsupport::Press(source, {5, 5});
    // A move of 2 pixels across and 1 down is too short to start a drag, so the release still
    // makes a click. The other tests move 10 pixels to start one.
    testsupport::MoveMouse(source, {7, 6}, Qt::LeftButton);
    testsupport::Release(source, {7, 6});
    EXPECT_EQ(seen, (std::vector<std::string>{"click"}));
}

TEST_F(DragPage, MovesOverTheTargetAskAgainAndLeavingTellsIt) {
    testsupport::Press(source, {5, 5});
    testsupport::MoveMouse(source, {15, 5}, Qt::LeftButton);
    // Every mouse event here is sent to the source, which was pressed, so a point on the target
    // must first be turned into source coordinates: (10,10) on the target becomes (200,100).
    const auto onSource = [this](QPoint onTarget) {
        return source->Widget()->mapFromGlobal(target->Widget()->mapToGlobal(onTarget));
    };
    testsupport::MoveMouse(source, onSource({10, 10}), Qt::LeftButton);
    testsupport::MoveMouse(source, onSource({20, 10}), Qt::LeftButton);
    EXPECT_TRUE(source->IsDragging());
    // Back over the source the pointer is at (25,15) on the page. The target hears of the leave in
    // its own coordinates, hence -175,-85.
    testsupport::MoveMouse(source, {15, 5}, Qt::LeftButton);
    testsupport::Release(source, {15, 5});
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "over 0 10,10", "over 2 20,10", "over 1 -175,-85",
                                              "end none 15,5"}));
}

TEST_F(DragPage, ADestroyedTargetIsForgotten) {
    testsupport::Press(source, {5, 5});
    testsupport::MoveMouse(source, {15, 5}, Qt::LeftButton);
    testsupport::MoveMouse(source, source->Widget()->mapFromGlobal(target->Widget()->mapToGlobal(QPoint(5, 5))),
                           Qt::LeftButton);
    // The target goes while the drag is over it, so the release must end the drag without calling
    // into the destroyed control. The member is cleared as well because the fixture's handlers
    // still read it.
    delete target;
    target = nullptr;
    testsupport::Release(source, {15, 5});
    EXPECT_EQ(seen.back(), "end none 15,5");
}
