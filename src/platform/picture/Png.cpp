// PNG through libpng's simplified interface.
#include <png.h>

#include <cstring>

#include "platform/Paths.h"
#include "platform/picture/Picture.h"

namespace picture {

// The decoded picture goes into a local Image and reaches out at the end, so a failed decode
// leaves the caller's picture as it was.
bool DecodePng(const std::vector<uint8_t>& data, Image& out, std::string* error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data.data(), data.size())) {
        if (error) *error = std::string("PNG: ") + png.message;
        return false;
    }
    // The header has given the size but no pixels are allocated yet. A picture of 8192 x 8192 is
    // exactly the limit and passes; 8193 x 8192 is refused.
    if (!SizeAllowed(png.width, png.height)) {
        if (error) *error = "PNG: picture too large";
        png_image_free(&png);
        return false;
    }
    // This must be read before the format is replaced below, because the BGRA format has the alpha
    // flag itself.
    bool alpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // BGRA bytes in memory are 0xAARRGGBB words on a little-endian machine.
    png.format = PNG_FORMAT_BGRA;
    Image image(int(png.width), int(png.height), 0);
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        if (error) *error = std::string("PNG: ") + png.message;
        png_image_free(&png);
        return false;
    }
    image.hasAlpha = alpha;
    out = std::move(image);
    return true;
}

bool SavePng(const std::string& path, const Image& image, std::string* error) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = PNG_FORMAT_BGRA;  // opaque pictures get alpha 255
    // The alpha byte of a picture without alpha may hold anything, so it is set in a copy and the
    // caller's pixels stay unchanged.
    std::vector<uint32_t> pixels = image.pixels;
    if (!image.hasAlpha)
        for (uint32_t& p : pixels) p |= 0xFF000000u;
    std::string target = platform::ResolvePath(path);
    if (!png_image_write_to_file(&png, target.c_str(), 0, pixels.data(), 0, nullptr)) {
        if (error) *error = std::string("PNG: ") + png.message;
        return false;
    }
    return true;
}

}  // namespace picture
