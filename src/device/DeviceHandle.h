#pragma once
// One keyboard's interfaces as the keyboard links keep them in their
// five slots.
#include <string>

#include "platform/hid/Hid.h"

namespace device {

constexpr int KeyboardSlotCount = 5;
constexpr int FreeSlotIndex = 99;

struct Struct_DeviceHandle {
    // Borrowed from the enumeration's interface tables, which keep them open;
    // null when absent.
    hid::DevicePtr Handle;        // report interface (flash-based) or vendor interface (holtek)
    hid::DevicePtr ConfigHandle;  // configuration interface; flash-based keyboards only
    int Index = FreeSlotIndex;    // the slot's own number once used
    std::string Model;            // empty: free
    std::string Path;
    std::string Product;

    void Reset() {
        Handle.reset();
        ConfigHandle.reset();
        Index = FreeSlotIndex;
        Model.clear();
        Path.clear();
        Product.clear();
    }
};

}  // namespace device
