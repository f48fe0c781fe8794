/*
 * Converts between the 16-byte entries of a directory page and the macro table. Pages are decoded
 * whole, but entries are encoded one at a time into a page the caller already holds.
 */
#include "keyboard/core/HoltekDirectory.h"

#include <algorithm>
#include <cstring>

namespace keyboard::holtek {

Vexa_Struct_Macro DecodeDirectoryEntry(const uint8_t entry[DirectoryEntrySize]) {
    Vexa_Struct_Macro m;
    // Icon and name must both be all FF; an icon of 0xFF with a real name is still a macro.
    bool erased = entry[0] == 0xFF;
    for (int i = 1; i <= NameLength; ++i) erased = erased && entry[i] == 0xFF;
    if (erased) return {255, "", 255};

    m.Icon = entry[0];
    for (int i = 1; i <= NameLength && entry[i] != 0; ++i) m.Name += static_cast<char>(entry[i]);
    if (m.Name.empty()) m.Used = 255;
    else m.Used = m.Name == "0" ? 0 : 1;
    return m;
}

void DecodeDirectoryPage(const uint8_t page[DirectoryPageSize], int n, Vexa_Struct_Macro* table) {
    for (int e = 0; e < EntriesPerPage; ++e) table[8 * n + e] = DecodeDirectoryEntry(page + DirectoryEntrySize * e);
}

void EncodeDirectoryEntry(uint8_t* page, int entry, uint8_t icon, const std::string& name) {
    uint8_t* e = page + DirectoryEntrySize * entry;
    e[0] = icon;
    // Clearing first keeps the tail of a longer old name from surviving behind a shorter one.
    std::memset(e + 1, 0, NameLength);
    std::copy_n(name.begin(), std::min<size_t>(name.size(), NameLength), e + 1);
}

Vexa_Struct_Macro UnreadEntry() { return {255, "", 255}; }

}  // namespace keyboard::holtek
