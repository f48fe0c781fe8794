// Mouse and keyboard macro files read into the mouse macro editor's list,
// and a raw macro written back unchanged.
#include <gtest/gtest.h>

#include "MacroRig.h"
#include "mouse/core/MouseMacroCodec.h"
#include "mouse/core/MouseMacroFile.h"
#include "mouse/core/MouseMacroImport.h"
#include "platform/IniFile.h"
#include "support/TempDir.h"

using namespace mouse;
using namespace macro;
using testsupport::Hex;
using testsupport::HexOf;

namespace {

// Points are stored as fractions of the screen with 32767 as full scale, so this size decides the
// pixels. The bytes AA 06 are 0x06AA, or 1706, and 1706 * 1920 / 32767 is 99.96, shown as X:100.
constexpr ScreenSize Screen{1920, 1080};

// Builds a section with its count and numbered values in decimal. FileOf("Macro", {4, 0x21}) gives
// "[Macro]", "count=2", "0=4" and "1=33", each on its own line. The extra text follows as it
// stands, so it can open a further section.
std::string FileOf(const std::string& section, const std::vector<int>& values, const std::string& extra = "") {
    std::string text = "[" + section + "]\ncount=" + std::to_string(values.size()) + "\n";
    for (size_t k = 0; k < values.size(); ++k) text += std::to_string(k) + "=" + std::to_string(values[k]) + "\n";
    return text + extra;
}

struct Import : ::testing::Test {
    testsupport::TempDir dir;
    MouseMacroEditorData data;

    // Imports into the fixture's data without resetting it first. Tests that loop over cases clear
    // the data themselves where leftovers would matter. The defaults are a slot of 432 bytes and
    // names of 30 characters.
    ImportResult Read(const std::string& text, int macroDataSize = 432, int nameLength = 30) {
        const std::string path = dir.Write("import.ini", text);
        return ImportMacroFile(data, platform::IniFile(path), macroDataSize, nameLength, Screen);
    }
};

}  // namespace

