#pragma once
// The flash key page as the keyboard macro editor's owner: the page's macro
// table, key bindings and transfers behind the flash keyboard's macro store
// (keyboard/core/FlashMacroStore), its redraw after a commit and its return.
#include "keyboard/core/FlashMacroStore.h"
#include "pages/contracts/FlashKeyboardMacroOwner.h"

class TFlashKeyPage;

class FlashKeyPageMacroOwner : public FlashKeyboardMacroOwner, private kb::FlashMacroHost {
public:
    // Offers itself for the page's lifetime.
    explicit FlashKeyPageMacroOwner(TFlashKeyPage& page);
    ~FlashKeyPageMacroOwner() override;

    kb::KeyboardMacroStore& MacroStore() override { return store_; }
    void ShowMacroCommitted(int slot, bool emptied) override;
    void ShowInPlaceOfMacroEditor(int left, int top) override;
    void MacroEditorProfilesTab() override;
    void MacroEditorSettingsTab() override;

private:
    device::FlashKeyboardLink* Link() const override;
    int DeviceSlot() const override;
    std::string ModelName() const override;
    kb::KB_Struct_Macro& Macro(int slot) override;
    int KeyMacro(int key) const override;
    bool WriteMacroDirectory(int slot, int icon, int used) override;
    void EraseMacroSector(int slot) override;
    void ClearKey(int key) override;
    void BeginTransfer(const std::string& notDone) override;
    void KeyboardTransferFailed() override;
    bool TransferFailed() const override;

    TFlashKeyPage& page_;
    kb::FlashMacroStore store_{*this};
};
