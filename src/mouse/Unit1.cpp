#include "mouse/Unit1.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(vcl::TComponent* owner) : StubPage(owner, 1, "Form1", "Mouse macro editor") {}

void TForm1::Image11Click(vcl::TObject*) { Note("TForm1::Image11Click"); }
