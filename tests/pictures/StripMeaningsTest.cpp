// What the picture manifest makes each strip tile stand for: the shipped
// manifest read against the shipped tables, the strips the pages cut, the
// VESPRIL's way into the strip it shares with the DRAVOLK, the settings
// tiles, and the manifests the build refuses.
#include <gtest/gtest.h>

#include <set>

#include "PictureManifest.h"
#include "platform/IniFile.h"
#include "shared/macro/EventPictures.h"
#include "support/TempDir.h"

using pictures::Manifest;
using pictures::ParsePictogram;
using pictures::Picture;
using pictures::Tile;

namespace {

const std::string kResources = std::string(KAVRO_SOURCE_DIR) + "/resources";

// Members are initialised in the order they are declared, so read must stay last: its initialiser
// fills manifest and errors, which have to be constructed by then.
struct Shipped {
    Manifest manifest;
    std::vector<std::string> errors;
    bool read = pictures::ReadManifest(kResources + "/pictures.txt", kResources + "/files", manifest, errors);
};

// The manifest is parsed on the first call and then shared by the tests, which may keep pointers
// and references into it because nothing changes it afterwards.
const Shipped& ShippedManifest() {
    static const Shipped shipped;
    return shipped;
}

// An unknown path yields an empty picture instead of a null pointer, so a missing strip fails the
// checks on kind and count. The fallback is static because the function returns a reference.
const Picture& Strip(const std::string& path) {
    static const Picture none;
    const Picture* p = ShippedManifest().manifest.Find(path);
    return p ? *p : none;
}

// The same picture: the same pictogram, or none and the same name.
bool SamePicture(const Tile& a, const Tile& b) {
    // Once a pictogram is present the names no longer matter; two tiles without one are the same
    // only if they would draw the same name.
    return a.pictogram == b.pictogram && (a.pictogram || a.name == b.name);
}

}  // namespace

TEST(ShippedStrips, EveryStripTheProgramCutsListsOneMeaningPerTile) {
    ASSERT_TRUE(ShippedManifest().read) << testing::PrintToString(ShippedManifest().errors);
    // The strips and the tile counts the pages cut them into.
    struct Case {
        const char* path;
        int tiles;
    } cases[] = {
        {"ICON2\\0.jpg", 53},  {"ICON2\\7.jpg", 35},  {"ICON2\\8.jpg", 4 * 22}, {"ICON2\\2.jpg", 41},
        {"ICON2\\3.jpg", 56},  {"ICON2\\5.jpg", 110}, {"ICON2\\6.jpg", 28},     {"ICON2\\1.jpg", 101},
        {"ICON2\\4.jpg", 41},  {"Device\\EventIcons.png", 7},
    };
    for (const Case& c : cases) {
        const Picture& strip = Strip(c.path);
        EXPECT_EQ(strip.kind, "strip") << c.path;
        // Both numbers are compared with the page's count: the tiles the strip is divided into,
        // and the meanings listed for them. Checking only that they agree would miss a strip that
        // is consistent but too short for its page.
        EXPECT_EQ(strip.TileCount(), c.tiles) << c.path;
        EXPECT_EQ(int(strip.tiles.size()), c.tiles) << c.path;
    }
    // This pass also reaches strips that the table above doesn't name. For them no page count is
    // given, so only the agreement between tiles and meanings is checked.
    for (const Picture& p : ShippedManifest().manifest.pictures) {
        if (p.kind != "strip") continue;
        EXPECT_EQ(int(p.tiles.size()), p.TileCount()) << p.path;
    }
}

