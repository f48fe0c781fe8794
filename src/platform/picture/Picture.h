#pragma once
// The program's own picture files, read and written without Qt.
//  - The format follows the file's extension, whatever its case: ".png",
//    ".jpg"/".jpeg", ".bmp" and ".cur". A file whose content does not match
//    its extension does not load.
//  - Paths go through platform::ResolvePath, so "Device\\background.PNG"
//    finds "Device/background.png".
//  - Pixels are 32-bit 0xAARRGGBB, rows top to bottom (the layout of
//    QImage::Format_ARGB32), so the page layer can wrap them directly.
#include <cstdint>
#include <string>
#include <vector>

namespace picture {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // width * height, 0xAARRGGBB
    bool hasAlpha = false;         // the file carried an alpha channel

    Image() = default;
    Image(int w, int h, uint32_t fill = 0xFF000000u) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}
    bool Empty() const { return width <= 0 || height <= 0; }
    uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    uint32_t& At(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// A cursor picture and its hot spot.
struct Cursor {
    Image image;
    int hotX = 0;
    int hotY = 0;
};

// The largest picture the decoders accept, in pixels (256 MiB as 32-bit
// pixels). A picture file is outside input: a header alone must not make the
// program allocate gigabytes.
constexpr uint64_t kMaxPixels = uint64_t(1) << 26;
inline bool SizeAllowed(uint64_t width, uint64_t height) {
    return width > 0 && height > 0 && width <= kMaxPixels && height <= kMaxPixels && width * height <= kMaxPixels;
}

enum class Format { Unknown, Png, Jpeg, Bmp, Cur };

Format FormatOf(const std::string& path);

// Loads a picture by its extension (".cur" gives the cursor's picture).
// On failure returns false and, when error is given, says why.
bool Load(const std::string& path, Image& out, std::string* error = nullptr);

// Decoders over bytes already in memory.
bool DecodePng(const std::vector<uint8_t>& data, Image& out, std::string* error = nullptr);
bool DecodeJpeg(const std::vector<uint8_t>& data, Image& out, std::string* error = nullptr);
bool DecodeBmp(const std::vector<uint8_t>& data, Image& out, std::string* error = nullptr);
bool DecodeCursor(const std::vector<uint8_t>& data, Cursor& out, std::string* error = nullptr);
// JPEG, BMP or PNG, told apart by the bytes themselves, never by a name.
bool DecodeByContent(const std::vector<uint8_t>& data, Image& out, std::string* error = nullptr);

// A new picture of the given size with the whole source scaled onto it,
// whatever its proportions; an empty source gives a white picture.
Image Stretch(const Image& source, int width, int height);

bool LoadCursor(const std::string& path, Cursor& out, std::string* error = nullptr);

// Writers, used by the picture generator and the tests. Save picks the
// format from the extension; JPEG drops alpha, BMP is written as 24-bit
// (32-bit when the image has alpha).
bool Save(const std::string& path, const Image& image, std::string* error = nullptr);
bool SavePng(const std::string& path, const Image& image, std::string* error = nullptr);
bool SaveJpeg(const std::string& path, const Image& image, int quality = 92, std::string* error = nullptr);
// A colour, baseline JPEG of the image in memory.
bool EncodeJpeg(const Image& image, int quality, std::vector<uint8_t>& out, std::string* error = nullptr);
bool SaveBmp(const std::string& path, const Image& image, std::string* error = nullptr);
bool SaveCursor(const std::string& path, const Cursor& cursor, std::string* error = nullptr);

// Whole file into memory (after ResolvePath); false when unreadable.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out);
// Written whole (platform::WriteFileWhole): a failure leaves the old file.
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& data);

}  // namespace picture
