// Choosing a profile on its tab, the tabs of the profiles switched off, and
// the slots drawn for the profile shown.
#include "ButtonsFixture.h"

using namespace testsupport;

namespace {

class ProfileTabs : public ButtonsFixture {
protected:
    std::string Tab(int p) { return Form2->ProfileTab(p)->Picture->FileName(); }
};

}  // namespace

TEST_F(ProfileTabs, AMemoryImageProfileIsWrittenCommittedAndDrawnOnTheSamePage) {
    auto mouse = AddCorvane();
    // Profile 3: button 9 (slot 0 of page 3) is a keyboard key.
    mouse->Load(16 + 96 * 3 + 32 + 9, {5});
    mouse->Load(16 + 96 * 3 + 64 + 9, {0x04});
    OpenPage();
    Form2->ButtonPage = 3;
    backend.Log().Clear();
    Form2->Image119Click(nullptr);
    EXPECT_EQ(SetsStartingWith({0x00, 0x05, 0x01, 0x0E, 0x00, 0x00, 0x03}), 1);
    EXPECT_EQ(SetsStartingWith({0x00, 0x08, 0x00}), 1);
    EXPECT_EQ(mouse->ActiveProfile(), 3);
    EXPECT_EQ(Form2->ActiveProfile, 3);
    EXPECT_EQ(Form2->ButtonPage, 3);
    EXPECT_EQ(Form2->SlotLowerLine(0)->Caption(), "A");
    EXPECT_EQ(Form2->Profiles[3].Assignment[9], 10);
    // The factory colours: profile 0 red, profile 3 orange.
    EXPECT_EQ(Tab(3), DevicePicture("CORVANE Q3\\profile_Orange.bmp"));
    EXPECT_EQ(Tab(0), DevicePicture("CORVANE Q3\\profile_Red off.bmp"));
    // The last two slots of page 3 have no button: see-through.
    EXPECT_EQ(Form2->SlotIcon(8)->Picture->Bitmap()->Image().pixel(30, 30), qRgb(255, 0, 255));
}

TEST_F(ProfileTabs, ACommandProfileIsSentAndItsSlotsRepainted) {
    auto mouse = AddVespril();
    mouse->SetButtonMapping(2, 0, {0x80, 0xFD00});  // item 1, left click
    OpenPage();
    backend.Log().Clear();
    Form2->Image114Click(nullptr);
    EXPECT_EQ(SetsStartingWith({0x00, 0x01, 0x88, 0x02}), 1);
    EXPECT_EQ(Form2->ActiveProfile, 2);
    EXPECT_EQ(Form2->SlotLowerLine(0)->Caption(), "Left click");
    EXPECT_EQ(Form2->SlotNameLabel(3)->Caption(), "G2");
    // The lit tab again: the same traffic again.
    backend.Log().Clear();
    Form2->Image114Click(nullptr);
    EXPECT_EQ(SetsStartingWith({0x00, 0x01, 0x88, 0x02}), 1);
    // While the edit page is open the tabs do nothing.
    backend.Log().Clear();
    Form2->Panel2->Visible = true;
    Form2->Image112Click(nullptr);
    EXPECT_TRUE(backend.Log().Entries(sim::Op::SetFeature).empty());
    EXPECT_EQ(Form2->ActiveProfile, 2);
}

TEST_F(ProfileTabs, SwitchedOffProfilesHideTheirTabs) {
    auto mouse = AddDravolk();
    OpenPage();
    mouse->SetDisabledMask(0x1F);
    Form2->ShowEnabledProfileTabs();
    for (int p = 0; p < 5; ++p) EXPECT_FALSE(Form2->ProfileTab(p)->Visible) << p;
    EXPECT_EQ(Form2->ActiveProfile, 0);
    mouse->SetDisabledMask(0x22);  // profile 1; bit 5 names no tab
    Form2->ShowEnabledProfileTabs();
    for (int p = 0; p < 5; ++p) EXPECT_EQ(Form2->ProfileTab(p)->Visible, p != 1) << p;
    // A profile number outside the tabs changes nothing.
    const std::string before = Tab(4);
    Form2->ShowProfileTab(5, true);
    Form2->SelectProfile(7);
    EXPECT_EQ(Tab(4), before);
    EXPECT_EQ(Form2->ActiveProfile, 0);
}

TEST_F(ProfileTabs, AButtonOnAnEmptyMacroSlotIsCleared) {
    auto mouse = AddDravolk();
    mouse->SetButtonMapping(0, 2, {0x80, 187 * 5});  // button 3 (device code 2) on the empty slot 5
    OpenPage();
    EXPECT_EQ(Form2->Profiles[0].MapFlag[3], 0);
    EXPECT_EQ(Form2->Profiles[0].MapAddress[3], -1);
    EXPECT_EQ(SetsStartingWith({0x00, 0x01, 0x85, 0x00, 0x02, 0x00, 0x00, 0x00}), 1);
    EXPECT_EQ(mouse->ButtonMapping(0, 2).address, 0);
    EXPECT_EQ(Form2->SlotLowerLine(3)->Caption(), "Middle click");
}
