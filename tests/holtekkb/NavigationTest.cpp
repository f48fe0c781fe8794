// The page's tabs between the key tiles, the picker, the macro browser and
// the settings, and the hover looks that tell the tabs apart.
#include "HoltekFixture.h"

using namespace testsupport;

namespace {
// Fixture for the tab tests: each test starts on a loaded page whose active profile is the third,
// then calls the tabs' click handlers directly and reads the Visible flags they leave behind. The
// picker, the macro browser, the settings menu and the key tiles share one page, so a handler has
// to hide the view it leaves as well as show its own.
class Navigation : public HoltekPage {
protected:
    void SetUp() override {
        // The byte counts from 0 and is read during the load, so it has to be set first. On
        // profile 1 a tile click gives a message instead of the picker, and the tests that open a
        // key would fail.
        w3->ReportProfileByte(2);
        OpenAndLoad();
        w3->ReportProfileByte(-1);
    }
    // Looks at the colour alone. Bold also appears under the mouse, so it cannot tell the active
    // tab from a hovered one.
    static bool Orange(vcl::TLabel* l) { return l->Font->Color() == vcl::RGB(236, 108, 0); }
};
}  // namespace

TEST_F(Navigation, SettingsAndMacroWithThePickerOpenForAKey) {
    HoltekKeyPage->TileClick(0);
    ASSERT_TRUE(HoltekKeyPage->PickerPanel->Visible);
    HoltekKeyPage->SettingsTabClick(nullptr);  // SETTINGS: nothing
    EXPECT_TRUE(HoltekKeyPage->PickerPanel->Visible);
    EXPECT_FALSE(HoltekKeyPage->ProfileSettingsTile->Visible);
    HoltekKeyPage->MacroTabClick(nullptr);  // MACRO: the picker closes, the browser opens
    EXPECT_TRUE(HoltekKeyPage->MacroBrowseMode);
    EXPECT_TRUE(HoltekKeyPage->MacroGrid->Visible);
    // The browser borrows the picker's macro grid but has no key to assign to, so SAVE, the grid
    // tabs and the profile tabs have to go.
    EXPECT_FALSE(HoltekKeyPage->SaveButton->Visible);
    EXPECT_FALSE(HoltekKeyPage->MacroGridTab->Visible);
    EXPECT_FALSE(HoltekKeyPage->ProfileTab0->Visible);
    EXPECT_TRUE(Orange(HoltekKeyPage->MacroTab));
}

TEST_F(Navigation, SettingsAndMacroInTheBrowser) {
    HoltekKeyPage->MacroTabClick(nullptr);
    // Row 5 is a marker: a second click that set the browser up anew could lose the scroll
    // position.
    HoltekKeyPage->MacroGrid->TopRow = 5;
    HoltekKeyPage->MacroTabClick(nullptr);  // MACRO again: nothing
    EXPECT_EQ(HoltekKeyPage->MacroGrid->TopRow(), 5);
    HoltekKeyPage->SettingsTabClick(nullptr);  // SETTINGS: the browser closes, the menu shows
    EXPECT_FALSE(HoltekKeyPage->PickerPanel->Visible);
    EXPECT_TRUE(HoltekKeyPage->ProfileSettingsTile->Visible);
    EXPECT_TRUE(HoltekKeyPage->MemorySettingsTile->Visible);
    EXPECT_FALSE(HoltekKeyPage->Tile0Picture->Visible);
    EXPECT_FALSE(HoltekKeyPage->ProfileTab2->Visible);
    EXPECT_TRUE(Orange(HoltekKeyPage->SettingsTab));
    EXPECT_FALSE(Orange(HoltekKeyPage->ProfilesTab));
}

TEST_F(Navigation, SettingsOverTheProfileSettingsDropsTheEdits) {
    HoltekKeyPage->SettingsTabClick(nullptr);
    HoltekKeyPage->ProfileSettingsTileClick(nullptr);
    // Switches profile 4 off in the edited copy only. Leaving through the tab has to restore that
    // copy, or the dropped edit would come back with the next SAVE.
    HoltekKeyPage->EnableClick(3);
    HoltekKeyPage->SettingsTabClick(nullptr);
    EXPECT_FALSE(HoltekKeyPage->SettingsPanel->Visible);
    EXPECT_TRUE(HoltekKeyPage->EditedProfiles[3].Enabled);
    EXPECT_TRUE(HoltekKeyPage->ProfileSettingsTile->Visible);
    // A click from the menu itself keeps the menu open; the tab is not a toggle.
    HoltekKeyPage->SettingsTabClick(nullptr);
    EXPECT_TRUE(HoltekKeyPage->ProfileSettingsTile->Visible);
}

