// The rows as stream bytes, and the counted length.
#include <gtest/gtest.h>

#include "mouse/core/MouseMacroCodec.h"
#include "support/HexBytes.h"

using namespace mouse;
using namespace macro;
using testsupport::HexOf;

namespace {
const MacroTexts T;
constexpr ScreenSize Screen{1920, 1080};
}  // namespace

// Each case is encoded twice, without and with the lead byte. The table holds only the bytes
// between that lead byte and the closing 00, and the loop adds both ends.
TEST(Encoding, RowsGiveTheirEventBytes) {
    struct Case {
        std::vector<EventRow> rows;
        std::string bytes;
    };
    // A delay of 255 fits 88 and one byte, while 256 takes 89 and two, low byte first. A point is
    // scaled to the screen: 100 * 32767 / 1920 gives 1706, 0x06AA, written AA 06, and 50 * 32767 /
    // 1080 gives 1516, 0x05EC. A consumer key's release carries 00 00 in place of its usage.
    const Case cases[] = {
        {{KeyDownRow(T, "A", 4)}, "83 04"},
        {{KeyUpRow(T, "A", 4)}, "84 04"},
        {{KeyDownRow(T, "Volume Mute", 226)}, "85 E2 00"},
        {{KeyDownRow(T, "Alt", 226)}, "83 E2"},
        {{KeyUpRow(T, "Volume Mute", 226)}, "85 00 00"},
        {{KeyUpRow(T, "Alt", 226)}, "84 E2"},
        {{MediaKeyUpRow(T)}, "85 00 00"},
        {{DelayRow(T, 255), DelayRow(T, 256)}, "88 FF 89 00 01"},
        {{TypedDelayRow(T, "00050", 50)}, "88 32"},
        {{PointRow(100, 50)}, "A0 AA 06 EC 05"},
        {{MouseRow(T, LD)}, "21"},
        {{MouseRow(T, B4U), MouseRow(T, WD), MouseRow(T, WU)}, "48 7F 61"},
        {{SpecialRow(T, {0xC1, 0x05})}, "C1 05"},
        {{ClassifyRow(T, "some note", SearchOrder::MouseEditor)}, ""},
    };
    for (const Case& c : cases) {
        MouseMacroEditorData data;
        for (const EventRow& r : c.rows) data.List.Append(r);
        // A row of no known kind adds no bytes, so no separating space may stand before the 00.
        const std::string body = c.bytes.empty() ? "" : c.bytes + " ";
        EXPECT_EQ(HexOf(EncodeMacro(data, Screen, false)), body + "00") << c.bytes;
        EXPECT_EQ(HexOf(EncodeMacro(data, Screen, true)), "04 " + body + "00") << c.bytes;
        // The count is the stream with its lead byte, whatever the family.
        UpdateStreamLength(data);
        EXPECT_EQ(data.StreamLength, static_cast<int>(EncodeMacro(data, Screen, true).size())) << c.bytes;
    }
}

TEST(Encoding, EmptyListsAndRunModes) {
    MouseMacroEditorData data;
    UpdateStreamLength(data);
    EXPECT_EQ(data.StreamLength, 2);
    EXPECT_EQ(HexOf(EncodeMacro(data, Screen, false)), "00");
    for (int index : {0, 1, 2}) {
        data.RunModeIndex = index;
        EXPECT_EQ(EncodeMacro(data, Screen, true), (std::vector<uint8_t>{RunModeByte(index), 0x00})) << index;
    }
    EXPECT_EQ(RunModeByte(1), 5);
    // Outside the three modes the two lookups answer differently: index 3 gives byte 0, but byte 0
    // gives index -1.
    EXPECT_EQ(RunModeByte(3), 0);
    EXPECT_EQ(RunModeIndexOf(6), 2);
    EXPECT_EQ(RunModeIndexOf(0), -1);
}

// The lead byte, A0, two bytes for each coordinate and the closing 00 make 1 + 1 + 4 + 1 = 7.
TEST(Encoding, APointCountsSeven) {
    MouseMacroEditorData data;
    data.List.Append(PointRow(100, 50));
    UpdateStreamLength(data);
    EXPECT_EQ(data.StreamLength, 7);
}

// With the built-in texts a mouse row holds a key text; its kind, not its
// text, decides its bytes.
TEST(Encoding, MouseRowsStayMouseEventsWithOverlappingTexts) {
    MouseMacroEditorData data;
    for (int e = 0; e < MouseEventCount; ++e) data.List.Append(MouseRow(T, e));
    EXPECT_EQ(HexOf(EncodeMacro(data, Screen, false)), "21 41 22 42 24 44 28 48 30 50 7F 61 00");
}
