#pragma once
// The keyboards of the current detection, each behind its family's driver:
// the one door a keyboard page has to its keyboard. The detection finds and
// opens the links (DetectedDevices); what the program offers here hands a
// page the driver over them, so no page holds a link or makes a driver of
// one. A driver asks the detection for its link at every exchange: a
// keyboard that a later detection does not find is a missing one
// (NoDevice), never a stale one.
#include "pages/contracts/PageRegistry.h"

namespace kb {
class FlashKeyboardDriver;
}
namespace keyboard::holtek {
class HoltekKeyboardDriver;
}

namespace shell {

class DetectedKeyboards {
public:
    virtual ~DetectedKeyboards() = default;
    // The flash keyboard in the detection's keyboard slot `slot`.
    virtual kb::FlashKeyboardDriver FlashKeyboard(int slot) const = 0;
    // The holtek keyboard.
    virtual keyboard::holtek::HoltekKeyboardDriver HoltekKeyboard() const = 0;
};

// What the program offers where it is put together, or null before it did.
inline DetectedKeyboards* Keyboards() { return Pages().Made<DetectedKeyboards>(); }

}  // namespace shell
