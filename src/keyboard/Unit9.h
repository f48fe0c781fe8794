#pragma once
// The keyboard key page of the flash-based keyboards, as far as the home
// page, its keyboard reports and the back-button routing use it so far.
#include <string>

#include "pages/stubs/StubPage.h"

namespace device {
class TQX_Decive;
}

class TKBForm1 : public stubs::StubPage {
public:
    explicit TKBForm1(vcl::TComponent* owner);

    // The keyboard component the page works with; taken from the home page
    // when the page loads, dropped by every detection.
    device::TQX_Decive* Device = nullptr;
    int DeviceSlot = 0;      // slot of the keyboard in the component
    std::string ModelName;   // "N4"
    bool Loaded = false;     // the load sequence has run for the current selection
    int ActiveProfile = 1;   // 1..5, as the keyboard reports it
    vcl::TLabel* Label2;     // device name caption
    vcl::TPanel* Panel2;     // the function and macro picker
    vcl::TTimer* Timer3;     // starts the load sequence

    void Timer3Timer(vcl::TObject* Sender);
    // Shows the key tiles of profile 1..5 with its tab lit; sends nothing.
    void ShowProfile(int profile);
    void Image191Click(vcl::TObject* Sender);  // CANCEL of the picker (back)
};

extern TKBForm1* KBForm1;