// Both file kinds must end up as the same rows. In a mouse file the first value, 4 to 6, gives run
// mode 0 to 2; in a keyboard file the header gives the run mode and the time mode together.
TEST_F(Import, MouseAndKeyboardFilesBecomeRows) {
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::string> rows;
        int runModeIndex;  // from 2
        int timeMode;      // from 1
        // Counts the encoded macro with its lead and end byte, not the values in the file. Three
        // two-byte events give 1 + 6 + 1 = 8, and one button event among skipped codes gives 1 + 1
        // + 1 = 3.
        int streamLength;
    };
    // The two formats order a long delay differently: a mouse file has the low byte first, E8 03
    // for 1000 ms, and a keyboard file the high byte first, 01 2C for 300 ms. The keyboard value
    // 0x1A, 26 in decimal, also depends on what follows: before 255 it is a left button up, before
    // four operands and a 0 it is a point.
    const Case cases[] = {
        {"mouse file",
         FileOf("Macro", {5, 0x83, 0x04, 0x88, 0x64, 0x84, 0x04, 0}),
         {"Button Down A SC:4", "Delay time100ms", "Button Up A SC:4"},
         1,
         1,
         8},
        {"media keys and a long delay",
         FileOf("Macro", {4, 0x85, 0xE9, 0x00, 0x85, 0x00, 0x00, 0x89, 0xE8, 0x03, 0}),
         {"Button Down Volume Up SC:233", "Button Up Multi-Media", "Delay time1000ms"},
         0,
         1,
         11},
        {"unknown codes are skipped, 0 ends",
         FileOf("Macro", {6, 0x99, 0x21, 0x00, 0x41}),
         {"Mouse Button Down Left"},
         2,
         1,
         3},
        {"a point cut off by the count",
         FileOf("Macro", {4, 0x21, 0xA0, 0xAA, 0x06, 0xEC}),
         {"Mouse Button Down Left"},
         0,
         1,
         3},
        {"not a run mode", FileOf("Macro", {9, 0x61}), {"Mouse Wheel Up"}, 2, 1, 3},
        {"keyboard file",
         FileOf("MacroK", {128, 65, 100, 0, 17, 255, 26, 255, 255, 255, 255, 255}),
         {"Delay time100ms", "Mouse Button Down Left", "Mouse Button Up Left"},
         0,
         1,
         6},
        {"keyboard header 0x89", FileOf("MacroK", {0x89, 0x43, 0x01, 0x2C}), {"Delay time300ms"}, 1, 2, 5},
        {"keyboard keys, buttons, wheel",
         FileOf("MacroK", {0x8E, 0x22, 0x04, 0xFF, 0x28, 0x04, 0xFF, 0x12, 0x1B, 0x14, 0x1D, 0x18,
                           0x21, 0x20, 0x29, 0x50, 0x30, 0x32, 0xE2, 0x00, 0x52, 0x00, 0x00, 0x00}),
         {"Button Down A SC:4", "Button Up A SC:4", "Mouse Button Down Right", "Mouse Button Up Right",
          "Mouse Button Down Middle", "Mouse Button Up Middle", "Mouse Button Down Thumb 1", "Mouse Button Up Thumb  1",
          "Mouse Button Down Thumb 2 ", "Mouse Button Up Thumb  2 ", "Mouse Wheel Down", "Mouse Wheel Up",
          "Button Down Volume Mute SC:226", "Button Up Multi-Media"},
         2,
         0,
         2 + 2 + 2 + 10 + 3 + 3},
        {"a keyboard point", FileOf("MacroK", {0x80, 0x1A, 0xAA, 0x06, 0xEC, 0x05, 0x00}), {"X:100,Y:50"}, 0, 1, 7},
        {"a keyboard point cut off",
         FileOf("MacroK", {0x80, 0x11, 0x1A, 0xAA, 0x06, 0xEC, 0x05}),
         {"Mouse Button Down Left"},
         0,
         1,
         3},
        {"Macro count 0 and a MacroK section",
         FileOf("Macro", {}) + FileOf("MacroK", {0x80, 0x11}),
         {"Mouse Button Down Left"},
         0,
         1,
         3},
    };
    for (const Case& c : cases) {
        data = {};
        // Run mode 2 and a wheel row are in place before the read. The row must be gone
        // afterwards, since an import replaces the list, and the 2 must survive a first value such
        // as 9 that is no run mode.
        data.RunModeIndex = 2;
        data.List.Append(MouseRow(data.Texts.List, WD));
        EXPECT_TRUE(Read(c.file).imported) << c.name;
        EXPECT_EQ(data.List.Texts(), c.rows) << c.name;
        EXPECT_EQ(data.RunModeIndex, c.runModeIndex) << c.name;
        EXPECT_EQ(data.TimeMode, c.timeMode) << c.name;
        EXPECT_EQ(data.StreamLength, c.streamLength) << c.name;
        EXPECT_EQ(data.LastEntryIndex, data.List.Count() - 1) << c.name;
    }
}

// The header splits into two parts. 0x80, 0x88 and 0x8C select run mode 0, 1 and 2, and the low
// two bits 0, 1 and 2 select time mode 1, 2 and 0. For example 0x8D is 0x8C + 1, so run mode 2 and
// time mode 2.
TEST_F(Import, EachKeyboardHeaderGivesItsRunModeAndTimeMode) {
    struct Case {
        int header;
        int runModeIndex;
        int timeMode;
        // Set for exactly those headers in the table that give time mode 2.
        bool fixedDelayPending;
    };
    const Case cases[] = {{0x80, 0, 1, false}, {0x81, 0, 2, true}, {0x82, 0, 0, false},
                          {0x88, 1, 1, false}, {0x89, 1, 2, true}, {0x8A, 1, 0, false},
                          {0x8C, 2, 1, false}, {0x8D, 2, 2, true}, {0x8E, 2, 0, false}};
    for (const Case& c : cases) {
        data = {};
        // 7 is not among the expected time modes, so a header that left the field alone would
        // show.
        data.TimeMode = 7;
        Read(FileOf("MacroK", {c.header, 0x11}));
        EXPECT_EQ(data.RunModeIndex, c.runModeIndex) << c.header;
        EXPECT_EQ(data.TimeMode, c.timeMode) << c.header;
        EXPECT_EQ(data.FixedDelayPending, c.fixedDelayPending) << c.header;
    }
}

