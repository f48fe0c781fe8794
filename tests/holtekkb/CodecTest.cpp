// The keyboard's formats: key slots both ways, the key list, profile blocks
// and colour words, directory entries and basic-function blocks.
#include <gtest/gtest.h>

#include "keyboard/core/HoltekDirectory.h"
#include "keyboard/core/HoltekFunctionBlocks.h"
#include "keyboard/core/HoltekKeyRecord.h"
#include "keyboard/core/HoltekProfiles.h"
#include "support/HexBytes.h"
#include "support/TempDir.h"

namespace hk = keyboard::holtek;
using testsupport::Hex;
using testsupport::HexOf;

namespace {

// Puts one slot at 8 * p among bytes that are otherwise FF, so profile 5 takes bytes 40 to 47.
// Kind and macro are left to LoadKeyRecord to work out. The text must give exactly 8 bytes and p
// must stay below 8, as the copy checks neither.
hk::HostRecord RecordWithSlot(int p, const std::string& slot) {
    uint8_t bytes[64];
    std::fill_n(bytes, 64, 0xFF);
    auto b = Hex(slot);
    std::copy(b.begin(), b.end(), bytes + 8 * p);
    hk::HostRecord r{};
    hk::LoadKeyRecord(r, bytes);
    return r;
}

std::string SlotOf(const hk::HostRecord& r, int p) {
    return HexOf(std::vector<uint8_t>(r.begin() + 8 * p, r.begin() + 8 * p + 8));
}

}  // namespace

// In a slot starting with 00 00, bytes 2 and 3 hold the macro number times 16: 02 50 is 592, macro
// 37. The values from 07 F0 to 07 F7 are basic functions instead, in steps of 0x40 counted through
// byte 4: 07 F0 40 is function 1, and 07 F1 00 is 0x100 / 0x40 = 4. 07 EF, just below them, still
// reads as macro 126.
TEST(HoltekSlots, DecodeAndShow) {
    struct Case {
        const char* slot;
        int kind;
        int macro;
        hk::SlotView::Source source;
        int index;
    } cases[] = {
        {"FF FF FF FF FF FF FF FF", 0, 255, hk::SlotView::KeyList, 0},
        {"84 22 04 FF FF FF FF FF", 1, 255, hk::SlotView::KeyList, 25},   // A
        {"84 14 FF FF FF FF FF FF", 1, 255, hk::SlotView::KeyList, 93},   // fifth mouse code
        {"84 FF FF FF FF FF FF FF", 1, 255, hk::SlotView::KeyList, 89},   // no code: the first action
        {"85 22 04 FF FF FF FF FF", 1, 255, hk::SlotView::KeyList, 25},
        {"86 00 00 00 00 00 00 00", 1, 255, hk::SlotView::Nothing, 0},    // usage 00 is not in the list
        {"84 22 E7 FF FF FF FF FF", 1, 255, hk::SlotView::Nothing, 0},    // Right GUI: not in the list
        {"84 77 FF FF FF FF FF FF", 1, 255, hk::SlotView::Nothing, 0},    // unknown mouse code
        {"01 00 00 00 00 00 00 00", 0, 255, hk::SlotView::KeyList, 0},
        {"00 00 07 F0 40 00 00 5A", 4, 255, hk::SlotView::Basic, 1},
        {"00 00 07 F1 00 00 00 00", 4, 255, hk::SlotView::Basic, 4},
        {"00 00 07 F7 00 00 00 00", 4, 255, hk::SlotView::Nothing, 0},    // function 28: past the names
        {"00 00 07 EF 00 00 00 00", 2, 0x7E, hk::SlotView::Nothing, 0},   // macro slot 126: none
        {"00 00 02 50 00 00 00 33", 2, 37, hk::SlotView::Macro, 37},
        {"00 00 00 00 00 00 00 00", 2, 0, hk::SlotView::Macro, 0},
        {"00 00 0F F0 00 00 00 00", 2, 255, hk::SlotView::Nothing, 0},    // slot 255 lies past the table
    };
    for (const Case& c : cases) {
        for (int p : {0, 3, 5}) {
            hk::HostRecord r = RecordWithSlot(p, c.slot);
            EXPECT_EQ(r[hk::KindByte + p], c.kind) << c.slot << " profile " << p;
            EXPECT_EQ(r[hk::MacroByte + p], c.macro) << c.slot << " profile " << p;
            // With 28 as the number of function names, functions 0 to 27 can be shown; function 28
            // gives Nothing although its kind stays 4.
            hk::SlotView v = hk::ViewOfSlot(r, p, 28);
            EXPECT_EQ(v.source, c.source) << c.slot;
            if (v.source == c.source && c.source != hk::SlotView::Nothing) EXPECT_EQ(v.index, c.index) << c.slot;
        }
    }
}

