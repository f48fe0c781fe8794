#pragma once
// The byte stream a mouse plays for a macro (and, on the command models, for
// a button's function script): events of one code byte and their operands,
// multi-byte operands low byte first, ended by 0x00. On the command models
// and in macro files the stream starts with the macro's run mode.
#include <cstdint>
#include <optional>
#include <vector>

#include "shared/macro/PointScaling.h"

namespace mouse {

namespace StreamCode {
constexpr uint8_t End = 0x00;
constexpr uint8_t ButtonDown = 0x20;  // + button mask
constexpr uint8_t ButtonUp = 0x40;    // + button mask
constexpr uint8_t WheelUp = 0x61;
constexpr uint8_t WheelDown = 0x7F;
constexpr uint8_t KeyDown = 0x83;     // + keyboard usage (1 byte)
constexpr uint8_t KeyUp = 0x84;       // + keyboard usage (1 byte)
constexpr uint8_t Consumer = 0x85;    // + consumer usage (2 bytes); 0 0 = released
constexpr uint8_t ShortWait = 0x88;   // + ms 0..255 (1 byte)
constexpr uint8_t LongWait = 0x89;    // + ms 256..65535 (2 bytes)
constexpr uint8_t Point = 0xA0;       // + x (2 bytes), y (2 bytes), scaled to 0..32767
}  // namespace StreamCode

namespace ButtonMask {
constexpr uint8_t Left = 0x01;
constexpr uint8_t Right = 0x02;
constexpr uint8_t Middle = 0x04;
constexpr uint8_t Button4 = 0x08;  // thumb 1
constexpr uint8_t Button5 = 0x10;  // thumb 2
}  // namespace ButtonMask

// The run mode of a stored macro. 0 marks an empty slot in the page's macro
// table; the macro editor holds the mode as an index 0..2 (mode - 4).
enum MacroRunMode : uint8_t {
    RunOnce = 4,
    Repeat = 5,
    RepeatReleaseStop = 6,
};
bool IsMacroRunMode(int value);

// The twelve mouse and wheel events in the order of the macro editor's mouse
// texts: left, right, middle, button 4, button 5 (each down, then up), wheel
// down, wheel up.
constexpr int MouseEventCount = 12;
extern const uint8_t MouseEventCodes[MouseEventCount];
// Position of a code in MouseEventCodes; -1 for any other byte.
int MouseEventIndexOfCode(int code);

// Points are scaled as both macro editors do it.
using macro::PixelOfPointValue;
using macro::PointValue;
using macro::PointValueBytes;
using macro::ScreenSize;

// Appends events to a stream.
class MacroStreamWriter {
public:
    MacroStreamWriter() = default;
    // Starts with the run-mode lead byte.
    explicit MacroStreamWriter(uint8_t leadByte) { bytes_.push_back(leadByte); }

    MacroStreamWriter& Byte(uint8_t value);
    MacroStreamWriter& ButtonDown(uint8_t mask) { return Byte(StreamCode::ButtonDown + mask); }
    MacroStreamWriter& ButtonUp(uint8_t mask) { return Byte(StreamCode::ButtonUp + mask); }
    MacroStreamWriter& WheelUp() { return Byte(StreamCode::WheelUp); }
    MacroStreamWriter& WheelDown() { return Byte(StreamCode::WheelDown); }
    MacroStreamWriter& KeyDown(int usage);
    MacroStreamWriter& KeyUp(int usage);
    MacroStreamWriter& ConsumerDown(int usage);
    MacroStreamWriter& ConsumerUp();
    // 0x88 n up to 255 ms, 0x89 lo hi above. The form follows the whole
    // value, as the editor's stream length count does; values outside
    // 0..65535 only have their operand bytes cut to 8 bits each.
    MacroStreamWriter& Wait(int ms);
    MacroStreamWriter& Point(int x, int y, ScreenSize screen);
    MacroStreamWriter& End() { return Byte(StreamCode::End); }

    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace mouse
