/*
 * Writes a device's small values as INI text and reads them back with strict checks. On the way
 * out, the Set overloads turn numbers into strings and collect them by section until Text joins
 * them. On the way in, KeptNumber goes through KeptNumbers to ParseNumbers, which accepts a line
 * whole or not at all.
 */
#include "sim/KeptState.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace sim {

void KeptValues::Set(const std::string& section, const std::string& key, const std::string& value) {
    for (auto& [name, lines] : sections_) {
        if (name != section) continue;
        // A key set twice is not replaced: both lines appear in the text.
        lines.emplace_back(key, value);
        return;
    }
    sections_.push_back({section, {{key, value}}});
}

void KeptValues::Set(const std::string& section, const std::string& key, long value) {
    Set(section, key, std::to_string(value));
}

void KeptValues::Set(const std::string& section, const std::string& key, const std::vector<int>& values) {
    std::string line;
    for (int v : values) line += (line.empty() ? "" : " ") + std::to_string(v);
    Set(section, key, line);
}

std::string KeptValues::Text() const {
    std::string text;
    for (const auto& [name, lines] : sections_) {
        if (!text.empty()) text += "\n";
        text += "[" + name + "]\n";
        for (const auto& [key, value] : lines) text += key + "=" + value + "\n";
    }
    return text;
}

namespace {

bool ParseNumbers(const std::string& text, size_t count, int lo, int hi, std::vector<int>& out) {
    std::istringstream in(text);
    std::vector<int> values;
    std::string word;
    while (in >> word) {
        // strtol sets errno on overflow but never clears it, so an old error would reject a good
        // number.
        errno = 0;
        char* end = nullptr;
        const long v = std::strtol(word.c_str(), &end, 10);
        // The end test refuses words such as "12x", and the range is checked before the value is
        // narrowed to int.
        if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
        values.push_back(static_cast<int>(v));
    }
    if (values.size() != count) return false;
    out = std::move(values);
    return true;
}

}  // namespace

bool KeptNumbers(const platform::IniFile& ini, const std::string& section, const std::string& key, size_t count,
                 int lo, int hi, std::vector<int>& out) {
    if (!ini.ValueExists(section, key)) return false;
    return ParseNumbers(ini.ReadString(section, key, ""), count, lo, hi, out);
}

bool KeptNumber(const platform::IniFile& ini, const std::string& section, const std::string& key, int lo, int hi,
                int& out) {
    std::vector<int> one;
    if (!KeptNumbers(ini, section, key, 1, lo, hi, one)) return false;
    out = one[0];
    return true;
}

}  // namespace sim
