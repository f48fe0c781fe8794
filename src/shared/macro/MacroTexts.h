#pragma once
// The texts both macro editors build their event rows from, section
// "MacroList1String" of the language file (the mouse editor) or of the
// keyboard function file (the keyboard editor), with the built-in defaults.
//
// The defaults overlap: every mouse button text contains a key text ("Mouse
// Button Down Left" holds "Button Down"). Rows therefore carry the kind their
// maker gave them; the texts are only what the list shows.
#include <array>
#include <string>

namespace platform {
class IniFile;
}

namespace macro {

// The twelve mouse and wheel events, in the order of the texts.
enum MouseEvent { LD, LU, RD, RU, MD, MU, B4D, B4U, B5D, B5U, WD, WU };
constexpr int MouseEventCount = 12;

struct MacroTexts {
    std::array<std::string, MouseEventCount> MouseEventTexts = {
        "Mouse Button Down Left",    "Mouse Button Up Left",      "Mouse Button Down Right",
        "Mouse Button Up Right",     "Mouse Button Down Middle",  "Mouse Button Up Middle",
        "Mouse Button Down Thumb 1", "Mouse Button Up Thumb  1",  "Mouse Button Down Thumb 2 ",
        "Mouse Button Up Thumb  2 ", "Mouse Wheel Down",          "Mouse Wheel Up",
    };
    std::string KeyDownText = "Button Down";
    std::string KeyUpText = "Button Up";
    std::string DelayText = "Delay time";
    std::string MsText = "ms";
    std::string MouseUpText = "Mouse Button Up";
    std::string MouseDownText = "Mouse Button Down";
    std::string CheckDownText = "down";
    std::string DelayPromptText = "Delay time ms (input 1 to 65535)";
    // Prompts of the mouse button, key and wheel captures.
    std::array<std::string, 3> CapturePromptTexts = {"Mouse Button Input", "Keyboard Button Input",
                                                     "Scroll Wheel Input"};
    std::string SpecialFunctionText = "Special Function";
};

// The section's keys; each missing key keeps its default.
MacroTexts LoadMacroTexts(const platform::IniFile& ini);

// Whether a name box still holds the text an empty slot opens with
// (emptyText, e.g. "--Empty--" after the slot's number): that is no name the
// user gave, and a macro saved so is named as one with a blank name. False
// for an empty emptyText.
bool IsEmptySlotText(const std::string& name, const std::string& emptyText);

}  // namespace macro
