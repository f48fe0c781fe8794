#pragma once
// What the flash-based keyboard's key page takes from the keyboard's own
// reports: the profile it switched to. The window hands the reports over,
// and only those of the keyboard the page shows.
#include <string>

namespace pages {

class FlashKeyProfileReports {
public:
    virtual ~FlashKeyProfileReports() = default;
    // The slot and model of the keyboard the page shows.
    virtual int KeyboardSlot() const = 0;
    virtual const std::string& KeyboardModel() const = 0;
    // The keyboard switched to `profile`: kept, and shown too when `show`.
    virtual void TakeProfile(int profile, bool show) = 0;
};

}  // namespace pages
