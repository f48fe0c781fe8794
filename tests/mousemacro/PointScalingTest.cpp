// Points scaled against the primary screen and back.
#include <gtest/gtest.h>

#include "platform/Screen.h"
#include "shared/macro/PointScaling.h"

using namespace macro;

TEST(PointScaling, ValuesOfPixels) {
    EXPECT_EQ(PointValue(100, 1920), 1706);
    EXPECT_EQ(PointValue(50, 1080), 1516);
    EXPECT_EQ(PointValue(-100, 1920), -1706);
    EXPECT_EQ(PointValue(100, 0), 0);
}

TEST(PointScaling, PointsRoundTripOnEveryScreenSize) {
    // 1400 and 1050 share the factor 7 with 32767: there a point like
    // x = 200 scales to a whole number, the case a plain "+1" read-back
    // would move by one pixel.
    for (int size : {640, 800, 1024, 1050, 1080, 1366, 1400, 1440, 1920, 2160, 2170, 2560, 3840}) {
        for (int pixel = 0; pixel < size; ++pixel) {
            const int value = PointValue(pixel, size);
            ASSERT_EQ(PixelOfPointValue(value, size), pixel) << "size " << size;
        }
    }
    EXPECT_EQ(PixelOfPointValue(1706, 1920), 100);
    EXPECT_EQ(PixelOfPointValue(4681, 1400), 200);
    EXPECT_EQ(PixelOfPointValue(0, 1920), 0);
    EXPECT_EQ(PixelOfPointValue(1000, 0), 0);
}

TEST(PointScaling, TheScreenComesFromThePlatformStandIn) {
    platform::FixedScreen screen(2560, 1440);
    {
        platform::ScopedScreen use(screen);
        EXPECT_EQ(PrimaryScreenSize().width, 2560);
        EXPECT_EQ(PrimaryScreenSize().height, 1440);
    }
    // Without a screen the size is 0 x 0: points scale to 0.
    EXPECT_EQ(PrimaryScreenSize().width, 0);
}
