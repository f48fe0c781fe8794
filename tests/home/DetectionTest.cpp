// The home page's detections on emulated devices: naming, the table, the
// tiles and what the first detection opens at once.
#include <filesystem>

#include "support/HomeFixture.h"
#include "support/ProgramFiles.h"

using testsupport::HomeFixture;

namespace {

class Detection : public HomeFixture {};

}  // namespace

// The forgotten choice is written as model, entry and total: none/99/0. Finding no device is not
// an error at this point, so no message appears and the home page stays.
TEST_F(Detection, NoDeviceForgetsTheChoiceAndOpensNothing) {
    FirstDetection();
    EXPECT_EQ(HomePage->MouseDevice, nullptr);
    EXPECT_EQ(HomePage->KeyboardDevice, nullptr);
    EXPECT_EQ(HomePage->HoltekDevice, nullptr);
    EXPECT_EQ(HomePage->DeviceTotal, 0);
    for (int t = 0; t < 9; ++t) EXPECT_EQ(TileFile(t), DevicePicture("Model-Base-001.png")) << t;
    EXPECT_FALSE(HomePage->TilePageUpArrow->Visible);
    EXPECT_FALSE(HomePage->TilePageDot->Visible);
    EXPECT_FALSE(HomePage->TilePageDownArrow->Visible);
    EXPECT_EQ(Choice(), "none/99/0");
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(HomePage->Visible);
    EXPECT_EQ(HomePage->SelectedDevice, -1);
    EXPECT_EQ(HomePage->SelectedModelCaption->Caption(), "MODEL");
}

// A single device opens without a remembered choice, and opening it writes that choice.
TEST_F(Detection, OneDeviceOpensItsPage) {
    AddMouse(4, 15);
    FirstDetection();
    ASSERT_NE(HomePage->MouseDevice, nullptr);
    EXPECT_EQ(HomePage->DeviceTotal, 1);
    EXPECT_EQ(HomePage->Devices[0].ModelName, "VESPRIL");
    // Opening one mouse makes all four pages of its family, not just the one that shows.
    ASSERT_NE(ButtonPage, nullptr);
    ASSERT_NE(MouseMacroEditor, nullptr);
    ASSERT_NE(MouseIconPicker, nullptr);
    ASSERT_NE(MouseSettingsPage, nullptr);
    EXPECT_EQ(FlashKeyPage, nullptr);  // no keyboard: no keyboard pages
    EXPECT_TRUE(ButtonPage->Visible);
    EXPECT_FALSE(HomePage->Visible);
    EXPECT_EQ(HomePage->CurrentPage, 2);
    EXPECT_EQ(ButtonPage->DeviceSlot, 0);
    EXPECT_EQ(MouseSettingsPage->DeviceSlot, 0);
    EXPECT_EQ(ButtonPage->ModelName, "VESPRIL");
    EXPECT_EQ(ButtonPage->ModelCaption->Caption(), "VESPRIL");
    // The page is shown first and reads the device afterwards, from this timer.
    EXPECT_TRUE(ButtonPage->LoadTimer->Enabled);
    EXPECT_EQ(Choice(), "VESPRIL/0/1");
    EXPECT_EQ(HomePage->ModelBanner->Picture->FileName(), DevicePicture("VESPRILb.png"));
}

// The home page shows without any page made: a device's pages are made when
// the device is first opened, one family at a time.
TEST_F(Detection, AFamilysPagesAreMadeWhenOneOfItsDevicesFirstOpens) {
    AddMouse(4, 15);
    AddN4();
    AddW3();
    FirstDetection();
    ASSERT_EQ(HomePage->DeviceTotal, 3);
    // The page pointers are null until the pages are made, so the list is built anew on each call.
    // Its order gives the positions in the strings below: four mouse pages, four for the flash
    // keyboard, one for the holtek keyboard.
    auto pages = [] {
        return std::vector<vcl::TForm*>{ButtonPage,         MouseMacroEditor,  MouseIconPicker,
                                        MouseSettingsPage,  FlashKeyPage,      KeyboardMacroEditor,
                                        KeyboardIconPicker, FlashSettingsPage, HoltekKeyPage};
    };
    auto made = [&] {
        std::string which;
        for (vcl::TForm* page : pages()) which += page ? '+' : '-';
        return which;
    };
    EXPECT_EQ(made(), "---------");
    struct Case {
        int tile;
        const char* made;
    } cases[] = {
        {0, "++++-----"},  // VESPRIL: the mouse pages
        {1, "++++++++-"},  // N4: the flash keyboard's pages
        {2, "+++++++++"},  // CORVANE W3: its page; the macro editor and picker are there
    };
    // Pages stay once they are made, so the marks add up and the cases depend on their order.
    for (const Case& c : cases) {
        HomePage->TileClick(c.tile);
        HomePage->OkClick(nullptr);
        EXPECT_EQ(made(), c.made) << c.tile;
        EXPECT_FALSE(HomePage->Visible) << c.tile;
        // Opening a device hid the home page. Putting it back, with the device pages hidden, lets
        // the next case choose another tile.
        for (vcl::TForm* page : pages())
            if (page) page->Hide();
        HomePage->Show();
    }
}

