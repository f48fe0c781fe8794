#pragma once
// What both macro recorders share: event times and the delays between
// recorded events, which mouse reports make an event, the point row of a
// mouse event, the rows one recorded event adds, and which of them belong to
// the click that stopped a recording. All times come from the program's
// clock. The editors keep their own filters (repeats, record devices, the
// Pause key, how full a macro may get) and key rows come from
// KeyEventRows.h.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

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
// the report's motion; a report of absolute motion adds none.
EventRow PointRowOfReport(const input::RawMouse& report);

// One recorded event's rows in list order: the pending delay row (when a
// delay is timed), the point row (when given), then the event's row (none
// for a key without a usage). Taking the delay ends its timing: a caller
// that drops the rows (the macro has no room for them) puts the timing back
// as it was; one that keeps them appends them and calls StartTiming.
std::vector<EventRow> RecordedEventRows(EventTiming& timing, const MacroTexts& texts,
                                        const std::optional<EventRow>& point, const std::optional<EventRow>& event);

// Whether a recording takes a mouse button's release (LU .. B5U): only when
// the rows it appended (list from `from` on) hold the button's press, not
// yet released. The release of the click on Start, however late it
// arrives, and of a button held when the recording began give no row. Any
// other event is taken.
bool ReleaseFollowsItsPress(const EventList& list, int from, int event);

// A recording the macro has no room for ends on whole events: takes off
// each key or button press among the rows from `from` on that no later row
// releases, with the delay and point rows recorded before it. Returns the
// number of rows taken off.
int TakeOffUnreleasedPresses(EventList& list, int from);

// What the editors tell when a recording fills the macro, or Start finds it
// full.
inline constexpr const char* MacroFullText = "The macro is full.";

// The events a recording took or dropped last, so that stopping it with a
// click on the editor's Stop button takes off the rows of that click and
// nothing else: not the user's own last click when the Stop click was not
// recorded (a full macro, a keyboard-only recording), and not the press
// alone when the release reaches the editor after the click ended it.
class RecordedTail {
public:
    static constexpr int KeyEvent = -1;

    // A recording starts: nothing recorded yet.
    void Clear() { size_ = 0; }
    // The event's rows [first, first + count) were appended (event: a
    // MouseEvent, or KeyEvent).
    void Added(int event, int first, int count);
    // The recording let the event pass without rows.
    void Dropped(int event) { Push({event, 0, 0}); }
    // Where the Stop click's rows begin in list: its left press and, when
    // it was recorded too, its release, as the last events taken, still at
    // the end of the list. list.Count() when there are none.
    int StopClickStart(const EventList& list) const;

private:
    struct Taken {
        int event = KeyEvent;
        int first = 0;
        int count = 0;  // 0: dropped
    };
    void Push(Taken taken);
    std::array<Taken, 2> last_{};  // last_[size_ - 1] is the newest
    int size_ = 0;
};

}  // namespace macro
