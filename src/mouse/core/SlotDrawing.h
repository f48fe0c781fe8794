#pragma once
// What a button slot of the button page shows, decided from the mouse's own
// record of the button: which grid item it is (the edit page selects it when
// the slot is opened), where its icon comes from and its two text lines.
//
// Memory-image models: a ButtonRecord {kind, p1, p2, p3} is turned back into
// a function item, a key item (a key, modifiers alone, or a modifier with a
// key) or a macro slot. Command models: a button's map flag and address are
// turned back into its own default, a function or key item, or a macro.
#include <array>
#include <string>
#include <vector>

#include "mouse/core/MousePageData.h"
#include "shared/devices/ModelTable.h"

namespace mouse {

constexpr int EmptySlot = devices::NoButton;  // a slot without a button in the layout
constexpr int SlotsPerPage = devices::SlotsPerPage;

// The button shown in slot 0..8 of a page of a memory-image model (its slot
// pages in the model table); 99 for an empty slot and for a model, page or
// slot without one.
int SlotLayout(const std::string& modelName, int page, int slot);

enum class IconSource { None, Function, Key, Macro };

struct SlotView {
    IconSource source = IconSource::None;
    int icon = 0;           // tile of the function or key icons, or the macro icon number
    std::string upper;      // upper text line
    std::string lower;      // lower text line
    int assignment = -1;    // the grid item shown; -1 leaves the button's Assignment as it was
};

// Texts of a model's lists; an item past a list's end has empty texts.
struct ItemTexts {
    const std::vector<std::string>& functionNames;
    const std::vector<std::string>& functionSubtitles;
    const std::vector<std::string>& keyNames;
};

// Entry i of a list; "" past its ends.
const std::string& ItemText(const std::vector<std::string>& list, int i);
// The lines of function item f: its name above its subtitle, or where the
// subtitle is functions::NoSubtitle, `alone` on the lower line with the
// upper line kept.
void PutFunctionLines(SlotView& view, const ItemTexts& texts, int f, const std::string& alone);

// Memory-image models. A macro record names the slot whose stream starts
// at its address; an address that starts none (or a layout without a macro
// size) shows nothing. Items past the lists show no text and no icon.
SlotView MemoryImageSlotView(const MousePageData& page, const ButtonRecord& record, const ItemTexts& texts);

// Command models: what a button's flag and address stand for.
struct CommandMatch {
    enum Kind {
        OwnDefault,   // flag 0 with no address: the button's own function
        Item,         // a function item, or where the firmware holds the scripts a key item behind them
        Macro,        // a macro slot holding a macro
        EmptyMacro,   // a macro slot without a macro: the button is to be cleared
        Unknown,      // an address no item or macro starts at
    } kind = Unknown;
    int index = -1;
};
CommandMatch MatchCommandButton(const MousePageData& page, int flag, int address);

// Command models: slot `slot` showing item `item` (0 .. FunctionTotal - 1,
// where the firmware holds the scripts also FirmwareKeyItems + key).
// `defaultIcon` is then the icon of a button's own default, `mappedIcon` the
// icon of the function item; `buttonName` names the button where the item is
// its own default.
SlotView CommandItemView(const std::string& modelName, int item, const ItemTexts& texts, int defaultIcon,
                         int mappedIcon, const std::string& buttonName);

// The function item of a record that stands for one, else -1 (a key, a
// modifier with a key, or a macro).
int FunctionItemOfRecord(const ButtonRecord& record);

}  // namespace mouse
