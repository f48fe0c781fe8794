// The display logo's byte layout, the import and grid thresholds and the
// logo address of the language file.
#include <gtest/gtest.h>

#include "mouse/core/OledLogoImage.h"
#include "platform/IniFile.h"
#include "support/TempDir.h"

using namespace mouse::logo;

namespace {

// The expected place of one pixel in the packed bytes. The byte is x + 128 * (y / 8) and the bit
// is y % 8, lowest bit at the top: x 5, y 10 lies in the second band of eight rows, so byte 128 +
// 5 = 133, bit 2.
struct PixelPlace {
    int x, y;
    int byte, bit;
};

}  // namespace

TEST(LogoImage, EachPixelHasOneBitOfOneByte) {
    const PixelPlace places[] = {
        {0, 0, 0, 0}, {127, 63, 1023, 7}, {5, 10, 133, 2}, {127, 7, 127, 7}, {0, 8, 128, 0}, {64, 33, 576, 1},
    };
    for (const PixelPlace& c : places) {
        Pixels pixels{};
        pixels[size_t(PixelIndex(c.x, c.y))] = 1;
        const Packed bytes = Pack(pixels);
        // Checks the other bytes for zero as well, so a pixel that also lights a second place
        // fails.
        for (int i = 0; i < PackedSize; ++i)
            ASSERT_EQ(bytes[size_t(i)], i == c.byte ? 1 << c.bit : 0) << c.x << "," << c.y << " byte " << i;
        EXPECT_EQ(Unpack(bytes), pixels) << c.x << "," << c.y;
    }
}

TEST(LogoImage, AllLitAndAllDarkFillEveryByte) {
    Pixels lit;
    lit.fill(1);
    Packed ff;
    ff.fill(0xFF);
    EXPECT_EQ(Pack(lit), ff);
    EXPECT_EQ(Pack(Pixels{}), Packed{});
}

TEST(LogoImage, PackingTheUnpackedBytesGivesThemBack) {
    Packed bytes;
    // 37 is odd, so 256 bytes in a row take 256 different values and the round trip covers each
    // possible byte.
    for (int i = 0; i < PackedSize; ++i) bytes[size_t(i)] = uint8_t(i * 37 + 11);
    EXPECT_EQ(Pack(Unpack(bytes)), bytes);
}

// The comparison is strict: grey 49 lights at density 50, grey 50 does not. Colours are 0xAARRGGBB
// and the channels weigh differently, since full blue counts as dark at 50 and full red does not.
// Transparent white stays unlit, so zero alpha does not make a pixel dark.
TEST(LogoImage, ImportLightsWhatIsDarkerThanTheDensity) {
    struct Case {
        const char* what;
        uint32_t colour;
        int density;
        bool lit;
    } cases[] = {
        {"white", 0xFFFFFFFF, 50, false},   {"black", 0xFF000000, 50, true},
        {"grey 40", 0xFF282828, 50, true},  {"grey 60", 0xFF3C3C3C, 50, false},
        {"grey 50", 0xFF323232, 50, false}, {"grey 49", 0xFF313131, 50, true},
        {"white at 255", 0xFFFFFFFF, 255, false}, {"grey 254 at 255", 0xFFFEFEFE, 255, true},
        {"pure blue", 0xFF0000FF, 50, true}, {"pure red", 0xFFFF0000, 50, false},
        {"black at 1", 0xFF000000, 1, true}, {"transparent white", 0x00FFFFFF, 50, false},
    };
    for (const Case& c : cases) EXPECT_EQ(LitOnImport(c.colour, c.density), c.lit) << c.what;
}

// The opposite sense of the import: here bright pixels are lit, strictly above 50. Grey 50 is
// therefore unlit under both rules.
TEST(LogoImage, TheGridShowsLitWhatIsBrighterThanFifty) {
    EXPECT_TRUE(LitOnGrid(0xFFFFFFFF));
    EXPECT_TRUE(LitOnGrid(0xFF333333));   // 51
    EXPECT_FALSE(LitOnGrid(0xFF323232));  // 50
    EXPECT_FALSE(LitOnGrid(0xFF000000));
    EXPECT_FALSE(LitOnGrid(0xFF0000FF));  // dark blue
}

// The read spans 1029 bytes, so the last usable start is 65535 - 1028 = 64507. Text, negative
// numbers and another model's section give -1, while address 0 is valid.
TEST(LogoImage, TheAddressIsTakenOnlyWhereTheWholeLogoFits) {
    struct Case {
        const char* lines;
        int address;
    } cases[] = {
        {"", -1},
        {"[VESPRIL-MacroCount]\nTotal=35\n", -1},
        {"[VESPRIL-MacroCount]\nLogo=32768\n", 32768},
        {"[VESPRIL-MacroCount]\nLogo=$8000\n", 0x8000},
        {"[VESPRIL-MacroCount]\nLogo=0\n", 0},
        {"[VESPRIL-MacroCount]\nLogo=64507\n", 64507},  // the last of the 1029 bytes read is 65535
        {"[VESPRIL-MacroCount]\nLogo=64508\n", -1},
        {"[VESPRIL-MacroCount]\nLogo=-1\n", -1},
        {"[VESPRIL-MacroCount]\nLogo=80000\n", -1},
        {"[VESPRIL-MacroCount]\nLogo=logo\n", -1},
        {"[DRAVOLK-MacroCount]\nLogo=32768\n", -1},
    };
    testsupport::TempDir dir;
    for (const Case& c : cases) {
        platform::IniFile ini(dir.Write("Mapping.ini", c.lines));
        EXPECT_EQ(LogoAddress(ini, "VESPRIL"), c.address) << c.lines;
    }
}
