#pragma once
// The button page's edit page without its controls: which grid tab a button
// opens on, what the key capture takes from a key press, the record the
// memory-image models store for the edit page's choice, the item a button's
// default stands for, and the search of a grid for the current assignment.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "mouse/core/ModelLayout.h"
#include "mouse/core/MousePageData.h"

namespace mouse {

// The edit page's tabs; the values are the page's EditMode.
enum class EditTab { Basic = 0, Macros = 1, KeyMapping = 2 };

// Memory-image models: a macro record opens on MACROS, a key, a modifier or
// a modifier with a key on KEY MAPPING, everything else on BASIC. A modifier
// with a key that the slot shows as a function (left Ctrl + equals, any
// modifier + Escape, ...) opens on BASIC, where the function is found.
EditTab MemoryImageOpeningTab(const ButtonRecord& record);

// Command models: the tab a button's map flag and address open on, and
// whether the button holds a macro. No value when the edit page does not
// open (a flag other than 0 and 128, or flag 0 with an address).
struct CommandOpening {
    EditTab tab = EditTab::Basic;
    bool onMacros = false;
    bool resetHover = false;  // firmware scripts: a function; the grid's hint starts again at (0, 0)
};
std::optional<CommandOpening> CommandOpeningTab(const MousePageData& page, int flag, int address);

// The key capture: a virtual key to the HID usage kept and the text shown.
// Letters, digits, F1..F12 and the keypad digits; no value for any other key.
struct CapturedKeyText {
    uint8_t usage = 0;
    std::string text;
};
std::optional<CapturedKeyText> CaptureOfVirtualKey(int virtualKey);

// What the edit page holds when SAVE or DEFAULT stores a memory-image button.
struct EditChoice {
    EditTab tab = EditTab::Basic;
    int function = -1;  // function code 0..34
    int macro = -1;     // macro slot
    int key = -1;       // key item (code - 101)
    uint8_t xy[2][2] = {{1, 1}, {1, 1}};  // X, Y of codes 13 and 14
    uint8_t mouseKey = 0;                 // code 13's mouse key: 0, 1 left, 2 right, 4 wheel
    std::array<uint8_t, 7> modifierKeys{};  // the keys of key items 65..70 and 72
};
// The record for the choice; an item outside its table (or a macro slot
// outside the page's macros) leaves `current` as it is.
ButtonRecord EncodeEditChoice(const MousePageData& page, const EditChoice& choice, const ButtonRecord& current);

// The modifier + key items whose key the capture asks for: 65..70 and 72;
// the index into the page's ModifierKeys, -1 for every other item.
int ModifierKeyIndex(int keyItem);

// A memory-image button's default from the language file: 0..99 the
// function item, 100 the function item 0, above 100 key item d - 101.
struct DefaultChoice {
    EditTab tab = EditTab::Basic;
    int item = 0;
};
DefaultChoice MemoryImageDefaultChoice(int d);

// The first cell, row by row over rows 0..rows - 1 and columns 0..2, whose
// item is `value`; false when none is.
bool FindGridCell(const GridCells& cells, int rows, int value, int& column, int& row);

// The wheel and the scroll arrows of a grid of `rows` rows with three in
// view: the next top row one step down or up, or the same when it stops.
int ScrollStep(int topRow, int rows, bool down);

// The models whose buttons live as records in the profile blocks: the page
// changes a record in its tables, draws the slots from them and writes the
// profile's block as a whole. The others map one button at a time on the
// mouse, which is asked what a button runs.
bool ButtonsInProfileBlocks(const std::string& modelName);

// The button a slot of the shown button page stands for: the model's slot
// layout where the buttons live in profile blocks (EmptySlot for a slot
// without a button), the slot itself where the mouse maps them.
int ButtonOfSlot(const MousePageData& page, int slot);

// What the edit page opens on for a slot of the active profile: its tab,
// whether the button holds a macro, the key usage a key record holds, and
// whether the function grid's hint starts again at (0, 0). No value when
// the slot opens no edit page.
struct SlotOpening {
    EditTab tab = EditTab::Basic;
    bool onMacros = false;
    std::optional<uint8_t> key;
    bool resetHover = false;
};
std::optional<SlotOpening> OpeningOfSlot(const MousePageData& page, int slot);

// How a grid tab marks the cell of the opened button's assignment: the cell
// whose item is `value`, the cell marked before (`keep`), or none.
struct GridMark {
    bool search = false;
    bool keep = false;
    int value = -1;
};
GridMark MarkOfTab(const MousePageData& page, EditTab tab, const SlotOpening& opened, int assignment);

// The default of a slot's button from the language file: the memory-image
// models' [<model>-<button>] key <active profile + 1> (MemoryImageDefaultChoice),
// the command models' function item [<model>-icon<slot>] Default.
DefaultChoice ButtonDefault(const platform::IniFile& ini, const MousePageData& page, int slot);

}  // namespace mouse
