#include "platform/IniFile.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "platform/FileWrite.h"
#include "platform/Paths.h"
#include "platform/StrToInt.h"

namespace platform {

namespace {

// Section name of a "[name]" line, if it is one.
std::optional<std::string> SectionOf(const std::string& line) {
    std::string t = Trim(line);
    if (t.size() < 2 || t.front() != '[') return std::nullopt;
    auto close = t.find(']');
    if (close == std::string::npos) return std::nullopt;
    return Trim(t.substr(1, close - 1));
}

// Key and value of a "key=value" line, if it is one.
bool KeyValueOf(const std::string& line, std::string& key, std::string& value) {
    std::string t = Trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '[') return false;
    auto eq = t.find('=');
    if (eq == std::string::npos) return false;
    key = Trim(t.substr(0, eq));
    value = Trim(t.substr(eq + 1));
    return true;
}

// Position of a section: the index of its header line, or npos.
size_t FindSection(const std::vector<std::string>& lines, const std::string& section) {
    for (size_t i = 0; i < lines.size(); ++i) {
        auto s = SectionOf(lines[i]);
        if (s && EqualsNoCase(*s, section)) return i;
    }
    return std::string::npos;
}

// One past the last line that belongs to the section starting at header.
size_t SectionEnd(const std::vector<std::string>& lines, size_t header) {
    size_t i = header + 1;
    while (i < lines.size() && !SectionOf(lines[i])) ++i;
    return i;
}

}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

bool IniFile::Load(std::vector<std::string>& lines, bool& crlf) const {
    lines.clear();
    crlf = false;
    std::ifstream in(ResolvePath(path_), std::ios::binary);
    if (!in) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string all = buffer.str();
    size_t pos = 0;
    while (pos < all.size()) {
        size_t nl = all.find('\n', pos);
        std::string line = all.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
            crlf = true;
        }
        lines.push_back(std::move(line));
        if (nl == std::string::npos) break;
        pos = nl + 1;
    }
    return true;
}

bool IniFile::Save(const std::vector<std::string>& lines, bool crlf) const {
    const char* eol = crlf ? "\r\n" : "\n";
    std::string all;
    for (const auto& l : lines) {
        all += l;
        all += eol;
    }
    return WriteFileWhole(path_, all);
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& fallback) const {
    std::vector<std::string> lines;
    bool crlf;
    if (!Load(lines, crlf)) return fallback;
    size_t header = FindSection(lines, section);
    if (header == std::string::npos) return fallback;
    size_t end = SectionEnd(lines, header);
    std::string k, v;
    for (size_t i = header + 1; i < end; ++i)
        if (KeyValueOf(lines[i], k, v) && EqualsNoCase(k, key)) return v;
    return fallback;
}

int IniFile::ReadInteger(const std::string& section, const std::string& key, int fallback) const {
    std::string s = ReadString(section, key, "");
    return StrToIntDef(s, fallback);
}

bool IniFile::ReadBool(const std::string& section, const std::string& key, bool fallback) const {
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

bool IniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    std::vector<std::string> lines;
    bool crlf = false;
    Load(lines, crlf);
    std::string newLine = key + "=" + value;
    size_t header = FindSection(lines, section);
    if (header == std::string::npos) {
        if (!lines.empty() && !Trim(lines.back()).empty()) lines.emplace_back();
        lines.push_back("[" + section + "]");
        lines.push_back(newLine);
    } else {
        size_t end = SectionEnd(lines, header);
        std::string k, v;
        bool done = false;
        for (size_t i = header + 1; i < end; ++i) {
            if (KeyValueOf(lines[i], k, v) && EqualsNoCase(k, key)) {
                lines[i] = newLine;
                done = true;
                break;
            }
        }
        if (!done) {
            // After the section's last non-empty line.
            size_t at = end;
            while (at > header + 1 && Trim(lines[at - 1]).empty()) --at;
            lines.insert(lines.begin() + static_cast<long>(at), newLine);
        }
    }
    return Save(lines, crlf);
}

bool IniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
    return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
    return WriteString(section, key, value ? "1" : "0");
}

bool IniFile::SectionExists(const std::string& section) const {
    std::vector<std::string> lines;
    bool crlf;
    return Load(lines, crlf) && FindSection(lines, section) != std::string::npos;
}

bool IniFile::ValueExists(const std::string& section, const std::string& key) const {
    const std::string marker = std::string("\x01\x02") + "absent";
    return ReadString(section, key, marker) != marker;
}

std::vector<std::string> IniFile::ReadSections() const {
    std::vector<std::string> lines, out;
    bool crlf;
    if (!Load(lines, crlf)) return out;
    for (const auto& l : lines) {
        auto s = SectionOf(l);
        if (!s) continue;
        bool seen = false;
        for (const auto& o : out) seen = seen || EqualsNoCase(o, *s);
        if (!seen) out.push_back(*s);
    }
    return out;
}

std::vector<std::string> IniFile::ReadSection(const std::string& section) const {
    std::vector<std::string> lines, out;
    bool crlf;
    if (!Load(lines, crlf)) return out;
    size_t header = FindSection(lines, section);
    if (header == std::string::npos) return out;
    size_t end = SectionEnd(lines, header);
    std::string k, v;
    for (size_t i = header + 1; i < end; ++i) {
        if (!KeyValueOf(lines[i], k, v)) continue;
        bool seen = false;
        for (const auto& o : out) seen = seen || EqualsNoCase(o, k);
        if (!seen) out.push_back(k);
    }
    return out;
}

bool IniFile::EraseSection(const std::string& section) {
    std::vector<std::string> lines;
    bool crlf;
    if (!Load(lines, crlf)) return false;
    size_t header = FindSection(lines, section);
    if (header == std::string::npos) return true;
    size_t end = SectionEnd(lines, header);
    lines.erase(lines.begin() + static_cast<long>(header), lines.begin() + static_cast<long>(end));
    return Save(lines, crlf);
}

bool IniFile::DeleteKey(const std::string& section, const std::string& key) {
    std::vector<std::string> lines;
    bool crlf;
    if (!Load(lines, crlf)) return false;
    size_t header = FindSection(lines, section);
    if (header == std::string::npos) return true;
    size_t end = SectionEnd(lines, header);
    std::string k, v;
    for (size_t i = header + 1; i < end; ++i) {
        if (KeyValueOf(lines[i], k, v) && EqualsNoCase(k, key)) {
            lines.erase(lines.begin() + static_cast<long>(i));
            return Save(lines, crlf);
        }
    }
    return true;
}

}  // namespace platform
