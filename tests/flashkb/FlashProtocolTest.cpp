// The flash keyboards' memory protocol: command bytes, key records, the
// macro directory, headers, the configuration block and the function
// file's limits.
#include <gtest/gtest.h>

#include "keyboard/core/FlashProtocol.h"
#include "support/HexBytes.h"

using testsupport::Hex;
using testsupport::HexOf;

namespace {

// Only the leading bytes of an answer need spelling out. The rest is 0xFF, which is what erased
// flash reads as, so a case tests just the bytes it names. The copy has no bounds check, so `lead`
// must not hold more bytes than a `FlashAnswer`.
kb::FlashAnswer Answer(const std::string& lead) {
    kb::FlashAnswer a;
    a.fill(0xFF);
    const auto bytes = Hex(lead);
    std::copy(bytes.begin(), bytes.end(), a.begin());
    return a;
}

// Turning the bytes back into hex text makes a failed comparison print both sides readably. `n`
// must stay within the command's length.
std::string Head(const kb::FlashCommand& c, size_t n) { return HexOf({c.begin(), c.begin() + long(n)}); }

}  // namespace

// Most expected heads end in an FF beyond the last field, which shows that nothing was written
// past it. Addresses go high byte first: key 3 sits at 3 * 16 = 0x30 and key 17 at 0x110. A key
// record is five data bytes, two zeros and a three-byte pointer. Function 12 gives 0x7F000 + 12 *
// 64 = 0x7F300, and macro 99 gives 0x19000 + 99 * 0x1000 = 0x7C000.
TEST(FlashProtocol, CommandsStartFromFFAndCarryTheirFields) {
    const uint8_t data[3] = {1, 2, 3};
    struct Case {
        const char* name;
        kb::FlashCommand command;
        std::string head;
    } cases[] = {
        {"erase", kb::EraseCommand(0x7F), "FF 4D 00 7F FF"},
        {"read key 3", kb::ReadCommand(kb::KeyRecordLength, kb::KeyAddress(3)), "FF 4B 05 00 30 00 FF"},
        {"read directory chunk 7", kb::ReadCommand(0x20, 0x7D0E0), "FF 4B 20 07 D0 E0 FF"},
        {"write", kb::WriteCommand(0x7F940, data, 3), "FF 4C 00 07 F9 40 03 01 02 03 FF"},
        {"key 17 to function 12", kb::KeyRecordCommand(17, kb::FunctionBlockAddress(12)),
         "FF 4C 00 01 10 00 05 00 00 07 F3 00 FF"},
        {"key 0 to macro 99", kb::KeyRecordCommand(0, kb::MacroAddress(99)), "FF 4C 00 00 00 00 05 00 00 07 C0 00 FF"},
        {"configuration", kb::ConfigWriteCommand({0xFF, 1, 0xFF, 0xFF, 1, 0xFF}),
         "FF 4E 00 07 E0 00 06 FF 01 FF FF 01 FF FF"},
    };
    // The expected text sets how many bytes are compared, so a longer head checks more of the
    // command without any other change.
    for (const Case& c : cases) EXPECT_EQ(Head(c.command, Hex(c.head).size()), c.head) << c.name;
    // The untouched bytes stay 0xFF right up to the command's last one.
    EXPECT_EQ(kb::EraseCommand(3)[63], 0xFF);
}

// Seven bytes precede the data in a 64-byte command, which leaves 57. The count byte has to be cut
// along with the data: byte 6 says 57, not 80, and the last byte carries data[56].
TEST(FlashProtocol, AWriteCarriesAtMost57Bytes) {
    uint8_t data[80];
    for (int i = 0; i < 80; ++i) data[i] = uint8_t(i);
    const kb::FlashCommand c = kb::WriteCommand(0, data, 80);
    EXPECT_EQ(c[6], 57);
    EXPECT_EQ(c[63], 56);
}

