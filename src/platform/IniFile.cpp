#include "platform/IniFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "platform/FileWrite.h"
#include "platform/Paths.h"
#include "platform/StrToInt.h"
#include "platform/UserSettings.h"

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

// The name as EqualsNoCase compares it: ASCII letters folded to lower case.
std::string Fold(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool Blank(const std::string& line) { return Trim(line).empty(); }

// What identifies the file's content on disk: a write through
// WriteFileWhole always makes a new inode.
struct Stamp {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    int64_t mtimeNs = 0;
    bool operator==(const Stamp&) const = default;
};

Stamp StampOf(const std::string& path) {
    Stamp s;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return s;
    s.exists = true;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.size = st.st_size;
    s.mtimeNs = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return s;
}

}  // namespace

// The file as sections of raw lines, so a write changes only its own line.
// Lines before the first header belong to no section and are never read.
struct IniFile::Parsed {
    struct Section {
        std::string header;              // the "[name]" line as it stands
        std::string name;                // folded
        std::vector<std::string> lines;  // the lines up to the next header
        // Folded key -> index in lines of its first occurrence.
        std::unordered_map<std::string, size_t> keys;

        void IndexKeys() {
            keys.clear();
            std::string k, v;
            for (size_t i = 0; i < lines.size(); ++i)
                if (KeyValueOf(lines[i], k, v)) keys.emplace(Fold(k), i);
        }
    };

    Stamp stamp;
    bool present = false;  // read from the file, or written to
    bool crlf = false;
    std::vector<std::string> preamble;
    std::vector<Section> sections;
    // Folded name -> index of the first section of that name.
    std::unordered_map<std::string, size_t> first;

    void IndexSections() {
        first.clear();
        for (size_t i = 0; i < sections.size(); ++i) first.emplace(sections[i].name, i);
    }

    Section* Find(const std::string& section) {
        auto it = first.find(Fold(section));
        return it == first.end() ? nullptr : &sections[it->second];
    }

    void Parse(const std::string& all) {
        size_t pos = 0;
        while (pos < all.size()) {
            size_t nl = all.find('\n', pos);
            std::string line = all.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
                crlf = true;
            }
            if (auto name = SectionOf(line)) {
                sections.push_back(Section{std::move(line), Fold(*name), {}, {}});
            } else if (sections.empty()) {
                preamble.push_back(std::move(line));
            } else {
                sections.back().lines.push_back(std::move(line));
            }
            if (nl == std::string::npos) break;
            pos = nl + 1;
        }
        for (Section& s : sections) s.IndexKeys();
        IndexSections();
    }

    const std::string* LastLine() const {
        if (sections.empty()) return preamble.empty() ? nullptr : &preamble.back();
        const Section& s = sections.back();
        return s.lines.empty() ? &s.header : &s.lines.back();
    }

    std::string Text() const {
        const char* eol = crlf ? "\r\n" : "\n";
        std::string all;
        auto add = [&](const std::string& l) {
            all += l;
            all += eol;
        };
        for (const auto& l : preamble) add(l);
        for (const Section& s : sections) {
            add(s.header);
            for (const auto& l : s.lines) add(l);
        }
        return all;
    }
};

IniFile::IniFile(std::string path) : path_(std::move(path)) {}
IniFile::IniFile(const UserFile& file) : path_(file.own), user_(file) {}
IniFile::~IniFile() = default;

IniFile::Parsed& IniFile::Current() const {
    if (parsed_ && updating_) return *parsed_;  // ahead of the file until the update ends
    if (parsed_ && holding_) return *parsed_;   // one reading for reads taken together
    std::string file = ResolvePath(path_);
    Stamp now = StampOf(file);
    if (!now.exists && user_) {
        file = ResolvePath(user_->beside);
        now = StampOf(file);
    }
    if (parsed_ && parsed_->stamp == now) return *parsed_;
    parsed_ = std::make_unique<Parsed>();
    std::string all;
    // An unreadable file reads as an empty one, as a missing one does.
    if (now.exists && ReadFileWhole(file, all)) {
        parsed_->present = true;
        parsed_->Parse(all);
        // Stamped after reading: a change while reading shows as a new stamp.
        if (StampOf(file) != now) now = Stamp{};
    }
    parsed_->stamp = now;
    return *parsed_;
}

bool IniFile::Commit() {
    parsed_->present = true;
    if (updating_) {
        changed_ = true;
        return true;
    }
    if ((user_ && !user_->MakeFolders()) || !WriteFileWhole(path_, parsed_->Text())) {
        NoteFailedWrite(path_, errno);
        parsed_.reset();  // the file kept its old content: read it again
        return false;
    }
    parsed_->stamp = StampOf(ResolvePath(path_));
    return true;
}

