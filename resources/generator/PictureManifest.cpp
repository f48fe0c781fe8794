/*
 * Parses the picture manifest line by line into a Manifest and gathers faults as text instead of
 * stopping at the first. ReadManifest hands the work to a Reader, which makes two passes over the
 * kept lines: vocabulary entries first, then pictures with their indented tile lists, followed by
 * a count check on the strips. Captions and table names become pictograms through
 * Manifest::PictogramOf, so the vocabulary has to be complete before the second pass.
 * Reader::Fault is the shared way to report, relying on line_ and strip_ being set before the work
 * they describe.
 */
#include "PictureManifest.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>

#include "platform/IniFile.h"
#include "shared/FunctionTexts.h"
#include "shared/macro/EventPictures.h"

namespace pictures {

namespace {

// Options written without a value.
const char* const kFlags[] = {"key", "selected", "empty", "keyboard", "pen"};

// The cast matters: tolower is undefined for negative values, which a plain char can hold for
// bytes above 127.
std::string Lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Splits a line into words; "..." keeps spaces (and may be empty).
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    // any tells an empty quoted word from no word at all, so "" yields an empty entry while a run
    // of blanks yields none. Quotes switch the mode in mid-word too: a"b c"d becomes the single
    // word ab cd. An unclosed quote runs to the end of the line.
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && std::isspace(static_cast<unsigned char>(c))) {
            if (any) words.push_back(word);
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (any) words.push_back(word);
    return words;
}

std::optional<int> Number(const std::string& text) {
    // Digits only, so a sign or blank is refused. The limit of six digits keeps stoi within int,
    // with 999999 as the largest result.
    if (text.empty() || text.size() > 6 || !std::all_of(text.begin(), text.end(), ::isdigit)) return std::nullopt;
    return std::stoi(text);
}

// "0-46", "9,10,15" or a mix of both; nullopt when malformed.
std::optional<std::vector<int>> Items(const std::string& text) {
    std::vector<int> items;
    size_t start = 0;
    // For "0-2,5" the first part ends at position 3 and gives 0, 1, 2; the second starts at 4 and
    // gives 5; start then becomes 6, past the size of 5, and the loop ends. Because the test is
    // <=, an empty text or a trailing comma still produces an empty part, which Number refuses.
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string part = text.substr(start, comma - start);
        const size_t dash = part.find('-');
        const auto first = Number(part.substr(0, dash));
        // A single number counts as a range of one, and a descending range such as "5-3" is
        // malformed.
        const auto last = dash == std::string::npos ? first : Number(part.substr(dash + 1));
        if (!first || !last || *last < *first) return std::nullopt;
        for (int n = *first; n <= *last; ++n) items.push_back(n);
        start = comma + 1;
    }
    return items;
}

class Reader {
public:
    Reader(std::string file, std::string tables, Manifest& manifest, std::vector<std::string>& errors)
        : file_(std::move(file)), tables_(std::move(tables)), manifest_(manifest), errors_(errors) {}

    bool Read() {
        // The caller's list may already hold entries, so success is judged by whether this run
        // added to it.
        const size_t faultsBefore = errors_.size();
        std::ifstream in(file_);
        if (!in) {
            errors_.push_back("cannot read " + file_);
            return false;
        }
        // The tile lists read the vocabulary, so it is read first.
        std::vector<std::pair<int, std::string>> lines;
        std::string text;
        for (int number = 1; std::getline(in, text); ++number) {
            // getline leaves the carriage return of a CRLF line in place, where it would otherwise
            // stick to an unquoted last word.
            if (!text.empty() && text.back() == '\r') text.pop_back();
            const auto first = text.find_first_not_of(" \t");
            if (first == std::string::npos || text[first] == '#') continue;
            // Stored with its leading blanks, which the second pass needs to tell a tile list from
            // a picture. The number counts skipped lines as well, so faults point at the real
            // line.
            lines.emplace_back(number, text);
        }
        for (const auto& [number, line] : lines)
            if (Words(line)[0] == "pictogram") Vocabulary(number, Words(line));
        // Points into manifest_.pictures, where the next push_back may move the elements. Only
        // PictureLine appends, and its result replaces this pointer at once. After a picture line
        // that could not be read it is null, so tile lists below that line are faults too.
        Picture* last = nullptr;
        for (const auto& [number, line] : lines) {
            line_ = number;
            const std::vector<std::string> words = Words(line);
            if (words[0] == "pictogram") continue;
            if (std::isspace(static_cast<unsigned char>(line[0]))) {
                if (!last || last->kind != "strip") {
                    Fault("a tile list belongs under a strip");
                    continue;
                }
                // While this is set, Fault also marks the strip as faulty. Line numbers start at
                // 1, which leaves 0 free to mean that no list is being read.
                strip_ = last->line;
                TileList(*last, words);
                strip_ = 0;
                continue;
            }
            last = PictureLine(words);
        }
        // Waits until every line is read, because a strip may gather its tiles from several lists.
        // A 240x48 strip without tile= holds 5 tiles, so a list of 4 meanings is reported here, at
        // the strip's own line.
        for (Picture& p : manifest_.pictures) {
            line_ = p.line;
            // A list that failed to read has told its own fault.
            if (p.kind == "strip" && !faultyStrips_.count(p.line) && int(p.tiles.size()) != p.TileCount())
                Fault(p.path + ": the strip has " + std::to_string(p.TileCount()) + " tiles but its list " +
                      std::to_string(p.tiles.size()) + " meanings");
        }
        return errors_.size() == faultsBefore;
    }

private:
    void Fault(const std::string& what) {
        errors_.push_back(file_ + ":" + std::to_string(line_) + ": " + what);
        if (strip_) faultyStrips_.insert(strip_);
    }

