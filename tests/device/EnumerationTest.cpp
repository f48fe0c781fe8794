/*
 * Runs device enumeration against a simulated backend and checks what it leaves in the tables of a
 * MouseLink and in the two keyboard interface tables. The usual order is to add the simulated
 * devices first, then call EnumerateDevices, then compare the tables with what the devices say
 * about themselves. The keyboard tables are reached through free functions rather than through the
 * link, so they exist before a link does and can still hold entries from an earlier enumeration.
 * The mouse tables are parallel arrays: one index names the same mouse in each of them.
 */
#include <gtest/gtest.h>

#include "TestMice.h"
#include "device/DeviceNumbers.h"
#include "device/MouseLink.h"
#include "platform/Clock.h"

using device::MouseLink;
using sim::MouseConfig;
using sim::MouseFamily;
using testsupport::FixedReplyMouse;
using testsupport::MouseOf;

namespace {

// Members are built from top to bottom and destroyed in reverse, so the clock and the backend
// exist before the scoped objects that refer to them and go away only after those. Keep this order
// when adding members.
struct EnumerationFixture : ::testing::Test {
    platform::VirtualClock clock;
    platform::ScopedClock useClock{clock};
    sim::SimBackend backend;
    hid::ScopedBackend useBackend{backend};
    const device::DeviceNumbers& numbers = device::Numbers();

    std::shared_ptr<FixedReplyMouse> AddMouse(MouseConfig c) {
        return backend.Add(std::make_shared<FixedReplyMouse>(c));
    }
    // Interface numbers run from 0 to interfaces - 1 under one product number, so a call with 3
    // offers three separate interfaces of a single keyboard.
    std::shared_ptr<testsupport::PlainInterfaces> AddKeyboard(uint16_t product, int interfaces) {
        auto kb = std::make_shared<testsupport::PlainInterfaces>();
        for (int i = 0; i < interfaces; ++i)
            kb->AddInterface(numbers.KeyboardVendorNumber, product, i, 0, 0xFF00, 0xFF00, 0, 0, 9, "Keyboard");
        return backend.Add(kb);
    }
};

}  // namespace

// The last two rows are each one digit away from the wanted numbers, one in the product and one in
// the vendor, so a match on a single number is not enough.
TEST(PathHolds, BothNumbersInOneLetterCase) {
    struct Case {
        const char* path;
        bool holds;
    } cases[] = {
        {"\\\\?\\hid#vid_3a5c&pid_e1b7&mi_00#x", true},
        {"\\\\?\\HID#VID_3A5C&PID_E1B7&MI_00#X", true},
        {"\\\\?\\hid#vid_3a5c&pid_E1B7&mi_00#x", false},  // mixed case does not count
        {"\\\\?\\hid#vid_3a5c&pid_e1b8&mi_00#x", false},
        {"\\\\?\\hid#vid_3a5d&pid_e1b7&mi_00#x", false},
    };
    for (const auto& c : cases) EXPECT_EQ(device::PathHolds(c.path, 0x3A5C, 0xE1B7), c.holds) << c.path;
}

// The mouse offers two interfaces, yet the count must be 1 and the stored path must be that of the
// mouse interface.
TEST_F(EnumerationFixture, ComposeMouseRegistersOnlyItsMouseInterfaceOnce) {
    auto mouse = AddMouse(MouseOf(MouseFamily::Command));
    ASSERT_EQ(mouse->Interfaces().size(), 2u);
    MouseLink lib;
    lib.EnumerateDevices();
    ASSERT_EQ(lib.DeviceCount, 1);
    EXPECT_EQ(lib.DevicePath[0], mouse->MousePath());
    EXPECT_EQ(lib.ReportLength[0], 9);
    EXPECT_EQ(lib.SessionTag[0], 6);
    EXPECT_EQ(lib.ProductName[0], "KAVRO Gaming Mouse");
    EXPECT_EQ(mouse->SessionTag(), 6);
    EXPECT_EQ(mouse->HandshakesSeen(), 2);
    EXPECT_EQ(mouse->BadCheckCount(), 0);
}

