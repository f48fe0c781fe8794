/*
 * Turns live mouse input and elapsed time into event rows, and tidies the recorded list
 * afterwards. StartTiming arms a delay and the next RecordedEventRows call takes it, putting it
 * ahead of that event's own rows. That order of delay, point, event is what
 * TakeOffUnreleasedPresses and RecordedTail count on when they find the rows belonging to a press.
 */
#include "shared/macro/RecorderCore.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/Clock.h"
#include "platform/Screen.h"

namespace macro {

void EventTiming::TakeTimestamp() {
    EventTime = static_cast<int64_t>(std::floor(platform::Clock::current().nowMs()));
    // Mode 2 replaces the clock: with FixedDelay 20 the gap becomes 20 - 0 = 20, however long the
    // wait was.
    if (TimeMode == 2) {
        EventTime = FixedDelay;
        PreviousEventTime = 0;
    }
}

std::optional<int> EventTiming::TakePendingDelay() {
    if (!DelayPending || !TimingOn) return std::nullopt;
    // Cleared so that one StartTiming yields at most one delay row.
    DelayPending = false;
    TakeTimestamp();
    const int64_t gap = EventTime - PreviousEventTime;
    EventTime = 0;
    PreviousEventTime = 0;
    // A clock that has gone backwards gives 0, and a long pause is cut to MaxDelayMs.
    return static_cast<int>(std::clamp<int64_t>(gap, 0, MaxDelayMs));
}

void EventTiming::StartTiming() {
    // A delay already pending keeps its earlier start, so the wait is measured from the first
    // call.
    if (DelayPending || !TimingOn) return;
    TakeTimestamp();
    PreviousEventTime = EventTime;
    DelayPending = true;
}

void EventTiming::StopTiming() {
    DelayPending = false;
    PreviousEventTime = 0;
}

std::optional<int> MouseEventOfButtonWord(uint32_t buttonWord) {
    static constexpr uint32_t Transitions[10] = {
        input::kLeftDown,   input::kLeftUp,    input::kRightDown,   input::kRightUp,   input::kMiddleDown,
        input::kMiddleUp,   input::kButton4Down, input::kButton4Up, input::kButton5Down, input::kButton5Up,
    };
    // The whole word has to match, so a report with two button changes at once is none of these.
    // The index is the MouseEvent because the table follows the enum's order.
    for (int i = 0; i < 10; ++i)
        if (buttonWord == Transitions[i]) return i;
    if ((buttonWord & input::kWheel) == 0) return std::nullopt;
    // The wheel distance is the signed high half of the word: 0xFF88 is -120 only when read as
    // 16-bit signed. Distances other than one full step give no event.
    const int16_t data = static_cast<int16_t>(buttonWord >> 16);
    if (data == input::kWheelDelta) return WU;
    if (data == -input::kWheelDelta) return WD;
    return std::nullopt;
}

// Modes 2, 3 and 6 take a button press, a button release and a wheel step; in MouseEvent, presses
// are even and releases odd.
bool EventFitsCapture(int event, int captureMode) {
    switch (captureMode) {
        case 2: return event >= LD && event <= B5U && event % 2 == 0;
        case 3: return event >= LD && event <= B5U && event % 2 == 1;
        case 6: return event == WD || event == WU;
        default: return false;
    }
}

EventRow PointRowOfReport(const input::RawMouse& report) {
    const platform::ScreenPoint at = platform::Screen().CursorPos();
    // An absolute report carries a position on the device's 0..65535 range,
    // not a motion: the pointer's position is already where it leads.
    if (report.Flags & input::kMoveAbsolute) return PointRow(at.x, at.y);
    // With the cursor at 100,200, a motion of 5,-3 gives the point 105,197.
    return PointRow(at.x + report.LastX, at.y + report.LastY);
}

std::vector<EventRow> RecordedEventRows(EventTiming& timing, const MacroTexts& texts,
                                        const std::optional<EventRow>& point, const std::optional<EventRow>& event) {
    std::vector<EventRow> rows;
    if (const std::optional<int> ms = timing.TakePendingDelay()) rows.push_back(DelayRow(texts, *ms));
    if (point) rows.push_back(*point);
    if (event) rows.push_back(*event);
    return rows;
}

namespace {

// What a row presses or releases: a key (consumer usages apart from
// keyboard usages) or a mouse button; none for any other row.
struct Transition {
    bool press;
    int what;
};
// These offsets keep the three groups apart in one int: keyboard usage 4 stays 4, consumer usage 4
// becomes 0x10004 and the left button is 0x20000.
constexpr int ConsumerKeys = 0x10000;
constexpr int MouseButtons = 0x20000;

std::optional<Transition> TransitionOf(const EventRow& row) {
    switch (row.kind) {
        case RowKind::KeyDown:
        case RowKind::KeyUp:
            return Transition{row.kind == RowKind::KeyDown, (row.consumer ? ConsumerKeys : 0) + row.usage};
        case RowKind::Mouse:
            if (row.event < LD || row.event > B5U) return std::nullopt;
            // Press and release of a button share one number: MD (4) and MU (5) both halve to 2.
            return Transition{row.event % 2 == 0, MouseButtons + row.event / 2};
        default: return std::nullopt;
    }
}

}  // namespace

// Presses and wheel events pass unchecked. For a release, the newest row of the same button at or
// after from decides: a press lets it through, while another release or no row at all refuses it.
bool ReleaseFollowsItsPress(const EventList& list, int from, int event) {
    if (event < LD || event > B5U || event % 2 == 0) return true;
    const int button = MouseButtons + event / 2;
    for (int i = list.Count() - 1; i >= std::max(from, 0); --i) {
        const std::optional<Transition> t = TransitionOf(list[i]);
        if (t && t->what == button) return t->press;
    }
    return false;
}

int TakeOffUnreleasedPresses(EventList& list, int from) {
    from = std::clamp(from, 0, list.Count());
    // From the end back: a press is released when the next row of its key
    // or button after it is a release.
    std::map<int, bool> nextIsRelease;
    std::vector<int> unreleased;  // from the last one back
    for (int i = list.Count() - 1; i >= from; --i) {
        const std::optional<Transition> t = TransitionOf(list[i]);
        if (!t) continue;
        const auto next = nextIsRelease.find(t->what);
        if (t->press && (next == nextIsRelease.end() || !next->second)) unreleased.push_back(i);
        // Updated after the test above, so each press is judged by the row that follows it and not
        // by itself.
        nextIsRelease[t->what] = !t->press;
    }
    int taken = 0;
    // The indexes run from high to low, so a removal never shifts one still to come. For Delay,
    // Point, LD, LU, Delay, Point, LD with from 0, only row 6 is unreleased; rows 6, 5 and 4 go
    // and 3 is returned.
    for (int i : unreleased) {
        const bool mouse = list[i].kind == RowKind::Mouse;
        list.Remove(i--);
        ++taken;
        // Only a mouse press owns the point before it. The i >= from test protects rows that were
        // there before the recording.
        if (mouse && i >= from && list[i].kind == RowKind::Point) {
            list.Remove(i--);
            ++taken;
        }
        if (i >= from && list[i].kind == RowKind::Delay) {
            list.Remove(i);
            ++taken;
        }
    }
    return taken;
}

void RecordedTail::Push(Taken taken) {
    // When full, the older entry makes room, so the newest is always at size_ - 1.
    if (size_ == static_cast<int>(last_.size())) {
        last_[0] = last_[1];
        --size_;
    }
    last_[static_cast<size_t>(size_++)] = taken;
}

void RecordedTail::Added(int event, int first, int count) { Push({event, first, count}); }

// Gives the index where the rows of a left click at the end of the list begin, or Count() when
// there is none. With a press at first 4, count 3 and a release at first 7, count 2 in a list of
// 9, both 7 + 2 = 9 and 4 + 3 = 7 hold, so the result is 4.
int RecordedTail::StopClickStart(const EventList& list) const {
    const int none = list.Count();
    if (size_ == 0) return none;
    // A taken event still where it was put, its own row last.
    const auto inPlace = [&list](const Taken& t, int end) {
        // Fails once rows were added behind the event or taken away, so a stale entry does not
        // point at other rows.
        return t.count > 0 && t.first + t.count == end && list[end - 1].kind == RowKind::Mouse &&
               list[end - 1].event == t.event;
    };
    const Taken& newest = last_[static_cast<size_t>(size_ - 1)];
    if (newest.event == LD) return inPlace(newest, none) ? newest.first : none;
    if (newest.event != LU || !inPlace(newest, none)) return none;
    if (size_ == 2) {
        const Taken& press = last_[0];
        if (press.event == LD && inPlace(press, newest.first)) return press.first;
    }
    // Without a matching press directly before it, only the release's own rows count.
    return newest.first;
}

}  // namespace macro
