// The key-code tables both macro editors share, and our US English stand-in
// for the system's key-name service.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shared/keys/KeyCodeTables.h"
#include "shared/keys/SystemKeyNames.h"
#include "shared/keys/VirtualKeyNames.h"

using namespace keys;

// A code without a row must give an empty string and not a null pointer, since EXPECT_STREQ tells
// the two apart. The 0x10041 case shows that the lookup compares the whole number: its low 16 bits
// are 65, yet it must not be named "A".
TEST(VirtualKeyNames, NamesTakeTheFirstRowOfACode) {
    struct Case {
        int code;
        const char* name;
    };
    const Case cases[] = {
        {65, "A"},          {181, "Media Plyer"}, {206, "Reserved"}, {21, "Kana"},       {25, "Hanja"},
        {18, "Alt"},        {48, "0"},            {105, "Num 9"},    {135, "F24"},       {220, "\\|"},
        {239, "OEM specific"}, {255, "Unknown"},  {1, "Left mouse"},
        // codes without a row
        {0, ""}, {238, ""}, {256, ""}, {-1, ""}, {0x10041, ""},
    };
    for (const Case& c : cases) EXPECT_STREQ(VirtualKeyName(c.code), c.name) << "code " << c.code;
}

TEST(VirtualKeyNames, TableRunsFrom1To255WithoutCode238AndTwoRowsFor21And25) {
    std::multiset<int> codes;
    int previous = 0;
    for (const auto& row : VirtualKeyNameTable) {
        // Equal neighbours are allowed because 21 and 25 stand twice; the order keeps the two rows
        // of a code side by side.
        EXPECT_GE(row.code, previous);
        previous = row.code;
        codes.insert(row.code);
    }
    for (int c = 1; c <= 255; ++c) {
        // With 238 absent and two codes doubled, the range 1 to 255 takes 254 + 2 = 256 rows.
        const size_t rows = (c == 21 || c == 25) ? 2u : c == 238 ? 0u : 1u;
        EXPECT_EQ(codes.count(c), rows) << c;
    }
    // Codes 1 to 20 fill indexes 0 to 19, so the two rows of 21 are indexes 20 and 21. Swapping
    // them would change the name the lookup gives.
    EXPECT_STREQ(VirtualKeyNameTable[21].name, "Hangul");  // the second row for 21 is never found
}