// Kind 0 is a function: 0x07F940 is 0x940 = 2368 bytes into the table, and 2368 / 64 = 37. Kind 1
// is a macro, numbered by its 4 KB sector counted from 0x19, so 0x07EFFF gives 0x7E - 0x19 = 101
// and the low twelve bits don't matter. Sector 0x18 would give -1, hence the rows around it.
TEST(FlashProtocol, KeyRecordPointersDecode) {
    struct Case {
        uint32_t pointer;
        bool decodes;
        int code, kind;
    } cases[] = {
        {0xFFFFFF, true, 55, 0},  // erased: unassigned
        {0x07F000, true, 0, 0},   {0x07F940, true, 37, 0}, {0x07FFC0, true, 63, 0},
        {0x019000, true, 0, 1},   {0x07C000, true, 99, 1}, {0x07EFFF, true, 101, 1},
        {0x018001, true, 55, 0},  // would be slot 255, which no table holds
        {0x018FFF, true, 55, 0},  {0x010000, false, 0, 0}, {0x07FFFF, false, 0, 0},
        {0x018000, false, 0, 0},  {0x000000, false, 0, 0},
    };
    for (const Case& c : cases) {
        const auto key = kb::DecodeKeyPointer(c.pointer);
        ASSERT_EQ(key.has_value(), c.decodes) << std::hex << c.pointer;
        // A refused pointer yields an empty optional, which must not be dereferenced. The code and
        // kind in those rows are placeholders.
        if (key) {
            EXPECT_EQ(*key, (kb::KeyAssignment{c.code, c.kind})) << std::hex << c.pointer;
        }
    }
}

// The pointer is taken from bytes 2 to 4 of the answer, so "00 00 07 F0 00" is 0x07F000, function
// 0. A pointer that decodes isn't enough for a good answer: the echoed command holds 05 00 50,
// which lies in the macro range, yet it counts two errors.
TEST(FlashProtocol, KeyAnswersCountTheirErrors) {
    struct Case {
        const char* name;
        std::string lead;
        int errors;
        kb::KeyAssignment key;
        int readKey = 5;  // key 5's read: FF 4B 05 00 50 00
    } cases[] = {
        {"erased record", "FF FF FF FF FF FF", 0, {55, 0}},
        {"function 0", "00 00 07 F0 00 FF", 0, {0, 0}},
        {"macro 0", "00 00 01 90 00 FF", 0, {0, 1}},
        {"the read command handed back", "FF 4B 05 00 50 00", 2, {}},
        {"all zero, two bytes like the command's", "00 00 00 00 00 00", 3, {}},
        {"pointer 0x10000", "00 00 01 00 00 FF", 1, {}},
        // Key 17's read is FF 4B 05 01 10 00: one byte like it, and a pointer
        // that would decode as macro 87.
        {"five zero bytes", "00 00 07 00 00 00", 2, {}, 17},
    };
    for (const Case& c : cases) {
        const kb::FlashCommand read = kb::ReadCommand(kb::KeyRecordLength, kb::KeyAddress(c.readKey));
        // No valid assignment is -1, so a good answer passes only if the call really fills in the
        // key.
        kb::KeyAssignment key{-1, -1};
        EXPECT_EQ(kb::KeyAnswerErrors(Answer(c.lead), read, key), c.errors) << c.name;
        if (c.errors == 0) {
            EXPECT_EQ(key, c.key) << c.name;
        }
    }
    // An erased record shares its first FF with the command, so one matching byte can't mean an
    // echo. The command is also FF after its sixth byte, and a count of 1 shows that this padding
    // isn't compared.
    const kb::FlashCommand read = kb::ReadCommand(kb::KeyRecordLength, kb::KeyAddress(5));
    EXPECT_EQ(kb::EchoCount(Answer("FF FF FF FF FF FF"), read), 1);
    EXPECT_GE(kb::EchoCount(Answer("FF 4B 05 00 50 00"), read), 2);
}

