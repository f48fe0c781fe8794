/*
 * Checks how keyboard macros turn into event bytes and back, and how those bytes are framed for
 * two keyboard families. The first tests encode editor rows and decode whole 4096-byte areas,
 * comparing row texts, header modes and delays. The flash tests then cut a stream into addressed
 * 32-byte chunks, and the holtek tests cut one into bare 64-byte blocks. Both framings treat 0xFF
 * as erased filler, which is why the end-of-macro checks look for runs of it. No device is
 * involved: expected values are literal bytes or built by the small helpers here.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "keyboard/core/KeyboardMacroStream.h"

namespace {

using Bytes = std::vector<uint8_t>;
using macro::EventRow;
using macro::MacroTexts;
using macro::ScreenSize;

const MacroTexts Texts;
constexpr ScreenSize FullHd{1920, 1080};

// The encoder takes the screen size as a callable instead of a value, so this wraps a fixed size.
// The lambda holds its own copy and stays valid after the call returns.
std::function<ScreenSize()> Screen(ScreenSize size) {
    return [size] { return size; };
}

// A holtek area: header 0x80, the events from offset 1, erased behind.
Bytes Area(const Bytes& events, uint8_t header = 0x80) {
    // 4096 bytes leave room for at most 4095 event bytes behind the header; a longer list would
    // make the copy below run past the end.
    Bytes area(4096, 0xFF);
    area[0] = header;
    std::copy(events.begin(), events.end(), area.begin() + 1);
    return area;
}

kb::DecodedMacro Decode(const Bytes& area, ScreenSize screen = FullHd) {
    // HoltekFirstEvent has to agree with the offset 1 that Area copies to, or decoding would begin
    // at the header or inside an event.
    return kb::DecodeMacroArea(area.data(), area.size(), kb::HoltekFirstEvent, Texts, screen);
}

// The low two bits of the header hold the time mode in the order 1, 2, 0, and the run mode adds 0,
// 8 or 12. Run 2 with time 0 is therefore 0x80 + 12 + 2 = 0x8E. Run 1 adds 8 and not 4, so 0x84
// belongs to no pair.
TEST(KeyboardMacroHeader, NineHeadersCarryBothModesAndOthersCarryNone) {
    struct Case {
        int run, time;
        uint8_t header;
    };
    const Case cases[] = {
        {0, 1, 0x80}, {0, 2, 0x81}, {0, 0, 0x82}, {1, 1, 0x88}, {1, 2, 0x89},
        {1, 0, 0x8A}, {2, 1, 0x8C}, {2, 2, 0x8D}, {2, 0, 0x8E},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kb::MacroHeaderByte(c.run, c.time), c.header) << c.run << "/" << c.time;
        EXPECT_EQ(kb::ModesOfMacroHeader(c.header), (kb::MacroModes{c.run, c.time})) << int(c.header);
    }
    EXPECT_EQ(kb::MacroHeaderByte(3, 1), std::nullopt);
    EXPECT_EQ(kb::MacroHeaderByte(-1, 1), std::nullopt);
    // These sit in the gaps of the scheme: 0x83, 0x8B and 0x8F have both low bits set, which no
    // time mode uses, and 0x84 falls between run 0 and run 1.
    for (uint8_t other : {0x84, 0x83, 0x8B, 0x8F, 0xFF, 0x00})
        EXPECT_EQ(kb::ModesOfMacroHeader(other), std::nullopt) << int(other);
}

TEST(KeyboardMacroStream, EachRowKindEncodesToItsBytes) {
    struct Case {
        const char* name;
        EventRow row;
        Bytes bytes;
    };
    // The number alone doesn't decide the opcode: 226 is a plain key under the name Alt (0x22) and
    // a media key under Mute (0x32). Media usages keep two bytes, low first, so 402 = 0x192 gives
    // 92 01, while the unnamed 0x1E4 is cut to E4. A media release drops its usage. Delays up to
    // 255 use 0x41; from 256 on, 0x43 stores the high byte first, so 256 is 01 00. A row that is
    // no event yields no bytes.
    const Case cases[] = {
        {"key down A", macro::KeyDownRow(Texts, "A", 4), {0x22, 0x04, 0xFF}},
        {"key up A", macro::KeyUpRow(Texts, "A", 4), {0x28, 0x04, 0xFF}},
        {"left Alt down", macro::KeyDownRow(Texts, "Alt", 226), {0x22, 0xE2, 0xFF}},
        {"mute down", macro::KeyDownRow(Texts, "Mute", 226), {0x32, 0xE2, 0x00}},
        {"calculator down", macro::KeyDownRow(Texts, "", 402), {0x32, 0x92, 0x01}},
        {"mute up", macro::KeyUpRow(Texts, "Mute", 226), {0x52, 0x00, 0x00}},
        {"media up read back", macro::MediaKeyUpRow(Texts), {0x52, 0x00, 0x00}},
        {"usage above a byte", macro::KeyDownRow(Texts, "", 0x1E4), {0x22, 0xE4, 0xFF}},
        {"left down", macro::MouseRow(Texts, macro::LD), {0x11, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"left up", macro::MouseRow(Texts, macro::LU), {0x1A, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"right up", macro::MouseRow(Texts, macro::RU), {0x1B, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"thumb 1 up", macro::MouseRow(Texts, macro::B4U), {0x21, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"thumb 2 down", macro::MouseRow(Texts, macro::B5D), {0x20, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"wheel down", macro::MouseRow(Texts, macro::WD), {0x50, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"wheel up", macro::MouseRow(Texts, macro::WU), {0x30, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"point 0,0", macro::PointRow(0, 0), {0x1A, 0x00, 0x00, 0x00, 0x00, 0xFF}},
        {"point 100,50", macro::PointRow(100, 50), {0x1A, 0xAA, 0x06, 0xEC, 0x05, 0xFF}},
        {"point left of the screen", macro::PointRow(-5, 20), {0x1A, 0x00, 0x00, 0x5E, 0x02, 0xFF}},
        {"point far right", macro::PointRow(8000, 50), {0x1A, 0xFE, 0xFF, 0xEC, 0x05, 0xFF}},
        {"point far right and low", macro::PointRow(8000, 8000), {0x1A, 0xFE, 0xFF, 0xFE, 0xFF, 0xFF}},
        {"delay 255", macro::DelayRow(Texts, 255), {0x41, 0xFF, 0x00}},
        {"delay 256", macro::DelayRow(Texts, 256), {0x43, 0x01, 0x00}},
        {"delay 65535", macro::DelayRow(Texts, 65535), {0x43, 0xFF, 0xFF}},
        {"row of no event", macro::ClassifyRow(Texts, "note", macro::SearchOrder::KeyboardEditor), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(kb::EncodeMacroRow(c.row, Screen(FullHd)), c.bytes) << c.name;
}

TEST(KeyboardMacroStream, EachEventReadsBackAsItsRow) {
    struct Case {
        const char* name;
        Bytes events;
        std::vector<std::string> texts;
    };
    // Opcode 0x1A means two things: with four 0xFF bytes behind it, it is the left button going
    // up, otherwise a point. A usage without a name leaves its place in the text empty, hence the
    // two spaces before "SC:0". Unknown bytes cost one step each, so the delay behind 00 99 is
    // still found.
    const Case cases[] = {
        {"delay 255", {0x41, 0xFF, 0x00}, {"Delay time255ms"}},
        {"delay 256", {0x43, 0x01, 0x00}, {"Delay time256ms"}},
        {"point 0,0", {0x1A, 0x00, 0x00, 0x00, 0x00, 0xFF}, {"X:0,Y:0"}},
        {"point 100,50", {0x1A, 0xAA, 0x06, 0xEC, 0x05, 0xFF}, {"X:100,Y:50"}},
        {"left up, never a point", {0x1A, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {"Mouse Button Up Left"}},
        {"media up", {0x52, 0x00, 0x00}, {"Button Up Multi-Media"}},
        {"key down A", {0x22, 0x04, 0xFF}, {"Button Down A SC:4"}},
        {"key up of a usage without a name", {0x28, 0x00, 0xFF}, {"Button Up  SC:0"}},
        {"buttons and wheel, filler skipped",
         {0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x1D, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x50, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         {"Mouse Button Down Right", "Mouse Button Up Middle", "Mouse Wheel Down"}},
        {"unknown bytes skipped one by one", {0x00, 0x99, 0x41, 0x05, 0x00}, {"Delay time5ms"}},
    };
    for (const Case& c : cases) {
        const kb::DecodedMacro decoded = Decode(Area(c.events));
        std::vector<std::string> texts;
        for (const EventRow& row : decoded.Rows) texts.push_back(row.text);
        EXPECT_EQ(texts, c.texts) << c.name;
    }
}

// The opcode doesn't settle press or release here: 0x52 with a non-zero usage also reads as a
// press. Encoding that row again gives 0x32, so a 52 CD 00 that is read and written back changes
// its first byte.
TEST(KeyboardMacroStream, MediaBytesReadAsPressWhenTheirLowByteIsSet) {
    for (uint8_t code : {0x32, 0x52}) {
        const kb::DecodedMacro decoded = Decode(Area({code, 0xCD, 0x00}));
        ASSERT_EQ(decoded.Rows.size(), 1u) << int(code);
        const EventRow& row = decoded.Rows[0];
        EXPECT_EQ(row.kind, macro::RowKind::KeyDown) << int(code);
        EXPECT_TRUE(row.consumer) << int(code);
        EXPECT_EQ(row.text, macro::MediaKeyDownRow(Texts, 205).text) << int(code);
        EXPECT_EQ(kb::EncodeMacroRow(row, Screen(FullHd)), (Bytes{0x32, 0xCD, 0x00})) << int(code);
    }
}

TEST(KeyboardMacroStream, RowsSurviveAWriteAndARead) {
    // Each row here has an exact way back. A point at -5 would not, since it is stored as 0, and a
    // named media release would return under the general media text. X 3000 lies beyond the screen
    // but below the cap, so it survives.
    const std::vector<EventRow> rows = {
        macro::KeyDownRow(Texts, "Alt", 226), macro::KeyUpRow(Texts, "Alt", 226), macro::DelayRow(Texts, 255),
        macro::DelayRow(Texts, 256),          macro::PointRow(0, 0),               macro::PointRow(100, 50),
        macro::PointRow(3000, 50),            macro::PointRow(1919, 1079),         macro::MouseRow(Texts, macro::LU),
        macro::MouseRow(Texts, macro::B5U),   macro::MediaKeyUpRow(Texts),
    };
    const Bytes events = kb::EncodeMacroEvents(rows, Screen(FullHd));
    const kb::DecodedMacro decoded = Decode(Area(events));
    // Fatal on purpose: the loop below indexes the decoded rows by the position in the input list.
    ASSERT_EQ(decoded.Rows.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(decoded.Rows[i].text, rows[i].text) << i;
    // The list holds delays of 255 and then 256, and 256 is the one reported.
    EXPECT_EQ(decoded.FixedDelay, 256);
}

TEST(KeyboardMacroStream, OutsideHeaderKeepsTheModesAndStillReadsTheEvents) {
    const kb::DecodedMacro decoded = Decode(Area({0x41, 0x0A, 0x00}, 0x84));
    EXPECT_EQ(decoded.Modes, std::nullopt);
    ASSERT_EQ(decoded.Rows.size(), 1u);
    EXPECT_EQ(decoded.Rows[0].text, "Delay time10ms");

    // The opposite case: a valid header with no events behind it still yields its modes.
    const kb::DecodedMacro repeat = Decode(Area({}, 0x8D));
    EXPECT_EQ(repeat.Modes, (kb::MacroModes{2, 2}));
}

TEST(KeyboardMacroStream, ErasedAreaGivesNoRows) {
    // Here even the header byte is 0xFF, which matches no mode pair, so the modes are empty as
    // well as the rows.
    const Bytes erased(4096, 0xFF);
    const kb::DecodedMacro decoded = kb::DecodeMacroArea(erased.data(), erased.size(), kb::FlashFirstEvent,
                                                            Texts, FullHd);
    EXPECT_TRUE(decoded.Rows.empty());
    EXPECT_EQ(decoded.Modes, std::nullopt);
    EXPECT_EQ(decoded.FixedDelay, std::nullopt);
}

TEST(KeyboardMacroStream, ReadBackStopsAtTheLastOffsetItLooksAt) {
    Bytes area(4096, 0xFF);
    area[0] = 0x80;
    // The limit applies to where an event starts, not where it ends: the delay beginning on the
    // last offset still takes its value 7 from the byte after it. Its third byte is 0xFF here, and
    // the result stays 7.
    area[kb::LastDecodedOffset] = 0x41;
    area[kb::LastDecodedOffset + 1] = 7;
    area[kb::LastDecodedOffset + 1 + 3] = 0x41;  // past the last offset: not read
    area[kb::LastDecodedOffset + 5] = 8;
    const kb::DecodedMacro decoded = Decode(area);
    ASSERT_EQ(decoded.Rows.size(), 1u);
    EXPECT_EQ(decoded.Rows[0].ms, 7);
}

TEST(KeyboardMacroStream, PointsOffTheScreenAreHeldToTheStoredRange) {
    struct Case {
        int pixel, size;
        uint16_t value;
    };
    // A pixel is scaled by 32767 / size and truncated: 100 * 32767 / 1920 = 1706.6 gives 1706.
    // Pixel 3999 would give 68247, too large for 16 bits, so it is held at 0xFFFE. Stopping short
    // of 0xFFFF keeps a far point from becoming four 0xFF bytes, which read as the left button
    // going up.
    const Case cases[] = {
        {-5, 1920, 0}, {0, 1920, 0}, {8000, 1920, 0xFFFE}, {3000, 1920, 51198}, {3999, 1920, 0xFFFE},
        {100, 1920, 1706}, {50, 1080, 1516},
    };
    for (const Case& c : cases) EXPECT_EQ(kb::ClampedPointValue(c.pixel, c.size), c.value) << c.pixel << "/" << c.size;
    // 51198 * 1920 / 32767 is about 2999.98, so the way back can't simply truncate if 3000 is to
    // return.
    const Bytes far = kb::EncodeMacroRow(macro::PointRow(3000, 50), Screen(FullHd));
    const kb::DecodedMacro decoded = Decode(Area(far));
    ASSERT_EQ(decoded.Rows.size(), 1u);
    EXPECT_EQ(decoded.Rows[0].text, "X:3000,Y:50");
}

// ---- flash keyboard ----

Bytes FlashHeader(uint32_t address) {
    // The address goes high byte first, and the closing 0x20 is the 32 payload bytes that follow.
    // With these seven bytes in front, a chunk is 39 bytes long.
    return {0xFF, 0x4C, 0x00, uint8_t(address >> 16), uint8_t(address >> 8), uint8_t(address), 0x20};
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(FlashMacroChunks, AnEmptyListIsTwoChunksExactToTheByte) {
    const kb::FlashMacroChunks chunks(2, 0x80, "Macro");
    ASSERT_EQ(chunks.ChunkCount(), 2);
    // 35 is the offset of the first event: the 32 bytes of chunk 0 (header, 12-byte name, 0xCC, 18
    // filler) plus three filler bytes in chunk 1.
    EXPECT_EQ(chunks.StreamLength(), 35);
    const Bytes name = {'M', 'a', 'c', 'r', 'o', 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(chunks.Chunk(0), Concat({FlashHeader(0x1B000), {0x80}, name, {0xCC}, Bytes(18, 0xFF)}));
    EXPECT_EQ(chunks.Chunk(1), Concat({FlashHeader(0x1B020), Bytes(32, 0xFF)}));
}

TEST(FlashMacroChunks, EventsEndingOnAChunkBoundaryAddAChunkOfFiller) {
    struct Case {
        int events;
        int chunks;
    };
    // Chunk 1 holds 29 event bytes behind its three filler bytes.
    const Case cases[] = {{1, 2}, {28, 2}, {29, 3}, {30, 3}, {61, 4}};
    for (const Case& c : cases) {
        kb::FlashMacroChunks chunks(0, 0x80, "");
        for (int i = 0; i < c.events; ++i) chunks.Append(0x41);
        EXPECT_EQ(chunks.ChunkCount(), c.chunks) << c.events;
        if (c.events == 29) {
            EXPECT_EQ(chunks.Chunk(2), Concat({FlashHeader(0x19040), Bytes(32, 0xFF)}));
        }
    }
}

TEST(FlashMacroChunks, NameBlockPadsWithZerosOnWriteAndFillerOnRename) {
    struct Case {
        std::string name;
        uint8_t padding;
        Bytes block;
    };
    // The block is 12 bytes and longer names are cut. With 0xFF padding, one zero still ends a
    // shorter name; a name of exactly 12 bytes has no terminator at all.
    const Case cases[] = {
        {"Fiver", 0x00, {'F', 'i', 'v', 'e', 'r', 0, 0, 0, 0, 0, 0, 0}},
        {"Fiver", 0xFF, {'F', 'i', 'v', 'e', 'r', 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"FourteenBytes!", 0x00, {'F', 'o', 'u', 'r', 't', 'e', 'e', 'n', 'B', 'y', 't', 'e'}},
        {"TwelveBytes!", 0xFF, {'T', 'w', 'e', 'l', 'v', 'e', 'B', 'y', 't', 'e', 's', '!'}},
        {"", 0xFF, {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) EXPECT_EQ(kb::FlashNameBlock(c.name, c.padding), c.block) << c.name << int(c.padding);
}

TEST(FlashMacroChunks, TheFullestStreamKeepsEveryByteAtItsAddress) {
    Bytes events(kb::FlashStreamRoom - kb::FlashFirstEvent);
    // The counter wraps from 255 to 0, so the data repeats every 256 bytes, or eight chunks.
    // Checking each chunk's address as well catches a swap that the pattern would hide.
    std::iota(events.begin(), events.end(), uint8_t{1});
    kb::FlashMacroChunks chunks(99, 0x8A, "Long");
    for (uint8_t b : events) chunks.Append(b);
    EXPECT_TRUE(chunks.Fits());
    EXPECT_EQ(chunks.ChunkCount(), 106);
    Bytes stream;
    for (int k = 0; k < chunks.ChunkCount(); ++k) {
        const Bytes chunk = chunks.Chunk(k);
        const Bytes header(chunk.begin(), chunk.begin() + 7);
        EXPECT_EQ(header, FlashHeader(0x19000u + 0x1000u * 99 + 32u * static_cast<uint32_t>(k))) << k;
        stream.insert(stream.end(), chunk.begin() + 7, chunk.end());
    }
    EXPECT_TRUE(std::equal(events.begin(), events.end(), stream.begin() + kb::FlashFirstEvent));
    EXPECT_EQ(stream[0], 0x8A);
    EXPECT_TRUE(std::all_of(stream.begin() + kb::FlashStreamRoom, stream.end(), [](uint8_t b) { return b == 0xFF; }));

    // Append still accepts the byte past the room; it is Fits that reports it, so a caller has to
    // ask before sending.
    chunks.Append(0x41);
    EXPECT_FALSE(chunks.Fits());
}

TEST(FlashMacroChunks, ReplyEchoesWhenFourLeadBytesRepeatTheRequest) {
    const Bytes request = {0xFF, 0x4B, 0x00, 0x01, 0x90, 0x00};
    struct Case {
        Bytes reply;
        bool echoes;
    };
    // The second case differs in bytes 0 and 5 and still counts as an echo, so the comparison
    // covers bytes 1 to 4. The last one carries other data there and is a real answer.
    const Case cases[] = {
        {{0xFF, 0x4B, 0x00, 0x01, 0x90, 0x00}, true},
        {{0x80, 0x4B, 0x00, 0x01, 0x90, 0x77}, true},
        {{0x80, 0x4D, 0x00, 0x01, 0x90, 0x77}, false},
        {{0x80, 'M', 'a', 'c', 0x00, 0x00}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(kb::FlashReplyEchoes(c.reply.data(), request.data()), c.echoes);
}

TEST(FlashMacroChunks, ABlockEndingInSixErasedBytesIsTheLast) {
    Bytes block(64, 0xFF);
    EXPECT_TRUE(kb::FlashBlockEndsMacro(block.data()));
    // Offset 58 is the first of the last six bytes in a 64-byte block, so one used byte there
    // means the macro goes on.
    block[58] = 0x41;
    EXPECT_FALSE(kb::FlashBlockEndsMacro(block.data()));
    block[58] = 0xFF;
    block[0] = 0x00;
    EXPECT_TRUE(kb::FlashBlockEndsMacro(block.data()));
}

// ---- holtek keyboard ----

TEST(HoltekMacroBlocks, StreamsArePlainBlocksOfSixtyFour) {
    struct Case {
        size_t events;
        size_t blocks;
    };
    // The header takes one byte, so 63 events fill a block exactly and 64 need a second. Unlike
    // the flash chunks, a full last block is not followed by one of filler.
    const Case cases[] = {{0, 1}, {63, 1}, {64, 2}, {127, 2}, {128, 3}};
    for (const Case& c : cases) {
        const Bytes stream = kb::HoltekStream(0x82, Bytes(c.events, 0x30));
        const std::vector<Bytes> blocks = kb::HoltekBlocks(stream);
        ASSERT_EQ(blocks.size(), c.blocks) << c.events;
        Bytes joined;
        for (const Bytes& b : blocks) joined.insert(joined.end(), b.begin(), b.end());
        EXPECT_TRUE(std::equal(stream.begin(), stream.end(), joined.begin())) << c.events;
        EXPECT_TRUE(std::all_of(joined.begin() + long(stream.size()), joined.end(), [](uint8_t b) {
            return b == 0xFF;
        })) << c.events;
    }
    EXPECT_EQ(kb::HoltekBlocks(kb::HoltekStream(0x80, {}))[0], Concat({{0x80}, Bytes(63, 0xFF)}));
    // Without a header value the first byte stays 0xFF, which decodes to no modes.
    EXPECT_EQ(kb::HoltekStream(std::nullopt, {0x41, 1, 0}), (Bytes{0xFF, 0x41, 1, 0}));
}

TEST(HoltekMacroBlocks, ABlockStartingWithSixErasedBytesIsTheLast) {
    Bytes block(64, 0xFF);
    EXPECT_TRUE(kb::HoltekBlockEndsMacro(block.data()));
    // Offset 5 is the last byte the check looks at. Zeros are not erased bytes, so a block full of
    // them does not end a macro.
    block[5] = 0x00;
    EXPECT_FALSE(kb::HoltekBlockEndsMacro(block.data()));
    Bytes zeros(64, 0x00);
    EXPECT_FALSE(kb::HoltekBlockEndsMacro(zeros.data()));
}

}  // namespace
