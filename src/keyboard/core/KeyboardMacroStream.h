#pragma once
// How both keyboard families keep a macro in their own memory: one header
// byte with the run mode and the time mode, then the events, then erased
// memory (0xFF). There is no length and no end mark; a byte that is no event
// code is filler.
//
// Events (+5 FF: five 0xFF follow the code):
//   22 u FF / 28 u FF    key down / up, u the low byte of the keyboard usage
//   32 lo hi / 52 00 00  consumer key down (usage low byte first) / up
//   11 12 14 18 20 +5 FF left, right, middle, 4th, 5th button down
//   1A 1B 1D 21 29 +5 FF the same buttons up
//   50 / 30 +5 FF        wheel one notch down / up
//   1A xl xh yl yh FF    pointer position, scaled against the primary screen
//   41 n 00 / 43 hi lo   delay up to 255 ms / from 256 ms (high byte first)
// A 0x1A whose five bytes are all 0xFF is the left-button release; anything
// else behind 0x1A is a point.
//
// The flash keyboard keeps the stream in macro sector 25 + slot: header,
// 12-byte name block, 0xCC, 0xFF up to 34, events from 35; it is written in
// 32-byte chunks, each behind its own 7-byte write header. The holtek
// keyboard keeps header and events from offset 0 of the slot's area (the
// name lives in its macro directory) and is written in plain 64-byte blocks.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shared/devices/DeviceOutcome.h"
#include "shared/macro/EventRows.h"
#include "shared/macro/PointScaling.h"

