#include "keyboard/flash/FlashKeyPageMacroOwner.h"

#include "keyboard/flash/FlashKeyPage.h"
#include "shell/PageRegistry.h"

FlashKeyPageMacroOwner::FlashKeyPageMacroOwner(TFlashKeyPage& page) : page_(page) {
    shell::Pages().Offer<FlashKeyboardMacroOwner>(this);
}

FlashKeyPageMacroOwner::~FlashKeyPageMacroOwner() { shell::Pages().Withdraw<FlashKeyboardMacroOwner>(this); }

void FlashKeyPageMacroOwner::ShowMacroCommitted(int, bool emptied) {
    // Every key bound to a macro is drawn again, with its name and icon; the
    // keys of an emptied macro were shown unassigned as they were cleared.
    if (emptied) return;
    for (int k = 0; k < kb::KeyCount; ++k)
        if (page_.KeyMacro[k] != 255) page_.ShowKey(k, page_.KeyMacro[k], 1);
}

void FlashKeyPageMacroOwner::ShowInPlaceOfMacroEditor(int left, int top) {
    page_.Top = top;
    page_.Left = left;
    page_.Show();
}

void FlashKeyPageMacroOwner::MacroEditorProfilesTab() { page_.BackClick(&page_); }
void FlashKeyPageMacroOwner::MacroEditorSettingsTab() { page_.SettingsTabClick(&page_); }

device::FlashKeyboardLink* FlashKeyPageMacroOwner::Link() const { return page_.Device; }
int FlashKeyPageMacroOwner::DeviceSlot() const { return page_.DeviceSlot; }
std::string FlashKeyPageMacroOwner::ModelName() const { return page_.ModelName; }
kb::KB_Struct_Macro& FlashKeyPageMacroOwner::Macro(int slot) { return page_.Macros[static_cast<size_t>(slot)]; }
int FlashKeyPageMacroOwner::KeyMacro(int key) const { return page_.KeyMacro[key]; }
bool FlashKeyPageMacroOwner::WriteMacroDirectory(int slot, int icon, int used) {
    return page_.WriteMacroDirectory(slot, icon, used);
}
void FlashKeyPageMacroOwner::EraseMacroSector(int slot) { page_.EraseMacroSector(static_cast<uint8_t>(slot)); }
void FlashKeyPageMacroOwner::ClearKey(int key) { page_.ClearKey(key); }
void FlashKeyPageMacroOwner::BeginTransfer(const std::string& notDone) { page_.BeginTransfer(notDone); }
void FlashKeyPageMacroOwner::KeyboardTransferFailed() { page_.KeyboardTransferFailed(); }
bool FlashKeyPageMacroOwner::TransferFailed() const { return page_.TransferFailed(); }
