#include "mouse/Unit2.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(vcl::TComponent* owner) : StubPage(owner, 2, "Form2", "Mouse button page") {
    Label35 = NewLabel();
    Panel3 = NewPanel();
    Timer3 = NewTimer(100, vcl::Method(this, &TForm2::Timer3Timer));
}

void TForm2::Timer3Timer(vcl::TObject*) {
    Timer3->Enabled = false;
    Note("TForm2::Timer3Timer");
    Loaded = 1;
}

void TForm2::Image120Click(vcl::TObject*) { Note("TForm2::Image120Click"); }