// Direction 1 searches the usages and gives a scan code; other directions search the scan codes
// and give a usage. Several codes stand in more than one row, so row order is part of the result.
// Scan code 0x2B belongs to usages 0x31 and 0x32: both translate to it, but it translates back
// only to 0x31, so the round trip loses 0x32. A value without a row gives 0, the same answer as
// row 0.
TEST(KeyboardScanUsageTable, FirstMatchDecidesEveryLookup) {
    struct Case {
        uint8_t direction;
        int value;
        int expected;
        const char* what;
    };
    const Case cases[] = {
        {0, 0x53, 0x63, "keypad period"},
        {1, 0x48, 0xC5, "Pause is the single code 0xC5"},
        {0, 0xC5, 0x48, "0xC5 back to Pause"},
        {0, 0xE035, 0x54, "keypad divide"},
        {0, 0x30, 0x05, "B"},
        {0, 0xE030, 0, "E0 30 is in no row"},
        {0, 0x2B, 0x31, "0x2B gives backslash, never non-US hash"},
        {1, 0x32, 0x2B, "non-US hash still gives 0x2B"},
        {1, 0x31, 0x2B, "backslash"},
        {0, 0x5B, 0xE3, "left GUI unprefixed"},
        {0, 0xE05B, 0xE3, "left GUI prefixed"},
        {0, 0x5C, 0xE7, "right GUI unprefixed"},
        {0, 0xE05C, 0xE7, "right GUI prefixed"},
        {1, 0xE3, 0xE05B, "left GUI gives the prefixed code"},
        {1, 0xE7, 0xE05C, "right GUI gives the prefixed code"},
        {1, 0, 0, "row 0, usage side"},
        {0, 0, 0, "row 0, scan side"},
        {1, 0xFF, 0xFF, "the 0xFF row, usage side"},
        {0, 0xFF, 0xFF, "the 0xFF row, scan side"},
        {1, 0x11, 0x31, "N"},
        {1, 0x10, 0x32, "M"},
        {0, 0x1E, 0x04, "A"},
        {1, 0x46, 0xE037, "Print Screen"},
        {1, 0xE4, 0xE01D, "right Ctrl"},
        {0, 0xE052, 0x49, "Insert"},
        {1, 0x65, 0xE05D, "Application"},
        {2, 0x1E, 0x04, "any direction but 1 reads scan codes"},
        {0, 0x64, 0, "F13 is in no row"},
        {1, 0x68, 0, "usage F13 is in no row"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TranslateKeyboardCode(c.direction, c.value), c.expected) << c.what;
    // The other lookup must also settle on the prefixed row of right GUI, although an unprefixed
    // row has the same usage.
    EXPECT_EQ(LookupScanUsage(1, 0xE7), 0xE05C);
}

TEST(KeyboardScanUsageTable, OddRowsStandWhereTheTableKeepsThem) {
    // An ASSERT, because the checks below index up to row 109 and must not run on a shorter table.
    ASSERT_EQ(KeyboardScanUsageTable.size(), 110u);
    EXPECT_EQ(KeyboardScanUsageTable[0].usage, 0);
    EXPECT_EQ(KeyboardScanUsageTable[13].usage, 0x11);  // N before M
    EXPECT_EQ(KeyboardScanUsageTable[14].usage, 0x10);
    EXPECT_EQ(KeyboardScanUsageTable[69].usage, 0x48);
    EXPECT_EQ(KeyboardScanUsageTable[69].scan, 0xC5);
    // The unprefixed GUI rows, here and at 109, have to stay behind the prefixed ones. Placed
    // ahead of them, they would make usages 0xE3 and 0xE7 give 0x5B and 0x5C.
    EXPECT_EQ(KeyboardScanUsageTable[103].scan, 0x5B);
    EXPECT_EQ(KeyboardScanUsageTable[108].usage, 0xFF);
    EXPECT_EQ(KeyboardScanUsageTable[109].scan, 0x5C);
}

TEST(ConsumerKeyTable, LookupsBothWays) {
    EXPECT_EQ(ConsumerUsageOfVirtualKey(93), 101);
    EXPECT_EQ(ConsumerUsageOfKey(173), 226);
    EXPECT_EQ(ConsumerUsageOfVirtualKey(183), 402);
    EXPECT_EQ(ConsumerUsageOfVirtualKey(182), 0);  // "Start Application 1 key" has no usage
    EXPECT_EQ(ConsumerUsageOfVirtualKey(65), 0);
    // Virtual key 93 gives 101, but the way back is closed, so this pair does not round trip like
    // 173 and 226.
    EXPECT_EQ(VirtualKeyOfConsumerUsage(101), 0);  // the keyboard usage of Applications
    EXPECT_EQ(VirtualKeyOfConsumerUsage(176), 206);
    EXPECT_EQ(VirtualKeyOfConsumerUsage(226), 173);
    EXPECT_EQ(VirtualKeyOfConsumerUsage(0x18A), 180);
    EXPECT_EQ(VirtualKeyOfConsumerUsage(0), 0);
    EXPECT_EQ(VirtualKeyOfConsumerUsage(4), 0);
}

TEST(ConsumerKeyTable, UsageSetIsTheTableWithoutApplications) {
    std::set<int> fromTable;
    // Starts at 1 to pass over row 0, which holds Applications with its keyboard usage 101.
    // Collecting both sides into sets makes the comparison ignore order and repeats.
    for (size_t i = 1; i < ConsumerKeyTable.size(); ++i) fromTable.insert(ConsumerKeyTable[i].usage);
    std::set<int> set(ConsumerUsageSet.begin(), ConsumerUsageSet.end());
    EXPECT_EQ(set, fromTable);
    EXPECT_EQ(set.size(), 16u);
    EXPECT_FALSE(IsConsumerUsage(101));
    EXPECT_TRUE(IsConsumerUsage(226));
}

// Follows a raw key event through three steps. Flag 2 puts 0xE0 in the code's high byte, flag 4
// marks the E1 prefix, and flag 1 is the release, which changes nothing. The parameter holds the
// low scan byte from bit 16 and the extended mark in bit 24: make 0x48 with flag 2 becomes 0xE048,
// then 0x480000 + 0x1000000 = 0x1480000. Num Lock and Pause share 0x45 there, so only the extended
// mark separates them.
TEST(SystemKeyNames, RawEventsGiveTheirCodeParameterAndName) {
    struct Case {
        int make, flags;
        int code;
        uint32_t param;
        const char* name;
        const char* what;
    };
    const Case cases[] = {
        {0x48, 2, 0xE048, 0x1480000, "Up", "up arrow"},
        {0x48, 0, 0x48, 0x480000, "Num 8", "keypad 8"},
        {0x45, 0, 0x45, 0x1450000, "Num Lock", "Num Lock is asked as extended"},
        {0x1D, 4, 0xC5, 0x450000, "Pause", "Pause (E1) is asked as plain 0x45"},
        {0x1D, 5, 0xC5, 0x450000, "Pause", "Pause released"},
        {0x53, 2, 0xE053, 0x1530000, "Delete", "Delete"},
        {0x53, 0, 0x53, 0x530000, "Num Del", "keypad period"},
        {0x1E, 0, 0x1E, 0x1E0000, "A", "A"},
        {0x20, 0, 0x20, 0x200000, "D", "D"},
        {0x20, 2, 0xE020, 0x1200000, "", "volume mute: no name, the caller falls back"},
        {0x38, 0, 0x38, 0x380000, "Alt", "left Alt"},
        {0x38, 3, 0xE038, 0x1380000, "Right Alt", "right Alt released"},
        {0x1D, 2, 0xE01D, 0x11D0000, "Right Ctrl", "right Ctrl"},
        {0x5B, 2, 0xE05B, 0x15B0000, "Left Windows", "left GUI"},
        {0x64, 0, 0x64, 0x640000, "F13", "F13"},
        {0x1C, 1, 0x1C, 0x1C0000, "Enter", "break flag alone keeps the code"},
    };
    for (const Case& c : cases) {
        // The computed code feeds both later checks, so one wrong code can show up as three
        // failures for the same row.
        const int code = ExtendedKeyCode(c.make, c.flags);
        EXPECT_EQ(code, c.code) << c.what;
        EXPECT_EQ(KeyNameParam(code), c.param) << c.what;
        EXPECT_EQ(KeyNameOfCode(code), c.name) << c.what;
    }
}

// A key read back from a device is named through its usage's first scan code.
TEST(SystemKeyNames, EveryUsageOfTheScanTableHasAName) {
    for (const auto& row : KeyboardScanUsageTable) {
        // Rows 0 and 0xFF translate to themselves and stand for no key that needs a name.
        if (row.usage == 0 || row.usage == 0xFF) continue;
        EXPECT_NE(KeyNameOfCode(TranslateKeyboardCode(UsageToScan, row.usage)), "") << "usage " << row.usage;
    }
}

// The macro encoders write usage 226 as a keyboard key (left Alt) when the
// line names Alt and as a consumer control (Mute) otherwise, so the names of
// both Alt keys must carry the word and no media key's may.
TEST(SystemKeyNames, AltKeysAndOnlyTheyNameAlt) {
    // 0xE2 is 226, the usage that is also Mute on the consumer side.
    EXPECT_NE(KeyNameOfCode(TranslateKeyboardCode(1, 0xE2)).find("Alt"), std::string::npos);
    EXPECT_NE(KeyNameOfCode(TranslateKeyboardCode(1, 0xE6)).find("Alt"), std::string::npos);
    for (size_t i = 1; i < ConsumerKeyTable.size(); ++i) {
        const int vk = ConsumerKeyTable[i].virtualKey;
        const std::string name = VirtualKeyName(vk);
        // The search is case-sensitive and matches inside words, so both spellings are tried and
        // even a name such as "Alternate" would fail.
        EXPECT_EQ(name.find("Alt"), std::string::npos) << vk;
        EXPECT_EQ(name.find("ALT"), std::string::npos) << vk;
    }
}
