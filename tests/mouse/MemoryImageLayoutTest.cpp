// The memory-image profile blocks as the pages lay them out, against what
// the emulated mouse makes of the same bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/MemoryImageLayout.h"
#include "sim/MemoryImageMouse.h"

using namespace mouse;
using sim::MemoryImageMouse;

TEST(MemoryImageLayout, BlocksMeanToTheMouseWhatTheyMeanToThePages) {
    struct Case {
        int profile, button;
        blocks::Record record;
        const char* name;
        uint8_t enable, colour;
    };
    const Case cases[] = {
        {0, 0, {5, 0, 0x04, 0}, "PROFILE 1", 0x12, 0x03},
        {2, 7, {1, 2, 3, 4}, "GAME", 0x92, 0x81},
        {4, 15, {15, 8, 8, 0}, "ABCDEFGHIJKLMNOPQR", 0x12, 0x30},  // last profile, last button, a full name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        blocks::Block block{};
        block.fill(0x5A);
        blocks::SetButton(block, c.button, c.record);
        block[blocks::EnableOffset] = c.enable;
        block[blocks::ColourOffset] = c.colour;
        const std::string name(c.name);
        std::copy(name.begin(), name.end(), block.begin() + blocks::NameOffset);
        if (name.size() < size_t(blocks::NameSize)) block[size_t(blocks::NameOffset) + name.size()] = 0;

        MemoryImageMouse mouse;
        mouse.Load(blocks::BlockAddress(c.profile), std::vector<uint8_t>(block.begin(), block.end()));
        EXPECT_EQ(mouse.ButtonRecord(c.profile, c.button), c.record);
        EXPECT_EQ(blocks::ButtonOf(block, c.button), c.record);
        EXPECT_EQ(mouse.ProfileName(c.profile), name);
        EXPECT_EQ(mouse.ProfileEnabled(c.profile), !(c.enable & blocks::DisabledBit));
        EXPECT_EQ(mouse.ColourByte(c.profile), c.colour);
        EXPECT_EQ(mouse.Memory()[size_t(blocks::EnableAddress(c.profile))], c.enable);
        EXPECT_EQ(mouse.Memory()[size_t(blocks::ColourAddress(c.profile))], c.colour);
        EXPECT_EQ(mouse.Memory()[size_t(blocks::NameAddress(c.profile))], uint8_t(name[0]));
        // The planes the pages write with one request start at the first plane byte.
        EXPECT_EQ(mouse.Memory()[size_t(blocks::PlanesAddress(c.profile) + c.button)], c.record[0]);
    }
}
