/*
 * Builds event rows from values, recovers them from bare text, and keeps them in an ordered list.
 * ClassifyRow picks one of two search orders, and each hands the first text that matches to a
 * reader for that kind of row. Readers that need a number start from a default row, whose kind is
 * Other, and set the kind only once the number has parsed, so a failed read still keeps its text.
 * The order of the tests matters because the default texts contain one another.
 */
#include "shared/macro/EventRows.h"

#include <algorithm>
#include <optional>

#include "platform/StrToInt.h"
#include "shared/keys/KeyCodeTables.h"
#include "shared/keys/SystemKeyNames.h"
#include "shared/keys/VirtualKeyNames.h"

namespace macro {

namespace {

// find reports an empty part at position 0 of any text, so without the first test a text left
// empty in the language file would claim every row.
bool Contains(const std::string& text, const std::string& part) {
    return !part.empty() && text.find(part) != std::string::npos;
}

bool NamesAlt(const std::string& text) {
    return text.find("Alt") != std::string::npos || text.find("ALT") != std::string::npos;
}

// The Alt test runs on the finished text, prefix included. Usage 226 named "Left Alt" gives
// "Button Down Left Alt SC:226" and stays a keyboard event.
EventRow KeyRow(RowKind kind, const std::string& prefix, const std::string& name, int usage) {
    EventRow row;
    row.kind = kind;
    row.text = prefix + " " + name + " SC:" + std::to_string(usage);
    row.usage = usage;
    row.consumer = keys::IsConsumerUsage(usage) && !NamesAlt(row.text);
    return row;
}

// Hands what follows the first "SC:" to ParseInt: "Button Down A SC:4" passes on "4".
std::optional<int> NumberAfterSc(const std::string& text) {
    const size_t at = text.find("SC:");
    if (at == std::string::npos) return std::nullopt;
    return platform::ParseInt(std::string_view(text).substr(at + 3));
}

EventRow KeyRowOfText(RowKind kind, const std::string& text) {
    EventRow row;
    row.text = text;
    const std::optional<int> usage = NumberAfterSc(text);
    if (!usage) return row;
    row.kind = kind;
    row.usage = *usage;
    row.consumer = keys::IsConsumerUsage(*usage) && !NamesAlt(text);
    return row;
}

EventRow KeyUpRowOfText(const MacroTexts& texts, const std::string& text) {
    // A media release carries no "SC:" number, so KeyRowOfText would leave it as Other; it has to
    // be recognised first.
    if (text.find("Multi-Media") != std::string::npos) {
        EventRow row = MediaKeyUpRow(texts);
        row.text = text;
        return row;
    }
    return KeyRowOfText(RowKind::KeyUp, text);
}

EventRow MouseRowOfText(const MacroTexts& texts, int event, const std::string& text) {
    EventRow row = MouseRow(texts, event);
    row.text = text;
    return row;
}

// The x digits are cut from offset 2, so the text has to begin with "X:". In "X:12,Y:34" the comma
// is at 4, which gives the two characters "12", and "Y:" is at 5, which gives "34" from offset 7.
EventRow PointRowOfText(const std::string& text) {
    EventRow row;
    row.text = text;
    const size_t comma = text.find(',');
    const size_t yAt = text.find("Y:");
    // With a comma before offset 2, the unsigned comma - 2 would wrap around to a huge length.
    if (comma == std::string::npos || comma < 2 || yAt == std::string::npos) return row;
    const std::optional<int> x = platform::ParseInt(std::string_view(text).substr(2, comma - 2));
    const std::optional<int> y = platform::ParseInt(std::string_view(text).substr(yAt + 2));
    if (!x || !y) return row;
    row.kind = RowKind::Point;
    row.x = *x;
    row.y = *y;
    return row;
}

// Drops as many characters as DelayText has, then the first MsText, and parses the rest: "Delay
// time50ms" becomes "50ms", then "50".
EventRow DelayRowOfText(const MacroTexts& texts, const std::string& text) {
    EventRow row;
    row.text = text;
    // substr throws when its start lies past the end, so a text no longer than DelayText gives an
    // empty rest instead.
    std::string rest = text.size() > texts.DelayText.size() ? text.substr(texts.DelayText.size()) : std::string();
    if (!texts.MsText.empty()) {
        const size_t ms = rest.find(texts.MsText);
        if (ms != std::string::npos) rest.erase(ms, texts.MsText.size());
    }
    const std::optional<int> ms = platform::ParseInt(rest);
    if (!ms) return row;
    row.kind = RowKind::Delay;
    row.ms = *ms;
    return row;
}

EventRow ClassifyForMouseEditor(const MacroTexts& texts, const std::string& text) {
    // Whole-row matches come before the key tests: "Mouse Button Down Left" contains the default
    // key text "Button Down" and would otherwise be read as a key row without a number.
    for (int i = 0; i < MouseEventCount; ++i)
        if (!texts.MouseEventTexts[i].empty() && text == texts.MouseEventTexts[i])
            return MouseRowOfText(texts, i, text);
    // The text does not carry the stream bytes, so the row gets an empty raw.
    if (!texts.SpecialFunctionText.empty() && text == texts.SpecialFunctionText) return SpecialRow(texts, {});
    if (Contains(text, texts.KeyDownText)) return KeyRowOfText(RowKind::KeyDown, text);
    if (Contains(text, texts.KeyUpText)) return KeyUpRowOfText(texts, text);
    for (int i = 0; i < MouseEventCount; ++i)
        if (Contains(text, texts.MouseEventTexts[i])) return MouseRowOfText(texts, i, text);
    if (Contains(text, "X:") && Contains(text, "Y:")) return PointRowOfText(text);
    if (Contains(text, texts.DelayText)) return DelayRowOfText(texts, text);
    EventRow other;
    other.text = text;
    return other;
}

EventRow ClassifyForKeyboardEditor(const MacroTexts& texts, const std::string& text) {
    // Mouse texts are searched inside the row before the key texts, for the same overlap. This
    // order has no test for the special text.
    for (int i = 0; i < MouseEventCount; ++i)
        if (Contains(text, texts.MouseEventTexts[i])) return MouseRowOfText(texts, i, text);
    if (Contains(text, texts.KeyDownText)) return KeyRowOfText(RowKind::KeyDown, text);
    if (Contains(text, texts.KeyUpText)) return KeyUpRowOfText(texts, text);
    if (Contains(text, "X:")) return PointRowOfText(text);
    if (Contains(text, texts.DelayText)) return DelayRowOfText(texts, text);
    EventRow other;
    other.text = text;
    return other;
}

}  // namespace

EventRow KeyDownRow(const MacroTexts& texts, const std::string& name, int usage) {
    return KeyRow(RowKind::KeyDown, texts.KeyDownText, name, usage);
}

EventRow KeyUpRow(const MacroTexts& texts, const std::string& name, int usage) {
    return KeyRow(RowKind::KeyUp, texts.KeyUpText, name, usage);
}

EventRow MediaKeyDownRow(const MacroTexts& texts, int usage) {
    EventRow row = KeyDownRow(texts, keys::VirtualKeyName(keys::VirtualKeyOfConsumerUsage(usage)), usage);
    // Set outright, because KeyRow would clear it for a name containing "Alt" or for a usage
    // outside the consumer table.
    row.consumer = true;
    return row;
}

// The row's usage stays 0; the kind alone marks it as a release of a media key.
EventRow MediaKeyUpRow(const MacroTexts& texts) {
    EventRow row;
    row.kind = RowKind::MediaKeyUp;
    row.text = texts.KeyUpText + " Multi-Media";
    row.consumer = true;
    return row;
}

EventRow MouseRow(const MacroTexts& texts, int event) {
    EventRow row;
    // The range test also guards the array access below; a rejected event returns a row with an
    // empty text.
    if (event < 0 || event >= MouseEventCount) return row;
    row.kind = RowKind::Mouse;
    row.event = event;
    row.text = texts.MouseEventTexts[static_cast<size_t>(event)];
    return row;
}

// PointRowOfText relies on this exact layout, with "X:" first and a comma before "Y:".
EventRow PointRow(int x, int y) {
    EventRow row;
    row.kind = RowKind::Point;
    row.x = x;
    row.y = y;
    row.text = "X:" + std::to_string(x) + ",Y:" + std::to_string(y);
    return row;
}

EventRow DelayRow(const MacroTexts& texts, int ms) { return TypedDelayRow(texts, std::to_string(ms), ms); }

EventRow TypedDelayRow(const MacroTexts& texts, const std::string& digits, int ms) {
    EventRow row;
    row.kind = RowKind::Delay;
    row.ms = ms;
    row.text = texts.DelayText + digits + texts.MsText;
    return row;
}

EventRow SpecialRow(const MacroTexts& texts, std::vector<uint8_t> raw) {
    EventRow row;
    row.kind = RowKind::Special;
    row.text = texts.SpecialFunctionText;
    row.raw = std::move(raw);
    return row;
}

// Goes from usage to scan code to name; a scan code of 0 means the table has no translation.
std::string KeyNameOfUsage(int usage) {
    const int scan = keys::TranslateKeyboardCode(keys::UsageToScan, usage);
    if (scan == 0) return {};
    return keys::KeyNameOfCode(scan);
}

EventRow ClassifyRow(const MacroTexts& texts, const std::string& text, SearchOrder order) {
    return order == SearchOrder::MouseEditor ? ClassifyForMouseEditor(texts, text)
                                             : ClassifyForKeyboardEditor(texts, text);
}

std::vector<std::string> EventList::Texts() const {
    std::vector<std::string> out;
    out.reserve(rows_.size());
    for (const EventRow& r : rows_) out.push_back(r.text);
    return out;
}

void EventList::Append(EventRow row) { rows_.push_back(std::move(row)); }

void EventList::Insert(int index, EventRow row) {
    if (index < 0) return;
    // An iterator past end() would be undefined, so the position is held to Count().
    const int at = std::min(index, Count());
    rows_.insert(rows_.begin() + at, std::move(row));
}

void EventList::Replace(int index, EventRow row) {
    if (Valid(index)) rows_[static_cast<size_t>(index)] = std::move(row);
}

void EventList::Remove(int index) {
    if (Valid(index)) rows_.erase(rows_.begin() + index);
}

void EventList::Move(int from, int to) {
    if (!Valid(from) || to < 0) return;
    // The row is moved out first, since erase destroys its slot.
    EventRow row = std::move(rows_[static_cast<size_t>(from)]);
    rows_.erase(rows_.begin() + from);
    // Count() is read after the erase and is one smaller by then. Moving row 0 of A, B, C to 2
    // leaves B, C, and inserting at 2 gives B, C, A.
    const int at = std::min(to, Count());
    rows_.insert(rows_.begin() + at, std::move(row));
}

}  // namespace macro
