// What the page reads from a mouse when it opens: the memory-image profile
// blocks and macro directory, the command models' button mappings, and the
// profile tabs of both families.
#include "ButtonsFixture.h"
#include "controls/BitmapSlider.h"

using namespace testsupport;

namespace {

class Reading : public ButtonsFixture {
protected:
    static constexpr int Block(int p) { return 16 + 96 * p; }
    // One memory-image macro information record: run mode, icon, 14 name bytes.
    static std::vector<uint8_t> Info(uint8_t runMode, uint8_t icon, const std::string& name) {
        std::vector<uint8_t> r(16, 0);
        r[0] = runMode;
        r[1] = icon;
        std::copy(name.begin(), name.end(), r.begin() + 2);
        return r;
    }
    std::string Tab(int p) { return ButtonPage->ProfileTab(p)->Picture->FileName(); }
    std::string TabPicture(const std::string& model, const std::string& file) {
        return DevicePicture(model + file);
    }
};

}  // namespace

TEST_F(Reading, AMemoryImageMouseFillsTheProfilesAndTheMacroDirectory) {
    auto mouse = AddCorvane();
    // Profile 0: named, button 0 left click, button 1 without a kind, button 2 of an unknown kind.
    mouse->Load(Block(0) + 14, {'W', 'o', 'r', 'k', 0, 'x'});
    mouse->Load(Block(0) + 32, {4, 0, 27});
    mouse->Load(Block(0) + 48, {0x01, 0x33, 0x44});
    mouse->Load(Block(2), {0x92});  // switched off
    // Macros: slot 0 used, slot 1 used but its name starts with a zero, slot 2
    // used but empty, slot 3 not in the bitmap.
    mouse->Load(32512, {0x07});
    mouse->Load(496, Info(4, 12, "Fire"));
    mouse->Load(496 + 16, Info(5, 3, ""));
    mouse->Load(496 + 48, Info(4, 9, "Hidden"));
    mouse->PressDpiButton(2);
    const std::vector<uint8_t> before = mouse->Memory();
    OpenPage();
    ASSERT_TRUE(ButtonPage->Visible);

    EXPECT_EQ(ButtonPage->Profiles[0].Name, "Work");
    EXPECT_EQ(ButtonPage->Profiles[0].ButtonRecord[0], (mouse::ButtonRecord{4, 0x01, 0, 0}));
    // No kind and kinds past 26 show the language file's default (3 and 4: right and middle).
    EXPECT_EQ(ButtonPage->Profiles[0].ButtonRecord[1], (mouse::ButtonRecord{4, 0x02, 0, 0}));
    EXPECT_EQ(ButtonPage->Profiles[0].ButtonRecord[2], (mouse::ButtonRecord{4, 0x04, 0, 0}));
    EXPECT_EQ(mouse->Memory(), before) << "reading changes nothing on the mouse";
    EXPECT_TRUE(mouse->PendingBytes().empty());
    EXPECT_EQ(ButtonPage->ProfileBlockImage[0][32 + 2], 27);

    EXPECT_TRUE(ButtonPage->ProfileTab(1)->Visible);
    EXPECT_FALSE(ButtonPage->ProfileTab(2)->Visible);
    EXPECT_EQ(ButtonPage->ProfileEnabled[1], 1);
    EXPECT_EQ(ButtonPage->ProfileEnabled[2], 0);
    EXPECT_EQ(ButtonPage->DpiStage, 2);
    EXPECT_EQ(MouseSettingsPage->ModelName, "CORVANE Q3");

    EXPECT_EQ(ButtonPage->Macros[0].RunMode, 4);
    EXPECT_EQ(ButtonPage->Macros[0].Icon, 12);
    EXPECT_EQ(ButtonPage->Macros[0].Name, "Fire");
    for (int slot : {1, 2, 3}) {
        EXPECT_EQ(ButtonPage->Macros[size_t(slot)].RunMode, 0) << slot;
        EXPECT_EQ(ButtonPage->Macros[size_t(slot)].Icon, 255) << slot;
        EXPECT_EQ(ButtonPage->Macros[size_t(slot)].Name, "") << slot;
    }
    EXPECT_EQ(ButtonPage->XSlider->Max, 79);
    EXPECT_EQ(ButtonPage->YSlider->Max, 79);
    EXPECT_EQ(ButtonPage->LeftHanded, 0);
}

TEST_F(Reading, TheTorqenUsesTheCorvaneListsAndItsOwnNumbers) {
    auto mouse = AddTorqen();
    mouse->Load(Block(0) + 32 + 7, {0});
    OpenPage();
    ASSERT_TRUE(ButtonPage->Visible);
    EXPECT_EQ(ButtonPage->ModelName, "TORQEN");
    EXPECT_EQ(ButtonPage->ButtonTotal, 11);
    EXPECT_EQ(ButtonPage->FunctionTotal, 35);
    EXPECT_EQ(ButtonPage->FunctionNames[2], "Left click");
    EXPECT_EQ(ButtonPage->KeyTotal, 73);
    EXPECT_EQ(ButtonPage->KeyNames[10], "A");
    EXPECT_EQ(ButtonPage->LastButtonPage, 1);
    EXPECT_EQ(ButtonPage->KeyIcons->Count, 88);
    // Its own defaults: button 7 is the resolution cycle (code 12, record kind 14).
    EXPECT_EQ(ButtonPage->Profiles[0].ButtonRecord[7], (mouse::ButtonRecord{14, 0, 0, 0}));
}

