#pragma once
// What both macro recorders share: event times and the delays between
// recorded events, which mouse reports make an event, and the point row of a
// mouse event. All times come from the program's clock.
#include <cstdint>
#include <optional>

#include "platform/input/RawInput.h"
#include "shared/macro/EventRows.h"

namespace macro {

// The longest delay a macro stream holds; longer gaps are recorded as it.
constexpr int MaxDelayMs = 65535;

// The delay between recorded events. Time mode 0 records none, 1 the
// measured gaps, 2 FixedDelay between every two events.
struct EventTiming {
    int TimeMode = 1;
    int FixedDelay = 0;
    bool TimingOn = false;     // delays are recorded in the running recording
    bool DelayPending = false;  // a delay is being timed since the last event
    // Clock readings in whole milliseconds, kept in 64 bits: the clock
    // counts from boot, and 32 bits of it wrap after 24.8 days.
    int64_t EventTime = 0;
    int64_t PreviousEventTime = 0;

    // EventTime = the clock; in time mode 2, EventTime = FixedDelay and
    // PreviousEventTime = 0 instead.
    void TakeTimestamp();
    // Before an event's rows: the pending delay in ms, cut to 0..MaxDelayMs,
    // when one is pending and timing is on; it is then no longer pending.
    std::optional<int> TakePendingDelay();
    // After an event's rows: starts timing the next delay, when timing is on
    // and none is pending.
    void StartTiming();
    // A recording ends: nothing pending, nothing timed.
    void StopTiming();
};

// The event of a raw mouse report's 32-bit button word: exactly one button
// transition (LD .. B5U) with no button data, or one vertical wheel notch
// (the wheel flag with data +120 = WU, -120 = WD). Several transitions at
// once, other wheel deltas and horizontal tilts give none.
std::optional<int> MouseEventOfButtonWord(uint32_t buttonWord);

// Which events complete a capture: mode 2 a button press, 3 a button
// release, 6 a wheel notch.
bool EventFitsCapture(int event, int captureMode);

// The point row of a recorded mouse report: the pointer's position now plus
// the report's motion.
EventRow PointRowOfReport(const input::RawMouse& report);

}  // namespace macro
