#pragma once
// The mouse macro editor, as far as the back-button routing uses it so far.
#include "pages/stubs/StubPage.h"

class TForm1 : public stubs::StubPage {
public:
    explicit TForm1(vcl::TComponent* owner);
    void Image11Click(vcl::TObject* Sender);  // back
};

extern TForm1* Form1;
