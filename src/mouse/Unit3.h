#pragma once
// The mouse macro icon picker, as far as the back-button routing uses it so
// far.
#include "pages/stubs/StubPage.h"

class TForm3 : public stubs::StubPage {
public:
    explicit TForm3(vcl::TComponent* owner);
    void Image1103Click(vcl::TObject* Sender);  // back
};

extern TForm3* Form3;
