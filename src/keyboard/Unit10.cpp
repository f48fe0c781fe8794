#include "keyboard/Unit10.h"

#include "device/holtek.h"
#include "keyboard/Unit15.h"
#include "keyboard/Unit9.h"
#include "keyboard/core/HoltekCommands.h"
#include "platform/Clock.h"
#include "shell/app/Unit7.h"

TKBForm2* KBForm2 = nullptr;

TKBForm2::TKBForm2(vcl::TComponent* owner) : StubPage(owner, 10, "KBForm2", "Keyboard macro editor") {
    Image145 = NewImage();
    Image145->SetBounds(256, 40, 152, 59);
}

void TKBForm2::OpenMacroSlot() { Note("TKBForm2::OpenMacroSlot(" + std::to_string(MacroSlot) + ")"); }

void TKBForm2::Image133Click(vcl::TObject*) {
    Note("TKBForm2::Image133Click");
    // Back to the page that opened it, which still shows its macro browser.
    vcl::TForm* owner = DeviceKind == 1 ? static_cast<vcl::TForm*>(Form15) : static_cast<vcl::TForm*>(KBForm1);
    if (!owner) return;
    owner->Left = Left;
    owner->Top = Top;
    Hide();
    owner->Show();
}

bool TKBForm2::EraseHoltekMacroSector(int slot) {
    device::TJWQX_Decive* device = Form7 ? Form7->HoltekDevice : nullptr;
    if (!device) return false;
    keyboard::holtek::Command c = keyboard::holtek::EraseCommand((static_cast<uint32_t>(slot) * 0x1000) & 0x7F000);
    const bool sent = device->SendCommand(0, c.data(), true);
    platform::Sleep(10);
    return sent;
}