namespace kb {

namespace MacroCode {
constexpr uint8_t KeyDown = 0x22;
constexpr uint8_t KeyUp = 0x28;
constexpr uint8_t MediaDown = 0x32;
constexpr uint8_t MediaUp = 0x52;
constexpr uint8_t Point = 0x1A;  // also the left-button release
constexpr uint8_t ShortDelay = 0x41;
constexpr uint8_t LongDelay = 0x43;
}  // namespace MacroCode

// The code of each mouse and wheel event, in the order of macro::MouseEvent.
extern const uint8_t KeyboardMouseEventCodes[macro::MouseEventCount];
// Position of a code in KeyboardMouseEventCodes; -1 for any other byte and
// for 0x1A (a point or the left release: its own rule).
int MouseEventOfCode(uint8_t code);

// The rows a read of a macro (the keyboard's memory, a macro file) makes of
// an event's operands: a key by its usage, named by the system's key name of
// the usage's scan code; a consumer key (low byte 0: its release); a point
// from its stored coordinates, low byte first, against the screen.
macro::EventRow KeyRowOfUsage(const macro::MacroTexts& texts, bool down, int usage);
macro::EventRow ConsumerRowOf(const macro::MacroTexts& texts, int low, int high);
macro::EventRow PointRowOfBytes(uint8_t xLow, uint8_t xHigh, uint8_t yLow, uint8_t yHigh, macro::ScreenSize screen);

// Run mode 0 Run Once, 1 Repeat, 2 Repeat & Release Stop; time mode 0 no
// delays, 1 delays as recorded, 2 one fixed delay.
struct MacroModes {
    int RunMode = 0;
    int TimeMode = 1;
    bool operator==(const MacroModes&) const = default;
};

// 0x80 / 0x88 / 0x8C for the run mode, + 0 for time mode 1, + 1 for time
// mode 2, + 2 for time mode 0. A mode outside 0..2 has no header byte:
// nullopt, and the byte stays erased.
std::optional<uint8_t> MacroHeaderByte(int runMode, int timeMode);
// The modes of one of the nine header bytes; nullopt for any other byte.
std::optional<MacroModes> ModesOfMacroHeader(uint8_t header);

// A point's stored coordinate: the shared scaling, held to 0..0xFFFE so a
// point left of or above the screen does not come back at its far side, a
// point far past it does not wrap, and no point reads back as the
// left-button release.
uint16_t ClampedPointValue(int pixel, int size);

// The bytes of one row; nothing for a row of no event. Numbers beyond their
// field keep their low bits (a keyboard usage its low byte, a delay its low
// 16 bits). `screen` is asked only for a point row.
std::vector<uint8_t> EncodeMacroRow(const macro::EventRow& row,
                                    const std::function<macro::ScreenSize()>& screen);
// Every row's bytes in list order.
std::vector<uint8_t> EncodeMacroEvents(const std::vector<macro::EventRow>& rows,
                                       const std::function<macro::ScreenSize()>& screen);

// The last offset the read-back looks at.
constexpr int LastDecodedOffset = 4032;
constexpr int FlashFirstEvent = 35;
constexpr int HoltekFirstEvent = 1;

struct DecodedMacro {
    std::optional<MacroModes> Modes;  // none: the header is none of the nine
    std::vector<macro::EventRow> Rows;
    std::optional<int> FixedDelay;    // the last delay read
};

// A macro read back from a keyboard: what became of the read, and the macro
// when the read was done (never a part of one).
struct MacroRead {
    devices::DeviceOutcome Outcome = devices::DeviceOutcome::NoDevice();
    DecodedMacro Macro;
};

// How far a reader steps from an event's code to the next byte it looks
// at. The keyboards' memory is read event by event; the macro file's reader
// steps over an event's operands only (a key's usage, a short delay's
// count, nothing behind a button or wheel code), and the filler behind them
// is then skipped as a byte of no event.
struct MacroEventSteps {
    int key;         // 22 u FF, 28 u FF
    int consumer;    // 32 lo hi, 52 lo hi
    int point;       // 1A and its five bytes (the left release too)
    int shortDelay;  // 41 n 00
    int longDelay;   // 43 hi lo
    int mouse;       // a button or wheel code
};
// The memory's reader leaves the sixth byte of a button or wheel event to
// be skipped as filler.
inline constexpr MacroEventSteps MemoryEventSteps{3, 3, 6, 3, 3, 5};
inline constexpr MacroEventSteps FileEventSteps{2, 3, 6, 2, 3, 1};

// The one reader of a keyboard macro's bytes: the header at 0 and the
// events from `firstEvent` while the position is below `end`, byte p read
// as `at(p)` (also for operands at or past `end`). Never fails: unknown
// bytes are skipped one by one. Key rows are named by the system's key name
// of the usage's scan code (empty when it has none), consumer presses by
// their virtual key's name; the last delay read is the fixed delay.
DecodedMacro DecodeMacroBytes(const std::function<uint8_t(int)>& at, int firstEvent, int end,
                              const MacroEventSteps& steps, const macro::MacroTexts& texts, macro::ScreenSize screen);

// Reads a macro area from its header at 0 and its events from `firstEvent`
// up to LastDecodedOffset; offsets past `size` read as erased.
DecodedMacro DecodeMacroArea(const uint8_t* area, size_t size, int firstEvent, const macro::MacroTexts& texts,
                             macro::ScreenSize screen);

// ---- flash keyboard ----

constexpr int FlashChunkHeaderSize = 7;
constexpr int FlashChunkDataSize = 32;
constexpr int FlashChunkSize = FlashChunkHeaderSize + FlashChunkDataSize;  // 39
constexpr int FlashNameSize = 12;
constexpr uint8_t FlashNameMarker = 0xCC;
// Room for a flash stream, the 35-byte prefix included: 105 chunks.
constexpr int FlashStreamRoom = 3360;
constexpr int FlashSectorBlocks = 64;  // 64-byte reads per sector

// The 12-byte name block: the name's first bytes, at most 12; a shorter
// name is followed by one 0x00, then `padding`.
std::vector<uint8_t> FlashNameBlock(const std::string& name, uint8_t padding);

// A flash macro laid out as the write chunks the keyboard takes.
class FlashMacroChunks {
public:
    // The prefix: header (0xFF when `header` is none), name block padded
    // with 0x00, the marker and filler up to offset 34.
    FlashMacroChunks(int slot, std::optional<uint8_t> header, const std::string& name);
    // Appends one stream byte, then the next chunk's header as soon as this
    // one is full (also when no byte follows).
    void Append(uint8_t value);
    int Slot() const { return slot_; }
    // Bytes of chunks built so far, headers included.
    int Length() const { return static_cast<int>(bytes_.size()); }
    // The stream's own bytes from the header on.
    int StreamLength() const;
    bool Fits() const { return StreamLength() <= FlashStreamRoom; }
    // Every chunk begun: ceil((Length() + 1) / 39), each padded with 0xFF.
    int ChunkCount() const;
    std::vector<uint8_t> Chunk(int k) const;

private:
    void AppendHeader(int k);
    int slot_;
    std::vector<uint8_t> bytes_;
};

// The write header FF 4C 00 A2 A1 A0 20 of chunk k of a slot.
std::vector<uint8_t> FlashChunkHeader(int slot, int k);
// A read reply that is the request handed back: four or more of its first
// six bytes repeat the request's.
bool FlashReplyEchoes(const uint8_t* reply, const uint8_t* request);
// The read of a flash macro ends after a block whose bytes 58..63 are all
// 0xFF.
bool FlashBlockEndsMacro(const uint8_t* block);

// ---- holtek keyboard ----

constexpr int HoltekBlockSize = 64;
constexpr int HoltekStreamRoom = LastDecodedOffset;  // what the read-back reaches
constexpr int HoltekAreaBlocks = 64;  // 64-byte reads per macro area

// The holtek stream: the header byte (0xFF when none), then the events.
std::vector<uint8_t> HoltekStream(std::optional<uint8_t> header, const std::vector<uint8_t>& events);
// A stream in 64-byte blocks: at least one, the last padded with 0xFF.
std::vector<std::vector<uint8_t>> HoltekBlocks(const std::vector<uint8_t>& stream);
// A holtek block whose bytes 0..5 are all 0xFF is erased memory: the read
// stops after it.
bool HoltekBlockEndsMacro(const uint8_t* block);

}  // namespace kb
