// Choosing a profile on its tab, the tabs of the profiles switched off, and
// the slots drawn for the profile shown.
#include "ButtonsFixture.h"
#include "mouse/core/SettingsRules.h"
#include "mouse/core/SlotDrawing.h"
#include "mouse/macro/MouseIconPicker.h"
#include "mouse/settings/MouseSettingsPage.h"
#include "support/IconFiles.h"

using namespace testsupport;

namespace {

class ProfileTabs : public ButtonsFixture {
protected:
    std::string Tab(int p) { return ButtonPage->ProfileTab(p)->Picture->FileName(); }
};

}  // namespace

TEST_F(ProfileTabs, AMemoryImageProfileIsWrittenCommittedAndDrawnOnTheSamePage) {
    auto mouse = AddCorvane();
    // Profile 3: button 9 (slot 0 of page 3) is a keyboard key.
    mouse->Load(16 + 96 * 3 + 32 + 9, {5});
    mouse->Load(16 + 96 * 3 + 64 + 9, {0x04});
    OpenPage();
    ButtonPage->ShownButtonPage = 3;
    const auto settingsColour = [this](int p) {
        const mouse::Struct_Profile& c = ButtonPage->Profiles[size_t(p)];
        return DevicePicture("CORVANE Q3" + mouse::TileColourPicture(c.Red, c.Green, c.Blue));
    };
    ASSERT_NE(settingsColour(3), settingsColour(0));
    backend.Log().Clear();
    ButtonPage->ProfileTab3Click(nullptr);
    EXPECT_EQ(SetsStartingWith({0x00, 0x05, 0x01, 0x0E, 0x00, 0x00, 0x03}), 1);
    EXPECT_EQ(SetsStartingWith({0x00, 0x08, 0x00}), 1);
    EXPECT_EQ(mouse->ActiveProfile(), 3);
    EXPECT_EQ(ButtonPage->ActiveProfile, 3);
    EXPECT_EQ(ButtonPage->ShownButtonPage, 3);
    EXPECT_EQ(ButtonPage->SlotLowerLine(0)->Caption(), "A");
    EXPECT_EQ(ButtonPage->Profiles[3].Assignment[9], 10);
    // The factory colours: profile 0 red, profile 3 orange.
    EXPECT_EQ(Tab(3), DevicePicture("CORVANE Q3\\profile_Orange.bmp"));
    EXPECT_EQ(Tab(0), DevicePicture("CORVANE Q3\\profile_Red off.bmp"));
    EXPECT_EQ(MouseSettingsPage->ProfileTile->Picture->FileName(), settingsColour(3));  // the settings page follows
    // The last two slots of page 3 have no button: see-through.
    EXPECT_EQ(ButtonPage->SlotIcon(8)->Picture->Bitmap()->Image().pixel(30, 30), qRgb(255, 0, 255));
}

TEST_F(ProfileTabs, ACommandProfileIsSentAndItsSlotsRepainted) {
    auto mouse = AddVespril();
    mouse->SetButtonMapping(2, 0, {0x80, 0xFD00});  // item 1, left click
    OpenPage();
    backend.Log().Clear();
    ButtonPage->ProfileTab2Click(nullptr);
    EXPECT_EQ(SetsStartingWith({0x00, 0x01, 0x88, 0x02}), 1);
    EXPECT_EQ(ButtonPage->ActiveProfile, 2);
    EXPECT_EQ(ButtonPage->SlotLowerLine(0)->Caption(), "Left click");
    EXPECT_EQ(ButtonPage->SlotNameLabel(3)->Caption(), "G2");
    // The lit tab again: the same traffic again.
    backend.Log().Clear();
    ButtonPage->ProfileTab2Click(nullptr);
    EXPECT_EQ(SetsStartingWith({0x00, 0x01, 0x88, 0x02}), 1);
    // While the edit page is open the tabs do nothing.
    backend.Log().Clear();
    ButtonPage->GridPanel->Visible = true;
    ButtonPage->ProfileTab0Click(nullptr);
    EXPECT_TRUE(backend.Log().Entries(sim::Op::SetFeature).empty());
    EXPECT_EQ(ButtonPage->ActiveProfile, 2);
    // Slot 3's name: the language file's key "4", the built-in name without it.
    const std::string shipped = ShippedLanguageFile();
    const size_t key = shipped.find("\n4=G2\n");
    ASSERT_NE(key, std::string::npos);
    const std::string before = shipped.substr(0, key + 1), after = shipped.substr(key + 6);
    struct {
        const char* what;
        std::string language;
        const char* name;
    } names[] = {
        {"key 4 renamed", before + "4=Thumb\n" + after, "Thumb"},
        {"without key 4", before + after, "G2"},
    };
    for (const auto& c : names) {
        UseLanguage(c.language);
        EXPECT_TRUE(ButtonPage->DrawCommandModelButtons(ButtonPage->ActiveProfile).WentThrough());
        EXPECT_EQ(ButtonPage->SlotNameLabel(3)->Caption(), c.name) << c.what;
    }
}

