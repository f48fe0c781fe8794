#pragma once
// The small record beside each macro slot's stream that names the macro and
// its icon. Memory-image models (16 bytes): run mode, icon, 14 name bytes.
// Command models (MacroInfoSize bytes, 31 by default): the name in all but
// the last byte, then the icon; their run mode is the stream's lead byte and
// a record starting with 0x00 marks a slot without a macro. Names are 8-bit
// characters, zero-padded, with no terminating zero when they fill the field.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace mouse {

constexpr int MemoryImageMacroInfoSize = 16;
constexpr int MemoryImageMacroNameSize = 14;

struct MacroInfoFields {
    uint8_t runMode = 0;  // memory-image records only
    uint8_t icon = 0;
    std::string name;     // up to the first zero byte of the field
};

// Icons are stored as the low 8 bits of the icon number.
std::array<uint8_t, MemoryImageMacroInfoSize> BuildMemoryImageMacroInfo(uint8_t runMode, int icon,
                                                                        const std::string& name);
MacroInfoFields ParseMemoryImageMacroInfo(const uint8_t* record);

// A record of infoSize bytes; no bytes for a size below 1.
std::vector<uint8_t> BuildCommandMacroInfo(int infoSize, const std::string& name, int icon);
// Reads infoSize bytes of record.
MacroInfoFields ParseCommandMacroInfo(const uint8_t* record, int infoSize);
bool IsEmptyCommandMacroInfo(const uint8_t* record);

// A name as a field of `width` bytes keeps it: its first `width` characters
// (none for a width below 1).
std::string CutName(const std::string& name, int width);

}  // namespace mouse