TEST(ShippedStrips, KnownTilesStandForWhatThePagesCaptionUnderThem) {
    ASSERT_TRUE(ShippedManifest().read);
    using K = Tile::Kind;
    // Rows sit mostly at the edges, where a shifted list shows first: in ICON2\8.jpg tile 72 is
    // the last key checked and tile 73 is already unused. A list that slipped by one would still
    // have the right length but fail here.
    struct Case {
        const char* strip;
        int tile;
        K kind;
        const char* name;
        const char* pictogram;  // "" for none
    } cases[] = {
        // KEY MAPPING of the memory-image mice: key "1" is the first key item.
        {"ICON2\\8.jpg", 0, K::Key, "1", ""},
        {"ICON2\\8.jpg", 9, K::Key, "0", ""},
        {"ICON2\\8.jpg", 72, K::Key, "Win+", ""},
        {"ICON2\\8.jpg", 73, K::Unused, "", ""},
        // BASIC of the memory-image mice, by function item.
        {"ICON2\\7.jpg", 0, K::Function, "DEFAULT", "settings_backup_restore"},
        {"ICON2\\7.jpg", 3, K::Function, "Right click", "mouse:right"},
        {"ICON2\\7.jpg", 6, K::Function, "Back", "arrow_back"},
        {"ICON2\\7.jpg", 28, K::Function, "Zoom out", "zoom_out"},  // second line "Ctrl + -": the name's
        // BASIC of the command mice: the DRAVOLK's items, then the VESPRIL's own.
        {"ICON2\\0.jpg", 1, K::Function, "Right click", "mouse:right"},
        {"ICON2\\0.jpg", 27, K::Function, "Shift", ""},  // no fitting pictogram: its name
        {"ICON2\\0.jpg", 47, K::Function, "DEFAULT", "settings_backup_restore"},
        {"ICON2\\0.jpg", 48, K::Function, "Tilt left", "mouse:middle+arrow_back"},
        {"ICON2\\0.jpg", 52, K::Function, "Profile down", "switch_account+arrow_downward"},
        // The flash keyboards' functions, found under both lines.
        {"ICON2\\2.jpg", 4, K::Function, "Volume", "volume_up"},
        {"ICON2\\2.jpg", 5, K::Function, "Volume", "volume_down"},
        {"ICON2\\2.jpg", 12, K::Function, "Web", "search"},
        {"ICON2\\3.jpg", 39, K::Function, "Right click", "mouse:right"},
        {"ICON2\\3.jpg", 41, K::Unused, "", ""},
        {"ICON2\\3.jpg", 55, K::Picture, "Unassigned key", "crop_free"},
        // The CORVANE W3's key list (five rows of 22) and basic functions.
        {"ICON2\\5.jpg", 0, K::Key, "Default", ""},
        {"ICON2\\5.jpg", 52, K::Key, "1", ""},
        {"ICON2\\5.jpg", 96, K::Unused, "", ""},
        {"ICON2\\6.jpg", 8, K::Function, "Volume +", "volume_up"},
        {"ICON2\\6.jpg", 12, K::Unused, "", ""},
        // Macro pictures, the pickers' icons and the event list.
        {"ICON2\\1.jpg", 0, K::Picture, "Macro", "playlist_play"},
        {"ICON2\\1.jpg", 1, K::Picture, "sports_basketball", "sports_basketball"},
        {"ICON2\\4.jpg", 0, K::Unused, "", ""},
        {"ICON2\\4.jpg", 1, K::Picture, "star", "star"},
        {"Device\\EventIcons.png", macro::KeyDownPicture, K::Picture, "Key down", "keyboard+arrow_downward"},
        {"Device\\EventIcons.png", macro::WheelPicture, K::Picture, "Wheel", "mouse:middle+swap_vert"},
    };
    for (const Case& c : cases) {
        const Picture& strip = Strip(c.strip);
        // This has to stop the test before the indexing below. A strip that wasn't found has no
        // tiles, so even tile 0 ends here.
        ASSERT_LT(size_t(c.tile), strip.tiles.size()) << c.strip << " " << c.tile;
        const Tile& t = strip.tiles[size_t(c.tile)];
        EXPECT_EQ(t.kind, c.kind) << c.strip << " " << c.tile;
        EXPECT_EQ(t.name, c.name) << c.strip << " " << c.tile;
        // The empty text needs its own branch because it is not a valid pictogram; such a tile
        // must carry none and is told by its name.
        if (*c.pictogram)
            EXPECT_EQ(t.pictogram, ParsePictogram(c.pictogram)) << c.strip << " " << c.tile;
        else
            EXPECT_FALSE(t.pictogram) << c.strip << " " << c.tile;
    }
}

