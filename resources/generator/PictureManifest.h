#pragma once
// What resources/pictures.txt asks the build to draw, read without Qt: every
// picture with its size, kind and caption, and for each icon strip what each
// of its tiles stands for, in the order the pages pick the tiles by.
//
// A strip's tiles take their meanings from the tables the pages read (the
// language file's function and key lists, the function file, the event
// list's pictures), never from a copy, so a tile and the caption a page
// writes under it name the same thing. A strip whose list of meanings has
// more or fewer entries than the strip has tiles is refused: the pages cut
// strips by count, and a shifted list would put every later picture under
// the wrong caption.
//
// Pictograms are icons of the icon font, named in the manifest's vocabulary
// ("pictogram" lines) by the name a table gives a function or a picture.
// The vocabulary is matched without regard to case, since the tables spell
// one function differently ("Right click", "Right Click").
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pictures {

// One pictogram: an icon of the font by its name, optionally mirrored, with
// one part of it lit in the highlight colour, and with a second, smaller
// icon (the badge) on its lower right corner.
struct Pictogram {
    std::string icon;
    std::string badge;  // "" for none
    std::string lit;    // the "mouse" icon's "left", "right" or "middle" button; "" for none
    bool mirrored = false;

    bool operator==(const Pictogram&) const = default;
};
// Reads "[~]icon[:part][+badge]" ("mouse:right", "speed+add", "~pan_tool");
// nullopt for an empty icon or badge, or a part other than left, right and
// middle.
std::optional<Pictogram> ParsePictogram(std::string_view text);

// What one tile of a strip stands for.
struct Tile {
    enum class Kind {
        Unused,    // no page shows the tile
        Function,  // a function of a function list
        Key,       // a key of a key list: drawn as its legend
        Picture,   // a named picture (an event, an unassigned key, a macro icon)
    };
    Kind kind = Kind::Unused;
    std::string name;    // the function's name, the key's legend or the picture's name
    std::string second;  // a function's second line; "" when it has none
    // Function and Picture: what is drawn; a function without one shows its name.
    std::optional<Pictogram> pictogram;
};

struct Picture {
    std::string path;  // as written, "\" or "/" between folders
    int width = 0, height = 0;
    std::string kind;
    std::map<std::string, std::string> options;  // "key" etc. hold "1"
    std::string caption;
    int line = 0;
    // A settings tile: its pictogram, found under its caption.
    std::optional<Pictogram> pictogram;
    // A strip: what each tile stands for, row by row.
    std::vector<Tile> tiles;

    // A strip's tile size (option tile=, else its height) and the tiles it
    // holds: whole tiles side by side, in as many rows as its height takes.
    int TileSize() const;
    int TileCount() const;
};

struct Manifest {
    std::vector<Picture> pictures;
    std::map<std::string, Pictogram> vocabulary;  // by lower-case name

    // The pictogram the vocabulary gives a name, matched without regard to case.
    std::optional<Pictogram> PictogramOf(const std::string& name) const;
    // What a function of a list stands for, from its name and its second
    // line ("XXX" or "" for none): the pictogram of both lines ("Volume Up"),
    // else that of the name alone, else none (its name is drawn).
    Tile FunctionTile(const std::string& name, const std::string& second) const;
    // The picture written as `path`; null when the manifest has none.
    const Picture* Find(const std::string& path) const;
};

// Reads the manifest; the files its tile lists name are read from
// `tablesFolder` (the folder the build copies beside the executable).
// Every fault is one entry of `errors` ("<file>:<line>: what"), and a
// manifest with faults reads as false.
bool ReadManifest(const std::string& file, const std::string& tablesFolder, Manifest& manifest,
                  std::vector<std::string>& errors);

}  // namespace pictures
