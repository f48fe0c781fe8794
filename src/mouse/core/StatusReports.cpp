/*
 * Turns raw report bytes into a DPI stage and a profile, checking the length before any fixed
 * position is read and judging each value separately.
 */
#include "mouse/core/StatusReports.h"

namespace mouse {

namespace {

constexpr int StageCount = 4;
constexpr int ProfileCount = 5;

}  // namespace

std::optional<MouseStatus> ReadStatusReport(const std::vector<uint8_t>& report) {
    if (report.size() != StatusReportSize || report[0] != 0x0B || report[1] != 0x0C || report[11] != 0x06)
        return std::nullopt;
    MouseStatus status;
    if (report[2] < StageCount) status.stage = report[2];
    if (report[5] < ProfileCount) status.profile = report[5];
    return status;
}

}  // namespace mouse
