// Device arrivals and removals: which names count, and the debounce.
#include <gtest/gtest.h>

#include <vector>

#include "home/DeviceChanges.h"

using namespace home;

// A name counts when its vendor and product numbers form a known pair, written both in upper case
// or both in lower case. The rest of the name may differ: the first row has upper-case numbers
// followed by lower-case hex.
TEST(DeviceChanges, SupportedNames) {
    const auto numbers = device::DeviceNumbers::Defaults();
    struct Case {
        const char* name;
        bool counted;
    } cases[] = {
        {"\\\\?\\USB#VID_3A5C&PID_E1B7#5&1a2b#{a5dcbf10-6530-11d2-901f-00c04fb951ed}", true},
        {"\\\\?\\usb#vid_3a5c&pid_e1b7#5&1a2b#{a5dcbf10}", true},
        {"\\\\?\\usb#vid_3a5d&pid_0b4e#x", true},
        {"\\\\?\\usb#vid_3a5d&pid_0c7a#x", true},
        {"\\\\?\\usb#vid_3a5c&pid_E1B7#x", false},  // vendor lower, product upper
        {"\\\\?\\usb#vid_3a5d&pid_0b3f#x", false},  // T3300 does not count
        {"\\\\?\\usb#vid_3a5d&pid_0b5d#x", false},  // FERNIX does not count
        {"\\\\?\\usb#vid_3a5c&pid_0b4e#x", false},  // keyboard product, mouse vendor
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChangeConcernsSupportedDevice(c.name, numbers), c.counted) << c.name;
    }
}

TEST(DeviceChanges, ThreeArrivalsSettleOnceAboutTwoAndAHalfSecondsAfterTheLast) {
    // Arrivals at 0, 300 and 600 ms; the timer ticks every 500 ms from the
    // first one on.
    int count = 0, last = 0, stable = 0;
    bool timerOn = false;
    double timerStart = 0;
    std::vector<double> settledAt;
    const double arrivals[] = {0, 300, 600};
    size_t next = 0;
    for (double t = 0; t <= 6000; t += 50) {
        if (next < 3 && arrivals[next] == t) {
            ++count;
            if (!timerOn) {
                timerOn = true;
                timerStart = t;
            }
            ++next;
        }
        // Ticks fall at 500, 1000 and so on. Those two see counts 2 and 3 and copy them, 1500 to
        // 2500 raise stable to 3, and 3000 settles, 2400 ms after the last arrival. The moment of
        // starting is no tick, since a timer first fires one interval later.
        if (timerOn && t > timerStart && static_cast<int>(t - timerStart) % ChangeTickMs == 0) {
            if (DebounceTick(count, last, stable)) {
                timerOn = false;
                settledAt.push_back(t);
            }
        }
    }
    ASSERT_EQ(settledAt.size(), 1u);
    // The last arrival is copied at most one tick later and four equal ticks follow, hence 2000 to
    // 2500 ms.
    EXPECT_GE(settledAt[0] - 600, 2000);
    EXPECT_LE(settledAt[0] - 600, 2500);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(last, 0);
    EXPECT_EQ(stable, 0);
}

TEST(DeviceChanges, ANewChangeRestartsTheWait) {
    int count = 1, last = 0, stable = 0;
    EXPECT_FALSE(DebounceTick(count, last, stable));  // 1 != 0: copied
    EXPECT_FALSE(DebounceTick(count, last, stable));
    EXPECT_FALSE(DebounceTick(count, last, stable));
    EXPECT_FALSE(DebounceTick(count, last, stable));
    EXPECT_EQ(stable, 3);
    ++count;
    EXPECT_FALSE(DebounceTick(count, last, stable));
    EXPECT_EQ(stable, 0);
    // The new count has been copied, so the full run is needed again: three equal ticks that wait
    // and a fourth that settles.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(DebounceTick(count, last, stable));
    EXPECT_TRUE(DebounceTick(count, last, stable));
}
