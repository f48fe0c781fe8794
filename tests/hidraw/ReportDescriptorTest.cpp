#include <gtest/gtest.h>

#include "hidraw/Descriptors.h"
#include "platform/hidraw/ReportDescriptor.h"

using hidraw::ParseReportDescriptor;
using hidraw::ReportKind;

namespace {

struct Caps {
    uint16_t usagePage, usage, input, output, feature;
};

void ExpectCollections(const std::vector<uint8_t>& descriptor, bool numbered, const std::vector<Caps>& expected) {
    auto p = ParseReportDescriptor(descriptor);
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.info.numbered, numbered);
    ASSERT_EQ(p.info.collections.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& c = p.info.collections[i];
        SCOPED_TRACE("collection " + std::to_string(i));
        EXPECT_EQ(c.usagePage, expected[i].usagePage);
        EXPECT_EQ(c.usage, expected[i].usage);
        EXPECT_EQ(c.inputReportLength, expected[i].input);
        EXPECT_EQ(c.outputReportLength, expected[i].output);
        EXPECT_EQ(c.featureReportLength, expected[i].feature);
    }
}

}  // namespace

TEST(ReportDescriptor, WindowsLengthsCountTheReportIdByte) {
    // 8-byte feature report without IDs: 9, as the mouse probe expects.
    ExpectCollections(fixtures::MouseUnnumbered, false, {{0x01, 0x02, 5, 0, 9}});
    // 64-byte blocks: 65.
    ExpectCollections(fixtures::Vendor64, false, {{0xFF00, 0xFF00, 65, 65, 9}});
}

TEST(ReportDescriptor, NumberedReportsInSeveralCollections) {
    ExpectCollections(fixtures::KeyboardNumbered, true,
                      {{0x01, 0x06, 9, 2, 0}, {0xFF01, 0x01, 8, 8, 0}, {0x0C, 0x01, 3, 0, 0}});
    auto p = ParseReportDescriptor(fixtures::KeyboardNumbered);
    EXPECT_EQ(p.info.CollectionOfInput(1), 0);
    EXPECT_EQ(p.info.CollectionOfInput(3), 1);
    EXPECT_EQ(p.info.CollectionOfInput(2), 2);
    EXPECT_EQ(p.info.CollectionOfInput(9), -1);
    EXPECT_EQ(p.info.ReportBytes(1, ReportKind::Output, 3), 7);
    EXPECT_EQ(p.info.ReportBytes(1, ReportKind::Feature, 3), -1);
}

TEST(ReportDescriptor, LengthIsTheLargestReportOfTheCollection) {
    // Feature 1 has 8 bytes, feature 2 has 64: Windows gives 65 for both.
    const std::vector<uint8_t> d = {
        0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01,
        0x85, 0x01, 0x75, 0x08, 0x95, 0x08, 0x09, 0x01, 0xB1, 0x02,
        0x85, 0x02, 0x95, 0x40, 0x09, 0x01, 0xB1, 0x02,
        0xC0,
    };
    ExpectCollections(d, true, {{0xFF00, 0x01, 0, 0, 65}});
    auto p = ParseReportDescriptor(d);
    EXPECT_EQ(p.info.ReportBytes(0, ReportKind::Feature, 1), 8);
    EXPECT_EQ(p.info.ReportBytes(0, ReportKind::Feature, 2), 64);
}

TEST(ReportDescriptor, GlobalStateAndUsageForms) {
    // Push/Pop restore the report size; a 4-byte usage carries its own page;
    // a report's bits add up across main items and nested collections; long
    // items are skipped.
    const std::vector<uint8_t> d = {
        0x05, 0x01,                                // Usage Page 1 (not used by the extended usage)
        0x0B, 0x01, 0x00, 0x23, 0xFF,              // Usage FF23:0001
        0xA1, 0x01,
        0x75, 0x08, 0xA4,                          //   Size 8, Push
        0x75, 0x01, 0x95, 0x04, 0x81, 0x02,        //   Size 1 x 4 = 4 bits
        0xB4,                                      //   Pop: size 8 again
        0xA1, 0x02, 0x95, 0x0B, 0x81, 0x02, 0xC0,  //   Logical collection: 11 bytes
        0xFE, 0x02, 0x10, 0xAA, 0xBB,              //   a long item
        0xC0,
    };
    // 4 bits + 88 bits = 92 bits = 12 bytes, plus the ID byte.
    ExpectCollections(d, false, {{0xFF23, 0x01, 13, 0, 0}});
}

TEST(ReportDescriptor, MalformedDescriptorsSayWhatIsWrong) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* errorHolds;
    } cases[] = {
        {"empty", {}, "empty"},
        {"item data cut off", {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x26, 0xFF}, "truncated"},
        {"collection never closed", {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x81, 0x02}, "still open"},
        {"End Collection too many", {0xA1, 0x01, 0xC0, 0xC0}, "End Collection"},
        {"report ID 0", {0xA1, 0x01, 0x85, 0x00, 0xC0}, "report ID 0"},
        {"Pop without Push", {0xA1, 0x01, 0xB4, 0xC0}, "Pop"},
        {"no collection", {0x05, 0x01, 0x75, 0x08}, "no top-level collection"},
        {"long item cut off", {0xA1, 0x01, 0xFE, 0x05, 0x10, 0x01}, "long item"},
    };
    for (const auto& c : cases) {
        auto p = ParseReportDescriptor(c.bytes);
        EXPECT_FALSE(p.ok) << c.name;
        EXPECT_NE(p.error.find(c.errorHolds), std::string::npos) << c.name << ": " << p.error;
        EXPECT_TRUE(p.info.collections.empty()) << c.name;
    }
}

TEST(ReportDescriptor, TruncatedPiecesNeverPassForTheWhole) {
    // A piece cut inside a collection or an item is refused. A piece cut
    // between two collections is a descriptor of its own: the complete
    // collections before the cut, unchanged.
    for (const auto* d : {&fixtures::MouseUnnumbered, &fixtures::Vendor64, &fixtures::KeyboardNumbered}) {
        const auto whole = ParseReportDescriptor(*d).info.collections;
        for (size_t n = 0; n < d->size(); ++n) {
            auto p = ParseReportDescriptor(d->data(), n);
            if (!p.ok) {
                EXPECT_FALSE(p.error.empty());
                continue;
            }
            ASSERT_LT(p.info.collections.size(), whole.size()) << "first " << n << " bytes";
            for (size_t c = 0; c < p.info.collections.size(); ++c) {
                EXPECT_EQ(p.info.collections[c].usagePage, whole[c].usagePage);
                EXPECT_EQ(p.info.collections[c].inputReportLength, whole[c].inputReportLength);
                EXPECT_EQ(p.info.collections[c].outputReportLength, whole[c].outputReportLength);
            }
        }
    }
}
