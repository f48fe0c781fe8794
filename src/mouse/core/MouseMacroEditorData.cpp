/*
 * Fills the editor's texts from a language file and gives two model-dependent rules for macro
 * names. LoadMouseEditorTexts starts from the defaults in MouseEditorTexts and overlays them
 * section by section through two helpers, one for numbered keys and one for named keys.
 */
#include "mouse/core/MouseMacroEditorData.h"

#include "mouse/core/RecordDevices.h"
#include "platform/IniFile.h"

namespace mouse {

namespace {
template <size_t N>
void ReadNumbered(const platform::IniFile& ini, const char* section, std::array<std::string, N>& texts,
                  size_t count = N) {
    for (size_t i = 0; i < count; ++i) texts[i] = ini.ReadString(section, std::to_string(i), texts[i]);
}

// Each element is passed as its own default, so a key the file lacks keeps the built-in text.
// Elements from K up to N are not looked up.
template <size_t N, size_t K>
void ReadKeyed(const platform::IniFile& ini, const char* section, std::array<std::string, N>& texts,
               const char* const (&keys)[K]) {
    static_assert(K <= N);
    for (size_t i = 0; i < K; ++i) texts[i] = ini.ReadString(section, keys[i], texts[i]);
}
}  // namespace

MouseEditorTexts LoadMouseEditorTexts(const platform::IniFile& ini) {
    // The order must match PaletteHints: key i fills text i, so "Wheel" lands in PaletteHints[5].
    static constexpr const char* PaletteKeys[] = {"TimeDelay", "MouseDown", "MouseUp",
                                                  "KeyboardDown", "KeyboardUp", "Wheel"};
    static constexpr const char* HintKeys[] = {"Start", "Stop", "DeleteAll", "Delete", "Close",
                                               "Done",  "Icon", "Export",    "Import"};
    MouseEditorTexts t;
    ReadKeyed(ini, "Form2SingleAddHint", t.PaletteHints, PaletteKeys);
    ReadNumbered(ini, "List1State", t.RunModeTexts);
    ReadNumbered(ini, "kmString", t.RecordDeviceTexts);
    ReadNumbered(ini, "VesprilkmString", t.PointRecordDeviceTexts);
    ReadNumbered(ini, "TimeString", t.TimeModeTexts);
    ReadNumbered(ini, "Label2String", t.PauseKeyTexts);
    t.List = macro::LoadMacroTexts(ini);
    ReadKeyed(ini, "ButtonHint", t.ButtonHints, HintKeys);
    return t;
}

const char* MacroNameTextSection(const std::string& modelName) {
    return RecordsPoints(modelName) ? "VESPRILMacroList2String" : "MacroList2String";
}

int MacroNameBoxLength(const MousePageData& page) {
    // The last byte of the record holds the icon, so a MacroInfoSize of 31 leaves 30 characters.
    return IsMemoryImageModel(page.ModelName) ? 10 : page.MacroInfoSize - 1;
}

}  // namespace mouse
