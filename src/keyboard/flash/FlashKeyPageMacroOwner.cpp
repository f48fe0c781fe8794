#include "keyboard/flash/FlashKeyPageMacroOwner.h"

#include "keyboard/flash/FlashKeyPage.h"
#include "pages/contracts/PageRegistry.h"

FlashKeyPageMacroOwner::FlashKeyPageMacroOwner(TFlashKeyPage& page)
    : page_(page), store_(*page.Model) {
    shell::Pages().Offer<FlashKeyboardMacroOwner>(this);
}

FlashKeyPageMacroOwner::~FlashKeyPageMacroOwner() { shell::Pages().Withdraw<FlashKeyboardMacroOwner>(this); }

void FlashKeyPageMacroOwner::ShowMacroCommitted(int, bool emptied) {
    // Every key bound to a macro is drawn again, with its name and icon. The
    // keys of an emptied macro were unassigned as they were cleared: the
    // unassigned keys are drawn so.
    const kb::FlashKeyboardModel& model = *page_.Model;
    for (int k = 0; k < kb::KeyCount; ++k) {
        if (!emptied && model.KeyMacro[k] != 255)
            page_.ShowKey(k, model.KeyMacro[k], 1);
        else if (emptied && model.KeyKind[k] == 0 && model.KeyCode[k] == kb::UnassignedKeyCode)
            page_.ShowKey(k, kb::UnassignedKeyCode, 0);
    }
}

void FlashKeyPageMacroOwner::ShowInPlaceOfMacroEditor(int left, int top) {
    page_.Top = top;
    page_.Left = left;
    page_.Show();
}

void FlashKeyPageMacroOwner::MacroEditorProfilesTab() { page_.BackClick(&page_); }
void FlashKeyPageMacroOwner::MacroEditorSettingsTab() { page_.SettingsTabClick(&page_); }
