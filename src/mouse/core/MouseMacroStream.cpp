/*
 * Holds the table of button and wheel codes and the writer that appends macro events as bytes. The
 * larger writer methods are all built on Byte, which returns the writer so that calls can be
 * chained. Nothing adds the end byte by itself; the caller has to call End.
 */
#include "mouse/core/MouseMacroStream.h"

namespace mouse {

// Button codes are the down or up base plus the mask: right down is 0x20 + 0x02 = 0x22, right up
// 0x42. The order is the event index, so it must stay in step with the mouse rows.
const uint8_t MouseEventCodes[MouseEventCount] = {
    0x21, 0x41, 0x22, 0x42, 0x24, 0x44, 0x28, 0x48, 0x30, 0x50, StreamCode::WheelDown, StreamCode::WheelUp,
};

bool IsMacroRunMode(int value) { return value >= RunOnce && value <= RepeatReleaseStop; }

int MouseEventIndexOfCode(int code) {
    for (int i = 0; i < MouseEventCount; ++i)
        if (MouseEventCodes[i] == code) return i;
    return -1;
}

MacroStreamWriter& MacroStreamWriter::Byte(uint8_t value) {
    bytes_.push_back(value);
    return *this;
}

MacroStreamWriter& MacroStreamWriter::KeyDown(int usage) {
    return Byte(StreamCode::KeyDown).Byte(static_cast<uint8_t>(usage));
}

MacroStreamWriter& MacroStreamWriter::KeyUp(int usage) {
    return Byte(StreamCode::KeyUp).Byte(static_cast<uint8_t>(usage));
}

MacroStreamWriter& MacroStreamWriter::ConsumerDown(int usage) {
    return Byte(StreamCode::Consumer).Byte(static_cast<uint8_t>(usage)).Byte(static_cast<uint8_t>(usage >> 8));
}

MacroStreamWriter& MacroStreamWriter::ConsumerUp() { return Byte(StreamCode::Consumer).Byte(0).Byte(0); }

MacroStreamWriter& MacroStreamWriter::Wait(int ms) {
    // Wait(255) gives 88 FF, and Wait(1000) gives 89 E8 03.
    if (ms <= 255) return Byte(StreamCode::ShortWait).Byte(static_cast<uint8_t>(ms));
    return Byte(StreamCode::LongWait).Byte(static_cast<uint8_t>(ms)).Byte(static_cast<uint8_t>(ms >> 8));
}

MacroStreamWriter& MacroStreamWriter::Point(int x, int y, ScreenSize screen) {
    uint8_t lo = 0, hi = 0;
    Byte(StreamCode::Point);
    // lo and hi serve both coordinates, so x must be appended before y is computed.
    PointValueBytes(PointValue(x, screen.width), lo, hi);
    Byte(lo).Byte(hi);
    PointValueBytes(PointValue(y, screen.height), lo, hi);
    return Byte(lo).Byte(hi);
}

}  // namespace mouse