// Each writer starts from key A with A5 in byte 7. The basic and macro writers keep that byte,
// while the default and key list writers end the slot with FF. Entry 96 is refused and leaves
// slot, kind and macro as they were. The numbers are the decoder's in reverse: macro 20 is 20 * 16
// = 0x0140, and basic 3 puts 3 * 0x40 = C0 after 07 F0.
TEST(HoltekSlots, WritersKeepByteSevenAndSetKindAndMacro) {
    struct Case {
        const char* name;
        void (*write)(hk::HostRecord&);
        const char* slot;
        int kind;
        int macro;
    } cases[] = {
        {"default", [](hk::HostRecord& r) { hk::SetKeyListSlot(r, 2, 0); }, "FF FF FF FF FF FF FF FF", 0, 255},
        {"key A", [](hk::HostRecord& r) { hk::SetKeyListSlot(r, 2, 25); }, "84 22 04 FF FF FF FF FF", 1, 255},
        {"right arrow", [](hk::HostRecord& r) { hk::SetKeyListSlot(r, 2, 88); }, "84 22 4F FF FF FF FF FF", 1, 255},
        {"mouse 89", [](hk::HostRecord& r) { hk::SetKeyListSlot(r, 2, 89); }, "84 30 FF FF FF FF FF FF", 1, 255},
        {"mouse 95", [](hk::HostRecord& r) { hk::SetKeyListSlot(r, 2, 95); }, "84 20 FF FF FF FF FF FF", 1, 255},
        {"entry 96, one past the list",
         [](hk::HostRecord& r) { EXPECT_FALSE(hk::SetKeyListSlot(r, 2, 96)); }, "84 22 04 FF FF FF FF A5", 1, 255},
        {"basic 3", [](hk::HostRecord& r) { hk::SetBasicSlot(r, 2, 3); }, "00 00 07 F0 C0 00 00 A5", 4, 255},
        {"macro 20", [](hk::HostRecord& r) { hk::SetMacroSlot(r, 2, 20); }, "00 00 01 40 00 00 00 A5", 2, 20},
        {"macro 99", [](hk::HostRecord& r) { hk::SetMacroSlot(r, 2, 99); }, "00 00 06 30 00 00 00 A5", 2, 99},
    };
    for (const Case& c : cases) {
        hk::HostRecord r = RecordWithSlot(2, "84 22 04 FF FF FF FF A5");
        const std::string before = SlotOf(r, 1);
        c.write(r);
        EXPECT_EQ(SlotOf(r, 2), c.slot) << c.name;
        EXPECT_EQ(r[hk::KindByte + 2], c.kind) << c.name;
        EXPECT_EQ(r[hk::MacroByte + 2], c.macro) << c.name;
        EXPECT_EQ(SlotOf(r, 1), before) << c.name;
    }
}

