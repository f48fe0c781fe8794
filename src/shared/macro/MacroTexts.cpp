/*
 * Loads the editors' row texts from one INI section over the built-in defaults, and tells whether
 * a name still contains an empty slot's text.
 */
#include "shared/macro/MacroTexts.h"

#include "platform/IniFile.h"

namespace macro {

namespace {
constexpr const char* Section = "MacroList1String";
// Entry i names the key for MouseEvent i, so the order has to follow that enum.
constexpr const char* MouseEventKeys[MouseEventCount] = {"LD",  "LU",  "RD",  "RU",  "MD", "MU",
                                                         "B4D", "B4U", "B5D", "B5U", "WD", "WU"};
constexpr const char* CapturePromptKeys[3] = {"MouseInput", "KeyboardInput", "WheelInput"};

// The current text is passed as the fallback, so text must already hold its default when this is
// called.
void Read(const platform::IniFile& ini, const char* key, std::string& text) {
    text = ini.ReadString(Section, key, text);
}
}  // namespace

MacroTexts LoadMacroTexts(const platform::IniFile& ini) {
    MacroTexts t;
    for (int i = 0; i < MouseEventCount; ++i) Read(ini, MouseEventKeys[i], t.MouseEventTexts[i]);
    Read(ini, "Down", t.KeyDownText);
    Read(ini, "Up", t.KeyUpText);
    Read(ini, "Time", t.DelayText);
    Read(ini, "MS", t.MsText);
    Read(ini, "MUP", t.MouseUpText);
    Read(ini, "MDOWN", t.MouseDownText);
    Read(ini, "CheckDown", t.CheckDownText);
    Read(ini, "TimeEdit", t.DelayPromptText);
    for (int i = 0; i < 3; ++i) Read(ini, CapturePromptKeys[i], t.CapturePromptTexts[i]);
    Read(ini, "SpecialFunction", t.SpecialFunctionText);
    return t;
}

// Matches anywhere in the name, so "3 --Empty--" counts as empty. An empty emptyText would be
// found in every name, hence the first test.
bool IsEmptySlotText(const std::string& name, const std::string& emptyText) {
    return !emptyText.empty() && name.find(emptyText) != std::string::npos;
}

}  // namespace macro
