/*
 * Points one button of one profile at a function, key or macro, or back at its own function.
 * AssignButton settles which address and flag the item needs, writes the script there if the model
 * has its scripts written by the program, and leaves the mapping command to Map. With a mouse
 * present, the button's flag and address in the page change only after the mouse has accepted the
 * command. An item with nothing to send only goes into Assignment.
 */
#include "mouse/core/CommandButtons.h"

#include <vector>

#include "mouse/core/ButtonFunctionScripts.h"
#include "shared/devices/ModelTable.h"

namespace mouse {

namespace {

bool InTable(int index, int size) { return index >= 0 && index < size; }

bool WheelButton(int code) { return code == 8 || code == 9; }

// Codes that mean the button's own function on the button of the same code.
bool OwnDefaultCode(int code) { return (code >= 0 && code <= 4) || WheelButton(code); }

// The command names the button by its FunctionMap code, while the page's tables are indexed by the
// button's position, so the two must not be swapped. A refused command returns before a table
// changes.
bool Map(MousePageData& page, device::CommandMouseLink& transmit, int profile, int button, int item, int flag,
         int address) {
    Struct_Profile& p = page.Profiles[static_cast<size_t>(profile)];
    if (!transmit.SetButtonMapping(page.DeviceSlot, profile, p.FunctionMap[static_cast<size_t>(button)], flag, address))
        return false;
    p.Assignment[static_cast<size_t>(button)] = item;
    p.MapFlag[static_cast<size_t>(button)] = flag;
    p.MapAddress[static_cast<size_t>(button)] = address;
    return true;
}

}  // namespace

bool MousePresent(const device::CommandMouseLink* transmit) {
    return transmit != nullptr && transmit->Transport.GetDeviceCount() > 0;
}

bool AssignButton(MousePageData& page, device::CommandMouseLink* transmit, int profile, int button, int item,
                  bool isMacro) {
    if (!InTable(profile, MaxProfiles) || !InTable(button, MaxButtons)) return true;
    Struct_Profile& p = page.Profiles[static_cast<size_t>(profile)];
    if (!MousePresent(transmit)) {
        p.Assignment[static_cast<size_t>(button)] = item;
        return true;
    }
    // What has nothing to send is still the button's assignment.
    const auto nothingToSend = [&] {
        p.Assignment[static_cast<size_t>(button)] = item;
        return true;
    };
    const int c = p.FunctionMap[static_cast<size_t>(button)];

    if (isMacro) {
        if (!InTable(item, MaxMacroSlots)) return nothingToSend();
        return Map(page, *transmit, profile, button, item, MapScript, page.MacroDataAddress[static_cast<size_t>(item)]);
    }

    const int entries = static_cast<int>(page.ScriptAddress.size());
    // Here the item itself is the index into ScriptAddress, keys included: key 4 arrives as item
    // 54 and uses entry 54.
    if (devices::ModelNamed(page.ModelName).mouse.scriptsInFirmware) {
        if (!InTable(item, entries)) return nothingToSend();
        const int address = page.ScriptAddress[static_cast<size_t>(item)];
        if (address == NoScriptAddress) return Map(page, *transmit, profile, button, item, MapOwn, NoScriptAddress);
        return Map(page, *transmit, profile, button, item, MapScript, address);
    }

    const int code = item;
    // Item 8 on the button whose code is 8 needs no script; on a button with another code it goes
    // on to the tests below.
    if (OwnDefaultCode(code) && c == code) return Map(page, *transmit, profile, button, item, MapOwn, -1);
    int address = 0;
    const std::vector<uint8_t>* script = nullptr;
    if (code >= 0 && code <= 4 && WheelButton(c)) {
        // A wheel direction has no release: the button gets a click instead,
        // kept beside the held form so both can be in memory at once.
        const int entry = code + page.FunctionTotal;
        // With a FunctionTotal of 60, item 2 on a wheel button would use entry 62.
        if (!InTable(entry, entries)) return nothingToSend();
        address = page.ScriptAddress[static_cast<size_t>(entry)];
        script = &WheelVariantScript(code);
    } else if (code >= 0 && code < ScriptedFunctionCount) {
        address = page.ScriptAddress[static_cast<size_t>(code)];
        script = &ButtonFunctionScript(code);
    } else if (code == FixedAddressItem) {
        // No script is written for this item: script stays null, so the button is only pointed at
        // the fixed address.
        page.ScriptAddress[FixedAddressItem] = FixedScriptAddress;
        address = FixedScriptAddress;
    } else {
        return nothingToSend();
    }
    // The script goes out before the mapping, so the button is not pointed at an address whose
    // script failed to arrive.
    if (script && !transmit->Transport.WriteMemoryByIndex(page.DeviceSlot, address, script->data(),
                                                          static_cast<int>(script->size())))
        return false;
    return Map(page, *transmit, profile, button, item, MapScript, address);
}

bool ClearButton(MousePageData& page, device::CommandMouseLink* transmit, int profile, int button) {
    if (!InTable(profile, MaxProfiles) || !InTable(button, MaxButtons) || !MousePresent(transmit)) return true;
    Struct_Profile& p = page.Profiles[static_cast<size_t>(profile)];
    // The mouse is sent address 0 while the page records -1; Assignment keeps its old item.
    if (!transmit->SetButtonMapping(page.DeviceSlot, profile, p.FunctionMap[static_cast<size_t>(button)], MapOwn, 0))
        return false;
    p.MapFlag[static_cast<size_t>(button)] = MapOwn;
    p.MapAddress[static_cast<size_t>(button)] = -1;
    return true;
}

}  // namespace mouse
