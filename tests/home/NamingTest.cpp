// Naming the detected devices and dropping a keyboard family that holds two
// keyboards of one model.
#include <gtest/gtest.h>

#include <vector>

#include "home/DeviceNaming.h"

using namespace home;

// Types 0 and 5 have one name whatever the subtype, as 0/33 and 5/200 show; types 1, 3, 4 and 6
// need a listed subtype. An empty name means the mouse is not known.
TEST(MouseNaming, IdentityRows) {
    struct Case {
        int type, subtype;
        const char* name;
    } cases[] = {
        {0, 0, "P2210"},       {0, 33, "P2210"},    {1, 9, "P2210V"}, {1, 2, "P4410Q"}, {1, 0, ""},
        {3, 0, "CORVANE Q3"},  {3, 1, ""},          {4, 7, "P5520"},  {4, 15, "VESPRIL"}, {4, 0, ""},
        {5, 0, "DRAVOLK"},     {5, 200, "DRAVOLK"}, {6, 1, "TORQEN"}, {6, 0, ""},        {2, 0, ""},
        {2, 9, ""},            {7, 0, ""},          {-1, 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(MouseModelName(c.type, c.subtype), c.name) << c.type << "/" << c.subtype;
}

TEST(MouseNaming, NamedMouseGetsItsSlotAndDravolkItsSessionTag) {
    Struct_Device devices[MaxDevices];
    devices[2].UnitIndex = 77;  // left from an earlier detection
    NameMouse(devices, 0, 4, 15, 6);
    NameMouse(devices, 1, 5, 0, 0x1A);
    NameMouse(devices, 2, 2, 0, 6);
    EXPECT_EQ(devices[0].ModelName, "VESPRIL");
    EXPECT_EQ(devices[0].Slot, 0);
    // The 6 passed for the VESPRIL is not kept; of these mice the DRAVOLK alone stores its last
    // argument as UnitIndex.
    EXPECT_EQ(devices[0].UnitIndex, 0);
    EXPECT_EQ(devices[1].ModelName, "DRAVOLK");
    EXPECT_EQ(devices[1].Slot, 1);
    EXPECT_EQ(devices[1].UnitIndex, 0x1A);
    EXPECT_EQ(devices[2].ModelName, "");  // unnamed: stays empty, slot 0
    EXPECT_EQ(devices[2].Slot, 0);
    // Naming leaves UnitIndex alone for a mouse without a name, so an old value stays until the
    // caller clears the entry.
    EXPECT_EQ(devices[2].UnitIndex, 77);
}

// N4 and N62 both give N4, so two keyboards with different product strings can still count as one
// model when a family is checked for doubles.
TEST(KeyboardNaming, ProductRowsFirstMatchWinsCaseSensitive) {
    struct Case {
        const char* product;
        const char* model;
    } cases[] = {
        {"KAVRO T3300 Interface", "T3300"},
        {"T3300 N4", "T3300"},  // both: the first row wins
        {"N4 Interface", "N4"},
        {"KAVRO N62", "N4"},
        {"Fernix Interface", "FERNIX"},
        {"T3900 Keyboard", "FERNIX"},
        {"fernix", ""},
        {"n4", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FlashKeyboardModelName(c.product), c.model) << c.product;
    EXPECT_EQ(HoltekKeyboardModelName("Fenrix VEXA"), "CORVANE W3");
    EXPECT_EQ(HoltekKeyboardModelName("Corvane W3"), "CORVANE W3");
    EXPECT_EQ(HoltekKeyboardModelName("Keyboard"), "");
    EXPECT_EQ(HoltekKeyboardModelName("corvane w3"), "");
}

namespace {
// One detection: the mice fill the first entries, then the flash keyboards, then the holtek ones.
// The flash and holtek lists hold product strings, names the expected models.
struct FamilyCase {
    const char* what;
    int mice;
    std::vector<std::string> flash;
    std::vector<std::string> holtek;
    bool flashKept, holtekKept;
    int total;
    std::vector<std::string> names;  // entries 0.. after naming
};
}  // namespace

// Two keyboards of one named model drop their whole family: its names are emptied and it leaves
// the total. "N4 Interface" and "KAVRO N62" are such a pair; "X" and "Y" are not, since neither
// has a model.
TEST(KeyboardNaming, FamiliesAndTheListedTotal) {
    const FamilyCase cases[] = {
        {"one mouse, two N4", 1, {"N4 Interface", "KAVRO N62"}, {}, false, true, 1, {"VESPRIL", "", ""}},
        {"N4 and T3300 differ", 0, {"N4", "T3300"}, {}, true, true, 2, {"N4", "T3300"}},
        {"unnamed keyboards are never the same model", 0, {"X", "Y"}, {}, true, true, 2, {"", ""}},
        {"two N4 dropped, the holtek keyboard stays listed",
         1,
         {"N4", "N4"},
         {"Corvane W3"},
         false,
         true,
         2,
         {"VESPRIL", "", "", "CORVANE W3"}},
        {"two holtek keyboards dropped", 1, {"N4"}, {"Corvane W3", "Fenrix VEXA"}, true, false, 2,
         {"VESPRIL", "N4", "", ""}},
        {"a third N4 after the drop is not named", 0, {"N4", "N4", "N4"}, {}, false, true, 0, {"", "", ""}},
    };
    for (const auto& c : cases) {
        Struct_Device devices[MaxDevices];
        for (int m = 0; m < c.mice; ++m) NameMouse(devices, m, 4, 15, 6);
        bool flashKept = NameFlashKeyboards(devices, c.mice, c.flash);
        // The start counts the flash keyboards even when they were dropped, because their empty
        // entries stay in place. With one mouse and two dropped N4 the holtek keyboard is entry 1
        // + 2 = 3 while the total is 1 + 0 + 1 = 2, so the total does not bound the entry numbers.
        bool holtekKept = NameHoltekKeyboards(devices, c.mice + static_cast<int>(c.flash.size()), c.holtek);
        EXPECT_EQ(flashKept, c.flashKept) << c.what;
        EXPECT_EQ(holtekKept, c.holtekKept) << c.what;
        int total = ListedTotal(c.mice, static_cast<int>(c.flash.size()), flashKept, static_cast<int>(c.holtek.size()),
                                holtekKept);
        EXPECT_EQ(total, c.total) << c.what;
        for (size_t i = 0; i < c.names.size(); ++i) EXPECT_EQ(devices[i].ModelName, c.names[i]) << c.what << " #" << i;
    }
}

// Slot is the place in the whole table and UnitIndex the place within the family, so UnitIndex
// starts at 0 again for the holtek keyboard at entry 4. An unnamed keyboard gets both, unlike an
// unnamed mouse.
TEST(KeyboardNaming, KeptFamilyEntriesCarryTheirSlotAndUnitIndex) {
    Struct_Device devices[MaxDevices];
    ASSERT_TRUE(NameFlashKeyboards(devices, 2, {"N4", "Something"}));
    EXPECT_EQ(devices[2].UnitIndex, 0);
    EXPECT_EQ(devices[2].Slot, 2);
    EXPECT_EQ(devices[3].UnitIndex, 1);
    EXPECT_EQ(devices[3].Slot, 3);
    EXPECT_EQ(devices[3].ModelName, "");
    ASSERT_TRUE(NameHoltekKeyboards(devices, 4, {"Corvane W3"}));
    EXPECT_EQ(devices[4].UnitIndex, 0);
    EXPECT_EQ(devices[4].Slot, 4);
}

// Starting at 19 leaves room for one entry. A keyboard that does not fit is not written, but that
// is no drop, so the result stays true.
TEST(KeyboardNaming, EntriesPastTheTableAreLeftOut) {
    Struct_Device devices[MaxDevices];
    EXPECT_TRUE(NameFlashKeyboards(devices, 19, {"N4", "T3300"}));
    EXPECT_EQ(devices[19].ModelName, "N4");
    // The second keyboard would be entry 20; the same-model test still sees it.
    Struct_Device again[MaxDevices];
    EXPECT_FALSE(NameFlashKeyboards(again, 19, {"N4", "N4"}));
    EXPECT_EQ(again[19].ModelName, "");
}

// A button without a mask of its own, such as 0, 3 or a negative one, gets the second argument
// back. 0x55 is none of the listed masks, so a fallback cannot pass for a match.
TEST(CountdownButtons, MaskTable) {
    struct Case {
        int button, mask;
    } cases[] = {{1, 0x20}, {2, 0x04}, {4, 0xCC}, {5, 0x01}, {6, 0x02}, {7, 0x10}, {8, 0x40},
                 {9, 0x80}, {10, 0x08}, {0, 0x55}, {3, 0x55}, {11, 0x55}, {-4, 0x55}};
    for (const auto& c : cases) EXPECT_EQ(CountdownButtonMask(c.button, 0x55), c.mask) << c.button;
}