    // pictogram <name> <pictogram>
    void Vocabulary(int number, const std::vector<std::string>& words) {
        // The first pass does not set line_, so it is set here for Fault.
        line_ = number;
        const auto pictogram = words.size() == 3 ? ParsePictogram(words[2]) : std::nullopt;
        if (!pictogram) return Fault("expected pictogram \"<name>\" [~]<icon>[:part][+<badge>]");
        // emplace keeps the first entry of a repeated name. Since keys are lower case, "Right
        // click" and "Right Click" count as the same name.
        if (!manifest_.vocabulary.emplace(Lower(words[1]), *pictogram).second)
            Fault("the vocabulary names \"" + words[1] + "\" twice");
    }

    // <path> <W>x<H> <kind> [options] ["caption"]
    Picture* PictureLine(const std::vector<std::string>& words) {
        if (words.size() < 3) {
            Fault("expected <path> <W>x<H> <kind> ...");
            return nullptr;
        }
        Picture p;
        p.line = line_;
        p.path = words[0];
        // "96x48" splits at position 2 into 96 and 48. Without an x the height text is empty,
        // which Number refuses, so the size is reported as bad.
        const size_t x = words[1].find('x');
        const auto width = Number(words[1].substr(0, x));
        const auto height = Number(x == std::string::npos ? "" : words[1].substr(x + 1));
        if (!width || !height || *width == 0 || *height == 0) {
            Fault("bad size " + words[1]);
            return nullptr;
        }
        p.width = *width;
        p.height = *height;
        p.kind = words[2];
        // Quotes are already gone here, so a word is sorted by its content alone: an = after the
        // first character makes an option, a word from kFlags a flag, and the rest a caption, the
        // last one winning.
        for (size_t i = 3; i < words.size(); ++i) {
            const size_t eq = words[i].find('=');
            if (eq != std::string::npos && eq > 0)
                p.options[words[i].substr(0, eq)] = words[i].substr(eq + 1);
            else if (std::find(std::begin(kFlags), std::end(kFlags), words[i]) != std::end(kFlags))
                p.options[words[i]] = "1";
            else
                p.caption = words[i];
        }
        // The picture is kept despite this fault, so that tile lists below it still find their
        // strip.
        if (p.kind == "strip" && p.TileSize() <= 0) Fault("tile size must be positive");
        if (p.kind == "setting") {
            p.pictogram = manifest_.PictogramOf(p.caption);
            if (!p.pictogram) Fault("the vocabulary has no pictogram \"" + p.caption + "\"");
        }
        // The returned pointer holds only until the next picture is appended.
        manifest_.pictures.push_back(std::move(p));
        return &manifest_.pictures.back();
    }

    std::optional<Tile> NamedPicture(const std::string& name) {
        auto pictogram = manifest_.PictogramOf(name);
        if (!pictogram) {
            Fault("the vocabulary has no pictogram \"" + name + "\"");
            return std::nullopt;
        }
        return Tile{Tile::Kind::Picture, name, "", pictogram};
    }

    // functions|keys <file> <section> [<items>]: the items of a list of the
    // language or function file, keys "0", "1", ... (all "Total" of them
    // unless items are given).
    void ListTiles(Picture& strip, const std::vector<std::string>& words, bool keys) {
        if (words.size() < 3 || words.size() > 4) return Fault("expected " + words[0] + " <file> <section> [<items>]");
        const platform::IniFile table(tables_ + "/" + words[1]);
        const std::string& section = words[2];
        if (!table.SectionExists(section)) return Fault(words[1] + " has no section [" + section + "]");
        // Stays empty when Items refuses the text, which is reported once for both ways of
        // choosing the items.
        std::optional<std::vector<int>> items;
        if (words.size() == 4) {
            items = Items(words[3]);
        } else if (table.ValueExists(section, "Total")) {
            // A Total of 47 gives "0-46". A Total of 0 gives "0--1", which Items refuses, so an
            // empty list is a fault.
            items = Items("0-" + std::to_string(table.ReadInteger(section, "Total", 0) - 1));
        } else {
            return Fault("[" + section + "] has no Total: name the items");
        }
        if (!items) return Fault("bad items in \"" + words.back() + "\"");
        // Stops at the first absent item. Tiles added up to then remain, but Fault has marked the
        // strip, so Read does not complain about their number as well.
        for (int n : *items) {
            const std::string key = std::to_string(n);
            if (!table.ValueExists(section, key)) return Fault("[" + section + "] has no item " + key);
            // A key needs only its legend. A function also takes its second line from the section
            // of the same name with "2" appended, under the same key.
            const std::string name = table.ReadString(section, key, "");
            if (keys)
                strip.tiles.push_back({Tile::Kind::Key, name, "", std::nullopt});
            else
                strip.tiles.push_back(manifest_.FunctionTile(name, table.ReadString(section + "2", key, "")));
        }
    }

