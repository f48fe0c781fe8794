// Windows bitmaps read and written directly: uncompressed 1, 4, 8, 16, 24
// and 32 bits per pixel, bit-field masks, bottom-up and top-down rows.
// Cursor files (".cur") hold the same device-independent bitmaps (or PNG)
// behind a small directory; they are read here as well.
#include <cstdint>
#include <cstring>

#include "platform/Paths.h"
#include "platform/picture/Picture.h"

namespace picture {

namespace {
void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

uint16_t U16(const std::vector<uint8_t>& d, size_t at) { return uint16_t(d[at] | (d[at + 1] << 8)); }
uint32_t U32(const std::vector<uint8_t>& d, size_t at) {
    return uint32_t(d[at]) | (uint32_t(d[at + 1]) << 8) | (uint32_t(d[at + 2]) << 16) | (uint32_t(d[at + 3]) << 24);
}
void Put16(std::vector<uint8_t>& d, uint32_t v) {
    d.push_back(uint8_t(v));
    d.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& d, uint32_t v) {
    for (int i = 0; i < 4; ++i) d.push_back(uint8_t(v >> (8 * i)));
}

// Scales a masked channel value to 0..255.
uint32_t Channel(uint32_t pixel, uint32_t mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1u) == 0) ++shift;
    uint32_t max = mask >> shift;
    uint32_t value = (pixel & mask) >> shift;
    return max == 0 ? 0 : (value * 255u + max / 2) / max;
}

