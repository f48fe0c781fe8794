#include "mouse/Unit3.h"

TForm3* Form3 = nullptr;

TForm3::TForm3(vcl::TComponent* owner) : StubPage(owner, 3, "Form3", "Mouse macro icons") {}

void TForm3::Image1103Click(vcl::TObject*) { Note("TForm3::Image1103Click"); }
