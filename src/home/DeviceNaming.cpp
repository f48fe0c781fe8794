#include "home/DeviceNaming.h"

namespace home {

namespace {
bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
}  // namespace

std::string MouseModelName(int type, int subtype) {
    switch (type) {
        case 0: return "P2210";
        case 1:
            if (subtype == 9) return "P2210V";
            if (subtype == 2) return "P4410Q";
            return {};
        case 3: return subtype == 0 ? "CORVANE Q3" : std::string();
        case 4:
            if (subtype == 7) return "P5520";
            if (subtype == 15) return "VESPRIL";
            return {};
        case 5: return "DRAVOLK";
        case 6: return subtype == 1 ? "TORQEN" : std::string();
        default: return {};
    }
}

KeyboardModel FlashKeyboardModelOf(const std::string& product) {
    if (Has(product, "T3300")) return KeyboardModel::T3300;
    if (Has(product, "N62") || Has(product, "N4")) return KeyboardModel::N4;
    if (Has(product, "Fernix")) return KeyboardModel::Fernix;
    if (Has(product, "T3900")) return KeyboardModel::Fernix;
    return KeyboardModel::None;
}

std::string ModelNameOf(KeyboardModel model) {
    switch (model) {
        case KeyboardModel::T3300: return "T3300";
        case KeyboardModel::N4: return "N4";
        case KeyboardModel::Fernix: return "FERNIX";
        case KeyboardModel::None: break;
    }
    return {};
}

bool IsHoltekKeyboardProduct(const std::string& product) {
    return Has(product, "Fenrix VEXA") || Has(product, "Corvane W3");
}

void NameMouse(Struct_Device* devices, int index, int type, int subtype, uint8_t sessionTag) {
    if (index < 0 || index >= MaxDevices) return;
    Struct_Device& entry = devices[index];
    std::string name = MouseModelName(type, subtype);
    if (name.empty()) return;
    if (type == 5) entry.UnitIndex = sessionTag;
    entry.ModelName = name;
    entry.Slot = index;
}

namespace {
template <class Classify>
bool NameFamily(Struct_Device* devices, int first, const std::vector<std::string>& products, Classify classify) {
    int counters[4] = {};
    for (int k = 0; k < static_cast<int>(products.size()); ++k) {
        const int i = first + k;
        const bool inTable = i >= 0 && i < MaxDevices;
        if (inTable) devices[i].UnitIndex = k;
        std::string name;
        int kind = classify(products[k], name);
        if (inTable) devices[i].ModelName = name;
        if (kind > 0 && ++counters[kind] > 1) {
            for (int j = first; j <= i && j < MaxDevices; ++j)
                if (j >= 0) devices[j].ModelName.clear();
            return false;
        }
        if (inTable) devices[i].Slot = i;
    }
    return true;
}
}  // namespace

bool NameFlashKeyboards(Struct_Device* devices, int first, const std::vector<std::string>& products) {
    return NameFamily(devices, first, products, [](const std::string& product, std::string& name) {
        KeyboardModel model = FlashKeyboardModelOf(product);
        name = ModelNameOf(model);
        return static_cast<int>(model);
    });
}

bool NameHoltekKeyboards(Struct_Device* devices, int first, const std::vector<std::string>& products) {
    return NameFamily(devices, first, products, [](const std::string& product, std::string& name) {
        if (!IsHoltekKeyboardProduct(product)) return 0;
        name = HoltekModel;
        return 1;
    });
}

int ListedTotal(int mice, int keyboards, bool keyboardsKept, int holteks, bool holteksKept) {
    return mice + (keyboardsKept ? keyboards : 0) + (holteksKept ? holteks : 0);
}

}  // namespace home
