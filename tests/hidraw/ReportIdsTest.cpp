/*
 * Holds the translation between raw hidraw reports and the buffers Windows HID calls use, where
 * byte 0 is the report ID, or 0 on a device without IDs. The report tests parse a descriptor
 * through Info, then run a table of good and refused cases through one conversion: input,
 * outgoing, or feature reply. The last test needs no parsed descriptor and cuts a USB string
 * descriptor down to its body.
 */
#include <gtest/gtest.h>

#include "hidraw/Descriptors.h"
#include "platform/hidraw/ReportIds.h"

using hidraw::DescriptorInfo;
using hidraw::ReportKind;
using Bytes = std::vector<uint8_t>;

namespace {

// Uses EXPECT_TRUE because gtest's ASSERT macros need a function returning void. A descriptor that
// does not parse is reported here, and the caller still goes on with whatever info came back.
DescriptorInfo Info(const Bytes& d) {
    auto p = hidraw::ParseReportDescriptor(d);
    EXPECT_TRUE(p.ok) << p.error;
    return p.info;
}

// One vendor collection with a 2-byte input report 1 and a 12-byte input
// report 2 (Windows input length 13).
const Bytes TwoInputSizes = {
    0x06, 0x03, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x75, 0x08,
    0x85, 0x01, 0x95, 0x02, 0x09, 0x01, 0x81, 0x02,
    0x85, 0x02, 0x95, 0x0C, 0x09, 0x01, 0x81, 0x02,
    0xC0,
};

}  // namespace

