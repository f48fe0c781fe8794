#include "keyboard/Unit9.h"

TKBForm1* KBForm1 = nullptr;

TKBForm1::TKBForm1(vcl::TComponent* owner) : StubPage(owner, 9, "KBForm1", "Keyboard keys") {
    Label2 = NewLabel();
    Panel2 = NewPanel();
    Timer3 = NewTimer(200, vcl::Method(this, &TKBForm1::Timer3Timer));
}

void TKBForm1::Timer3Timer(vcl::TObject*) {
    Timer3->Enabled = false;
    Note("TKBForm1::Timer3Timer");
    Loaded = true;
}

void TKBForm1::ShowProfile(int profile) {
    if (ModelName.empty()) return;
    Note("TKBForm1::ShowProfile(" + std::to_string(profile) + ")");
}

void TKBForm1::Image191Click(vcl::TObject*) { Note("TKBForm1::Image191Click"); }
