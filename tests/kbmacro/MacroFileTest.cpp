// The keyboard macro file: the bytes a list exports to, the files an import
// takes or refuses, and the two decoders (keyboard and mouse files).
#include <gtest/gtest.h>

#include <filesystem>

#include "keyboard/core/KeyboardMacroFile.h"
#include "platform/IniFile.h"
#include "support/HexBytes.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<uint8_t>;
using macro::EventRow;
using testsupport::HexOf;

// Default texts, without a language file. The tests spell out key and delay rows such as "Delay
// time7ms", so they depend on these defaults.
const macro::MacroTexts T;
constexpr macro::ScreenSize FullHd{1920, 1080};

// The export takes a function for the screen size while the decoders take the size itself; both
// get the same one here, so points survive the round trip.
std::function<macro::ScreenSize()> Screen() {
    return [] { return FullHd; };
}

// The file values as decimal numbers, the way the file holds them.
std::string Values(const Bytes& bytes) {
    std::string out;
    for (uint8_t b : bytes) out += (out.empty() ? "" : " ") + std::to_string(b);
    return out;
}

// Puts the values at the start of a full-size buffer whose rest is 0xFF, the filler byte. A
// decoder that reads past the count therefore meets filler. The values must not be longer than the
// buffer.
kb::MacroFileBuffer Buffer(const Bytes& values) {
    kb::MacroFileBuffer buffer;
    buffer.fill(0xFF);
    std::copy(values.begin(), values.end(), buffer.begin());
    return buffer;
}

std::vector<std::string> Texts(const std::vector<EventRow>& rows) {
    std::vector<std::string> out;
    for (const EventRow& r : rows) out.push_back(r.text);
    return out;
}

