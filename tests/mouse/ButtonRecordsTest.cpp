// Button function codes, their records and the button planes of the
// memory-image models' profile blocks.
#include <gtest/gtest.h>

#include <map>

#include "mouse/core/ButtonFunctionCodes.h"
#include "mouse/core/MousePageData.h"

using namespace mouse;

namespace {

// The records, written out from the code table.
std::map<int, ButtonRecord> ExpectedRecords() {
    // Codes 0 to 34, 100 and 159 to 173 are listed one by one; the runs of single keys are added
    // below. A code missing from the finished map is one that must have no record, so leaving an
    // entry out changes what the test demands.
    std::map<int, ButtonRecord> r = {
        {0, {1, 0, 0, 0}},      {1, {17, 0, 0, 0}},     {2, {4, 1, 0, 0}},      {3, {4, 2, 0, 0}},
        {4, {4, 4, 0, 0}},      {5, {4, 0x10, 0, 0}},   {6, {4, 8, 0, 0}},      {7, {4, 0, 1, 0}},
        {8, {4, 0, 0xFF, 0}},   {9, {18, 0, 0, 0}},     {10, {12, 0, 0, 0}},    {11, {13, 0, 0, 0}},
        {12, {14, 0, 0, 0}},    {13, {15, 8, 8, 0}},    {14, {16, 8, 8, 0}},    {15, {15, 0, 0xFF, 0}},
        {16, {15, 0xFF, 0, 0}}, {17, {6, 0x94, 1, 0}},  {18, {6, 0x92, 1, 0}},  {19, {6, 0x83, 1, 0}},
        {20, {6, 0xCD, 0, 0}},  {21, {6, 0xB6, 0, 0}},  {22, {6, 0xB5, 0, 0}},  {23, {6, 0xE9, 0, 0}},
        {24, {6, 0xEA, 0, 0}},  {25, {6, 0xE2, 0, 0}},  {26, {6, 0xB7, 0, 0}},  {27, {6, 0xB3, 0, 0}},
        {28, {5, 1, 0x2D, 0}},  {29, {5, 1, 0x2E, 0}},  {30, {5, 4, 0x3D, 0}},  {31, {5, 8, 0x07, 0}},
        {32, {6, 0x23, 2, 0}},  {33, {6, 0x8A, 1, 0}},  {34, {5, 4, 0x29, 0}},  {100, {1, 0, 0, 0}},
        {159, {5, 0x02, 0, 0}}, {160, {5, 0x01, 0, 0}}, {161, {5, 0x04, 0, 0}}, {162, {5, 0, 0x28, 0}},
        {163, {5, 0x20, 0, 0}}, {164, {5, 0x10, 0, 0}}, {165, {5, 0x40, 0, 0}}, {166, {5, 0x02, 4, 0}},
        {167, {5, 0x01, 4, 0}}, {168, {5, 0x04, 4, 0}}, {169, {5, 0x20, 4, 0}}, {170, {5, 0x10, 4, 0}},
        {171, {5, 0x40, 4, 0}}, {172, {5, 0x08, 0, 0}}, {173, {5, 0x08, 4, 0}},
    };
    // Single keys: 1..9 and 0, a..z, F1..F12, keypad 1..9 and 0.
    auto keys = [&](int firstCode, int count, int firstUsage) {
        // Consecutive codes take consecutive usages in the third byte: code 111 + 3 = 114 gives
        // {5, 0, 0x07, 0}. The assignment would silently replace a listed entry, so a run must not
        // overlap the list above.
        for (int i = 0; i < count; ++i) r[firstCode + i] = {5, 0, static_cast<uint8_t>(firstUsage + i), 0};
    };
    // The four runs join without a gap, 101 to 110, 111 to 136, 137 to 148 and 149 to 158, and end
    // just before the listed code 159.
    keys(101, 10, 0x1E);
    keys(111, 26, 0x04);
    keys(137, 12, 0x3A);
    keys(149, 10, 0x59);
    return r;
}

}  // namespace

TEST(ButtonFunctionCodes, EveryCodeHasItsRecordAndNoOtherNumberHasOne) {
    const auto expected = ExpectedRecords();
    // The range starts below zero and runs past the last code, 173, so both ends and the gap from
    // 35 to 99 are checked for numbers without a record.
    for (int code = -5; code < 300; ++code) {
        const auto record = ButtonRecordOfCode(code);
        const auto it = expected.find(code);
        if (it == expected.end()) {
            EXPECT_FALSE(record.has_value()) << code;
            EXPECT_FALSE(IsButtonFunctionCode(code)) << code;
        } else {
            // ASSERT rather than EXPECT, because the next line dereferences the optional, which is
            // undefined when it is empty.
            ASSERT_TRUE(record.has_value()) << code;
            EXPECT_EQ(*record, it->second) << code;
            EXPECT_TRUE(IsButtonFunctionCode(code)) << code;
        }
    }
}

