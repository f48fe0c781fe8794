// The slider's value arithmetic on its own: truncation, clamping, and a
// range whose ends meet.
#include <gtest/gtest.h>

#include "controls/BitmapSliderModel.h"

using vcl::BitmapSliderModel;

namespace {
// The parameter panel's slider: 300x12 track at (100, 20), 29x12 thumb.
BitmapSliderModel Horizontal(int min, int max) {
    BitmapSliderModel m;
    // The arguments are the track's place and size, the thumb's place and size, and whether the
    // slider is vertical. The thumb can travel 300 - 29 = 271 pixels, the divisor in the expected
    // values below. Recalculate is left to the caller, so a test can look at the state before it.
    m.Place(100, 20, 300, 12, 100, 20, 29, 12, false);
    m.PutMin(min);
    m.PutMax(max);
    return m;
}
// A grid scroll bar: 22x546 track at (593, 48), 20x50 thumb.
BitmapSliderModel Vertical(int min, int max) {
    BitmapSliderModel m;
    // Here the travel is 546 - 50 = 496 pixels, so ThumbY runs from 48 to 544.
    m.Place(593, 48, 22, 546, 593, 48, 20, 50, true);
    m.PutMin(min);
    m.PutMax(max);
    return m;
}
}  // namespace

TEST(SliderModel, StartsAtOneToTenReadingZeroUntilPainted) {
    BitmapSliderModel m = Horizontal(1, 10);
    BitmapSliderModel fresh;
    EXPECT_EQ(fresh.Min, 1);
    EXPECT_EQ(fresh.Max, 10);
    EXPECT_EQ(fresh.GetValue(), 0);
    m.Recalculate();
    EXPECT_EQ(m.GetValue(), 1);
}

TEST(SliderModel, ValueFiveOfAThousandReadsBackFour) {
    BitmapSliderModel m = Horizontal(0, 1000);
    // 5 x 271 / 1000 = 1.355 pixels from the track's start.
    EXPECT_DOUBLE_EQ(m.ValueToPosition(5), 100 + 1.355);
    m.PutValue(5);
    EXPECT_DOUBLE_EQ(m.Value, 5) << "unclamped until painted";
    m.Recalculate();
    EXPECT_EQ(m.GetValue(), 4);  // trunc(1 x 1000 / 271 + 0.5)
    // The value came from the whole pixel 101, and the thumb then moves to the place of the value
    // that was read, 4 x 271 / 1000 = 1.084. ThumbDrawX counts from the track's edge in whole
    // pixels, hence 1.
    EXPECT_DOUBLE_EQ(m.ThumbX, 100 + 271.0 * 4 / 1000);
    EXPECT_EQ(m.ThumbDrawX(), 1);
    EXPECT_DOUBLE_EQ(m.ThumbY, 20) << "the cross axis keeps its place";
}

TEST(SliderModel, ValuesOutsideTheRangeLandOnItsEnds) {
    struct Case {
        int min, max, set, expect;
        double thumb;
    } cases[] = {
        {0, 1000, 5000, 1000, 100 + 271},
        {0, 1000, -7, 0, 100},
        {3, 9, 2, 3, 100},
        {3, 9, 10, 9, 371},
    };
    for (const Case& c : cases) {
        BitmapSliderModel m = Horizontal(c.min, c.max);
        m.PutValue(c.set);
        m.Recalculate();
        EXPECT_EQ(m.GetValue(), c.expect) << c.set << " in " << c.min << ".." << c.max;
        EXPECT_DOUBLE_EQ(m.ThumbX, c.thumb);
    }
}

TEST(SliderModel, EqualEndsReadBackMin) {
    // The set value 3 lies above the range when both ends are 0 and below it when both are 4. Max
    // - Min is 0 in both cases, and neither the value nor a drag may move the result off that end.
    for (int end : {0, 4}) {
        BitmapSliderModel m = Vertical(end, end);
        m.PutValue(3);
        m.Recalculate();
        EXPECT_EQ(m.GetValue(), end);
        EXPECT_DOUBLE_EQ(m.ThumbY, 48);
        m.Press();
        m.Move(0, 200);
        m.Recalculate();
        EXPECT_EQ(m.GetValue(), end);
    }
}

TEST(SliderModel, DraggingPastTheEndsStopsAtTheRange) {
    BitmapSliderModel m = Vertical(0, 20);
    m.Press();
    EXPECT_TRUE(m.Dragging);
    // On a vertical slider the 5 is the cross axis and has no effect; only the second argument
    // drags the thumb.
    ASSERT_TRUE(m.Move(5, 10000));
    m.Recalculate();
    EXPECT_EQ(m.GetValue(), 20);
    EXPECT_DOUBLE_EQ(m.ThumbY, 48 + 546 - 50);
    m.Move(5, -300);
    m.Recalculate();
    EXPECT_EQ(m.GetValue(), 0);
    EXPECT_DOUBLE_EQ(m.ThumbY, 48);
    EXPECT_TRUE(m.Release());
    EXPECT_FALSE(m.Dragging);
    EXPECT_FALSE(m.Move(5, 100)) << "moves without a press do nothing";
}

TEST(SliderModel, ANewRangeReadsTheValueFromTheThumbsPixel) {
    BitmapSliderModel m = Horizontal(0, 10);
    m.PutValue(5);
    m.Recalculate();
    double pixel = m.ThumbX;
    // The thumb's pixel is kept, not the value. 5 of 10 puts the thumb at 235.5, cut to 235, and
    // 135 x 100 / 271 + 0.5 = 50.3 reads as 50.
    m.PutMax(100);
    m.Recalculate();
    EXPECT_EQ(m.GetValue(), int((int(pixel) - 100) * 100.0 / 271 + 0.5));
}
