#include "platform/picture/Picture.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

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
    std::ofstream out(platform::ResolvePath(path), std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    return bool(out);
}

bool Load(const std::string& path, Image& out, std::string* error) {
    Format format = FormatOf(path);
    if (format == Format::Unknown) {
        SetError(error, "unknown picture type: " + path);
        return false;
    }
    std::vector<uint8_t> data;
    if (!ReadFileBytes(path, data)) {
        SetError(error, "cannot read " + path);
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
        SetError(error, "cannot read " + path);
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
