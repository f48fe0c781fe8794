#include "keyboard/Unit10.h"

TKBForm2* KBForm2 = nullptr;

TKBForm2::TKBForm2(vcl::TComponent* owner) : StubPage(owner, 10, "KBForm2", "Keyboard macro editor") {}

void TKBForm2::Image133Click(vcl::TObject*) { Note("TKBForm2::Image133Click"); }
