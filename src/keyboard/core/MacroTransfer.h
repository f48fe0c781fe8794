#pragma once
// Moving a keyboard macro between the editor and the keyboard's memory, for
// both families, with the waits the keyboards need (on the program's clock).
// The editor builds the stream, calls these and shows the outcome.
//
// Flash keyboard (macro sector 25 + slot, 64-byte feature reports):
//   write   erase (200 ms), then each 32-byte chunk behind its write header
//           (100 ms + 100 ms)
//   read    FF 4B 00 A2 A1 A0 (50 ms), fetch (50 ms), block after block from
//           offset 0; a reply that hands the request back (four or more of
//           its first six bytes) is asked for again, at most three times
//   rename  read, new name block padded with 0xFF, erase, the blocks read
//           written back as chunks (50 ms each)
// Holtek keyboard (area at 0x1000 x slot, 8-byte commands, 64-byte blocks):
//   erase 03 90 (10 ms), blocks written 03 91 / read 03 92 (10 ms after
//   each), the directory page erased and written in two halves (10 ms each).
#include <cstdint>
#include <string>
#include <vector>

#include "keyboard/core/KeyboardMacroStream.h"

namespace device {
class FlashKeyboardLink;
class HoltekKeyboardLink;
}  // namespace device

namespace kb {

enum class TransferOutcome {
    Done,
    NoDevice,  // no keyboard: nothing was sent
    TooLong,   // the stream does not fit its room: nothing was sent
    NoAnswer,  // a flash block only ever came back as its request, or a holtek block did not come
    Failed,    // a request was refused
};

// ---- flash keyboard ----

constexpr int FlashReadWaitMs = 50;       // after a read request and after its reply
constexpr int FlashChunkWaitMs = 100;     // after a chunk, and once more after that
constexpr int FlashRenameWaitMs = 50;     // after each chunk written back by a rename

// Erases the slot's sector (FlashKeyboardDriver::EraseMacroSector) and writes
// the chunks. A stream over its room is refused before anything is sent.
// Stops at the first refused request.
TransferOutcome WriteFlashMacro(device::FlashKeyboardLink* device, int deviceSlot, const FlashMacroChunks& chunks);

struct FlashSectorRead {
    TransferOutcome Outcome = TransferOutcome::NoDevice;
    std::vector<uint8_t> Bytes;  // the sector from offset 0; 0xFF where nothing was read
    int LastBlock = FlashSectorBlocks - 1;  // the block that ended the macro; 63 when none did
};

// Reads the slot's sector block by block until a block whose bytes 58..63
// are all 0xFF; the first block can end the read only when
// `firstBlockCanEnd`.
FlashSectorRead ReadFlashSector(device::FlashKeyboardLink* device, int deviceSlot, int slot, bool firstBlockCanEnd);

// Reads the slot and decodes it, events from offset 35.
struct FlashMacroRead {
    TransferOutcome Outcome = TransferOutcome::NoDevice;
    DecodedMacro Macro;
};
FlashMacroRead ReadFlashMacro(device::FlashKeyboardLink* device, int deviceSlot, int slot,
                              const macro::MacroTexts& texts, macro::ScreenSize screen);

// Gives the stored macro a new name in place: the blocks up to the one that
// ends the macro (all 64 when none does) are read, the name block is
// replaced (0xFF padding, the marker behind it), the sector erased and the
// blocks written back. Nothing is erased unless every block was read.
TransferOutcome RenameFlashMacro(device::FlashKeyboardLink* device, int deviceSlot, int slot, const std::string& name);

// ---- holtek keyboard ----

constexpr int HoltekStepWaitMs = 10;  // after the erase, every block and every directory step

// 03 90 at the slot's area (slots above 127 wrap into the macro region).
TransferOutcome EraseHoltekMacroArea(device::HoltekKeyboardLink* device, int slot);

// Erases the slot's area and writes the stream in 64-byte blocks. A stream
// over its room is refused before anything is sent. Stops at the first
// exchange that failed.
TransferOutcome WriteHoltekMacro(device::HoltekKeyboardLink* device, int slot, const std::vector<uint8_t>& stream);

// Reads the slot's area block by block until an erased block (bytes 0..5 all
// 0xFF) and decodes it, events from offset 1. A block that does not come ends
// the read with NoAnswer and no rows: part of a macro is never shown as the
// slot's content.
struct HoltekMacroRead {
    TransferOutcome Outcome = TransferOutcome::NoDevice;
    DecodedMacro Macro;
};
HoltekMacroRead ReadHoltekMacro(device::HoltekKeyboardLink* device, int slot, const macro::MacroTexts& texts,
                                macro::ScreenSize screen);

// Erases directory page p and writes its two halves.
TransferOutcome WriteHoltekDirectoryPage(device::HoltekKeyboardLink* device, int page, const uint8_t* bytes);

}  // namespace kb
