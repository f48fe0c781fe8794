/*
 * Checks that WriteFileWhole either replaces a file completely or leaves things as they were, and
 * that ReadFileWhole returns the same bytes. Files live in a fresh TempDir for each test. Where
 * leftovers matter, the directory entries are counted, since a forgotten temporary file would show
 * up as a second entry.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "platform/FileWrite.h"
#include "support/TempDir.h"

using testsupport::TempDir;

namespace {

size_t EntriesIn(const TempDir& dir) {
    size_t n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.Dir())) ++n;
    return n;
}

}  // namespace

TEST(WriteFileWhole, ReplacesTheOldContentAndLeavesNoTemporaryFile) {
    TempDir dir;
    std::string path = dir.Write("a.ini", "old content that is longer\n");
    // Mode 0640 differs from the 0600 a new file gets, so a lost mode would be noticed.
    chmod(path.c_str(), 0640);
    ASSERT_TRUE(platform::WriteFileWhole(path, "new\n"));
    EXPECT_EQ(dir.Read("a.ini"), "new\n");
    EXPECT_EQ(EntriesIn(dir), 1u);
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "an existing file keeps its mode";
}

TEST(WriteFileWhole, AFailureLeavesTheOldFileAndNoTemporaryFile) {
    TempDir dir;
    // A folder where the file should be: the rename fails after the temporary file was written.
    std::filesystem::create_directories(dir / "taken/inside");
    EXPECT_FALSE(platform::WriteFileWhole(dir / "taken", "x"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken"));
    EXPECT_EQ(EntriesIn(dir), 1u);
    // A missing folder: nothing can be created at all.
    EXPECT_FALSE(platform::WriteFileWhole(dir / "missing/a.ini", "x"));
    EXPECT_EQ(EntriesIn(dir), 1u);
}

TEST(WriteFileWhole, ANewFileIsPrivateAndReadsBackByteForByte) {
    TempDir dir;
    // The explicit length of 6 is needed because the text holds a zero byte, where a plain C
    // string would end after "a".
    std::string bytes("a\0b\r\n\xff", 6);
    ASSERT_TRUE(platform::WriteFileWhole(dir / "b.bin", bytes));
    std::string back;
    ASSERT_TRUE(platform::ReadFileWhole(dir / "b.bin", back));
    EXPECT_EQ(back, bytes);
    struct stat st {};
    ASSERT_EQ(stat((dir / "b.bin").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(platform::ReadFileWhole(dir / "none.bin", back));
}
