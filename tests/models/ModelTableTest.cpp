// The model table's own rules: every row is one model that detection can
// find by what it matches, no two rows claim one device, and each family's
// rows carry what their family's code reads.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shared/devices/ModelTable.h"

namespace {

using devices::Family;
using devices::Model;

std::string NameOf(const Model* m) { return m ? m->name : "(none)"; }

// A subtype the identity of a row with any subtype stands for.
int SubtypeOf(const Model& m) { return m.detection.subtype == devices::AnySubtype ? 33 : m.detection.subtype; }

TEST(ModelTable, EveryRowIsFoundByItsNameAndNoTwoShareOne) {
    std::set<std::string> names;
    for (const Model& m : devices::Models()) {
        EXPECT_NE(std::string(m.name), "");
        EXPECT_NE(m.family, Family::None) << m.name;
        EXPECT_TRUE(names.insert(m.name).second) << m.name;
        EXPECT_EQ(NameOf(devices::FindModel(m.name)), m.name);
    }
    EXPECT_EQ(devices::FindModel(""), nullptr);
    EXPECT_EQ(devices::ModelNamed("MX500").family, Family::None);
}

TEST(ModelTable, DetectionFindsEachMouseByItsIdentityAndNoTwoClaimOne) {
    for (const Model& m : devices::Models()) {
        if (!m.IsMouse()) continue;
        EXPECT_GE(m.detection.type, 0) << m.name;
        EXPECT_EQ(NameOf(devices::MouseModelOf(m.detection.type, SubtypeOf(m))), m.name);
        for (const Model& other : devices::Models()) {
            if (&other == &m || !other.IsMouse() || other.detection.type != m.detection.type) continue;
            // One type: each row a subtype of its own.
            EXPECT_NE(m.detection.subtype, devices::AnySubtype) << m.name << " / " << other.name;
            EXPECT_NE(m.detection.subtype, other.detection.subtype) << m.name << " / " << other.name;
        }
    }
}

TEST(ModelTable, DetectionFindsEachKeyboardByEachOfItsProductsAndNumber) {
    std::set<devices::ProductNumber> numbers;
    std::set<std::string> linkNames;
    for (const Model& m : devices::Models()) {
        if (!m.IsKeyboard()) continue;
        ASSERT_NE(m.detection.products[0], nullptr) << m.name;  // its emulator's product string
        for (const char* product : m.detection.products) {
            if (!product) continue;
            EXPECT_EQ(NameOf(devices::KeyboardModelOf(m.family, product)), m.name) << product;
        }
        EXPECT_NE(m.detection.productNumber, devices::ProductNumber::None) << m.name;
        EXPECT_TRUE(numbers.insert(m.detection.productNumber).second) << m.name;
        EXPECT_EQ(NameOf(devices::ModelWithProductNumber(m.detection.productNumber)), m.name);
        EXPECT_TRUE(linkNames.insert(m.LinkName()).second) << m.name;
        EXPECT_EQ(NameOf(devices::ModelWithLinkName(m.LinkName())), m.name);
        if (m.family == Family::FlashKeyboard) {
            EXPECT_NE(m.detection.reportProducts[0], nullptr) << m.name;
        }
    }
}

TEST(ModelTable, EachFamilyCarriesWhatItsPagesRead) {
    for (const Model& m : devices::Models()) {
        SCOPED_TRACE(m.name);
        const devices::MouseTraits& mouse = m.mouse;
        switch (m.opens) {
            case devices::Opens::MousePages: EXPECT_TRUE(m.IsMouse()); break;
            case devices::Opens::FlashKeyboardPages: EXPECT_EQ(m.family, Family::FlashKeyboard); break;
            case devices::Opens::HoltekKeyboardPage: EXPECT_EQ(m.family, Family::HoltekKeyboard); break;
            case devices::Opens::Nothing: break;
        }
        // The button page lays out at most ten slots, a memory image holds 16 buttons.
        if (m.family == Family::MemoryImageMouse) {
            EXPECT_FALSE(mouse.slotPages.empty());
            for (const devices::SlotPage& page : mouse.slotPages)
                for (int button : page) EXPECT_TRUE(button == devices::NoButton || (button >= 0 && button < 16));
        }
        if (m.family == Family::CommandMouse) {
            EXPECT_GE(mouse.shownSlots, 1);
            EXPECT_LE(mouse.shownSlots, 10);
            // Tilt buttons come in pairs, on slots the page shows.
            const devices::SlotRules& rules = mouse.slotRules;
            EXPECT_EQ(rules.tiltLeft < 0, rules.tiltRight < 0);
            EXPECT_LT(rules.tiltLeft, mouse.shownSlots);
            EXPECT_LT(rules.tiltRight, mouse.shownSlots);
            for (int slot : rules.runOnceOnly) EXPECT_LT(slot, mouse.shownSlots);
        }
        // Lists of other models are read only from a row that exists.
        if (mouse.listSections) {
            EXPECT_NE(devices::FindModel(mouse.listSections), nullptr);
        }
    }
}

}  // namespace
