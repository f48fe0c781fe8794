/*
 * Carries out the macro editor's operations on the shared model and its driver. Write and Clear
 * check the slot and keyboard, change the keyboard first, and let the directory write update the
 * table entry. A copy taken beforehand is put back when a step fails, so the table does not show a
 * change that was not completed.
 */
#include "keyboard/core/FlashMacroStore.h"

namespace kb {

namespace {

// The chunk headers go in as the events are appended, so a stream over its
// room is known before anything is erased.
FlashMacroChunks ChunksOf(int slot, const MacroToStore& macro) {
    FlashMacroChunks chunks(slot, MacroHeaderByte(macro.RunMode, macro.TimeMode), macro.Name);
    for (uint8_t b : macro.Events) chunks.Append(b);
    return chunks;
}

// Narrower than Entry, which accepts any index of the table.
bool InTable(int slot) { return slot >= 0 && slot < MacroSlotCount; }

}  // namespace

StoredMacro FlashMacroStore::Entry(int slot) const {
    if (slot < 0 || slot >= MacroTableSize) return {};
    const KB_Struct_Macro& m = model_.Macros[static_cast<size_t>(slot)];
    // Only 1 means used; Clear stores 255 for an empty slot.
    return {m.Name, m.Icon, m.Used == 1};
}

// Builds the chunks for slot 0 just to measure them; nothing is sent.
bool FlashMacroStore::Fits(const MacroToStore& macro) const { return ChunksOf(0, macro).Fits(); }

DeviceOutcome FlashMacroStore::Write(int slot, const MacroToStore& macro) {
    // A slot past the table is none the keyboard keeps: nothing is sent.
    if (!InTable(slot)) return DeviceOutcome::NoDevice();
    const FlashMacroChunks chunks = ChunksOf(slot, macro);
    if (!chunks.Fits()) return DeviceOutcome::Refused();
    if (!model_.HasKeyboard()) return DeviceOutcome::NoDevice();
    const FlashKeyboardDriver& keyboard = *model_.Keyboard;
    // A reference into the table passed to WriteMacroDirectory, which sets its icon and used flag
    // and may still fail afterwards; hence the copy.
    KB_Struct_Macro& entry = model_.Macros[static_cast<size_t>(slot)];
    const KB_Struct_Macro before = entry;
    DeviceOutcome outcome = keyboard.RenameMacro(slot, macro.Name);
    if (outcome) outcome = keyboard.WriteMacro(chunks);
    if (outcome)
        outcome = keyboard.WriteMacroDirectory(model_.Macros.data(), model_.DirectoryUnread, slot, macro.Icon, 1);
    if (!outcome) {
        entry = before;
        return outcome;
    }
    entry.Name = macro.Name;
    return outcome;
}

DeviceOutcome FlashMacroStore::Clear(int slot) {
    if (!InTable(slot) || !model_.HasKeyboard()) return DeviceOutcome::NoDevice();
    const FlashKeyboardDriver& keyboard = *model_.Keyboard;
    KB_Struct_Macro& entry = model_.Macros[static_cast<size_t>(slot)];
    const KB_Struct_Macro before = entry;
    DeviceOutcome outcome = keyboard.EraseMacroSector(slot);
    if (outcome) outcome = keyboard.WriteMacroDirectory(model_.Macros.data(), model_.DirectoryUnread, slot, 255, 255);
    if (outcome) {
        entry.Name.clear();
        for (int k = 0; k < KeyCount && outcome; ++k) {
            // Keys bound to the cleared macro are unassigned too, each in the model only after the
            // keyboard took its erase.
            if (model_.KeyMacro[k] != slot) continue;
            outcome = keyboard.EraseKey(k);
            if (outcome) model_.SetKey(k, UnassignedKeyCode, 0);
        }
        if (outcome) return outcome;
    }
    entry = before;
    return outcome;
}

MacroRead FlashMacroStore::Read(int slot, const macro::MacroTexts& texts, macro::ScreenSize screen) {
    if (!model_.HasKeyboard()) return {};
    return model_.Keyboard->ReadMacro(slot, texts, screen);
}

}  // namespace kb
