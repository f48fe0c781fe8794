// The macro information records of both mouse families.
#include <gtest/gtest.h>

#include <vector>

#include "mouse/core/MouseMacroInfo.h"

using namespace mouse;
using Bytes = std::vector<uint8_t>;

// The memory-image record is 16 bytes: run mode, icon, then a 14-byte name field padded with
// zeros. "ABC" therefore leaves eleven zeros behind it.
TEST(MouseMacroInfo, MemoryImageRecord) {
    const auto abc = BuildMemoryImageMacroInfo(5, 120, "ABC");
    EXPECT_EQ(Bytes(abc.begin(), abc.end()), Bytes({0x05, 0x78, 0x41, 0x42, 0x43, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    // A name of 14 or more characters fills the field without a zero.
    const auto full = BuildMemoryImageMacroInfo(4, 300, "ABCDEFGHIJKLMNOPQ");
    // The icon has one byte, so only its low 8 bits survive: 300 - 256 = 44, which is also what
    // the parser returns below.
    EXPECT_EQ(full[1], 300 & 0xFF);
    EXPECT_EQ(std::string(full.begin() + 2, full.end()), "ABCDEFGHIJKLMN");

    const MacroInfoFields f = ParseMemoryImageMacroInfo(full.data());
    EXPECT_EQ(f.runMode, 4);
    EXPECT_EQ(f.icon, 44);
    EXPECT_EQ(f.name, "ABCDEFGHIJKLMN");
    EXPECT_EQ(ParseMemoryImageMacroInfo(abc.data()).name, "ABC");
}

TEST(MouseMacroInfo, CommandModelRecord) {
    // The command record has the name first and the icon in its last byte, wherever the given
    // record size puts that: index 30 of 31 here.
    Bytes expected(31, 0);
    expected[0] = 0x41;
    expected[1] = 0x42;
    expected[2] = 0x43;
    expected[30] = 0x07;
    const Bytes abc = BuildCommandMacroInfo(31, "ABC", 7);
    EXPECT_EQ(abc, expected);

    const MacroInfoFields f = ParseCommandMacroInfo(abc.data(), 31);
    EXPECT_EQ(f.name, "ABC");
    EXPECT_EQ(f.icon, 7);
    EXPECT_FALSE(IsEmptyCommandMacroInfo(abc.data()));

    // With 8 bytes the icon takes the last one, so the name is cut to seven characters and no zero
    // ends it.
    const Bytes full = BuildCommandMacroInfo(8, "ABCDEFGHIJ", 9);
    EXPECT_EQ(full, Bytes({0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x09}));
    EXPECT_EQ(ParseCommandMacroInfo(full.data(), 8).name, "ABCDEFG");

    // An empty name makes the record count as empty although icon 7 was passed.
    const Bytes empty = BuildCommandMacroInfo(31, "", 7);
    EXPECT_TRUE(IsEmptyCommandMacroInfo(empty.data()));
    EXPECT_TRUE(BuildCommandMacroInfo(0, "ABC", 7).empty());
}
