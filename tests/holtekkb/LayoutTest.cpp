// The holtek keyboard page in every view, with the shipped texts and
// pictures: nothing drawn over anything else but what the page lays on
// purpose, no caption cut.
#include <string>

#include "HoltekFixture.h"
#include "support/LayoutCheck.h"
#include "support/ProgramFiles.h"

using namespace testsupport;

namespace {

class HoltekLayout : public HoltekPage {
protected:
    HoltekLayout() {
        LinkProgramPictures(dir);
        dir.Write("Mappingdefault.ini", ShippedLanguageFile());
        shell::OpenLanguage(0);
    }
    static LayoutCheck Intended() {
        LayoutCheck check;
        check.CarriedOnlyWithTheirPicture().Frame(4);
        check.Backdrop(HoltekKeyPage->Background)
            .Backdrop(HoltekKeyPage->PickerBackground)
            .Backdrop(HoltekKeyPage->SettingsBackground);
        check.Over(HoltekKeyPage->PickerPanel).Over(HoltekKeyPage->SettingsPanel);
        check.Carries(HoltekKeyPage->CleanMemoryStrip,
                      {HoltekKeyPage->CleanMemoryButton});  // Clean Memory on its button
        for (int t = 0; t < 9; ++t)
            check.Carries(HoltekKeyPage->TilePicture(t), {HoltekKeyPage->TileIcon(t), HoltekKeyPage->TileCaption(t),
                                                   HoltekKeyPage->TileSecondCaption(t), HoltekKeyPage->SaveFlash});
        return check;
    }
    void ExpectLaidOut(const std::string& view) {
        EXPECT_EQ(Lines(Intended().Faults(HoltekKeyPage)), "") << view;
        // The tiles' pictures keep their own caption away from the icon and
        // text lines on them.
        for (int t = 0; t < 9; ++t)
            if (HoltekKeyPage->TilePicture(t)->Visible)
                EXPECT_EQ(
                    InkUnder(HoltekKeyPage->TilePicture(t), {HoltekKeyPage->TileIcon(t), HoltekKeyPage->TileCaption(t),
                                                             HoltekKeyPage->TileSecondCaption(t)}),
                    0)
                    << view << ": " << HoltekKeyPage->TilePicture(t)->Picture->FileName();
        // A sub-page's controls stand clear of its background's rule: the
        // rule runs whole or not at all, never in stubs between them.
        if (!HoltekKeyPage->SettingsPanel->Visible) return;
        EXPECT_EQ(Lines(ControlsOnTheRule(HoltekKeyPage->SettingsPanel, HoltekKeyPage->SettingsBackground, Rule)), "")
            << view;
    }
    static constexpr QRgb Rule = 0xFFEC6C00;  // the highlight colour the backgrounds draw their rule in
};

}  // namespace

TEST_F(HoltekLayout, EveryViewHolds) {
    w3 = AddW3();
    FirstDetection();
    // Its tile and OK, as the user opens the keyboard's page.
    HomePage->TileClick(0);
    HomePage->OkClick(nullptr);
    ASSERT_TRUE(HoltekKeyPage->Visible);
    Load();
    ASSERT_TRUE(HoltekKeyPage->Loaded);
    ExpectLaidOut("keys, first page");
    for (int page = 2; page <= 3; ++page) {
        HoltekKeyPage->TilePageDownClick(nullptr);
        ExpectLaidOut("keys, page " + std::to_string(page));
    }
    HoltekKeyPage->TilePageUpClick(nullptr);
    HoltekKeyPage->TilePageUpClick(nullptr);
    HoltekKeyPage->Tile0Click(nullptr);
    for (vcl::TLabel* tab : {HoltekKeyPage->BasicGridTab, HoltekKeyPage->KeyMapGridTab, HoltekKeyPage->MacroGridTab}) {
        tab->OnClick(tab);
        ExpectLaidOut("picker, " + tab->Caption());
    }
    HoltekKeyPage->CancelClick(nullptr);
    HoltekKeyPage->MacroTabClick(nullptr);
    ExpectLaidOut("macro browser");
    HoltekKeyPage->SettingsTabClick(nullptr);
    ExpectLaidOut("settings");
    HoltekKeyPage->ProfileSettingsTileClick(nullptr);
    ExpectLaidOut("Profile Settings");
    HoltekKeyPage->SettingsCancelClick(nullptr);
    HoltekKeyPage->MemorySettingsTileClick(nullptr);
    ExpectLaidOut("memory");
    HoltekKeyPage->SettingsCancelClick(nullptr);
    HoltekKeyPage->ProfilesTabClick(nullptr);
    ExpectLaidOut("keys again");
}