// A slot's icon is at its own index and its used flag 128 further on: slot 5 fills bytes 5 and
// 133, slot 127 fills bytes 127 and 255. Slots without a macro leave 0xFF in both places.
TEST(FlashProtocol, TheDirectoryHoldsIconsThenUsedFlags) {
    std::array<kb::KB_Struct_Macro, kb::MacroTableSize> macros{};
    macros[5] = {1, "x", 12};
    macros[127] = {1, "", 200};
    const kb::MacroDirectory d = kb::BuildDirectory(macros.data());
    EXPECT_EQ(d[5], 12);
    EXPECT_EQ(d[133], 1);
    EXPECT_EQ(d[127], 200);
    EXPECT_EQ(d[255], 1);
    EXPECT_EQ(d[4], 0xFF);
    EXPECT_EQ(d[132], 0xFF);
    for (int i = 256; i < 320; ++i) ASSERT_EQ(d[size_t(i)], 0xFF) << i;
}

// A chunk is 32 bytes, so chunks 0 to 3 hold the 128 icons and chunks 4 to 7 the used flags. A bad
// chunk still delivers its valid entries, whereas an echo must leave the table untouched.
TEST(FlashProtocol, DirectoryChunksAreCheckedBeforeTheyAreTaken) {
    const kb::FlashCommand read = kb::ReadCommand(0x20, 0x7D000);
    struct Case {
        const char* name;
        int chunk;
        std::string lead;
        kb::ChunkResult result;
        int icon0, used0;
    } cases[] = {
        {"icons", 0, "0C 05", kb::ChunkResult::Good, 12, 255},
        {"an icon byte 0: the others are taken", 0, "0C 00", kb::ChunkResult::Bad, 12, 255},
        {"used flags", 4, "01 FF", kb::ChunkResult::Good, 255, 1},
        {"a used flag out of range", 4, "01 07", kb::ChunkResult::Bad, 255, 1},
        {"the command handed back", 0, "FF 4B 20 07 D0 00", kb::ChunkResult::Echo, 255, 255},
        {"three lead bytes of the command", 4, "FF 4B 20 01 01 01", kb::ChunkResult::Echo, 255, 255},
    };
    for (const Case& c : cases) {
        // Each case gets a new table whose entries start at 255, so an expected 255 means the
        // field was not written.
        std::array<kb::KB_Struct_Macro, kb::MacroTableSize> macros{};
        EXPECT_EQ(kb::TakeDirectoryChunk(c.chunk, Answer(c.lead), read, macros.data()), c.result) << c.name;
        EXPECT_EQ(macros[0].Icon, c.icon0) << c.name;
        EXPECT_EQ(macros[0].Used, c.used0) << c.name;
    }
}

// The untouched slots, with both fields at 255, count as consistent empty ones.
TEST(FlashProtocol, InconsistentEntriesAreCountedAmongTheFirstHundredSlots) {
    std::array<kb::KB_Struct_Macro, kb::MacroTableSize> macros{};
    macros[0] = {1, "", 255};    // used without an icon
    macros[1] = {1, "", 0};      // used with icon 0
    macros[2] = {255, "", 7};    // empty with an icon
    macros[3] = {1, "", 7};      // fine
    macros[120] = {1, "", 255};  // beyond the slots in use
    EXPECT_EQ(kb::InconsistentEntries(macros.data()), 3);
}

// Byte 0 comes before the name, bytes 1 to 12 hold it, and byte 13 is 0xCC once the header is
// complete. The name is readable even when that marker is missing.
TEST(FlashProtocol, HeaderNamesEndAtTheirFirstZero) {
    struct Case {
        std::string bytes;
        std::string name;
        bool complete;
    } cases[] = {
        {"80 48 69 00 00 00 00 00 00 00 00 00 00 CC", "Hi", true},
        {"80 41 42 43 44 45 46 47 48 49 4A 4B 4C CC", "ABCDEFGHIJKL", true},  // twelve, no terminator
        {"80 48 69 00 00 00 00 00 00 00 00 00 00 FF", "Hi", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kb::HeaderName(Answer(c.bytes)), c.name) << c.bytes;
        EXPECT_EQ(kb::HeaderComplete(Answer(c.bytes)), c.complete) << c.bytes;
    }
}