// A macro names its icon by a number: 0..100 the home page's strip, 101..140
// the pickers' strip; each number a picture of its own.
TEST(ShippedStrips, EveryMacroIconNumberHasAPictogramOfItsOwn) {
    ASSERT_TRUE(ShippedManifest().read);
    std::vector<const Tile*> icons;
    for (const Tile& t : Strip("ICON2\\1.jpg").tiles) icons.push_back(&t);
    const std::vector<Tile>& picker = Strip("ICON2\\4.jpg").tiles;
    // Tile 0 of the pickers' strip is unused, so counting starts at 1 and tile 1 becomes icon 101.
    // The 101 home tiles and the 40 left here give the 141 icons, numbers 0 to 140.
    for (size_t n = 1; n < picker.size(); ++n) icons.push_back(&picker[n]);
    ASSERT_EQ(icons.size(), 141u);
    std::set<std::string> seen;
    for (size_t n = 0; n < icons.size(); ++n) {
        // The assertion guards the dereference on the next line.
        ASSERT_TRUE(icons[n]->pictogram) << "icon " << n;
        // Only the icon's name is compared, so two macro icons that differ merely in badge, lit
        // part or mirroring count as duplicates. The insertion reports false for a name already
        // seen.
        EXPECT_TRUE(seen.insert(icons[n]->pictogram->icon).second) << "icon " << n << ": " << icons[n]->name;
    }
}

// The VESPRIL shows its function f as the tile [VESPRIL-ICONMAPPING] f names,
// and DEFAULT as the tile "FD" of [VESPRIL-icon<button>] names.
TEST(ShippedStrips, EachVesprilFunctionShowsATileOfItsOwnPicture) {
    ASSERT_TRUE(ShippedManifest().read);
    const Manifest& manifest = ShippedManifest().manifest;
    const std::vector<Tile>& strip = Strip("ICON2\\0.jpg").tiles;
    const platform::IniFile language(kResources + "/files/Mappingdefault.ini");
    const int total = language.ReadInteger("VESPRIL-List", "Total", 0);
    ASSERT_EQ(total, 50);
    // A number outside the strip, negative or too high, gives null instead of an invalid access.
    // With 53 tiles, 52 is the last that can be shown.
    const auto shown = [&](int tile) { return tile >= 0 && tile < int(strip.size()) ? &strip[size_t(tile)] : nullptr; };
    for (int f = 0; f < total; ++f) {
        const std::string key = std::to_string(f);
        // The expected picture comes from the function's two text lines through the vocabulary,
        // without looking at the strip, so it can be held against whatever tile the mapping names.
        const Tile own = manifest.FunctionTile(language.ReadString("VESPRIL-List", key, ""),
                                               language.ReadString("VESPRIL-List2", key, ""));
        std::vector<int> tiles;
        // DEFAULT is looked up once for each of ten buttons, with the button's own number when FD
        // is missing. Any other function gives one tile, and without a mapping entry its own
        // number f is used.
        if (own.name == "DEFAULT")
            for (int b = 0; b < 10; ++b)
                tiles.push_back(language.ReadInteger("VESPRIL-icon" + std::to_string(b), "FD", b));
        else
            tiles.push_back(language.ReadInteger("VESPRIL-ICONMAPPING", key, f));
        for (int t : tiles) {
            // A tile within the strip must show the function's picture. A number outside it is
            // accepted only if no tile would have fitted, so a mapping can't hide a picture that
            // the strip does have.
            if (const Tile* tile = shown(t)) {
                EXPECT_TRUE(SamePicture(*tile, own)) << own.name << " shows tile " << t << " (" << tile->name << ")";
            } else {
                // No tile of its own: only where the strip has none of its picture.
                for (const Tile& other : strip) EXPECT_FALSE(SamePicture(other, own)) << own.name << ": " << other.name;
            }
        }
    }
}

