#pragma once
// The VESPRIL's display logo: 128 x 64 one-bit pixels, kept in the mouse's
// memory as 1024 bytes, and the rules by which the logo editor turns a
// picture into lit and dark pixels.
//
// The editor holds the logo column by column (pixel (x, y) at 64x + y, 1 lit).
// The mouse keeps it as 8 pages of 128 columns: byte 128p + x holds the
// pixels (x, 8p + i), bit i (value 1 << i) for row 8p + i, set = lit.
//
// Pictures are compared by their brightness, not by their raw colour value,
// so that a dark blue counts as dark and a bright red as bright. For grey
// pixels the brightness is the grey level itself.
#include <array>
#include <cstdint>
#include <string>

namespace platform {
class IniFile;
}

namespace mouse::logo {

constexpr int Width = 128;
constexpr int Height = 64;
constexpr int PixelCount = Width * Height;
constexpr int PackedSize = 1024;

// Reading: 7 memory bytes per request, 147 requests (1029 bytes, the first
// 1024 kept), a 20 ms pause after each.
constexpr int ReadChunk = 7;
constexpr int ReadRequests = (PackedSize + ReadChunk - 1) / ReadChunk;
constexpr int ReadPauseMs = 20;
// Writing: 32 records of 32 bytes at address + 32b, a 2 ms pause after each.
constexpr int RecordSize = 32;
constexpr int Records = PackedSize / RecordSize;
constexpr int WritePauseMs = 2;
static_assert(ReadRequests == 147 && Records * RecordSize == PackedSize);

// The highest address the whole read (1029 bytes) fits below 64 KiB.
constexpr int MaxAddress = 65536 - ReadChunk * ReadRequests;

// The import threshold after every import, and the level above which a
// picture pixel shows as lit on the grid.
constexpr int DefaultDensity = 50;
constexpr int ShownLevel = 50;

using Pixels = std::array<uint8_t, PixelCount>;  // index 64x + y, 1 lit
using Packed = std::array<uint8_t, PackedSize>;

constexpr int PixelIndex(int x, int y) { return Height * x + y; }

// The logo in the mouse's form; any nonzero pixel counts as lit.
Packed Pack(const Pixels& pixels);
// The pixels of the mouse's bytes (0 or 1 each).
Pixels Unpack(const Packed& bytes);

// Brightness 0..255 of a 0xAARRGGBB colour (alpha ignored), rounded;
// grey (g, g, g) gives g.
int Brightness(uint32_t argb);
// A picture pixel lights a logo pixel on import when it is darker than the
// density (1..255): so dark parts of a picture become lit pixels.
bool LitOnImport(uint32_t argb, int density);
// A pixel of the working or default picture shows lit on the grid when it
// is brighter than ShownLevel.
bool LitOnGrid(uint32_t argb);

// Colour of a logo pixel in the editor's pictures and in an exported file.
constexpr uint32_t LitColour = 0xFFFFFFFFu;
constexpr uint32_t DarkColour = 0xFF000000u;

// The logo address of a model: [<model>-MacroCount] "Logo" of the language
// file. -1 when the key is missing, not a number, or so high that the 1029
// bytes of a read would run past 64 KiB.
int LogoAddress(const platform::IniFile& languageIni, const std::string& model);

}  // namespace mouse::logo
