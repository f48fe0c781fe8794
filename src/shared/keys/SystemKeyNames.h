#pragma once
// Our stand-in for the system's key-name service: US English key names keyed
// the way that service is asked, by a parameter with the scan code's low byte
// in bits 16 to 23 and the extended-key flag in bit 24. Also the two rules
// both macro editors use to build that parameter from a raw keyboard event.
#include <cstdint>
#include <string>

namespace keys {

constexpr uint32_t ExtendedKeyBit = 0x1000000;

// The key code of a raw keyboard event: the make code, 0xE000 | make code
// for E0 keys (flags 2 or 3), 0xC5 for the Pause key's E1 sequence (flags 4
// or 5).
int ExtendedKeyCode(int makeCode, int flags);

// The key-name parameter of a key code (0xE0xx and 0xC5 forms included):
// the low byte in bits 16..23, bit 24 for E0 keys (any of bits 13..15 set)
// and for scan code 0x45 (so it names Num Lock), while 0xC5 is asked as 0x45
// without the flag (Pause).
uint32_t KeyNameParam(int code);

// The name the service gives for a parameter; "" when it has none (as for
// the media keys, whose callers then fall back to VirtualKeyName). Both Alt
// keys have names containing "Alt".
std::string SystemKeyName(uint32_t param);

// SystemKeyName(KeyNameParam(code)).
std::string KeyNameOfCode(int code);

}  // namespace keys
