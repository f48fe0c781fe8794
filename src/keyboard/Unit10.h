#pragma once
// The keyboard macro editor, as far as the home page, the back-button
// routing, the CORVANE W3 page and the N4's macro browser use it so far.
#include "pages/stubs/StubPage.h"

class TKBForm2 : public stubs::StubPage {
public:
    explicit TKBForm2(vcl::TComponent* owner);

    int MacroSlot = 0;   // 0..99, set by the opener
    int DeviceKind = 0;  // 0 flash keyboard, 1 holtek keyboard
    vcl::TImage* Image145;  // banner of the keyboard

    void OpenMacroSlot();
    void Image133Click(vcl::TObject* Sender);  // back
    // Erases the holtek keyboard's sector of macro slot s (03 90 at s x 0x1000
    // within the macro area, no reply), then waits 10 ms. True when the
    // command went out.
    bool EraseHoltekMacroSector(int slot);
};

extern TKBForm2* KBForm2;
