/*
 * Turns the editor's event rows into the bytes of a macro stream and reads such a stream back into
 * rows. Encoding goes row by row through AppendRowBytes, which the length count also uses, so
 * counted and written sizes agree. Decoding looks up the operand count of each code first and
 * builds a row only when all its bytes are there. What it can't read is kept raw in a last special
 * row, which encodes to the same bytes.
 */
#include "mouse/core/MouseMacroCodec.h"

#include <algorithm>

#include "mouse/core/MouseMacroStream.h"

namespace mouse {

using macro::EventRow;
using macro::RowKind;

uint8_t RunModeByte(int runModeIndex) {
    return runModeIndex >= 0 && runModeIndex <= 2 ? static_cast<uint8_t>(RunOnce + runModeIndex) : 0;
}

int RunModeIndexOf(int runMode) { return IsMacroRunMode(runMode) ? runMode - RunOnce : -1; }

void ShowRunMode(MouseMacroEditorData& data, int runMode) {
    const int index = RunModeIndexOf(runMode);
    if (index >= 0) data.RunModeIndex = index;
}

// A special row's raw bytes bypass the writer. A row of kind Other, or a mouse event outside the
// code table, adds nothing. Bytes are appended, so what out already holds stays.
void AppendRowBytes(const EventRow& row, macro::ScreenSize screen, std::vector<uint8_t>& out) {
    MacroStreamWriter w;
    switch (row.kind) {
        case RowKind::KeyDown:
            if (row.consumer) w.ConsumerDown(row.usage);
            else w.KeyDown(row.usage);
            break;
        case RowKind::KeyUp:
            if (row.consumer) w.ConsumerUp();
            else w.KeyUp(row.usage);
            break;
        case RowKind::MediaKeyUp: w.ConsumerUp(); break;
        case RowKind::Mouse:
            if (row.event >= 0 && row.event < MouseEventCount) w.Byte(MouseEventCodes[row.event]);
            break;
        case RowKind::Point: w.Point(row.x, row.y, screen); break;
        case RowKind::Delay: w.Wait(row.ms); break;
        case RowKind::Special: out.insert(out.end(), row.raw.begin(), row.raw.end()); return;
        case RowKind::Other: return;
    }
    out.insert(out.end(), w.Bytes().begin(), w.Bytes().end());
}

// Encodes the row into a scratch vector and measures it. An empty screen size is enough, as a
// point takes its code and four operand bytes whatever the screen.
int RowStreamSize(const EventRow& row) {
    std::vector<uint8_t> bytes;
    AppendRowBytes(row, {}, bytes);
    return static_cast<int>(bytes.size());
}

std::vector<uint8_t> EncodeMacro(const MouseMacroEditorData& data, macro::ScreenSize screen, bool withLead) {
    std::vector<uint8_t> out;
    if (withLead) out.push_back(RunModeByte(data.RunModeIndex));
    for (const EventRow& row : data.List.Rows()) AppendRowBytes(row, screen, out);
    out.push_back(StreamCode::End);
    return out;
}

int CountStreamLength(const macro::EventList& list) {
    int length = 2;
    for (const EventRow& row : list.Rows()) length += RowStreamSize(row);
    return length;
}

void UpdateStreamLength(MouseMacroEditorData& data) { data.StreamLength = CountStreamLength(data.List); }

namespace {

// Operand bytes after each code; -1 for a code without a row.
int OperandCount(uint8_t code) {
    // DecodeStream steps by this count and RowOf reads that many bytes, so a new code needs its
    // case in both switches.
    switch (code) {
        case StreamCode::KeyDown:
        case StreamCode::KeyUp:
        case StreamCode::ShortWait: return 1;
        case StreamCode::Consumer:
        case StreamCode::LongWait: return 2;
        case StreamCode::Point: return 4;
        default: return MouseEventIndexOfCode(code) >= 0 ? 0 : -1;
    }
}

// Expects e[0] to be a code OperandCount accepts, with its operands inside the buffer;
// DecodeStream checks both first. The default case therefore gets a valid mouse event index.
EventRow RowOf(const MouseMacroEditorData& data, const uint8_t* e, macro::ScreenSize screen) {
    const macro::MacroTexts& texts = data.Texts.List;
    switch (e[0]) {
        case StreamCode::KeyDown:
        case StreamCode::KeyUp: {
            EventRow row = e[0] == StreamCode::KeyDown ? macro::KeyDownRow(texts, macro::KeyNameOfUsage(e[1]), e[1])
                                                       : macro::KeyUpRow(texts, macro::KeyNameOfUsage(e[1]), e[1]);
            // AppendRowBytes picks the consumer code by this flag; if it were set, the key would
            // be written back as 0x85 instead of 0x83 or 0x84.
            row.consumer = false;  // stored as a keyboard key: stays one
            return row;
        }
        case StreamCode::Consumer:
            if (e[1] == 0) return macro::MediaKeyUpRow(texts);
            return macro::MediaKeyDownRow(texts, e[1] | e[2] << 8);
        case StreamCode::ShortWait: return macro::DelayRow(texts, e[1]);
        // Low byte first: 0x2C 0x01 gives 44 + 256 = 300 ms.
        case StreamCode::LongWait: return macro::DelayRow(texts, e[1] | e[2] << 8);
        case StreamCode::Point:
            return macro::PointRow(PixelOfPointValue(e[1] | e[2] << 8, screen.width),
                                   PixelOfPointValue(e[3] | e[4] << 8, screen.height));
        default: return macro::MouseRow(texts, MouseEventIndexOfCode(e[0]));
    }
}

}  // namespace

void DecodeStream(MouseMacroEditorData& data, const std::vector<uint8_t>& buffer, int start,
                  macro::ScreenSize screen) {
    const int size = static_cast<int>(buffer.size());
    int p = std::max(start, 0);
    while (p < size) {
        const uint8_t code = buffer[static_cast<size_t>(p)];
        if (code == StreamCode::End) return;
        const int operands = OperandCount(code);
        // The last operand sits at p + operands, which must be below size: a long wait at 8 in a
        // 10-byte buffer needs index 10, so it counts as cut off.
        if (operands < 0 || p + operands >= size) {
            const auto from = buffer.begin() + p;
            const auto end = std::find(from, buffer.end(), StreamCode::End);
            data.SpecialBuffer = buffer;
            const auto firstZero = std::find(buffer.begin(), buffer.end(), StreamCode::End);
            if (firstZero != buffer.end()) data.SpecialLength = static_cast<int>(firstZero - buffer.begin());
            EventRow row = macro::SpecialRow(data.Texts.List, std::vector<uint8_t>(from, end));
            // The end byte is not part of raw, so only the kept bytes are counted here;
            // EncodeMacro puts an end byte back itself.
            data.StreamLength += static_cast<int>(row.raw.size());
            data.List.Append(std::move(row));
            ++data.LastEntryIndex;
            return;
        }
        data.List.Append(RowOf(data, &buffer[static_cast<size_t>(p)], screen));
        data.StreamLength += 1 + operands;
        ++data.LastEntryIndex;
        p += 1 + operands;
    }
}

}  // namespace mouse