TEST(ShippedSettings, EachPictureTheSettingsSectionsNameIsATileOfItsOwnPictogram) {
    ASSERT_TRUE(ShippedManifest().read);
    const platform::IniFile language(kResources + "/files/Mappingdefault.ini");
    for (const char* model : {"CORVANE Q3", "TORQEN", "DRAVOLK", "VESPRIL"}) {
        // The set starts afresh for each model: two tiles of one model must not look alike, while
        // different models may share a look.
        std::set<std::string> pictograms;
        int named = 0;
        for (int n = 0; n < 8; ++n)
            for (const char* key : {"Picture", "Picture1", "Picture2", "Picture3"}) {
                const std::string file = language.ReadString(std::string(model) + "-set" + std::to_string(n), key, "");
                // Not every section fills all four keys, and a missing section reads as empty too,
                // so gaps are skipped and only named files are counted.
                if (file.empty()) continue;
                ++named;
                const std::string path = std::string("Device\\") + model + "\\" + file;
                const Picture* tile = ShippedManifest().manifest.Find(path);
                // A file named in the settings but absent from the manifest ends the test here,
                // before the pointer is used.
                ASSERT_NE(tile, nullptr) << path;
                EXPECT_EQ(tile->kind, "setting") << path;
                ASSERT_TRUE(tile->pictogram) << path;
                const auto& p = *tile->pictogram;
                // The key joins all parts that change the look, so the same icon with another
                // badge counts as different, and so does a mirrored one: "~pan_tool" gives
                // "pan_tool~", apart from "pan_tool".
                EXPECT_TRUE(pictograms.insert(p.icon + p.lit + p.badge + (p.mirrored ? "~" : "")).second)
                    << path << " looks like another tile of the " << model;
            }
        // Without a lower bound a renamed section would read as empty throughout, and the model
        // would pass with nothing checked.
        EXPECT_GE(named, 9) << model;
    }
}

TEST(Pictograms, ReadIconPartAndBadge) {
    // The refused rows each break one rule: a part the mouse doesn't have, no text at all, a
    // mirror sign with no icon, a plus with no badge, and a part with no icon before it. Their
    // last four fields are placeholders.
    struct Case {
        const char* text;
        bool valid;
        const char* icon;
        const char* lit;
        const char* badge;
        bool mirrored;
    } cases[] = {
        {"mouse", true, "mouse", "", "", false},
        {"mouse:right", true, "mouse", "right", "", false},
        {"mouse:middle+arrow_upward", true, "mouse", "middle", "arrow_upward", false},
        {"speed+add", true, "speed", "", "add", false},
        {"~pan_tool", true, "pan_tool", "", "", true},
        {"mouse:top", false, "", "", "", false},
        {"", false, "", "", "", false},
        {"~", false, "", "", "", false},
        {"speed+", false, "", "", "", false},
        {":left", false, "", "", "", false},
    };
    for (const Case& c : cases) {
        const auto p = ParsePictogram(c.text);
        // A wrong verdict ends the test, so a row that gets past the next line has a value to
        // dereference.
        ASSERT_EQ(p.has_value(), c.valid) << c.text;
        if (!p) continue;
        EXPECT_EQ(p->icon, c.icon) << c.text;
        EXPECT_EQ(p->lit, c.lit) << c.text;
        EXPECT_EQ(p->badge, c.badge) << c.text;
        EXPECT_EQ(p->mirrored, c.mirrored) << c.text;
    }
}

// A small manifest and its tables in a folder of their own.
class ManifestFixture : public ::testing::Test {
protected:
    testsupport::TempDir dir;

    void SetUp() override {
        // Pad-List has a Total and can be taken whole. Pad-List3 leaves it out on purpose, so a
        // manifest has to name the items it wants from there. Pad-List2 holds the second lines for
        // Pad-List.
        dir.Write("files/Lang.ini",
                  "[Pad-List]\nTotal=3\n0=Left click\n1=Volume\n2=Shift\n"
                  "[Pad-List2]\n0=XXX\n1=Up\n2=held\n"
                  "[Pad-List3]\n0=A\n1=B\n");
    }
    // Each call overwrites the same pictures.txt, so one test can read several manifests in turn.
    // The manifest and the errors belong to the caller, who passes new ones for each reading.
    bool Read(const std::string& text, Manifest& manifest, std::vector<std::string>& errors) {
        return pictures::ReadManifest(dir.Write("pictures.txt", text), dir / "files", manifest, errors);
    }
};

