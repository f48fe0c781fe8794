// The settings page's grid and sub-pages: each shows its own controls and
// none of another sub-page or of the mouse shown before.
#include <string>
#include <vector>

#include "SettingsFixture.h"

using testsupport::SettingsFixture;

namespace {

// Moves between the grid, the sub-pages and different mice on one set of pages, and checks which
// controls are visible after each move. The pages are kept on purpose: a control left over from
// the previous view or mouse can only show if nothing was rebuilt in between. Visibility is
// gathered into a string of 1 and 0, one digit per control in the order given, so a failed check
// shows at once which control is wrong.
class Views : public SettingsFixture {
protected:
    // Listed by profile, so the digit at index p belongs to profile p: "00010" means that only the
    // fourth profile is veiled.
    static std::vector<vcl::TImage*> Veils() {
        return {MouseSettingsPage->Profile0Veil, MouseSettingsPage->Profile1Veil, MouseSettingsPage->Profile2Veil,
                MouseSettingsPage->Profile3Veil, MouseSettingsPage->Profile4Veil};
    }
    static std::string Shown(const std::vector<vcl::TImage*>& controls) {
        std::string shown;
        for (vcl::TControl* c : controls) shown += c->Visible ? '1' : '0';
        return shown;
    }
    // Takes controls of different types in one braced list, which the vector of images cannot
    // hold.
    static std::string Shown(std::initializer_list<vcl::TControl*> controls) {
        std::string shown;
        for (vcl::TControl* c : controls) shown += c->Visible ? '1' : '0';
        return shown;
    }
    // Profile p of a memory-image mouse switched off long ago.
    static void Disable(sim::MemoryImageMouse& mouse, int p) { mouse.Load(16 + 96 * p, {0x92}); }
};

}  // namespace

TEST_F(Views, AnUnlockedStageLeavesItsSliderOnTheDpiPage) {
    auto mouse = AddCorvane();
    mouse->Load(8, {30, 31});  // stage 3: Y apart from X
    DetectAndOpen();
    // The first index is the stage counted from 0 and the second the axis, 1 being Y, so this is
    // the Y slider of stage 3.
    vcl::TBitmapSlider* y3 = MouseSettingsPage->DpiSliders[2][1];
    // Pointers to the click handlers let each sub-page go through the same steps.
    struct Case {
        const char* page;
        void (TMouseSettingsPage::*open)(vcl::TObject*);
    } cases[] = {{"head light", &TMouseSettingsPage::Tile6Click}, {"profiles", &TMouseSettingsPage::ProfileTileClick},
                 {"memory", &TMouseSettingsPage::Tile5Click}, {"wheel", &TMouseSettingsPage::WheelTileClick}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        MouseSettingsPage->DpiTileClick(nullptr);
        // The slider has to be seen first, or finding it hidden later would prove nothing.
        ASSERT_TRUE(y3->Visible);
        MouseSettingsPage->CancelClick(nullptr);  // CANCEL
        EXPECT_FALSE(y3->Visible);
        (MouseSettingsPage->*c.open)(nullptr);
        EXPECT_FALSE(y3->Visible);
        MouseSettingsPage->CancelClick(nullptr);
    }
    // SAVE on the DPI page goes back to the grid as well.
    MouseSettingsPage->DpiTileClick(nullptr);
    MouseSettingsPage->SaveClick(nullptr);
    MouseSettingsPage->ProfileTileClick(nullptr);
    EXPECT_FALSE(y3->Visible);
}

TEST_F(Views, AVeilShowsOnlyOnTheProfilePage) {
    auto corvane = AddCorvane();
    AddVespril();
    // Done before detection, so that the page's first read already finds the profile off.
    Disable(*corvane, 3);
    DetectAndOpen(0);
    // The veil must stay hidden on these pages although the profile is off, because being off is
    // not enough: the profile page must be open too.
    for (void (TMouseSettingsPage::*open)(vcl::TObject*) :
         {&TMouseSettingsPage::DpiTileClick, &TMouseSettingsPage::Tile5Click, &TMouseSettingsPage::Tile6Click}) {
        (MouseSettingsPage->*open)(nullptr);
        EXPECT_EQ(Shown(Veils()), "00000") << MouseSettingsPage->PageType;
        MouseSettingsPage->CancelClick(nullptr);
    }
    MouseSettingsPage->ProfileTileClick(nullptr);
    EXPECT_EQ(Shown(Veils()), "00010");
    MouseSettingsPage->CancelClick(nullptr);
    EXPECT_EQ(Shown(Veils()), "00000");
    // The VESPRIL shown next: its logo editor stands clear.
    Open(1);
    // Opened in slot 1 without a Reset, so the page still carries the state of the CORVANE Q3. The
    // model is checked first, since the wrong mouse could pass the next check for another reason.
    ASSERT_EQ(Model(), "VESPRIL");
    MouseSettingsPage->Tile5Click(nullptr);
    EXPECT_EQ(Shown(Veils()), "00000");
}

