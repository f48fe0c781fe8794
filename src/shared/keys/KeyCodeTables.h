#pragma once
// The fixed lookups both macro editors use to move between the three ways a
// key is numbered: the Windows virtual-key code, the PS/2 scan code (set 1,
// E0-prefixed keys written as 0xE0xx) and the USB HID usage the devices keep
// in their macro memory. Every lookup is a plain search in table order, and
// the first matching row wins: the duplicate rows below are deliberate.
#include <array>
#include <cstdint>

namespace keys {

struct ScanUsageRow {
    int32_t usage;  // HID keyboard page (0x07)
    int32_t scan;   // set-1 make code; 0xE0xx for E0 keys, 0xC5 for Pause
};

// 110 rows. Odd rows kept on purpose: row 0 is {0, 0}; N (0x11) stands
// before M (0x10); Pause is the single code 0xC5; 0x31 and 0x32 both have
// 0x2B; left and right GUI have a second, unprefixed row; {0xFF, 0xFF}.
extern const std::array<ScanUsageRow, 110> KeyboardScanUsageTable;

constexpr uint8_t UsageToScan = 1;  // direction of TranslateKeyboardCode
constexpr uint8_t ScanToUsage = 0;  // (any direction but 1)

// Direction 1: value is a usage, the result its scan code. Any other
// direction: value is a scan code, the result its usage. 0 when no row
// matches.
int TranslateKeyboardCode(uint8_t direction, int value);
// The keyboard macro editor's name for the same lookup.
inline int LookupScanUsage(uint8_t direction, int value) { return TranslateKeyboardCode(direction, value); }

struct ConsumerKeyRow {
    int32_t virtualKey;
    int32_t usage;  // consumer page, except 101 (the keyboard page's Application key)
};

// 17 rows, Applications (93 -> 101) first.
extern const std::array<ConsumerKeyRow, 17> ConsumerKeyTable;

// The sixteen consumer-page usages of ConsumerKeyTable (all but 101): the
// usages the macro encoders write as consumer-control events.
extern const std::array<int32_t, 16> ConsumerUsageSet;
bool IsConsumerUsage(int usage);

// The usage of a virtual key, 0 for a key not in the table.
int ConsumerUsageOfVirtualKey(int virtualKey);
// The keyboard macro editor's name for the same lookup.
inline int ConsumerUsageOfKey(int virtualKey) { return ConsumerUsageOfVirtualKey(virtualKey); }
// The virtual key of a consumer-page usage of the table; 0 for any other
// number, 101 included.
int VirtualKeyOfConsumerUsage(int usage);

}  // namespace keys
