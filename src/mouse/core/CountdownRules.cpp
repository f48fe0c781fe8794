/*
 * Turns the page's input into stored values, settings keys and picture names, and decides whether
 * the countdown mode must change. Each function works from its arguments alone and keeps no state,
 * so the caller does the reading, storing and sending and may call them in any order.
 */
#include "mouse/core/CountdownRules.h"

#include "platform/StrToInt.h"

namespace mouse::countdown {

namespace {
bool Digit(char32_t c) { return c >= '0' && c <= '9'; }
bool Letter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
}  // namespace

bool TimeKeyAllowed(char32_t key) { return Digit(key) || key == Backspace; }

bool TextKeyAllowed(char32_t key) { return Digit(key) || Letter(key) || key == ' ' || key == Backspace; }

Time CorrectedTime(const std::string& field) {
    // The default of 0 lies below MinSeconds, so an empty or unreadable field ends up as one
    // second through the next test.
    const int number = platform::StrToIntDef(field, 0);
    if (number < MinSeconds) return {std::to_string(MinSeconds), MinSeconds};
    if (number > MaxSeconds) return {std::to_string(MaxSeconds), MaxSeconds};
    return {field, number};
}

std::string UpperText(const std::string& text) {
    std::string upper = text;
    // Only the bytes a..z change, independent of the locale, so the text keeps its length.
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return upper;
}

std::vector<KeyValue> CounterKeys(int k, const Stored& c) {
    const std::string n = std::to_string(k);
    return {
        {n, std::to_string(c.enabled)},
        {"CDtime" + n, std::to_string(c.seconds)},
        {"Inverse" + n, std::to_string(c.invert)},
        {"Flicker" + n, std::to_string(c.flicker)},
        {"ShowLineNumber" + n, std::to_string(c.line)},
        {"TimeUPText" + n, c.text},
        {"Button" + n, std::to_string(c.button)},
    };
}

std::string ButtonPicture(int n) {
    if (n < 0) n = 0;
    return (n <= 9 ? "CD_0" : "CD_") + std::to_string(n) + ".png";
}

const std::array<ChooserButton, 9> ChooserButtons = {{
    {0, 0, 1},
    {1, 0, 7},
    {2, 0, 5},
    {0, 1, 4},
    {1, 1, 10},
    {2, 1, 6},
    {0, 2, 2},
    {1, 2, 8},
    {2, 2, 9},
}};

bool LineOffered(int line) { return line == 1 || line == 3 || line == 5 || line == 7; }

// An unread mode of -1 meets neither test, so nothing is switched, even with a counter enabled.
ModeChange CountdownModeChange(bool anyEnabled, int modeOn) {
    if (!anyEnabled && modeOn == 1) return ModeChange::SwitchOff;
    if (anyEnabled && modeOn == 0) return ModeChange::SwitchOn;
    return ModeChange::None;
}

}  // namespace mouse::countdown
