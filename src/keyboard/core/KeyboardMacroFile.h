#pragma once
// The keyboard macro file: an INI file whose section "MacroK" holds one
// macro as "count" = N and the keys "0" .. "N-1", each a byte in decimal.
// Byte 0 is the header of the keyboards' stream (run mode and time mode),
// then the events as the keyboards keep them, except that a mouse button or
// wheel event is its code and one 0xFF (the left-button release keeps its
// five 0xFF, which tell it from a point). No name, no icon, no filler: the
// mouse macro editor reads the same section, so the layout stays as it is.
//
// The keyboard editor also takes the mouse editor's files (section "Macro":
// run mode 4, 5 or 6, then the mouse's event codes).
//
// Both decoders read a 4096-byte import buffer: the file's first N values,
// 0xFF behind them, and 0xFF for any operand past the buffer's end.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shared/macro/EventRows.h"
#include "shared/macro/PointScaling.h"

namespace platform {
class IniFile;
}

namespace kb {

constexpr const char* KeyboardFileSection = "MacroK";
constexpr const char* MouseFileSection = "Macro";
constexpr int MacroFileBufferSize = 4096;
using MacroFileBuffer = std::array<uint8_t, MacroFileBufferSize>;

// The file's bytes: the header (0xFF for modes outside 0..2), then every
// row's bytes in list order; rows of no event add nothing.
std::vector<uint8_t> ExportFileBytes(int runMode, int timeMode, const std::vector<macro::EventRow>& rows,
                                     const std::function<macro::ScreenSize()>& screen);

enum class ExportResult {
    Written,
    NothingToWrite,  // two bytes or fewer: no file, an old one stays as it was
    TooLong,         // more than 4096 bytes: no file, an old one stays as it was
    Failed,          // the file could not be written; an old one stays as it was
};

// Writes the bytes as the file's whole text through the platform's file
// writer (a temporary file renamed over the chosen name).
ExportResult WriteExportFile(const std::string& fileName, const std::vector<uint8_t>& bytes);

// What an import file holds.
struct ImportFile {
    enum Kind { Keyboard, Mouse, Unreadable } kind = Unreadable;
    int count = 0;               // the values taken, 0..4096
    MacroFileBuffer buffer{};    // those values, 0xFF behind them
};

// "MacroK" when its count is not 0, else "Macro" when the file has that
// section (a count of 0 there is an empty mouse macro). Unreadable: neither,
// or the section's count is below 0 or above 4096.
ImportFile ReadImportFile(const platform::IniFile& ini);

// Rows and modes a decoder found. A mode left empty keeps the editor's.
struct ImportedMacro {
    std::optional<int> RunMode;
    std::optional<int> TimeMode;
    std::optional<int> FixedDelay;
    std::vector<macro::EventRow> Rows;
};

// Byte 0 one of the nine headers sets both modes; events from byte 1 while
// the position is below `count`. Every delay becomes the fixed delay. The
// keyboards' own reader (DecodeMacroBytes) reads it, with the file's steps.
ImportedMacro DecodeKeyboardExport(const MacroFileBuffer& buffer, int count, const macro::MacroTexts& texts,
                                   macro::ScreenSize screen);

// Byte 0 of 4, 5, 6 sets run mode 0, 1, 2. The time mode is 0 without a
// delay; with delays it is 2 when the last delay equals the first non-zero
// one (which becomes the fixed delay), else 1.
ImportedMacro DecodeMouseExport(const MacroFileBuffer& buffer, int count, const macro::MacroTexts& texts,
                                macro::ScreenSize screen);

}  // namespace kb
