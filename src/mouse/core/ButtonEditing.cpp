#include "mouse/core/ButtonEditing.h"

#include <algorithm>

#include "mouse/core/ButtonFunctionCodes.h"
#include "device/CommandMemoryLayout.h"
#include "mouse/core/SlotDrawing.h"
#include "shared/devices/ModelTable.h"

namespace mouse {

namespace {

// Virtual keys of the layer (the class library's values).
constexpr int VkZero = '0', VkNine = '9', VkA = 'A', VkZ = 'Z';
constexpr int VkNumpad0 = 96, VkNumpad9 = 105, VkF1 = 112, VkF12 = 123;

// Modifier masks of key items 58..72 (61 is Enter, a single key).
constexpr uint8_t LeftShift = 0x02, LeftCtrl = 0x01, LeftAlt = 0x04, LeftGui = 0x08;
constexpr uint8_t RightShift = 0x20, RightCtrl = 0x10, RightAlt = 0x40, RightGui = 0x80;
constexpr int EnterItem = 61;
constexpr int FirstModifierItem = 58;
constexpr uint8_t ModifierMasks[15] = {LeftShift,  LeftCtrl,  LeftAlt,   0,        RightShift,
                                       RightCtrl,  RightAlt,  LeftShift, LeftCtrl, LeftAlt,
                                       RightShift, RightCtrl, RightAlt,  LeftGui,  LeftGui};

constexpr int XYWithKeyCode = 13, XYCode = 14, GuiDCode = 31;
constexpr uint8_t KeyD = 0x07;

uint8_t MacroKind(int runMode) {
    switch (runMode) {
        case 5: return RecordKind::MacroRepeat;
        case 6: return RecordKind::MacroReleaseStop;
        default: return RecordKind::MacroOnce;
    }
}

}  // namespace

EditTab MemoryImageOpeningTab(const ButtonRecord& r) {
    if (r[0] >= RecordKind::MacroOnce && r[0] <= RecordKind::MacroReleaseStop) return EditTab::Macros;
    if (r[0] == RecordKind::Keyboard && FunctionItemOfRecord(r) < 0) return EditTab::KeyMapping;
    return EditTab::Basic;
}

std::optional<CommandOpening> CommandOpeningTab(const MousePageData& page, int flag, int address) {
    CommandOpening opening;
    if (flag == 0 && (address == -1 || address == 0xFFFF)) return opening;
    if (flag != 128) return std::nullopt;
    if (devices::ModelNamed(page.ModelName).mouse.scriptsInFirmware) {
        if (address < FirmwareScriptStart) {
            opening.tab = EditTab::Macros;
            opening.onMacros = true;
            return opening;
        }
        const auto found = std::find(page.ScriptAddress.begin(), page.ScriptAddress.end(), address);
        if (found != page.ScriptAddress.end() && found - page.ScriptAddress.begin() < FirmwareKeyItems) {
            opening.resetHover = true;
            return opening;
        }
        opening.tab = EditTab::KeyMapping;
        return opening;
    }
    if (address < page.ScriptAddress[0]) {
        opening.tab = EditTab::Macros;
        opening.onMacros = true;
    }
    return opening;
}

std::optional<CapturedKeyText> CaptureOfVirtualKey(int vk) {
    if (vk >= VkA && vk <= VkZ) return CapturedKeyText{uint8_t(0x04 + vk - VkA), std::string(1, char(vk))};
    if (vk == VkZero) return CapturedKeyText{0x27, "0"};
    if (vk > VkZero && vk <= VkNine) return CapturedKeyText{uint8_t(0x1E + vk - VkZero - 1), std::string(1, char(vk))};
    if (vk >= VkF1 && vk <= VkF12)
        return CapturedKeyText{uint8_t(0x3A + vk - VkF1), "F" + std::to_string(vk - VkF1 + 1)};
    if (vk == VkNumpad0) return CapturedKeyText{0x62, "num 0"};
    if (vk > VkNumpad0 && vk <= VkNumpad9)
        return CapturedKeyText{uint8_t(0x59 + vk - VkNumpad0 - 1), "num " + std::to_string(vk - VkNumpad0)};
    return std::nullopt;
}

int ModifierKeyIndex(int k) {
    if (k >= 65 && k <= 70) return k - 65;
    if (k == 72) return 6;
    return -1;
}

ButtonRecord EncodeEditChoice(const MousePageData& page, const EditChoice& c, const ButtonRecord& current) {
    switch (c.tab) {
        case EditTab::Basic: {
            const int f = c.function;
            if (f < 0 || f >= FunctionCodeCount) return current;
            if (f == XYWithKeyCode) return {RecordKind::XYWithKey, c.xy[0][0], c.xy[0][1], c.mouseKey};
            if (f == XYCode) return {RecordKind::XY, c.xy[1][0], c.xy[1][1], 0};
            if (f == GuiDCode) return {RecordKind::Keyboard, RightGui, KeyD, 0};
            return *ButtonRecordOfCode(f);
        }
        case EditTab::Macros: {
            const int m = c.macro;
            if (m < 0 || m >= MaxMacroSlots) return current;
            const int address = page.MacroDataAddress[size_t(m)];
            return {MacroKind(page.Macros[size_t(m)].RunMode), uint8_t(address & 0xFF), uint8_t((address >> 8) & 0xFF),
                    0};
        }
        case EditTab::KeyMapping: {
            const int k = c.key;
            if (k < 0 || k > LastKeyCode - FirstKeyCode) return current;
            if (k < FirstModifierItem || k == EnterItem)
                return {RecordKind::Keyboard, 0, KeyUsageTable[size_t(k)], 0};
            const int withKey = ModifierKeyIndex(k);
            const uint8_t key = withKey >= 0 ? c.modifierKeys[size_t(withKey)] : uint8_t{0};
            return {RecordKind::Keyboard, ModifierMasks[k - FirstModifierItem], key, 0};
        }
    }
    return current;
}

DefaultChoice MemoryImageDefaultChoice(int d) {
    if (d > DefaultCode) return {EditTab::KeyMapping, d - FirstKeyCode};
    if (d == DefaultCode) return {EditTab::Basic, 0};
    return {EditTab::Basic, d};
}

bool FindGridCell(const GridCells& cells, int rows, int value, int& column, int& row) {
    for (int r = 0; r < std::min(rows, GridRowsMax); ++r)
        for (int c = 0; c < GridColumns; ++c)
            if (cells[size_t(c)][size_t(r)] == value) {
                column = c;
                row = r;
                return true;
            }
    return false;
}

int ScrollStep(int topRow, int rows, bool down) {
    if (down) return topRow < rows - 3 ? topRow + 1 : topRow;
    return topRow > 0 ? topRow - 1 : topRow;
}

bool ButtonsInProfileBlocks(const std::string& modelName) { return IsMemoryImageModel(modelName); }

int ButtonOfSlot(const MousePageData& page, int slot) {
    return ButtonsInProfileBlocks(page.ModelName) ? SlotLayout(page.ModelName, page.ShownButtonPage, slot) : slot;
}

std::optional<SlotOpening> OpeningOfSlot(const MousePageData& page, int slot) {
    const Struct_Profile& profile = page.Profiles[size_t(ProfileInRange(page.ActiveProfile))];
    SlotOpening opening;
    if (ButtonsInProfileBlocks(page.ModelName)) {
        const int b = ButtonOfSlot(page, slot);
        if (b == EmptySlot) return std::nullopt;
        const ButtonRecord& r = profile.ButtonRecord[size_t(b)];
        opening.tab = MemoryImageOpeningTab(r);
        opening.onMacros = opening.tab == EditTab::Macros;
        if (opening.tab == EditTab::KeyMapping) opening.key = r[2];
        return opening;
    }
    if (slot < 0 || slot >= CommandButtonSlots) return std::nullopt;
    const auto command = CommandOpeningTab(page, profile.MapFlag[size_t(slot)], profile.MapAddress[size_t(slot)]);
    if (!command) return std::nullopt;
    opening.tab = command->tab;
    opening.onMacros = command->onMacros;
    opening.resetHover = command->resetHover;
    return opening;
}

GridMark MarkOfTab(const MousePageData& page, EditTab tab, const SlotOpening& opened, int assignment) {
    GridMark mark;
    mark.value = assignment;
    // A record opens on the tab that holds it.
    if (ButtonsInProfileBlocks(page.ModelName)) {
        mark.search = tab == opened.tab;
        return mark;
    }
    // A mapping: where the firmware holds the scripts, key items follow the
    // function items in its address table.
    const bool firmware = devices::ModelNamed(page.ModelName).mouse.scriptsInFirmware;
    switch (tab) {
        case EditTab::Basic: mark.search = !opened.onMacros && !(firmware && assignment >= FirmwareKeyItems); break;
        case EditTab::KeyMapping:
            if (opened.onMacros) break;
            mark.search = firmware && assignment >= FirmwareKeyItems;
            mark.value = assignment - FirmwareKeyItems;
            mark.keep = !firmware;
            break;
        case EditTab::Macros: mark.search = opened.onMacros; break;
    }
    return mark;
}

DefaultChoice ButtonDefault(const platform::IniFile& ini, const MousePageData& page, int slot) {
    if (ButtonsInProfileBlocks(page.ModelName)) {
        const int b = ButtonOfSlot(page, slot);
        return MemoryImageDefaultChoice(
            ini.ReadInteger(page.ModelName + "-" + std::to_string(b), std::to_string(page.ActiveProfile + 1), b));
    }
    return {EditTab::Basic, ini.ReadInteger(page.ModelName + "-icon" + std::to_string(slot), "Default", slot)};
}

}  // namespace mouse
