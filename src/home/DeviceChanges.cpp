/*
 * Filters device names by vendor and product number and debounces the changes, with all counters
 * held by the caller.
 */
#include "home/DeviceChanges.h"

namespace home {

bool ChangeConcernsSupportedDevice(std::string_view name, const device::DeviceNumbers& n) {
    return device::PathHolds(name, n.KeyboardVendorNumber, n.HoltekKeyboardProductNumber) ||
           device::PathHolds(name, n.KeyboardVendorNumber, n.FlashKeyboardProductNumber) ||
           device::PathHolds(name, n.MouseVendorNumber, n.MouseProductNumber);
}

// A burst that first shows at one tick resets stableTicks to 0; four equal ticks then follow, so
// true comes on the fifth.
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
