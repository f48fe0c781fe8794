/*
 * Filters raw key reports for a macro recording. A report found in the table is judged by the down
 * flag at the same index; any other is compared with the last such key taken. The caller owns
 * these fields and passes them in each time.
 */
#include "keyboard/core/RecordedKeys.h"

#include <cstddef>

#include "platform/input/RawInput.h"

namespace kb {

const std::array<HeldKey, HeldKeyCount> HeldKeyTable = {{
    {0x2A, 16, 0, 1},  // left Shift
    {0x36, 16, 0, 1},  // right Shift
    {0x1D, 17, 0, 1},  // left Ctrl
    {0x1D, 17, 2, 3},  // right Ctrl
    {0x38, 18, 0, 1},  // left Alt
    {0x38, 18, 2, 3},  // right Alt
    {0x5B, 91, 2, 3},  // left Windows
    {0x5C, 92, 2, 3},  // right Windows
    {0x1C, 13, 0, 1},  // Enter
    {0x1C, 13, 2, 3},  // keypad Enter
    {0x48, 38, 2, 3},  // Up
    {0x50, 40, 2, 3},  // Down
    {0x4B, 37, 2, 3},  // Left
    {0x4D, 39, 2, 3},  // Right
    {0x0F, 9, 0, 1},   // Tab
    {0x01, 27, 0, 1},  // Escape
    {0x0E, 8, 0, 1},   // Backspace
    {0x2B, 220, 0, 1}, // backslash
}};

int FindHeldKey(int makeCode, int flags, int virtualKey) {
    for (int i = 0; i < HeldKeyCount; ++i) {
        const HeldKey& k = HeldKeyTable[static_cast<std::size_t>(i)];
        // Left and right Ctrl differ only in their flags: 0x1D, 17 with flags 3 passes over index
        // 2 (0/1) and stops at index 3 (2/3).
        if (k.makeCode == makeCode && k.virtualKey == virtualKey && (flags == k.makeFlags || flags == k.breakFlags))
            return i;
    }
    return -1;
}

bool TakeRecordedKey(bool (&heldKeys)[HeldKeyCount], int& lastMakeCode, int& lastKeyFlags, int makeCode, int flags,
                     int virtualKey) {
    const int entry = FindHeldKey(makeCode, flags, virtualKey);
    if (entry >= 0) {
        const HeldKey& k = HeldKeyTable[static_cast<std::size_t>(entry)];
        bool& down = heldKeys[entry];
        if (flags == k.breakFlags && down) {
            down = false;
            return true;
        }
        if (flags == k.makeFlags && !down) {
            down = true;
            return true;
        }
        return false;
    }
    // For one key, flags 0, 0, 0, 1 record the first 0 and the 1. Table keys leave this pair
    // alone, so Shift pressed in between does not let a repeat through.
    if ((makeCode == lastMakeCode && flags == lastKeyFlags) || virtualKey == input::kNoVirtualKey) return false;
    lastMakeCode = makeCode;
    lastKeyFlags = flags;
    return true;
}

}  // namespace kb
