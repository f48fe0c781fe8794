// The page's tabs between the key tiles, the picker, the macro browser and
// the settings, and the hover looks that tell the tabs apart.
#include "HoltekFixture.h"

using namespace testsupport;

namespace {
class Navigation : public HoltekPage {
protected:
    void SetUp() override {
        w3->ReportProfileByte(2);
        OpenAndLoad();
        w3->ReportProfileByte(-1);
    }
    static bool Orange(vcl::TLabel* l) { return l->Font->Color() == vcl::RGB(236, 108, 0); }
};
}  // namespace

TEST_F(Navigation, SettingsAndMacroWithThePickerOpenForAKey) {
    Form15->TileClick(0);
    ASSERT_TRUE(Form15->Panel1->Visible);
    Form15->Label12Click(nullptr);  // SETTINGS: nothing
    EXPECT_TRUE(Form15->Panel1->Visible);
    EXPECT_FALSE(Form15->Image118->Visible);
    Form15->Label59Click(nullptr);  // MACRO: the picker closes, the browser opens
    EXPECT_TRUE(Form15->MacroBrowseMode);
    EXPECT_TRUE(Form15->DrawGrid2->Visible);
    EXPECT_FALSE(Form15->Label8->Visible);
    EXPECT_FALSE(Form15->Label22->Visible);
    EXPECT_FALSE(Form15->Image153->Visible);
    EXPECT_TRUE(Orange(Form15->Label59));
}

TEST_F(Navigation, SettingsAndMacroInTheBrowser) {
    Form15->Label59Click(nullptr);
    Form15->DrawGrid2->TopRow = 5;
    Form15->Label59Click(nullptr);  // MACRO again: nothing
    EXPECT_EQ(Form15->DrawGrid2->TopRow(), 5);
    Form15->Label12Click(nullptr);  // SETTINGS: the browser closes, the menu shows
    EXPECT_FALSE(Form15->Panel1->Visible);
    EXPECT_TRUE(Form15->Image118->Visible);
    EXPECT_TRUE(Form15->Image190->Visible);
    EXPECT_FALSE(Form15->Image14->Visible);
    EXPECT_FALSE(Form15->Image155->Visible);
    EXPECT_TRUE(Orange(Form15->Label12));
    EXPECT_FALSE(Orange(Form15->Label11));
}

TEST_F(Navigation, SettingsOverTheProfileSettingsDropsTheEdits) {
    Form15->Label12Click(nullptr);
    Form15->Image118Click(nullptr);
    Form15->EnableClick(3);
    Form15->Label12Click(nullptr);
    EXPECT_FALSE(Form15->Panel3->Visible);
    EXPECT_TRUE(Form15->EditedProfiles[3].Enabled);
    EXPECT_TRUE(Form15->Image118->Visible);
    Form15->Label12Click(nullptr);
    EXPECT_TRUE(Form15->Image118->Visible);
}

TEST_F(Navigation, ProfilesHidesThePickerWithoutItsCancel) {
    Form15->TileClick(0);
    Form15->Label11Click(nullptr);
    EXPECT_FALSE(Form15->Panel1->Visible);
    EXPECT_TRUE(Form15->Image14->Visible);
    EXPECT_TRUE(Form15->Label21->Visible);
    EXPECT_FALSE(Form15->DrawGrid3->Visible);
    EXPECT_TRUE(Orange(Form15->Label11));
    EXPECT_EQ(Form15->Label25->Caption(), "\\PROFILES\\...");

    // From the settings menu the tiles and the enabled tabs come back.
    Form15->Label12Click(nullptr);
    Form15->Label11Click(nullptr);
    EXPECT_TRUE(Form15->Image14->Visible);
    EXPECT_FALSE(Form15->Image118->Visible);
    for (int p = 0; p < 6; ++p) EXPECT_TRUE(Form15->ProfileTab(p)->Visible) << p;
}

TEST_F(Navigation, NoTabActsWhileMemoryIsCleaned) {
    Form15->Label12Click(nullptr);
    Form15->Image190Click(nullptr);
    Form15->ProgressBar1->Visible = true;
    for (auto tab : {&TForm15::Label11Click, &TForm15::Label12Click, &TForm15::Label59Click}) {
        (Form15->*tab)(nullptr);
        EXPECT_TRUE(Form15->Panel3->Visible);
        EXPECT_FALSE(Form15->Panel1->Visible);
    }
}

TEST_F(Navigation, HomeLeavesThePickerAndTheSettings) {
    Form15->TileClick(0);
    Form15->Image12Click(nullptr);
    EXPECT_FALSE(Form15->Visible);
    EXPECT_TRUE(HomePage->Visible);
    EXPECT_FALSE(Form15->Panel1->Visible);
    EXPECT_TRUE(Orange(Form15->Label11));
}

TEST_F(Navigation, HoverMakesOnlyInactiveTabsBold) {
    auto bold = [](vcl::TLabel* l) { return (l->Font->Style() & vcl::fsBold) != 0; };
    Form15->Label11Click(nullptr);
    Form15->TabEnter(Form15->Label11);
    Form15->TabLeave(Form15->Label11);
    EXPECT_TRUE(bold(Form15->Label11));
    Form15->TabEnter(Form15->Label12);
    EXPECT_TRUE(bold(Form15->Label12));
    EXPECT_FALSE(Orange(Form15->Label12));
    Form15->TabLeave(Form15->Label12);
    EXPECT_FALSE(bold(Form15->Label12));
    Form15->ButtonEnter(Form15->Image126);
    EXPECT_EQ(Form15->Image126->Picture->FileName(), platform::ExeDir() + "Device\\BAR-2-down.png");
    Form15->ButtonLeave(Form15->Image126);
    EXPECT_EQ(Form15->Image126->Picture->FileName(), platform::ExeDir() + "Device\\BAR-1-down.png");
}
