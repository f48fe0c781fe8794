// Loading pictures by extension: the generated skin files through the
// path resolver, writer/reader round trips, and files that must not load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>

#include <zlib.h>

#include "platform/Paths.h"
#include "platform/picture/Picture.h"
#include "platform/vcl/Vcl.h"
#include "support/TempDir.h"

using picture::Image;

namespace {

struct ManifestEntry {
    std::string path;
    int width, height;
};

// The picture list the build generated the skin from.
std::vector<ManifestEntry> Manifest() {
    std::ifstream in(std::filesystem::path(KAVRO_SOURCE_DIR) / "resources/pictures.txt");
    std::vector<ManifestEntry> entries;
    std::regex line(R"re(^\s*("([^"]*)"|(\S+))\s+(\d+)x(\d+)\s)re");
    std::string text;
    while (std::getline(in, text)) {
        std::smatch m;
        if (text.empty() || text[0] == '#' || !std::regex_search(text, m, line)) continue;
        entries.push_back({m[2].matched ? m[2].str() : m[3].str(), std::stoi(m[4]), std::stoi(m[5])});
    }
    return entries;
}

Image Pattern(int w, int h, bool alpha) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.At(x, y) = (alpha ? uint32_t((x * 40) & 0xFF) << 24 : 0xFF000000u) | uint32_t(x * 20) << 16 |
                             uint32_t(y * 30) << 8 | uint32_t((x + y) * 7);
    image.hasAlpha = alpha;
    return image;
}

}  // namespace

TEST(Pictures, EveryGeneratedPictureLoadsAtItsSizeWhateverTheCaseAsked) {
    auto entries = Manifest();
    ASSERT_GT(entries.size(), 50u);
    for (const auto& e : entries) {
        // Ask the way a page might, in other case: "device\BACKGROUND.png".
        std::string asked = e.path;
        for (char& c : asked) c = char(std::islower(static_cast<unsigned char>(c)) ? std::toupper(c) : std::tolower(c));
        Image image;
        std::string error;
        ASSERT_TRUE(picture::Load(platform::ExeDir() + asked, image, &error)) << e.path << ": " << error;
        EXPECT_EQ(image.width, e.width) << e.path;
        EXPECT_EQ(image.height, e.height) << e.path;
    }
}

TEST(Pictures, HoverPairsDiffer) {
    int pairs = 0;
    for (const auto& e : Manifest()) {
        auto at = e.path.rfind("-1.");
        if (at == std::string::npos) continue;
        std::string other = e.path.substr(0, at) + "-2." + e.path.substr(at + 3);
        Image normal, lit;
        ASSERT_TRUE(picture::Load(platform::ExeDir() + e.path, normal));
        ASSERT_TRUE(picture::Load(platform::ExeDir() + other, lit)) << other;
        EXPECT_NE(normal.pixels, lit.pixels) << e.path;
        ++pairs;
    }
    EXPECT_GE(pairs, 7);
}

TEST(Pictures, EachDeviceTileShowsTheKindOfDeviceTheModelIs) {
    struct Case {
        const char* model;
        bool keyboard;
    } cases[] = {
        {"P2210", false}, {"P2210V", false}, {"P4410Q", false}, {"CORVANE Q3", false}, {"P5520", false},
        {"VESPRIL", false}, {"DRAVOLK", false}, {"TORQEN", false}, {"T3300", true}, {"N4", true},
        {"FERNIX", true}, {"CORVANE W3", true},
    };
    for (const auto& c : cases) {
        for (const char* suffix : {"", "s"}) {
            const std::string name = std::string("Device\\") + c.model + suffix + ".png";
            Image tile;
            ASSERT_TRUE(picture::Load(platform::ExeDir() + name, tile)) << name;
            // The left side of a keyboard's body; beside a mouse's outline there is nothing.
            const uint32_t px = tile.At(32, 74);
            const int brightness = int((px >> 16) & 0xFF) + int((px >> 8) & 0xFF) + int(px & 0xFF);
            EXPECT_EQ(brightness > 3 * 100, c.keyboard) << name;
        }
    }
}

