#include "keyboard/core/FlashMacroStore.h"

#include "keyboard/core/FlashKeyboardDriver.h"
#include "keyboard/core/MacroTransfer.h"

namespace kb {

StoredMacro FlashMacroStore::Entry(int slot) const {
    if (slot < 0 || slot >= MacroTableSize) return {};
    const KB_Struct_Macro& m = model_.Macros[static_cast<size_t>(slot)];
    return {m.Name, m.Icon, m.Used == 1};
}

TransferOutcome FlashMacroStore::Checked(TransferOutcome outcome) {
    if (outcome == TransferOutcome::Failed) rule_.Fail();
    return outcome;
}

bool FlashMacroStore::WriteDirectory(int slot, int icon, int used) {
    if (!model_.Device || rule_.Failed()) return false;
    FlashKeyboardDriver driver(*model_.Device, model_.DeviceSlot);
    switch (driver.WriteMacroDirectory(model_.Macros.data(), model_.DirectoryUnread, slot, icon, used)) {
        case DirectoryWrite::Written: return true;
        case DirectoryWrite::Unread: return false;
        case DirectoryWrite::Failed: rule_.Fail(); return false;
    }
    return false;
}

TransferOutcome FlashMacroStore::Write(int slot, const MacroToStore& macro) {
    if (slot < 0 || slot >= MacroSlotCount) return TransferOutcome::Failed;
    // The chunk headers go in as the events are appended, so a stream over
    // its room is known before anything is erased.
    FlashMacroChunks chunks(slot, MacroHeaderByte(macro.RunMode, macro.TimeMode), macro.Name);
    for (uint8_t b : macro.Events) chunks.Append(b);
    if (!chunks.Fits()) return TransferOutcome::TooLong;
    if (!model_.Device) return TransferOutcome::NoDevice;
    rule_.Begin({});
    KB_Struct_Macro& entry = model_.Macros[static_cast<size_t>(slot)];
    const KB_Struct_Macro before = entry;
    const auto done = [](TransferOutcome o) { return o == TransferOutcome::Done; };
    if (!done(Checked(RenameFlashMacro(model_.Device, model_.DeviceSlot, slot, macro.Name))) ||
        !done(Checked(WriteFlashMacro(model_.Device, model_.DeviceSlot, chunks))) ||
        !WriteDirectory(slot, macro.Icon, 1)) {
        entry = before;
        return TransferOutcome::Failed;
    }
    entry.Name = macro.Name;
    return TransferOutcome::Done;
}

TransferOutcome FlashMacroStore::Clear(int slot) {
    if (slot < 0 || slot >= MacroSlotCount) return TransferOutcome::Failed;
    if (!model_.Device) return TransferOutcome::NoDevice;
    rule_.Begin({});
    FlashKeyboardDriver driver(*model_.Device, model_.DeviceSlot);
    KB_Struct_Macro& entry = model_.Macros[static_cast<size_t>(slot)];
    const KB_Struct_Macro before = entry;
    if (rule_.Ran(driver.EraseMacroSector(slot)) && WriteDirectory(slot, 255, 255)) {
        entry.Name.clear();
        for (int k = 0; k < KeyCount && !rule_.Failed(); ++k)
            if (model_.KeyMacro[k] == slot && rule_.Ran(driver.EraseKey(k)))
                model_.SetKey(k, UnassignedKeyCode, 0);
        if (!rule_.Failed()) return TransferOutcome::Done;
    }
    entry = before;
    return TransferOutcome::Failed;
}

StoredMacroRead FlashMacroStore::Read(int slot, const macro::MacroTexts& texts, macro::ScreenSize screen) {
    const FlashMacroRead read = ReadFlashMacro(model_.Device, model_.DeviceSlot, slot, texts, screen);
    return {read.Outcome, read.Macro};
}

}  // namespace kb
