#pragma once
// The holtek keyboard's commands and memory map. A command is eight bytes;
// the component puts the check byte in place of byte 7, so byte 7 stays 0
// here. Addresses are 24 bits, most significant byte first.
//
//   status          00 B1                  read-back byte 2: active profile
//   select profile  00 B0 p
//   profile blocks  01 C3 00 00 27 (read)  01 C2 (write)
//   key record k    02 D1 k (read)         02 D0 k FF FF FF FF (write)
//   memory          03 92 A2 A1 A0 40 (read 64)  03 91 A2 A1 A0 40 (write 64)
//   erase           03 90 A2 A1 A0
#include <array>
#include <cstdint>

namespace keyboard::holtek {

using Command = std::array<uint8_t, 8>;
using Block = std::array<uint8_t, 64>;

constexpr int KeyCount = 20;
constexpr int ProfileCount = 6;
constexpr int BlockSize = 64;

// Memory map.
constexpr uint32_t SectorSize = 0x1000;          // macro slot s at s x SectorSize
constexpr uint32_t MacroRegionMask = 0x7F000;    // an erase of a slot above 127 wraps into the region
constexpr int MacroSlots = 100;
constexpr uint32_t FunctionBlockBase = 0x07F000;  // basic function i at base + 64 i
constexpr int MaxFunctionBlocks = 64;             // up to 0x07FFFF
constexpr uint32_t DirectoryBase = 0xFF0000;      // page n at base + 128 n
constexpr int DirectoryPageSize = 128;
constexpr int DirectoryPageCount = 13;
constexpr int DirectoryEntrySize = 16;
constexpr int EntriesPerPage = DirectoryPageSize / DirectoryEntrySize;

Command StatusCommand();
Command SelectProfileCommand(int profile);
Command ReadProfilesCommand();
Command WriteProfilesCommand();
Command ReadKeyRecordCommand(int key);
Command WriteKeyRecordCommand(int key);
Command ReadMemoryCommand(uint32_t address);
Command WriteMemoryCommand(uint32_t address);
Command EraseCommand(uint32_t address);

// Where basic-function block i and macro sector s start.
constexpr uint32_t FunctionBlockAddress(int i) { return FunctionBlockBase + 64u * static_cast<uint32_t>(i); }
constexpr uint32_t MacroSectorAddress(int s) { return static_cast<uint32_t>(s) * SectorSize; }
constexpr uint32_t DirectoryPageAddress(int n) { return DirectoryBase + DirectoryPageSize * static_cast<uint32_t>(n); }

}  // namespace keyboard::holtek
