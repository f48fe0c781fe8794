// The flash keyboard's key page and settings page in every view, with the
// shipped texts and pictures: nothing drawn over anything else but what the
// pages lay on purpose, no caption cut.
#include <string>

#include "FlashKbFixture.h"
#include "support/LayoutCheck.h"
#include "support/ProgramFiles.h"

using namespace testsupport;

namespace {

class FlashLayout : public FlashKbFixture {
protected:
    FlashLayout() {
        LinkProgramPictures(dir);
        dir.Write("Mappingdefault.ini", ShippedLanguageFile());
        shell::OpenLanguage(0);
    }
    static LayoutCheck KeyPage() {
        LayoutCheck check;
        check.Backdrop(FlashKeyPage->Background).Over(FlashKeyPage->PickerPanel);
        check.CarriedOnlyWithTheirPicture().Frame(FrameWidth);
        for (int k = 0; k < kb::KeyCount; ++k)
            check.Carries(FlashKeyPage->KeyTile[k], {FlashKeyPage->KeyIcon[k], FlashKeyPage->KeyLine1[k],
                                                     FlashKeyPage->KeyLine2[k], FlashKeyPage->SaveFlash});
        return check;
    }
    static LayoutCheck SettingsPage() {
        LayoutCheck check;
        check.CarriedOnlyWithTheirPicture().Frame(FrameWidth);
        check.Backdrop(FlashSettingsPage->Background)
            .Backdrop(FlashSettingsPage->SubPageBackground)
            .Over(FlashSettingsPage->SubPagePanel);
        check.Carries(FlashSettingsPage->ProfileSettingsTile, {FlashSettingsPage->ProfileSettingsCaption})
            .Carries(FlashSettingsPage->MemorySettingsTile, {FlashSettingsPage->MemorySettingsCaption});
        for (int p = 0; p < 5; ++p)
            check.Carries(FlashSettingsPage->ProfilePicture[p], {FlashSettingsPage->ProfileOverlay[p]})
                .Carries(FlashSettingsPage->SwitchBack[p], {FlashSettingsPage->ProfileSwitch[p]});
        check.Carries(FlashSettingsPage->LedSwitchBack, {FlashSettingsPage->LedSwitch});
        return check;
    }
    // The window's border runs along its edges: text keeps this far from them.
    static constexpr int FrameWidth = 4;
    static constexpr QRgb Rule = 0xFFEC6C00;  // the highlight colour the backgrounds draw their rule in
};

}  // namespace

TEST_F(FlashLayout, EveryViewOfBothPagesHolds) {
    OpenReadAndSettle();
    auto expect = [](vcl::TForm* page, const LayoutCheck& check, const std::string& view) {
        EXPECT_EQ(Lines(check.Faults(page)), "") << view;
        // A sub-page's controls stand clear of its background's rule.
        if (page == FlashSettingsPage && FlashSettingsPage->SubPagePanel->Visible)
            EXPECT_EQ(Lines(ControlsOnTheRule(FlashSettingsPage->SubPagePanel, FlashSettingsPage->SubPageBackground,
                                              Rule)),
                      "")
                << view;
        if (page != FlashKeyPage) return;
        // The tiles' pictures keep their caption away from the icon and lines on them.
        for (int k = 0; k < kb::KeyCount; ++k)
            if (FlashKeyPage->KeyTile[k]->Visible)
                EXPECT_EQ(InkUnder(FlashKeyPage->KeyTile[k],
                                   {FlashKeyPage->KeyIcon[k], FlashKeyPage->KeyLine1[k], FlashKeyPage->KeyLine2[k]}),
                          0)
                    << view << ": " << FlashKeyPage->KeyTile[k]->Picture->FileName();
    };
    for (vcl::THoverImage* tab : {FlashKeyPage->ProfileTab1, FlashKeyPage->ProfileTab3, FlashKeyPage->ProfileTab5}) {
        tab->OnClick(tab);
        expect(FlashKeyPage, KeyPage(), "keys of a profile");
    }
    FlashKeyPage->KeyTileClick(FlashKeyPage->KeyTile[0]);
    expect(FlashKeyPage, KeyPage(), "picker, BASIC");
    FlashKeyPage->MacroGridTabClick(nullptr);
    expect(FlashKeyPage, KeyPage(), "picker, MACROS");
    FlashKeyPage->CancelClick(nullptr);
    FlashKeyPage->MacroTabClick(nullptr);
    expect(FlashKeyPage, KeyPage(), "macro browser");
    FlashKeyPage->ProfilesTabClick(nullptr);
    expect(FlashKeyPage, KeyPage(), "keys again");

    OpenSettings();
    expect(FlashSettingsPage, SettingsPage(), "settings");
    FlashSettingsPage->ProfileSettingsTileClick(nullptr);
    expect(FlashSettingsPage, SettingsPage(), "Profile Settings");
    FlashSettingsPage->BackClick(nullptr);
    FlashSettingsPage->MemorySettingsTileClick(nullptr);
    expect(FlashSettingsPage, SettingsPage(), "Memory Settings");
    // Clean Memory's progress.
    FlashSettingsPage->CleanMemoryTimer->Enabled = true;
    FlashSettingsPage->MemorySettingsTileClick(nullptr);
    expect(FlashSettingsPage, SettingsPage(), "Memory Settings, cleaning");
    FlashSettingsPage->CleanMemoryTimer->Enabled = false;
    FlashSettingsPage->BackClick(nullptr);
    expect(FlashSettingsPage, SettingsPage(), "settings again");
}

// While the keyboard is first read no key shows: not even the first line of
// a key whose function has two (G1 of profile 1 runs "Volume" / "Up").
TEST_F(FlashLayout, TheFirstLoadShowsNoCaptionWithoutItsKey) {
    kb = AddN4();
    kb->LoadFlash(0x7F000, std::vector<uint8_t>(64 * 41, 0x01));
    PutKeyRecord(0, 0x7F000 + 64 * 4);
    FirstDetection();
    for (vcl::TTimer* step : {FlashKeyPage->LoadStartTimer, FlashKeyPage->MacroDirectoryTimer,
                              FlashKeyPage->KeyRecordTimer}) {
        while (step->Enabled) {
            clock.advance(step->Interval);
            step->Tick();
            EXPECT_EQ(Lines(KeyPage().Faults(FlashKeyPage)), "") << "key " << FlashKeyPage->KeyReadIndex;
        }
    }
    RunLoad();
    EXPECT_EQ(Lines(KeyPage().Faults(FlashKeyPage)), "") << "read, before the keyboard's profile";
    Settle();
    ASSERT_TRUE(FlashKeyPage->KeyLine1[0]->Visible);
    EXPECT_EQ(FlashKeyPage->KeyLine1[0]->Caption(), "Volume");
    EXPECT_EQ(Lines(KeyPage().Faults(FlashKeyPage)), "") << "profile 1";
}
