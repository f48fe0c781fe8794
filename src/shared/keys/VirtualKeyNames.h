#pragma once
// English names of the Windows virtual-key codes, used by both macro editors
// when the key-name service has no name for a recorded key and to name media
// keys read back from a device.
#include <array>
#include <cstdint>

namespace keys {

struct VirtualKeyNameRow {
    uint16_t code;
    const char* name;
};

// 256 rows, codes 1 to 255 ascending. 238 has no row; 21 ("Kana", "Hangul")
// and 25 ("Hanja", "Kanji") have two each, and the first one is the name.
extern const std::array<VirtualKeyNameRow, 256> VirtualKeyNameTable;

// The name of the first row for code; "" for a code without a row (0, 238,
// anything above 255 or below 0).
const char* VirtualKeyName(int code);

}  // namespace keys
