/*
 * Turns the editor's rows into the macro file's text, and reads such a file, or one of the mouse
 * editor's, back into rows. For export, ExportFileBytes builds the bytes, then WriteExportFile
 * checks their number and writes them. For import, ReadImportFile fills a buffer and reports its
 * kind, which tells whether DecodeKeyboardExport or DecodeMouseExport fits. Both decoders read
 * through At, so an event cut off at the buffer's end gets erased operands.
 */
#include "keyboard/core/KeyboardMacroFile.h"

#include <algorithm>

#include "keyboard/core/KeyboardMacroStream.h"
#include "mouse/core/MouseMacroStream.h"
#include "platform/FileWrite.h"
#include "platform/IniFile.h"
#include "shared/macro/CountedValues.h"

namespace kb {

namespace {

// The buffer's byte at p; past its end the import reads erased bytes.
uint8_t At(const MacroFileBuffer& buffer, int p) {
    return p >= 0 && p < MacroFileBufferSize ? buffer[static_cast<size_t>(p)] : 0xFF;
}

macro::EventRow PointRowIn(const MacroFileBuffer& buffer, int p, macro::ScreenSize screen) {
    return PointRowOfBytes(At(buffer, p), At(buffer, p + 1), At(buffer, p + 2), At(buffer, p + 3), screen);
}

}  // namespace

std::vector<uint8_t> ExportFileBytes(int runMode, int timeMode, const std::vector<macro::EventRow>& rows,
                                     const std::function<macro::ScreenSize()>& screen) {
    std::vector<uint8_t> bytes{MacroHeaderByte(runMode, timeMode).value_or(0xFF)};
    for (const macro::EventRow& row : rows) {
        // A wheel notch down arrives as 50 FF FF FF FF FF and is cut to 50 FF. A mouse row with an
        // unknown event has no bytes, and the size test keeps resize from growing it to two zeros.
        std::vector<uint8_t> event = EncodeMacroRow(row, screen);
        // A button or wheel event is its code and one filler byte; the
        // left-button release keeps all five, or it would read as a point.
        if (row.kind == macro::RowKind::Mouse && row.event != macro::LU && event.size() > 2) event.resize(2);
        bytes.insert(bytes.end(), event.begin(), event.end());
    }
    return bytes;
}

ExportResult WriteExportFile(const std::string& fileName, const std::vector<uint8_t>& bytes) {
    // The header takes one byte and the shortest event two, so a list with an event has at least
    // three.
    if (bytes.size() <= 2) return ExportResult::NothingToWrite;
    if (bytes.size() > static_cast<size_t>(MacroFileBufferSize)) return ExportResult::TooLong;
    const std::string text = macro::CountedValuesText(KeyboardFileSection, bytes);
    return platform::WriteFileWhole(fileName, text) ? ExportResult::Written : ExportResult::Failed;
}

ImportFile ReadImportFile(const platform::IniFile& ini) {
    ImportFile file;
    file.buffer.fill(0xFF);
    const char* section = KeyboardFileSection;
    ImportFile::Kind kind = ImportFile::Keyboard;
    // A negative count is not 0, so it stays with this section and ends as Unreadable below.
    if (ini.ReadInteger(section, "count", 0) == 0) {
        if (!ini.SectionExists(MouseFileSection)) return file;
        section = MouseFileSection;
        kind = ImportFile::Mouse;
    }
    const int count = ini.ReadInteger(section, "count", 0);
    // Checked before the copy because the buffer has room for 4096 values; kind is still
    // Unreadable on this return.
    if (count < 0 || count > MacroFileBufferSize) return file;
    const macro::CountedValues read = macro::ReadCountedValues(ini, section, count);
    std::copy(read.values.begin(), read.values.end(), file.buffer.begin());
    file.count = count;
    file.kind = kind;
    return file;
}

ImportedMacro DecodeKeyboardExport(const MacroFileBuffer& buffer, int count, const macro::MacroTexts& texts,
                                   macro::ScreenSize screen) {
    const DecodedMacro decoded =
        DecodeMacroBytes([&](int p) { return At(buffer, p); }, 1, count, FileEventSteps, texts, screen);
    ImportedMacro out;
    // An unknown header leaves both modes empty while the events are still read.
    if (decoded.Modes) {
        out.RunMode = decoded.Modes->RunMode;
        out.TimeMode = decoded.Modes->TimeMode;
    }
    out.FixedDelay = decoded.FixedDelay;
    out.Rows = decoded.Rows;
    return out;
}

ImportedMacro DecodeMouseExport(const MacroFileBuffer& buffer, int count, const macro::MacroTexts& texts,
                                macro::ScreenSize screen) {
    ImportedMacro out;
    const int lead = At(buffer, 0);
    if (mouse::IsMacroRunMode(lead)) out.RunMode = lead - mouse::RunOnce;
    int timeMode = 0;
    int held = 0;  // 0: no delay held yet
    int matches = 0;
    // The loop's own step passes the code, so the branches add just the operands they used, and an
    // unknown byte is skipped alone.
    for (int p = 1; p < count; ++p) {
        const uint8_t code = At(buffer, p);
        if (code == mouse::StreamCode::KeyDown || code == mouse::StreamCode::KeyUp) {
            out.Rows.push_back(KeyRowOfUsage(texts, code == mouse::StreamCode::KeyDown, At(buffer, p + 1)));
            p += 1;
        } else if (code == mouse::StreamCode::Consumer) {
            out.Rows.push_back(ConsumerRowOf(texts, At(buffer, p + 1), At(buffer, p + 2)));
            p += 2;
        } else if (code == mouse::StreamCode::Point) {
            out.Rows.push_back(PointRowIn(buffer, p + 1, screen));
            p += 4;
        } else if (code == mouse::StreamCode::ShortWait || code == mouse::StreamCode::LongWait) {
            const bool longDelay = code == mouse::StreamCode::LongWait;
            // Low byte first, unlike the keyboard's own long delay: 2C 01 is 44 + 256 = 300 ms.
            const int ms = longDelay ? At(buffer, p + 1) + 256 * At(buffer, p + 2) : At(buffer, p + 1);
            out.Rows.push_back(macro::DelayRow(texts, ms));
            timeMode = 1;
            // Delays of 50, 80, 50 leave matches at 1, so the time mode is 2 with 50 fixed; 50, 80
            // leave it at 0, so the mode is 1 with FixedDelay still 50.
            if (held == 0 || ms == held) {
                ++matches;
                held = ms;
                out.FixedDelay = ms;
            } else {
                matches = 0;
            }
            p += longDelay ? 2 : 1;
        } else if (const int event = mouse::MouseEventIndexOfCode(code); event >= 0) {
            out.Rows.push_back(macro::MouseRow(texts, event));
        }
    }
    out.TimeMode = matches != 0 ? 2 : timeMode;
    return out;
}

}  // namespace kb
