/*
 * Fires a timer by hand and takes FireTimer's result as the sign of whether it ran, so no test
 * waits for real time.
 */
#include <gtest/gtest.h>

#include "support/Ui.h"

using namespace vcl;

TEST(Timer, FiresOnlyWhileEnabledAndStopsItselfWhenOneShot) {
    TTimer timer(nullptr);
    EXPECT_TRUE(timer.Enabled) << "enabled after creation, as in the class library";
    EXPECT_EQ(timer.Interval, 1000u);
    int ticks = 0;
    timer.OnTimer = [&](TObject* sender) {
        ++ticks;
        static_cast<TTimer*>(sender)->Enabled = false;  // one-shot
    };
    EXPECT_TRUE(testsupport::FireTimer(&timer));
    // The handler cleared Enabled during the first tick, so this call runs nothing and ticks stays
    // at 1.
    EXPECT_FALSE(testsupport::FireTimer(&timer));
    EXPECT_EQ(ticks, 1);
    timer.Interval = 0;
    timer.Enabled = true;
    EXPECT_FALSE(testsupport::FireTimer(&timer)) << "interval 0 never fires";
}