TEST(HoltekSlots, KeyListLookups) {
    struct Case {
        int usage;
        int entry;
    } usages[] = {{0xFF, 0}, {0x59, 1}, {0x62, 10}, {0x63, 17}, {0x04, 25}, {0x1D, 50}, {0x35, 51},
                  {0x27, 61}, {0x3A, 64}, {0x45, 75}, {0x38, 83}, {0x2C, 84}, {0x4F, 88},
                  {0x00, 999}, {0x30 + 0x100, 999}, {0xE7, 999}, {-1, 999}};
    // 999 means not in the list. The argument must not be cut to a byte: -1 would become 0xFF and
    // find entry 0, and 0x130 would become 0x30 and find entry 77.
    for (const Case& c : usages) EXPECT_EQ(hk::UsageToKeyIndex(c.usage), c.entry) << c.usage;
    // The mouse codes are not usages: 0x30 is "]" in the key list, the
    // first mouse action among the codes.
    EXPECT_EQ(hk::UsageToKeyIndex(0x30), 77);
    // Positions among the mouse codes alone. In the key list they start at entry 89, so 0x14 at
    // position 4 is entry 93 and 0x20 at position 6 is entry 95.
    Case codes[] = {{0x30, 0}, {0x50, 1}, {0x11, 2},   {0x12, 3},  {0x14, 4},
                    {0x18, 5}, {0x20, 6}, {0x04, 999}, {0xFF, 999}};
    for (const Case& c : codes) EXPECT_EQ(hk::MouseCodeToIndex(c.usage), c.entry) << c.usage;
    // A usage listed twice would look up to the same entry both times, and one of the two would
    // fail.
    for (int entry = 0; entry < hk::UsageEntries; ++entry)
        EXPECT_EQ(hk::UsageToKeyIndex(hk::KeyListUsage(entry)), entry) << "every usage is listed once";
}

TEST(HoltekSlots, AnUnreadRecordHasNoKind) {
    hk::HostRecord r = RecordWithSlot(1, "00 00 02 50 00 00 00 00");
    // Profile 1 held macro 37 until here. Once marked, no slot may show anything, and the lookups
    // give -1, which cannot be mistaken for macro 0 or key list entry 0.
    hk::MarkUnread(r);
    EXPECT_TRUE(hk::IsUnread(r));
    for (int p = 0; p < hk::ProfileCount; ++p) {
        EXPECT_EQ(hk::ViewOfSlot(r, p, 28).source, hk::SlotView::Nothing);
        EXPECT_EQ(hk::CurrentMacro(r, p), -1);
        EXPECT_EQ(hk::CurrentKeyListEntry(r, p), -1);
    }
    // One written slot is enough for the whole record to stop counting as unread.
    hk::SetDefaultSlot(r, 1);
    EXPECT_FALSE(hk::IsUnread(r));
}

TEST(HoltekProfileBlock, ColourWords) {
    struct Case {
        // Bits 1, 2 and 3 are red, green and blue, and the others are ignored: 0x0A is red with
        // blue, so purple, while 0xF1 has none of the three and is black.
        uint8_t bits;
        const char* word;
    } cases[] = {{0x02, "red"},    {0x04, "green"},   {0x08, "blue"},   {0x0A, "purple"}, {0x06, "yellow"},
                 {0x0C, "skyblue"}, {0x0E, "white"},  {0x00, "black"},  {0x01, "black"},  {0xF1, "black"},
                 {0x0F, "white"}};
    for (const Case& c : cases) EXPECT_EQ(hk::ColourNameOf(c.bits), c.word) << int(c.bits);
}

TEST(HoltekProfileBlock, ReadAndWriteBack) {
    hk::Block block{};
    auto set = [&](int p, const char* bytes) {
        auto b = Hex(bytes);
        std::copy(b.begin(), b.end(), block.begin() + 8 * p);
    };
    set(0, "FF CC 27 08 11 22 33 44");
    set(1, "00 00 05 0E");
    set(2, "FE FF 00 06");  // only FF enables
    // These bytes lie past the six 8-byte profiles. The zeros expected at 48 and 63 below show
    // that they are not carried over.
    std::fill(block.begin() + 48, block.end(), 0x77);
    hk::ProfileSet ps = hk::DecodeProfiles(block);
    EXPECT_TRUE(ps[0].Enabled);
    EXPECT_EQ(ps[0].LightMode, 0xCC);
    EXPECT_EQ(ps[0].RawByte2, 0x27);
    EXPECT_EQ(ps[0].ColourName, "blue");
    EXPECT_EQ(hk::TabColour(ps[0]), "blue");
    EXPECT_FALSE(ps[1].Enabled);
    EXPECT_EQ(hk::TabColour(ps[1]), "black");  // light off
    EXPECT_FALSE(ps[2].Enabled);

    hk::Block out = hk::EncodeProfiles(ps);
    // Bytes 4 to 7 of each profile come out as 0, so 11 22 33 44 is lost, and the FE in the third
    // enable byte is written back as 00.
    EXPECT_EQ(HexOf(std::vector<uint8_t>(out.begin(), out.begin() + 24)),
              "FF CC 27 08 00 00 00 00 00 00 05 0E 00 00 00 00 00 FF 00 06 00 00 00 00");
    EXPECT_EQ(out[48], 0x00);
    EXPECT_EQ(out[63], 0x00);
}

