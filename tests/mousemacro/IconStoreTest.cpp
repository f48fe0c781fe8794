/*
 * Exercises the shared icon store against picture files laid out in a test folder. Each test
 * builds its own files first, naming the file numbers to leave out, and then asks the store for
 * pictures by number, or imports into and deletes from a slot. One offset ties the three
 * numberings together: custom slot s is file s - 40 and picture 100 + s, so slot 44 is file 4 and
 * picture 144. Changes are checked twice, in the file on disk and in the picture the store then
 * hands out.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/IconFiles.h"

using icons::IconStore;
using testsupport::FileColour;
using testsupport::IconFiles;
using testsupport::Middle;
using testsupport::Near;
using testsupport::TileColour;

// Pictures 101 to 140 come from the tiles and 141 to 200 from the files, at both sizes. Numbers
// outside that range, 0 and negative ones included, must give null and not a neighbouring picture.
TEST(IconStore, NumbersNameTheirPicturesAlsoWithAFileMissing) {
    IconFiles files({3});
    IconStore& store = icons::Icons();
    struct Case {
        int number;
        // 64 bits wide so that -1 stays apart from every 32-bit colour.
        int64_t colour;  // -1: no picture
    } cases[] = {
        {100, -1}, {101, TileColour(1)}, {140, TileColour(40)}, {141, FileColour(1)},
        {143, -1},  // file 3 is missing: its own entry is empty, and no other moves
        {144, FileColour(4)}, {200, FileColour(60)}, {201, -1}, {255, -1}, {0, -1}, {-1, -1},
    };
    for (const auto& c : cases) {
        for (int size : {IconStore::kLarge, IconStore::kSmall}) {
            const picture::Image* image = store.PictureOfNumber(c.number, size);
            if (c.colour < 0) {
                EXPECT_EQ(image, nullptr) << c.number;
                continue;
            }
            ASSERT_NE(image, nullptr) << c.number;
            EXPECT_EQ(image->width, size) << c.number;
            EXPECT_TRUE(Near(Middle(*image), uint32_t(c.colour))) << c.number << " at " << size;
        }
    }
    // Slot 43 belongs to the missing file 3, so it has no index and gives 0. Slot 44 gives itself,
    // and slot 10 gives 0 because it is not a custom slot.
    EXPECT_EQ(store.CustomIconIndex(43), 0);
    EXPECT_EQ(store.CustomIconIndex(44), 44);
    EXPECT_EQ(store.CustomIconIndex(10), 0);
}

TEST(IconStore, ImportReadsThePictureByItsContentAndWritesA90PixelJpeg) {
    IconFiles files;
    IconStore& store = icons::Icons();
    // A 200x100 bitmap, left half red and right half blue: stretched whole.
    picture::Image wide(200, 100, 0xFFFF0000u);
    for (int y = 0; y < 100; ++y)
        for (int x = 100; x < 200; ++x) wide.At(x, y) = 0xFF0000FFu;
    // The folder puts ".jpg" into the middle of a path, so a search for the extension anywhere in
    // the path would mistake the bitmap inside for a JPEG.
    std::filesystem::create_directories(files.dir / "x.jpg");
    struct Case {
        const char* name;
        std::string path;
        bool jpeg;
    } cases[] = {
        {"bitmap", files.dir / "wide.bmp", false},
        {"JPEG named in capitals", files.dir / "WIDE.JPG", true},
        {"bitmap in a folder named x.jpg", files.dir / "x.jpg/wide.bmp", false},
        {"bitmap named as a JPEG", files.dir / "wide-bitmap.jpg", false},
    };
    // The four cases fill slots 41 to 44 in turn, which are files 1 to 4 and pictures 141 to 144.
    int slot = 41;
    for (const auto& c : cases) {
        if (c.jpeg) picture::SaveJpeg(c.path, wide, 95);
        else picture::SaveBmp(c.path, wide);
        ASSERT_EQ(store.Import(slot, c.path), IconStore::Outcome::Done) << c.name;
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(picture::ReadFileBytes(files.File(slot - 40), bytes));
        ASSERT_GE(bytes.size(), 3u);
        EXPECT_EQ(bytes[0], 0xFF) << c.name << ": written as JPEG";
        EXPECT_EQ(bytes[1], 0xD8) << c.name;
        picture::Image written;
        ASSERT_TRUE(picture::DecodeJpeg(bytes, written)) << c.name;
        EXPECT_EQ(written.width, 90);
        EXPECT_EQ(written.height, 90);
        // Squeezing 200 columns into 90 moves the colour edge from x = 100 to x = 45. Column 20
        // then stems from about source column 44, which is red, and column 70 from about 155,
        // which is blue. The tolerance of 30 leaves room for JPEG loss.
        EXPECT_TRUE(Near(written.At(20, 45), 0xFFFF0000u, 30)) << c.name << ": the whole picture, left half";
        EXPECT_TRUE(Near(written.At(70, 45), 0xFF0000FFu, 30)) << c.name << ": right half";
        // The point (45, 45) lies on the colour edge, so the store's picture is compared with the
        // decoded file and not with a fixed colour.
        EXPECT_TRUE(Near(Middle(*store.PictureOfNumber(100 + slot, IconStore::kLarge)), written.At(45, 45), 2))
            << c.name << ": the store shows the new picture at once";
        ++slot;
    }
}

TEST(IconStore, RefusalsAndFailuresLeaveTheSlotFileAsItWas) {
    IconFiles files({5});
    IconStore& store = icons::Icons();
    std::string before;
    ASSERT_TRUE(platform::ReadFileWhole(files.File(1), before));
    files.dir.Write("garbage.jpg", "not a picture at all");
    // A folder in the slot file's place: the new file cannot be put there.
    std::filesystem::remove(files.File(2));
    // The folder inside makes this one non-empty, so neither a rename over it nor a plain remove
    // can clear the way for the new file.
    std::filesystem::create_directories(files.File(2) + "/inside");
    // The calls run in the order written while the array is being filled; the loop afterwards just
    // compares their outcomes.
    struct Case {
        const char* name;
        IconStore::Outcome outcome;
        IconStore::Outcome expected;
    } cases[] = {
        {"import, no slot", store.Import(0, files.File(1)), IconStore::Outcome::SelectEmptySlot},
        {"import, built-in slot", store.Import(10, files.File(1)), IconStore::Outcome::SelectEmptySlot},
        {"delete, no slot", store.Delete(0), IconStore::Outcome::SelectEmptySlot},
        {"delete, built-in slot", store.Delete(10), IconStore::Outcome::CantDelete},
        {"import of no picture", store.Import(41, files.dir / "garbage.jpg"), IconStore::Outcome::Unreadable},
        {"import of a missing file", store.Import(41, files.dir / "none.bmp"), IconStore::Outcome::Unreadable},
        {"slot file cannot be replaced", store.Import(42, files.File(3)), IconStore::Outcome::WriteFailed},
    };
    for (const auto& c : cases) EXPECT_EQ(c.outcome, c.expected) << c.name;
    std::string after;
    ASSERT_TRUE(platform::ReadFileWhole(files.File(1), after));
    EXPECT_EQ(after, before);
    EXPECT_TRUE(std::filesystem::is_directory(files.File(2)));
    EXPECT_FALSE(std::filesystem::exists(files.File(5)));
    // rfind with position 0 matches at the start of the name alone, so anything but npos means a
    // name that begins with a dot.
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(files.File(1)).parent_path()))
        EXPECT_EQ(e.path().filename().string().rfind(".", 0), std::string::npos) << "temporary file left: " << e.path();
}

TEST(IconStore, DeleteCopiesTheTempPictureByteForByteAlsoIntoAnEmptySlot) {
    IconFiles files({3});
    IconStore& store = icons::Icons();
    std::string temp;
    ASSERT_TRUE(platform::ReadFileWhole(files.dir / "Bmp/temp.jpg", temp));
    // Slot 45 has a file to replace, while slot 43 starts without one because file 3 was left out.
    // After the delete both must count as filled.
    for (int slot : {45, 43}) {
        ASSERT_EQ(store.Delete(slot), IconStore::Outcome::Done) << slot;
        std::string written;
        ASSERT_TRUE(platform::ReadFileWhole(files.File(slot - 40), written));
        EXPECT_EQ(written, temp) << slot;
        EXPECT_EQ(store.CustomIconIndex(slot), slot);
    }
    // Without a readable temp picture nothing is touched.
    std::filesystem::remove(files.dir / "Bmp/temp.jpg");
    std::string before;
    ASSERT_TRUE(platform::ReadFileWhole(files.File(6), before));
    // Slot 46 is file 6, which the loop above did not touch, so its bytes are still those of the
    // setup.
    EXPECT_EQ(store.Delete(46), IconStore::Outcome::Unreadable);
    std::string after;
    ASSERT_TRUE(platform::ReadFileWhole(files.File(6), after));
    EXPECT_EQ(after, before);
}

// Pictures an earlier version kept beside the program are still shown while
// the user has no file of their own for the slot; a change is written only
// to the user's file, and the program's folder is never written.
TEST(IconStore, PicturesBesideTheProgramShowUntilTheUserHasTheirOwn) {
    // User files 4 and 5 are left out, and a picture beside the program is made for 4 alone. Slot
    // 44 therefore has something to fall back on and slot 45 has nothing.
    IconFiles files({4, 5});
    IconStore& store = icons::Icons();
    const std::string besideFile = files.dir / "Bmp/4.jpg";
    picture::SaveJpeg(besideFile, picture::Image(90, 90, FileColour(50)), 95);
    std::string beside;
    ASSERT_TRUE(platform::ReadFileWhole(besideFile, beside));
    // The picture was put on disk without going through the store, so the store is told to read
    // its files again.
    store.ReloadCustom();
    ASSERT_NE(store.PictureOfNumber(144, IconStore::kLarge), nullptr);
    EXPECT_TRUE(Near(Middle(*store.PictureOfNumber(144, IconStore::kLarge)), FileColour(50)));
    EXPECT_EQ(store.PictureOfNumber(145, IconStore::kLarge), nullptr);

    // Deleting must create the user's file in both situations, and the temp picture must then win
    // over the one beside the program.
    for (int slot : {44, 45}) {
        ASSERT_EQ(store.Delete(slot), IconStore::Outcome::Done) << slot;
        EXPECT_TRUE(std::filesystem::exists(files.File(slot - 40))) << slot;
        EXPECT_TRUE(Near(Middle(*store.PictureOfNumber(100 + slot, IconStore::kLarge)), testsupport::TempColour))
            << slot;
    }
    std::string after;
    ASSERT_TRUE(platform::ReadFileWhole(besideFile, after));
    EXPECT_EQ(after, beside);
    EXPECT_FALSE(std::filesystem::exists(files.dir / "Bmp/5.jpg"));
}

// Given back, the store reads its pictures again when next used.
TEST(IconStore, AReleasedStoreReadsItsPicturesAgainWhenNextUsed) {
    IconFiles files;
    // This first read fills the store with the old picture; without it the second read would prove
    // nothing about reading again.
    ASSERT_TRUE(Near(Middle(*icons::Icons().PictureOfNumber(145, IconStore::kLarge)), FileColour(5)));
    icons::ReleaseIcons();
    picture::SaveJpeg(files.File(5), picture::Image(90, 90, FileColour(9)), 95);
    // Icons() is called anew after the release, so no reference from before it is used.
    const picture::Image* read = icons::Icons().PictureOfNumber(145, IconStore::kLarge);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(Near(Middle(*read), FileColour(9)));
}
