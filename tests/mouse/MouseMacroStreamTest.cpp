// Event codes, waits, points and the lead byte of the mouse macro stream.
#include <gtest/gtest.h>

#include <vector>

#include "mouse/core/MouseMacroStream.h"

using namespace mouse;
using Bytes = std::vector<uint8_t>;

TEST(MouseMacroStream, EmptyMacroWithAndWithoutLeadByte) {
    EXPECT_EQ(MacroStreamWriter().End().Bytes(), Bytes({0x00}));
    EXPECT_EQ(MacroStreamWriter(Repeat).End().Bytes(), Bytes({0x05, 0x00}));
}

TEST(MouseMacroStream, WaitsTakeTheShorterForm) {
    struct Case {
        int ms;
        Bytes bytes;
    };
    const Case cases[] = {
        {0, {0x88, 0x00}},
        {50, {0x88, 0x32}},
        {255, {0x88, 0xFF}},
        {256, {0x89, 0x00, 0x01}},
        {1000, {0x89, 0xE8, 0x03}},
        {65535, {0x89, 0xFF, 0xFF}},
        // Past the 16-bit operand the form still follows the whole value (a
        // stream's length is counted that way), only the bytes are cut.
        {65536, {0x89, 0x00, 0x00}},
        {70000, {0x89, 0x70, 0x11}},
        {-5, {0x88, 0xFB}},
    };
    for (const Case& c : cases) EXPECT_EQ(MacroStreamWriter().Wait(c.ms).Bytes(), c.bytes) << c.ms;
}

TEST(MouseMacroStream, EventCodes) {
    const Bytes bytes = MacroStreamWriter(RunOnce)
                            .KeyDown(0x04)
                            .KeyUp(0x04)
                            .ConsumerDown(0x192)
                            .ConsumerUp()
                            .ButtonDown(ButtonMask::Button5)
                            .ButtonUp(ButtonMask::Button4)
                            .WheelUp()
                            .WheelDown()
                            .End()
                            .Bytes();
    EXPECT_EQ(bytes, Bytes({0x04, 0x83, 0x04, 0x84, 0x04, 0x85, 0x92, 0x01, 0x85, 0x00, 0x00, 0x30, 0x48, 0x61,
                            0x7F, 0x00}));
}

TEST(MouseMacroStream, MouseEventCodesFollowTheEditorsTextOrder) {
    const int expected[MouseEventCount] = {0x21, 0x41, 0x22, 0x42, 0x24, 0x44, 0x28, 0x48, 0x30, 0x50, 0x7F, 0x61};
    for (int i = 0; i < MouseEventCount; ++i) EXPECT_EQ(MouseEventIndexOfCode(expected[i]), i);
    for (int code : {0x00, 0x20, 0x40, 0x83, 0xA0, 0xFF, 0x121, -1}) EXPECT_EQ(MouseEventIndexOfCode(code), -1) << code;
}

TEST(MouseMacroStream, PointIsScaledAgainstTheScreen) {
    EXPECT_EQ(MacroStreamWriter().Point(100, 50, {1920, 1080}).Bytes(), Bytes({0xA0, 0xAA, 0x06, 0xEC, 0x05}));
    // Off-screen points keep the plain arithmetic: -1706 is 56 FA (mod and
    // div, each cut to 8 bits), not the 16-bit word F956.
    EXPECT_EQ(MacroStreamWriter().Point(-100, 0, {1920, 1080}).Bytes(), Bytes({0xA0, 0x56, 0xFA, 0x00, 0x00}));
    // A screen without a size gives 0 rather than a division by zero.
    EXPECT_EQ(MacroStreamWriter().Point(100, 50, {0, 0}).Bytes(), Bytes({0xA0, 0x00, 0x00, 0x00, 0x00}));
}

TEST(MouseMacroStream, RunModes) {
    EXPECT_FALSE(IsMacroRunMode(0));
    EXPECT_TRUE(IsMacroRunMode(4));
    EXPECT_TRUE(IsMacroRunMode(6));
    EXPECT_FALSE(IsMacroRunMode(7));
    EXPECT_FALSE(IsMacroRunMode(255));
}
