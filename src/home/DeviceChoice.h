#pragma once
// The home page's remembered choice, section [choose] of "DeviceSetting.ini":
// which device was opened last, at which table index and among how many
// devices. The first detection after start-up opens that device again when
// it is still where it was; every detection forgets the choice when the
// number of devices no longer matches.
#include <string>

#include "home/HomeTables.h"
#include "home/TilePages.h"
#include "platform/IniFile.h"

namespace home {

inline constexpr const char* DeviceSettingsFileName = "DeviceSetting.ini";
inline constexpr int ForgottenIndex = 99;

struct SavedChoice {
    int Total = 0;
    std::string Model = "none";
    int Index = 0;
};

SavedChoice ReadSavedChoice(const platform::IniFile& file);
// Writes Device, index and total, in this order.
void RememberChoice(platform::IniFile& file, const std::string& model, int index, int total);
// Writes Device "none", index 99, total 0.
void ForgetChoice(platform::IniFile& file);

// The remembered device counts as present when a choice is stored for the
// same number of devices and its index can name a table entry (0..19; the
// file may hold anything).
bool ChoiceCountsPresent(const SavedChoice& saved, int deviceTotal);

struct ChoiceCheck {
    bool present = false;   // false: the choice is to be forgotten
    bool autoOpen = false;  // the remembered model sits at the remembered entry
    int tilePage = 0;       // page to show: the remembered entry's when auto-opening, else 0
};
ChoiceCheck CheckChoice(const SavedChoice& saved, int deviceTotal, const Struct_Device* devices);

// First tile (0..8) of `page` that shows table entry `index`, or -1.
int TileShowing(const TilePageMapType& map, int page, int index);

// What the first detection opens at once: the remembered device's tile (or
// no tile) followed by OK when auto-opening; with exactly one device listed,
// that device's tile followed by OK; otherwise nothing.
struct FirstOpen {
    int tile = -1;        // tile to click first, -1 = none
    bool pressOk = false;
};
FirstOpen PlanFirstOpen(bool autoOpen, int savedIndex, int deviceTotal, const TilePageMapType& map, int page,
                        const Struct_Device* devices);

}  // namespace home