TEST(HoltekDirectory, Entries) {
    struct Case {
        const char* name;
        // Byte 0 is the icon and bytes 1 to 11 the name, which a 0 ends early. Bytes 12 to 15 do
        // not count: the first name stops at 4B, its eleventh character.
        std::string bytes;  // 16
        int used;
        std::string text;
        int icon;
    } cases[] = {
        {"eleven characters", "05 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F", 1, "ABCDEFGHIJK", 5},
        {"short", "65 52 75 6E 00 00 00 00 00 00 00 00 FF FF FF FF", 1, "Run", 101},
        {"emptied", "00 00 00 00 00 00 00 00 00 00 00 00 12 34 56 78", 255, "", 0},
        {"erased", "FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF", 255, "", 255},
        {"zero name", "07 30 00 00 00 00 00 00 00 00 00 00 00 00 00 00", 0, "0", 7},
    };
    for (const Case& c : cases) {
        auto b = Hex(c.bytes);
        Vexa_Struct_Macro m = hk::DecodeDirectoryEntry(b.data());
        EXPECT_EQ(m.Used, c.used) << c.name;
        EXPECT_EQ(m.Name, c.text) << c.name;
        EXPECT_EQ(m.Icon, c.icon) << c.name;
    }
}

TEST(HoltekFunctionBlocks, BlocksFromTheFile) {
    testsupport::TempDir dir;
    // Sections count from 1 and blocks from 0, so basic-1 is block 0. A value keeps its low byte
    // only: 258 is 0x102 and gives 02.
    std::string ini = "[basic-1]\ntotal=3\n0=1\n1=258\n2=255\n"
                      "[basic-2]\ntotal=2\n0=9\n"  // key 1 missing: 0
                      "[basic-3]\ntotal=200\n";
    // Gives 70 values under a total of 200 for a block of 64 bytes, so both the total and the
    // surplus keys 64 to 69 have to be cut off.
    for (int j = 0; j < 70; ++j) ini += std::to_string(j) + "=" + std::to_string(j) + "\n";
    platform::IniFile file(dir.Write("Basicmem.ini", ini));
    struct Case {
        int block;
        std::string head;  // first bytes
        int programmed;    // bytes before the 0xFF fill
    } cases[] = {{0, "01 02 FF FF", 3}, {1, "09 00 FF", 2}, {2, "00 01 02 03", 64}, {3, "FF FF", 0}};
    for (const Case& c : cases) {
        hk::Block b = hk::FunctionBlockFromFile(file, c.block);
        auto head = Hex(c.head);
        EXPECT_EQ(HexOf(std::vector<uint8_t>(b.begin(), b.begin() + head.size())), c.head) << c.block;
        for (int j = c.programmed; j < 64; ++j) EXPECT_EQ(b[j], 0xFF) << c.block << " byte " << j;
    }
    struct Count {
        int in, out;
    } counts[] = {{-3, 0}, {0, 0}, {28, 28}, {64, 64}, {200, 64}};
    for (const Count& c : counts) EXPECT_EQ(hk::ClampFunctionCount(c.in), c.out) << c.in;
    // Both blocks are zero after their second byte, so only byte 1 tells them apart: a zero there
    // counts as programmed, zeros further on do not.
    EXPECT_FALSE(hk::FunctionBlocksProgrammed(hk::Block{0xFF, 0xFF}));
    EXPECT_TRUE(hk::FunctionBlocksProgrammed(hk::Block{0xFF, 0x00}));
}
