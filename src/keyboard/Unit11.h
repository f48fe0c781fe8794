#pragma once
// The keyboard macro icon picker, as far as the back-button routing and the
// keyboard key page use it so far.
#include "pages/stubs/StubPage.h"

class TKBForm3 : public stubs::StubPage {
public:
    explicit TKBForm3(vcl::TComponent* owner);
    void Image1103Click(vcl::TObject* Sender);  // back

    // The icon store's entries 0..100 at 90 x 90 and 65 x 65: the 41 tiles
    // of "ICON2\4.jpg", then custom slot k at entry 40 + k (black while its
    // file is missing). Entry n - 100 draws macro icon number n above 100.
    vcl::TImageList* ImageList1;  // 90 x 90
    vcl::TImageList* ImageList2;  // 65 x 65
};

extern TKBForm3* KBForm3;
