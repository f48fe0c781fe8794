#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <thread>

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

// The one test that waits for real, a few milliseconds: the system clock's
// sleeps wake early on purpose and must still never end before their time.
TEST(Clock, SystemSleepsEndNoEarlierThanAskedOnAThreadWithoutTimerSlack) {
    platform::SystemClock system;
    std::thread sleeper([&system] {
        for (int ms : {1, 2, 1, 1, 3, 1}) {
            const double start = system.nowMs();
            system.sleep(ms);
            EXPECT_GE(system.nowMs() - start, ms) << ms;
        }
        EXPECT_EQ(prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0), 1);
    });
    sleeper.join();
}
