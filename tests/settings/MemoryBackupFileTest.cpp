// The memory backup file: what a model's backup holds, writing it whole into
// a new or an existing file, and the check of a file before it is restored.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "mouse/core/MemoryBackupFile.h"
#include "platform/IniFile.h"
#include "support/TempDir.h"

using namespace mouse::backup;
using testsupport::TempDir;

namespace mouse::backup {
// Lets gtest print an Area as address+size in a failure. It must stand in the namespace of Area,
// where argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, const Area& a) { return out << a.address << "+" << a.size; }
}  // namespace mouse::backup

namespace {

// A memory-image model has one area sized by Realsizemem; a command model takes MemTotal, held
// between 1 and 65536, and adds the names at 0xFFB5 = 65461. An extra area is dropped when it
// overlaps another: a logo at 64437 ends at 64437 + 1024 = 65461 and just fits, one at 64500 runs
// into the names, and one at 4096 lies inside the 8192 bytes of memory.
TEST(MemoryBackupLayout, SizeAndExtraAreasPerModel) {
    struct Case {
        const char* what;
        const char* model;
        const char* language;
        int count;
        std::vector<Area> extras;
    } cases[] = {
        {"memory image, default", "CORVANE Q3", "", 32768, {}},
        {"memory image, own size", "TORQEN", "[TORQEN-Setting]\nRealsizemem=16384\n", 16384, {}},
        {"memory image, MemTotal is not its key", "CORVANE Q3", "[CORVANE Q3-MemTotal]\nTotal=8192\n", 32768, {}},
        {"command model, names only", "DRAVOLK", "", 8192, {{0xFFB5, 60}}},
        {"command model, logo and names", "VESPRIL", "[VESPRIL-MacroCount]\nLogo=32768\n", 8192,
         {{32768, 1024}, {0xFFB5, 60}}},
        {"logo inside the memory", "VESPRIL", "[VESPRIL-MacroCount]\nLogo=4096\n", 8192, {{0xFFB5, 60}}},
        {"logo over the names", "VESPRIL", "[VESPRIL-MacroCount]\nLogo=64500\n", 8192, {{0xFFB5, 60}}},
        {"logo right after the memory", "VESPRIL", "[VESPRIL-MacroCount]\nLogo=8192\n", 8192,
         {{8192, 1024}, {0xFFB5, 60}}},
        {"logo right before the names", "VESPRIL", "[VESPRIL-MacroCount]\nLogo=64437\n", 8192,
         {{64437, 1024}, {0xFFB5, 60}}},
        {"memory right up to the names", "DRAVOLK", "[DRAVOLK-MemTotal]\nTotal=65461\n", 65461, {{0xFFB5, 60}}},
        {"logo not a number", "VESPRIL", "[VESPRIL-MacroCount]\nLogo=top\n", 8192, {{0xFFB5, 60}}},
        {"memory reaching the names", "DRAVOLK", "[DRAVOLK-MemTotal]\nTotal=70000\n", 65536, {}},
        {"no memory size", "DRAVOLK", "[DRAVOLK-MemTotal]\nTotal=-5\n", 1, {{0xFFB5, 60}}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const platform::IniFile language(dir.Write("Mappingdefault.ini", c.language));
        const Layout layout = LayoutOf(language, c.model);
        EXPECT_EQ(layout.model, c.model) << c.what;
        EXPECT_EQ(layout.count, c.count) << c.what;
        EXPECT_EQ(layout.extras, c.extras) << c.what;
    }
}

// The bytes of an area are keyed by their own address, not by their index in the area, so the two
// bytes at 0xFFB5 become keys 65461 and 65462. They follow the memory bytes and are not part of
// count.
TEST(MemoryBackupWrite, ANewFileHoldsModelCountBytesAndAreasInOrder) {
    TempDir dir;
    Image image;
    image.memory = {1, 0, 255};
    image.extras.push_back({{0xFFB5, 2}, {65, 66}});
    ASSERT_TRUE(WriteBackupFile(dir / "backup.meb", "DRAVOLK", image));
    EXPECT_EQ(dir.Read("backup.meb"), "[Mem]\nmodel=DRAVOLK\ncount=3\n0=1\n1=0\n2=255\n65461=65\n65462=66\n");
}

// Section names match in any case, so both [Mem] and [MEM] go, with key 99 that lay past the old
// count. The new section is added at the end after a blank line, and the file keeps its CRLF line
// ends.
TEST(MemoryBackupWrite, AnExistingFileKeepsItsOtherSectionsAndLosesItsOldBackup) {
    TempDir dir;
    dir.Write("backup.meb",
              "[Notes]\r\nowner=me\r\n[Mem]\r\ncount=5\r\n0=9\r\n1=9\r\n2=9\r\n3=9\r\n4=9\r\n99=9\r\n"
              "[After]\r\nkept=1\r\n[MEM]\r\n7=7\r\n");
    Image image;
    image.memory = {4, 5};
    ASSERT_TRUE(WriteBackupFile(dir / "backup.meb", "TORQEN", image));
    EXPECT_EQ(dir.Read("backup.meb"),
              "[Notes]\r\nowner=me\r\n[After]\r\nkept=1\r\n\r\n[Mem]\r\nmodel=TORQEN\r\ncount=2\r\n0=4\r\n1=5\r\n");
}

// The writer does not create a missing folder; it returns false and leaves the disk as it was.
TEST(MemoryBackupWrite, AFileThatCannotBeWrittenIsReportedAndLeavesNothing) {
    TempDir dir;
    Image image;
    image.memory = {1};
    EXPECT_FALSE(WriteBackupFile(dir / "no such folder/backup.meb", "TORQEN", image));
    EXPECT_FALSE(std::filesystem::exists(dir / "no such folder"));
}

// ---- reading and checking ----

// A layout small enough to write out whole: 16 bytes and one area of 4.
Layout Small() { return Layout{"DRAVOLK", 16, {{100, 4}}}; }

// The lines of a good file of the small layout: byte k holds k + 10.
std::string Lines(bool withModel = true, bool withArea = true) {
    std::string text = "[Mem]\n";
    if (withModel) text += "model=DRAVOLK\n";
    text += "count=16\n";
    for (int k = 0; k < 16; ++k) text += std::to_string(k) + "=" + std::to_string(k + 10) + "\n";
    // The area byte at an address holds the address minus 50, so 100 to 103 hold 50 to 53, values
    // the read test compares against.
    if (withArea)
        for (int k = 100; k < 104; ++k) text += std::to_string(k) + "=" + std::to_string(k - 50) + "\n";
    return text;
}

// Changes the first match only. A pattern that is not found fails the test, because the case would
// otherwise run on an unchanged good file. Callers put line breaks around a key so that "7=17"
// cannot match inside a longer key such as "17=27".
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Expects text with bare \n line ends; a \r already there would be doubled.
std::string Crlf(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// Each case spoils a good file in one place and expects the problem with the key it was found at.
// MaxFileSize itself is already too large. An area may be absent as a whole, but one with a byte
// missing is refused, and so is a numeric key outside the memory and the areas.
TEST(MemoryBackupRead, RefusedFilesNameTheirFirstProblem) {
    struct Case {
        const char* what;
        std::string text;  // none: no file
        Problem problem;
        const char* key;
    } cases[] = {
        {"missing file", "", Problem::Missing, ""},
        {"too large", Lines() + std::string(5 * 1024 * 1024, ';'), Problem::TooLarge, ""},
        {"exactly the largest size", Lines() + std::string(static_cast<size_t>(MaxFileSize) - Lines().size(), ';'),
         Problem::TooLarge, ""},
        {"no Mem", "[Memory]\ncount=16\n", Problem::NoSection, ""},
        {"another model", Replace(Lines(), "model=DRAVOLK", "model=VESPRIL"), Problem::OtherModel, "model"},
        {"no count", Replace(Lines(), "count=16\n", ""), Problem::NoCount, "count"},
        {"count not a number", Replace(Lines(), "count=16", "count=sixteen"), Problem::NoCount, "count"},
        {"count 100", Replace(Lines(), "count=16", "count=100"), Problem::WrongCount, "count"},
        {"a byte missing", Replace(Lines(), "\n7=17\n", "\n"), Problem::MissingByte, "7"},
        {"256", Replace(Lines(), "\n7=17\n", "\n7=256\n"), Problem::BadByte, "7"},
        {"-1", Replace(Lines(), "\n7=17\n", "\n7=-1\n"), Problem::BadByte, "7"},
        {"x", Replace(Lines(), "\n7=17\n", "\n7=x\n"), Problem::BadByte, "7"},
        {"empty", Replace(Lines(), "\n7=17\n", "\n7=\n"), Problem::BadByte, "7"},
        {"part of an area", Replace(Lines(), "\n102=52\n", "\n"), Problem::PartialArea, "102"},
        {"a bad byte in an area", Replace(Lines(), "\n101=51\n", "\n101=300\n"), Problem::BadByte, "101"},
        {"a stray key past count", Lines() + "16=1\n", Problem::StrayKey, "16"},
        {"a stray key past the area", Lines() + "104=1\n", Problem::StrayKey, "104"},
        {"a key too large for a number", Lines() + "99999999999=1\n", Problem::StrayKey, "99999999999"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string file = c.text.empty() ? dir / "none.meb" : dir.Write("b.meb", c.text);
        const ReadResult r = ReadBackupFile(file, Small());
        EXPECT_EQ(r.problem, c.problem) << c.what;
        EXPECT_EQ(r.key, c.key) << c.what;
        // A refused file hands back no memory bytes, so a caller cannot restore the part that was
        // read before the problem.
        EXPECT_TRUE(r.image.memory.empty()) << c.what;
        EXPECT_FALSE(ProblemText(r, Small()).empty()) << c.what;
    }
}

// These variations must all be accepted: the model line and the area are optional, names ignore
// case, values are trimmed and may be hexadecimal as 0x1F or $20, and the first of two equal keys
// wins. Key 200 in the second [Mem] would be a stray key if that section were read.
TEST(MemoryBackupRead, FilesReadAsTheIniRulesSay) {
    struct Case {
        const char* what;
        std::string text;
        int byte7;     // the byte read at address 7
        bool area;     // the area is in the image
    } cases[] = {
        {"the file as written", Lines(), 17, true},
        {"the older format: CRLF, no model, no area", Crlf(Lines(false, false)), 17, false},
        {"names in any case", Replace(Replace(Lines(), "[Mem]", "[mEM]"), "count=", "COUNT="), 17, true},
        {"values trimmed, hexadecimal", Replace(Lines(), "\n7=17\n", "\n7 =  0x1F \n"), 31, true},
        {"Delphi hexadecimal", Replace(Lines(), "\n7=17\n", "\n7=$20\n"), 32, true},
        {"the first of two keys", Replace(Lines(), "\n7=17\n", "\n7=40\n7=41\n"), 40, true},
        {"comments and other keys pass", Replace(Lines(), "\n7=17\n", "\n;7=99\n7=17\nnote=kept\n"), 17, true},
        {"a second Mem section is not read", Lines() + "[Mem]\n7=99\n200=1\n", 17, true},
        {"keys in any order", Replace(Replace(Lines(), "\n7=17\n", "\n"), "count=16\n", "count=16\n7=17\n"), 17,
         true},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const ReadResult r = ReadBackupFile(dir.Write("b.meb", c.text), Small());
        // An assertion that ends the test, because the lines below index into the image and a
        // refused file leaves it empty.
        ASSERT_EQ(r.problem, Problem::None) << c.what << ": " << ProblemText(r, Small());
        ASSERT_EQ(r.image.memory.size(), 16u) << c.what;
        EXPECT_EQ(r.image.memory[7], c.byte7) << c.what;
        // Byte 15 is the last of the memory and holds 15 + 10 in each case, which shows that the
        // read goes to the end.
        EXPECT_EQ(r.image.memory[15], 25) << c.what;
        ASSERT_EQ(r.image.extras.size(), c.area ? 1u : 0u) << c.what;
        if (c.area) EXPECT_EQ(r.image.extras[0].bytes, (std::vector<uint8_t>{50, 51, 52, 53})) << c.what;
    }
}

// Runs the writer and the reader against each other with a layout of real size, including both
// extra areas.
TEST(MemoryBackupRead, AWrittenBackupReadsBackWhole) {
    TempDir dir;
    const Layout layout{"VESPRIL", 8192, {{32768, 1024}, {0xFFB5, 60}}};
    Image image;
    // k * 7 alone repeats after 256 bytes; adding k / 256 shifts each page by one. Byte 0 holds 0
    // and byte 256 holds 1, so bytes put into the wrong page are noticed.
    for (int k = 0; k < layout.count; ++k) image.memory.push_back(uint8_t(k * 7 + k / 256));
    for (const Area& area : layout.extras) {
        AreaBytes extra{area, {}};
        for (int i = 0; i < area.size; ++i) extra.bytes.push_back(uint8_t(255 - i));
        image.extras.push_back(extra);
    }
    ASSERT_TRUE(WriteBackupFile(dir / "b.meb", "VESPRIL", image));
    const ReadResult r = ReadBackupFile(dir / "b.meb", layout);
    ASSERT_EQ(r.problem, Problem::None) << ProblemText(r, layout);
    EXPECT_EQ(r.image.memory, image.memory);
    ASSERT_EQ(r.image.extras.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(r.image.extras[i].area, image.extras[i].area);
        EXPECT_EQ(r.image.extras[i].bytes, image.extras[i].bytes);
    }
}

}  // namespace
