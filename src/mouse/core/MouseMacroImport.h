#pragma once
// Reading a macro file into the mouse macro editor: a mouse macro file
// (section "Macro": run mode, mouse macro stream, end byte) or a keyboard
// macro file (section "MacroK": header byte, keyboard macro stream).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mouse/core/MouseMacroEditorData.h"
#include "mouse/core/MousePageData.h"
#include "shared/macro/PointScaling.h"

namespace platform {
class IniFile;
}

namespace mouse {

// "Macro" values into rows: value 0 is the run mode (4, 5, 6; others leave
// it), then events up to the first 0x00. Unknown codes are skipped one byte
// at a time; an event whose operands the values cut off adds no row.
void DecodeMacroFile(MouseMacroEditorData& data, const std::vector<uint8_t>& values, macro::ScreenSize screen);
// "MacroK" values into rows: the header gives run mode, time mode and
// FixedDelayPending; every value up to the end is read (0x00 and the 0xFF
// filler are skipped).
void DecodeKeyboardMacroFile(MouseMacroEditorData& data, const std::vector<uint8_t>& values,
                             macro::ScreenSize screen);

struct ImportResult {
    bool imported = false;            // false: the file holds no macro; nothing changed
    std::optional<std::string> name;  // the file's name for the macro, when it gives one
};

// Takes "Macro" when its count is above 0, else "MacroK" when its count is
// above 0. Values taken: the count, or MacroDataSize - 1 when the count is
// larger than MacroDataSize. They go to SpecialBuffer and SpecialLength
// first; "SpecialMacro" "index" not 0 keeps them as one raw row. The name is
// the file's "Name" unless it is "----", kept to letters, digits and blanks
// and cut to nameLength. Edited is the caller's.
ImportResult ImportMacroFile(MouseMacroEditorData& data, const platform::IniFile& ini, int macroDataSize,
                             int nameLength, macro::ScreenSize screen);

// Whether the list is a raw macro: its first row is the special row.
bool StartsWithSpecialRow(const MouseMacroEditorData& data);

}  // namespace mouse
