#include <gtest/gtest.h>

#include "device/TVQ_Time.h"
#include "platform/Clock.h"

TEST(Clock, VirtualSleepAdvancesAtOnceAndIsRecorded) {
    platform::VirtualClock clock;
    platform::ScopedClock use(clock);
    double start = platform::Clock::current().nowMs();
    platform::Sleep(250);
    platform::Sleep(0);
    platform::Sleep(-3);
    EXPECT_DOUBLE_EQ(platform::Clock::current().nowMs(), start + 250);
    EXPECT_EQ(clock.sleeps(), (std::vector<int>{250, 0, -3}));
    EXPECT_DOUBLE_EQ(clock.sleptTotal(), 250);
}

TEST(TVQ_Time, ValuesDoNotGoBackAndStayFixed) {
    platform::VirtualClock clock;
    platform::ScopedClock use(clock);
    device::TVQ_Time a;
    clock.advance(0.25);
    device::TVQ_Time b;
    EXPECT_LE(a.Milliseconds(), b.Milliseconds());
    EXPECT_DOUBLE_EQ(b.Milliseconds() - a.Milliseconds(), 0.25);
    double first = a.Milliseconds();
    clock.advance(10);
    EXPECT_EQ(a.Milliseconds(), first);
}

TEST(TVQ_Time, SystemClockIsMonotonic) {
    platform::SystemClock system;
    platform::ScopedClock use(system);
    device::TVQ_Time a;
    device::TVQ_Time b;
    EXPECT_LE(a.Milliseconds(), b.Milliseconds());
}
