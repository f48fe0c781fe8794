/*
 * Runs IniFile against real files in a temporary folder, and StrToIntDef against a table of texts.
 * A test puts exact bytes on disk, works on them through an IniFile, and compares the values read
 * or the bytes left behind. Further IniFile objects on the same path act as other programs, so
 * what the objects have in common is the file alone. Line endings are spelled out because a write
 * has to keep the ones the file already uses.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/IniFile.h"
#include "platform/StrToInt.h"
#include "support/TempDir.h"

using platform::IniFile;
using testsupport::TempDir;

// Both $ and 0x start a hexadecimal number, which may fill all 32 bits: $FFFFFFFF gives -1, while
// $100000000 needs a 33rd bit and is refused. A minus sign before hexadecimal works down to
// -$7FFFFFFF, but -$80000000 is refused although the same value is accepted in decimal. A leading
// blank is skipped, and trailing text spoils the number.
TEST(StrToIntDef, ReadsAsTheDelphiRuntimeDoes) {
    struct Case {
        const char* text;
        // The lowest int is written as -2147483647 - 1 because 2147483648 alone does not fit an
        // int.
        int expected;
    } cases[] = {
        {"12", 12},      {"-7", -7},         {"+5", 5},        {"$1A", 26},          {"0x1A", 26},
        {"0X1a", 26},    {"yes", 99},        {"", 99},         {"12abc", 99},        {"1.5", 99},
        {"$", 99},       {"0x", 99},         {"2147483647", 2147483647},             {"2147483648", 99},
        {"-2147483648", -2147483647 - 1},    {"$FFFFFFFF", -1}, {"$100000000", 99}, {" 4", 4},
        {"-$80000000", 99},                  {"-0x80000000", 99},                   {"-$7FFFFFFF", -2147483647},
    };
    // No valid text in the table means 99, so that result always stands for a refused text.
    for (const auto& c : cases) EXPECT_EQ(platform::StrToIntDef(c.text, 99), c.expected) << c.text;
}

TEST(IniFile, ReadsFollowTheProfileRules) {
    TempDir dir;
    // The text holds one trap for each rule: blanks around the equals sign, a comment that looks
    // like a key, a key given twice, and a section repeated in another case.
    std::string path = dir.Write("a.ini",
                                 "[Check]\r\n"
                                 "1 = 1 \r\n"
                                 "; comment=ignored\r\n"
                                 "[website]\r\n"
                                 "1=http://first\r\n"
                                 "1=http://second\r\n"
                                 "Hex=$1A\r\n"
                                 "Word=yes\r\n"
                                 "Empty=\r\n"
                                 "[WEBSITE]\r\n"
                                 "2=http://later-section\r\n");
    IniFile ini(path);
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"check", "1", "1"},                  // names match without regard to case; value trimmed
        {"website", "1", "http://first"},     // the first match wins
        {"Website", "2", "fallback"},         // only the first section of a name is read
        {"website", "comment", "fallback"},   // comment lines hold no keys
        {"website", "Empty", ""},             // present but empty is not missing
        {"nosection", "1", "fallback"},
        {"website", "nokey", "fallback"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.ReadString(c.section, c.key, "fallback"), c.expected) << c.section << "/" << c.key;
    // The $ form is understood here as well: $1A is 16 + 10 = 26. A word that is no number gives
    // the default.
    EXPECT_EQ(ini.ReadInteger("website", "Hex", 0), 26);
    EXPECT_EQ(ini.ReadInteger("website", "Word", 0), 0);
    EXPECT_EQ(ini.ReadInteger("check", "1", 0), 1);
}

TEST(IniFile, MissingFileGivesDefaults) {
    TempDir dir;
    // Naming a file that does not exist is no error. It reads like an empty one.
    IniFile ini(dir / "none.ini");
    EXPECT_EQ(ini.ReadString("a", "b", "d"), "d");
    EXPECT_EQ(ini.ReadInteger("a", "b", 7), 7);
    EXPECT_FALSE(ini.SectionExists("a"));
}

TEST(IniFile, LfAndCrlfReadAlike) {
    TempDir dir;
    IniFile lf(dir.Write("lf.ini", "[s]\nk=v\n"));
    // If the carriage return were not taken off with the line, this value would read as "v" with a
    // stray character behind it.
    IniFile crlf(dir.Write("crlf.ini", "[s]\r\nk=v\r\n"));
    EXPECT_EQ(lf.ReadString("s", "k", ""), "v");
    EXPECT_EQ(crlf.ReadString("s", "k", ""), "v");
}

TEST(IniFile, WritesKeepEveryOtherLine) {
    TempDir dir;
    struct Case {
        // The name is also the file name, so every case works on a file of its own.
        const char* name;
        const char* before;
        const char* section;
        const char* key;
        const char* value;
        // The whole file is compared. A replaced line takes the caller's spelling and loses its
        // blanks, so "Y = 2" becomes "y=9". A new key goes above the blank line that ends its
        // section, and a new section is set off by a blank line unless the file was empty.
        const char* after;
    } cases[] = {
        {"replace", "; top\r\n[a]\r\nx=1\r\nY = 2\r\n\r\n[b]\r\ny=3\r\n", "a", "y", "9",
         "; top\r\n[a]\r\nx=1\r\ny=9\r\n\r\n[b]\r\ny=3\r\n"},
        {"add key at end of section", "[a]\nx=1\n\n[b]\ny=3\n", "A", "z", "5", "[a]\nx=1\nz=5\n\n[b]\ny=3\n"},
        {"add section", "[a]\nx=1\n", "c", "k", "v", "[a]\nx=1\n\n[c]\nk=v\n"},
        {"new file", "", "s", "k", "v", "[s]\nk=v\n"},
    };
    for (const auto& c : cases) {
        std::string path = dir.Write(std::string(c.name) + ".ini", c.before);
        IniFile ini(path);
        ASSERT_TRUE(ini.WriteString(c.section, c.key, c.value)) << c.name;
        EXPECT_EQ(dir.Read(std::string(c.name) + ".ini"), c.after) << c.name;
        // The write is on disk at once: a second reader sees it.
        EXPECT_EQ(IniFile(path).ReadString(c.section, c.key, ""), c.value) << c.name;
    }
}

// A pasted line break would otherwise add lines, even sections, to the file.
TEST(IniFile, ALineBreakInAWrittenValueStaysOnItsLine) {
    TempDir dir;
    const std::string path = dir.Write("b.ini", "[a]\r\nx=1\r\n[b]\r\ny=2\r\n");
    IniFile ini(path);
    // Only the line break characters are dropped and the rest is kept, which leaves "one[b]y=9".
    // The bracket is then in the middle of a line, where it starts no section.
    ASSERT_TRUE(ini.WriteString("a", "x", "one\r\n[b]\r\ny=9"));
    ASSERT_TRUE(ini.WriteString("a", "z", "two\nlines\r"));
    EXPECT_EQ(dir.Read("b.ini"), "[a]\r\nx=one[b]y=9\r\nz=twolines\r\n[b]\r\ny=2\r\n");
    IniFile again(path);
    EXPECT_EQ(again.ReadString("a", "x", ""), "one[b]y=9");
    // Still the value of the real section, so the pasted "[b]" and "y=9" had no effect.
    EXPECT_EQ(again.ReadString("b", "y", ""), "2");
}

TEST(IniFile, SectionsKeysAndErasing) {
    TempDir dir;
    // Here "A" repeats "a" and [ONE] repeats [one]. The lists below name each of them once, in the
    // spelling that came first, and the "d" of the second section does not appear.
    IniFile ini(dir.Write("s.ini", "[one]\na=1\nb=2\nA=3\n[Two]\nc=3\n[ONE]\nd=4\n"));
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"one", "Two"}));
    EXPECT_EQ(ini.ReadSection("ONE"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(ini.ValueExists("one", "B"));
    EXPECT_TRUE(ini.DeleteKey("one", "a"));
    EXPECT_EQ(ini.ReadString("one", "a", "gone"), "3");  // the next "a" of the section now comes first
    EXPECT_TRUE(ini.EraseSection("two"));
    EXPECT_FALSE(ini.SectionExists("Two"));
    EXPECT_EQ(ini.ReadString("one", "b", ""), "2");
}

TEST(IniFile, AFileChangedOnDiskIsReadAgain) {
    TempDir dir;
    struct Case {
        const char* name;
        // Changes the file behind the back of an IniFile that has already read it.
        std::function<void(const std::string& path)> change;
        const char* expected;  // [s] k afterwards
    } cases[] = {
        {"another writer", [](const std::string& p) { IniFile(p).WriteString("s", "k", "other"); }, "other"},
        {"same size in place",
         [](const std::string& p) {
             // The new text is as long as the old one, so the size of the file cannot give the
             // change away.
             std::ofstream out(p, std::ios::binary | std::ios::trunc);
             out << "[s]\nk=2\n";
         },
         "2"},
        {"longer in place",
         [](const std::string& p) {
             std::ofstream out(p, std::ios::binary | std::ios::app);
             // Only a new section is added. The value of k stays "1", and that section t can be
             // found proves the file was read again.
             out << "[t]\nk=3\n";
         },
         "1"},
        {"removed", [](const std::string& p) { std::filesystem::remove(p); }, "gone"},
    };
    for (const auto& c : cases) {
        std::string path = dir.Write(std::string(c.name) + ".ini", "[s]\nk=1\n");
        IniFile ini(path);
        ASSERT_EQ(ini.ReadString("s", "k", "gone"), "1") << c.name;
        // In-place writes can land within the same clock tick; a later
        // modification time is what a later edit by hand gives.
        c.change(path);
        // The case that removes the file leaves nothing to set a time on.
        if (std::filesystem::exists(path))
            std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(2));
        EXPECT_EQ(ini.ReadString("s", "k", "gone"), c.expected) << c.name;
        EXPECT_EQ(ini.SectionExists("t"), std::string(c.name) == "longer in place") << c.name;
    }
}

TEST(IniFile, ReadsTakenTogetherSeeOneReadingOfTheFile) {
    TempDir dir;
    for (const bool present : {true, false}) {
        const std::string path = dir / (present ? "present.ini" : "missing.ini");
        if (present) dir.Write("present.ini", "[s]\nk=1\n");
        IniFile ini(path);
        std::string inside, after;
        ini.ReadTogether([&](const IniFile& values) {
            // Another object changes the file while the reads are going on. It also creates the
            // file in the missing case, so the next line has a file to set the time of.
            IniFile(path).WriteString("s", "k", "2");
            std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(2));
            inside = values.ReadString("s", "k", "none");
        });
        // The first read after the callback looks at the file again and finds the other object's
        // value, while the reads inside kept to the old state, even where that state was no file
        // at all.
        after = ini.ReadString("s", "k", "none");
        EXPECT_EQ(inside, present ? "1" : "none") << present;
        EXPECT_EQ(after, "2") << present;
    }
}

TEST(IniFile, AnUpdateWritesOnceWhatSingleWritesWouldHaveWritten) {
    TempDir dir;
    const char* before = "; top\r\n[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n";
    // The steps build on each other: section c is added, gets a second key and is erased again,
    // and y is deleted from b and then written anew. Run one by one they give the reference file,
    // so the expected bytes need not be spelled out.
    std::vector<std::function<void(IniFile&)>> steps = {
        [](IniFile& f) { f.WriteString("A", "z", "5"); },      // new key before the blank line
        [](IniFile& f) { f.WriteInteger("a", "X", 7); },       // replaced, in the caller's case
        [](IniFile& f) { f.WriteString("c", "k", "v"); },      // new section
        [](IniFile& f) { f.WriteBool("c", "on", true); },      // new key in the new section
        [](IniFile& f) { f.DeleteKey("b", "y"); },
        [](IniFile& f) { f.WriteString("b", "y", "3"); },
        [](IniFile& f) { f.EraseSection("c"); },
        [](IniFile& f) { f.WriteString("d", "n", "1"); },
    };
    std::string single = dir.Write("single.ini", before);
    IniFile one(single);
    for (const auto& step : steps) ASSERT_TRUE((step(one), true));

    std::string batched = dir.Write("batched.ini", before);
    IniFile many(batched);
    ASSERT_TRUE(many.Update([&](IniFile& f) {
        for (const auto& step : steps) step(f);
        // The bytes come straight from disk, past the IniFile. The next check reads through f,
        // which already has the changes.
        EXPECT_EQ(dir.Read("batched.ini"), before) << "nothing reaches the file before the end";
        EXPECT_EQ(f.ReadString("a", "z", ""), "5") << "reads inside see the writes";
    }));
    EXPECT_EQ(dir.Read("batched.ini"), dir.Read("single.ini"));
    // "X" has replaced "x" in the caller's spelling and kept its place, and "z" follows as the
    // added key.
    EXPECT_EQ(IniFile(batched).ReadSection("a"), (std::vector<std::string>{"X", "z"}));
}

TEST(IniFile, AFailedWriteLeavesNoValueThatIsNotOnDisk) {
    TempDir dir;
    // The folder does not exist, so the file cannot be created and every write fails.
    IniFile ini(dir / "missing-folder/settings.ini");
    EXPECT_FALSE(ini.WriteString("s", "k", "v"));
    // The value must not live on in the object, or the program would show a setting that is gone
    // at the next start.
    EXPECT_EQ(ini.ReadString("s", "k", "none"), "none");
    // A failed Update drops its changes in the same way, including the section it would have
    // added.
    EXPECT_FALSE(ini.Update([](IniFile& f) { f.WriteString("s", "k", "v"); }));
    EXPECT_EQ(ini.ReadString("s", "k", "none"), "none");
    EXPECT_FALSE(ini.SectionExists("s"));
}
