/*
 * Turns the editor's event list into the text of an export file, and a raw macro into a single
 * list row. ExportMacro builds the complete text through ExportText before it writes anything,
 * while ShowSpecialFunction works from SpecialBuffer and SpecialLength, which must be set before
 * it is called.
 */
#include "mouse/core/MouseMacroFile.h"

#include <algorithm>

#include "mouse/core/MouseMacroCodec.h"
#include "platform/FileWrite.h"
#include "shared/macro/CountedValues.h"

namespace mouse {

std::string ExportText(const MouseMacroEditorData& data, macro::ScreenSize screen) {
    const std::vector<uint8_t> stream = EncodeMacro(data, screen, true);
    // Two bytes are just the run mode and the end byte, so a list without events exports nothing.
    if (stream.size() <= 2) return {};
    std::string text = macro::CountedValuesText("Macro", stream);
    const auto& rows = data.List.Rows();
    if (std::any_of(rows.begin(), rows.end(),
                    [](const macro::EventRow& r) { return r.kind == macro::RowKind::Special; }))
        text += "[SpecialMacro]\nindex=1\n";
    return text;
}

ExportResult ExportMacro(const MouseMacroEditorData& data, macro::ScreenSize screen, const std::string& fileName) {
    const std::string text = ExportText(data, screen);
    if (text.empty()) return ExportResult::NothingToWrite;
    return platform::WriteFileWhole(fileName, text) ? ExportResult::Written : ExportResult::Failed;
}

void ShowSpecialFunction(MouseMacroEditorData& data) {
    data.List.Clear();
    const int length = std::clamp(data.SpecialLength, 0, static_cast<int>(data.SpecialBuffer.size()));
    std::vector<uint8_t> values(data.SpecialBuffer.begin(), data.SpecialBuffer.begin() + length);
    if (!values.empty()) {
        const int index = RunModeIndexOf(values[0]);
        if (index >= 0) data.RunModeIndex = index;
        // Value 0 is dropped even when it is no run mode. The bytes 05 83 04 00 set index 1 and
        // leave 83 04 for the row.
        values.erase(values.begin());
    }
    if (!values.empty() && values.back() == 0x00) values.pop_back();
    data.List.Append(macro::SpecialRow(data.Texts.List, std::move(values)));
    UpdateStreamLength(data);
}

}  // namespace mouse