// Total and entry agree in both cases; only the model at entry 1 differs. A name that does not
// match must open nothing and leave the stored choice as it was.
TEST_F(Detection, TheRememberedMouseOpensOnlyWhereItWas) {
    struct Case {
        const char* what;
        int secondType, secondSubtype;
        bool opens;
    } cases[] = {
        {"a VESPRIL at entry 1", 4, 15, true},
        {"a DRAVOLK at entry 1", 5, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The pages of the round before have to go, or ButtonPage would already exist and the
        // check for a page made by the detection would mean nothing.
        HomeFixture::DeletePage(HomePage);
        HomeFixture::DeletePage(ButtonPage);
        while (!backend.Devices().empty()) backend.Remove(backend.Devices()[0]);
        AddMouse(3, 0);
        AddMouse(c.secondType, c.secondSubtype);
        // The arguments are total, model and entry: two devices, with the VESPRIL at entry 1.
        Remember(2, "VESPRIL", 1);
        FirstDetection();
        EXPECT_EQ(HomePage->AutoOpen, c.opens ? 1 : 0);
        // The detection makes no page: the mouse pages come with the first
        // that opens.
        EXPECT_EQ(ButtonPage != nullptr, c.opens);
        EXPECT_EQ(ButtonPage && ButtonPage->Visible, c.opens);
        EXPECT_EQ(HomePage->SelectedDevice, c.opens ? 1 : -1);
        EXPECT_EQ(Choice(), "VESPRIL/1/2");  // written again by OK, or left alone
        EXPECT_TRUE(dialogs.messages.empty());
    }
}

// The table lists the mice first, then the flash keyboard, then the holtek keyboard, so entries 0
// to 9 are mice, 10 is the N4 and 11 the W3.
TEST_F(Detection, TwelveDevicesWithTheRememberedKeyboardAtEntryTen) {
    for (int i = 0; i < 10; ++i) AddMouse(i % 2 ? 5 : 4, i % 2 ? 0 : 15);
    AddN4();
    AddW3();
    Remember(12, "N4", 10);
    FirstDetection();
    EXPECT_EQ(HomePage->MouseCount, 10);
    EXPECT_EQ(HomePage->KeyboardCount, 1);
    EXPECT_EQ(HomePage->HoltekCount, 1);
    EXPECT_EQ(HomePage->DeviceTotal, 12);
    // Tile pages move by a row of three, not by nine: page 1 shows entries 3 to 11. Twelve devices
    // need just one extra page.
    EXPECT_EQ(HomePage->ExtraTilePages, 1);
    // The detection turns to the page that holds the remembered device. Entry 10 then lies on tile
    // 10 - 3 = 7.
    EXPECT_EQ(HomePage->TilePage, 1);
    EXPECT_TRUE(HomePage->TilePageUpArrow->Visible);
    EXPECT_TRUE(HomePage->TilePageDot->Visible);
    EXPECT_FALSE(HomePage->TilePageDownArrow->Visible);
    EXPECT_EQ(HomePage->SelectedDevice, 10);  // tile 7 of page 1
    EXPECT_EQ(TileFile(7), DevicePicture("N4s.png"));
    EXPECT_EQ(TileFile(8), DevicePicture("CORVANE W3.png"));
    ASSERT_NE(FlashKeyPage, nullptr);
    EXPECT_TRUE(FlashKeyPage->Visible);
    EXPECT_EQ(HomePage->CurrentPage, 9);
    // DeviceSlot counts within the family, so the only N4 has slot 0 although its table entry is
    // 10.
    EXPECT_EQ(FlashKeyPage->Model->DeviceSlot, 0);
    EXPECT_EQ(FlashKeyPage->Model->ModelName, "N4");
    EXPECT_EQ(FlashKeyPage->ModelCaption->Caption(), "N4");
    EXPECT_EQ(FlashSettingsPage->DeviceSlot, 0);
    EXPECT_EQ(FlashSettingsPage->ModelName, "N4");
    EXPECT_TRUE(FlashKeyPage->LoadStartTimer->Enabled);
}

// Two keyboards of this family cannot be used together, even with different product names. Both
// are dropped with one message, and the mouse left over opens like a single device.
TEST_F(Detection, TwoN4KeyboardsAreDroppedAndTheMouseOpens) {
    AddMouse(4, 15);
    AddN4("KAVRO N4 Keyboard");
    AddN4("KAVRO N62 Keyboard");
    FirstDetection();
    ASSERT_GE(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].Text, "same keyboard found!");
    EXPECT_EQ(dialogs.messages[0].Caption, "Error");
    EXPECT_EQ(HomePage->KeyboardDevice, nullptr);
    // The count keeps the two that were found while the total leaves them out, so the two numbers
    // must not be mixed up.
    EXPECT_EQ(HomePage->KeyboardCount, 2);
    EXPECT_EQ(HomePage->DeviceTotal, 1);
    EXPECT_EQ(TileFile(1), DevicePicture("Model-Base-001.png"));
    EXPECT_EQ(TileFile(2), DevicePicture("Model-Base-001.png"));
    EXPECT_TRUE(ButtonPage->Visible);
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(Detection, ADroppedKeyboardFamilyLeavesTheHoltekKeyboardCounted) {
    AddN4();
    AddN4();
    AddW3();
    FirstDetection();
    EXPECT_EQ(HomePage->KeyboardDevice, nullptr);
    ASSERT_NE(HomePage->HoltekDevice, nullptr);
    EXPECT_EQ(HomePage->DeviceTotal, 1);
    // The one listed device is the holtek keyboard at entry 2; it opens.
    EXPECT_EQ(HomePage->SelectedDevice, 2);
    ASSERT_NE(HoltekKeyPage, nullptr);
    EXPECT_TRUE(HoltekKeyPage->Visible);
    EXPECT_EQ(HomePage->CurrentPage, 15);
}

TEST_F(Detection, TheBusyWindowOfTheFirstDetectionIsClosed) {
    // The busy window needs the program's loading folder, so it is linked into the test's folder
    // before the detection starts.
    std::filesystem::create_symlink(testsupport::ProgramDir() / "loading", dir / "loading");
    AddMouse();
    FirstDetection();
    ASSERT_GT(HomePage->BusyWindow, 0);
    // The window may still be closing when the detection returns, so the test waits for the count
    // to reach zero.
    EXPECT_TRUE(testsupport::WaitFor([] { return shell::BusyIndicator::Count() == 0; }));
}

// After a new detection the pages must not hold on to objects of the old one, and nothing opens by
// itself, even with a device present.
TEST_F(Detection, ARedetectionReplacesTheObjectsAndOpensNothing) {
    AddMouse();
    auto keyboard = AddN4();
    FirstDetection();
    // Both devices' pages were opened before and took the objects of the
    // first detection.
    HomePage->CreateMousePages();
    HomePage->CreateKeyboardPages();
    HomePage->Show();
    ButtonPage->Hide();
    // These lines set by hand what opening both devices would leave: drivers that refer to the
    // first detection's objects, and pages marked as loaded.
    ButtonPage->Driver = HomePage->MouseDriverAt(0);
    FlashKeyPage->Model->Keyboard = kb::FlashKeyboardDriver(*HomePage->KeyboardDevice, 0);
    ButtonPage->Loaded = 1;
    MouseSettingsPage->Loaded = 1;
    FlashKeyPage->Model->Loaded = true;

    // The keyboard is unplugged and plugged in again: same total.
    backend.Remove(keyboard);
    // The first redetection runs without the keyboard and the second with it, so the total ends
    // where it began. The pages must be reset all the same, because the device objects are new.
    HomePage->RedetectDevices();
    keyboard->SetPlugged(true);
    backend.Add(keyboard);
    HomePage->RedetectDevices();
    EXPECT_EQ(HomePage->DeviceTotal, 2);
    EXPECT_TRUE(HomePage->BusyCloseTimer->Enabled);
    EXPECT_EQ(HomePage->SelectedDevice, -1);
    EXPECT_FALSE(ButtonPage->Visible);
    // Drivers are cleared because the objects they referred to have been replaced; using one would
    // reach into the old detection.
    EXPECT_EQ(ButtonPage->Driver, nullptr);
    EXPECT_FALSE(FlashKeyPage->Model->Keyboard);
    // With the loaded marks gone, the next opening reads the device again and does not show values
    // from before the replug.
    EXPECT_EQ(ButtonPage->Loaded, 0);
    EXPECT_EQ(MouseSettingsPage->Loaded, 0);
    EXPECT_FALSE(FlashKeyPage->Model->Loaded);
    ASSERT_NE(HomePage->KeyboardDevice, nullptr);
    EXPECT_EQ(HomePage->KeyboardDevice->Slots[0].Product, "KAVRO N4 Keyboard");
}
