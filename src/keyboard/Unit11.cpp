#include "keyboard/Unit11.h"

TKBForm3* KBForm3 = nullptr;

TKBForm3::TKBForm3(vcl::TComponent* owner) : StubPage(owner, 11, "KBForm3", "Keyboard macro icons") {}

void TKBForm3::Image1103Click(vcl::TObject*) { Note("TKBForm3::Image1103Click"); }
