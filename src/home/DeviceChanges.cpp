#include "home/DeviceChanges.h"

namespace home {

bool ChangeConcernsSupportedDevice(std::string_view name, const device::DeviceNumbers& n) {
    return device::PathHolds(name, n.KeyboardVendorNumber, n.HoltekKeyboardProductNumber) ||
           device::PathHolds(name, n.KeyboardVendorNumber, n.FlashKeyboardProductNumber) ||
           device::PathHolds(name, n.MouseVendorNumber, n.MouseProductNumber);
}

bool ChangeNoticeConcernsSupportedDevice(const std::vector<uint8_t>& bytes, const device::DeviceNumbers& numbers) {
    std::string narrow;
    for (uint8_t b : bytes) {
        if (b == 0) break;
        narrow.push_back(static_cast<char>(b));
    }
    if (ChangeConcernsSupportedDevice(narrow, numbers)) return true;
    std::string wide;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        uint16_t unit = static_cast<uint16_t>(bytes[i] | (bytes[i + 1] << 8));
        if (unit == 0) break;
        wide.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
    }
    return ChangeConcernsSupportedDevice(wide, numbers);
}

bool DebounceTick(int& changeCount, int& lastChangeCount, int& stableTicks) {
    if (changeCount == lastChangeCount) {
        ++stableTicks;
    } else {
        lastChangeCount = changeCount;
        stableTicks = 0;
    }
    if (stableTicks < SettledTicks) return false;
    lastChangeCount = 0;
    changeCount = 0;
    stableTicks = 0;
    return true;
}

}  // namespace home
