/*
 * Saves a mouse's memory as numbered keys in one section of an INI file and reads it back under
 * strict checks. LayoutOf settles which addresses a model has; the writer stores each byte under
 * its decimal address, and the reader compares the file with that layout. Reading stops at the
 * first problem, which the result names together with the key and value concerned, and ProblemText
 * makes a sentence of it. The image is filled in only when all checks have passed, so callers must
 * look at the problem before using it.
 */
#include "mouse/core/MemoryBackupFile.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "mouse/core/MousePageData.h"
#include "mouse/core/OledLogoImage.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/StrToInt.h"

namespace mouse::backup {

namespace {

// Areas are half open, so neighbours that merely touch do not overlap: one of 0..8191 and one
// starting at 8192 are apart. The addition is done in int.
bool Overlaps(const Area& a, const Area& b) { return a.address < b.address + b.size && b.address < a.address + a.size; }

// No value reads as a line break: values are trimmed.
const std::string Absent = "\n";

// Tells address keys from named ones such as "model" and "count". An empty key or one with a sign
// is not an address.
bool AllDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A byte key's value as ReadInteger takes it, when it is 0..255.
std::optional<uint8_t> ByteOf(const std::string& value) {
    // The range is tested before the cast, so 256 is refused instead of wrapping to 0.
    const std::optional<int> number = platform::ParseInt(value);
    if (!number || *number < 0 || *number > 255) return std::nullopt;
    return static_cast<uint8_t>(*number);
}

ReadResult Refused(Problem problem, std::string key = {}, std::string value = {}) {
    ReadResult r;
    r.problem = problem;
    r.key = std::move(key);
    r.value = std::move(value);
    return r;
}

}  // namespace

// Works out the byte count from the language file and, for models without a memory image, the
// extra areas outside that count. Writer and reader need the same layout, as the reader demands an
// exact match of the count.
Layout LayoutOf(const platform::IniFile& languageIni, const std::string& model) {
    Layout layout;
    layout.model = model;
    const int size = IsMemoryImageModel(model) ? languageIni.ReadInteger(model + "-Setting", "Realsizemem", 32768)
                                               : languageIni.ReadInteger(model + "-MemTotal", "Total", 8192);
    // A size of zero or less in the language file becomes 1 and a huge one MaxCount, so the count
    // can be used as a vector size.
    layout.count = std::clamp(size, 1, MaxCount);
    if (IsMemoryImageModel(model)) return layout;

    const Area memory{0, layout.count};
    std::vector<Area> wanted{{NameAreaAddress, NameAreaSize}};
    // A negative address means that the model has no logo to save.
    if (const int logo = mouse::logo::LogoAddress(languageIni, model); logo >= 0)
        wanted.push_back({logo, mouse::logo::PackedSize});
    for (const Area& area : wanted) {
        // Keys are plain addresses, so two areas sharing one would write the same key twice. An
        // area that overlaps the memory or an area already taken is left out whole; the name area
        // is tried first and so wins over the logo.
        const bool apart = !Overlaps(area, memory) &&
                           std::none_of(layout.extras.begin(), layout.extras.end(),
                                        [&](const Area& taken) { return Overlaps(area, taken); });
        if (apart) layout.extras.push_back(area);
    }
    std::sort(layout.extras.begin(), layout.extras.end(),
              [](const Area& a, const Area& b) { return a.address < b.address; });
    return layout;
}

// True only if each key was written and the update as a whole succeeded. Old content is erased
// first, inside the same update as the new keys.
bool WriteBackupFile(const std::string& fileName, const std::string& model, const Image& image) {
    platform::IniFile file(fileName);
    bool written = true;
    const bool saved = file.Update([&](platform::IniFile& f) {
        // Keys of an older backup must not outlive it; a second section of
        // the same name would take the new keys in its place.
        while (written && f.SectionExists(Section)) written = f.EraseSection(Section);
        // Once a write fails, written stays false and the remaining calls do nothing, so one
        // failure decides the result.
        auto put = [&](const std::string& key, const std::string& value) {
            if (written) written = f.WriteString(Section, key, value);
        };
        put("model", model);
        // Counts the main memory alone. Bytes of the extra areas follow under their own addresses
        // and are not part of this number.
        put("count", std::to_string(image.memory.size()));
        for (size_t k = 0; k < image.memory.size(); ++k) put(std::to_string(k), std::to_string(image.memory[k]));
        for (const AreaBytes& extra : image.extras)
            for (size_t i = 0; i < extra.bytes.size(); ++i)
                put(std::to_string(extra.area.address + static_cast<int>(i)), std::to_string(extra.bytes[i]));
    });
    return saved && written;
}

namespace {

// The checks of ReadBackupFile on a file already found and small enough.
ReadResult ReadBackupValues(const platform::IniFile& file, const Layout& layout) {
    // The general checks come first, so a file from another model is reported as such and not as
    // one with a missing byte.
    if (!file.SectionExists(Section)) return Refused(Problem::NoSection);
    // The model is compared only if the file names one; a backup without this key goes on to the
    // count check.
    if (file.ValueExists(Section, "model")) {
        const std::string model = file.ReadString(Section, "model", "");
        if (model != layout.model) return Refused(Problem::OtherModel, "model", model);
    }
    if (!file.ValueExists(Section, "count")) return Refused(Problem::NoCount, "count");
    const std::string countText = file.ReadString(Section, "count", "");
    const std::optional<int> count = platform::ParseInt(countText);
    if (!count) return Refused(Problem::NoCount, "count", countText);
    if (*count != layout.count) return Refused(Problem::WrongCount, "count", countText);

    // Each byte of an area, checked; false with the result set at the first
    // missing or bad one.
    ReadResult result;
    // The caller chooses through missing which problem an absent key becomes. A key that is there
    // with an empty value is not Absent: it fails in ByteOf and is reported as a bad byte.
    auto readByte = [&](int address, uint8_t& byte, Problem missing) {
        const std::string key = std::to_string(address);
        const std::string value = file.ReadString(Section, key, Absent);
        if (value == Absent) {
            result = Refused(missing, key);
            return false;
        }
        const std::optional<uint8_t> parsed = ByteOf(value);
        if (!parsed) {
            result = Refused(Problem::BadByte, key, value);
            return false;
        }
        byte = *parsed;
        return true;
    };

    Image image;
    image.memory.resize(static_cast<size_t>(layout.count));
    for (int a = 0; a < layout.count; ++a)
        if (!readByte(a, image.memory[static_cast<size_t>(a)], Problem::MissingByte)) return result;

    for (const Area& area : layout.extras) {
        // An extra area must be there completely or not at all. With no key present it is skipped
        // and the image simply lacks it; with some but not all, the loop below meets the first gap
        // and refuses the file as PartialArea.
        int present = 0;
        for (int i = 0; i < area.size; ++i) present += file.ValueExists(Section, std::to_string(area.address + i));
        if (present == 0) continue;
        AreaBytes extra{area, std::vector<uint8_t>(static_cast<size_t>(area.size))};
        for (int i = 0; i < area.size; ++i)
            if (!readByte(area.address + i, extra.bytes[static_cast<size_t>(i)], Problem::PartialArea)) return result;
        image.extras.push_back(std::move(extra));
    }

    // A numbered key past count that no area explains would be dropped
    // silently: the file is not the backup it claims to be.
    for (const std::string& key : file.ReadSection(Section)) {
        if (!AllDigits(key)) continue;
        // A row of digits too long for an int gives no address and is therefore refused as stray
        // too.
        const std::optional<int> address = platform::ParseInt(key);
        const bool known = address && (*address < layout.count ||
                                       std::any_of(layout.extras.begin(), layout.extras.end(), [&](const Area& a) {
                                           // Uses the layout's areas, not those found in the file;
                                           // an area with any key present has already been read
                                           // completely by this point.
                                           return *address >= a.address && *address < a.address + a.size;
                                       }));
        if (!known) return Refused(Problem::StrayKey, key, file.ReadString(Section, key, ""));
    }

    result = ReadResult{};
    result.image = std::move(image);
    return result;
}

}  // namespace

ReadResult ReadBackupFile(const std::string& fileName, const Layout& layout) {
    // Resolved once, so the checks on existence and size and the later opening all use the same
    // path.
    const std::string path = platform::ResolvePath(fileName);
    std::error_code error;
    // The overloads taking an error code are used, so a missing or unreadable path ends in a
    // refusal instead of an exception.
    if (!std::filesystem::is_regular_file(path, error)) return Refused(Problem::Missing);
    const auto size = std::filesystem::file_size(path, error);
    if (error) return Refused(Problem::Missing);
    // The limit itself is already too large. The test comes before the file is opened as an INI
    // file, so an oversized one is not parsed.
    if (static_cast<long long>(size) >= MaxFileSize) return Refused(Problem::TooLarge);

    // Some 33,000 keys: one look at the file for all of them, not one each.
    ReadResult result;
    // The callback's answer is carried out through result, which is declared outside it for that
    // reason.
    platform::IniFile(path).ReadTogether(
        [&](const platform::IniFile& file) { result = ReadBackupValues(file, layout); });
    return result;
}

// Needs the layout the file was read with, as some sentences name its model or count. Values are
// quoted as they stood in the file, and no problem gives an empty text.
std::string ProblemText(const ReadResult& result, const Layout& layout) {
    switch (result.problem) {
        case Problem::None: return {};
        case Problem::Missing: return "The file does not exist or cannot be read.";
        case Problem::TooLarge: return "The file is too large to be a memory backup.";
        case Problem::NoSection: return "The file holds no memory backup (no section \"Mem\").";
        case Problem::OtherModel:
            return "The backup was taken from a " + result.value + ", not from a " + layout.model + ".";
        // An empty value covers both a missing "count" key and one with nothing behind it; other
        // unreadable text is quoted.
        case Problem::NoCount:
            return result.value.empty() ? "The backup does not say how many bytes it holds (no \"count\")."
                                        : "The backup's byte count \"" + result.value + "\" is not a number.";
        case Problem::WrongCount:
            return "The backup holds " + result.value + " bytes, but the memory of this " + layout.model + " has " +
                   std::to_string(layout.count) + ".";
        case Problem::MissingByte: return "The backup lacks the byte at address " + result.key + ".";
        case Problem::BadByte:
            return "The byte at address " + result.key + " reads \"" + result.value + "\", not a number 0..255.";
        case Problem::PartialArea:
            return "The backup holds only part of an area: the byte at address " + result.key + " is missing.";
        case Problem::StrayKey:
            return "The backup holds a byte at address " + result.key + ", outside the memory of this " +
                   layout.model + ".";
    }
    // Reached only by a value outside the enumerators handled above.
    return {};
}

}  // namespace mouse::backup
