#pragma once
// Device arrivals and removals: which ones concern a supported device, and
// the debounce that turns a burst of them into one re-detection once the
// count has stayed the same for four 500 ms ticks.
#include <string_view>

#include "device/DeviceNumbers.h"

namespace home {

inline constexpr int ChangeTickMs = 500;
inline constexpr int SettledTicks = 4;

// The name of an arriving or leaving device names a supported one when it
// holds the vendor and product numbers of the holtek keyboard, the
// flash-based keyboard or the mouse, both in lower case or both in upper
// case. The T3300 and FERNIX product numbers do not count.
bool ChangeConcernsSupportedDevice(std::string_view name, const device::DeviceNumbers& numbers);

// One debounce tick. Returns true when the change has settled: then the
// three counters are back at 0 and the caller stops its timer and detects
// again.
bool DebounceTick(int& changeCount, int& lastChangeCount, int& stableTicks);

}  // namespace home