TEST_F(ManifestFixture, ListsFromTheTablesFillAStripInOrder) {
    Manifest m;
    std::vector<std::string> errors;
    // The strip has 90 / 30 = 3 columns and 60 / 30 = 2 rows, six tiles in all. Three functions,
    // one key and two unused tiles fill them exactly, in the order of the lines.
    ASSERT_TRUE(Read("pictogram \"left CLICK\" mouse:left\n"
                     "pictogram \"Volume Up\" volume_up\n"
                     "pictogram \"Volume\" speaker\n"
                     "strip.jpg 90x60 strip tile=30\n"
                     "    functions Lang.ini Pad-List\n"
                     "    keys Lang.ini Pad-List3 1\n"
                     "    unused 2\n",
                     m, errors))
        << testing::PrintToString(errors);
    const std::vector<Tile>& tiles = m.pictures.at(0).tiles;
    ASSERT_EQ(tiles.size(), 6u);
    EXPECT_EQ(tiles[0].pictogram, ParsePictogram("mouse:left")) << "matched without regard to case";
    // Volume has a pictogram under its name alone as well, so this shows which one wins: "Volume
    // Up", made of both lines, is tried first.
    EXPECT_EQ(tiles[1].pictogram, ParsePictogram("volume_up")) << "both lines before the name alone";
    EXPECT_EQ(tiles[1].second, "Up");
    EXPECT_FALSE(tiles[2].pictogram) << "Shift has none: its name is drawn";
    EXPECT_EQ(tiles[3].kind, Tile::Kind::Key);
    // Items count from 0, so item 1 of Pad-List3 is its second entry.
    EXPECT_EQ(tiles[3].name, "B");
    EXPECT_EQ(tiles[5].kind, Tile::Kind::Unused);
}

TEST_F(ManifestFixture, AStripWhoseListDiffersFromItsTilesAndOtherFaultsAreRefused) {
    struct Case {
        const char* name;
        std::string manifest;
        const char* error;
    } cases[] = {
        {"fewer meanings", "s.jpg 120x30 strip tile=30\n    functions Lang.ini Pad-List\n",
         "pictures.txt:1: s.jpg: the strip has 4 tiles but its list 3 meanings"},
        {"more meanings", "s.jpg 120x30 strip tile=30\n    functions Lang.ini Pad-List\n    unused 2\n",
         "pictures.txt:1: s.jpg: the strip has 4 tiles but its list 5 meanings"},
        {"no list", "s.jpg 60x60 strip tile=30\n",
         "pictures.txt:1: s.jpg: the strip has 4 tiles but its list 0 meanings"},
        {"missing item", "s.jpg 60x30 strip tile=30\n    keys Lang.ini Pad-List3 1-2\n",
         "pictures.txt:2: [Pad-List3] has no item 2"},
        {"no Total", "s.jpg 60x30 strip tile=30\n    keys Lang.ini Pad-List3\n",
         "pictures.txt:2: [Pad-List3] has no Total: name the items"},
        {"missing section", "s.jpg 30x30 strip tile=30\n    functions Lang.ini Mouse-List\n",
         "pictures.txt:2: Lang.ini has no section [Mouse-List]"},
        {"unknown picture", "s.jpg 30x30 strip tile=30\n    pictures Nothing\n",
         "pictures.txt:2: the vocabulary has no pictogram \"Nothing\""},
        {"list without a strip", "b.png 30x30 plain\n    unused 1\n",
         "pictures.txt:2: a tile list belongs under a strip"},
        {"bad pictogram", "pictogram \"Left click\" mouse:top\n",
         "pictures.txt:1: expected pictogram \"<name>\" [~]<icon>[:part][+<badge>]"},
        {"setting without pictogram", "t.bmp 200x200 setting \"Wheel\"\n",
         "pictures.txt:1: the vocabulary has no pictogram \"Wheel\""},
    };
    for (const Case& c : cases) {
        // Both are made anew for each case, so that an earlier case's message can't disturb the
        // count below.
        Manifest m;
        std::vector<std::string> errors;
        EXPECT_FALSE(Read(c.manifest, m, errors)) << c.name;
        // Exactly one message is expected even where a fault has consequences: a list with a
        // missing item also leaves its strip short of meanings, but that must not be reported on
        // top.
        ASSERT_EQ(errors.size(), 1u) << c.name << ": " << testing::PrintToString(errors);
        // The message opens with the manifest's full path, so Dir() has to end with its separator
        // for the two strings to match.
        EXPECT_EQ(errors[0], dir.Dir() + c.error) << c.name;
    }
}
