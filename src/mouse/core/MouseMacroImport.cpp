/*
 * Reads a mouse or keyboard macro file into the editor's event list. ImportMacroFile picks the
 * section, stores the raw values in SpecialBuffer and SpecialLength, and then hands over to one of
 * three routes: the keyboard decoder, the single raw row, or the mouse decoder. Both decoders walk
 * the values with one position that moves on by the length of each event, replace the whole list,
 * and end in Finish, which brings the stream length and last entry index in line with the new
 * rows.
 */
#include "mouse/core/MouseMacroImport.h"

#include <algorithm>
#include <cctype>

#include "mouse/core/MouseMacroCodec.h"
#include "mouse/core/MouseMacroFile.h"
#include "mouse/core/MouseMacroStream.h"
#include "platform/IniFile.h"
#include "shared/macro/CountedValues.h"

namespace mouse {

using macro::EventRow;

namespace {

constexpr const char* NoName = "----";

EventRow KeyRowOfUsage(const macro::MacroTexts& t, bool down, int usage) {
    const std::string name = macro::KeyNameOfUsage(usage);
    EventRow row = down ? macro::KeyDownRow(t, name, usage) : macro::KeyUpRow(t, name, usage);
    row.consumer = false;  // stored as a keyboard key: stays one
    return row;
}

// The low byte comes first, so E9 00 gives usage 0x00E9. The release form 0 0 names no usage,
// hence a row without one.
EventRow ConsumerRow(const macro::MacroTexts& t, uint8_t lo, uint8_t hi) {
    if (lo == 0) return macro::MediaKeyUpRow(t);
    return macro::MediaKeyDownRow(t, lo | hi << 8);
}

EventRow PointRowOf(const uint8_t* xy, macro::ScreenSize screen) {
    return macro::PointRow(PixelOfPointValue(xy[0] | xy[1] << 8, screen.width),
                           PixelOfPointValue(xy[2] | xy[3] << 8, screen.height));
}

// Runs after the last row is appended, since both values are taken from the finished list. An
// empty list gives a LastEntryIndex of -1.
void Finish(MouseMacroEditorData& data) {
    UpdateStreamLength(data);
    data.LastEntryIndex = data.List.Count() - 1;
}

// Filters before it cuts, so dropped characters use up none of the length: "My_Macro 1" with
// length 5 becomes "MyMac". The cast to unsigned char is needed because isalnum is undefined for
// negative char values.
std::string KeptName(const std::string& name, int length) {
    std::string out;
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == ' ') out += c;
    return out.substr(0, static_cast<size_t>(std::max(length, 0)));
}

}  // namespace

void DecodeMacroFile(MouseMacroEditorData& data, const std::vector<uint8_t>& values, macro::ScreenSize screen) {
    const macro::MacroTexts& t = data.Texts.List;
    data.List.Clear();
    if (!values.empty()) {
        const int index = RunModeIndexOf(values[0]);
        if (index >= 0) data.RunModeIndex = index;
    }
    const size_t n = values.size();
    // Value 0 was the run mode, so events start at 1 even when that value was not recognised.
    size_t p = 1;
    // True when the code at p has that many values after it. With n = 3 and p = 1, has(1) holds
    // and has(2) does not. Each read past p depends on this test.
    const auto has = [&](size_t operands) { return p + operands < n; };
    while (p < n) {
        const uint8_t code = values[p];
        if (code == StreamCode::End) break;
        size_t take = 1;
        switch (code) {
            case StreamCode::KeyDown:
            case StreamCode::KeyUp:
                take = 2;
                if (has(1)) data.List.Append(KeyRowOfUsage(t, code == StreamCode::KeyDown, values[p + 1]));
                break;
            case StreamCode::Consumer:
                take = 3;
                if (has(2)) data.List.Append(ConsumerRow(t, values[p + 1], values[p + 2]));
                break;
            case StreamCode::Point:
                take = 5;
                if (has(4)) data.List.Append(PointRowOf(&values[p + 1], screen));
                break;
            case StreamCode::LongWait:
                take = 3;
                // Low byte first: 89 E8 03 is 0x03E8, a wait of 1000 ms.
                if (has(2)) data.List.Append(macro::DelayRow(t, values[p + 1] | values[p + 2] << 8));
                break;
            case StreamCode::ShortWait:
                take = 2;
                if (has(1)) data.List.Append(macro::DelayRow(t, values[p + 1]));
                break;
            default:
                // Button and wheel codes carry no operands, so they share the one-byte step with
                // unknown codes, for which the index is -1 and no row is added.
                if (const int event = MouseEventIndexOfCode(code); event >= 0)
                    data.List.Append(macro::MouseRow(t, event));
                break;
        }
        // Moves on by the full event length even when its operands were cut off. That puts p
        // beyond n and ends the loop, so leftover operand bytes are not read as codes.
        p += take;
    }
    Finish(data);
}

