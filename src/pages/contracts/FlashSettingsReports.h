#pragma once
// What the flash-based keyboard's settings page takes from the keyboard's
// own reports: the profile it switched to, and whether its functions are
// locked.
#include <string>

namespace pages {

class FlashSettingsReports {
public:
    virtual ~FlashSettingsReports() = default;
    // The keyboard `model` switched to `profile`: kept, and its colour shown
    // while the page is on screen.
    virtual void TakeProfile(int profile, const std::string& model) = 0;
    virtual void TakeLock(bool locked) = 0;
};

}  // namespace pages
