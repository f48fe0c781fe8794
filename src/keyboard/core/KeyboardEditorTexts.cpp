/*
 * Fills the macro editor's captions from the language file over the defaults built into
 * KeyboardEditorTexts. The row texts come from LoadMacroTexts, two single strings are read
 * directly, and the arrays go through ReadKeyed, whose key lists pair with the texts by position.
 */
#include "keyboard/core/KeyboardEditorTexts.h"

#include "platform/IniFile.h"

namespace kb {

namespace {
// N is taken from both the text array and the key list, so lists of unequal length do not compile.
template <size_t N>
void ReadKeyed(const platform::IniFile& ini, const char* section, std::array<std::string, N>& texts,
               const char* const (&keys)[N]) {
    for (size_t i = 0; i < N; ++i) texts[i] = ini.ReadString(section, keys[i], texts[i]);
}
}  // namespace

KeyboardEditorTexts LoadKeyboardEditorTexts(const platform::IniFile& ini) {
    static constexpr const char* RunModeKeys[] = {"0", "1", "2"};
    // There is no "string1" in this list: time mode 1 reads "string2".
    static constexpr const char* TimeModeKeys[] = {"string", "string2", "string3"};
    static constexpr const char* SourceKeys[] = {"string", "string1", "string2", "string3", "string4"};
    static constexpr const char* PauseKeys[] = {"0", "1", "2", "3"};
    static constexpr const char* HintKeys[] = {"TimeDelay",    "MouseDown",  "MouseUp",
                                               "KeyboardDown", "KeyboardUp", "XY"};
    KeyboardEditorTexts t;
    t.List = macro::LoadMacroTexts(ini);
    t.EmptyName = ini.ReadString("MacroList2String", "empty", t.EmptyName);
    t.NamePrefix = ini.ReadString("MacroList2String", "macro", t.NamePrefix);
    ReadKeyed(ini, "List1State", t.RunModeTexts, RunModeKeys);
    ReadKeyed(ini, "Label2String", t.TimeModeTexts, TimeModeKeys);
    ReadKeyed(ini, "keyboard", t.RecordSourceTexts, SourceKeys);
    ReadKeyed(ini, "Label3String", t.PauseKeyTexts, PauseKeys);
    ReadKeyed(ini, "Form2SingleAddHint", t.AddIconHints, HintKeys);
    return t;
}

}  // namespace kb
