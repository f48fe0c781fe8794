#pragma once
// The flash key page as the keyboard macro editor's owner: the keyboard's
// macro store (keyboard/core/FlashMacroStore) over the page's keyboard, the
// page's redraw after a commit and its return.
#include "keyboard/core/FlashMacroStore.h"
#include "pages/contracts/FlashKeyboardMacroOwner.h"

class TFlashKeyPage;

class FlashKeyPageMacroOwner : public FlashKeyboardMacroOwner {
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
    TFlashKeyPage& page_;
    kb::FlashMacroStore store_;
};
