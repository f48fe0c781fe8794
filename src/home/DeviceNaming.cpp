/*
 * Turns identity bytes and product strings into model names and writes them into the caller's
 * device table. Every name comes from a model table lookup, with NameOf mapping a failed lookup to
 * an empty string. Mice are named one entry at a time, while both keyboard families go through
 * NameFamily, whose result tells whether the family stays and so feeds the flags of ListedTotal.
 */
#include "home/DeviceNaming.h"

#include <algorithm>

#include "shared/devices/ModelTable.h"

namespace home {

namespace {

std::string NameOf(const devices::Model* model) { return model ? model->name : std::string(); }

}  // namespace

std::string MouseModelName(int type, int subtype) { return NameOf(devices::MouseModelOf(type, subtype)); }

std::string FlashKeyboardModelName(const std::string& product) {
    return NameOf(devices::KeyboardModelOf(devices::Family::FlashKeyboard, product));
}

std::string HoltekKeyboardModelName(const std::string& product) {
    return NameOf(devices::KeyboardModelOf(devices::Family::HoltekKeyboard, product));
}

void NameMouse(Struct_Device* devices, int index, int type, int subtype, uint8_t sessionTag) {
    if (index < 0 || index >= MaxDevices) return;
    Struct_Device& entry = devices[index];
    const devices::Model* model = devices::MouseModelOf(type, subtype);
    // An unknown mouse leaves its entry exactly as it was, whereas an unknown keyboard gets an
    // empty name.
    if (!model) return;
    if (model->detection.unitFromSessionTag) entry.UnitIndex = sessionTag;
    entry.ModelName = model->name;
    entry.Slot = index;
}

namespace {
// Names the keyboards of one family; two of one model drop the family.
bool NameFamily(Struct_Device* devices, int first, const std::vector<std::string>& products, devices::Family family) {
    std::vector<const devices::Model*> named;
    for (int k = 0; k < static_cast<int>(products.size()); ++k) {
        const int i = first + k;
        const bool inTable = i >= 0 && i < MaxDevices;
        if (inTable) devices[i].UnitIndex = k;
        const devices::Model* model = devices::KeyboardModelOf(family, products[k]);
        if (inTable) devices[i].ModelName = NameOf(model);
        // Duplicates are judged by model row, not by product string, so two different strings
        // matching one row also drop the family. Unknown products never count as duplicates.
        if (model && std::find(named.begin(), named.end(), model) != named.end()) {
            // With first = 2 and the third product repeating the first, i is 4 and entries 2..4
            // lose their names. Only names are cleared; UnitIndex stays.
            for (int j = first; j <= i && j < MaxDevices; ++j)
                if (j >= 0) devices[j].ModelName.clear();
            return false;
        }
        if (model) named.push_back(model);
        if (inTable) devices[i].Slot = i;
    }
    return true;
}
}  // namespace

bool NameFlashKeyboards(Struct_Device* devices, int first, const std::vector<std::string>& products) {
    return NameFamily(devices, first, products, devices::Family::FlashKeyboard);
}

bool NameHoltekKeyboards(Struct_Device* devices, int first, const std::vector<std::string>& products) {
    return NameFamily(devices, first, products, devices::Family::HoltekKeyboard);
}

int ListedTotal(int mice, int keyboards, bool keyboardsKept, int holteks, bool holteksKept) {
    return mice + (keyboardsKept ? keyboards : 0) + (holteksKept ? holteks : 0);
}

}  // namespace home
