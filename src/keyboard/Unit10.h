#pragma once
// The keyboard macro editor, as far as the home page and the back-button
// routing use it so far.
#include "pages/stubs/StubPage.h"

class TKBForm2 : public stubs::StubPage {
public:
    explicit TKBForm2(vcl::TComponent* owner);
    void Image133Click(vcl::TObject* Sender);  // back
};

extern TKBForm2* KBForm2;
