#pragma once
// The mouse settings page, as far as the home page and the back-button
// routing use it so far.
#include <string>

#include "pages/stubs/StubPage.h"

class TForm8 : public stubs::StubPage {
public:
    explicit TForm8(vcl::TComponent* owner);

    int DeviceSlot = 0;     // index of the mouse in the home page's table
    std::string ModelName;
    int Loaded = 0;         // the page has read its mouse
    vcl::TTimer* Timer1;    // one-shot load timer

    void Timer1Timer(vcl::TObject* Sender);
    void Image116Click(vcl::TObject* Sender);  // back
};

extern TForm8* Form8;
