/*
 * Converts a macro's name, icon and run mode to and from the two record layouts that mice store
 * beside the stream. Builders start from a zeroed record and copy the name in, and parsers read it
 * back up to the first zero or the field's end. The parsers take a bare pointer, so the caller
 * must supply a full record.
 */
#include "mouse/core/MouseMacroInfo.h"

#include <algorithm>
#include <cstring>

namespace mouse {

namespace {

// Writes no padding or terminator: the bytes after a short name stay as the caller zeroed them.
void CopyName(const std::string& name, uint8_t* field, int width) {
    const int n = std::min<int>(static_cast<int>(name.size()), width);
    if (n > 0) std::memcpy(field, name.data(), static_cast<size_t>(n));
}

std::string NameOf(const uint8_t* field, int width) {
    // The width test comes first because a name that fills its field has no zero to stop at.
    int n = 0;
    while (n < width && field[n] != 0) ++n;
    return std::string(reinterpret_cast<const char*>(field), static_cast<size_t>(n));
}

}  // namespace

std::array<uint8_t, MemoryImageMacroInfoSize> BuildMemoryImageMacroInfo(uint8_t runMode, int icon,
                                                                        const std::string& name) {
    std::array<uint8_t, MemoryImageMacroInfoSize> record{};
    record[0] = runMode;
    record[1] = static_cast<uint8_t>(icon);
    CopyName(name, record.data() + 2, MemoryImageMacroNameSize);
    return record;
}

MacroInfoFields ParseMemoryImageMacroInfo(const uint8_t* record) {
    MacroInfoFields f;
    f.runMode = record[0];
    f.icon = record[1];
    f.name = NameOf(record + 2, MemoryImageMacroNameSize);
    return f;
}

std::vector<uint8_t> BuildCommandMacroInfo(int infoSize, const std::string& name, int icon) {
    if (infoSize < 1) return {};
    std::vector<uint8_t> record(static_cast<size_t>(infoSize), 0);
    // With infoSize 31 the name may take bytes 0 to 29, and byte 30 is left for the icon.
    CopyName(name, record.data(), infoSize - 1);
    record[static_cast<size_t>(infoSize - 1)] = static_cast<uint8_t>(icon);
    return record;
}

MacroInfoFields ParseCommandMacroInfo(const uint8_t* record, int infoSize) {
    MacroInfoFields f;
    if (infoSize < 1) return f;
    f.name = NameOf(record, infoSize - 1);
    f.icon = record[infoSize - 1];
    return f;
}

// The first name byte alone decides, so a record with an icon but an empty name also counts as
// empty.
bool IsEmptyCommandMacroInfo(const uint8_t* record) { return record[0] == 0; }

std::string CutName(const std::string& name, int width) {
    return name.substr(0, static_cast<size_t>(std::max(width, 0)));
}

}  // namespace mouse
