#pragma once
// What the keyboard macro editor asks of the key page that opened it: where
// SAVE keeps the macro, the page's redraw after a commit, and the page shown
// again in the editor's place. A key page offers it under its family's
// contract (FlashKeyboardMacroOwner, HoltekKeyboardMacroOwner).
namespace kb {
class KeyboardMacroStore;
}

class KeyboardMacroOwner {
public:
    virtual ~KeyboardMacroOwner() = default;
    virtual kb::KeyboardMacroStore& MacroStore() = 0;
    // After a commit into the slot: the keys that run a macro are drawn
    // again. `emptied`: the slot's macro was removed.
    virtual void ShowMacroCommitted(int slot, bool emptied) = 0;
    // The page shows at the editor's place, which has gone.
    virtual void ShowInPlaceOfMacroEditor(int left, int top) = 0;
    // The editor's PROFILES and SETTINGS tabs: the page's own.
    virtual void MacroEditorProfilesTab() = 0;
    virtual void MacroEditorSettingsTab() = 0;
};
