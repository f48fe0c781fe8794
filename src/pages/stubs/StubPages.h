#pragma once
// Stand-ins for the pages that are not built yet. Each has the fields and
// handlers that other pages reach into, and notes every handler call in
// StubCalls() ("TForm1::Image11Click"), which tests read. A real page
// replaces its stand-in: delete the class here and include the page's own
// header in pages/Pages.h instead (tests/shell/BackButtonTest.cpp watches
// the calls of these stand-ins).
#include <string>
#include <vector>

#include "platform/vcl/Vcl.h"

namespace stubs {
std::vector<std::string>& StubCalls();
// A stand-in page: hidden, with one picture-less panel per panel field.
class StubPage : public vcl::TForm {
public:
    explicit StubPage(vcl::TComponent* owner);

protected:
    vcl::TPanel* NewPanel();
    void Note(const char* call);
};
}  // namespace stubs

// Mouse button page.
class TForm2 : public stubs::StubPage {
public:
    explicit TForm2(vcl::TComponent* owner);
    vcl::TPanel* Panel3;  // the parameter panel of the edit page
    int Loaded = 0;
    void Image120Click(vcl::TObject* Sender);  // back
};

// Mouse settings page.
class TForm8 : public stubs::StubPage {
public:
    explicit TForm8(vcl::TComponent* owner);
    int Loaded = 0;
    void Image116Click(vcl::TObject* Sender);  // back
};

// Mouse macro editor.
class TForm1 : public stubs::StubPage {
public:
    explicit TForm1(vcl::TComponent* owner);
    void Image11Click(vcl::TObject* Sender);  // back
};

// Mouse macro icon picker.
class TForm3 : public stubs::StubPage {
public:
    explicit TForm3(vcl::TComponent* owner);
    void Image1103Click(vcl::TObject* Sender);  // back
};

// Holtek keyboard page.
class TForm15 : public stubs::StubPage {
public:
    explicit TForm15(vcl::TComponent* owner);
    int Loaded = 0;
    void Image131Click(vcl::TObject* Sender);  // back
};

// Keyboard macro editor.
class TKBForm2 : public stubs::StubPage {
public:
    explicit TKBForm2(vcl::TComponent* owner);
    void Image133Click(vcl::TObject* Sender);  // back
};

// Keyboard macro icon picker.
class TKBForm3 : public stubs::StubPage {
public:
    explicit TKBForm3(vcl::TComponent* owner);
    void Image1103Click(vcl::TObject* Sender);  // back
};

// Keyboard key page.
class TKBForm1 : public stubs::StubPage {
public:
    explicit TKBForm1(vcl::TComponent* owner);
    vcl::TPanel* Panel2;  // the function picker
    int Loaded = 0;
    void Image191Click(vcl::TObject* Sender);  // back
};

// Keyboard settings page.
class TForm6 : public stubs::StubPage {
public:
    explicit TForm6(vcl::TComponent* owner);
    vcl::TPanel* Panel1;  // the sub-page
    void Image116Click(vcl::TObject* Sender);  // back
};

extern TForm2* Form2;
extern TForm8* Form8;
extern TForm1* Form1;
extern TForm3* Form3;
extern TForm15* Form15;
extern TKBForm2* KBForm2;
extern TKBForm3* KBForm3;
extern TKBForm1* KBForm1;
extern TForm6* Form6;