// The first byte joins run and time mode: 0 and 1 give 128, 1 and 2 give 137, and run mode 3 gives
// 255. A left release and a point share code 26: its last four bytes are 255 for a release, or X
// and Y with the high byte first. The middle of the screen is 63 255, that is 63 * 256 + 255 =
// 16383, half of 32767 rounded down. The long delay 1 44 is 256 + 44 = 300.
TEST(KeyboardMacroFileBytes, EachRowGivesItsEventAndButtonsAreShortened) {
    struct Case {
        const char* name;
        int run, time;
        std::vector<EventRow> rows;
        const char* values;
    } cases[] = {
        {"a delay and a left click", 0, 1,
         {macro::DelayRow(T, 100), macro::MouseRow(T, macro::LD), macro::MouseRow(T, macro::LU)},
         "128 65 100 0 17 255 26 255 255 255 255 255"},
        {"a long delay, high byte first", 1, 2, {macro::DelayRow(T, 300)}, "137 67 1 44"},
        {"a point in the middle of the screen", 2, 0, {macro::PointRow(960, 540)}, "142 26 255 63 255 63 255"},
        {"keys and consumer keys", 0, 1,
         {macro::KeyDownRow(T, "A", 4), macro::KeyUpRow(T, "A", 4), macro::MediaKeyDownRow(T, 233),
          macro::KeyUpRow(T, "Volume Up", 233), macro::MediaKeyUpRow(T)},
         "128 34 4 255 40 4 255 50 233 0 82 0 0 82 0 0"},
        {"the other buttons and the wheel", 0, 1,
         {macro::MouseRow(T, macro::RD), macro::MouseRow(T, macro::RU), macro::MouseRow(T, macro::B5U),
          macro::MouseRow(T, macro::WD), macro::MouseRow(T, macro::WU)},
         "128 18 255 27 255 41 255 80 255 48 255"},
        {"rows of no event", 0, 1, {macro::ClassifyRow(T, "a note", macro::SearchOrder::KeyboardEditor)}, "128"},
        {"a run mode without a header", 3, 1, {macro::DelayRow(T, 5)}, "255 65 5 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Values(kb::ExportFileBytes(c.run, c.time, c.rows, Screen())), c.values) << c.name;
}

TEST(KeyboardMacroFileBytes, AnExportedListReadsBackAsTheSameRowsAndModes) {
    // The left release is followed by a key and not by a point, so its four filler bytes must be
    // read as part of it. The point comes back as 960 although 16383 of 32767 scales to slightly
    // less, so decoding must not cut off the fraction.
    const std::vector<EventRow> rows = {
        macro::DelayRow(T, 100),          macro::MouseRow(T, macro::LD), macro::MouseRow(T, macro::LU),
        macro::KeyDownRow(T, "A", 4),     macro::KeyUpRow(T, "A", 4),    macro::PointRow(960, 540),
        macro::MouseRow(T, macro::B4U),   macro::MouseRow(T, macro::WU), macro::DelayRow(T, 300),
        macro::MediaKeyDownRow(T, 233),   macro::MediaKeyUpRow(T),
    };
    struct Case {
        int run, time;
    } cases[] = {{0, 1}, {1, 2}, {2, 0}};
    for (const Case& c : cases) {
        const Bytes bytes = kb::ExportFileBytes(c.run, c.time, rows, Screen());
        const kb::ImportedMacro back = kb::DecodeKeyboardExport(Buffer(bytes), int(bytes.size()), T, FullHd);
        EXPECT_EQ(back.RunMode, c.run);
        EXPECT_EQ(back.TimeMode, c.time);
        // The list holds delays of 100 and 300, and the later one is reported, whatever the time
        // mode.
        EXPECT_EQ(back.FixedDelay, 300);
        EXPECT_EQ(back.Rows, rows) << c.run << "/" << c.time;
    }
}

// For a consumer key the usage decides, not the code: 0x52 with usage 0xE9 is read as a press and
// 0x32 with usage 0 as a release, though the export writes 0x32 (50) for presses and 0x52 (82) for
// releases. A header that is not known leaves both modes unset, and the rows are still read.
TEST(KeyboardMacroFileDecoder, ReadsTheKeyboardCodes) {
    struct Case {
        const char* name;
        Bytes values;
        std::optional<int> run, time;
        std::vector<std::string> rows;
    } cases[] = {
        {"a header outside the nine keeps the modes", {0x84, 0x41, 0x07, 0x00}, {}, {}, {"Delay time7ms"}},
        {"a consumer press and release", {0x8C, 0x52, 0xE9, 0x00, 0x32, 0x00, 0x00}, 2, 1,
         {"Button Down Volume Up SC:233", "Button Up Multi-Media"}},
        // The release's filler lies behind the count: the buffer's 0xFF.
        {"a release cut by the count", {0x80, 0x1A}, 0, 1, {T.MouseEventTexts[macro::LU]}},
        {"unknown codes and filler are skipped", {0x82, 0x00, 0x99, 0xFF, 0x14, 0xFF}, 0, 0,
         {T.MouseEventTexts[macro::MD]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const kb::ImportedMacro m = kb::DecodeKeyboardExport(Buffer(c.values), int(c.values.size()), T, FullHd);
        EXPECT_EQ(m.RunMode, c.run);
        EXPECT_EQ(m.TimeMode, c.time);
        EXPECT_EQ(Texts(m.Rows), c.rows);
    }
}

// A mouse file has no time mode of its own, so it is worked out from the delays: 0 without a
// delay, 2 when the last equals the first, otherwise 1. The fixed delay is the first one. Run-mode
// bytes 4, 5 and 6 give 0, 1 and 2. Two-byte values have the low byte first here: 0x2C 0x01 is 44
// + 256 = 300.
TEST(KeyboardMacroFileDecoder, ReadsTheMouseCodesAndFindsAFixedDelay) {
    struct Case {
        const char* name;
        Bytes values;
        std::optional<int> run;
        int time;
        std::optional<int> fixed;
        std::vector<std::string> rows;
    } cases[] = {
        {"delays 10, 20, 10 end as they began", {4, 0x88, 10, 0x88, 20, 0x88, 10, 0}, 0, 2, 10,
         {"Delay time10ms", "Delay time20ms", "Delay time10ms"}},
        {"delays 10, 10, 20 do not", {5, 0x88, 10, 0x88, 10, 0x89, 20, 0, 0}, 1, 1, 10,
         {"Delay time10ms", "Delay time10ms", "Delay time20ms"}},
        {"a long delay, low byte first", {6, 0x89, 0x2C, 0x01, 0}, 2, 2, 300, {"Delay time300ms"}},
        {"no delay, and a run-mode byte 0 keeps the run mode", {0, 0x21, 0x41, 0x7F, 0x61, 0}, {}, 0, {},
         {T.MouseEventTexts[macro::LD], T.MouseEventTexts[macro::LU], T.MouseEventTexts[macro::WD],
          T.MouseEventTexts[macro::WU]}},
        {"keys and consumer keys", {4, 0x83, 4, 0x84, 4, 0x85, 0xE9, 0x00, 0x85, 0x00, 0x00, 0}, 0, 0, {},
         {"Button Down A SC:4", "Button Up A SC:4", "Button Down Volume Up SC:233", "Button Up Multi-Media"}},
        {"a point", {4, 0xA0, 0xFF, 0x3F, 0xFF, 0x3F, 0}, 0, 0, {}, {"X:960,Y:540"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const kb::ImportedMacro m = kb::DecodeMouseExport(Buffer(c.values), int(c.values.size()), T, FullHd);
        EXPECT_EQ(m.RunMode, c.run);
        EXPECT_EQ(m.TimeMode, c.time);
        EXPECT_EQ(m.FixedDelay, c.fixed);
        EXPECT_EQ(Texts(m.Rows), c.rows);
    }
    // The press's usage is kept for the stream.
    const kb::ImportedMacro media = kb::DecodeMouseExport(Buffer({4, 0x85, 0xE9, 0x00}), 4, T, FullHd);
    // Stops the test before Rows[0] is read from an empty list.
    ASSERT_EQ(media.Rows.size(), 1u);
    EXPECT_EQ(media.Rows[0].kind, macro::RowKind::KeyDown);
    EXPECT_TRUE(media.Rows[0].consumer);
    EXPECT_EQ(media.Rows[0].usage, 233);
}

// The keyboard section wins if its count is above 0; at 0 the mouse section is tried. Values are
// cut to a byte, so 300 becomes 300 - 256 = 44 (0x2C) and -1 becomes 0xFF. An empty mouse macro is
// accepted, while counts that are negative or above the buffer are refused and leave it filled
// with 0xFF.
TEST(KeyboardMacroFileImport, TakesAKeyboardOrAMouseSectionAndRefusesTheRest) {
    testsupport::TempDir dir;
    struct Case {
        const char* name;
        const char* text;
        kb::ImportFile::Kind kind;
        int count;
        const char* values;  // the buffer's first count + 1 bytes
    } cases[] = {
        {"a keyboard file", "[MacroK]\ncount=3\n0=128\n1=300\n2=-1\n", kb::ImportFile::Keyboard, 3, "80 2C FF FF"},
        {"a missing key reads 0", "[MacroK]\ncount=3\n0=128\n2=5\n", kb::ImportFile::Keyboard, 3, "80 00 05 FF"},
        {"a keyboard count of 0 beside a mouse section", "[MacroK]\ncount=0\n[Macro]\ncount=2\n0=4\n1=33\n",
         kb::ImportFile::Mouse, 2, "04 21 FF"},
        {"an empty mouse macro", "[Macro]\ncount=0\n", kb::ImportFile::Mouse, 0, "FF"},
        {"neither section", "[Other]\ncount=3\n", kb::ImportFile::Unreadable, 0, "FF"},
        {"a keyboard count above the buffer", "[MacroK]\ncount=5000\n0=128\n", kb::ImportFile::Unreadable, 0, "FF"},
        {"a negative keyboard count", "[MacroK]\ncount=-3\n0=128\n", kb::ImportFile::Unreadable, 0, "FF"},
        {"a negative mouse count", "[Macro]\ncount=-3\n0=4\n", kb::ImportFile::Unreadable, 0, "FF"},
        {"a full buffer", "[MacroK]\ncount=4096\n0=128\n4095=7\n", kb::ImportFile::Keyboard, 4096, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.Write("in.ini", c.text);
        const kb::ImportFile file = kb::ReadImportFile(platform::IniFile(path));
        EXPECT_EQ(file.kind, c.kind);
        EXPECT_EQ(file.count, c.count);
        // The byte after the count is compared too, to show that reading stopped there. A full
        // buffer has no such byte, so its last value is checked instead.
        if (c.count < kb::MacroFileBufferSize)
            EXPECT_EQ(HexOf(Bytes(file.buffer.begin(), file.buffer.begin() + c.count + 1)), c.values);
        else
            EXPECT_EQ(file.buffer[4095], 7);
    }
    std::filesystem::remove(dir / "in.ini");
    EXPECT_EQ(kb::ReadImportFile(platform::IniFile(dir / "in.ini")).kind, kb::ImportFile::Unreadable)
        << "a file that is not there";
}

// A refused export must leave the earlier file byte for byte as it was. Two bytes count as nothing
// to write, three are written, and 4096 is the longest list taken, the same size the import buffer
// holds.
TEST(KeyboardMacroFileExport, WritesTheWholeFileOrLeavesTheOldOne) {
    testsupport::TempDir dir;
    const std::string old = "[MacroK]\ncount=4\n0=128\n1=65\n2=5\n3=0\n";
    const std::string path = dir.Write("keep.ini", old);

    EXPECT_EQ(kb::WriteExportFile(path, {0x80, 0x11}), kb::ExportResult::NothingToWrite);
    EXPECT_EQ(dir.Read("keep.ini"), old);
    EXPECT_EQ(kb::WriteExportFile(path, Bytes(4097, 0x11)), kb::ExportResult::TooLong);
    EXPECT_EQ(dir.Read("keep.ini"), old);

    ASSERT_EQ(kb::WriteExportFile(path, {0x80, 0x11, 0xFF}), kb::ExportResult::Written);
    // The old file had a key 3; it is gone, so the section is replaced and not merged with the old
    // keys.
    EXPECT_EQ(dir.Read("keep.ini"), "[MacroK]\ncount=3\n0=128\n1=17\n2=255\n");
    EXPECT_EQ(kb::WriteExportFile(path, Bytes(4096, 0x11)), kb::ExportResult::Written);

    // A folder in the file's place cannot be replaced; nothing is left behind.
    dir.Write("taken.ini/inside", "x");
    // Writing "taken.ini/inside" above made taken.ini a folder, which forces the failure at the
    // target path.
    EXPECT_EQ(kb::WriteExportFile(dir / "taken.ini", {0x80, 0x11, 0xFF}), kb::ExportResult::Failed);
    EXPECT_EQ(dir.Read("taken.ini/inside"), "x");
    size_t files = 0;
    // The count does not go into folders, so taken.ini counts once and a leftover working file
    // would make it three.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir / "")) ++files;
    EXPECT_EQ(files, 2u) << "keep.ini and taken.ini only";
}

}  // namespace
