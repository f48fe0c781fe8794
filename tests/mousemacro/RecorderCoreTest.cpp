// Delays between recorded events on the program's clock, the mouse reports
// that make an event, and recorded points.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Clock.h"
#include "platform/Screen.h"
#include "shared/macro/RecorderCore.h"

using namespace macro;

namespace {

// GoogleTest builds a fresh fixture for each test. clock stands before useClock because useClock
// is built on it; members are destroyed in reverse order, so the clock outlives its use.
struct Timing : ::testing::Test {
    platform::VirtualClock clock;
    platform::ScopedClock useClock{clock};
    EventTiming timing;

    // Records one event per gap (the first without one) and answers the
    // delay rows between them, as a recording writes them.
    std::vector<int> Record(const std::vector<double>& gaps) {
        std::vector<int> delays;
        timing.TimingOn = timing.TimeMode != 0;
        timing.PreviousEventTime = 0;
        // One turn more than there are gaps: {120, 7, 0} makes four events, and the first finds no
        // delay pending.
        for (size_t i = 0; i <= gaps.size(); ++i) {
            if (i > 0) clock.advance(gaps[i - 1]);
            // The delay is taken before StartTiming marks the new event; the other way round the
            // gap would be measured from the event itself.
            if (auto d = timing.TakePendingDelay()) delays.push_back(*d);
            timing.StartTiming();
        }
        return delays;
    }
};

}  // namespace

TEST_F(Timing, TimeModesGiveMeasuredFixedOrNoDelays) {
    struct Case {
        int mode;
        std::vector<int> delays;
    };
    // Mode 1 keeps a gap of 0 ms as a row of its own, while mode 2 answers FixedDelay whatever the
    // clock did.
    const Case cases[] = {{0, {}}, {1, {120, 7, 0}}, {2, {250, 250, 250}}};
    for (const Case& c : cases) {
        timing = EventTiming{};
        timing.TimeMode = c.mode;
        timing.FixedDelay = 250;
        EXPECT_EQ(Record({120, 7, 0}), c.delays) << "mode " << c.mode;
    }
}

TEST_F(Timing, LongGapsAreCutToTheLongestDelayAStreamHolds) {
    timing.TimeMode = 1;
    // 65535 is the longest gap that passes unchanged; 65536 and 70000 both come back as 65535.
    EXPECT_EQ(Record({70000, 65535, 65536}), (std::vector<int>{65535, 65535, 65535}));
}

// The clock counts from boot: readings past 2^31 ms (24.8 days) and past
// 2^32 keep the gap between them.
TEST_F(Timing, GapsAcrossTheThirtyTwoBitLimitsKeepTheirLength) {
    // Each start lies 50 ms before a limit, so the gap of 100 ms runs across it and the gap of 300
    // ms lies past it.
    for (double start : {2147483647.0 - 50, 4294967295.0 - 50}) {
        timing = EventTiming{};
        // advance takes a step and not a reading, so the time already on the clock is taken off.
        clock.advance(start - clock.nowMs());
        EXPECT_EQ(Record({100, 300}), (std::vector<int>{100, 300})) << start;
    }
}

TEST_F(Timing, StoppingDropsThePendingDelay) {
    timing.TimeMode = 1;
    timing.TimingOn = true;
    timing.StartTiming();
    timing.StopTiming();
    clock.advance(40);
    EXPECT_FALSE(timing.TakePendingDelay().has_value());
}

TEST(ButtonWords, EachTransitionAloneIsAnEvent) {
    const uint32_t words[10] = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512};
    // Bit i of the word is event number i: 64 is bit 6 and gives event 6.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(MouseEventOfButtonWord(words[i]), i) << words[i];
}

TEST(ButtonWords, WheelNotchesAndReportsThatAreNoEvent) {
    const auto wheel = [](uint16_t flags, int16_t data) {
        // The flags fill the lower 16 bits and the data the upper 16; -120 is 0xFF88 there.
        return static_cast<uint32_t>(flags) | static_cast<uint32_t>(static_cast<uint16_t>(data)) << 16;
    };
    struct Case {
        const char* name;
        uint32_t word;
        std::optional<int> event;
    };
    const Case cases[] = {
        {"notch up", wheel(input::kWheel, 120), WU},
        {"notch down", wheel(input::kWheel, -120), WD},
        {"two notches at once", wheel(input::kWheel, 240), std::nullopt},
        {"a fine wheel step", wheel(input::kWheel, 30), std::nullopt},
        {"a tilt right", wheel(input::kHWheel, 120), std::nullopt},
        {"a tilt left", wheel(input::kHWheel, -120), std::nullopt},
        {"two transitions", 1 | 4, std::nullopt},
        {"a press with data", wheel(input::kLeftDown, 120), std::nullopt},
        {"motion alone", 0, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(MouseEventOfButtonWord(c.word), c.event) << c.name;
}

TEST(ButtonWords, CapturesTakePressesReleasesOrTheWheel) {
    for (int e = 0; e < MouseEventCount; ++e) {
        // Up to B5U the events alternate, presses on even numbers and releases on odd ones. Mode 4
        // waits for a key, so no mouse event fits it.
        const bool press = e <= B5U && e % 2 == 0;
        const bool release = e <= B5U && e % 2 == 1;
        EXPECT_EQ(EventFitsCapture(e, 2), press) << e;
        EXPECT_EQ(EventFitsCapture(e, 3), release) << e;
        EXPECT_EQ(EventFitsCapture(e, 6), e == WD || e == WU) << e;
        EXPECT_FALSE(EventFitsCapture(e, 4)) << e;
    }
}

TEST(RecordedPoints, ThePointerPlusTheReportsMotion) {
    platform::FixedScreen screen(1920, 1080);
    platform::ScopedScreen use(screen);
    screen.SetCursorPos(600, 400);
    const input::RawMouse report = input::RawInputRecord::MouseReport(input::kLeftDown, 0, 5, -3).Mouse;
    const EventRow row = PointRowOfReport(report);
    EXPECT_EQ(row.text, "X:605,Y:397");
    EXPECT_EQ(row.kind, RowKind::Point);
}

// An absolute report's numbers are a position on the device's range, not a
// motion to add.
TEST(RecordedPoints, AnAbsoluteReportAddsNoMotion) {
    platform::FixedScreen screen(1920, 1080);
    platform::ScopedScreen use(screen);
    screen.SetCursorPos(600, 400);
    input::RawMouse report = input::RawInputRecord::MouseReport(input::kLeftDown, 0, 30000, 12000).Mouse;
    // Taken as motion, the same numbers would give X:30600,Y:12400.
    report.Flags = input::kMoveAbsolute;
    EXPECT_EQ(PointRowOfReport(report).text, "X:600,Y:400");
}
