#pragma once
// The keyboard macro editor, opened on a macro slot from a keyboard page.
#include <string>

class KeyboardMacroEditorOpening {
public:
    // Shows the editor at (left, top) on macro `slot` of the keyboard kind
    // `deviceKind` (0 flash, 1 holtek), under the banner picture `banner`.
    virtual void OpenKeyboardMacro(int slot, int deviceKind, int left, int top, const std::string& banner) = 0;

protected:
    ~KeyboardMacroEditorOpening() = default;
};
