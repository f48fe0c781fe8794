/*
 * Builds the text lines of the macro event list and reads them back into a kind and its numbers.
 * Classification tries the formats in a fixed order and the first match wins, so moving a test can
 * change what an ambiguous line means. The builders at the end and the parser depend on the same
 * layout: a change to one side needs the matching change on the other.
 */
#include "mouse/core/MacroLines.h"

#include "platform/StrToInt.h"

namespace mouse {

namespace {

// Searching for an empty string succeeds at position 0, so without the first test an empty text
// would match every line.
bool Contains(const std::string& line, const std::string& text) {
    return !text.empty() && line.find(text) != std::string::npos;
}

// Everything behind the first "SC:" must read as a number: "Button Down A SC:4" gives 4. Without
// the mark, or with an unreadable rest, the result is empty.
std::optional<int> NumberAfterSc(const std::string& line) {
    const size_t at = line.find("SC:");
    if (at == std::string::npos) return std::nullopt;
    return platform::ParseInt(std::string_view(line).substr(at + 3));
}

MacroLine KeyLineOf(MacroLineKind kind, const std::string& line) {
    MacroLine l;
    l.kind = kind;
    l.number = NumberAfterSc(line);
    l.namesAlt = line.find("Alt") != std::string::npos || line.find("ALT") != std::string::npos;
    return l;
}

MacroLine MouseLineOf(int index) {
    MacroLine l;
    l.kind = MacroLineKind::MouseEvent;
    l.mouseEvent = index;
    return l;
}

}  // namespace

MacroLine ClassifyMacroLine(const MacroLineTexts& texts, const std::string& line) {
    // A mouse line is a mouse text alone, whatever the key texts are.
    for (int i = 0; i < MouseEventCount; ++i)
        if (!texts.MouseEventTexts[i].empty() && line == texts.MouseEventTexts[i]) return MouseLineOf(i);
    if (!texts.SpecialFunctionText.empty() && line == texts.SpecialFunctionText) {
        MacroLine l;
        l.kind = MacroLineKind::Special;
        return l;
    }

    if (Contains(line, texts.KeyDownText)) return KeyLineOf(MacroLineKind::KeyDown, line);
    if (Contains(line, texts.KeyUpText)) {
        // Must be tested before the plain key release, whose text such a line contains as well.
        // Any number is dropped, since this kind carries no usage.
        if (line.find("Multi-Media") != std::string::npos) {
            MacroLine l = KeyLineOf(MacroLineKind::MediaKeyUp, line);
            l.number.reset();
            return l;
        }
        return KeyLineOf(MacroLineKind::KeyUp, line);
    }
    // The looser search for mouse texts inside a line comes after the key texts; the exact matches
    // were settled at the top.
    for (int i = 0; i < MouseEventCount; ++i)
        if (Contains(line, texts.MouseEventTexts[i])) return MouseLineOf(i);

    MacroLine l;
    if (line.find("X:") != std::string::npos && line.find("Y:") != std::string::npos) {
        l.kind = MacroLineKind::Point;
        // X is read from offset 2 up to the comma, so the line has to begin with "X:". For
        // "X:100,Y:200" the comma is at 5 and three characters, "100", are taken.
        const size_t comma = line.find(',');
        if (line.size() >= 2 && comma != std::string::npos && comma >= 2)
            l.x = platform::ParseInt(std::string_view(line).substr(2, comma - 2));
        l.y = platform::ParseInt(std::string_view(line).substr(line.find("Y:") + 2));
        return l;
    }
    if (Contains(line, texts.DelayText)) {
        l.kind = MacroLineKind::Delay;
        // Cuts as many characters as the delay text has from the front, then the unit: "Delay
        // time50ms" becomes "50ms" and then "50".
        std::string rest = line.size() > texts.DelayText.size() ? line.substr(texts.DelayText.size()) : std::string();
        if (!texts.MsText.empty()) {
            const size_t ms = rest.find(texts.MsText);
            if (ms != std::string::npos) rest.erase(ms, texts.MsText.size());
        }
        l.number = platform::ParseInt(rest);
        return l;
    }
    return l;
}

std::string KeyLine(const std::string& prefix, const std::string& name, int usage) {
    return prefix + " " + name + " SC:" + std::to_string(usage);
}

std::string MediaKeyUpLine(const MacroLineTexts& texts) { return texts.KeyUpText + " Multi-Media"; }

std::string DelayLine(const MacroLineTexts& texts, int ms) { return texts.DelayText + std::to_string(ms) + texts.MsText; }

std::string PointLine(int x, int y) { return "X:" + std::to_string(x) + ",Y:" + std::to_string(y); }

}  // namespace mouse