// Each row changes the accepted mouse of the first row just enough to meet one rule. Subtype 1 is
// refused in general but accepted when the device type is 6, which is why that row sets two
// values.
TEST_F(EnumerationFixture, ProbeRules) {
    struct Case {
        const char* name;
        void (*tweak)(MouseConfig&);
        int registered;
    } cases[] = {
        {"plain", [](MouseConfig&) {}, 1},
        {"lower-case signature", [](MouseConfig& c) { c.signature = "arg"; }, 1},
        {"mixed-case signature", [](MouseConfig& c) { c.signature = "Arg"; }, 0},
        {"upper-case path", [](MouseConfig& c) { c.upperCasePath = true; }, 1},
        {"not the first interface", [](MouseConfig& c) { c.mouseInterfaceNumber = 2; c.composite = false; }, 0},
        {"feature length 65", [](MouseConfig& c) { c.mouseFeatureLength = 65; }, 0},
        {"usage 1", [](MouseConfig& c) { c.mouseUsage = 1; }, 0},
        {"vendor usage page", [](MouseConfig& c) { c.mouseUsagePage = 0xFF00; }, 0},
        {"subtype 1", [](MouseConfig& c) { c.subtype = 1; }, 0},
        {"subtype 1 of type 6", [](MouseConfig& c) { c.subtype = 1; c.deviceType = 6; }, 1},
        {"other vendor", [](MouseConfig& c) { c.vendorId = 0x1234; }, 0},
    };
    for (const auto& c : cases) {
        // A backend of its own for each row keeps the mice of earlier rows out of the count.
        sim::SimBackend local;
        hid::ScopedBackend use(local);
        MouseConfig config = MouseOf(MouseFamily::MemoryImage);
        c.tweak(config);
        local.Add(std::make_shared<FixedReplyMouse>(config));
        MouseLink lib;
        lib.EnumerateDevices();
        EXPECT_EQ(lib.DeviceCount, c.registered) << c.name;
    }
}

// The four values differ from one another, so two swapped bytes would show. Subtype 2 is used
// because a mouse of subtype 1 could be refused.
TEST_F(EnumerationFixture, IdentityBytesAreKept) {
    MouseConfig c = MouseOf(MouseFamily::Command);
    c.identityCode = 0x33;
    c.deviceType = 0x0B;
    c.maxDpiSteps = 0x40;
    c.subtype = 2;
    AddMouse(c);
    MouseLink lib;
    lib.EnumerateDevices();
    ASSERT_EQ(lib.DeviceCount, 1);
    EXPECT_EQ(lib.IdentityCode[0], 0x33);
    EXPECT_EQ(lib.GetIdentityCode(0), 0x33);
    EXPECT_EQ(lib.DeviceType[0], 0x0B);
    EXPECT_EQ(lib.MaxDpiSteps[0], 0x40);
    EXPECT_EQ(lib.DeviceSubtype[0], 2);
}

// The refused mouse is listed first, so the second must land at index 0. Identity 0x44 there, or
// device type 3 at index 1, would be a remnant of the refused one.
TEST_F(EnumerationFixture, RefusedSubtypeOneLeavesItsEntryWhollyFreeForTheNextMouse) {
    MouseConfig refused = MouseOf(MouseFamily::Command);
    refused.subtype = 1;
    refused.deviceType = 3;
    refused.identityCode = 0x44;
    AddMouse(refused);
    auto second = AddMouse(MouseOf(MouseFamily::MemoryImage));
    MouseLink lib;
    lib.EnumerateDevices();
    ASSERT_EQ(lib.DeviceCount, 1);
    EXPECT_EQ(lib.DevicePath[0], second->MousePath());
    EXPECT_EQ(lib.IdentityCode[0], 0x21);
    EXPECT_TRUE(lib.DevicePath[1].empty());
    EXPECT_EQ(lib.SessionTag[1], 0xFF);
    EXPECT_EQ(lib.DeviceType[1], 0);
}

