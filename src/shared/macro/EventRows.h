#pragma once
// The rows of a macro editor's event list: one event each, in playing order.
// A row holds the text the list shows and the kind and values its maker gave
// it; encoders and counts read the kind and values, never the text, so a
// language file whose texts overlap cannot turn a mouse row into a key row.
//
// Texts: key rows are KeyDownText/KeyUpText + " " + key name + " SC:" +
// usage; a media key release read back is KeyUpText + " Multi-Media"; mouse
// and wheel rows are their text alone; a point is "X:%d,Y:%d"; a delay is
// DelayText + milliseconds + MsText; a raw macro is SpecialFunctionText.
#include <cstdint>
#include <string>
#include <vector>

#include "shared/macro/MacroTexts.h"

namespace macro {

enum class RowKind {
    KeyDown,
    KeyUp,
    MediaKeyUp,  // a consumer-control release without a usage
    Mouse,       // one of the twelve mouse and wheel events (EventRow::event)
    Point,
    Delay,
    Special,     // raw stream bytes the editor cannot show as events
    Other,       // describes no event
};

struct EventRow {
    std::string text;
    RowKind kind = RowKind::Other;
    int usage = 0;          // key rows: HID keyboard usage, or consumer usage
    bool consumer = false;  // key rows stored as a consumer-control event
    int event = -1;         // Mouse: a MouseEvent
    int ms = 0;             // Delay
    int x = 0, y = 0;       // Point: screen pixels
    std::vector<uint8_t> raw;  // Special: the stream bytes it stands for

    bool operator==(const EventRow&) const = default;
};

// Builders. Key rows are consumer events when the usage is one of the
// consumer usages and the text names no Alt key ("Alt" or "ALT": usage 226
// is also left Alt's keyboard usage).
EventRow KeyDownRow(const MacroTexts& texts, const std::string& name, int usage);
EventRow KeyUpRow(const MacroTexts& texts, const std::string& name, int usage);
// A consumer-control press read back: named after its virtual key.
EventRow MediaKeyDownRow(const MacroTexts& texts, int usage);
EventRow MediaKeyUpRow(const MacroTexts& texts);
// An event outside 0..11 gives an Other row.
EventRow MouseRow(const MacroTexts& texts, int event);
EventRow PointRow(int x, int y);
EventRow DelayRow(const MacroTexts& texts, int ms);
// A delay typed by the user: the row shows the digits as typed ("00050")
// and holds their value.
EventRow TypedDelayRow(const MacroTexts& texts, const std::string& digits, int ms);
EventRow SpecialRow(const MacroTexts& texts, std::vector<uint8_t> raw);

// The name of a keyboard usage as the key-name service gives it for the
// usage's scan code; "" when the usage has no scan code or no name.
std::string KeyNameOfUsage(int usage);

// Reading a row's kind from its text alone, for texts that come without one.
// The two editors search in different orders:
//  - mouse editor: a mouse text matching the whole row, the special text
//    alone, then key press, key release, a mouse text inside the row, point
//    ("X:" and "Y:"), delay;
//  - keyboard editor: a button text inside the row (LD .. B5U), WD, WU, key
//    press, key release, point ("X:"), delay.
// A row whose number cannot be read is Other. Empty texts match nothing.
enum class SearchOrder { MouseEditor, KeyboardEditor };
EventRow ClassifyRow(const MacroTexts& texts, const std::string& text, SearchOrder order);

// The event list. Indexes outside the list change nothing.
class EventList {
public:
    int Count() const { return static_cast<int>(rows_.size()); }
    bool Empty() const { return rows_.empty(); }
    const EventRow& operator[](int index) const { return rows_.at(static_cast<size_t>(index)); }
    const std::vector<EventRow>& Rows() const { return rows_; }
    std::vector<std::string> Texts() const;

    void Append(EventRow row);
    // index may be Count() (append); beyond it the row goes to the end.
    void Insert(int index, EventRow row);
    void Replace(int index, EventRow row);
    void Remove(int index);
    // Takes the row out and puts it in at to (counted after the removal),
    // the list box's own move; to beyond the end moves it to the end.
    void Move(int from, int to);
    void Clear() { rows_.clear(); }

private:
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    std::vector<EventRow> rows_;
};

}  // namespace macro
