#pragma once
// The flash-based keyboards' memory protocol: 64-byte commands sent as
// feature reports, the flash layout, and the records kept there (key
// records, the macro directory, the configuration block, macro headers).
//
// Flash layout, 4 KiB sectors:
//   0..24     key record of key k (k = 5 * (profile - 1) + G-key - 1)
//   25..124   macro slot m = sector - 25: a 14-byte header, then the macro
//   125       the macro directory (icons and used flags of 128 slots)
//   126       the configuration block (LED, five profile enables, lock)
//   127       the basic-function table, 64 bytes per function
//
// Every command starts as 64 bytes of 0xFF; byte 0 stays 0xFF, byte 1 is the
// operation, addresses are 24 bits, most significant byte first. A read
// command arms a read; the next feature fetch carries the data from its
// byte 0. A keyboard that has nothing to answer hands back the command
// itself, so every reader compares the first six answer bytes with the
// command's before it takes anything.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace kb {

constexpr int CommandSize = 64;
using FlashCommand = std::array<uint8_t, CommandSize>;
using FlashAnswer = std::array<uint8_t, CommandSize>;

constexpr uint8_t OpErase = 0x4D;
constexpr uint8_t OpWrite = 0x4C;
constexpr uint8_t OpRead = 0x4B;
constexpr uint8_t OpConfigWrite = 0x4E;

constexpr uint32_t SectorSize = 0x1000;
constexpr int KeyCount = 25;
constexpr int ProfileCount = 5;
constexpr int KeysPerProfile = 5;
constexpr int FirstMacroSector = 25;
constexpr int MacroSlotCount = 100;  // slots in use
constexpr int MacroTableSize = 255;  // entries the pages keep
constexpr int DirectorySector = 0x7D;
constexpr int ConfigSector = 0x7E;
constexpr int FunctionSector = 0x7F;
constexpr uint32_t MacroBase = 0x19000;
constexpr uint32_t DirectoryAddress = 0x7D000;
constexpr uint32_t ConfigAddress = 0x7E000;
constexpr uint32_t FunctionTableAddress = 0x7F000;
constexpr uint32_t FunctionBlockSize = 64;
constexpr int MaxFunctionBlocks = 64;  // blocks that fit sector 0x7F
constexpr int MaxWriteBytes = 57;      // data bytes one write command carries
constexpr int UnassignedKeyCode = 55;  // basic-function code of a key without assignment
constexpr int ClearKeyFunction = 40;   // the function whose SAVE erases the key's record

// Read lengths the pages use.
constexpr int KeyRecordSize = 5;
constexpr uint8_t KeyRecordLength = KeyRecordSize;
constexpr uint8_t DirectoryChunkLength = 0x20;
constexpr uint8_t MacroHeaderLength = 0x0E;
constexpr uint8_t ProbeLength = 0x01;
constexpr uint8_t ConfigReadLength = 0x00;  // the answer carries the block anyway

constexpr uint32_t KeyAddress(int key) { return static_cast<uint32_t>(key) * SectorSize; }
constexpr uint32_t MacroAddress(int slot) { return MacroBase + static_cast<uint32_t>(slot) * SectorSize; }
constexpr uint32_t FunctionBlockAddress(int function) {
    return FunctionTableAddress + static_cast<uint32_t>(function) * FunctionBlockSize;
}

// FF 4D 00 s: erase sector s.
FlashCommand EraseCommand(int sector);
// FF 4B n A2 A1 A0: arm a read of n bytes at the address.
FlashCommand ReadCommand(uint8_t length, uint32_t address);
// FF 4C 00 A2 A1 A0 n d0..: program n bytes; more than MaxWriteBytes are cut.
FlashCommand WriteCommand(uint32_t address, const uint8_t* data, size_t count);
// A key record: 00 00 P2 P1 P0, P the address of what the key runs.
constexpr int KeyRecordPointerAt = 2;
// FF 4C 00 A2 A1 00 05 00 00 P2 P1 P0: key k's record pointing at P.
FlashCommand KeyRecordCommand(int key, uint32_t pointer);
// FF 4E 00 07 E0 00 06 b0..b5: configuration bytes 0..5.
FlashCommand ConfigWriteCommand(const std::array<uint8_t, 6>& bytes);

// Answer bytes 0..5 equal to the command's.
int EchoCount(const FlashAnswer& answer, const FlashCommand& command);
// Answer bytes 0..5 that are 0x00.
int ZeroCount(const FlashAnswer& answer);

// ---- key records ----

struct KeyAssignment {
    int code = UnassignedKeyCode;  // function number, or macro slot for kind 1
    int kind = 0;                  // 0 basic function, 1 macro
    bool operator==(const KeyAssignment&) const = default;
};