TEST_F(Navigation, ProfilesHidesThePickerWithoutItsCancel) {
    HoltekKeyPage->TileClick(0);
    HoltekKeyPage->ProfilesTabClick(nullptr);
    EXPECT_FALSE(HoltekKeyPage->PickerPanel->Visible);
    EXPECT_TRUE(HoltekKeyPage->Tile0Picture->Visible);
    EXPECT_TRUE(HoltekKeyPage->BasicGridTab->Visible);
    EXPECT_FALSE(HoltekKeyPage->KeyMapGrid->Visible);
    EXPECT_TRUE(Orange(HoltekKeyPage->ProfilesTab));
    EXPECT_EQ(HoltekKeyPage->Breadcrumb->Caption(), "\\PROFILES\\...");

    // From the settings menu the tiles and the enabled tabs come back.
    HoltekKeyPage->SettingsTabClick(nullptr);
    HoltekKeyPage->ProfilesTabClick(nullptr);
    EXPECT_TRUE(HoltekKeyPage->Tile0Picture->Visible);
    EXPECT_FALSE(HoltekKeyPage->ProfileSettingsTile->Visible);
    for (int p = 0; p < 6; ++p) EXPECT_TRUE(HoltekKeyPage->ProfileTab(p)->Visible) << p;
}

TEST_F(Navigation, NoTabActsWhileMemoryIsCleaned) {
    HoltekKeyPage->SettingsTabClick(nullptr);
    HoltekKeyPage->MemorySettingsTileClick(nullptr);
    // Shown by hand to stand for a running clean, so no erase has to be started.
    HoltekKeyPage->CleanProgress->Visible = true;
    // The view is not reset between the handlers, so each must leave the memory sub-page as it
    // found it.
    for (auto tab :
         {&THoltekKeyPage::ProfilesTabClick, &THoltekKeyPage::SettingsTabClick, &THoltekKeyPage::MacroTabClick}) {
        (HoltekKeyPage->*tab)(nullptr);
        EXPECT_TRUE(HoltekKeyPage->SettingsPanel->Visible);
        EXPECT_FALSE(HoltekKeyPage->PickerPanel->Visible);
    }
}

TEST_F(Navigation, HomeLeavesThePickerAndTheSettings) {
    HoltekKeyPage->TileClick(0);
    HoltekKeyPage->HomeClick(nullptr);
    EXPECT_FALSE(HoltekKeyPage->Visible);
    EXPECT_TRUE(HomePage->Visible);
    EXPECT_FALSE(HoltekKeyPage->PickerPanel->Visible);
    // Read while the page is hidden: HOME itself puts the active tab back to PROFILES.
    EXPECT_TRUE(Orange(HoltekKeyPage->ProfilesTab));
}

TEST_F(Navigation, HoverMakesOnlyInactiveTabsBold) {
    auto bold = [](vcl::TLabel* l) { return (l->Font->Style() & vcl::fsBold) != 0; };
    HoltekKeyPage->ProfilesTabClick(nullptr);
    HoltekKeyPage->TabEnter(HoltekKeyPage->ProfilesTab);
    // Bold is part of the active tab's look, so the mouse leaving must not take it away.
    HoltekKeyPage->TabLeave(HoltekKeyPage->ProfilesTab);
    EXPECT_TRUE(bold(HoltekKeyPage->ProfilesTab));
    HoltekKeyPage->TabEnter(HoltekKeyPage->SettingsTab);
    EXPECT_TRUE(bold(HoltekKeyPage->SettingsTab));
    EXPECT_FALSE(Orange(HoltekKeyPage->SettingsTab));
    HoltekKeyPage->TabLeave(HoltekKeyPage->SettingsTab);
    EXPECT_FALSE(bold(HoltekKeyPage->SettingsTab));
    HoltekKeyPage->ButtonEnter(HoltekKeyPage->TilePageDownArrow);
    EXPECT_EQ(HoltekKeyPage->TilePageDownArrow->Picture->FileName(), platform::ExeDir() + "Device\\BAR-2-down.png");
    HoltekKeyPage->ButtonLeave(HoltekKeyPage->TilePageDownArrow);
    EXPECT_EQ(HoltekKeyPage->TilePageDownArrow->Picture->FileName(), platform::ExeDir() + "Device\\BAR-1-down.png");
}
