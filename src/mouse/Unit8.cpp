/*
 * Notes the page's calls; a 100 ms timer marks it loaded.
 */
#include "mouse/Unit8.h"

TForm8* Form8 = nullptr;

TForm8::TForm8(vcl::TComponent* owner) : StubPage(owner, 8, "Form8", "Mouse settings") {
    Timer1 = NewTimer(100, vcl::Method(this, &TForm8::Timer1Timer));
}

void TForm8::Timer1Timer(vcl::TObject*) {
    // Stopped first, so the timer does not repeat.
    Timer1->Enabled = false;
    Note("TForm8::Timer1Timer");
    Loaded = 1;
}

void TForm8::Image116Click(vcl::TObject*) { Note("TForm8::Image116Click"); }
