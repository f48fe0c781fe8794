// The mouse settings page: SAVE and DEFAULT.
#include "mouse/Unit8.h"

void TForm8::Label31Click(vcl::TObject*) {}
void TForm8::Label32Click(vcl::TObject*) {}