// A used slot's header names its macro; an erased sector under a used entry
// (an erase that stopped before the directory) is an empty slot.
TEST(FlashProtocol, AUsedSlotWhoseSectorIsBlankReadsAsEmpty) {
    using kb::HeaderReading;
    struct Case {
        const char* what;
        std::string bytes;
        HeaderReading reading;
        int used;
        std::string name;
        int icon;
    } cases[] = {
        {"named", "80 48 69 00 00 00 00 00 00 00 00 00 00 CC", HeaderReading::Named, 1, "Hi", 7},
        {"no marker yet", "80 48 69 00 00 00 00 00 00 00 00 00 00 FF", HeaderReading::Incomplete, 1, "Hi", 7},
        {"blank", "FF FF FF FF FF FF FF FF FF FF FF FF FF FF", HeaderReading::Blank, 255, "", 255},
        {"twelve FF but a stream byte", "80 FF FF FF FF FF FF FF FF FF FF FF FF FF", HeaderReading::Incomplete, 1,
         std::string(12, '\xFF'), 7},
        {"blank but its marker", "FF FF FF FF FF FF FF FF FF FF FF FF FF CC", HeaderReading::Named, 1,
         std::string(12, '\xFF'), 7},
    };
    for (const Case& c : cases) {
        // Starting from a used entry with an old name and icon shows what each reading replaces: a
        // blank header resets all three fields, the others change only the name.
        kb::KB_Struct_Macro entry{1, "old", 7};
        EXPECT_EQ(kb::TakeMacroHeader(Answer(c.bytes), entry), c.reading) << c.what;
        EXPECT_EQ(entry.Used, c.used) << c.what;
        EXPECT_EQ(entry.Name, c.name) << c.what;
        EXPECT_EQ(entry.Icon, c.icon) << c.what;
    }
}

// Byte 0 is the LED setting, bytes 1 to 5 the profiles and byte 6 the lock. Erased bytes must
// decode to the defaults: LED on, all profiles enabled, unlocked. Switching off writes 02 for the
// LED and 01 for a profile, while "on" stays FF.
TEST(FlashProtocol, TheConfigurationBlockReadsBackWhatIsWritten) {
    const uint8_t erased[7] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    const kb::KeyboardConfigBlock fresh = kb::DecodeConfigBlock(erased);
    EXPECT_TRUE(fresh.AllProfileLed);
    EXPECT_FALSE(fresh.Locked);
    for (bool on : fresh.ProfileEnabled) EXPECT_TRUE(on);

    const auto bytes = kb::EncodeConfigBytes(false, {true, false, true, true, false});
    EXPECT_EQ(HexOf({bytes.begin(), bytes.end()}), "02 FF 01 FF FF 01");
    uint8_t block[7];
    std::copy(bytes.begin(), bytes.end(), block);
    // The encoder yields only six bytes, so the lock byte has to be set here before the block is
    // decoded.
    block[6] = 0x00;
    const kb::KeyboardConfigBlock back = kb::DecodeConfigBlock(block);
    EXPECT_FALSE(back.AllProfileLed);
    EXPECT_TRUE(back.Locked);
    EXPECT_EQ(back.ProfileEnabled, (std::array<bool, 5>{true, false, true, true, false}));
}

// Functions stop at 64, which at 64 bytes each fill the 4 KB from 0x7F000, and block bytes stop at
// the 57 one write can carry. The probe is the last function's index but at most 37: 20 gives 19,
// 41 gives 37, and no functions give -1.
TEST(FlashProtocol, FunctionFileCountsStayWithinTheFlash) {
    struct Case {
        int total, functions, blockBytes, probe;
    } cases[] = {
        {-3, 0, 0, -1}, {0, 0, 0, -1}, {1, 1, 1, 0}, {20, 20, 20, 19}, {41, 41, 41, 37}, {200, 64, 57, 37},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kb::ClampFunctionCount(c.total), c.functions) << c.total;
        EXPECT_EQ(kb::ClampBlockLength(c.total), c.blockBytes) << c.total;
        EXPECT_EQ(kb::ProbeBlock(kb::ClampFunctionCount(c.total)), c.probe) << c.total;
    }
}
