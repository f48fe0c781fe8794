#pragma once
// The macro files of both editors keep a byte stream as one INI section:
// "count" = N, then keys "0" .. "N-1" with the bytes in decimal.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class IniFile;
}

namespace macro {

// The section's lines, "count" first, keys in ascending order.
std::string CountedValuesText(const std::string& section, const std::vector<uint8_t>& values);

struct CountedValues {
    int count = 0;  // "count" as written (0 when missing)
    std::vector<uint8_t> values;
};
// "count", then the low 8 bits of keys "0" .. up to limit - 1, where limit is
// the count cut to 0..maxValues (a missing key reads 0).
CountedValues ReadCountedValues(const platform::IniFile& ini, const std::string& section, int maxValues);

}  // namespace macro
