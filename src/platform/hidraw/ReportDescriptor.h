#pragma once
// HID report descriptors: what a node's descriptor says about its top-level
// collections. Each collection gets its usage page and usage and its input,
// output and feature report lengths counted as Windows counts them: the
// largest report of that kind in the collection, in whole bytes, plus one byte
// for the report ID (also when the device does not number its reports).
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace hidraw {

enum class ReportKind { Input, Output, Feature };

struct CollectionCaps {
    uint16_t usagePage = 0;
    uint16_t usage = 0;
    uint16_t inputReportLength = 0;    // Windows length, 0 when there is no such report
    uint16_t outputReportLength = 0;
    uint16_t featureReportLength = 0;
    // Data bytes of each report of the collection by report ID (0 when the
    // device does not number its reports), without the report-ID byte.
    std::map<uint8_t, uint16_t> inputBytes;
    std::map<uint8_t, uint16_t> outputBytes;
    std::map<uint8_t, uint16_t> featureBytes;

    const std::map<uint8_t, uint16_t>& Bytes(ReportKind kind) const;
};

struct DescriptorInfo {
    bool numbered = false;  // the device puts a report ID in front of its reports
    std::vector<CollectionCaps> collections;

    // The collection whose input reports carry this ID; -1 when none does.
    // Without numbered reports the ID is ignored and the first collection
    // with input reports is meant.
    int CollectionOfInput(uint8_t reportId) const;
    // Data bytes of one report of a collection; -1 when the collection has no
    // such report.
    int ReportBytes(int collection, ReportKind kind, uint8_t reportId) const;
};

struct DescriptorParse {
    bool ok = false;
    std::string error;  // what is wrong and at which byte, when !ok
    DescriptorInfo info;
};

DescriptorParse ParseReportDescriptor(const uint8_t* data, size_t size);
inline DescriptorParse ParseReportDescriptor(const std::vector<uint8_t>& data) {
    return ParseReportDescriptor(data.data(), data.size());
}

}  // namespace hidraw