// The home page's empty device tiles and the settings page's empty cells
// share one picture: an empty frame, with no caption where tiles have theirs.
TEST(Pictures, TheEmptyCellIsPlain) {
    Image cell;
    ASSERT_TRUE(picture::Load(platform::ExeDir() + "Device\\Model-Base-001.png", cell));
    int marked = 0;
    for (int y = 20; y < 180; ++y)
        for (int x = 20; x < 180; ++x) marked += (cell.At(x, y) & 0xFFFFFFu) != 0;
    EXPECT_EQ(marked, 0);
}

TEST(Pictures, SliderBitmapsStandOnFuchsia) {
    for (const char* name : {"Device\\Rthumb.bmp", "Device\\thumb.bmp", "Device\\scrollbar.bmp"}) {
        Image image;
        ASSERT_TRUE(picture::Load(platform::ExeDir() + name, image)) << name;
        EXPECT_EQ(image.At(0, 0), 0xFFFF00FFu) << name;
    }
}

TEST(Pictures, CursorFileKeepsItsHotSpotAndTransparency) {
    picture::Cursor cursor;
    ASSERT_TRUE(picture::LoadCursor(platform::ExeDir() + "cursor.cur", cursor));
    EXPECT_EQ(cursor.image.width, 32);
    EXPECT_EQ(cursor.hotX, 0);
    EXPECT_EQ(cursor.image.At(31, 0) >> 24, 0u) << "outside the arrow is see-through";
    EXPECT_EQ(cursor.image.At(3, 8) >> 24, 255u) << "inside the arrow is opaque";
    EXPECT_NE(vcl::LoadCursorFromFile(platform::ExeDir() + "cursor.cur"), nullptr);
    EXPECT_EQ(vcl::LoadCursorFromFile(platform::ExeDir() + "missing.cur"), nullptr);
}

TEST(Pictures, WrittenPicturesReadBack) {
    testsupport::TempDir dir;
    struct Case {
        const char* name;
        bool alpha;
        bool exact;
    } cases[] = {
        {"a.png", true, true}, {"b.PNG", false, true}, {"c.bmp", false, true},
        {"d.bmp", true, true},  {"e.jpg", false, false}, {"f.Jpeg", false, false},
    };
    for (const Case& c : cases) {
        Image written = Pattern(13, 7, c.alpha);
        ASSERT_TRUE(picture::Save(dir / c.name, written)) << c.name;
        Image read;
        ASSERT_TRUE(picture::Load(dir / c.name, read)) << c.name;
        ASSERT_EQ(read.width, 13);
        ASSERT_EQ(read.height, 7);
        if (c.exact) {
            EXPECT_EQ(read.pixels, written.pixels) << c.name;
        } else {  // JPEG: close, not equal
            int worst = 0;
            for (size_t i = 0; i < read.pixels.size(); ++i)
                for (int shift : {0, 8, 16})
                    worst = std::max(worst, std::abs(int((read.pixels[i] >> shift) & 0xFF) -
                                                     int((written.pixels[i] >> shift) & 0xFF)));
            EXPECT_LT(worst, 40) << c.name;
        }
    }
}

TEST(Pictures, PalettedAndTopDownBitmapsRead) {
    // 3x2, 8 bits with a 2-colour palette, rows stored top-down.
    std::vector<uint8_t> bmp = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 14 + 40 + 8, 0, 0, 0,
                                40, 0, 0, 0, 3, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 1, 0, 8, 0,
                                0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,
                                0x00, 0x00, 0xFF, 0,   // palette 0: red (B, G, R, 0)
                                0xFF, 0x00, 0x00, 0,   // palette 1: blue
                                0, 1, 0, 0,            // row 0 (top): red blue red + padding
                                1, 1, 1, 0};           // row 1: blue blue blue
    Image image;
    std::string error;
    ASSERT_TRUE(picture::DecodeBmp(bmp, image, &error)) << error;
    EXPECT_EQ(image.At(0, 0), 0xFFFF0000u);
    EXPECT_EQ(image.At(1, 0), 0xFF0000FFu);
    EXPECT_EQ(image.At(2, 1), 0xFF0000FFu);
}

