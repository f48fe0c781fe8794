#include "shared/macro/PointScaling.h"

#include "platform/Screen.h"

namespace macro {

int32_t PointValue(int pixel, int size) {
    if (size <= 0) return 0;
    return static_cast<int32_t>(static_cast<int64_t>(pixel) * 32767 / size);
}

void PointValueBytes(int32_t value, uint8_t& low, uint8_t& high) {
    low = static_cast<uint8_t>(value % 256);
    high = static_cast<uint8_t>(value / 256);
}

int PixelOfPointValue(int value, int size) {
    if (value <= 0 || size <= 0) return 0;
    // Rounded up: the encoding truncates, so the pixel that gave this value
    // is the first whose scaled value reaches it. Adding 1 to the truncated
    // quotient instead would move every value that divides exactly by one
    // pixel (y = 150 on a screen 1050 high is stored as 4681 and would come
    // back as 151).
    const int64_t scaled = static_cast<int64_t>(value) * size;
    return static_cast<int>((scaled + 32766) / 32767);
}

ScreenSize PrimaryScreenSize() {
    const platform::ScreenPoint size = platform::Screen().PrimaryScreenSize();
    return {size.x, size.y};
}

}  // namespace macro
