#pragma once
// The keyboard macro icon picker, as far as the back-button routing uses it
// so far.
#include "pages/stubs/StubPage.h"

class TKBForm3 : public stubs::StubPage {
public:
    explicit TKBForm3(vcl::TComponent* owner);
    void Image1103Click(vcl::TObject* Sender);  // back
};

extern TKBForm3* KBForm3;
