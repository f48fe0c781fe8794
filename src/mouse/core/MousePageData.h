#pragma once
// The mouse button page's data that its shared routines work on: the model,
// the memory layout numbers, the profile and macro tables and the page's
// copies of device memory. The page keeps these under the same names; the
// macro editor and the settings page reach them through it.
#include <array>
#include <cstdint>
#include <string>

#include "device/MemoryImageLayout.h"
#include "mouse/core/MouseStructs.h"

namespace mouse {

constexpr int MaxProfiles = 8;
constexpr int MaxMacroSlots = 100;
constexpr int MacroBitmapSize = 9;        // macro slots 0..71

// True when the model table has the model in the memory-image family; every
// other mouse of the pages takes commands.
bool IsMemoryImageModel(const std::string& modelName);

// The kinds of mouse the pages lay out differently: the memory-image models,
// the command models with a display (whose buttons take key items behind
// their functions), and the other command models.
enum MouseFamily { MemoryImageFamily, DisplayFamily, CommandFamily };
MouseFamily FamilyOf(const std::string& modelName);

struct MousePageData {
    std::string ModelName;
    int DeviceSlot = 0;  // the mouse's index in the device link's tables

    int ProfileTotal = 0;
    int ButtonTotal = 0;
    int MacroInfoSize = 0;
    int MacroDataSize = 0;
    int MacroTotal = 0;
    int FunctionTotal = 0;
    int ScriptMemorySize = 0;
    int MemorySize = 0;         // device memory size
    int FirstMacroInfoAddress = 0;          // memory-image models: the first macro information record
    int MacroMemorySize = 0;    // command models: memory for macro streams and records
    int MacroInfoAreaSize = 0;  // command models: MacroTotal x MacroInfoSize
    int KeyTotal = 0;           // items of the key grid
    int ActiveProfile = 0;      // profile shown and active on the mouse
    int LastButtonPage = 0;     // highest button page of the model
    int ShownButtonPage = 0;    // button page shown
    std::array<int, MaxMacroSlots> MacroDataAddress{};
    std::array<int, MaxMacroSlots> MacroInfoAddress{};
    // Command models: where each function item's script lives.
    std::array<int, 100> ScriptAddress{};

    int MacroStateAddress = 0;
    int MacroStateLength = 0;
    std::array<uint8_t, 10> MacroUsedScratch{};
    std::array<uint8_t, MacroBitmapSize> MacroUsedBitmap{};

    // Memory-image models.
    uint8_t DefaultButtonCodes[ImageProfileCount][ImageButtonCount]{};
    ButtonRecord ButtonRecordScratch{};
    std::array<std::array<uint8_t, ProfileBlockSize>, ImageProfileCount> ProfileBlockImage{};

    std::array<Struct_Profile, MaxProfiles> Profiles{};
    std::array<Struct_Macro, MaxMacroSlots> Macros{};
};

}  // namespace mouse