// Bitmap headers whose numbers do not fit the file are refused.
TEST(Pictures, BitmapHeadersThatDoNotFitAreRefused) {
    auto le = [](std::vector<uint8_t>& d, uint32_t v, int size) {
        for (int i = 0; i < size; ++i) d.push_back(uint8_t(v >> (8 * i)));
    };
    // A 1x1 32-bit bitmap with a 40-byte header, its pixel at offset 54.
    auto bitmap = [&](int32_t height, uint32_t compression) {
        std::vector<uint8_t> d = {'B', 'M'};
        le(d, 0, 4), le(d, 0, 4), le(d, 54, 4);
        le(d, 40, 4), le(d, 1, 4), le(d, uint32_t(height), 4), le(d, 1, 2), le(d, 32, 2), le(d, compression, 4);
        for (int i = 0; i < 5; ++i) le(d, 0, 4);
        return d;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> data;
        const char* error;
    };
    std::vector<Case> cases;
    // Alpha bit fields: four masks follow the header, only three are there.
    cases.push_back({"three of four masks", bitmap(1, 6), "BMP: masks cut short"});
    for (uint32_t m : {0x00FF0000u, 0x0000FF00u, 0x000000FFu}) le(cases.back().data, m, 4);
    cases.push_back({"lowest height", bitmap(INT32_MIN, 0), "BMP: bad size"});
    le(cases.back().data, 0xFF336699u, 4);
    for (const Case& c : cases) {
        Image image;
        std::string error;
        EXPECT_FALSE(picture::DecodeBmp(c.data, image, &error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
    // The same bitmap with its fourth mask reads.
    std::vector<uint8_t> whole = bitmap(1, 6);
    for (uint32_t m : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) le(whole, m, 4);
    Image image;
    std::string error;
    ASSERT_TRUE(picture::DecodeBmp(whole, image, &error)) << error;
    EXPECT_EQ(image.At(0, 0), 0xFFFF0000u);  // the pixel shares its bytes with the first mask
}

TEST(Pictures, BrokenOrMisnamedFilesDoNotLoad) {
    testsupport::TempDir dir;
    ASSERT_TRUE(picture::Save(dir / "real.png", Pattern(4, 4, false)));
    std::string png = dir.Read("real.png");
    dir.Write("named.jpg", png);           // a PNG under a JPEG name
    dir.Write("cut.png", png.substr(0, png.size() / 2));
    dir.Write("cut.bmp", "BM\x10\0\0\0");
    dir.Write("text.bmp", "hello");
    dir.Write("picture.gif", png);
    for (const char* name : {"named.jpg", "cut.png", "cut.bmp", "text.bmp", "picture.gif", "missing.png"}) {
        Image image;
        std::string error;
        EXPECT_FALSE(picture::Load(dir / name, image, &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    vcl::TBitmap bitmap;
    EXPECT_FALSE(bitmap.LoadFromFile(dir / "cut.png"));
    EXPECT_TRUE(bitmap.Empty());
    // A file named the pages' way is told by the path it has here.
    Image image;
    std::string error;
    EXPECT_FALSE(picture::Load(dir.Dir() + "Device\\missing.png", image, &error));
    EXPECT_EQ(error, "cannot read " + dir.Dir() + "Device/missing.png");
}

// A header may claim any size; the decoders refuse one beyond their limit
// before allocating anything, instead of running out of memory.
TEST(Pictures, HugeSizesInAHeaderAreRefused) {
    testsupport::TempDir dir;
    ASSERT_TRUE(picture::Save(dir / "small.png", Pattern(4, 4, false)));
    ASSERT_TRUE(picture::Save(dir / "small.jpg", Pattern(4, 4, false)));
    auto bytes = [&](const char* name) {
        std::string s = dir.Read(name);
        return std::vector<uint8_t>(s.begin(), s.end());
    };
    auto putBig = [](std::vector<uint8_t>& d, size_t at, uint32_t v, int size) {
        for (int i = 0; i < size; ++i) d[at + size_t(i)] = uint8_t(v >> (8 * (size - 1 - i)));
    };

    // PNG: IHDR width and height (big-endian), then its check sum again.
    std::vector<uint8_t> png = bytes("small.png");
    putBig(png, 16, 100000, 4);
    putBig(png, 20, 100000, 4);
    putBig(png, 29, uint32_t(crc32(0, &png[12], 17)), 4);
    // JPEG: the frame header's height and width (16 bits each).
    std::vector<uint8_t> jpeg = bytes("small.jpg");
    size_t sof = 2;
    while (sof + 9 < jpeg.size() && !(jpeg[sof] == 0xFF && jpeg[sof + 1] == 0xC0)) ++sof;
    ASSERT_LT(sof + 9, jpeg.size());
    putBig(jpeg, sof + 5, 65000, 2);
    putBig(jpeg, sof + 7, 65000, 2);

    // BMP and CUR: 1-bit pictures one row past the limit, with every pixel
    // byte there, so only the limit can stop them.
    const uint32_t w = 8192, h = 8193, stride = w / 8;
    auto le = [](std::vector<uint8_t>& d, uint32_t v, int size) {
        for (int i = 0; i < size; ++i) d.push_back(uint8_t(v >> (8 * i)));
    };
    auto dib = [&](std::vector<uint8_t>& d, uint32_t storedHeight, uint32_t rows) {
        le(d, 40, 4), le(d, w, 4), le(d, storedHeight, 4), le(d, 1, 2), le(d, 1, 2);
        for (int i = 0; i < 6; ++i) le(d, 0, 4);
        le(d, 0, 4), le(d, 0x00FFFFFF, 4);  // palette: black, white
        d.resize(d.size() + size_t(stride) * rows, 0x55);
    };
    std::vector<uint8_t> bmp = {'B', 'M'};
    le(bmp, 0, 4), le(bmp, 0, 4), le(bmp, 14 + 40 + 8, 4);
    dib(bmp, h, h);
    std::vector<uint8_t> cur;
    le(cur, 0, 2), le(cur, 2, 2), le(cur, 1, 2), le(cur, 0, 4), le(cur, 0, 4);
    le(cur, 40 + 8 + 2 * stride * h, 4), le(cur, 6 + 16, 4);
    dib(cur, 2 * h, 2 * h);  // the picture, then its mask

    struct Case {
        const char* what;
        std::function<bool(Image&, std::string&)> decode;
        const char* error;
    } cases[] = {
        {"png", [&](Image& i, std::string& e) { return picture::DecodePng(png, i, &e); }, "PNG: picture too large"},
        {"jpeg", [&](Image& i, std::string& e) { return picture::DecodeJpeg(jpeg, i, &e); }, "JPEG: picture too large"},
        {"bmp", [&](Image& i, std::string& e) { return picture::DecodeBmp(bmp, i, &e); }, "BMP: picture too large"},
        {"cur",
         [&](Image& i, std::string& e) {
             picture::Cursor c;
             bool ok = picture::DecodeCursor(cur, c, &e);
             i = c.image;
             return ok;
         },
         "BMP: picture too large"},
    };
    for (const Case& c : cases) {
        Image image;
        std::string error;
        EXPECT_FALSE(c.decode(image, error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
        EXPECT_TRUE(image.Empty()) << c.what;
    }
}

// Forms load the same skin files: a file is decoded once and its pixels
// shared, a change to one bitmap stays its own, and a file that changed is
// read again.
TEST(Pictures, AFileIsDecodedOnceAndSharedUntilItChanges) {
    testsupport::TempDir dir;
    ASSERT_TRUE(picture::Save(dir / "skin.png", Pattern(6, 4, false)));
    vcl::TBitmap first, second;
    ASSERT_TRUE(first.LoadFromFile(dir / "skin.png"));
    ASSERT_TRUE(second.LoadFromFile(dir / "skin.png"));
    EXPECT_EQ(first.Image().constBits(), second.Image().constBits());

    second.MutableImage().setPixel(0, 0, 0xFF123456u);
    EXPECT_EQ(first.Image().pixel(0, 0), Pattern(6, 4, false).At(0, 0));

    ASSERT_TRUE(picture::Save(dir / "skin.png", Pattern(9, 5, false)));
    vcl::TBitmap third;
    ASSERT_TRUE(third.LoadFromFile(dir / "skin.png"));
    EXPECT_EQ(third.Width, 9);
    EXPECT_EQ(first.Width, 6);

    ASSERT_TRUE(std::filesystem::remove(dir / "skin.png"));
    EXPECT_FALSE(third.LoadFromFile(dir / "skin.png"));
    EXPECT_TRUE(third.Empty());

    EXPECT_EQ(vcl::LoadCursorFromFile(platform::ExeDir() + "cursor.cur"),
              vcl::LoadCursorFromFile(platform::ExeDir() + "cursor.cur"));
}
