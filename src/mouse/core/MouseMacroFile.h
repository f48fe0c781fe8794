#pragma once
// The mouse macro export file: an INI file whose section "Macro" holds the
// stream with its run-mode lead byte as "count" and "0" .. "count-1", on both
// mouse families. A list holding raw bytes (a special row) also gets
// "SpecialMacro" "index" = 1, so an import keeps those bytes as they are.
#include <string>

#include "mouse/core/MouseMacroEditorData.h"
#include "shared/macro/PointScaling.h"

namespace mouse {

enum class ExportResult {
    Written,
    NothingToWrite,  // the list gives no event byte: no file is written
    Failed,          // the file could not be written; an old one stays as it was
};

// Writes the whole file at once through the platform's file writer, so a
// failure never leaves a part of it and never loses the file it replaces.
ExportResult ExportMacro(const MouseMacroEditorData& data, macro::ScreenSize screen, const std::string& fileName);

// The file's text, as ExportMacro writes it; empty when there is nothing to
// write.
std::string ExportText(const MouseMacroEditorData& data, macro::ScreenSize screen);

// Shows the raw macro in SpecialBuffer (SpecialLength values, as a file gave
// them) as the list's one row: a run mode 4, 5 or 6 in value 0 becomes the
// run mode; the row holds the values after it, without a final end byte.
void ShowSpecialFunction(MouseMacroEditorData& data);

}  // namespace mouse
