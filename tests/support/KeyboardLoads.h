#pragma once
// The keyboard pages' loads as a test runs them, and the home page's way to
// a device's page: each load's timers fired in the order they come, each
// after its interval on the virtual clock, so tests of either keyboard
// family can open the other one's page.
#include <string>

#include "platform/Clock.h"
#include "support/AllPages.h"
#include "support/Ui.h"

namespace testsupport {

// The flash key page's load chain to its end; false when it did not end.
inline bool RunFlashKeyLoad(platform::VirtualClock& clock, int maxTicks = 5000) {
    for (int tick = 0; tick < maxTicks; ++tick) {
        vcl::TTimer* next = nullptr;
        for (vcl::TTimer* t : {FlashKeyPage->LoadStartTimer, FlashKeyPage->FunctionTableTimer,
                               FlashKeyPage->MacroDirectoryTimer, FlashKeyPage->KeyRecordTimer,
                               FlashKeyPage->LoadEndTimer})
            if (t->Enabled) next = t;
        if (!next) return true;
        clock.advance(next->Interval);
        next->Tick();
    }
    return false;
}

// The flash settings page's load and its wait for the keyboard's profile.
inline void RunFlashSettingsLoad(platform::VirtualClock& clock) {
    for (vcl::TTimer* t : {FlashSettingsPage->LoadTimer, FlashSettingsPage->ProfileWaitTimer})
        for (int tick = 0; t->Enabled && tick < 50; ++tick) {
            clock.advance(t->Interval);
            t->Tick();
        }
}

// The holtek page's load steps, and its function upload, until the
// keyboard is read or nothing runs any more.
inline void RunHoltekLoad() {
    for (int i = 0; i < 200 && !HoltekKeyPage->Loaded; ++i) {
        if (HoltekKeyPage->FunctionUploadTimer->Enabled)
            FireTimer(HoltekKeyPage->FunctionUploadTimer);
        else if (!FireTimer(HoltekKeyPage->LoadTimer))
            break;
    }
}

// The home page selects the device named `model` on its first tile page
// and opens its page, as its tile and OK do.
inline bool OpenFromHome(const std::string& model) {
    for (int t = 0; t < home::TilesPerPage; ++t) {
        const int d = HomePage->TilePageMap[0][t];
        if (d >= home::MaxDevices || HomePage->Devices[d].ModelName != model) continue;
        HomePage->TileClick(t);
        HomePage->OkClick(nullptr);
        return true;
    }
    return false;
}

}  // namespace testsupport