// No later mouse overwrites the entry here, so a path left by the refused one would stay visible.
// A transfer to that index must then fail with 0.
TEST_F(EnumerationFixture, RefusedLastMouseLeavesNoPathBehind) {
    MouseConfig refused = MouseOf(MouseFamily::Command);
    refused.subtype = 1;
    AddMouse(refused);
    MouseLink lib;
    lib.EnumerateDevices();
    EXPECT_EQ(lib.DeviceCount, 0);
    EXPECT_TRUE(lib.DevicePath[0].empty());
    uint8_t request[9] = {0x00, 0x01, 0x07, 0, 0, 0, 0, 0, 0};
    uint8_t reply[9] = {};
    EXPECT_EQ(lib.TransferByIndex(0, request, reply, 0), 0);
}

// The two families alternate, even positions being MemoryImage and odd ones Command, so the order
// is checked across a mix. The table takes 20 mice.
TEST_F(EnumerationFixture, TwoMiceInListingOrderAndTheTwentyFirstIgnored) {
    std::vector<std::shared_ptr<FixedReplyMouse>> mice;
    for (int i = 0; i < 21; ++i)
        mice.push_back(AddMouse(MouseOf(i % 2 ? MouseFamily::Command : MouseFamily::MemoryImage)));
    MouseLink lib;
    lib.EnumerateDevices();
    ASSERT_EQ(lib.DeviceCount, 20);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(lib.DevicePath[i], mice[i]->MousePath());
        EXPECT_EQ(lib.GetSessionTag(i), 6);
    }
    EXPECT_EQ(mice[20]->SessionTag(), 0xFF);  // never talked to past the probe
}

TEST_F(EnumerationFixture, NoDeviceGivesEmptyTables) {
    // A count left from before must be reset even when the enumeration finds nothing to add.
    device::FlashKeyboardInterfaceTable().Count = 3;
    MouseLink lib;
    lib.EnumerateDevices();
    EXPECT_EQ(lib.DeviceCount, 0);
    EXPECT_EQ(device::FlashKeyboardInterfaceTable().Count, 0);
    EXPECT_EQ(device::HoltekInterfaceTable().Count, 0);
}

// Five flash keyboard interfaces are listed, but the two of the second keyboard cannot be opened.
// The third keyboard's path must therefore move up to index 2 instead of staying at 4. The Holtek
// interfaces go to a table of their own and the mouse is still found.
TEST_F(EnumerationFixture, KeyboardInterfacesAreCollectedWithoutGaps) {
    auto first = AddKeyboard(numbers.FlashKeyboardProductNumber, 2);
    auto locked = AddKeyboard(numbers.FlashKeyboardProductNumber, 2);
    locked->FaultsOf().openFails = true;
    auto third = AddKeyboard(numbers.FlashKeyboardProductNumber, 1);
    auto holtek = AddKeyboard(numbers.HoltekKeyboardProductNumber, 3);
    AddMouse(MouseOf(MouseFamily::Command));
    MouseLink lib;
    lib.EnumerateDevices();
    auto& kb = device::FlashKeyboardInterfaceTable();
    ASSERT_EQ(kb.Count, 3);
    EXPECT_EQ(kb.Paths[0], first->Interfaces()[0].info.path);
    EXPECT_EQ(kb.Paths[1], first->Interfaces()[1].info.path);
    EXPECT_EQ(kb.Paths[2], third->Interfaces()[0].info.path);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(kb.Handles[i]);
    EXPECT_FALSE(kb.Handles[3]);
    EXPECT_EQ(device::HoltekInterfaceTable().Count, 3);
    EXPECT_EQ(lib.DeviceCount, 1);
}

TEST_F(EnumerationFixture, TwentyFirstKeyboardInterfaceIgnored) {
    AddKeyboard(numbers.HoltekKeyboardProductNumber, 21);
    MouseLink lib;
    lib.EnumerateDevices();
    EXPECT_EQ(device::HoltekInterfaceTable().Count, 20);
}

// The count is asserted to be 1 first, otherwise the checks after clearing would pass on a table
// that was never filled.
TEST_F(EnumerationFixture, ClearDeviceTableEmptiesEverything) {
    AddMouse(MouseOf(MouseFamily::Command));
    MouseLink lib;
    lib.EnumerateDevices();
    ASSERT_EQ(lib.DeviceCount, 1);
    lib.ClearDeviceTable();
    EXPECT_EQ(lib.DeviceCount, 0);
    EXPECT_TRUE(lib.DevicePath[0].empty());
    EXPECT_TRUE(lib.ProductName[0].empty());
}
