#pragma once
// The mouse button page, as far as the home page, the main window and the
// back-button routing use it so far.
#include <string>

#include "pages/stubs/StubPage.h"

namespace device {
class TVQ_Transmit;
}

class TForm2 : public stubs::StubPage {
public:
    explicit TForm2(vcl::TComponent* owner);

    // The mouse object the page works with; taken from the home page when
    // the page initialises, dropped by every detection.
    device::TVQ_Transmit* Transmit = nullptr;
    int DeviceSlot = 0;      // index of the mouse in the home page's table and the device link
    std::string ModelName;   // written by the home page's OK
    int Loaded = 0;          // the page has read its mouse
    vcl::TLabel* Label35;    // the device name caption
    vcl::TPanel* Panel3;     // the parameter panel of the edit page
    vcl::TTimer* Timer3;     // deferred initialisation

    void Timer3Timer(vcl::TObject* Sender);
    void Image120Click(vcl::TObject* Sender);  // back
};

extern TForm2* Form2;
