/*
 * Keeps the last opened device in the ini file and decides whether it can be opened again. A
 * stored choice is read, held against the freshly detected table by CheckChoice, and turned by
 * PlanFirstOpen into a tile and an OK press. Nothing is kept here between calls: the state lives
 * in the file and in the caller's tables.
 */
#include "home/DeviceChoice.h"

namespace home {

SavedChoice ReadSavedChoice(const platform::IniFile& file) {
    SavedChoice c;
    c.Total = file.ReadInteger("choose", "total", 0);
    c.Model = file.ReadString("choose", "Device", "none");
    c.Index = file.ReadInteger("choose", "index", 0);
    return c;
}

void RememberChoice(platform::IniFile& file, const std::string& model, int index, int total) {
    file.WriteString("choose", "Device", model);
    file.WriteInteger("choose", "index", index);
    file.WriteInteger("choose", "total", total);
}

void ForgetChoice(platform::IniFile& file) {
    file.WriteString("choose", "Device", "none");
    // 99 lies outside the table, so ChoiceCountsPresent rejects it by range as well as by the name
    // "none" and the total 0.
    file.WriteInteger("choose", "index", ForgottenIndex);
    file.WriteInteger("choose", "total", 0);
}

bool ChoiceCountsPresent(const SavedChoice& saved, int deviceTotal) {
    return saved.Total != 0 && saved.Total == deviceTotal && saved.Model != "none" && saved.Index >= 0 &&
           saved.Index < MaxDevices;
}

ChoiceCheck CheckChoice(const SavedChoice& saved, int deviceTotal, const Struct_Device* devices) {
    ChoiceCheck check;
    if (!ChoiceCountsPresent(saved, deviceTotal)) return check;
    check.present = true;
    // Indexing is allowed only after ChoiceCountsPresent has limited the index to 0..19.
    const Struct_Device& entry = devices[saved.Index];
    if (entry.ModelName == saved.Model && entry.Slot == saved.Index) {
        check.autoOpen = true;
        check.tilePage = TilePageForIndex(saved.Index);
    }
    return check;
}

int TileShowing(const TilePageMapType& map, int page, int index) {
    if (page < 0 || page >= MaxTilePages) return -1;
    for (int t = 0; t < TilesPerPage; ++t)
        if (map[page][t] == index) return t;
    return -1;
}

FirstOpen PlanFirstOpen(bool autoOpen, int savedIndex, int deviceTotal, const TilePageMapType& map, int page,
                        const Struct_Device* devices) {
    FirstOpen plan;
    // The tile can be -1 while OK is still pressed: saved index 18 gets page 0, which shows 0..8.
    if (autoOpen) {
        plan.tile = TileShowing(map, page, savedIndex);
        plan.pressOk = true;
    } else if (deviceTotal == 1) {
        // The one listed device sits on tile 0 unless a dropped keyboard
        // family still holds the entries before it.
        plan.tile = 0;
        if (page >= 0 && page < MaxTilePages) {
            for (int t = 0; t < TilesPerPage; ++t) {
                int d = map[page][t];
                // The first named entry on the page wins; entries of a dropped family have empty
                // names and are passed over.
                if (d < MaxDevices && !devices[d].ModelName.empty()) {
                    plan.tile = t;
                    break;
                }
            }
        }
        plan.pressOk = true;
    }
    return plan;
}

}  // namespace home