    // Each list appends to the tiles already there, so several lists under one strip fill it from
    // first tile to last in file order.
    void TileList(Picture& strip, const std::vector<std::string>& words) {
        const std::string& source = words[0];
        if (source == "functions" || source == "keys") {
            ListTiles(strip, words, source == "keys");
        } else if (source == "pictures") {
            // Goes on after an unknown name, so one run reports every unknown name in the list;
            // the icons list stops at its first bad entry.
            for (size_t i = 1; i < words.size(); ++i)
                if (auto t = NamedPicture(words[i])) strip.tiles.push_back(*t);
        } else if (source == "icons") {
            for (size_t i = 1; i < words.size(); ++i) {
                const auto pictogram = ParsePictogram(words[i]);
                if (!pictogram) return Fault("bad pictogram " + words[i]);
                strip.tiles.push_back({Tile::Kind::Picture, words[i], "", pictogram});
            }
        } else if (source == "events" && words.size() == 1) {
            for (std::string_view name : macro::EventPictureNames)
                if (auto t = NamedPicture(std::string(name))) strip.tiles.push_back(*t);
        } else if (source == "unused" && words.size() == 2 && Number(words[1])) {
            // Default tiles are of kind Unused. They hold places in the strip, so "unused 3" moves
            // the next list's first meaning three tiles on.
            strip.tiles.insert(strip.tiles.end(), size_t(*Number(words[1])), Tile{});
        } else {
            Fault("unknown tile list: " + source);
        }
    }

    std::string file_, tables_;
    Manifest& manifest_;
    std::vector<std::string>& errors_;
    // The line Fault reports; each step sets it before it can fail.
    int line_ = 0;
    int strip_ = 0;                // the line of the strip whose tile list is being read
    std::set<int> faultyStrips_;  // by line
};

}  // namespace

std::optional<Pictogram> ParsePictogram(std::string_view text) {
    Pictogram p;
    if (!text.empty() && text.front() == '~') {
        p.mirrored = true;
        text.remove_prefix(1);
    }
    // The badge is cut off before the colon is looked for, so a colon after the plus stays in the
    // badge's name. "~mouse:left+add" gives mirrored, badge "add", lit "left" and icon "mouse". A
    // colon with nothing behind it is refused like an unknown part.
    const size_t plus = text.find('+');
    if (plus != std::string_view::npos) {
        p.badge = std::string(text.substr(plus + 1));
        if (p.badge.empty()) return std::nullopt;
        text = text.substr(0, plus);
    }
    const size_t colon = text.find(':');
    if (colon != std::string_view::npos) {
        p.lit = std::string(text.substr(colon + 1));
        if (p.lit != "left" && p.lit != "right" && p.lit != "middle") return std::nullopt;
        text = text.substr(0, colon);
    }
    p.icon = std::string(text);
    if (p.icon.empty()) return std::nullopt;
    return p;
}

int Picture::TileSize() const {
    const auto it = options.find("tile");
    if (it == options.end()) return height;
    const auto size = Number(it->second);
    // An unreadable tile= becomes 0, which PictureLine reports and TileCount checks before
    // dividing.
    return size ? *size : 0;
}

int Picture::TileCount() const {
    const int tile = TileSize();
    if (tile <= 0) return 0;
    // A remainder is dropped: 250x100 with tile=40 holds 6 by 2, so 12 tiles. The lower bound of 1
    // keeps a row when the tile is taller than the picture: 300x48 with tile=60 still has 5.
    return std::max(1, width / tile) * std::max(1, height / tile);
}

std::optional<Pictogram> Manifest::PictogramOf(const std::string& name) const {
    const auto it = vocabulary.find(Lower(name));
    if (it == vocabulary.end()) return std::nullopt;
    return it->second;
}

Tile Manifest::FunctionTile(const std::string& name, const std::string& second) const {
    Tile t{Tile::Kind::Function, name, second == functions::NoSubtitle ? "" : second, std::nullopt};
    // The longer name goes first because it is the more specific; the name alone is tried only
    // when that finds nothing.
    if (!t.second.empty()) t.pictogram = PictogramOf(name + " " + t.second);
    if (!t.pictogram) t.pictogram = PictogramOf(name);
    return t;
}

// Compares the path exactly, separators and case included, and returns the first match. The
// pointer goes stale once pictures grows.
const Picture* Manifest::Find(const std::string& path) const {
    for (const Picture& p : pictures)
        if (p.path == path) return &p;
    return nullptr;
}

// Adds to what manifest and errors already hold. On false the manifest still contains whatever
// could be read.
bool ReadManifest(const std::string& file, const std::string& tablesFolder, Manifest& manifest,
                  std::vector<std::string>& errors) {
    return Reader(file, tablesFolder, manifest, errors).Read();
}

}  // namespace pictures
