/*
 * Holds the supported models as one constant table and answers lookups by name, identity reply,
 * family, product string, product number or link name. Each search walks the rows from the top and
 * returns the first that fits, so row order decides where two rows would match. Results refer to
 * constant data with static lifetime, so callers may keep them and must not free them. The pointer
 * lookups report a miss as nullptr, while ModelNamed gives an empty row instead.
 */
#include "shared/devices/ModelTable.h"

namespace devices {

namespace {

// A name that another row's sections use.
constexpr const char* CorvaneQ3 = "CORVANE Q3";

// Each page repeats the last six slots of the page before and adds up to three more buttons: page
// 0 ends 6, 7, 11, 12, 13, 8, and page 1 begins with those six, then 9, 10, 0. Moving a button
// therefore means changing every page that shows it. The model's row keeps only a span over this
// array, which needs the array's static lifetime.
constexpr SlotPage CorvaneQ3Slots[] = {
    {3, 4, 5, 6, 7, 11, 12, 13, 8},
    {6, 7, 11, 12, 13, 8, 9, 10, 0},
    {12, 13, 8, 9, 10, 0, 1, 2, 14},
    {9, 10, 0, 1, 2, 14, 15, NoButton, NoButton},
};

// Overlaps in the same way: page 1 starts with slots 3 to 8 of page 0, then adds buttons 8 and 7,
// leaving one slot empty.
constexpr SlotPage TorqenSlots[] = {
    {0, 2, 1, 3, 14, 9, 4, 15, 10},
    {3, 14, 9, 4, 15, 10, 8, 7, NoButton},
};

// The models the pages serve come first, in the order the standard set of
// emulated devices brings them. The mice without pages are named and
// listed only. The flash keyboards stand in the order detection tests
// their product strings: the first that fits names the keyboard.
constexpr Model Rows[] = {
    {.name = "VESPRIL",
     .family = Family::CommandMouse,
     .opens = Opens::MousePages,
     .detection = {.type = 4, .subtype = 15},
     .mouse = {.shownSlots = 10,
               .functionItems = 50,  // its firmware's address table holds key items from entry 50
               .keptMemory = 266,
               .scriptsInFirmware = true,
               .leftClickGuard = false,
               .slotNamesInSection = true,
               .slotRules = {.tiltLeft = 7, .tiltRight = 8, .wheelItemsOnly = true},
               .recordsPoints = true,
               .handedness = false,
               .display = true,
               .countdownCommands = true,
               .profileNames = false,
               .breathing = true,
               .macroListSection = "VESPRILMacroList2String"}},
    {.name = CorvaneQ3,
     .family = Family::MemoryImageMouse,
     .opens = Opens::MousePages,
     .detection = {.type = 3, .subtype = 0},
     .mouse = {.slotPages = CorvaneQ3Slots,
               .recordsPoints = true,
               .breathing = true,
               .storesSettings = false,
               .defaultProfileColours = true}},
    {.name = "DRAVOLK",
     .family = Family::CommandMouse,
     .opens = Opens::MousePages,
     .detection = {.type = 5, .unitFromSessionTag = true},
     .mouse = {.functionItems = 95, .slotRules = {.runOnceOnly = {1, 7}}, .countdownCommands = true}},
    {.name = "TORQEN",
     .family = Family::MemoryImageMouse,
     .opens = Opens::MousePages,
     .detection = {.type = 6, .subtype = 1},
     .mouse = {.slotPages = TorqenSlots, .recordsPoints = true, .breathing = true, .listSections = CorvaneQ3}},
    {.name = "P2210",
     .family = Family::CommandMouse,
     .detection = {.type = 0},
     .mouse = {.countdownCommands = true}},
    {.name = "P2210V",
     .family = Family::CommandMouse,
     .detection = {.type = 1, .subtype = 9},
     .mouse = {.countdownCommands = true}},
    {.name = "P4410Q",
     .family = Family::CommandMouse,
     .detection = {.type = 1, .subtype = 2},
     .mouse = {.countdownCommands = true}},
    {.name = "P5520",
     .family = Family::CommandMouse,
     .detection = {.type = 4, .subtype = 7},
     .mouse = {.countdownCommands = true}},
    {.name = "T3300",
     .family = Family::FlashKeyboard,
     .detection = {.products = {"T3300"},
                   .reportProducts = {"T3300 Interface"},
                   .productNumber = ProductNumber::T3300}},
    {.name = "N4",
     .family = Family::FlashKeyboard,
     .opens = Opens::FlashKeyboardPages,
     .detection = {.products = {"N4", "N62"},
                   .reportProducts = {"N4", "N62"},
                   .productNumber = ProductNumber::FlashKeyboard},
     .keyboard = {.profileSettings = true}},
    {.name = "FERNIX",
     .family = Family::FlashKeyboard,
     .detection = {.products = {"Fernix", "T3900"},
                   .reportProducts = {"Fernix Interface"},
                   .productNumber = ProductNumber::Fenrix,
                   .linkName = "FENRIX"},
     .keyboard = {.profileSettings = true}},
    // The keyboard names itself "Keyboard"; its link reads that as
    // "Corvane W3".
    {.name = "CORVANE W3",
     .family = Family::HoltekKeyboard,
     .opens = Opens::HoltekKeyboardPage,
     .detection = {.products = {"Corvane W3", "Fenrix VEXA"}, .productNumber = ProductNumber::HoltekKeyboard}},
};

// Not one of Rows, so no search meets it. IsMouse and IsKeyboard are both false for it, yet its
// mouse traits hold the defaults, such as nine shown slots.
constexpr Model NoModel{};

}  // namespace

std::span<const Model> Models() { return Rows; }

const Model* FindModel(std::string_view name) {
    if (name.empty()) return nullptr;
    for (const Model& m : Rows)
        if (name == m.name) return &m;
    return nullptr;
}

const Model& ModelNamed(std::string_view name) {
    const Model* m = FindModel(name);
    // For an unknown name the result's own name is "", not the name asked for.
    return m ? *m : NoModel;
}

const Model* MouseModelOf(int type, int subtype) {
    // Type 4 with subtype 15 gives VESPRIL, with 7 P5520, and with any other nullptr; type 5 gives
    // DRAVOLK whatever the subtype. A row with AnySubtype would hide later mouse rows of the same
    // type.
    for (const Model& m : Rows)
        if (m.IsMouse() && m.detection.type == type &&
            (m.detection.subtype == AnySubtype || m.detection.subtype == subtype))
            return &m;
    return nullptr;
}

bool HoldsAny(std::string_view text, const std::array<const char*, 2>& parts) {
    // A row with a single product string leaves the second part null, so the null test has to come
    // before find.
    for (const char* part : parts)
        if (part && text.find(part) != std::string_view::npos) return true;
    return false;
}

const Model* KeyboardModelOf(Family family, std::string_view product) {
    for (const Model& m : Rows)
        if (m.family == family && HoldsAny(product, m.detection.products)) return &m;
    return nullptr;
}

const Model* FirstOf(Family family) {
    for (const Model& m : Rows)
        if (m.family == family) return &m;
    return nullptr;
}

const Model* ModelWithProductNumber(ProductNumber number) {
    // The mouse rows keep the default None, so without this test None would return the first of
    // them.
    if (number == ProductNumber::None) return nullptr;
    for (const Model& m : Rows)
        if (m.detection.productNumber == number) return &m;
    return nullptr;
}

const Model* ModelWithLinkName(std::string_view linkName) {
    if (linkName.empty()) return nullptr;
    // A row with a linkName answers to that alone: "FENRIX" finds the FERNIX row, while "FERNIX"
    // finds nothing.
    for (const Model& m : Rows)
        if (m.IsKeyboard() && linkName == m.LinkName()) return &m;
    return nullptr;
}

}  // namespace devices
