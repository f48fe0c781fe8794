#pragma once
// The keyboard macro editor opened from its owner pages on the emulated
// keyboards, against a 1920x1080 screen: the flash N4 read by its key page
// and the holtek W3 page with its sample contents.
#include <string>
#include <vector>

#include "flashkb/FlashKbFixture.h"
#include "holtekkb/HoltekFixture.h"
#include "keyboard/flash/FlashKeyPage.h"
#include "keyboard/holtek/HoltekKeyPage.h"
#include "keyboard/macro/KeyboardMacroEditor.h"
#include "platform/Screen.h"
#include "support/DialogScript.h"

namespace testsupport {

struct FlashOwnerFixture : FlashKbFixture {
    platform::FixedScreen screen{1920, 1080};
    platform::ScopedScreen useScreen{screen};

    static constexpr uint32_t Sector(int slot) { return 0x19000 + 0x1000 * uint32_t(slot); }

    // The N4 read by its key page, with the macro "Hello" in slot 4: header,
    // name, marker, filler and the events from offset 35.
    void ReadWithHello(const std::vector<uint8_t>& events, uint8_t header = 0x80) {
        UseBusyWindow();
        OpenReadAndSettle();
        std::vector<uint8_t> sector(35, 0xFF);
        sector[0] = header;
        const std::string name = "Hello";
        std::fill(sector.begin() + 1, sector.begin() + 13, 0x00);
        std::copy(name.begin(), name.end(), sector.begin() + 1);
        sector[13] = 0xCC;
        sector.insert(sector.end(), events.begin(), events.end());
        kb->LoadFlash(Sector(4), sector);
        FlashKeyPage->Model->Macros[4] = {1, "Hello", 103};
    }
    // What the key page's macro browser does; a named slot is then loaded.
    static void Opener(int slot) {
        KeyboardMacroEditor->Left = FlashKeyPage->Left;
        KeyboardMacroEditor->Top = FlashKeyPage->Top;
        KeyboardMacroEditor->OpenMacroSlot(slot, 0);
        KeyboardMacroEditor->Show();
        FlashKeyPage->Hide();
    }
    // The editor's load tick.
    void TickLoad() {
        clock.advance(100);
        KeyboardMacroEditor->MacroLoadTimer->Tick();
    }
    std::vector<std::string> Messages() const { return MessageLines(dialogs); }
};

struct HoltekOwnerFixture : HoltekPage {
    platform::FixedScreen screen{1920, 1080};
    platform::ScopedScreen useScreen{screen};

    void Start() {
        w3->LoadSampleContents();
        OpenAndLoad();
        dialogs.messages.clear();
        w3->Log().Clear();
    }
    void TickLoad() {
        clock.advance(100);
        KeyboardMacroEditor->MacroLoadTimer->Tick();
    }
};

}  // namespace testsupport
