/*
 * Translates between the editor's rows and the bytes a keyboard keeps, and lays those bytes out
 * for writing. EncodeMacroEvents joins what EncodeMacroRow makes; HoltekStream puts the header
 * before the events and HoltekBlocks cuts the result, while FlashMacroChunks takes bytes singly
 * and adds write headers as it grows. On the way back, DecodeMacroBytes fetches bytes through a
 * caller's function, so DecodeMacroArea and the macro file share one reader. The code tables serve
 * both directions, so changing an entry changes how stored macros read back.
 */
#include "keyboard/core/KeyboardMacroStream.h"

#include <algorithm>

#include "keyboard/core/FlashProtocol.h"

namespace kb {

// The second entry, 0x1A, equals MacroCode::Point, which is why the reader tests that code apart.
const uint8_t KeyboardMouseEventCodes[macro::MouseEventCount] = {
    0x11, 0x1A, 0x12, 0x1B, 0x14, 0x1D, 0x18, 0x21, 0x20, 0x29, 0x50, 0x30,
};

namespace {

// The bases lie at least 4 apart and the offsets reach 2, so the nine sums are distinct and a
// header can be turned back into its modes.
constexpr uint8_t RunModeBase[3] = {0x80, 0x88, 0x8C};
// Indexed by time mode: no delays, as recorded, fixed.
constexpr uint8_t TimeModeOffset[3] = {2, 0, 1};

void Put3(std::vector<uint8_t>& out, uint8_t a, uint8_t b, uint8_t c) { out.insert(out.end(), {a, b, c}); }

}  // namespace

int MouseEventOfCode(uint8_t code) {
    // The table does hold 0x1A, so without this test the search would return its index for a point
    // too.
    if (code == MacroCode::Point) return -1;
    const uint8_t* end = std::end(KeyboardMouseEventCodes);
    const uint8_t* at = std::find(std::begin(KeyboardMouseEventCodes), end, code);
    return at == end ? -1 : static_cast<int>(at - KeyboardMouseEventCodes);
}

macro::EventRow KeyRowOfUsage(const macro::MacroTexts& texts, bool down, int usage) {
    const std::string name = macro::KeyNameOfUsage(usage);
    return down ? macro::KeyDownRow(texts, name, usage) : macro::KeyUpRow(texts, name, usage);
}

macro::EventRow ConsumerRowOf(const macro::MacroTexts& texts, int low, int high) {
    // The low byte decides, not the event code, so 32 00 00 also gives a release row.
    return low != 0 ? macro::MediaKeyDownRow(texts, high * 256 + low) : macro::MediaKeyUpRow(texts);
}

macro::EventRow PointRowOfBytes(uint8_t xLow, uint8_t xHigh, uint8_t yLow, uint8_t yHigh, macro::ScreenSize screen) {
    const int x = xLow | xHigh << 8;
    const int y = yLow | yHigh << 8;
    return macro::PointRow(macro::PixelOfPointValue(x, screen.width), macro::PixelOfPointValue(y, screen.height));
}

std::optional<uint8_t> MacroHeaderByte(int runMode, int timeMode) {
    if (runMode < 0 || runMode > 2 || timeMode < 0 || timeMode > 2) return std::nullopt;
    // Run mode 1 with time mode 0 gives 0x88 + 2 = 0x8A.
    return static_cast<uint8_t>(RunModeBase[runMode] + TimeModeOffset[timeMode]);
}

std::optional<MacroModes> ModesOfMacroHeader(uint8_t header) {
    for (int run = 0; run < 3; ++run)
        for (int time = 0; time < 3; ++time)
            if (MacroHeaderByte(run, time) == header) return MacroModes{run, time};
    return std::nullopt;
}

uint16_t ClampedPointValue(int pixel, int size) {
    // The largest value is stored as FE FF, so a point has at least one byte other than 0xFF
    // behind its code.
    return static_cast<uint16_t>(std::clamp<int32_t>(macro::PointValue(pixel, size), 0, 0xFFFE));
}

std::vector<uint8_t> EncodeMacroRow(const macro::EventRow& row, const std::function<macro::ScreenSize()>& screen) {
    std::vector<uint8_t> out;
    const uint8_t usageLow = static_cast<uint8_t>(row.usage & 0xFF);
    switch (row.kind) {
        case macro::RowKind::KeyDown:
            if (row.consumer)
                Put3(out, MacroCode::MediaDown, usageLow, static_cast<uint8_t>((row.usage >> 8) & 0xFF));
            else
                Put3(out, MacroCode::KeyDown, usageLow, 0xFF);
            break;
        case macro::RowKind::KeyUp:
            if (row.consumer)
                Put3(out, MacroCode::MediaUp, 0x00, 0x00);
            else
                Put3(out, MacroCode::KeyUp, usageLow, 0xFF);
            break;
        case macro::RowKind::MediaKeyUp:
            Put3(out, MacroCode::MediaUp, 0x00, 0x00);
            break;
        case macro::RowKind::Mouse:
            if (row.event < 0 || row.event >= macro::MouseEventCount) break;
            out.push_back(KeyboardMouseEventCodes[row.event]);
            out.insert(out.end(), 5, 0xFF);
            break;
        case macro::RowKind::Point: {
            const macro::ScreenSize size = screen();
            const uint16_t x = ClampedPointValue(row.x, size.width);
            const uint16_t y = ClampedPointValue(row.y, size.height);
            out = {MacroCode::Point,
                   static_cast<uint8_t>(x & 0xFF),
                   static_cast<uint8_t>(x >> 8),
                   static_cast<uint8_t>(y & 0xFF),
                   static_cast<uint8_t>(y >> 8),
                   0xFF};
            break;
        }
        case macro::RowKind::Delay:
            // 200 ms becomes 41 C8 00 and 300 ms becomes 43 01 2C.
            if (row.ms <= 255)
                Put3(out, MacroCode::ShortDelay, static_cast<uint8_t>(row.ms & 0xFF), 0x00);
            else
                Put3(out, MacroCode::LongDelay, static_cast<uint8_t>((row.ms >> 8) & 0xFF),
                     static_cast<uint8_t>(row.ms & 0xFF));
            break;
        case macro::RowKind::Special:
        case macro::RowKind::Other:
            break;
    }
    return out;
}

std::vector<uint8_t> EncodeMacroEvents(const std::vector<macro::EventRow>& rows,
                                       const std::function<macro::ScreenSize()>& screen) {
    std::vector<uint8_t> out;
    for (const macro::EventRow& row : rows) {
        const std::vector<uint8_t> bytes = EncodeMacroRow(row, screen);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

DecodedMacro DecodeMacroBytes(const std::function<uint8_t(int)>& at, int firstEvent, int end,
                              const MacroEventSteps& steps, const macro::MacroTexts& texts, macro::ScreenSize screen) {
    DecodedMacro decoded;
    decoded.Modes = ModesOfMacroHeader(at(0));
    int p = firstEvent;
    // A step may stop short of an event's filler, which the last branch then skips. For a wheel
    // code, the memory steps pass five bytes and leave one 0xFF; the file steps pass the code and
    // leave its single 0xFF.
    while (p < end) {
        const uint8_t code = at(p);
        if (code == MacroCode::KeyDown || code == MacroCode::KeyUp) {
            decoded.Rows.push_back(KeyRowOfUsage(texts, code == MacroCode::KeyDown, at(p + 1)));
            p += steps.key;
        } else if (code == MacroCode::MediaDown || code == MacroCode::MediaUp) {
            decoded.Rows.push_back(ConsumerRowOf(texts, at(p + 1), at(p + 2)));
            p += steps.consumer;
        } else if (code == MacroCode::Point) {
            bool release = true;
            // 1A FF FF FF FF FF is the release; one differing byte among the five makes it a
            // point.
            for (int i = 1; i <= 5; ++i) release = release && at(p + i) == 0xFF;
            if (release) {
                decoded.Rows.push_back(macro::MouseRow(texts, macro::LU));
            } else {
                decoded.Rows.push_back(PointRowOfBytes(at(p + 1), at(p + 2), at(p + 3), at(p + 4), screen));
            }
            p += steps.point;
        } else if (code == MacroCode::ShortDelay || code == MacroCode::LongDelay) {
            const bool longDelay = code == MacroCode::LongDelay;
            const int ms = longDelay ? at(p + 1) * 256 + at(p + 2) : at(p + 1);
            decoded.Rows.push_back(macro::DelayRow(texts, ms));
            decoded.FixedDelay = ms;
            p += longDelay ? steps.longDelay : steps.shortDelay;
        } else if (const int event = MouseEventOfCode(code); event >= 0) {
            decoded.Rows.push_back(macro::MouseRow(texts, event));
            p += steps.mouse;
        } else {
            ++p;
        }
    }
    return decoded;
}

DecodedMacro DecodeMacroArea(const uint8_t* area, size_t size, int firstEvent, const macro::MacroTexts& texts,
                             macro::ScreenSize screen) {
    const auto at = [&](int offset) -> uint8_t {
        return offset >= 0 && static_cast<size_t>(offset) < size ? area[offset] : 0xFF;
    };
    // The end is exclusive, so 4032 is the last place an event may start; its operands may reach
    // 4037, where the lambda's size check still applies.
    return DecodeMacroBytes(at, firstEvent, LastDecodedOffset + 1, MemoryEventSteps, texts, screen);
}

// ---- flash keyboard ----

std::vector<uint8_t> FlashNameBlock(const std::string& name, uint8_t padding) {
    std::vector<uint8_t> block(FlashNameSize, padding);
    const size_t n = std::min<size_t>(name.size(), FlashNameSize);
    std::copy_n(name.begin(), n, block.begin());
    // A name of 12 bytes or more fills the block and gets no terminator, which would land past the
    // end. "AB" with padding FF gives 41 42 00 and nine FF.
    if (n < FlashNameSize) block[n] = 0x00;
    return block;
}

std::vector<uint8_t> FlashChunkHeader(int slot, int k) {
    // Addresses advance by the 32 data bytes, not the 39 of a whole chunk: chunk 2 starts 64 bytes
    // past the slot's address.
    const uint32_t address = MacroAddress(slot) + static_cast<uint32_t>(FlashChunkDataSize * k);
    return {0xFF,
            OpWrite,
            0x00,
            static_cast<uint8_t>(address >> 16),
            static_cast<uint8_t>(address >> 8),
            static_cast<uint8_t>(address),
            static_cast<uint8_t>(FlashChunkDataSize)};
}

FlashMacroChunks::FlashMacroChunks(int slot, std::optional<uint8_t> header, const std::string& name)
    : slot_(slot) {
    // Seven write-header bytes, the macro header, twelve name bytes and the marker make 21;
    // filling to 39 ends chunk 0 at stream offset 31. Three more bytes behind the second write
    // header put the first Append at offset 35, FlashFirstEvent.
    AppendHeader(0);
    bytes_.push_back(header.value_or(0xFF));
    const std::vector<uint8_t> block = FlashNameBlock(name, 0x00);
    bytes_.insert(bytes_.end(), block.begin(), block.end());
    bytes_.push_back(FlashNameMarker);
    bytes_.resize(FlashChunkSize, 0xFF);  // offsets 14..31
    AppendHeader(1);
    bytes_.insert(bytes_.end(), 3, 0xFF);  // offsets 32..34
}

void FlashMacroChunks::AppendHeader(int k) {
    const std::vector<uint8_t> header = FlashChunkHeader(slot_, k);
    bytes_.insert(bytes_.end(), header.begin(), header.end());
}

void FlashMacroChunks::Append(uint8_t value) {
    bytes_.push_back(value);
    // Adding the header at once keeps Length() off multiples of 39: when it reaches 78, header 2
    // follows and makes it 85.
    if (Length() % FlashChunkSize == 0) AppendHeader(Length() / FlashChunkSize);
}

int FlashMacroChunks::StreamLength() const {
    const int full = Length() / FlashChunkSize;
    const int rest = Length() % FlashChunkSize;
    // Write headers are not stream data. After the constructor Length() is 49: one full chunk of
    // 32 plus 10 - 7 = 3 gives 35.
    return full * FlashChunkDataSize + std::max(0, rest - FlashChunkHeaderSize);
}

// A chunk that has just its header still counts: 85 bytes give 124 / 39 = 3.
int FlashMacroChunks::ChunkCount() const { return (Length() + 1 + FlashChunkSize - 1) / FlashChunkSize; }

std::vector<uint8_t> FlashMacroChunks::Chunk(int k) const {
    std::vector<uint8_t> chunk(FlashChunkSize, 0xFF);
    const int from = k * FlashChunkSize;
    for (int i = 0; i < FlashChunkSize && from + i < Length(); ++i) chunk[i] = bytes_[from + i];
    return chunk;
}

bool FlashReplyEchoes(const uint8_t* reply, const uint8_t* request) {
    int same = 0;
    for (int i = 0; i < 6; ++i) same += reply[i] == request[i];
    return same >= 4;
}

bool FlashBlockEndsMacro(const uint8_t* block) {
    // Within encoded events the longest run of 0xFF is the five behind a button or wheel code, so
    // six in a row cannot come from them. The block must hold 64 bytes.
    return std::all_of(block + 58, block + 64, [](uint8_t b) { return b == 0xFF; });
}

// ---- holtek keyboard ----

std::vector<uint8_t> HoltekStream(std::optional<uint8_t> header, const std::vector<uint8_t>& events) {
    // The erased byte keeps the header's place, so events start at offset 1, HoltekFirstEvent,
    // either way.
    std::vector<uint8_t> stream{header.value_or(0xFF)};
    stream.insert(stream.end(), events.begin(), events.end());
    return stream;
}

std::vector<std::vector<uint8_t>> HoltekBlocks(const std::vector<uint8_t>& stream) {
    // Rounds up: 64 bytes take one block and 65 take two; an empty stream still gives one block of
    // 0xFF.
    const size_t count = std::max<size_t>(1, (stream.size() + HoltekBlockSize - 1) / HoltekBlockSize);
    std::vector<std::vector<uint8_t>> blocks(count, std::vector<uint8_t>(HoltekBlockSize, 0xFF));
    for (size_t i = 0; i < stream.size(); ++i) blocks[i / HoltekBlockSize][i % HoltekBlockSize] = stream[i];
    return blocks;
}

bool HoltekBlockEndsMacro(const uint8_t* block) {
    // A button event split across blocks can open the next one with five 0xFF, so six are needed
    // to tell erased memory.
    return std::all_of(block, block + 6, [](uint8_t b) { return b == 0xFF; });
}

}  // namespace kb
