#pragma once
// INI files read and written the way the Windows private-profile functions
// (and the VCL's TIniFile on top of them) do it:
//  - "[section]" lines open sections; "key=value" lines belong to the last one;
//  - section and key names match without regard to case, the first match wins;
//  - names and values are trimmed; lines starting with ';' are comments;
//  - a missing file, section or key gives the caller's default;
//  - integers go through StrToIntDef ("$1A" and "0x1A" are hexadecimal);
//  - a write changes one line (or adds one) and keeps all others; it reaches
//    the file before the call returns. A write that fails leaves the file
//    as it was; in the user's settings folder it is also told
//    (NoteFailedWrite, UserSettings.h). CR and LF in a written value are
//    dropped, so a value never spills onto lines of its own. LF and CRLF
//    files both read, and a write keeps the file's own line ending.
// The file is parsed once: the parsed copy serves every read while the file
// on disk is the one it was read from (same inode, size and modification
// time), and writes through this object keep it current. Update lets a
// caller write many keys with one write of the file; ReadTogether lets many
// reads share one look at the file.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/Paths.h"

namespace platform {

class IniFile {
public:
    // The path is taken through ResolvePath, so "\\" and any case work.
    explicit IniFile(std::string path);
    // A file of the user's (Paths.h): read from the user's own file, or
    // while there is none from the one beside the executable; written, with
    // every line read, only as the user's own, making its folders first.
    explicit IniFile(const UserFile& file);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    const std::string& FileName() const { return path_; }

    std::string ReadString(const std::string& section, const std::string& key, const std::string& fallback) const;
    int ReadInteger(const std::string& section, const std::string& key, int fallback) const;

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

    // Runs `writes` (calls on this object) and writes the file once at the
    // end, with the same lines one call at a time would have left. Reads
    // inside see the writes made so far. False when the file could not be
    // written; the file then stays as it was before the update.
    bool Update(const std::function<void(IniFile&)>& writes);
    // Runs `reads` (calls on this object) against one reading of the file:
    // the file is looked for once, not at every call, so many values of a
    // file that may be missing cost one look.
    void ReadTogether(const std::function<void(const IniFile&)>& reads) const;

private:
    struct Parsed;
    // The parsed copy, read again when the file changed on disk. Never null.
    Parsed& Current() const;
    // Writes the parsed copy out (or, inside Update, marks it to be).
    bool Commit();

    std::string path_;
    std::optional<UserFile> user_;  // path_ is its own file
    mutable std::recursive_mutex mutex_;
    mutable std::unique_ptr<Parsed> parsed_;
    int updating_ = 0;      // depth of Update calls under way
    mutable int holding_ = 0;  // depth of ReadTogether calls under way
    bool changed_ = false;  // a write inside Update is still to reach the file
};

}  // namespace platform
