#include "keyboard/core/FlashMacroStore.h"

#include "keyboard/core/MacroTransfer.h"

namespace kb {

StoredMacro FlashMacroStore::Entry(int slot) const {
    if (slot < 0 || slot >= MacroTableSize) return {};
    const KB_Struct_Macro& m = host_.Macro(slot);
    return {m.Name, m.Icon, m.Used == 1};
}

TransferOutcome FlashMacroStore::Checked(TransferOutcome outcome) {
    if (outcome == TransferOutcome::Failed) host_.KeyboardTransferFailed();
    return outcome;
}

TransferOutcome FlashMacroStore::Write(int slot, const MacroToStore& macro) {
    if (slot < 0 || slot >= MacroSlotCount) return TransferOutcome::Failed;
    // The chunk headers go in as the events are appended, so a stream over
    // its room is known before anything is erased.
    FlashMacroChunks chunks(slot, MacroHeaderByte(macro.RunMode, macro.TimeMode), macro.Name);
    for (uint8_t b : macro.Events) chunks.Append(b);
    if (!chunks.Fits()) return TransferOutcome::TooLong;
    device::FlashKeyboardLink* link = host_.Link();
    if (!link) return TransferOutcome::NoDevice;
    KB_Struct_Macro& entry = host_.Macro(slot);
    const KB_Struct_Macro before = entry;
    const auto done = [](TransferOutcome o) { return o == TransferOutcome::Done; };
    if (!done(Checked(RenameFlashMacro(link, host_.DeviceSlot(), slot, macro.Name))) ||
        !done(Checked(WriteFlashMacro(link, host_.DeviceSlot(), chunks))) ||
        !host_.WriteMacroDirectory(slot, macro.Icon, 1)) {
        entry = before;
        return TransferOutcome::Failed;
    }
    entry.Name = macro.Name;
    return TransferOutcome::Done;
}

TransferOutcome FlashMacroStore::Clear(int slot) {
    if (slot < 0 || slot >= MacroSlotCount) return TransferOutcome::Failed;
    if (!host_.Link()) return TransferOutcome::NoDevice;
    KB_Struct_Macro& entry = host_.Macro(slot);
    const KB_Struct_Macro before = entry;
    host_.EraseMacroSector(slot);
    if (!host_.TransferFailed() && host_.WriteMacroDirectory(slot, 255, 255)) {
        entry.Name.clear();
        for (int k = 0; k < KeyCount && !host_.TransferFailed(); ++k)
            if (host_.KeyMacro(k) == slot) host_.ClearKey(k);
        if (!host_.TransferFailed()) return TransferOutcome::Done;
    }
    entry = before;
    return TransferOutcome::Failed;
}

StoredMacroRead FlashMacroStore::Read(int slot, const macro::MacroTexts& texts, macro::ScreenSize screen) {
    const FlashMacroRead read = ReadFlashMacro(host_.Link(), host_.DeviceSlot(), slot, texts, screen);
    Checked(read.Outcome);
    return {read.Outcome, read.Macro};
}

}  // namespace kb
