#pragma once
// The line formats of the mouse macro editor's event list, and how a line's
// kind is told from its text. The editor's texts come from the language
// file; its built-in defaults overlap ("Mouse Button Down Left" contains the
// key-press text "Button Down"), so a mouse line is first recognised as the
// whole of a mouse text before the key texts are searched. For texts that do
// not overlap the order is the plain substring search: key press, key
// release, mouse and wheel, point, delay.
#include <array>
#include <optional>
#include <string>

#include "mouse/core/MouseMacroStream.h"

namespace mouse {

struct MacroLineTexts {
    std::string KeyDownText = "Button Down";
    std::string KeyUpText = "Button Up";
    // LD, LU, RD, RU, MD, MU, B4D, B4U, B5D, B5U, WD, WU: the order of
    // MouseEventCodes.
    std::array<std::string, MouseEventCount> MouseEventTexts = {
        "Mouse Button Down Left",    "Mouse Button Up Left",      "Mouse Button Down Right",
        "Mouse Button Up Right",     "Mouse Button Down Middle",  "Mouse Button Up Middle",
        "Mouse Button Down Thumb 1", "Mouse Button Up Thumb  1",  "Mouse Button Down Thumb 2 ",
        "Mouse Button Up Thumb  2 ", "Mouse Wheel Down",          "Mouse Wheel Up",
    };
    std::string DelayText = "Delay time";
    std::string MsText = "ms";
    std::string SpecialFunctionText = "Special Function";
};

enum class MacroLineKind {
    Other,       // matches no format: adds nothing to a stream
    KeyDown,     // KeyDownText " " name " SC:" usage
    KeyUp,       // KeyUpText " " name " SC:" usage
    MediaKeyUp,  // KeyUpText " Multi-Media"
    MouseEvent,  // one of the twelve mouse texts
    Point,       // "X:%d,Y:%d"
    Delay,       // DelayText ms MsText
    Special,     // SpecialFunctionText alone: a macro held as raw bytes
};

struct MacroLine {
    MacroLineKind kind = MacroLineKind::Other;
    int mouseEvent = -1;        // MouseEvent: index into the mouse texts and codes
    std::optional<int> number;  // KeyDown / KeyUp: the usage; Delay: milliseconds
    std::optional<int> x, y;    // Point: screen pixels
    bool namesAlt = false;      // key lines: the line contains "Alt" or "ALT"
};

// The kind of a line and the numbers it carries; a number that cannot be
// read is left empty for the caller to refuse. Empty texts never match.
MacroLine ClassifyMacroLine(const MacroLineTexts& texts, const std::string& line);

// The formats. Numbers are decimal without leading zeros.
std::string KeyLine(const std::string& prefix, const std::string& name, int usage);
std::string MediaKeyUpLine(const MacroLineTexts& texts);
std::string DelayLine(const MacroLineTexts& texts, int ms);
std::string PointLine(int x, int y);

}  // namespace mouse
