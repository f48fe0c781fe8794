/*
 * Gives each page a back handler that does nothing but append its own name to a shared list, so
 * the list shows which handlers ran and in what order. The sender is ignored, and the panels some
 * pages carry start hidden.
 */
#include "pages/stubs/StubPages.h"

// The constructors do not set these pointers, so they stay null until the code that creates a page
// assigns them.
TForm2* Form2 = nullptr;
TForm8* Form8 = nullptr;
TForm1* Form1 = nullptr;
TForm3* Form3 = nullptr;
TForm15* Form15 = nullptr;
TKBForm2* KBForm2 = nullptr;
TKBForm3* KBForm3 = nullptr;
TKBForm1* KBForm1 = nullptr;
TForm6* Form6 = nullptr;

namespace stubs {

// The list is created on the first call and then kept, so entries add up across pages until a
// caller clears them through the reference.
std::vector<std::string>& StubCalls() {
    static std::vector<std::string> calls;
    return calls;
}

StubPage::StubPage(vcl::TComponent* owner) : TForm(owner) { SetBounds(0, 0, 680, 842); }

vcl::TPanel* StubPage::NewPanel() {
    auto* panel = new vcl::TPanel(this);
    panel->Visible = false;
    return panel;
}

void StubPage::Note(const char* call) { StubCalls().push_back(call); }

}  // namespace stubs

TForm2::TForm2(vcl::TComponent* owner) : StubPage(owner), Panel3(NewPanel()) {}
void TForm2::Image120Click(vcl::TObject*) { Note("TForm2::Image120Click"); }

TForm8::TForm8(vcl::TComponent* owner) : StubPage(owner) {}
void TForm8::Image116Click(vcl::TObject*) { Note("TForm8::Image116Click"); }

TForm1::TForm1(vcl::TComponent* owner) : StubPage(owner) {}
void TForm1::Image11Click(vcl::TObject*) { Note("TForm1::Image11Click"); }

TForm3::TForm3(vcl::TComponent* owner) : StubPage(owner) {}
// TKBForm3 has a handler of the same name; the class prefix keeps their entries apart.
void TForm3::Image1103Click(vcl::TObject*) { Note("TForm3::Image1103Click"); }

TForm15::TForm15(vcl::TComponent* owner) : StubPage(owner) {}
void TForm15::Image131Click(vcl::TObject*) { Note("TForm15::Image131Click"); }

TKBForm2::TKBForm2(vcl::TComponent* owner) : StubPage(owner) {}
void TKBForm2::Image133Click(vcl::TObject*) { Note("TKBForm2::Image133Click"); }

TKBForm3::TKBForm3(vcl::TComponent* owner) : StubPage(owner) {}
void TKBForm3::Image1103Click(vcl::TObject*) { Note("TKBForm3::Image1103Click"); }

TKBForm1::TKBForm1(vcl::TComponent* owner) : StubPage(owner), Panel2(NewPanel()) {}
void TKBForm1::Image191Click(vcl::TObject*) { Note("TKBForm1::Image191Click"); }

TForm6::TForm6(vcl::TComponent* owner) : StubPage(owner), Panel1(NewPanel()) {}
void TForm6::Image116Click(vcl::TObject*) { Note("TForm6::Image116Click"); }
