/*
 * Writes a byte vector as a counted INI section and reads one back, with the caller's maxValues
 * bounding how many keys the reader looks up.
 */
#include "shared/macro/CountedValues.h"

#include <algorithm>

#include "platform/IniFile.h"

namespace macro {

std::string CountedValuesText(const std::string& section, const std::vector<uint8_t>& values) {
    std::string text = "[" + section + "]\n";
    text += "count=" + std::to_string(values.size()) + "\n";
    for (size_t k = 0; k < values.size(); ++k) text += std::to_string(k) + "=" + std::to_string(values[k]) + "\n";
    return text;
}

CountedValues ReadCountedValues(const platform::IniFile& ini, const std::string& section, int maxValues) {
    CountedValues out;
    out.count = ini.ReadInteger(section, "count", 0);
    // Only the loop limit is cut, out.count is not: with maxValues 100, a count of 300 reads 100
    // values and -5 reads none.
    const int limit = std::clamp(out.count, 0, std::max(maxValues, 0));
    out.values.reserve(static_cast<size_t>(limit));
    for (int k = 0; k < limit; ++k)
        out.values.push_back(static_cast<uint8_t>(ini.ReadInteger(section, std::to_string(k), 0)));
    return out;
}

}  // namespace macro
