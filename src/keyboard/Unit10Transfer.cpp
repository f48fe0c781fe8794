// The keyboard macro editor's read of the opened slot from the keyboard.
#include "keyboard/Unit10.h"

// The slot is not read from the keyboard yet: the tick only stops itself.
void TKBForm2::Timer2Timer(vcl::TObject*) { Timer2->Enabled = false; }