// Reads the device-independent bitmap starting at `at` (its info header).
// pixelOffset is where the pixel rows start (0 = right after the palette).
// For cursors the stored height covers the picture and its AND mask.
bool DecodeDib(const std::vector<uint8_t>& d, size_t at, size_t pixelOffset, bool cursor, Image& out,
               std::string* error) {
    if (at + 12 > d.size()) return SetError(error, "BMP: header cut short"), false;
    uint32_t headerSize = U32(d, at);
    int32_t width, height;
    uint16_t bits;
    uint32_t compression = 0, colours = 0;
    size_t paletteEntry = 4;
    if (headerSize == 12) {  // OS/2 core header
        width = U16(d, at + 4);
        height = int16_t(U16(d, at + 6));
        bits = U16(d, at + 10);
        paletteEntry = 3;
    } else if (headerSize >= 40 && at + headerSize <= d.size()) {
        width = int32_t(U32(d, at + 4));
        height = int32_t(U32(d, at + 8));
        bits = U16(d, at + 14);
        compression = U32(d, at + 16);
        colours = U32(d, at + 32);
    } else {
        return SetError(error, "BMP: unknown header"), false;
    }
    if (height == INT32_MIN) return SetError(error, "BMP: bad size"), false;  // has no positive counterpart
    bool topDown = height < 0;
    if (topDown) height = -height;
    if (cursor) height /= 2;
    if (width <= 0 || height <= 0 || width > 32768 || height > 32768)
        return SetError(error, "BMP: bad size"), false;
    if (!SizeAllowed(uint64_t(width), uint64_t(height))) return SetError(error, "BMP: picture too large"), false;

    uint32_t rMask = 0x00FF0000, gMask = 0x0000FF00, bMask = 0x000000FF, aMask = 0;
    bool alpha = false;
    if (bits == 16) rMask = 0x7C00, gMask = 0x03E0, bMask = 0x001F;
    if (bits == 32 && compression == 0 && cursor) aMask = 0xFF000000, alpha = true;
    size_t palette = at + headerSize;
    if (compression == 3 || compression == 6) {  // BI_BITFIELDS, BI_ALPHABITFIELDS
        size_t masks = headerSize >= 52 ? at + 40 : palette;
        bool alphaMask = headerSize >= 56 || compression == 6;
        if (masks + (alphaMask ? 16 : 12) > d.size()) return SetError(error, "BMP: masks cut short"), false;
        rMask = U32(d, masks);
        gMask = U32(d, masks + 4);
        bMask = U32(d, masks + 8);
        if (alphaMask) aMask = U32(d, masks + 12);
        if (headerSize < 52) palette += compression == 6 ? 16 : 12;
        alpha = aMask != 0;
    } else if (compression != 0) {
        return SetError(error, "BMP: compressed bitmaps are not supported"), false;
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return SetError(error, "BMP: unsupported bit count"), false;

    std::vector<uint32_t> table;
    uint32_t count = 0;
    if (bits <= 8) {
        count = colours ? colours : (1u << bits);
        if (count > 256) count = 256;
        for (uint32_t i = 0; i < count; ++i) {
            size_t p = palette + i * paletteEntry;
            if (p + 3 > d.size()) return SetError(error, "BMP: palette cut short"), false;
            table.push_back(0xFF000000u | (uint32_t(d[p + 2]) << 16) | (uint32_t(d[p + 1]) << 8) | d[p]);
        }
        table.resize(256, 0xFF000000u);
    }
    size_t pixels = pixelOffset ? pixelOffset : palette + count * paletteEntry;
    size_t stride = ((size_t(width) * bits + 31) / 32) * 4;
    if (pixels + stride * size_t(height) > d.size()) return SetError(error, "BMP: pixels cut short"), false;

    Image image(width, height);
    bool anyAlpha = false;
    for (int row = 0; row < height; ++row) {
        int y = topDown ? row : height - 1 - row;
        const uint8_t* line = &d[pixels + stride * size_t(row)];
        for (int x = 0; x < width; ++x) {
            uint32_t argb;
            switch (bits) {
                case 1: argb = table[(line[x / 8] >> (7 - x % 8)) & 1]; break;
                case 4: argb = table[(line[x / 2] >> (x % 2 ? 0 : 4)) & 0xF]; break;
                case 8: argb = table[line[x]]; break;
                case 24:
                    argb = 0xFF000000u | (uint32_t(line[x * 3 + 2]) << 16) | (uint32_t(line[x * 3 + 1]) << 8) |
                           line[x * 3];
                    break;
                default: {
                    uint32_t raw = bits == 16
                                       ? uint32_t(line[x * 2] | (line[x * 2 + 1] << 8))
                                       : uint32_t(line[x * 4]) | (uint32_t(line[x * 4 + 1]) << 8) |
                                             (uint32_t(line[x * 4 + 2]) << 16) | (uint32_t(line[x * 4 + 3]) << 24);
                    uint32_t a = aMask ? Channel(raw, aMask) : 255;
                    if (aMask && a != 0) anyAlpha = true;
                    argb = (a << 24) | (Channel(raw, rMask) << 16) | (Channel(raw, gMask) << 8) | Channel(raw, bMask);
                }
            }
            image.At(x, y) = argb;
        }
    }
    // A 32-bit bitmap whose alpha bytes are all zero is opaque.
    if (alpha && !anyAlpha) {
        for (uint32_t& p : image.pixels) p |= 0xFF000000u;
        alpha = false;
    }
    image.hasAlpha = alpha;

    if (cursor) {  // the AND mask follows: 1 bit per pixel, set = transparent
        size_t maskStride = ((size_t(width) + 31) / 32) * 4;
        size_t mask = pixels + stride * size_t(height);
        if (mask + maskStride * size_t(height) <= d.size() && !alpha) {
            for (int row = 0; row < height; ++row) {
                int y = topDown ? row : height - 1 - row;
                const uint8_t* line = &d[mask + maskStride * size_t(row)];
                for (int x = 0; x < width; ++x)
                    if ((line[x / 8] >> (7 - x % 8)) & 1) image.At(x, y) &= 0x00FFFFFFu;
            }
            image.hasAlpha = true;
        }
    }
    out = std::move(image);
    return true;
}
}  // namespace

bool DecodeBmp(const std::vector<uint8_t>& d, Image& out, std::string* error) {
    if (d.size() < 26 || d[0] != 'B' || d[1] != 'M') return SetError(error, "BMP: not a bitmap file"), false;
    return DecodeDib(d, 14, U32(d, 10), false, out, error);
}

bool DecodeCursor(const std::vector<uint8_t>& d, Cursor& out, std::string* error) {
    if (d.size() < 6 + 16 || U16(d, 0) != 0 || (U16(d, 2) != 2 && U16(d, 2) != 1) || U16(d, 4) == 0)
        return SetError(error, "CUR: not a cursor file"), false;
    // The first entry is the picture; a cursor file normally holds one.
    size_t entry = 6;
    uint32_t size = U32(d, entry + 8);
    uint32_t offset = U32(d, entry + 12);
    if (size_t(offset) + size > d.size() || size < 8) return SetError(error, "CUR: entry out of the file"), false;
    Cursor cursor;
    if (U16(d, 2) == 2) {
        cursor.hotX = U16(d, entry + 4);
        cursor.hotY = U16(d, entry + 6);
    }
    static const uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (std::memcmp(&d[offset], pngSignature, 8) == 0) {
        std::vector<uint8_t> png(d.begin() + offset, d.begin() + offset + size);
        if (!DecodePng(png, cursor.image, error)) return false;
    } else {
        std::vector<uint8_t> dib(d.begin() + offset, d.begin() + offset + size);
        if (!DecodeDib(dib, 0, 0, true, cursor.image, error)) return false;
    }
    out = std::move(cursor);
    return true;
}