TEST_F(Views, ProfilesSwitchedOffOnThePageVeilNothingElse) {
    AddTorqen();
    DetectAndOpen();
    MouseSettingsPage->ProfileTileClick(nullptr);
    MouseSettingsPage->EnableClick(MouseSettingsPage->Profile0EnableCaption);
    MouseSettingsPage->EnableClick(MouseSettingsPage->Profile1EnableCaption);
    // Proves that the two clicks switched the first two profiles off and that their veils are up
    // before the page changes.
    ASSERT_EQ(Shown(Veils()), "11000");
    // No CANCEL comes between, so opening the DPI page must itself clear the veils; hiding them on
    // the way back to the grid would not be enough.
    MouseSettingsPage->DpiTileClick(nullptr);  // the DPI page straight from the profile page
    EXPECT_EQ(Shown(Veils()), "00000");
    EXPECT_TRUE(MouseSettingsPage->Stage1Lock->Visible);  // stage 2's lock, free to take its click
}

TEST_F(Views, TileCaptionsFollowTheMouseShown) {
    AddVespril();
    AddCorvane();
    AddDravolk();
    // The order brings each model up twice, and the CORVANE Q3 and DRAVOLK each follow two
    // different models. In "101100" tile 5 has its name but no second line, and tiles 7 and 8 show
    // without their captions.
    struct Case {
        int slot;
        const char* model;
        const char* shown;  // tile 5's name and second line, tiles 7 and 8 with their names
    } cases[] = {{0, "VESPRIL", "011111"}, {1, "CORVANE Q3", "101100"}, {0, "VESPRIL", "011111"},
                 {2, "DRAVOLK", "110000"}, {1, "CORVANE Q3", "101100"}, {2, "DRAVOLK", "110000"}};
    DetectAndOpen(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        // Reuses the same pages for each row, so captions shown for the previous mouse must be
        // hidden again.
        Open(c.slot);
        ASSERT_EQ(Model(), c.model);
        EXPECT_EQ(Shown({MouseSettingsPage->Tile5Caption, MouseSettingsPage->Tile5SecondLine,
                         MouseSettingsPage->CoolDownTile, MouseSettingsPage->IdConnectTile,
                         MouseSettingsPage->CoolDownTileCaption, MouseSettingsPage->IdConnectTileCaption}),
                  c.shown);
    }
}

TEST_F(Views, TheDefaultLogoShowsNoDensityAndNoTools) {
    auto mouse = AddVespril();
    mouse->SetLogoMode(1);
    DetectAndOpen();
    MouseSettingsPage->Tile5Click(nullptr);
    const std::string picture = dir / "logo.bmp";
    {
        // The block ends the bitmap's life once the file is written; the import then reads the
        // picture from disk.
        vcl::TBitmap logo;
        logo.SetSize(128, 64);
        logo.SaveToFile(picture);
    }
    // The answer has to be in the script before the import handler opens its file dialog.
    dialogs.ChooseFile(picture);
    MouseSettingsPage->ImportFromFileClick(nullptr);  // IMPORT: the density shows
    // Makes sure the import really brought the density slider up, so that the later checks test
    // its hiding.
    ASSERT_TRUE(MouseSettingsPage->LogoDensitySlider->Visible);
    MouseSettingsPage->DoneClick(nullptr);  // DONE
    EXPECT_FALSE(MouseSettingsPage->LogoDensitySlider->Visible);
    MouseSettingsPage->DefaultLogoClick(nullptr);  // DEFAULT LOGO
    EXPECT_EQ(
        Shown({MouseSettingsPage->LogoDensitySlider, MouseSettingsPage->DensityCaption, MouseSettingsPage->DoneButton,
               MouseSettingsPage->ImportPreview, MouseSettingsPage->DrawPen, MouseSettingsPage->WriteToMemoryButton}),
        "000000");
    // Leaving and coming back in the default mode.
    MouseSettingsPage->CancelClick(nullptr);
    // Opening the editor again sets up its controls a second time, and the saved default mode must
    // keep the same six hidden then too.
    MouseSettingsPage->Tile5Click(nullptr);
    EXPECT_EQ(
        Shown({MouseSettingsPage->LogoDensitySlider, MouseSettingsPage->DensityCaption, MouseSettingsPage->DoneButton,
               MouseSettingsPage->ImportPreview, MouseSettingsPage->DrawPen, MouseSettingsPage->WriteToMemoryButton}),
        "000000");
    // The page must not simply be empty: the default logo itself is still shown.
    EXPECT_TRUE(MouseSettingsPage->DefaultLogo->Visible);
}
