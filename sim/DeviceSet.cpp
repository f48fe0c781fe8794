/*
 * Turns a device-set setting into model names, and a model name into an emulated device. The
 * shared model table is the one source of names: FindModel searches it regardless of case, and
 * ParseDeviceSet stores the table's own spelling. MakeDevice looks the name up again and lets the
 * row's family decide which emulator to build and how to fill it. The two name lists are built on
 * first use and then kept.
 */
#include "sim/DeviceSet.h"

#include <algorithm>
#include <cctype>

#include "shared/devices/ModelTable.h"
#include "sim/CommandMouse.h"
#include "sim/FlashKeyboard.h"
#include "sim/HoltekKeyboard.h"
#include "sim/MemoryImageMouse.h"
#include "sim/SeededMacros.h"

namespace sim {

namespace {

// Every row of the model table is a model a set may name. The mice without
// a page of their own answer as command-family mice; only their identity
// matters to the program.
const devices::Model* FindModel(const std::string& name) {
    // The whole name has to match apart from case; a prefix is not enough. The pointer returned
    // aims at the table's row itself, so the table has to outlive it.
    auto same = [&](const devices::Model& m) {
        const std::string canonical = m.name;
        // The lengths must be compared first, since this form of std::equal reads as many
        // characters from name as canonical has.
        return canonical.size() == name.size() &&
               std::equal(canonical.begin(), canonical.end(), name.begin(), [](char a, char b) {
                   return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
               });
    };
    for (const devices::Model& m : devices::Models())
        if (same(m)) return &m;
    return nullptr;
}

// What an emulated device says it is, so that detection names it after its
// row: a mouse's identity bytes, a keyboard's product string (a flash
// keyboard's with the row's first product part; a holtek keyboard names
// itself "Keyboard", which its link reads as its model).
MouseConfig MouseConfigOf(const devices::Model& m, MouseConfig config) {
    // The config arrives as a copy of the family's defaults; only the identity fields are
    // replaced, and the rest stays as the family set it.
    config.deviceType = uint8_t(m.detection.type);
    // AnySubtype is the table's wildcard for detection, not a value a device reports, so such a
    // row's mouse reports 0.
    config.subtype = uint8_t(m.detection.subtype == devices::AnySubtype ? 0 : m.detection.subtype);
    config.product = std::string("KAVRO ") + m.name + " Gaming Mouse";
    return config;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Joins the names with ", " for the error message; the separator is left out before the first.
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
        for (const devices::Model& m : devices::Models()) out.emplace_back(m.name);
        return out;
    }();
    return names;
}

// Follows the table's order. Rows that open nothing are left out here, yet can still be named one
// by one after "simulated:".
const std::vector<std::string>& StandardSet() {
    static const std::vector<std::string> set = [] {
        std::vector<std::string> out;
        for (const devices::Model& m : devices::Models())
            if (m.opens != devices::Opens::Nothing) out.emplace_back(m.name);
        return out;
    }();
    return set;
}

// An empty result means the name is unknown; ParseControlLine and ParseDeviceSet both rely on
// that.
std::string CanonicalModel(const std::string& name) {
    const devices::Model* m = FindModel(name);
    return m ? m->name : std::string();
}

// Plain "simulated" gives the standard set, and "simulated:" with a list gives just those models,
// in order and with duplicates kept. Any other text returns the default choice without an error.
// The keyword is matched with its case, the model names without.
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
    // A blank list is a valid set with no devices. Without this return the loop would take it for
    // one empty name and report an error.
    if (Trim(list).empty()) return choice;
    size_t start = 0;
    while (true) {
        const size_t comma = list.find(',', start);
        const std::string name =
            Trim(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        const std::string canonical = CanonicalModel(name);
        if (canonical.empty()) {
            // One bad name voids the whole list, so names accepted before it are dropped. In
            // "simulated:A,,B" the second name is empty and fails even if A is known; a trailing
            // comma fails the same way.
            choice.models.clear();
            choice.error = (name.empty() ? std::string("KAVRO_DEVICES names an empty model")
                                         : "KAVRO_DEVICES names an unknown model \"" + name + "\"") +
                           "; known models: " + KnownList();
            return choice;
        }
        choice.models.push_back(canonical);
        // The last name has no comma after it, so the loop ends only once that name has been
        // stored.
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return choice;
}

// Returns null for an unknown name and for a row whose family is None, so the caller has to check.
// Each call builds a separate device, which lets a set hold the same model twice.
EmulatorPtr MakeDevice(const std::string& name) {
    const devices::Model* m = FindModel(name);
    if (!m) return nullptr;
    switch (m->family) {
        case devices::Family::CommandMouse: {
            auto mouse = std::make_shared<CommandMouse>(MouseConfigOf(*m, CommandMouse::DefaultConfig()));
            // The macros depend on the model here, so the row's name goes along; the memory-image
            // mouse below is seeded without one.
            SeedMacros(*mouse, m->name);
            return mouse;
        }
        case devices::Family::MemoryImageMouse: {
            auto mouse = std::make_shared<MemoryImageMouse>(MouseConfigOf(*m, MemoryImageMouse::DefaultConfig()));
            SeedMacros(*mouse);
            return mouse;
        }
        case devices::Family::FlashKeyboard: {
            FlashKeyboardConfig config;
            // Reads the first product part unconditionally, so a flash keyboard's row needs at
            // least one.
            config.product = std::string("KAVRO ") + m->detection.products[0] + " Keyboard";
            auto keyboard = std::make_shared<FlashKeyboard>(config);
            keyboard->LoadSampleContents();
            return keyboard;
        }
        case devices::Family::HoltekKeyboard: {
            auto keyboard = std::make_shared<HoltekKeyboard>(HoltekKeyboardConfig{});
            keyboard->LoadSampleContents();
            return keyboard;
        }
        // Listed by name instead of a default label, so a compiler can warn when a new family has
        // no case here.
        case devices::Family::None: break;
    }
    return nullptr;
}

}  // namespace sim
