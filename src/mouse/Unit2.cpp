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

void TForm2::LoadProfileTabs() { Note("TForm2::LoadProfileTabs"); }
void TForm2::DrawMemoryModelPage(int profile, int page) {
    Note("TForm2::DrawMemoryModelPage(" + std::to_string(profile) + "," + std::to_string(page) + ")");
}
void TForm2::EmptyPageHook() { Note("TForm2::EmptyPageHook"); }
void TForm2::DrawCommandModelButtons(int profile) {
    Note("TForm2::DrawCommandModelButtons(" + std::to_string(profile) + ")");
}
void TForm2::ShowEnabledProfileTabs() { Note("TForm2::ShowEnabledProfileTabs"); }
void TForm2::SelectProfile(int profile) {
    ActiveProfile = profile;
    Note("TForm2::SelectProfile(" + std::to_string(profile) + ")");
}
void TForm2::Label38Click(vcl::TObject*) { Note("TForm2::Label38Click"); }
void TForm2::Label47Click(vcl::TObject*) { Note("TForm2::Label47Click"); }
