/*
 * Offers the pages keyboard drivers that reach their device through the current detection.
 * OfferKeyboards registers one lasting object, which builds a new driver for each request.
 */
#include "app/pages/KeyboardDoors.h"

#include "keyboard/core/FlashKeyboardDriver.h"
#include "keyboard/core/HoltekKeyboardDriver.h"
#include "pages/contracts/DetectedDevices.h"
#include "pages/contracts/DetectedKeyboards.h"

namespace app {

namespace {

class KeyboardsOfTheDetection final : public shell::DetectedKeyboards {
public:
    kb::FlashKeyboardDriver FlashKeyboard(int slot) const override {
        // The driver gets a function instead of a link, so each call asks the detection anew and
        // yields null while there is none.
        return kb::FlashKeyboardDriver(
            [] { return shell::Detected() ? shell::Detected()->FlashKeyboardLink() : nullptr; }, slot);
    }
    keyboard::holtek::HoltekKeyboardDriver HoltekKeyboard() const override {
        return keyboard::holtek::HoltekKeyboardDriver(
            [] { return shell::Detected() ? shell::Detected()->HoltekKeyboardLink() : nullptr; });
    }
};

}  // namespace

void OfferKeyboards() {
    static KeyboardsOfTheDetection keyboards;
    shell::Pages().Offer<shell::DetectedKeyboards>(&keyboards);
}

}  // namespace app
