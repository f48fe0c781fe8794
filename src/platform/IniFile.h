#pragma once
// INI files read and written the way the Windows private-profile functions
// (and the VCL's TIniFile on top of them) do it:
//  - "[section]" lines open sections; "key=value" lines belong to the last one;
//  - section and key names match without regard to case, the first match wins;
//  - names and values are trimmed; lines starting with ';' are comments;
//  - a missing file, section or key gives the caller's default;
//  - integers go through StrToIntDef ("$1A" and "0x1A" are hexadecimal);
//  - a write changes one line (or adds one) and keeps all others; it reaches
//    the file before the call returns. LF and CRLF files both read, and a
//    write keeps the file's own line ending.
#include <string>
#include <vector>

namespace platform {

class IniFile {
public:
    // The path is taken through ResolvePath, so "\\" and any case work.
    explicit IniFile(std::string path);

    const std::string& FileName() const { return path_; }

    std::string ReadString(const std::string& section, const std::string& key, const std::string& fallback) const;
    int ReadInteger(const std::string& section, const std::string& key, int fallback) const;
    bool ReadBool(const std::string& section, const std::string& key, bool fallback) const;

    bool WriteString(const std::string& section, const std::string& key, const std::string& value);
    bool WriteInteger(const std::string& section, const std::string& key, int value);
    bool WriteBool(const std::string& section, const std::string& key, bool value);

    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& key) const;
    std::vector<std::string> ReadSections() const;
    // Keys of a section, in file order, first occurrence only.
    std::vector<std::string> ReadSection(const std::string& section) const;
    bool EraseSection(const std::string& section);
    bool DeleteKey(const std::string& section, const std::string& key);

private:
    bool Load(std::vector<std::string>& lines, bool& crlf) const;
    bool Save(const std::vector<std::string>& lines, bool crlf) const;

    std::string path_;
};

}  // namespace platform
