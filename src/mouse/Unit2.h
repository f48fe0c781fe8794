#pragma once
// The mouse button page, as far as the home page, the main window and the
// back-button routing use it so far.
#include <string>

#include "mouse/core/MouseStructs.h"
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
    mouse::Struct_Profile Profiles[8];
    int ActiveProfile = 0;
    int LeftHanded = 0;   // the left and right buttons are shown exchanged
    int ButtonPage = 0;   // page of button slots shown (memory-image models)

    void Timer3Timer(vcl::TObject* Sender);
    void Image120Click(vcl::TObject* Sender);  // back
    void LoadProfileTabs();
    void DrawMemoryModelPage(int profile, int page);
    void EmptyPageHook();
    void DrawCommandModelButtons(int profile);
    void ShowEnabledProfileTabs();
    void SelectProfile(int profile);
    void Label38Click(vcl::TObject* Sender);  // PROFILES tab
    void Label47Click(vcl::TObject* Sender);  // MACRO tab
};

extern TForm2* Form2;