TEST_F(Reading, ACommandMouseGivesEachButtonItsMapping) {
    auto mouse = AddDravolk();
    // Button 2 (device code 1) runs a script; button 3 (code 2) reports an
    // erased flag; button 5 (code 3, which the mouse numbers 4) a script at 0xFFFF.
    mouse->SetButtonMapping(1, 1, {0x80, 7634});
    mouse->SetButtonMapping(1, 2, {0xFF, 0x1234});
    mouse->SetButtonMapping(0, 4, {0x80, 0xFFFF});
    OpenPage();
    ASSERT_TRUE(ButtonPage->Visible);
    const mouse::Struct_Profile& p0 = ButtonPage->Profiles[0];
    const mouse::Struct_Profile& p1 = ButtonPage->Profiles[1];
    EXPECT_EQ(p1.MapFlag[2], 128);
    EXPECT_EQ(p1.MapAddress[2], 7634);
    EXPECT_EQ(p1.MapFlag[3], 0);
    EXPECT_EQ(p0.MapFlag[5], 128);
    EXPECT_EQ(p0.MapAddress[5], -1);
    EXPECT_EQ(p0.MapFlag[0], 0);
    EXPECT_EQ(p0.MapAddress[0], -1);
    // The names and numbers from [DRAVOLK-icon<b>].
    EXPECT_EQ(p1.ButtonName[1], "Wheel up");
    EXPECT_EQ(p1.FunctionMap[1], 8);
    EXPECT_EQ(p1.IconPos[8], 8);
}

TEST_F(Reading, ButtonsWithoutTheirSectionsTakeTheBuiltInDefaults) {
    UseLanguage("[check]\n1=1\n");
    AddDravolk();
    OpenPage();
    ASSERT_TRUE(ButtonPage->Visible);
    for (int b : {0, 4, 8}) {
        EXPECT_EQ(ButtonPage->Profiles[2].ButtonName[size_t(b)], "button") << b;
        EXPECT_EQ(ButtonPage->Profiles[2].FunctionMap[size_t(b)], b) << b;
        EXPECT_EQ(ButtonPage->Profiles[2].IconPos[size_t(b)], b) << b;
    }
    EXPECT_EQ(ButtonPage->FunctionTotal, 0);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(ButtonPage->FunctionCells[size_t(c)][0], -1) << c;
    EXPECT_LE(ButtonPage->FunctionGrid->RowCount, 1);
    EXPECT_EQ(ButtonPage->KeyGrid->RowCount, 16);
    EXPECT_EQ(ButtonPage->MacroGrid->RowCount, 12);
}

TEST_F(Reading, ProfileTabsShowTheColoursAndLightTheActiveProfile) {
    struct Case {
        int active;
        int profileCount;
        int shownLit;  // the tab lit: an active profile outside 0..4 shows as 0
    } cases[] = {{2, 5, 2}, {7, 5, 0}, {1, 8, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.active);
        Restart();
        auto mouse = AddVespril();
        mouse->SetProfileColour(0, {0, 3, 3});
        mouse->SetProfileColour(1, {0, 2, 3});
        mouse->SetProfileColour(2, {3, 3, 3});
        mouse->SetProfileColour(3, {1, 1, 1});
        mouse->SetProfileColour(4, {3, 0, 0});
        mouse->SetProfileColour(6, {1, 0, 3});
        mouse->SetProfileCount(c.profileCount);
        mouse->PressProfileButton(c.active);
        OpenPage();
        ASSERT_TRUE(ButtonPage->Visible);
        EXPECT_EQ(ButtonPage->ActiveProfile, c.shownLit);
        const char* names[5] = {"Cyan-blue", "Blue", "Yellow-green", "Black", "Red"};
        for (int p = 0; p < 5; ++p) {
            std::string name = names[p];
            std::string expected = p == c.shownLit
                                       ? (name == "Yellow-green" ? "\\Profile_" : "\\profile_") + name + ".bmp"
                                       : "\\profile_" + name + " off.bmp";
            EXPECT_EQ(Tab(p), TabPicture("VESPRIL", expected)) << p;
        }
        // The colours follow the count the mouse reports, past the five tabs.
        EXPECT_EQ(ButtonPage->Profiles[6].Red, c.profileCount > 6 ? 1 : 0);
        EXPECT_EQ(ButtonPage->Profiles[6].Blue, c.profileCount > 6 ? 3 : 0);
        EXPECT_EQ(ButtonPage->ProfileTotal, 5);
    }
}
