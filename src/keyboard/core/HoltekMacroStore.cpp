#include "keyboard/core/HoltekMacroStore.h"

namespace keyboard::holtek {

kb::StoredMacro HoltekMacroStore::Entry(int slot) const {
    if (slot < 0 || slot >= MacroTableSize) return {};
    const Vexa_Struct_Macro& m = model_.Macros[slot];
    return {m.Name, m.Icon, m.Used == 1};
}

kb::TransferOutcome HoltekMacroStore::Write(int slot, const kb::MacroToStore& macro) {
    return model_.SaveMacro(slot, macro.Name, macro.Icon,
                            kb::HoltekStream(kb::MacroHeaderByte(macro.RunMode, macro.TimeMode), macro.Events));
}

kb::StoredMacroRead HoltekMacroStore::Read(int slot, const macro::MacroTexts& texts, macro::ScreenSize screen) {
    const kb::HoltekMacroRead read = model_.Driver().ReadMacro(slot, texts, screen);
    return {read.Outcome, read.Macro};
}

}  // namespace keyboard::holtek
