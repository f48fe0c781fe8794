#pragma once
// The report-ID byte between the program's Windows layout and hidraw.
//
// The program always has the report ID in byte 0 (0 when the device does not
// number its reports) and input reports as long as the collection's Windows
// input length. hidraw hands over reports without that byte when the device
// does not number them, and sends exactly as many bytes as it is given, so
// both directions are evened out here, by the report descriptor.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/hidraw/ReportDescriptor.h"

namespace hidraw {

// One report read from a node, turned into the Windows layout.
struct InputReport {
    int collection = -1;          // whose report it is; -1: nobody's
    std::vector<uint8_t> bytes;   // report ID first, padded to the Windows input length
    std::string error;            // set for a report that cannot be handed over
};
InputReport InputToWindows(const DescriptorInfo& info, const uint8_t* raw, size_t size);

// A report going out (output or feature set, or the request of a feature
// get): checks buf[0] against the collection's reports and gives the number
// of bytes to hand to the kernel, report-ID byte included.
struct Outgoing {
    bool ok = false;
    size_t length = 0;
    std::string error;
};
Outgoing PrepareOutgoing(const DescriptorInfo& info, int collection, ReportKind kind, const uint8_t* buf, size_t len);

// A feature report as HIDIOCGFEATURE returned it (got bytes in raw, which was
// sent with the report ID in byte 0), into the Windows layout in out.
bool FeatureToWindows(const DescriptorInfo& info, int collection, uint8_t reportId, const uint8_t* raw, size_t got,
                      std::vector<uint8_t>& out, std::string& error);

// A USB string descriptor (bLength, bDescriptorType 3, UTF-16LE text): the
// text's raw bytes without the 2-byte header.
bool StringDescriptorBody(const uint8_t* descriptor, size_t size, std::vector<uint8_t>& raw, std::string& error);

}  // namespace hidraw