// A count of exactly 432 is taken whole, but a larger one is cut to 431, one less than the slot.
TEST_F(Import, TheCountIsCutToTheSlot) {
    struct Case {
        int count;
        int taken;
    };
    const Case cases[] = {{500, 431}, {433, 431}, {432, 432}, {3, 3}};
    for (const Case& c : cases) {
        std::vector<int> values(static_cast<size_t>(c.count), 0x21);
        // The first value is the run mode and makes no row. Every other value is a one-byte button
        // event, hence one row fewer than values taken.
        values[0] = 4;
        Read(FileOf("Macro", values));
        EXPECT_EQ(data.SpecialLength, c.taken) << c.count;
        EXPECT_EQ(data.List.Count(), c.taken - 1) << c.count;
        // The buffer keeps the size of the slot however few values were taken.
        EXPECT_EQ(data.SpecialBuffer.size(), 432u);
    }
}

TEST_F(Import, NamesAreKeptToWhatTheNameBoxTakes) {
    struct Case {
        std::string line;
        // Empty when the file offers no usable name, which the caller can tell apart from a name
        // that was cut.
        std::optional<std::string> name;
    };
    const Case cases[] = {
        {"", std::nullopt},
        {"Name=----\n", std::nullopt},
        {"Name=Farm run 2\n", "Farm run 2"},
        {"Name=A/B;C\xE9 d!\n", "ABC d"},
        {"Name=ABCDEFGHIJKLMNOP\n", "ABCDEFGHIJ"},
    };
    for (const Case& c : cases) {
        // With a limit of 10, "Farm run 2" just fits and the 16 letters lose their last six. In
        // the mixed name the slash, the semicolon, the byte 0xE9 and the exclamation mark drop out
        // while the space stays.
        const ImportResult r = Read("[Macro]\ncount=2\n0=4\n1=33\n" + c.line, 432, 10);
        EXPECT_TRUE(r.imported);
        EXPECT_EQ(r.name, c.name) << c.line;
    }
}

// A file that holds no macro would empty the list, and the next SAVE would
// delete the stored macro: it is refused and nothing changes.
TEST_F(Import, AFileWithoutAMacroChangesNothing) {
    // Four ways to hold no macro: a foreign section, a negative count, a count of 0 in both
    // sections, and an empty file.
    const std::string files[] = {
        "[Other]\nkey=1\n",
        "[Macro]\ncount=-5\n0=4\n",
        "[Macro]\ncount=0\n[MacroK]\ncount=0\n",
        "",
    };
    for (const std::string& f : files) {
        data = {};
        // The list and the fields get contents of their own first, so that any clearing done
        // before the refusal would be noticed.
        data.List.Append(MouseRow(data.Texts.List, LD));
        data.RunModeIndex = 1;
        data.StreamLength = 3;
        const ImportResult r = Read(f);
        EXPECT_FALSE(r.imported) << f;
        EXPECT_FALSE(r.name.has_value());
        EXPECT_EQ(data.List.Texts(), std::vector<std::string>{"Mouse Button Down Left"}) << f;
        EXPECT_EQ(data.RunModeIndex, 1);
        EXPECT_EQ(data.StreamLength, 3);
    }
}

TEST_F(Import, ARawFileIsOneRowThatSavesItsValues) {
    // 0x21 would normally become a left button row. The [SpecialMacro] index keeps all the values
    // together as one raw row, and just the leading 5 is still read, as run mode 1.
    Read(FileOf("Macro", {5, 0x21, 0xC1, 0x05, 0}, "[SpecialMacro]\nindex=1\n"));
    ASSERT_EQ(data.List.Texts(), std::vector<std::string>{"Special Function"});
    EXPECT_TRUE(StartsWithSpecialRow(data));
    EXPECT_EQ(data.RunModeIndex, 1);
    EXPECT_EQ(HexOf(EncodeMacro(data, Screen, false)), "21 C1 05 00");
    EXPECT_EQ(HexOf(EncodeMacro(data, Screen, true)), "05 21 C1 05 00");
}

