#include "platform/picture/Picture.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "platform/FileWrite.h"
#include "platform/Paths.h"

namespace picture {

namespace {
void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

std::string LowerExtension(const std::string& path) {
    auto slash = path.find_last_of("/\\");
    auto dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string ext = path.substr(dot);
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}
}  // namespace

Format FormatOf(const std::string& path) {
    std::string ext = LowerExtension(path);
    if (ext == ".png") return Format::Png;
    if (ext == ".jpg" || ext == ".jpeg") return Format::Jpeg;
    if (ext == ".bmp") return Format::Bmp;
    if (ext == ".cur") return Format::Cur;
    return Format::Unknown;
}

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out) {
    std::ifstream in(platform::ResolvePath(path), std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& data) {
    return platform::WriteFileWhole(path, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

bool DecodeByContent(const std::vector<uint8_t>& data, Image& out, std::string* error) {
    if (data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return DecodeJpeg(data, out, error);
    if (data.size() >= 2 && data[0] == 'B' && data[1] == 'M') return DecodeBmp(data, out, error);
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (data.size() >= 8 && std::equal(png, png + 8, data.begin())) return DecodePng(data, out, error);
    SetError(error, "not a JPEG, bitmap or PNG picture");
    return false;
}

Image Stretch(const Image& source, int width, int height) {
    Image out(width, height, 0xFFFFFFFFu);
    if (source.Empty() || width <= 0 || height <= 0) return out;
    // Each target pixel averages the source pixels its area covers (at
    // least the one under its centre), so shrinking keeps thin lines.
    for (int y = 0; y < height; ++y) {
        int y0 = int(int64_t(y) * source.height / height);
        int y1 = std::max(y0 + 1, int(int64_t(y + 1) * source.height / height));
        for (int x = 0; x < width; ++x) {
            int x0 = int(int64_t(x) * source.width / width);
            int x1 = std::max(x0 + 1, int(int64_t(x + 1) * source.width / width));
            uint64_t sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    uint32_t p = source.At(sx, sy);
                    for (int c = 0; c < 4; ++c) sum[c] += (p >> (8 * c)) & 0xFF;
                }
            uint64_t n = uint64_t(y1 - y0) * uint64_t(x1 - x0);
            uint32_t p = 0;
            for (int c = 0; c < 4; ++c) p |= uint32_t((sum[c] + n / 2) / n) << (8 * c);
            out.At(x, y) = p;
        }
    }
    out.hasAlpha = source.hasAlpha;
    return out;
}

bool Load(const std::string& path, Image& out, std::string* error) {
    Format format = FormatOf(path);
    if (format == Format::Unknown) {
        SetError(error, "unknown picture type: " + platform::ResolvePath(path));
        return false;
    }
    std::vector<uint8_t> data;
    if (!ReadFileBytes(path, data)) {
        SetError(error, "cannot read " + platform::ResolvePath(path));
        return false;
    }
    switch (format) {
        case Format::Png: return DecodePng(data, out, error);
        case Format::Jpeg: return DecodeJpeg(data, out, error);
        case Format::Bmp: return DecodeBmp(data, out, error);
        case Format::Cur: {
            Cursor cursor;
            if (!DecodeCursor(data, cursor, error)) return false;
            out = std::move(cursor.image);
            return true;
        }
        case Format::Unknown: break;
    }
    return false;
}

bool LoadCursor(const std::string& path, Cursor& out, std::string* error) {
    std::vector<uint8_t> data;
    if (!ReadFileBytes(path, data)) {
        SetError(error, "cannot read " + platform::ResolvePath(path));
        return false;
    }
    return DecodeCursor(data, out, error);
}

bool Save(const std::string& path, const Image& image, std::string* error) {
    switch (FormatOf(path)) {
        case Format::Png: return SavePng(path, image, error);
        case Format::Jpeg: return SaveJpeg(path, image, 92, error);
        case Format::Bmp: return SaveBmp(path, image, error);
        case Format::Cur: return SaveCursor(path, Cursor{image, 0, 0}, error);
        case Format::Unknown: break;
    }
    SetError(error, "unknown picture type: " + path);
    return false;
}

}  // namespace picture
