#include "sim/DeviceSet.h"

#include <algorithm>
#include <cctype>

#include "sim/CommandMouse.h"
#include "sim/FlashKeyboard.h"
#include "sim/HoltekKeyboard.h"
#include "sim/MemoryImageMouse.h"
#include "sim/SeededMacros.h"

namespace sim {

namespace {

enum class Family { Command, MemoryImage, Flash, Holtek };

// A model: its family and what detection reads to name it. The mice
// without a page of their own answer as command-family mice; only their
// identity matters to the program.
struct Model {
    const char* name;
    Family family;
    uint8_t deviceType;   // mice: identity reply byte 6
    uint8_t subtype;      // mice: ReadIdentity reply byte 7
    uint8_t maxDpiSteps;  // mice: identity reply byte 8
    const char* product;  // the product string
};

constexpr Model Models[] = {
    {"VESPRIL", Family::Command, 4, 15, 0, "KAVRO VESPRIL Gaming Mouse"},
    {"DRAVOLK", Family::Command, 5, 0, 0, "KAVRO DRAVOLK Gaming Mouse"},
    {"P5520", Family::Command, 4, 7, 0, "KAVRO P5520 Gaming Mouse"},
    {"P2210", Family::Command, 0, 0, 0, "KAVRO P2210 Gaming Mouse"},
    {"P2210V", Family::Command, 1, 9, 0, "KAVRO P2210V Gaming Mouse"},
    {"P4410Q", Family::Command, 1, 2, 0, "KAVRO P4410Q Gaming Mouse"},
    {"CORVANE Q3", Family::MemoryImage, 3, 0, 80, "KAVRO CORVANE Q3 Gaming Mouse"},
    {"TORQEN", Family::MemoryImage, 6, 1, 80, "KAVRO TORQEN Gaming Mouse"},
    {"N4", Family::Flash, 0, 0, 0, "KAVRO N4 Keyboard"},
    {"T3300", Family::Flash, 0, 0, 0, "KAVRO T3300 Keyboard"},
    {"FERNIX", Family::Flash, 0, 0, 0, "KAVRO Fernix Keyboard"},
    // The holtek keyboard names itself "Keyboard"; its component reads that
    // as the CORVANE W3.
    {"CORVANE W3", Family::Holtek, 0, 0, 0, "Keyboard"},
};

const Model* FindModel(const std::string& name) {
    auto same = [&](const Model& m) {
        const std::string canonical = m.name;
        return canonical.size() == name.size() &&
               std::equal(canonical.begin(), canonical.end(), name.begin(), [](char a, char b) {
                   return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
               });
    };
    for (const Model& m : Models)
        if (same(m)) return &m;
    return nullptr;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string KnownList() {
    std::string list;
    for (const std::string& m : KnownModels()) list += (list.empty() ? "" : ", ") + m;
    return list;
}

constexpr const char* Simulated = "simulated";

}  // namespace

const std::vector<std::string>& KnownModels() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Model& m : Models) out.emplace_back(m.name);
        return out;
    }();
    return names;
}

const std::vector<std::string>& StandardSet() {
    static const std::vector<std::string> set = {"VESPRIL", "CORVANE Q3", "DRAVOLK", "TORQEN", "N4", "CORVANE W3"};
    return set;
}

std::string CanonicalModel(const std::string& name) {
    const Model* m = FindModel(name);
    return m ? m->name : std::string();
}

DeviceSetChoice ParseDeviceSet(const std::string& value) {
    DeviceSetChoice choice;
    const std::string prefix = std::string(Simulated) + ":";
    if (value == Simulated) {
        choice.simulated = true;
        choice.models = StandardSet();
        return choice;
    }
    if (value.compare(0, prefix.size(), prefix) != 0) return choice;
    choice.simulated = true;
    const std::string list = value.substr(prefix.size());
    if (Trim(list).empty()) return choice;
    size_t start = 0;
    while (true) {
        const size_t comma = list.find(',', start);
        const std::string name =
            Trim(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        const std::string canonical = CanonicalModel(name);
        if (canonical.empty()) {
            choice.models.clear();
            choice.error = (name.empty() ? std::string("KAVRO_DEVICES names an empty model")
                                         : "KAVRO_DEVICES names an unknown model \"" + name + "\"") +
                           "; known models: " + KnownList();
            return choice;
        }
        choice.models.push_back(canonical);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return choice;
}

EmulatorPtr MakeDevice(const std::string& name) {
    const Model* m = FindModel(name);
    if (!m) return nullptr;
    switch (m->family) {
        case Family::Command:
        case Family::MemoryImage: {
            MouseConfig config =
                m->family == Family::Command ? CommandMouse::DefaultConfig() : MemoryImageMouse::DefaultConfig();
            config.deviceType = m->deviceType;
            config.subtype = m->subtype;
            config.maxDpiSteps = m->maxDpiSteps;
            config.product = m->product;
            if (m->family == Family::Command) {
                auto mouse = std::make_shared<CommandMouse>(config);
                SeedMacros(*mouse, m->name);
                return mouse;
            }
            auto mouse = std::make_shared<MemoryImageMouse>(config);
            SeedMacros(*mouse);
            return mouse;
        }
        case Family::Flash: {
            FlashKeyboardConfig config;
            config.product = m->product;
            auto keyboard = std::make_shared<FlashKeyboard>(config);
            keyboard->LoadSampleContents();
            return keyboard;
        }
        case Family::Holtek: {
            HoltekKeyboardConfig config;
            config.product = m->product;
            auto keyboard = std::make_shared<HoltekKeyboard>(config);
            keyboard->LoadSampleContents();
            return keyboard;
        }
    }
    return nullptr;
}

}  // namespace sim
