// Image lists cut from a strip, and their stretched copies.
#include <gtest/gtest.h>

#include <functional>

#include "support/Ui.h"

using namespace vcl;

namespace {
// A strip of `count` solid tiles of `size`, tile i in colour (i, 2i, 3i).
void SolidStrip(TBitmap& strip, int size, int count) {
    // Red alone tells the tiles apart up to index 255. qRgb keeps the low 8 bits of each part, so
    // tile 100 is (100, 200, 44), as 300 - 256 = 44; the checks build their colours the same way
    // and still match.
    QImage image(size * count, size, QImage::Format_ARGB32);
    for (int i = 0; i < count; ++i)
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) image.setPixel(i * size + x, y, qRgb(i, 2 * i, 3 * i));
    strip.SetImage(image);
}
// The centre is read because stretching may blend the edges of a tile. The index must be one the
// list has, as the picture is used without a null check.
QRgb Middle(const TImageList& list, int index) {
    const TBitmap* b = list.Image(index);
    return b->Image().pixel(b->Width / 2, b->Height / 2);
}
}  // namespace

TEST(ImageList, StripIsCutIntoNumberedTilesAndStretchedCopies) {
    TBitmap strip;
    SolidStrip(strip, 90, 101);
    TImageList big(nullptr), small(nullptr);
    big.Width = big.Height = 90;
    small.Width = small.Height = 65;
    EXPECT_EQ(big.AddStrip(&strip, 90, 90, 101), 101);
    // The tile size passed is that of the strip, 90, not that of the list: the strip is cut first,
    // then each tile is stretched to 65.
    EXPECT_EQ(small.AddStrip(&strip, 90, 90, 101), 101);
    ASSERT_EQ(big.Count, 101);
    ASSERT_EQ(small.Count, 101);
    for (int n : {0, 1, 57, 100}) {
        EXPECT_EQ(Middle(big, n), qRgb(n, 2 * n, 3 * n)) << n;
        EXPECT_EQ(Middle(small, n), qRgb(n, 2 * n, 3 * n)) << n;
    }
    EXPECT_EQ(small.Image(100)->Width, 65);
    // 101 tiles have the indexes 0 to 100, so 101 is the first one past the end and gives null.
    EXPECT_EQ(big.Image(101), nullptr);
}

TEST(ImageList, AddCutsAWideBitmapAndStretchesOthers) {
    TBitmap strip;
    SolidStrip(strip, 50, 3);
    TImageList list(nullptr);
    list.Width = list.Height = 50;
    // Add returns the index of the first picture it added, not how many there were.
    EXPECT_EQ(list.Add(&strip), 0);
    EXPECT_EQ(list.Count, 3) << "a strip as high as the list is cut into tiles";
    // 20x30 does not have the list's height of 50, so it is not cut: it becomes one picture at
    // index 3, stretched to 50 wide.
    TBitmap odd;
    odd.SetSize(20, 30);
    EXPECT_EQ(list.Add(&odd), 3);
    EXPECT_EQ(list.Image(3)->Width, 50);
    TBitmap copy;
    ASSERT_TRUE(list.GetBitmap(2, &copy));
    EXPECT_EQ(copy.Image().pixel(10, 10), qRgb(2, 4, 6));
}

TEST(ImageList, GeneratedIconStripHasDistinctTiles) {
    TBitmap strip;
    ASSERT_TRUE(strip.LoadFromFile(platform::ExeDir() + "ICON2\\1.jpg"));
    // 101 tiles of 90 pixels each.
    EXPECT_EQ(strip.Width, 9090);
    TImageList list(nullptr);
    list.Width = list.Height = 90;
    list.AddStrip(&strip, 90, 90, 101);
    EXPECT_NE(list.Image(0)->Image(), list.Image(1)->Image());
}

TEST(ImageList, AStripOfSeveralRowsIsCutRowByRow) {
    // Two rows of three tiles; tile n in colour (n, 2n, 3n).
    QImage image(3 * 20, 2 * 20, QImage::Format_ARGB32);
    // n % 3 is the column and n / 3 the row: tile 4 starts at pixel (20, 20).
    for (int n = 0; n < 6; ++n)
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) image.setPixel((n % 3) * 20 + x, (n / 3) * 20 + y, qRgb(n, 2 * n, 3 * n));
    TBitmap strip;
    strip.SetImage(image);
    TImageList list(nullptr);
    list.Width = list.Height = 20;
    // Seven tiles are asked of a picture that holds six; the seventh is still counted and added.
    EXPECT_EQ(list.AddStrip(&strip, 20, 20, 7), 7);
    for (int n = 0; n < 6; ++n) EXPECT_EQ(Middle(list, n), qRgb(n, 2 * n, 3 * n)) << n;
    EXPECT_EQ(Middle(list, 6), qRgb(0, 0, 0)) << "past the last row: empty";
}

// A list filled when used is filled at its first use of any kind, once, and
// before what that use adds; a list cleared first is never filled.
TEST(ImageList, AListFilledWhenUsedIsFilledOnceAtItsFirstUse) {
    TBitmap one;
    SolidStrip(one, 50, 1);
    struct Case {
        const char* use;
        std::function<int(TImageList&)> run;  // what the use gives
        int gives;
    } cases[] = {
        {"count", [](TImageList& l) { return int(l.Count); }, 3},
        {"picture", [](TImageList& l) { return l.Image(2) ? 1 : 0; }, 1},
        {"add", [&](TImageList& l) { return l.Add(&one); }, 3},
        {"add strip", [&](TImageList& l) { return l.AddStrip(&one, 50, 50, 1) + l.Count; }, 5},
    };
    for (const auto& c : cases) {
        TImageList list(nullptr);
        list.Width = list.Height = 50;
        int fills = 0;
        // The fill itself adds to the list it is given. That must not count as a use that starts
        // the fill again, or fills would go past 1.
        list.FillWhenUsed([&](TImageList& l) {
            ++fills;
            TBitmap strip;
            SolidStrip(strip, 50, 3);
            l.AddStrip(&strip, 50, 50, 3);
        });
        EXPECT_EQ(fills, 0) << c.use;
        EXPECT_EQ(c.run(list), c.gives) << c.use;
        EXPECT_EQ(fills, 1) << c.use;
        // The fill's tiles come first, so index 2 is its last tile whatever the use added behind
        // it. This read is one more use, and the count below must not move.
        EXPECT_EQ(Middle(list, 2), qRgb(2, 4, 6)) << c.use;
        EXPECT_EQ(fills, 1) << c.use;
    }

    TImageList cleared(nullptr);
    bool filled = false;
    cleared.FillWhenUsed([&](TImageList&) { filled = true; });
    cleared.Clear();
    // Reading the count would run a fill still waiting, so this shows that Clear dropped it.
    EXPECT_EQ(cleared.Count, 0);
    EXPECT_FALSE(filled);
}