TEST(ButtonFunctionCodes, KeyItemOfUsageSearchesTheFirst65Entries) {
    // For the digits, letters and keypad keys sampled here, the item is the single-key code less
    // 101: usage 0x62 is code 149 + 9 = 158, hence item 57.
    EXPECT_EQ(KeyItemOfUsage(0x1E), 0);
    EXPECT_EQ(KeyItemOfUsage(0x04), 10);
    EXPECT_EQ(KeyItemOfUsage(0x62), 57);
    EXPECT_EQ(KeyItemOfUsage(0xE1), 58);  // first of the two left Shift entries
    EXPECT_EQ(KeyItemOfUsage(0x28), 61);
    EXPECT_EQ(KeyItemOfUsage(0xE6), 64);
    EXPECT_EQ(KeyItemOfUsage(0xE3), -1);  // left GUI is entry 71, past the search
    EXPECT_EQ(KeyItemOfUsage(0x00), -1);
}

class ButtonPlanes : public ::testing::Test {
protected:
    void SetUp() override {
        // The fill differs from the bytes the tests write, so even a plane byte set to 0 shows up
        // as a change.
        for (auto& block : page.ProfileBlockImage) block.fill(0xAA);
        for (auto& profile : page.Profiles) profile.ButtonRecord.fill({9, 9, 9, 9});
        // The copy must be taken after the fill, or every filled byte would count as changed.
        before = page.ProfileBlockImage;
    }
    // The block bytes that differ from the fill.
    std::map<std::pair<int, int>, uint8_t> Changes() const {
        // Keyed by profile and byte offset, with the new byte as the value. A write of 0xAA itself
        // would not be seen.
        std::map<std::pair<int, int>, uint8_t> changed;
        for (int p = 0; p < ImageProfileCount; ++p)
            for (int i = 0; i < ProfileBlockSize; ++i)
                if (page.ProfileBlockImage[p][i] != before[p][i]) changed[{p, i}] = page.ProfileBlockImage[p][i];
        return changed;
    }
    MousePageData page;
    decltype(page.ProfileBlockImage) before;
};

TEST_F(ButtonPlanes, SetButtonRecordWritesTheRecordAndItsFourPlaneBytes) {
    SetButtonRecord(page, 4, 15, 13);
    // The four record bytes lie in planes of sixteen bytes that start at 32, 48, 64 and 80, one
    // byte per button. Button 15 is the last of each plane: 32 + 15 = 47, then 63, 79 and 95. Code
    // 13 has the record {15, 8, 8, 0}.
    const std::map<std::pair<int, int>, uint8_t> expected = {
        {{4, 47}, 15}, {{4, 63}, 8}, {{4, 79}, 8}, {{4, 95}, 0}};
    EXPECT_EQ(Changes(), expected);
    EXPECT_EQ(page.Profiles[4].ButtonRecord[15], (ButtonRecord{15, 8, 8, 0}));
    EXPECT_EQ(page.Profiles[4].ButtonRecord[14], (ButtonRecord{9, 9, 9, 9}));

    // Button 0 is the other end of the planes, so its bytes sit exactly at their starts.
    SetButtonRecord(page, 0, 0, 162);
    EXPECT_EQ(page.ProfileBlockImage[0][32], 5);
    EXPECT_EQ(page.ProfileBlockImage[0][48], 0);
    EXPECT_EQ(page.ProfileBlockImage[0][64], 0x28);
    EXPECT_EQ(page.ProfileBlockImage[0][80], 0);
}

TEST_F(ButtonPlanes, NumbersThatAreNoCodeAndButtonsOutsideTheBlockChangeNothing) {
    // 35 and 99 are the edges of the gap between the codes, and 174 is the first number after the
    // last one.
    for (int code : {35, 50, 99, 174, 255, -1}) SetButtonRecord(page, 2, 3, code);
    SetButtonRecord(page, 5, 0, 2);   // no sixth profile block
    SetButtonRecord(page, -1, 0, 2);
    SetButtonRecord(page, 0, 16, 2);  // sixteen buttons per block
    SetButtonRecord(page, 0, -1, 2);
    EXPECT_TRUE(Changes().empty());
    for (const auto& profile : page.Profiles)
        for (const auto& record : profile.ButtonRecord) EXPECT_EQ(record, (ButtonRecord{9, 9, 9, 9}));
}

TEST(DefaultButtonCodes, DecodeLeavesTheCallersScratchForNumbersThatAreNoCode) {
    MousePageData page;
    struct Case {
        uint8_t code;
        ButtonRecord scratch;
    };
    const Case cases[] = {
        {50, {1, 0, 0, 0}},     {100, {1, 0, 0, 0}},   {0, {1, 0, 0, 0}},  {9, {18, 0, 0, 0}},
        {13, {15, 8, 8, 0}},    {14, {16, 8, 8, 0}},   {173, {5, 8, 4, 0}}, {172, {5, 8, 0, 0}},
        {161, {5, 4, 0, 0}},    {162, {5, 0, 0x28, 0}}, {255, {1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        page.DefaultButtonCodes[3][7] = c.code;
        // Reset before each decode, since a number without a record leaves the scratch as it was:
        // 50 and 255 must still show this preset.
        page.ButtonRecordScratch = {1, 0, 0, 0};
        DecodeDefaultButtonCode(page, 3, 7);
        EXPECT_EQ(page.ButtonRecordScratch, c.scratch) << int(c.code);
    }
    page.ButtonRecordScratch = {1, 0, 0, 0};
    // Profile 5 and button 16 are each one past the last valid index.
    DecodeDefaultButtonCode(page, 5, 0);
    DecodeDefaultButtonCode(page, 0, 16);
    EXPECT_EQ(page.ButtonRecordScratch, (ButtonRecord{1, 0, 0, 0}));
}
