#pragma once
// The keyboard's macro directory: 13 pages of 128 bytes, eight 16-byte
// entries each; entry e of page n describes macro slot 8n + e:
//   byte 0      icon (MacroIconNumber)
//   bytes 1..11 name, zero-padded when shorter
//   12..15      kept as read
// An entry is written with the name's first bytes and zeros behind them;
// bytes 12..15 stay as they are.
// An entry reads as empty (name "", Used 255) when its name is empty (the
// macro editor empties an entry with zeros) or when it is erased memory
// (icon and name all FF; the icon then reads 255). A name "0" gives Used 0.
#include <cstdint>
#include <string>

#include "keyboard/core/HoltekCommands.h"

struct Vexa_Struct_Macro {
    int Used = 0;      // 1 used, 255 empty, 0 for the name "0"
    std::string Name;  // empty: no macro
    int Icon = 0;      // MacroIconNumber
};

namespace keyboard::holtek {

constexpr int MacroTableSize = 255;
constexpr int NameLength = 11;

Vexa_Struct_Macro DecodeDirectoryEntry(const uint8_t entry[DirectoryEntrySize]);
// Fills macros[8n .. 8n+7] from page n; table must hold 8n + 8 entries.
void DecodeDirectoryPage(const uint8_t page[DirectoryPageSize], int n, Vexa_Struct_Macro* table);
// Entry e of a page: the icon, the name's first NameLength bytes and zeros.
void EncodeDirectoryEntry(uint8_t* page, int entry, uint8_t icon, const std::string& name);
// The macro a slot holds when the page it sits in could not be read: nothing.
Vexa_Struct_Macro UnreadEntry();

}  // namespace keyboard::holtek
