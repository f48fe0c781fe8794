#pragma once
// Opening the keyboard macro editor on one macro slot (0..99) of a keyboard
// from its key page. `deviceKind`: 0 the flash keyboard, 1 the holtek
// keyboard, whose page answers FlashKeyboardMacroOwner or
// HoltekKeyboardMacroOwner. The editor shows at (left, top) with the
// keyboard's banner picture; the opener hides itself.
#include <string>

class KeyboardMacroEditorOpening {
public:
    virtual ~KeyboardMacroEditorOpening() = default;
    virtual void OpenKeyboardMacro(int slot, int deviceKind, int left, int top, const std::string& bannerFile) = 0;
};