bool IniFile::Update(const std::function<void(IniFile&)>& writes) {
    std::lock_guard lock(mutex_);
    Current();
    ++updating_;
    try {
        writes(*this);
    } catch (...) {
        --updating_;
        parsed_.reset();
        throw;
    }
    if (--updating_ || !changed_) return true;
    changed_ = false;
    return Commit();
}

void IniFile::ReadTogether(const std::function<void(const IniFile&)>& reads) const {
    std::lock_guard lock(mutex_);
    Current();
    ++holding_;
    struct Release {
        int& depth;
        ~Release() { --depth; }
    } release{holding_};
    reads(*this);
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& fallback) const {
    std::lock_guard lock(mutex_);
    Parsed::Section* s = Current().Find(section);
    if (!s) return fallback;
    auto it = s->keys.find(Fold(key));
    if (it == s->keys.end()) return fallback;
    std::string k, v;
    KeyValueOf(s->lines[it->second], k, v);
    return v;
}

int IniFile::ReadInteger(const std::string& section, const std::string& key, int fallback) const {
    std::string s = ReadString(section, key, "");
    return StrToIntDef(s, fallback);
}

bool IniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    Parsed& p = Current();
    // A line break in a value would end its line and start others (keys,
    // even sections) in the file; the value is kept on its one line.
    std::string kept;
    kept.reserve(value.size());
    for (char c : value)
        if (c != '\r' && c != '\n') kept += c;
    std::string newLine = key + "=" + kept;
    if (Parsed::Section* s = p.Find(section)) {
        auto it = s->keys.find(Fold(key));
        if (it != s->keys.end()) {
            s->lines[it->second] = std::move(newLine);
        } else {
            // After the section's last non-empty line; only blank lines
            // follow it, so no key moves.
            size_t at = s->lines.size();
            while (at > 0 && Blank(s->lines[at - 1])) --at;
            // Indexed under the name the line reads back with.
            std::string k, v;
            if (KeyValueOf(newLine, k, v)) s->keys.emplace(Fold(k), at);
            s->lines.insert(s->lines.begin() + static_cast<long>(at), std::move(newLine));
        }
    } else {
        if (const std::string* last = p.LastLine(); last && !Blank(*last)) {
            if (p.sections.empty())
                p.preamble.emplace_back();
            else
                p.sections.back().lines.emplace_back();
        }
        Parsed::Section added{"[" + section + "]", Fold(section), {std::move(newLine)}, {}};
        // The header as written must read back as this section.
        if (auto name = SectionOf(added.header)) added.name = Fold(*name);
        added.IndexKeys();
        p.sections.push_back(std::move(added));
        p.first.emplace(p.sections.back().name, p.sections.size() - 1);
    }
    return Commit();
}

bool IniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
    return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
    return WriteString(section, key, value ? "1" : "0");
}

bool IniFile::SectionExists(const std::string& section) const {
    std::lock_guard lock(mutex_);
    return Current().Find(section) != nullptr;
}

bool IniFile::ValueExists(const std::string& section, const std::string& key) const {
    std::lock_guard lock(mutex_);
    Parsed::Section* s = Current().Find(section);
    return s && s->keys.count(Fold(key));
}

std::vector<std::string> IniFile::ReadSections() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    std::unordered_set<std::string> seen;
    for (const auto& s : Current().sections)
        if (seen.insert(s.name).second) out.push_back(*SectionOf(s.header));
    return out;
}

std::vector<std::string> IniFile::ReadSection(const std::string& section) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    Parsed::Section* s = Current().Find(section);
    if (!s) return out;
    std::unordered_set<std::string> seen;
    std::string k, v;
    for (const auto& line : s->lines)
        if (KeyValueOf(line, k, v) && seen.insert(Fold(k)).second) out.push_back(k);
    return out;
}

bool IniFile::EraseSection(const std::string& section) {
    std::lock_guard lock(mutex_);
    Parsed& p = Current();
    if (!p.present) return false;
    auto it = p.first.find(Fold(section));
    if (it == p.first.end()) return true;
    p.sections.erase(p.sections.begin() + static_cast<long>(it->second));
    p.IndexSections();
    return Commit();
}

bool IniFile::DeleteKey(const std::string& section, const std::string& key) {
    std::lock_guard lock(mutex_);
    Parsed& p = Current();
    if (!p.present) return false;
    Parsed::Section* s = p.Find(section);
    if (!s) return true;
    auto it = s->keys.find(Fold(key));
    if (it == s->keys.end()) return true;
    s->lines.erase(s->lines.begin() + static_cast<long>(it->second));
    s->IndexKeys();
    return Commit();
}

}  // namespace platform
