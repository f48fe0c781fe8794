/*
 * Converts reports between the layout hidraw uses and the Windows one, and checks them against the
 * parsed descriptor. Incoming input and feature reports are checked for length and copied behind
 * an ID byte; outgoing buffers are only measured, not changed. Failures come back as text for the
 * caller to show, and nothing here keeps state or touches a device. The string descriptor helper
 * stands apart and needs no report descriptor.
 */
#include "platform/hidraw/ReportIds.h"

#include <algorithm>
#include <cstdio>

namespace hidraw {

namespace {

std::string IdText(uint8_t id) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", id);
    return buf;
}

const char* KindName(ReportKind kind) {
    switch (kind) {
        case ReportKind::Input: return "input";
        case ReportKind::Output: return "output";
        case ReportKind::Feature: return "feature";
    }
    return "?";
}

}  // namespace

InputReport InputToWindows(const DescriptorInfo& info, const uint8_t* raw, size_t size) {
    InputReport r;
    const uint8_t id = info.numbered && size > 0 ? raw[0] : 0;
    if (info.numbered && size == 0) {
        r.error = "empty input report";
        return r;
    }
    // Set before the length check, so that a short report still names its collection and NodeHub
    // can pass the error to that collection's handles.
    r.collection = info.CollectionOfInput(id);
    if (r.collection < 0) {
        r.error = "input report " + IdText(id) + " belongs to no collection";
        return r;
    }
    // Not negative here, because the collection was chosen for having this very report; the
    // unsigned cast below relies on that.
    const int expected = info.ReportBytes(r.collection, ReportKind::Input, id);
    const uint8_t* data = info.numbered ? raw + 1 : raw;
    const size_t have = info.numbered ? size - 1 : size;
    if (have < static_cast<size_t>(expected)) {
        r.error = "short input report " + IdText(id) + ": " + std::to_string(have) + " of " +
                  std::to_string(expected) + " bytes";
        return r;
    }
    const size_t windowsLength = info.collections[static_cast<size_t>(r.collection)].inputReportLength;
    // The Windows length comes from the collection's largest input report, so a shorter one is
    // padded with zeros. With reports of 7 and 63 bytes both come out as 64 bytes, and the copy
    // below always fits.
    r.bytes.assign(windowsLength, 0);
    r.bytes[0] = id;
    // Bytes beyond the report's declared size are dropped, as Windows does.
    std::copy_n(data, static_cast<size_t>(expected), r.bytes.begin() + 1);
    return r;
}

Outgoing PrepareOutgoing(const DescriptorInfo& info, int collection, ReportKind kind, const uint8_t* buf, size_t len) {
    Outgoing o;
    if (len == 0) {
        o.error = "empty buffer";
        return o;
    }
    const uint8_t id = buf[0];
    if (!info.numbered && id != 0) {
        o.error = "report ID " + IdText(id) + " for a device without numbered reports";
        return o;
    }
    // For a numbered device an ID the collection does not have, such as 0, normally ends here as a
    // missing report.
    const int bytes = info.ReportBytes(collection, kind, id);
    if (bytes < 0) {
        o.error = std::string("the collection has no ") + KindName(kind) + " report " + IdText(id);
        return o;
    }
    if (len < static_cast<size_t>(bytes) + 1) {
        o.error = std::string(KindName(kind)) + " report " + IdText(id) + " needs " + std::to_string(bytes + 1) +
                  " bytes, the buffer has " + std::to_string(len);
        return o;
    }
    o.ok = true;
    // The buffer may be longer than the report: a 65-byte buffer for a report of 7 data bytes
    // gives 8. Only the excess is left out, while a shorter buffer was refused above.
    o.length = static_cast<size_t>(bytes) + 1;
    return o;
}

bool FeatureToWindows(const DescriptorInfo& info, int collection, uint8_t reportId, const uint8_t* raw, size_t got,
                      std::vector<uint8_t>& out, std::string& error) {
    const int bytes = info.ReportBytes(collection, ReportKind::Feature, reportId);
    if (bytes < 0) {
        error = "the collection has no feature report " + IdText(reportId);
        return false;
    }
    const size_t want = static_cast<size_t>(bytes);
    // Sized for this one report, not for the collection's feature length. It is filled before the
    // answer is checked, so out means nothing when false is returned.
    out.assign(want + 1, 0);
    out[0] = info.numbered ? reportId : 0;
    if (got >= want + 1) {
        // The report ID stays in byte 0 (numbered reports, and USB devices
        // without numbered reports, whose data the kernel puts after a 0).
        if (info.numbered && raw[0] != reportId) {
            error = "feature report " + IdText(reportId) + " answered as " + IdText(raw[0]);
            return false;
        }
        std::copy_n(raw + 1, want, out.begin() + 1);
        return true;
    }
    // Only the exact length is accepted, since without an ID byte nothing else tells this layout
    // from a cut-off answer.
    if (!info.numbered && got == want) {
        // Other transports give the data from byte 0 on.
        std::copy_n(raw, want, out.begin() + 1);
        return true;
    }
    error = "short feature report " + IdText(reportId) + ": " + std::to_string(got) + " of " +
            std::to_string(want + 1) + " bytes";
    return false;
}

bool StringDescriptorBody(const uint8_t* descriptor, size_t size, std::vector<uint8_t>& raw, std::string& error) {
    if (size < 2) {
        error = "string descriptor of " + std::to_string(size) + " byte(s)";
        return false;
    }
    if (descriptor[1] != 3) {
        error = "descriptor type " + IdText(descriptor[1]) + " is not a string";
        return false;
    }
    // The descriptor's own length decides, not the number of bytes received: with 4 declared and
    // 255 received, raw gets 2 bytes. A length of 2 is valid and gives empty text.
    const size_t length = descriptor[0];
    if (length < 2 || length > size) {
        error = "string descriptor says " + std::to_string(length) + " bytes, " + std::to_string(size) + " came";
        return false;
    }
    raw.assign(descriptor + 2, descriptor + length);
    return true;
}

}  // namespace hidraw
