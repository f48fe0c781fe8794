#pragma once
// The devices of the current detection: the driver of each mouse (the one
// door a mouse page has to its mouse), the links of the keyboards (null for
// a family with none), the model names of the device table, and the
// settings file the devices' choices are kept in.
#include <string>

#include "pages/contracts/PageRegistry.h"

namespace device {
class CommandMouseLink;
class FlashKeyboardLink;
class HoltekKeyboardLink;
}  // namespace device
namespace mouse {
class MouseDriver;
}
namespace platform {
class IniFile;
}

namespace shell {

class DetectedDevices {
public:
    virtual ~DetectedDevices() = default;
    // The driver of the mouse at the device table's entry, made by the
    // detection for its model's family; null for an entry that holds no
    // mouse, and without a detection's mice.
    virtual mouse::MouseDriver* MouseDriverAt(int entry) const = 0;
    virtual device::FlashKeyboardLink* FlashKeyboardLink() const = 0;
    virtual device::HoltekKeyboardLink* HoltekKeyboardLink() const = 0;
    // The model name of the device table's entry (0 .. home::MaxDevices - 1).
    virtual std::string ModelAt(int entry) const = 0;
    // "DeviceSetting.ini", or null before it is opened.
    virtual platform::IniFile* SettingsFile() const = 0;
};

// The detection, or null before the home page is made.
inline DetectedDevices* Detected() { return Pages().Made<DetectedDevices>(); }

}  // namespace shell
