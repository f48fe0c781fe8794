#pragma once
// What each supported model is, one row of one table: the name the program
// shows, how detection knows the device, its family and the pages the home
// page opens for it, its buttons and slots, what it has, and the
// language-file sections it shares with another model. Detection, the
// drivers, the pages, the tray and the emulators ask a model's row; no code
// outside this table spells or compares a model's name.
//
// A model's language-file sections are named after it ("<name>-List",
// "<name>-set0", "[<name>]", ...) and its pictures lie in the folder
// "Device\<name>"; a row names only the sections it reads from another
// model.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace devices {

enum class Family {
    None,  // the row of a name no model has
    CommandMouse,
    MemoryImageMouse,
    FlashKeyboard,
    HoltekKeyboard,
};

// The pages the home page's OK opens for a model; Nothing answers "Not
// ready yet!".
enum class Opens { Nothing, MousePages, FlashKeyboardPages, HoltekKeyboardPage };

// The keyboards' product numbers in the device configuration; the keyboard
// links pair a keyboard's interfaces, and the home page takes a keyboard's
// reports, by them.
enum class ProductNumber { None, FlashKeyboard, T3300, Fenrix, HoltekKeyboard };

inline constexpr int AnySubtype = -1;  // a mouse known by its identity type alone

// How detection knows a model.
struct Detection {
    // Mice: bytes 6 and 7 of the identity replies.
    int type = -1;
    int subtype = AnySubtype;
    // Mice: the unit index is the low byte of the mouse's session tag.
    bool unitFromSessionTag = false;
    // Keyboards: the product string holds one of these (case-sensitive;
    // the first one is the product string of the model's emulator).
    std::array<const char*, 2> products{};
    // Flash keyboards: what the product string of the key page's keyboard
    // holds when that keyboard is of this model, so that its reports are
    // taken from this model's product number alone.
    std::array<const char*, 2> reportProducts{};
    ProductNumber productNumber = ProductNumber::None;
    // Keyboards: the name the keyboard link gives a slot it paired by the
    // product number, where it is not the model's own name.
    const char* linkName = nullptr;
};

// Memory-image mice: the button each of the nine slots of a button page
// shows, page by page; NoButton leaves the slot empty.
inline constexpr int SlotsPerPage = 9;
inline constexpr int NoButton = 99;
using SlotPage = std::array<int, SlotsPerPage>;

// Command mice: the slots whose buttons do not take every choice.
struct SlotRules {
    // The tilt buttons' slots (-1: none). On a mouse with tilt buttons the
    // tilt functions go to their own tilt button only.
    int tiltLeft = -1;
    int tiltRight = -1;
    // The wheel directions take only what a wheel notch can do.
    bool wheelItemsOnly = false;
    // Slots that take neither the DPI cycle nor the profile functions, and
    // only macros that run once (-1: none).
    std::array<int, 2> runOnceOnly{-1, -1};
};

// Mice: the buttons, the lists and what the mouse has. A trait a row leaves
// out is that of a plain command mouse, as the row of an unknown name has it.
struct MouseTraits {
    // Command mice: the button slots the button page shows.
    int shownSlots = 9;
    // Memory-image mice: the button pages and the button in each slot.
    std::span<const SlotPage> slotPages{};
    // The most function items its tables hold (the list's Total is held to it).
    int functionItems = 120;
    // Command mice: the bytes of memory the mouse keeps for itself below
    // the function scripts.
    int keptMemory = 256;
    // Command mice: the firmware holds a script for every item at the
    // addresses of [<name>-ADDMAPPING], so the program writes none. Item 0
    // is then the button's own function (shown with the button's name and
    // the "FD" icon of [<name>-icon<slot>]), the other items show the icons
    // of [<name>-ICONMAPPING] and hint their [TRANS] names, and key items
    // follow the functions in the firmware's address table (items 50 + key).
    bool scriptsInFirmware = false;
    // Command mice: one button of the active profile must keep the left click.
    bool leftClickGuard = true;
    // Command mice: the slots show the button names of the model's own
    // section ([<name>] 1..) rather than the names the profile keeps.
    bool slotNamesInSection = false;
    SlotRules slotRules{};
    // Macros are recorded with the pointer's position.
    bool recordsPoints = false;
    // The mouse keeps a handedness that the pages read and show.
    bool handedness = true;
    // A display: the logo editor, the Cool Down Counter and ID connect, on
    // a settings page laid out for them (side scroll, seven colours).
    bool display = false;
    // The mouse takes the countdown commands (the tray switches its
    // countdown off at exit).
    bool countdownCommands = false;
    // The profile page names the profiles.
    bool profileNames = true;
    // The profile page switches the breathing effect.
    bool breathing = false;
    // A saved settings page is stored with the store command.
    bool storesSettings = true;
    // DEFAULT on the profile page also writes the factory profile colours.
    bool defaultProfileColours = false;
    // The model whose -List, -List2 and -List3 sections name its items;
    // nullptr: its own.
    const char* listSections = nullptr;
    // The section of the button page's macro list texts.
    const char* macroListSection = "MacroList2String";
};

// Keyboards: what the keyboard has.
struct KeyboardTraits {
    // The settings page's Profile Settings (profile switches and lights)
    // and the profile colour of the settings tile.
    bool profileSettings = false;
};

struct Model {
    const char* name = "";
    Family family = Family::None;
    Opens opens = Opens::Nothing;
    Detection detection{};
    MouseTraits mouse{};
    KeyboardTraits keyboard{};

    bool IsMouse() const { return family == Family::CommandMouse || family == Family::MemoryImageMouse; }
    bool IsKeyboard() const { return family == Family::FlashKeyboard || family == Family::HoltekKeyboard; }
    // The name the keyboard link gives the model's slots.
    const char* LinkName() const { return detection.linkName ? detection.linkName : name; }
    // The model whose list sections name the items.
    const char* ListSections() const { return mouse.listSections ? mouse.listSections : name; }
};

// Every row, in the order detection tests them.
std::span<const Model> Models();

// The row of a name (exact spelling); nullptr for "" and for a name no
// row has.
const Model* FindModel(std::string_view name);
// The same, with a row of family None that has nothing for a name no row
// has.
const Model& ModelNamed(std::string_view name);

// The mouse detection names from its identity replies: the first row of
// that type whose subtype is the one given or any; nullptr when none.
const Model* MouseModelOf(int type, int subtype);
// The keyboard of a family whose product string holds one of the row's
// products, first row first; nullptr when none.
const Model* KeyboardModelOf(Family family, std::string_view product);
// The first row of a family; nullptr when the family has none.
const Model* FirstOf(Family family);
// The keyboard paired by a product number; nullptr for none.
const Model* ModelWithProductNumber(ProductNumber number);
// The keyboard the link names a slot after; nullptr for "" and any other.
const Model* ModelWithLinkName(std::string_view linkName);

// True when text holds one of the parts that are set.
bool HoldsAny(std::string_view text, const std::array<const char*, 2>& parts);

}  // namespace devices