// The collection is checked in failing cases too: a report that is too short still names its
// collection, while an unknown ID or an empty read gives -1. In the padded case report 1 brings 3
// bytes, the collection's longest report takes 1 + 12 = 13, so ten zeros follow.
TEST(ReportIds, InputReportsGetTheWindowsLayout) {
    struct Case {
        const char* name;
        const Bytes* descriptor;
        Bytes raw;
        int collection;
        Bytes windows;
        const char* errorHolds;  // nullptr: no error
    } cases[] = {
        {"unnumbered: a 0 goes in front", &fixtures::MouseUnnumbered, {0x01, 0xFE, 0x02, 0x00}, 0,
         {0x00, 0x01, 0xFE, 0x02, 0x00}, nullptr},
        {"numbered: the ID stays", &fixtures::KeyboardNumbered, {0x03, 0, 0, 0xAA, 0x00, 0, 0xB0, 0x02}, 1,
         {0x03, 0, 0, 0xAA, 0x00, 0, 0xB0, 0x02}, nullptr},
        {"smaller report padded to the collection's length", &TwoInputSizes, {0x01, 0x11, 0x22}, 0,
         {0x01, 0x11, 0x22, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, nullptr},
        {"longer than declared: the rest is dropped", &fixtures::KeyboardNumbered, {0x02, 0x34, 0x12, 0x99}, 2,
         {0x02, 0x34, 0x12}, nullptr},
        {"short report", &TwoInputSizes, {0x02, 0x0B, 0x0C, 0x01}, 0, {}, "short input report 0x02: 3 of 12"},
        {"short unnumbered report", &fixtures::MouseUnnumbered, {0x01, 0x02}, 0, {}, "2 of 4"},
        {"unknown ID", &fixtures::KeyboardNumbered, {0x07, 1, 2}, -1, {}, "belongs to no collection"},
        {"empty numbered read", &fixtures::KeyboardNumbered, {}, -1, {}, "empty"},
    };
    for (const auto& c : cases) {
        // For the empty read the size is 0 and data() may be null, so the conversion has to look
        // at the size before the first byte.
        auto r = hidraw::InputToWindows(Info(*c.descriptor), c.raw.data(), c.raw.size());
        EXPECT_EQ(r.collection, c.collection) << c.name;
        // Matched as a fragment, so the wording around it may change, but the counts are fixed: 4
        // raw bytes less the ID give the "3 of 12" of the short report.
        if (c.errorHolds) {
            EXPECT_NE(r.error.find(c.errorHolds), std::string::npos) << c.name << ": " << r.error;
        } else {
            EXPECT_EQ(r.error, "") << c.name;
            EXPECT_EQ(r.bytes, c.windows) << c.name;
        }
    }
}

TEST(ReportIds, OutgoingReportsAreCutToTheirOwnLength) {
    const DescriptorInfo mouse = Info(fixtures::MouseUnnumbered);
    const DescriptorInfo keyboard = Info(fixtures::KeyboardNumbered);
    const DescriptorInfo twoFeatures = Info({
        0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x75, 0x08,
        0x85, 0x01, 0x95, 0x08, 0x09, 0x01, 0xB1, 0x02,
        0x85, 0x02, 0x95, 0x40, 0x09, 0x01, 0xB1, 0x02,
        0xC0,
    });
    struct Case {
        const char* name;
        const DescriptorInfo* info;
        int collection;
        ReportKind kind;
        Bytes buf;
        // Doubles as the expected outcome: ok must be true exactly when this is not 0, and the
        // length is compared only then.
        size_t length;  // 0: refused
        const char* errorHolds;
    } cases[] = {
        {"mouse request, 9 bytes", &mouse, 0, ReportKind::Feature, Bytes(9, 0), 9, nullptr},
        {"keyboard output report 3 keeps 8 bytes",
         &keyboard,
         1,
         ReportKind::Output,
         {3, 0, 0, 0, 0, 0, 0xB0, 1},
         8,
         nullptr},
        {"report 1 in a 65-byte buffer goes out as 9", &twoFeatures, 0, ReportKind::Feature,
         [] {
             // Byte 0 picks report 1. The buffer has room for the longer report 2, but only 9 of
             // its 65 bytes, the ID and eight data bytes, belong to report 1.
             Bytes b(65, 0);
             b[0] = 1;
             return b;
         }(),
         9, nullptr},
        {"ID on a device without IDs",
         &mouse,
         0,
         ReportKind::Feature,
         {5, 0, 0, 0, 0, 0, 0, 0, 0},
         0,
         "without numbered reports"},
        {"ID of another collection",
         &keyboard,
         0,
         ReportKind::Output,
         {3, 0, 0, 0, 0, 0, 0, 0},
         0,
         "no output report 0x03"},
        {"buffer shorter than the report", &mouse, 0, ReportKind::Feature, Bytes(5, 0), 0, "needs 9 bytes"},
        {"no feature reports at all", &keyboard, 1, ReportKind::Feature, {3, 0}, 0, "no feature report"},
    };
    for (const auto& c : cases) {
        auto o = hidraw::PrepareOutgoing(*c.info, c.collection, c.kind, c.buf.data(), c.buf.size());
        EXPECT_EQ(o.ok, c.length != 0) << c.name;
        if (c.length) {
            EXPECT_EQ(o.length, c.length) << c.name;
        }
        if (c.errorHolds) {
            EXPECT_NE(o.error.find(c.errorHolds), std::string::npos) << c.name << ": " << o.error;
        }
    }
}

TEST(ReportIds, FeatureRepliesGetTheWindowsLayout) {
    const DescriptorInfo mouse = Info(fixtures::MouseUnnumbered);
    const DescriptorInfo numbered = Info({
        0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x75, 0x08,
        0x85, 0x06, 0x95, 0x04, 0x09, 0x01, 0xB1, 0x02, 0xC0,
    });
    // One 0 and eight data bytes. The table feeds it whole, as 9 bytes, and from its second byte
    // on, as 8; both must end as the same 9.
    const Bytes data = {0x00, 0x80, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77};
    struct Case {
        const char* name;
        const DescriptorInfo* info;
        uint8_t id;
        Bytes raw;
        bool ok;
        Bytes windows;
    } cases[] = {
        // USB devices without IDs: the kernel keeps the 0 in front and counts it.
        {"unnumbered, 0 in front", &mouse, 0, data, true, data},
        // Other transports hand the data over from byte 0.
        {"unnumbered, data from byte 0", &mouse, 0, Bytes(data.begin() + 1, data.end()), true, data},
        {"numbered", &numbered, 6, {6, 1, 2, 3, 4}, true, {6, 1, 2, 3, 4}},
        {"numbered, other ID answered", &numbered, 6, {7, 1, 2, 3, 4}, false, {}},
        {"short reply", &mouse, 0, {0, 1, 2, 3}, false, {}},
    };
    for (const auto& c : cases) {
        Bytes out;
        std::string error;
        bool ok = hidraw::FeatureToWindows(*c.info, 0, c.id, c.raw.data(), c.raw.size(), out, error);
        EXPECT_EQ(ok, c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(out, c.windows) << c.name;
        } else {
            EXPECT_FALSE(error.empty()) << c.name;
        }
    }
}

TEST(ReportIds, StringDescriptorKeepsItsRawBytes) {
    // "ARG" in UTF-16LE: the mouse probe looks at bytes 2 to 4 of the body.
    const Bytes descriptor = {8, 3, 'x', 0, 'A', 'R', 'G', 0, 0xEE /* beyond bLength */};
    Bytes raw;
    std::string error;
    ASSERT_TRUE(hidraw::StringDescriptorBody(descriptor.data(), descriptor.size(), raw, error)) << error;
    // bLength 8 counts the two header bytes, which leaves a body of six; the 0xEE at index 8 was
    // received but stays out.
    EXPECT_EQ(raw, (Bytes{'x', 0, 'A', 'R', 'G', 0}));

    struct Bad {
        const char* name;
        // Byte 0 is the claimed length and byte 1 the type, 3 for a string. The claim must cover
        // the 2 header bytes and not exceed what was received: 10 fails against 4 bytes, 1 against
        // the header.
        Bytes bytes;
    } bad[] = {
        {"one byte", {2}},
        {"not a string descriptor", {4, 2, 'A', 0}},
        {"longer than what came", {10, 3, 'A', 0}},
        {"length below the header", {1, 3, 'A', 0}},
    };
    for (const auto& b : bad) {
        EXPECT_FALSE(hidraw::StringDescriptorBody(b.bytes.data(), b.bytes.size(), raw, error)) << b.name;
    }
}
