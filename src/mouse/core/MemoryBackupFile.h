#pragma once
// The memory backup file (".meb"): a mouse's whole memory as INI text in
// the section "Mem":
//   "model"            the model the backup was taken from
//   "count"            N, the bytes from address 0
//   "0" .. "N-1"       the byte at that address, decimal 0..255
// Command models keep more than their first N bytes: the profile names (60
// bytes at 0xFFB5) and, where the language file names one, the display logo
// (1024 bytes at [<model>-MacroCount] "Logo"). These follow as further keys
// under their own addresses, so a reader that takes only "count" and
// "0" .. "N-1" passes over them.
//
// A file is checked whole before a single byte of it goes into a mouse: a
// backup of another model, of another size, with a byte missing or out of
// range, or holding an area only in part would leave the mouse with a
// memory no page can make sense of. Files written before "model" and the
// extra areas existed (no "model" key, no extra keys) still pass.
//
// The file is read through the platform's IniFile and its rules (names
// without regard to case, the first match wins, values trimmed, ";"
// comments, CRLF or LF, numbers as ReadInteger takes them), and written with
// one write of the whole file.
#include <cstdint>
#include <string>
#include <vector>

#include "device/CommandMemoryLayout.h"

namespace platform {
class IniFile;
}

namespace mouse::backup {

inline constexpr const char* Section = "Mem";
// Files of this size or more are refused unread: a whole backup of the
// largest memory (64 KiB, "65535=255" lines) stays far below it.
constexpr long long MaxFileSize = 4LL * 1024 * 1024;
// The command models' profile names.
constexpr int NameAreaAddress = ProfileNameAddress;
constexpr int NameAreaSize = ProfileNameAreaSize;
// Highest memory size taken from the language file: the command models'
// addresses have 16 bits.
constexpr int MaxCount = 65536;

struct Area {
    int address = 0;
    int size = 0;
    bool operator==(const Area&) const = default;
};

// What a backup of one model holds.
struct Layout {
    std::string model;
    int count = 0;             // bytes from address 0
    std::vector<Area> extras;  // areas at or above count, ascending, apart
};

// Memory-image models: [<model>-Setting] "Realsizemem" (default 32768), no
// extra areas. Command models: [<model>-MemTotal] "Total" (default 8192),
// the name area and the logo area where the model names a logo address. The
// count is held to 1..MaxCount; an extra area that reaches into the first
// count bytes or into another area is left out.
Layout LayoutOf(const platform::IniFile& languageIni, const std::string& model);

struct AreaBytes {
    Area area;
    std::vector<uint8_t> bytes;  // area.size bytes
};

struct Image {
    std::vector<uint8_t> memory;    // addresses 0 .. count - 1
    std::vector<AreaBytes> extras;  // the layout's extra areas the file holds
};

// Replaces the section "Mem" of the file (every section of that name) with
// "model", "count", the bytes and the extra areas, in one write of the whole
// file; other sections of an existing file stay as they were. False when the
// file could not be written: an old file then stays as it was.
bool WriteBackupFile(const std::string& fileName, const std::string& model, const Image& image);

enum class Problem {
    None,
    Missing,      // no such file, or not readable
    TooLarge,     // MaxFileSize or more
    NoSection,    // no section "Mem"
    OtherModel,   // "model" names another model
    NoCount,      // "count" missing or not a number
    WrongCount,   // "count" is not the model's memory size
    MissingByte,  // a key 0 .. count - 1 is missing
    BadByte,      // a byte key does not hold an integer 0..255
    PartialArea,  // an extra area with some of its keys only
    StrayKey,     // a numeric key above count outside the extra areas
};

struct ReadResult {
    Problem problem = Problem::None;
    std::string key;    // the key at fault
    std::string value;  // what it holds in the file
    Image image;        // filled when problem is None
};

// Reads and checks the whole file against the layout; stops at the first
// problem in the order of Problem. An extra area the file lacks altogether
// is not in the image.
ReadResult ReadBackupFile(const std::string& fileName, const Layout& layout);

// A sentence naming the problem for the user; empty for Problem::None.
std::string ProblemText(const ReadResult& result, const Layout& layout);

}  // namespace mouse::backup
