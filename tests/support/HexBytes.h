/*
 * Turns spaced hex text into bytes and back, for comparing reports.
 */
#pragma once
// Report bytes written as hex text in tests: "00 05 00 0F".
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

// A token above FF keeps its low byte, so "1FF" gives FF; empty text gives no bytes.
inline std::vector<uint8_t> Hex(const std::string& text) {
    std::vector<uint8_t> out;
    std::istringstream in(text);
    std::string byte;
    while (in >> byte) out.push_back(static_cast<uint8_t>(std::stoul(byte, nullptr, 16)));
    return out;
}

inline std::string HexOf(const std::vector<uint8_t>& bytes) {
    std::string out;
    // Holds a space, two digits and the terminator.
    char buf[4];
    for (uint8_t b : bytes) {
        std::snprintf(buf, sizeof buf, out.empty() ? "%02X" : " %02X", b);
        out += buf;
    }
    return out;
}

}  // namespace testsupport
