#pragma once
// The USB numbers of the supported devices. They are configuration: read
// from "Devices.ini" beside the executable (section "Devices"), with our own
// defaults when the file or a key is missing.
#include <cstdint>
#include <string>
#include <string_view>

#include "shared/devices/ModelTable.h"

namespace device {

struct DeviceNumbers {
    uint16_t MouseVendorNumber;
    uint16_t MouseProductNumber;
    uint16_t KeyboardVendorNumber;
    uint16_t FlashKeyboardProductNumber;
    uint16_t HoltekKeyboardProductNumber;
    uint16_t T3300ProductNumber;
    uint16_t FenrixProductNumber;

    // A keyboard model's product number; 0 for none.
    uint16_t ProductNumberOf(devices::ProductNumber number) const;

    static DeviceNumbers Defaults();
    // Reads ExeDir + "Devices.ini"; keys missing there keep their defaults.
    static DeviceNumbers Load();
};

// The numbers in force, loaded on first use.
const DeviceNumbers& Numbers();

// A path "holds" a vendor and a product number when it contains both as
// substrings, both written with lower-case or both with upper-case
// hexadecimal letters.
bool PathHolds(std::string_view path, uint16_t vendor, uint16_t product);
// The same for one number alone, in either case.
bool PathHoldsNumber(std::string_view path, uint16_t number);

}  // namespace device
