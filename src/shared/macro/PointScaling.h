#pragma once
// How a screen point is stored in a macro: each coordinate scaled against
// the primary screen's size to 0..32767, so a macro replays at the same
// place on a screen of another resolution. Both macro editors read and write
// points this way.
#include <cstdint>

namespace macro {

// The primary screen's size in pixels, as the system reports it when a point
// is encoded or decoded.
struct ScreenSize {
    int width = 0;
    int height = 0;
};

// A pixel coordinate scaled against a screen dimension: pixel * 32767 / size
// in 32-bit signed arithmetic, truncated toward zero. A size of 0 or less
// gives 0 instead of dividing by it.
int32_t PointValue(int pixel, int size);
// The two operand bytes of a point value: value mod 256 and value div 256,
// each cut to 8 bits (the plain little-endian word for points on screen).
void PointValueBytes(int32_t value, uint8_t& low, uint8_t& high);
// Back from a stored value 0..65535 to pixels: the smallest pixel that
// encodes to the value, so a point read back and written again keeps its
// place on every screen size.
int PixelOfPointValue(int value, int size);

// The primary screen's size from the platform's screen stand-in.
ScreenSize PrimaryScreenSize();

}  // namespace macro