TEST_F(Import, WhatIsExportedImportsBackTheSame) {
    struct Case {
        const char* name;
        std::vector<EventRow> rows;
    };
    const MacroTexts& t = data.Texts.List;
    const Case cases[] = {
        {"events", {KeyDownRow(t, "A", 4), DelayRow(t, 300), PointRow(100, 50), PointRow(1919, 1079), MouseRow(t, B5U),
                    MediaKeyDownRow(t, 394), MediaKeyUpRow(t)}},
        {"raw bytes", {MouseRow(t, LD), SpecialRow(t, {0xC1, 0x05})}},
    };
    for (const Case& c : cases) {
        data = {};
        data.RunModeIndex = 2;
        for (const EventRow& r : c.rows) data.List.Append(r);
        // The stream and, below, the texts are taken before the data is reset, as they are what
        // the imported macro is measured against.
        const std::vector<uint8_t> stream = EncodeMacro(data, Screen, true);
        const std::string path = dir / "roundtrip.ini";
        ASSERT_EQ(ExportMacro(data, Screen, path), ExportResult::Written);
        const std::vector<std::string> texts = data.List.Texts();
        data = {};
        ASSERT_TRUE(ImportMacroFile(data, platform::IniFile(path), 432, 30, Screen).imported);
        EXPECT_EQ(EncodeMacro(data, Screen, true), stream) << c.name;
        // Raw bytes need only encode to the same stream; the rows they come back as may differ, so
        // texts are compared for plain events alone.
        if (std::string(c.name) == "events") EXPECT_EQ(data.List.Texts(), texts);
    }
}

namespace {
struct RawWrite : testsupport::MacroRig<sim::CommandMouse> {};
}  // namespace

TEST_F(RawWrite, TheValuesGoOutUnchangedOneBytePerExchange) {
    data.SpecialBuffer = Hex("05 21 C1 05 00");
    // The buffer has the size of the whole slot, so the five bytes expected on the mouse show that
    // the length field sets how much is sent.
    data.SpecialBuffer.resize(432, 0);
    data.SpecialLength = 5;
    EXPECT_TRUE(FamilyDriver().WriteSpecialFunction(data, page));
    EXPECT_EQ(HexOf(MemoryAt(page.MacroDataAddress[0], 5)), "05 21 C1 05 00");
    EXPECT_EQ(page.Macros[0].RunMode, 4);
    // Five single-byte writes at consecutive addresses: this path does not group bytes into
    // records.
    const auto writes = Writes();
    ASSERT_EQ(writes.size(), 5u);
    for (size_t i = 0; i < writes.size(); ++i) {
        EXPECT_EQ(writes[i].kind, sim::MemoryWrite::Kind::Byte);
        EXPECT_EQ(writes[i].address, page.MacroDataAddress[0] + static_cast<int>(i));
    }
}

// Skipping the write counts as success, so the result is true both times. A length of 433 is one
// more than the slot holds; the proof that nothing was sent is the empty write log.
TEST_F(RawWrite, NothingForAZeroFirstValueOrValuesLongerThanTheSlot) {
    data.SpecialBuffer = Hex("00 21 00");
    data.SpecialLength = 3;
    EXPECT_TRUE(FamilyDriver().WriteSpecialFunction(data, page));
    data.SpecialBuffer.assign(433, 0x21);
    data.SpecialLength = 433;
    EXPECT_TRUE(FamilyDriver().WriteSpecialFunction(data, page));
    EXPECT_TRUE(Writes().empty());
    EXPECT_EQ(page.Macros[0].RunMode, 0);
}

TEST_F(RawWrite, AByteTheMouseDoesNotTakeEndsTheWrite) {
    data.SpecialBuffer = Hex("05 21 C1 05 00");
    data.SpecialLength = 5;
    // Each byte takes one feature request, so failing the third lets two bytes arrive. The failed
    // attempt is in the log as well, which makes three writes, and the slot's run mode stays at 0.
    mouse->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail, {}, 3));
    EXPECT_FALSE(FamilyDriver().WriteSpecialFunction(data, page));
    EXPECT_EQ(Writes().size(), 3u);
    EXPECT_EQ(page.Macros[0].RunMode, 0);
}
