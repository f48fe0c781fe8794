// The settings page's rules that need no widget: tile keys by family, the
// stage caption, rate and DPI texts, slider ranges, colour names and the
// bytes of profile names.
#include <gtest/gtest.h>

#include "mouse/core/SettingsRules.h"

using namespace mouse;

// Runs each rule with a table of inputs and expected results; no page, mouse or file is created.
// The rows carry the boundary cases as well as the usual ones, so a rule that divides, caps or
// looks up by index is also tried with zero, negative and too large values. Models and numbers are
// streamed into some of the checks, because a failure inside a loop would otherwise not say which
// row it came from.
TEST(SettingsRules, TileKeysFollowTheFamily) {
    struct Case {
        const char* model;
        const char* picture5;
        const char* name5;
        const char* picture6;
        const char* name6;
    } cases[] = {
        {"CORVANE Q3", "mem.png", "MEMORY SETTING", "Light-setting.png", "Head Light"},
        {"TORQEN", "mem.png", "MEMORY SETTING", "Light-setting.png", "Head Light"},
        {"VESPRIL", "logo.bmp", "LOGO EDITOR", "mem.png", "MEMORY SETTING"},
        {"DRAVOLK", "rhand.bmp", "HAND SETTING", "mem.png", "MEMORY SETTING"},
        {"corvane q3", "rhand.bmp", "HAND SETTING", "mem.png", "MEMORY SETTING"},  // names compare exactly
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(Tile5Picture(c.model).fallback, c.picture5) << c.model;
        EXPECT_STREQ(Tile5Name(c.model).fallback, c.name5) << c.model;
        EXPECT_STREQ(Tile6Picture(c.model).fallback, c.picture6) << c.model;
        EXPECT_STREQ(Tile6Name(c.model).fallback, c.name6) << c.model;
    }
    EXPECT_EQ(SetSection("VESPRIL", 4), "VESPRIL-set4");
    EXPECT_STREQ(StagePicture(2).key, "Picture2");
    EXPECT_STREQ(StagePicture(0).key, "Picture");
    // An index past the last stage picture gives an empty key, not a null one, as EXPECT_STREQ
    // tells the two apart.
    EXPECT_STREQ(StagePicture(4).key, "");
    EXPECT_STREQ(HandPicture(true).key, "Picture1");
    EXPECT_STREQ(HandText(false).fallback, "RIGHT HAND");
}

TEST(SettingsRules, Texts) {
    // The caption counts stages from 1 and multiplies both values by the step: index 1 with 16 and
    // step 50 reads stage 2 at 800. Index 7 still gets its number but no X and Y. Rates are 1000
    // divided by the divisor and cut, so 3 gives 333; divisor 0 yields an empty text.
    struct Case {
        std::string got, want;
    } cases[] = {
        {DpiCaption("DPI STAGE:", 1, 16, 16, 50), "DPI STAGE:2(X:800Y:800)"},
        {DpiCaption("DPI STAGE:", 3, 30, 20, 100), "DPI STAGE:4(X:3000Y:2000)"},
        {DpiCaption("DPI STAGE:", 7, 30, 20, 100), "DPI STAGE:8"},
        {DpiCaption("S", -1, 1, 1, 1), "S0"},
        {DpiText(80, 50), "4000 DPI"},
        {DpiText(1, 50), "50 DPI"},
        {RateText(1), "1000Hz"},
        {RateText(3), "333Hz"},
        {RateText(7), "142Hz"},
        {RateText(8), "125Hz"},
        {RateText(0), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(SettingsRules, SliderRangesAndRatePositions) {
    // The top is the maximum divided by the step, cut to a whole number and held at 255: 5040/20
    // is 252, while 5040/19 is 265 and becomes 255. A step of zero or less gives 0.
    struct Range {
        int maximum, step, top;
    } ranges[] = {
        {4000, 50, 80}, {5040, 100, 50}, {5040, 10, 255}, {5040, 19, 255}, {5040, 20, 252}, {100, 200, 0},
        {4000, 0, 0},   {4000, -5, 0},
    };
    for (const Range& r : ranges) EXPECT_EQ(DpiSliderTop(r.maximum, r.step), r.top) << r.maximum << "/" << r.step;
    const char* rates[9] = {"", "125Hz", "142Hz", "166Hz", "200Hz", "250Hz", "333Hz", "500Hz", "1000Hz"};
    // Positions run against the divisors: position 1 is 125Hz, divisor 8, and position 8 is
    // 1000Hz, divisor 1. Entry 0 of the names only makes the index equal the position.
    for (int position = 1; position <= 8; ++position) {
        EXPECT_EQ(RatePosition(RateDivisor(position)), position);
        EXPECT_EQ(RateText(RateDivisor(position)), rates[position]) << position;
    }
}