void DecodeKeyboardMacroFile(MouseMacroEditorData& data, const std::vector<uint8_t>& values,
                             macro::ScreenSize screen) {
    const macro::MacroTexts& t = data.Texts.List;
    data.List.Clear();
    if (!values.empty()) {
        // 0x80 Run Once, 0x88 Repeat, 0x8C Repeat & Release Stop; + 0
        // measured delays, + 1 one fixed delay, + 2 none.
        const uint8_t header = values[0];
        // The low two bits hold the delay kind and the rest the run mode. Header 0x89 splits into
        // 0x88 and 1: run mode index 1, TimeMode 2 and FixedDelayPending set.
        const int mode = header & 0xFC;
        const int delays = header & 0x03;
        const int index = mode == 0x80 ? 0 : mode == 0x88 ? 1 : mode == 0x8C ? 2 : -1;
        // Both parts must be known before either is used; otherwise run mode, time mode and
        // FixedDelayPending all keep their former values.
        if (index >= 0 && delays < 3) {
            data.RunModeIndex = index;
            data.TimeMode = delays == 0 ? 1 : delays == 1 ? 2 : 0;
            data.FixedDelayPending = delays == 1;
        }
    }
    // The keyboard's own codes: button downs and ups (0x1A is left up, or a
    // point when its five bytes are not all 0xFF), wheel down and up.
    static constexpr uint8_t Downs[5] = {0x11, 0x12, 0x14, 0x18, 0x20};
    static constexpr uint8_t Ups[5] = {0x1A, 0x1B, 0x1D, 0x21, 0x29};
    const size_t n = values.size();
    size_t p = 1;
    const auto has = [&](size_t operands) { return p + operands < n; };
    while (p < n) {
        const uint8_t code = values[p];
        size_t take = 1;
        const uint8_t* down = std::find(std::begin(Downs), std::end(Downs), code);
        // 0x1A is also the first entry of Ups, so its own branch has to come before the general
        // test for button ups.
        const uint8_t* up = std::find(std::begin(Ups), std::end(Ups), code);
        if (code == 0x22 || code == 0x28) {
            take = 2;
            if (has(1)) data.List.Append(KeyRowOfUsage(t, code == 0x22, values[p + 1]));
        } else if (code == 0x32 || code == 0x52) {
            take = 3;
            if (has(2)) data.List.Append(ConsumerRow(t, values[p + 1], values[p + 2]));
        } else if (code == 0x1A) {
            take = 6;
            if (has(5)) {
                // All five operands must be 0xFF for a left release. A point is built from the
                // first four only.
                const bool release = std::all_of(&values[p + 1], &values[p + 6], [](uint8_t b) { return b == 0xFF; });
                data.List.Append(release ? macro::MouseRow(t, macro::LU) : PointRowOf(&values[p + 1], screen));
            }
        } else if (down != std::end(Downs)) {
            // A button's place in the table gives its event number, downs even and ups odd: 0x14
            // is at place 2 and gives 4, middle down, while 0x1D gives 5, middle up.
            data.List.Append(macro::MouseRow(t, 2 * static_cast<int>(down - Downs)));
        } else if (up != std::end(Ups)) {
            data.List.Append(macro::MouseRow(t, 2 * static_cast<int>(up - Ups) + 1));
        } else if (code == 0x50 || code == 0x30) {
            data.List.Append(macro::MouseRow(t, code == 0x50 ? macro::WD : macro::WU));
        } else if (code == 0x43) {
            take = 3;
            // High byte first here, unlike the mouse stream: 43 03 E8 is 1000 ms.
            if (has(2)) data.List.Append(macro::DelayRow(t, values[p + 1] << 8 | values[p + 2]));
        } else if (code == 0x41) {
            take = 2;
            if (has(1)) data.List.Append(macro::DelayRow(t, values[p + 1]));
        }
        p += take;
    }
    Finish(data);
}

ImportResult ImportMacroFile(MouseMacroEditorData& data, const platform::IniFile& ini, int macroDataSize,
                             int nameLength, macro::ScreenSize screen) {
    ImportResult result;
    std::string section = "Macro";
    if (ini.ReadInteger(section, "count", 0) <= 0) section = "MacroK";
    const int count = ini.ReadInteger(section, "count", 0);
    // Leaves before data is touched, so a file without a macro keeps the current list.
    if (count <= 0) return result;

    // The limit must not exceed macroDataSize, because the values are copied into a buffer of that
    // size below.
    const int limit = count > macroDataSize ? macroDataSize - 1 : count;
    const macro::CountedValues read = macro::ReadCountedValues(ini, section, limit);
    result.imported = true;
    const std::string name = ini.ReadString(section, "Name", NoName);
    // A missing name and "----" both leave result.name unset. A name made only of dropped
    // characters is still set, as an empty string.
    if (name != NoName) result.name = KeptName(name, nameLength);

    // Filled before the routes below because ShowSpecialFunction takes its bytes from here. The
    // buffer has the full slot size, with zeros after the values read.
    data.SpecialBuffer.assign(static_cast<size_t>(std::max(macroDataSize, 0)), 0);
    std::copy(read.values.begin(), read.values.end(), data.SpecialBuffer.begin());
    data.SpecialLength = static_cast<int>(read.values.size());
    // Tested first, so the "SpecialMacro" mark has no effect on a keyboard macro.
    if (section == "MacroK") DecodeKeyboardMacroFile(data, read.values, screen);
    else if (ini.ReadInteger("SpecialMacro", "index", 0) != 0) ShowSpecialFunction(data);
    else DecodeMacroFile(data, read.values, screen);
    return result;
}

bool StartsWithSpecialRow(const MouseMacroEditorData& data) {
    return !data.List.Empty() && data.List[0].kind == macro::RowKind::Special;
}

}  // namespace mouse
