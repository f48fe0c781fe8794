#pragma once
// The memory-image mice's status report: after the user pressed a DPI-stage
// or profile button on the mouse itself, the mouse says so on its vendor
// collection (usage page 0xFF03 or 0xFF23, usage 1) with a 13-byte input
// report, report ID first:
//
//   byte 0 0x0B, byte 1 0x0C, byte 11 0x06   signature
//   byte 2                                    current DPI stage, 0..3
//   byte 5                                    active profile, 0..4
//
// The page brings itself, the settings page and the mouse's stored stage up
// to date from it. The report carries no identity of its own: the page
// takes it only from an interface of its own mouse.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace mouse {

constexpr size_t StatusReportSize = 13;
constexpr uint16_t StatusUsagePages[2] = {0xFF03, 0xFF23};
constexpr uint16_t StatusUsage = 1;

// -1 where the report names a stage above 3 or a profile above 4 (a mouse
// has no more): that part is not taken.
struct MouseStatus {
    int stage = -1;
    int profile = -1;
};

// The stage and profile of a status report; nothing for bytes that are not
// one (another length or signature).
std::optional<MouseStatus> ReadStatusReport(const std::vector<uint8_t>& report);

}  // namespace mouse
