#pragma once
// The keyboard settings page of the flash-based keyboards, as far as the
// home page, its keyboard reports and the back-button routing use it so far.
#include <string>

#include "pages/stubs/StubPage.h"

class TForm6 : public stubs::StubPage {
public:
    explicit TForm6(vcl::TComponent* owner);

    int DeviceSlot = 0;
    std::string ModelName;
    int ActiveProfile = 1;  // 1..5
    bool Locked = false;    // the keyboard reports its functions locked
    bool AllProfileLed = true;
    bool ProfileEnabled[5] = {true, true, true, true, true};  // profiles 1..5
    vcl::TTimer* Timer1;    // the page's load
    vcl::TPanel* Panel1;    // the sub-page panel

    // Shows the light colour of profile 1..5 of the model on the profile tile.
    void ShowProfileColour(const std::string& model, int profile);
    void Image116Click(vcl::TObject* Sender);  // back
};

extern TForm6* Form6;
