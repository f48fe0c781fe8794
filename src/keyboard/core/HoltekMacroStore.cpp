/*
 * Offers the model's macro slots as a macro store: entries come from the model's table, writes go
 * through SaveMacro, and reads go straight to the driver without changing the table.
 */
#include "keyboard/core/HoltekMacroStore.h"

namespace keyboard::holtek {

namespace {

std::vector<uint8_t> StreamOf(const kb::MacroToStore& macro) {
    return kb::HoltekStream(kb::MacroHeaderByte(macro.RunMode, macro.TimeMode), macro.Events);
}

}  // namespace

kb::StoredMacro HoltekMacroStore::Entry(int slot) const {
    if (slot < 0 || slot >= MacroTableSize) return {};
    const Vexa_Struct_Macro& m = model_.Macros[slot];
    // Only Used 1 counts as taken; a cleared row holds 255.
    return {m.Name, m.Icon, m.Used == 1};
}

bool HoltekMacroStore::Fits(const kb::MacroToStore& macro) const {
    // Measures the same encoding that Write sends.
    return static_cast<int>(StreamOf(macro).size()) <= kb::HoltekStreamRoom;
}

Outcome HoltekMacroStore::Write(int slot, const kb::MacroToStore& macro) {
    return model_.SaveMacro(slot, macro.Name, macro.Icon, StreamOf(macro));
}

kb::MacroRead HoltekMacroStore::Read(int slot, const macro::MacroTexts& texts, macro::ScreenSize screen) {
    return model_.Driver().ReadMacro(slot, texts, screen);
}

}  // namespace keyboard::holtek