namespace {
// Info header + pixels of a bottom-up bitmap: 24-bit, or 32-bit with
// alpha. A bitmap file with alpha gets a version 4 header with bit masks
// (readers ignore the fourth byte of plain 32-bit bitmaps); a cursor keeps
// the plain header, as cursor readers expect.
void AppendDib(std::vector<uint8_t>& d, const Image& image, bool withAlpha, int storedHeight, bool masks) {
    int bits = withAlpha ? 32 : 24;
    size_t stride = ((size_t(image.width) * size_t(bits) + 31) / 32) * 4;
    Put32(d, masks ? 108 : 40);
    Put32(d, uint32_t(image.width));
    Put32(d, uint32_t(storedHeight));
    Put16(d, 1);
    Put16(d, uint16_t(bits));
    Put32(d, masks ? 3 : 0);  // BI_BITFIELDS : BI_RGB
    Put32(d, uint32_t(stride * size_t(image.height)));
    Put32(d, 3780);  // 96 dpi
    Put32(d, 3780);
    Put32(d, 0);
    Put32(d, 0);
    if (masks) {
        Put32(d, 0x00FF0000);
        Put32(d, 0x0000FF00);
        Put32(d, 0x000000FF);
        Put32(d, 0xFF000000);
        Put32(d, 0x73524742);  // 'sRGB'
        d.resize(d.size() + 48, 0);  // end points and gamma, unused
    }
    for (int y = image.height - 1; y >= 0; --y) {
        size_t start = d.size();
        for (int x = 0; x < image.width; ++x) {
            uint32_t p = image.At(x, y);
            d.push_back(uint8_t(p));
            d.push_back(uint8_t(p >> 8));
            d.push_back(uint8_t(p >> 16));
            if (withAlpha) d.push_back(uint8_t(p >> 24));
        }
        d.resize(start + stride, 0);
    }
}
}  // namespace

bool SaveBmp(const std::string& path, const Image& image, std::string* error) {
    std::vector<uint8_t> d = {'B', 'M'};
    Put32(d, 0);  // file size, below
    Put32(d, 0);
    Put32(d, image.hasAlpha ? 14 + 108 : 14 + 40);
    AppendDib(d, image, image.hasAlpha, image.height, image.hasAlpha);
    uint32_t total = uint32_t(d.size());
    std::memcpy(&d[2], &total, 4);  // little-endian host
    if (!WriteFileBytes(path, d)) return SetError(error, "cannot write " + platform::ResolvePath(path)), false;
    return true;
}

bool SaveCursor(const std::string& path, const Cursor& cursor, std::string* error) {
    const Image& image = cursor.image;
    if (image.width > 256 || image.height > 256) return SetError(error, "CUR: at most 256 x 256"), false;
    std::vector<uint8_t> dib;
    AppendDib(dib, image, true, image.height * 2, false);
    size_t maskStride = ((size_t(image.width) + 31) / 32) * 4;
    for (int y = image.height - 1; y >= 0; --y) {
        std::vector<uint8_t> line(maskStride, 0);
        for (int x = 0; x < image.width; ++x)
            if ((image.At(x, y) >> 24) == 0) line[size_t(x) / 8] |= uint8_t(0x80 >> (x % 8));
        dib.insert(dib.end(), line.begin(), line.end());
    }
    std::vector<uint8_t> d;
    Put16(d, 0);
    Put16(d, 2);  // cursor
    Put16(d, 1);
    d.push_back(uint8_t(image.width == 256 ? 0 : image.width));
    d.push_back(uint8_t(image.height == 256 ? 0 : image.height));
    d.push_back(0);
    d.push_back(0);
    Put16(d, uint16_t(cursor.hotX));
    Put16(d, uint16_t(cursor.hotY));
    Put32(d, uint32_t(dib.size()));
    Put32(d, 6 + 16);
    d.insert(d.end(), dib.begin(), dib.end());
    if (!WriteFileBytes(path, d)) return SetError(error, "cannot write " + platform::ResolvePath(path)), false;
    return true;
}

}  // namespace picture
