/*
 * Works out what a button slot shows: icon source and number, two text lines and the assigned grid
 * item. Memory-image models go from the four-byte record through FunctionItemOfRecord to
 * MemoryImageSlotView. Command models take two steps: MatchCommandButton finds the macro or item
 * behind a flag and address, and CommandItemView draws an item. The page data is only read here,
 * so its address tables, totals and macro directory must be filled in beforehand.
 */
#include "mouse/core/SlotDrawing.h"

#include <algorithm>

#include "mouse/core/ButtonFunctionCodes.h"
#include "mouse/core/ModelLayout.h"
#include "shared/FunctionTexts.h"
#include "shared/devices/ModelTable.h"

namespace mouse {

namespace {

// Key items of the modifiers alone and of a modifier with a key, by mask.
int ModifierItem(int mask, bool withKey) {
    // The mask is compared as a whole, so two modifiers together, such as 0x03, give item 0.
    switch (mask) {
        case 0x01: return withKey ? 66 : 59;
        case 0x02: return withKey ? 65 : 58;
        case 0x04: return withKey ? 67 : 60;
        case 0x08:
        case 0x80: return withKey ? 72 : 71;
        case 0x10: return withKey ? 69 : 63;
        case 0x20: return withKey ? 68 : 62;
        case 0x40: return withKey ? 70 : 64;
        default: return 0;
    }
}

int ConsumerItem(int usage) {
    switch (usage) {
        case 0x0194: return 17;
        case 0x0192: return 18;
        case 0x0183: return 19;
        case 0x00CD: return 20;
        case 0x00B6: return 21;
        case 0x00B5: return 22;
        case 0x00E9: return 23;
        case 0x00EA: return 24;
        case 0x00E2: return 25;
        case 0x00B7: return 26;
        case 0x00B3: return 27;
        case 0x0223: return 32;
        case 0x018A: return 33;
        default: return 0;
    }
}

int MouseItem(int mask, int wheel) {
    switch (mask) {
        case 0x01: return 2;
        case 0x02: return 3;
        case 0x04: return 4;
        case 0x08: return 6;
        case 0x10: return 5;
        // With no button bit the record is a wheel step: 0x01 gives item 7, any other wheel value
        // item 8.
        case 0x00: return wheel == 0x01 ? 7 : 8;
        default: return 0;
    }
}

// The four modifier + key records the mouse also keeps for function items.
int FunctionOfModifierKey(int modifierItem, int key) {
    // This key gives 34 with any modifier item; the tests below also depend on the modifier.
    if (key == 0x29) return 34;
    if (key == 0x2E && (modifierItem == 66 || modifierItem == 69)) return 29;
    if (key == 0x2D && (modifierItem == 66 || modifierItem == 69)) return 28;
    if (key == 0x3D && (modifierItem == 67 || modifierItem == 70)) return 30;
    if (key == 0x07 && modifierItem == 72) return 31;
    return -1;
}

}  // namespace

const std::string& ItemText(const std::vector<std::string>& list, int i) {
    // Static, because a reference to it is returned and must outlive the call.
    static const std::string none;
    return i >= 0 && i < int(list.size()) ? list[size_t(i)] : none;
}

void PutFunctionLines(SlotView& view, const ItemTexts& texts, int f, const std::string& alone) {
    const std::string& subtitle = ItemText(texts.functionSubtitles, f);
    // Without a subtitle only the lower line is written; the upper line keeps what the caller put
    // there.
    if (subtitle != functions::NoSubtitle) {
        view.lower = subtitle;
        view.upper = ItemText(texts.functionNames, f);
    } else {
        view.lower = alone;
    }
}

int SlotLayout(const std::string& modelName, int page, int slot) {
    if (slot < 0 || slot >= SlotsPerPage || page < 0) return EmptySlot;
    const std::span<const devices::SlotPage> pages = devices::ModelNamed(modelName).mouse.slotPages;
    return page < int(pages.size()) ? pages[size_t(page)][size_t(slot)] : EmptySlot;
}

int FunctionItemOfRecord(const ButtonRecord& r) {
    const int kind = r[0], p1 = r[1], p2 = r[2];
    switch (kind) {
        case 1: return 0;
        case 17: return 1;
        case 4: return MouseItem(p1, p2);
        case 18: return 9;
        case 12: return 10;
        case 13: return 11;
        case 14: return 12;
        // One kind covers three items, told apart by the byte pair: (0, 0xFF) is 15, (0xFF, 0) is
        // 16, any other pair 13.
        case 15: return p1 == 0 && p2 == 0xFF ? 15 : p1 == 0xFF && p2 == 0 ? 16 : 13;
        case 16: return 14;
        // The usage is stored low byte first: 0x94, 0x01 is 0x0194, item 17.
        case 6: return ConsumerItem(p1 + 256 * p2);
        case RecordKind::Keyboard:
            // A modifier alone or a key alone is never a function item; -1 makes
            // MemoryImageSlotView draw it from the key names.
            if (p1 == 0 || p2 == 0) return -1;
            return FunctionOfModifierKey(ModifierItem(p1, true), p2);
        case RecordKind::MacroOnce:
        case RecordKind::MacroRepeat:
        case RecordKind::MacroReleaseStop: return -1;
        default: return 0;
    }
}

SlotView MemoryImageSlotView(const MousePageData& page, const ButtonRecord& r, const ItemTexts& texts) {
    SlotView view;
    const int kind = r[0], p1 = r[1], p2 = r[2];
    if (kind >= RecordKind::MacroOnce && kind <= RecordKind::MacroReleaseStop) {
        // The slot whose stream holds the address; none outside the streams.
        const int offset = p1 + 256 * p2 - page.MacroDataAddress[0];
        // The offset is tested before dividing, since a small negative one would round to slot 0.
        // With streams of 256 bytes, offset 600 is slot 2, so an address inside a stream counts
        // too.
        const int m = page.MacroDataSize >= 1 && offset >= 0 ? offset / page.MacroDataSize : -1;
        // Both limits are needed: MacroTotal is the model's count, MaxMacroSlots the size of the
        // Macros array. The view goes back with nothing filled in.
        if (m < 0 || m >= page.MacroTotal || m >= MaxMacroSlots) return view;
        const Struct_Macro& macro = page.Macros[size_t(m)];
        view.source = IconSource::Macro;
        view.icon = macro.Icon;
        view.lower = macro.Name;
        view.assignment = m;
        return view;
    }
    int function = FunctionItemOfRecord(r);
    // A keyboard record that matched a function item skips this block and is drawn as that
    // function.
    if (kind == RecordKind::Keyboard && function < 0) {
        int item;
        if (p1 == 0) {
            // A usage without a key item falls back to item 0, as a negative item could not index
            // the names.
            item = std::max(KeyItemOfUsage(p2), 0);
            view.lower = ItemText(texts.keyNames, item);
        } else if (p2 == 0) {
            item = ModifierItem(p1, false);
            view.lower = ItemText(texts.keyNames, item);
        } else {
            item = ModifierItem(p1, true);
            // The text joins modifier and key, but the icon and the assignment below stand for the
            // modifier's item alone.
            view.lower = ItemText(texts.keyNames, item) + ItemText(texts.keyNames, std::max(KeyItemOfUsage(p2), 0));
        }
        view.assignment = item;
        // The assignment is kept even when the list has no such item; only the icon is left out.
        if (item < int(texts.keyNames.size())) {
            view.source = IconSource::Key;
            view.icon = item;
        }
        return view;
    }
    view.assignment = function;
    if (function >= int(texts.functionNames.size())) return view;
    view.source = IconSource::Function;
    view.icon = function;
    const std::string& name = ItemText(texts.functionNames, function);
    // These two items show the record's values in units of 50: p1 = 16 and p2 = 32 read "X:800
    // Y:1600".
    if (function == 13 || function == 14) {
        view.upper = name;
        view.lower = "X:" + std::to_string(p1 * 50) + " Y:" + std::to_string(p2 * 50);
    } else if (ItemText(texts.functionSubtitles, function) != functions::NoSubtitle) {
        view.upper = name;
        view.lower = ItemText(texts.functionSubtitles, function);
    } else {
        view.lower = name;
    }
    return view;
}

CommandMatch MatchCommandButton(const MousePageData& page, int flag, int address) {
    CommandMatch match;
    // An address of none counts both as -1 and as 0xFFFF, its 16-bit form.
    if (flag == 0 && (address == -1 || address == 0xFFFF)) {
        match.kind = CommandMatch::OwnDefault;
        return match;
    }
    if (flag != 128) return match;
    const bool firmware = devices::ModelNamed(page.ModelName).mouse.scriptsInFirmware;
    // Addresses below the threshold are looked up as macros, the rest as scripts, so
    // ScriptAddress[0] must be set before matching on models without firmware scripts.
    const int threshold = firmware ? FirmwareScriptStart : page.ScriptAddress[0];
    if (address < threshold) {
        const int m = MacroIndexOfAddress(page, address);
        if (m < 0) return match;
        // An empty slot is still a match and carries its index; only the kind differs.
        match.kind = page.Macros[size_t(m)].RunMode != 0 ? CommandMatch::Macro : CommandMatch::EmptyMacro;
        match.index = m;
        return match;
    }
    // The 99 keeps the search inside ScriptAddress. With FunctionTotal 40 it covers 0..44, and a
    // hit at 42 is reported as item 2.
    const int last = firmware ? 99 : std::min(page.FunctionTotal + 4, 99);
    for (int j = 0; j <= last; ++j)
        if (page.ScriptAddress[size_t(j)] == address) {
            match.kind = CommandMatch::Item;
            // A wheel direction's variant of a function shows as the function.
            match.index = !firmware && j >= page.FunctionTotal ? j - page.FunctionTotal : j;
            return match;
        }
    return match;
}

SlotView CommandItemView(const std::string& modelName, int item, const ItemTexts& texts, int defaultIcon,
                         int mappedIcon, const std::string& buttonName) {
    SlotView view;
    view.assignment = item;
    // The blanks stay on both lines for a firmware key item, which returns before any text is set.
    view.upper = view.lower = " ";
    const bool firmware = devices::ModelNamed(modelName).mouse.scriptsInFirmware;
    if (firmware && item >= FirmwareKeyItems) {
        view.source = IconSource::Key;
        view.icon = item - FirmwareKeyItems;
        return view;
    }
    if (item < 0 || item >= int(texts.functionNames.size())) {
        view.upper.clear();
        view.lower.clear();
        return view;
    }
    const std::string& name = ItemText(texts.functionNames, item);
    // An item named "DEFAULT" shows the button's own name in place of that word, unless it has a
    // subtitle.
    PutFunctionLines(view, texts, item, name == "DEFAULT" ? buttonName : name);
    view.source = IconSource::Function;
    // Without firmware scripts the icon number is the item itself; with them it is one of the
    // caller's two icons.
    view.icon = !firmware ? item : name == "DEFAULT" ? defaultIcon : mappedIcon;
    return view;
}

}  // namespace mouse