TEST_F(ProfileTabs, MacroIconsAboveAHundredAreTheIconPickersTiles) {
    // Custom pictures 9 and 10 (icons 149 and 150) in colours far apart.
    const uint32_t blue = 0xFF2040E0u, orange = 0xFFE08020u;
    for (auto [f, colour] : {std::pair{9, blue}, std::pair{10, orange}}) {
        const std::string file = "Bmp/" + std::to_string(f) + ".jpg";
        dir.Write(file, "");
        picture::SaveJpeg(dir / file, picture::Image(90, 90, colour), 95);
    }
    auto mouse = AddCorvane();
    mouse->Load(32512, {0x03});  // macros 0 and 1 in use
    OpenPage();
    ASSERT_NE(MouseIconPicker, nullptr);
    struct Case {
        int icon;
        const vcl::TBitmap* tile;  // the slot shows this picture
        uint32_t colour;           // or, for a large tile, its colour shrunk to the slot
    } cases[] = {
        {120, MouseIconPicker->SmallIcons->Image(20), 0},
        {150, nullptr, orange},
    };
    ASSERT_NE(cases[0].tile, nullptr);
    mouse::Struct_Profile& profile = ButtonPage->Profiles[0];
    for (int m = 0; m < 2; ++m) {
        ButtonPage->Macros[size_t(m)] = {4, "Macro" + std::to_string(m), cases[m].icon};
        const int address = ButtonPage->MacroDataAddress[size_t(m)];
        const int b = mouse::SlotLayout(ButtonPage->ModelName, ButtonPage->ShownButtonPage, m);
        ASSERT_NE(b, mouse::EmptySlot);
        profile.ButtonRecord[size_t(b)] = {8, uint8_t(address & 0xFF), uint8_t(address >> 8), 0};
    }
    ButtonPage->DrawMemoryModelPage(0, ButtonPage->ShownButtonPage);
    for (int m = 0; m < 2; ++m) {
        const Case& c = cases[m];
        SCOPED_TRACE(c.icon);
        EXPECT_EQ(ButtonPage->SlotLowerLine(m)->Caption(), "Macro" + std::to_string(m));
        const QImage shown = ButtonPage->SlotIcon(m)->Picture->Bitmap()->Image().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), QSize(65, 65));
        if (c.tile)
            EXPECT_TRUE(shown == c.tile->Image().convertToFormat(QImage::Format_RGB32));
        else
            EXPECT_TRUE(Near(shown.pixel(32, 32), c.colour)) << std::hex << shown.pixel(32, 32);
    }
}

TEST_F(ProfileTabs, SwitchedOffProfilesHideTheirTabs) {
    auto mouse = AddDravolk();
    OpenPage();
    mouse->SetDisabledMask(0x1F);
    EXPECT_TRUE(ButtonPage->ShowEnabledProfileTabs().WentThrough());
    for (int p = 0; p < 5; ++p) EXPECT_FALSE(ButtonPage->ProfileTab(p)->Visible) << p;
    EXPECT_EQ(ButtonPage->ActiveProfile, 0);
    mouse->SetDisabledMask(0x22);  // profile 1; bit 5 names no tab
    EXPECT_TRUE(ButtonPage->ShowEnabledProfileTabs().WentThrough());
    for (int p = 0; p < 5; ++p) EXPECT_EQ(ButtonPage->ProfileTab(p)->Visible, p != 1) << p;
    // A profile number outside the tabs changes nothing.
    const std::string before = Tab(4);
    ButtonPage->ShowProfileTab(5, true);
    EXPECT_TRUE(ButtonPage->SelectProfile(7).WentThrough());
    EXPECT_EQ(Tab(4), before);
    EXPECT_EQ(ButtonPage->ActiveProfile, 0);
}

TEST_F(ProfileTabs, AButtonOnAnEmptyMacroSlotIsCleared) {
    auto mouse = AddDravolk();
    mouse->SetButtonMapping(0, 2, {0x80, 187 * 5});  // button 3 (device code 2) on the empty slot 5
    OpenPage();
    EXPECT_EQ(ButtonPage->Profiles[0].MapFlag[3], 0);
    EXPECT_EQ(ButtonPage->Profiles[0].MapAddress[3], -1);
    EXPECT_EQ(SetsStartingWith({0x00, 0x01, 0x85, 0x00, 0x02, 0x00, 0x00, 0x00}), 1);
    EXPECT_EQ(mouse->ButtonMapping(0, 2).address, 0);
    EXPECT_EQ(ButtonPage->SlotLowerLine(3)->Caption(), "Middle click");
}
