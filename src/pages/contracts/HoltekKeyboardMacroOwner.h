#pragma once
// The holtek keyboard's page as the owner of the keyboard macro editor.
#include "pages/contracts/KeyboardMacroOwner.h"

class HoltekKeyboardMacroOwner : public KeyboardMacroOwner {};
