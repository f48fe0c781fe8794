// The slider control: change events of SetValue and of the mouse.
#include <gtest/gtest.h>

#include "controls/BitmapSlider.h"
#include "support/Ui.h"

using namespace vcl;

namespace {
struct SliderPage : ::testing::Test {
    std::unique_ptr<TForm> page{NewForm<TForm>()};
    TBitmapSlider* slider = nullptr;
    std::vector<std::pair<int, bool>> changes;  // value, Dragging

    void SetUp() override {
        page->SetBounds(0, 0, 500, 100);
        slider = new TBitmapSlider(page.get());
        slider->SetGeometry(100, 20, 300, 12, 100, 20, 29, 12, true, clFuchsia, false);
        EXPECT_TRUE(slider->LoadTrackBitmap(platform::ExeDir() + "Device\\Rscrollbar.bmp"));
        EXPECT_TRUE(slider->LoadThumbBitmap(platform::ExeDir() + "Device\\Rthumb.bmp"));
        slider->SetRange(0, 1000, false);
        slider->OnChange = [this](TObject* s) {
            auto* sl = static_cast<TBitmapSlider*>(s);
            changes.push_back({sl->GetValue(), sl->Dragging});
        };
    }
};
}  // namespace

TEST_F(SliderPage, SetValueTruncatesClampsAndFiresOnce) {
    EXPECT_EQ(slider->Left, 100);
    EXPECT_EQ(slider->Width, 300);
    EXPECT_TRUE(slider->TrackBitmap->Transparent);
    EXPECT_EQ(slider->ThumbBitmap->TransparentColor, clFuchsia);
    slider->SetValue(5);
    slider->SetValue(5000);
    slider->SetValue(-1);
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{4, false}, {1000, false}, {0, false}}));
}

TEST_F(SliderPage, PressAndReleaseWithoutMovingFiresOnceNotDragging) {
    slider->SetValue(500);
    changes.clear();
    testsupport::Press(slider, QPoint(5, 5));
    EXPECT_TRUE(slider->Dragging);
    EXPECT_TRUE(changes.empty()) << "a press on the track does not move the thumb";
    testsupport::Release(slider, QPoint(5, 5));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].first, slider->GetValue());
    EXPECT_FALSE(changes[0].second);
}

TEST_F(SliderPage, DragFiresOnEveryMoveThenOnRelease) {
    testsupport::Press(slider, QPoint(0, 5));
    testsupport::MoveMouse(slider, QPoint(136, 5), Qt::LeftButton);  // 136/271 of the travel
    testsupport::MoveMouse(slider, QPoint(900, 5), Qt::LeftButton);  // outside: clamped
    testsupport::Release(slider, QPoint(900, 5));
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0], std::make_pair(int(136 * 1000.0 / 271 + 0.5), true));
    EXPECT_EQ(changes[1], std::make_pair(1000, true));
    EXPECT_EQ(changes[2], std::make_pair(1000, false));
}

// The drawing that follows a drag on screen must not run the arithmetic
// again: at 1000 values over 271 pixels a second run turns 7 into 4, so a
// page that wrote the 7 of the release would read 4 back afterwards.
TEST_F(SliderPage, TheRepaintAfterADragKeepsTheValueReported) {
    page->Show();
    testsupport::ProcessPosted();
    testsupport::Press(slider, QPoint(0, 5));
    testsupport::MoveMouse(slider, QPoint(2, 5), Qt::LeftButton);
    testsupport::Release(slider, QPoint(2, 5));
    testsupport::ProcessPosted();  // the drawing the moves asked for
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1], std::make_pair(7, false));
    EXPECT_EQ(slider->GetValue(), 7);
    page->Hide();
}
