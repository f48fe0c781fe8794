/*
 * Turns model names and raw mouse values into what the settings page shows: text keys, captions,
 * slider limits, colour pictures and profile names. The functions keep no state and depend only on
 * their arguments and the model table. Values out of range get a fallback result instead of an
 * error. NameFromBytes and NameToBytes are the two directions of the name conversion between the
 * mouse's bytes and UTF-8.
 */
#include "mouse/core/SettingsRules.h"

#include <algorithm>

#include "device/MemoryImageLayout.h"
#include "shared/devices/ModelTable.h"

namespace mouse {

std::string SetSection(const std::string& model, int n) { return model + "-set" + std::to_string(n); }

TextKey Tile5Picture(const std::string& model) {
    // Tested before the display flag, so a memory-image model gets the memory page whatever its
    // row says about a display.
    if (IsMemoryImageModel(model)) return {"Picture", "mem.png"};
    if (devices::ModelNamed(model).mouse.display) return {"Picture", "logo.bmp"};
    return {"Picture", "rhand.bmp"};
}

TextKey Tile5Name(const std::string& model) {
    if (IsMemoryImageModel(model)) return {"Name", "MEMORY SETTING"};
    if (devices::ModelNamed(model).mouse.display) return {"Name", "LOGO EDITOR"};
    return {"Name", "HAND SETTING"};
}

TextKey Tile6Picture(const std::string& model) {
    return IsMemoryImageModel(model) ? TextKey{"Picture", "Light-setting.png"} : TextKey{"Picture", "mem.png"};
}

TextKey Tile6Name(const std::string& model) {
    return IsMemoryImageModel(model) ? TextKey{"Name", "Head Light"} : TextKey{"Name", "MEMORY SETTING"};
}

TextKey StagePicture(int stage) {
    static const TextKey keys[4] = {
        {"Picture", "DPIa.bmp"}, {"Picture1", "DPIb.bmp"}, {"Picture2", "DPIc.bmp"}, {"Picture3", "DPId.bmp"}};
    return stage >= 0 && stage < 4 ? keys[stage] : TextKey{"", ""};
}

TextKey HandPicture(bool left) { return left ? TextKey{"Picture1", "lhand.bmp"} : TextKey{"Picture", "rhand.bmp"}; }
TextKey HandText(bool left) { return left ? TextKey{"L", "LEFT HAND"} : TextKey{"R", "RIGHT HAND"}; }

std::string DpiCaption(const std::string& text, int stage, int x, int y, int step) {
    std::string caption = text + std::to_string(stage + 1);
    // Stages count from 0 but are shown from 1: stage 1 with x = y = 16 and step 50 adds
    // "2(X:800Y:800)" to the text.
    if (stage < 0 || stage > 3) return caption;
    return caption + "(X:" + std::to_string(x * step) + "Y:" + std::to_string(y * step) + ")";
}

std::string DpiText(int value, int step) { return std::to_string(value * step) + " DPI"; }

// Whole-number division: a divisor of 8 gives "125Hz", 3 gives "333Hz". The test also keeps a zero
// divisor out of the division.
std::string RateText(int divisor) { return divisor > 0 ? std::to_string(1000 / divisor) + "Hz" : std::string(); }

int DpiSliderTop(int dpiMaximum, int step) {
    if (step <= 0) return 0;
    return std::min(dpiMaximum / step, 255);
}

int StageStepOf(const std::string& modelName, int configuredStep) {
    return IsMemoryImageModel(modelName) ? StageStep : configuredStep;
}

int DefaultStageValue(int dpi, int step) {
    if (step <= 0) step = 200;
    // The division drops the remainder: 1000 DPI at step 200 is stored as 5, 1100 as 5 too.
    return std::clamp(dpi / step, 0, 255);
}

namespace {

struct ColourRow {
    uint8_t r, g, b;
    const char* name;
};

// The ten-colour palette's stored levels, then its command triples, then the
// seven-colour triples that are not command triples already. No triple
// stands for two colours.
constexpr ColourRow kColours[] = {
    {3, 0, 0, "red"},    {0, 3, 0, "green"},  {0, 0, 3, "blue"},        {1, 0, 3, "purple"},
    {3, 3, 0, "orange"}, {0, 3, 3, "sblue"},  {0, 2, 3, "lblue"},       {3, 3, 3, "yellowgreen"},
    {3, 0, 3, "magenta"},
    {2, 0, 0, "red"},    {0, 2, 0, "green"},  {0, 0, 2, "blue"},        {1, 0, 2, "purple"},
    {2, 1, 0, "orange"}, {0, 2, 2, "sblue"},  {0, 1, 2, "lblue"},       {1, 2, 0, "yellowgreen"},
    {2, 0, 1, "magenta"},
    {2, 0, 2, "magenta"}, {2, 2, 0, "orange"},
};

}  // namespace

std::string ColourName(int r, int g, int b) {
    // Only an exact triple matches; levels between the listed ones are not rounded to a near
    // colour.
    for (const ColourRow& row : kColours)
        if (row.r == r && row.g == g && row.b == b) return row.name;
    return "black";
}

std::string TileColourPicture(int r, int g, int b) {
    std::string name = ColourName(r, g, b);
    if (name == "magenta") name = "megenta";
    return "\\" + name + ".png";
}

std::string PageColourPicture(int r, int g, int b) { return "\\1-" + ColourName(r, g, b) + ".jpg"; }

std::string NameFromBytes(const uint8_t* bytes, int count) {
    // The zero is looked for first and the 0xFF bytes are trimmed back from there, so a 0xFF
    // inside the name stays a character while one at its end is dropped.
    int end = 0;
    while (end < count && bytes[end] != 0) ++end;
    while (end > 0 && bytes[end - 1] == 0xFF) --end;
    std::string text;
    for (int i = 0; i < end; ++i) {
        const uint8_t c = bytes[i];
        if (c < 0x80) {
            text += char(c);
        } else {
            // A Latin-1 byte from 0x80 up becomes two UTF-8 bytes: 0xE9 gives 0xC3 0xA9.
            text += char(0xC0 | (c >> 6));
            text += char(0x80 | (c & 0x3F));
        }
    }
    return text;
}

std::string NameToBytes(const std::string& utf8, size_t size) {
    std::string bytes;
    for (size_t i = 0; i < utf8.size() && bytes.size() < size;) {
        const auto c = uint8_t(utf8[i]);
        char32_t code = c;
        size_t length = 1;
        // The lead byte tells the sequence length and is masked to its payload bits; the tests
        // must run from the highest value down.
        if (c >= 0xF0) code = c & 0x07, length = 4;
        else if (c >= 0xE0) code = c & 0x0F, length = 3;
        else if (c >= 0xC0) code = c & 0x1F, length = 2;
        // The size test stops a sequence cut off at the end of the text from being read past it.
        // 0xC3 0xA9 gives (3 << 6) | 0x29 = 0xE9.
        for (size_t k = 1; k < length && i + k < utf8.size(); ++k) code = (code << 6) | (uint8_t(utf8[i + k]) & 0x3F);
        i += length;
        // Each character adds one byte, so the size limit counts characters of the name, not UTF-8
        // bytes.
        bytes += code <= 0xFF ? char(code) : '?';
    }
    return bytes;
}

std::array<uint8_t, MemoryNameSize> MemoryNameBlock(const std::string& utf8) {
    std::array<uint8_t, MemoryNameSize> block{};
    // The cut to MemoryNameSize keeps the copy inside the block; a name that fills it has no zero
    // after it.
    const std::string bytes = NameToBytes(utf8, MemoryNameSize);
    std::copy(bytes.begin(), bytes.end(), block.begin());
    return block;
}

}  // namespace mouse
