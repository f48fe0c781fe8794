#include "keyboard/Unit6.h"

TForm6* Form6 = nullptr;

TForm6::TForm6(vcl::TComponent* owner) : StubPage(owner, 6, "Form6", "Keyboard settings") {
    Panel1 = NewPanel();
    Timer1 = NewTimer(100, [this](vcl::TObject*) {
        Timer1->Enabled = false;
        Note("TForm6::Timer1Timer");
    });
}

void TForm6::ShowProfileColour(const std::string& model, int profile) {
    Note("TForm6::ShowProfileColour(" + model + "," + std::to_string(profile) + ")");
}

void TForm6::Image116Click(vcl::TObject*) { Note("TForm6::Image116Click"); }