// The pointer of a key record: answer bytes 2..4.
uint32_t KeyRecordPointer(const FlashAnswer& answer);
// Where a record points for an assignment: the function's block, or the
// macro's sector.
uint32_t KeyPointer(const KeyAssignment& assignment);
// What a record's pointer names. An erased record (FF FF FF) is an
// unassigned key. A pointer into the function table names function
// (P - 0x7F000) / 64; one into the macro sectors names slot (P >> 12) - 25.
// The sector just below the first macro (0x18001..0x18FFF) would name slot
// 255, which no table holds: such a key shows as unassigned. Any other
// pointer does not decode (nullopt).
std::optional<KeyAssignment> DecodeKeyPointer(uint32_t pointer);

// Errors a key-record answer costs: 1 when more than one lead byte repeats
// the command, 1 more when more than four lead bytes are zero, and 1 when
// either of those failed or the pointer does not decode. 0 means the
// answer is good and `decoded` holds the key's assignment.
int KeyAnswerErrors(const FlashAnswer& answer, const FlashCommand& command, KeyAssignment& decoded);

// ---- macro directory ----

// One entry of the macro table the pages keep for the keyboard.
struct KB_Struct_Macro {
    int Used = 255;  // 1: the slot holds a macro; 255: empty
    std::string Name;
    int Icon = 255;  // MacroIconNumber; 255 none
};

constexpr int DirectorySize = 320;
constexpr int DirectoryChunkSize = 32;
constexpr int DirectoryWriteChunks = DirectorySize / DirectoryChunkSize;  // 10
constexpr int DirectoryReadChunks = 8;                                    // icons and used flags
constexpr int DirectoryUsedFlagsAt = 128;
using MacroDirectory = std::array<uint8_t, DirectorySize>;

// Bytes 0..127 the icons of slots 0..127 (low byte), 128..255 their used
// flags (low byte), 256..319 0xFF. `macros` holds at least 128 entries.
MacroDirectory BuildDirectory(const KB_Struct_Macro* macros);

enum class ChunkResult {
    Good,
    Bad,   // taken in part: a byte out of its range
    Echo,  // taken not at all: the keyboard answered with the command
};

// Takes directory read chunk c (0..7) into the table. An echoed chunk (three
// or more lead bytes repeat the command) is taken not at all. Chunks 0..3
// carry icons: every byte that is not 0 is taken, any 0 makes the chunk
// Bad. Chunks 4..7 carry used flags: bytes 1 and 0xFF are taken, any other
// makes it Bad.
ChunkResult TakeDirectoryChunk(int chunk, const FlashAnswer& answer, const FlashCommand& command,
                               KB_Struct_Macro* macros);

// Entries of slots 0..99 whose icon and used flag disagree: used with icon 0
// or 0xFF, or empty with an icon.
int InconsistentEntries(const KB_Struct_Macro* macros);

// ---- macro header ----

// Bytes 1..12 of a macro header, up to the first 0x00.
std::string HeaderName(const FlashAnswer& answer);
// Byte 13 is the marker 0xCC of a complete header.
bool HeaderComplete(const FlashAnswer& answer);

// What the header of a slot the directory marks used says of the slot.
enum class HeaderReading {
    Named,       // a complete header: the slot holds the macro it names
    Incomplete,  // no marker: worth reading again (its name is taken meanwhile)
    Blank,       // an erased sector: no macro is there
};
// Takes a used slot's header into its entry. A blank sector (all fourteen
// header bytes 0xFF, as an erase leaves it) makes the entry an empty slot
// (not used, no name, no icon): a directory that still marks it used was
// left behind by an erase that stopped, and points at nothing.
HeaderReading TakeMacroHeader(const FlashAnswer& answer, KB_Struct_Macro& entry);

// ---- configuration block ----

struct KeyboardConfigBlock {
    bool AllProfileLed = true;
    std::array<bool, ProfileCount> ProfileEnabled{true, true, true, true, true};
    bool Locked = false;
};

// Byte 0 0xFF: LED on; bytes 1..5 0xFF: profile enabled; byte 6 anything
// but 0xFF: locked.
KeyboardConfigBlock DecodeConfigBlock(const uint8_t* bytes);
// Bytes 0..5 as written: LED 0xFF on or 2 off, each profile 0xFF or 1.
std::array<uint8_t, 6> EncodeConfigBytes(bool allProfileLed, const std::array<bool, ProfileCount>& enabled);

// ---- function file ----

// [List] "Total" sizes the function table; it holds at most 64 blocks.
int ClampFunctionCount(int total);
// A block's "total" byte count; one write carries at most 57.
int ClampBlockLength(int total);
// The block whose first byte the probe reads (37, or the last one of a
// shorter list); -1 when there are no functions to probe.
int ProbeBlock(int functionCount);

}  // namespace kb
