#pragma once
// The flash keyboard's key page as the owner of the keyboard macro editor.
#include "pages/contracts/KeyboardMacroOwner.h"

class FlashKeyboardMacroOwner : public KeyboardMacroOwner {};
