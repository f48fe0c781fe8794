#include "mouse/core/CommandButtons.h"

#include <vector>

#include "mouse/core/ButtonFunctionScripts.h"

namespace mouse {

namespace {

bool InTable(int index, int size) { return index >= 0 && index < size; }

bool WheelButton(int code) { return code == 8 || code == 9; }

// Codes that mean the button's own function on the button of the same code.
bool OwnDefaultCode(int code) { return (code >= 0 && code <= 4) || WheelButton(code); }

void Map(MousePageData& page, device::TVQ_Transmit& transmit, int profile, int button, int flag, int address) {
    Struct_Profile& p = page.Profiles[static_cast<size_t>(profile)];
    transmit.SetButtonMapping(page.DeviceSlot, profile, p.FunctionMap[static_cast<size_t>(button)], flag, address);
    p.MapFlag[static_cast<size_t>(button)] = flag;
    p.MapAddress[static_cast<size_t>(button)] = address;
}

}  // namespace

bool MousePresent(const device::TVQ_Transmit* transmit) {
    return transmit != nullptr && transmit->Transport.GetDeviceCount() > 0;
}

void AssignButton(MousePageData& page, device::TVQ_Transmit* transmit, int profile, int button, int item,
                  bool isMacro) {
    if (!InTable(profile, MaxProfiles) || !InTable(button, MaxButtons)) return;
    Struct_Profile& p = page.Profiles[static_cast<size_t>(profile)];
    p.Assignment[static_cast<size_t>(button)] = item;
    if (!MousePresent(transmit)) return;
    const int c = p.FunctionMap[static_cast<size_t>(button)];

    if (isMacro) {
        if (!InTable(item, MaxMacroSlots)) return;
        Map(page, *transmit, profile, button, MapScript, page.MacroDataAddress[static_cast<size_t>(item)]);
        return;
    }

    const int entries = static_cast<int>(page.ScriptAddress.size());
    if (IsVesprilModel(page.ModelName)) {
        if (!InTable(item, entries)) return;
        const int address = page.ScriptAddress[static_cast<size_t>(item)];
        if (address == NoScriptAddress)
            Map(page, *transmit, profile, button, MapOwn, NoScriptAddress);
        else
            Map(page, *transmit, profile, button, MapScript, address);
        return;
    }

    const int code = item;
    if (OwnDefaultCode(code) && c == code) {
        Map(page, *transmit, profile, button, MapOwn, -1);
        return;
    }
    int address = 0;
    const std::vector<uint8_t>* script = nullptr;
    if (code >= 0 && code <= 4 && WheelButton(c)) {
        // A wheel direction has no release: the button gets a click instead,
        // kept beside the held form so both can be in memory at once.
        const int entry = code + page.FunctionTotal;
        if (!InTable(entry, entries)) return;
        address = page.ScriptAddress[static_cast<size_t>(entry)];
        script = &WheelVariantScript(code);
    } else if (code >= 0 && code < ScriptedFunctionCount) {
        address = page.ScriptAddress[static_cast<size_t>(code)];
        script = &ButtonFunctionScript(code);
    } else if (code == FixedAddressItem) {
        page.ScriptAddress[FixedAddressItem] = FixedScriptAddress;
        address = FixedScriptAddress;
    } else {
        return;
    }
    if (script)
        transmit->Transport.WriteMemoryByIndex(page.DeviceSlot, address, script->data(),
                                               static_cast<int>(script->size()));
    Map(page, *transmit, profile, button, MapScript, address);
}

void ClearButton(MousePageData& page, device::TVQ_Transmit* transmit, int profile, int button) {
    if (!InTable(profile, MaxProfiles) || !InTable(button, MaxButtons) || !MousePresent(transmit)) return;
    Struct_Profile& p = page.Profiles[static_cast<size_t>(profile)];
    p.MapFlag[static_cast<size_t>(button)] = MapOwn;
    p.MapAddress[static_cast<size_t>(button)] = -1;
    transmit->SetButtonMapping(page.DeviceSlot, profile, p.FunctionMap[static_cast<size_t>(button)], MapOwn, 0);
}

}  // namespace mouse
