/*
 * Converts the logo between the editor's column order and the mouse's pages of eight rows, and
 * picks lit pixels by brightness. Pack and Unpack use the same index arithmetic, so a change to
 * one needs the matching change in the other.
 */
#include "mouse/core/OledLogoImage.h"

#include <optional>

#include "platform/IniFile.h"
#include "platform/StrToInt.h"

namespace mouse::logo {

Packed Pack(const Pixels& pixels) {
    Packed bytes{};
    for (int page = 0; page < Height / 8; ++page)
        for (int x = 0; x < Width; ++x) {
            uint8_t byte = 0;
            // Row 8 * page + i goes to bit i: pixel (3, 10) is page 1, bit 2 of byte 131.
            for (int i = 0; i < 8; ++i)
                if (pixels[size_t(PixelIndex(x, 8 * page + i))]) byte = uint8_t(byte | (1u << i));
            bytes[size_t(Width * page + x)] = byte;
        }
    return bytes;
}

Pixels Unpack(const Packed& bytes) {
    Pixels pixels{};
    for (int page = 0; page < Height / 8; ++page)
        for (int x = 0; x < Width; ++x)
            for (int i = 0; i < 8; ++i)
                pixels[size_t(PixelIndex(x, 8 * page + i))] = (bytes[size_t(Width * page + x)] >> i) & 1;
    return pixels;
}

int Brightness(uint32_t argb) {
    const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    // The weights add up to 1000 and the 500 rounds to nearest: white gives 255, pure red 76745 /
    // 1000 = 76.
    return (299 * r + 587 * g + 114 * b + 500) / 1000;
}

bool LitOnImport(uint32_t argb, int density) { return Brightness(argb) < density; }

bool LitOnGrid(uint32_t argb) { return Brightness(argb) > ShownLevel; }

int LogoAddress(const platform::IniFile& languageIni, const std::string& model) {
    const std::optional<int> address = platform::ParseInt(languageIni.ReadString(model + "-MacroCount", "Logo", ""));
    return address && *address >= 0 && *address <= MaxAddress ? *address : -1;
}

}  // namespace mouse::logo
