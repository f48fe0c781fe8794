#pragma once
// What the mouse settings page decides without a widget: which family a
// model belongs to, which language-file key and default names each tile's
// picture and text, how a resolution stage, a report rate and a slider value
// read, the colour a profile's levels stand for, and the bytes a profile name
// takes on the mouse.
//
// Two mouse families: the memory-image models keep their settings in a
// memory image; every other model answers commands. What a model has (a
// display with the logo editor, counters and ID connect in place of the
// handedness tile, ...) is its row in the model table.
#include <array>
#include <cstdint>
#include <string>

#include "mouse/core/MousePageData.h"  // IsMemoryImageModel

namespace mouse {

// The language-file section of tile n + 1: "<model>-set<n>".
std::string SetSection(const std::string& model, int n);

// One language-file entry: section key and the built-in default.
struct TextKey {
    const char* key;
    const char* fallback;
};

// Picture and name of tile 5 (set 4) and tile 6 (set 5), by family: the
// memory page and head light on memory-image models, the logo editor on a
// model with a display, the hand setting and memory page on the other
// command models.
TextKey Tile5Picture(const std::string& model);
TextKey Tile5Name(const std::string& model);
TextKey Tile6Picture(const std::string& model);
TextKey Tile6Name(const std::string& model);
// Tile 2's picture key in set 1 for stage 0..3; {"", ""} for any other stage.
TextKey StagePicture(int stage);
// Tile 5's hand picture in set 4 and its text in [ButtonHint].
TextKey HandPicture(bool left);
TextKey HandText(bool left);

// Tile 2's caption: text + (stage + 1) + "(X:" + x*step + "Y:" + y*step + ")".
// A stage outside 0..3 has no values to show: text + (stage + 1) alone.
std::string DpiCaption(const std::string& text, int stage, int x, int y, int step);
// A slider's value in DPI: value * step + " DPI".
std::string DpiText(int value, int step);
// The report rate of a divisor: 1000 / divisor + "Hz"; "" for a divisor of 0
// or less (the mouse reported none; the caller keeps its text).
std::string RateText(int divisor);
// The report-rate slider runs 1..8 with position = 9 - divisor.
inline int RatePosition(int divisor) { return 9 - divisor; }
inline int RateDivisor(int position) { return 9 - position; }
// Top of the resolution sliders: DpiMaximum / step, never above 255 (the
// mouse takes one byte per value). 0 when step is 0 or less (ranges stay).
int DpiSliderTop(int dpiMaximum, int step);

// The resolution units a stage counts in: the language file's step, but
// 50 on the memory-image mice whatever the file says.
int StageStepOf(const std::string& modelName, int configuredStep);

// A stage's default value as DEFAULT writes it: value / step, within 0..255.
// A step of 0 or less counts as 200.
int DefaultStageValue(int dpi, int step);

// The colour a profile's levels stand for: the stored levels of the
// ten-colour palette, the command triples the command models hold, and
// VESPRIL's seven-colour triples. Any other triple is "black".
// Names: red green blue purple orange sblue lblue yellowgreen magenta black.
std::string ColourName(int r, int g, int b);
// Tile 1's picture inside the model folder ("\\red.png"; the magenta
// picture of the tile is spelled "megenta").
std::string TileColourPicture(int r, int g, int b);
// A profile's picture on the profile page ("\\1-red.jpg").
std::string PageColourPicture(int r, int g, int b);

// Profile names are bytes on the mouse, shown as Latin-1.
// Bytes up to the first zero (at most count); trailing 0xFF bytes are erased
// memory and are dropped, so an erased block reads as "".
std::string NameFromBytes(const uint8_t* bytes, int count);
// The bytes of a name for the mouse: its Latin-1 form, cut to size; a
// character that is not Latin-1 becomes '?'.
std::string NameToBytes(const std::string& utf8, size_t size);
// True when the character fits one Latin-1 byte.
inline bool IsNameCharacter(char32_t c) { return c >= 0x20 && c <= 0xFF && !(c >= 0x7F && c < 0xA0); }

// The 18-byte name block of a memory-image profile: the name's bytes, then zeros.
constexpr int MemoryNameSize = blocks::NameSize;
std::array<uint8_t, MemoryNameSize> MemoryNameBlock(const std::string& utf8);

}  // namespace mouse
