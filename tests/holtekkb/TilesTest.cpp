// The key tiles, the profile tabs and the back action of the page.
#include "HoltekFixture.h"

using namespace testsupport;
namespace hk = keyboard::holtek;

namespace {
using Tiles = HoltekPage;

// The controls store a full path with backslashes. Comparing only the last part keeps the tests
// independent of the folder; a name without a backslash comes back whole.
std::string Tail(const std::string& path) {
    size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

// The 20 keys are spread over pages of nine, so tile t of page p is key 9 * p + t. Pictures are
// numbered from 1: page 2 starts with key 18, shown as 19.png, and has only keys 18 and 19 left to
// show.
TEST_F(Tiles, ThreeTilePagesWithTheirPicturesAndArrows) {
    OpenAndLoad();
    struct Case {
        int page;
        const char* first;
        int shown;
        bool down, up;
    } cases[] = {{0, "01.png", 9, true, false}, {1, "10.png", 9, true, true}, {2, "19.png", 2, false, true}};
    // The loop only pages down, so the cases have to stay in ascending page order.
    for (const Case& c : cases) {
        while (HoltekKeyPage->TilePage < c.page) HoltekKeyPage->TilePageDownClick(nullptr);
        ASSERT_EQ(HoltekKeyPage->TilePage, c.page);
        EXPECT_EQ(Tail(HoltekKeyPage->Tile0Picture->Picture->FileName()), c.first) << c.page;
        int shown = 0;
        // Visible counts as 0 or 1, so the sum is the number of tiles on show.
        for (int t = 0; t < 9; ++t) shown += HoltekKeyPage->TilePicture(t)->Visible;
        EXPECT_EQ(shown, c.shown) << c.page;
        EXPECT_EQ(HoltekKeyPage->TilePageDownArrow->Visible, c.down) << c.page;
        EXPECT_EQ(HoltekKeyPage->TilePageUpArrow->Visible, c.up) << c.page;
    }
    EXPECT_EQ(Tail(HoltekKeyPage->Tile1Picture->Picture->FileName()), "20.png");
    // On the last page the down arrow and the wheel do nothing; key 19's
    // tile keeps its icon.
    EXPECT_FALSE(HoltekKeyPage->Tile1Icon->Picture->Empty());
    HoltekKeyPage->TilePageDownClick(nullptr);
    // A negative wheel step pages down and a positive one up; 120 is one notch.
    Wheel(HoltekKeyPage, -120);
    EXPECT_EQ(HoltekKeyPage->TilePage, 2);
    EXPECT_FALSE(HoltekKeyPage->Tile1Icon->Picture->Empty());
    Wheel(HoltekKeyPage, 120);
    EXPECT_EQ(HoltekKeyPage->TilePage, 1);
    HoltekKeyPage->TilePageUpClick(nullptr);
    // The second click finds page 0 already showing and must not go below it.
    HoltekKeyPage->TilePageUpClick(nullptr);
    EXPECT_EQ(HoltekKeyPage->TilePage, 0);
}

// All records use slot 1, and the reported profile byte makes that the active profile. On page 0
// tile t is key t, so the row of a case matches the record number above.
TEST_F(Tiles, CaptionsFollowTheSlotKind) {
    w3->SetKeyRecord(0, Record({{1, "00 00 07 F0 00 00 00 00"}}));  // basic 0: two captions
    w3->SetKeyRecord(1, Record({{1, "00 00 07 F0 40 00 00 00"}}));  // basic 1: "XXX"
    w3->SetKeyRecord(2, Record({{1, "84 22 04 FF FF FF FF FF"}}));  // A
    w3->SetKeyRecord(3, Record({{1, "84 12 FF FF FF FF FF FF"}}));  // mouse 3
    w3->SetKeyRecord(4, Record({{1, "00 00 00 10 00 00 00 00"}}));  // macro 1
    w3->SetKeyRecord(5, Record({{1, "84 22 E7 FF FF FF FF FF"}}));  // usage not in the list
    // A value the page cannot name must leave the tile without text and icon, not show a wrong
    // name. This key and the next two cover a usage, a basic number and a macro slot outside their
    // lists.
    w3->SetKeyRecord(6, Record({{1, "00 00 07 F0 C0 00 00 00"}}));  // basic 3: past the 3 names
    // The basic number sits in the top two bits of the fifth byte: 0x40 gives 1 and 0xC0 gives 3.
    w3->SetKeyRecord(7, Record({{1, "00 00 0F F0 00 00 00 00"}}));  // macro slot 255
    // Directory entries are 16 bytes, so 0xFF0010 is entry 1, the macro bound to key 4.
    w3->LoadMemory(0xFF0010, {0x02, 'R', 'u', 'n', 0});
    w3->ReportProfileByte(1);
    OpenAndLoad();
    struct Case {
        int tile;
        const char* main;
        const char* second;
        bool icon;
    } cases[] = {{0, "Second 0", "Basic 0", true}, {1, "Basic 1", "", true}, {2, "Key 25", "", true},
                 {3, "Key 92", "", true},          {4, "Run", "", true},     {5, "", "", false},
                 {6, "", "", false},               {7, "", "", false},       {8, "Key 0", "", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(HoltekKeyPage->TileCaption(c.tile)->Caption(), c.main) << c.tile;
        EXPECT_EQ(HoltekKeyPage->TileSecondCaption(c.tile)->Caption(), c.second) << c.tile;
        EXPECT_EQ(!HoltekKeyPage->TileIcon(c.tile)->Picture->Empty(), c.icon) << c.tile;
    }
}

TEST_F(Tiles, TabPicturesFollowTheLightAndTheActiveProfile) {
    auto block = sim::HoltekKeyboard::FactoryProfileBlock();
    // The block has 8 bytes per profile: byte 0 switches it on, byte 1 is the light and byte 3 the
    // colour. Profile 3 of the comments is therefore index 2, at byte 16.
    block[8 * 2 + 1] = 0xCC;
    block[8 * 2 + 3] = 0x08;  // profile 3: brightness, blue
    block[8 * 3 + 1] = 0x00;
    block[8 * 3 + 3] = 0x08;  // profile 4: off, blue
    block[8 * 5] = 0x00;      // profile 6 disabled
    w3->SetProfileBlock(block);
    w3->ReportProfileByte(2);
    OpenAndLoad();
    // The active tab uses the picture with "on" in its name, and the settings tile takes the
    // colour of the same profile.
    EXPECT_EQ(Tail(HoltekKeyPage->ProfileTab2->Picture->FileName()), "blueon.bmp");
    EXPECT_EQ(HoltekKeyPage->ProfileSettingsTile->Picture->FileName(), ModelPicture("blue1.png"));
    // With the light off the tab is black, although the colour byte still says blue.
    EXPECT_EQ(Tail(HoltekKeyPage->ProfileTab3->Picture->FileName()), "black.bmp");
    EXPECT_EQ(Tail(HoltekKeyPage->ProfileTab0->Picture->FileName()), "white.bmp");
    EXPECT_FALSE(HoltekKeyPage->ProfileTab5->Visible);

    const size_t before = CommandCount();
    HoltekKeyPage->ProfileTab3Click(nullptr);
    // A switch is one command that carries the index counted from 0. Page, keyboard and both tab
    // pictures must agree afterwards.
    EXPECT_EQ(Commands(before), (std::vector<std::string>{"00 B0 03 00 00 00 00"}));
    EXPECT_EQ(HoltekKeyPage->ActiveProfile, 3);
    EXPECT_EQ(w3->ActiveProfile(), 3);
    EXPECT_EQ(Tail(HoltekKeyPage->ProfileTab3->Picture->FileName()), "blackon.bmp");
    EXPECT_EQ(Tail(HoltekKeyPage->ProfileSettingsTile->Picture->FileName()), "black1.png");
    EXPECT_EQ(Tail(HoltekKeyPage->ProfileTab2->Picture->FileName()), "blue.bmp");

    // The active tab redraws the tiles and sends nothing.
    HoltekKeyPage->ClearTileIcons();
    // The icons were cleared first, so an icon on tile 0 proves the redraw; the command count
    // stays at the one switch from before.
    HoltekKeyPage->ProfileTab3Click(nullptr);
    EXPECT_EQ(CommandCount(), before + 1);
    EXPECT_FALSE(HoltekKeyPage->Tile0Icon->Picture->Empty());
}

// The page may change its active profile only after the keyboard has accepted the command;
// otherwise later edits would go to the wrong profile's slots.
TEST_F(Tiles, ASwitchTheKeyboardDidNotTakeKeepsTheProfile) {
    OpenAndLoad();
    w3->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail, {0x00, 0x00, 0xB0}));
    HoltekKeyPage->ProfileTab4Click(nullptr);
    EXPECT_EQ(HoltekKeyPage->ActiveProfile, 0);
    EXPECT_EQ(Tail(HoltekKeyPage->ProfileTab0->Picture->FileName()), "whiteon.bmp");
    EXPECT_EQ(Tail(HoltekKeyPage->ProfileTab4->Picture->FileName()), "yellow.bmp");
}

TEST_F(Tiles, TheTabSetChangesOnlyOutsideTheSettingsMenu) {
    auto block = sim::HoltekKeyboard::FactoryProfileBlock();
    block[8 * 4] = 0x00;
    w3->SetProfileBlock(block);
    OpenAndLoad();
    EXPECT_FALSE(HoltekKeyPage->ProfileTab4->Visible);
    // Profile 5 comes on while the settings menu shows: the mark waits.
    HoltekKeyPage->SettingsTabClick(nullptr);
    // The profile and the mark are set by hand, in place of a change made elsewhere in the
    // program.
    HoltekKeyPage->Profiles[4].Enabled = true;
    HomePage->HoltekProfilesChanged = 1;
    HoltekKeyPage->UpdateProfileTabs();
    EXPECT_FALSE(HoltekKeyPage->ProfileTab4->Visible);
    // The mark has to survive the ignored update, or the new tab would never appear once the menu
    // closes.
    EXPECT_EQ(HomePage->HoltekProfilesChanged, 1);
    // Over the keys the tab set follows, and the mark is taken.
    HoltekKeyPage->ProfilesTabClick(nullptr);
    EXPECT_TRUE(HoltekKeyPage->ProfileTab4->Visible);
    EXPECT_EQ(HomePage->HoltekProfilesChanged, 0);
}

TEST_F(Tiles, TheBackActionLeavesWhatIsOpen) {
    OpenAndLoad();
    // Tile view: nothing.
    HoltekKeyPage->BackClick(nullptr);
    EXPECT_TRUE(HoltekKeyPage->Tile0Picture->Visible);
    EXPECT_FALSE(HoltekKeyPage->PickerPanel->Visible);

    // The picker: the tile view comes back.
    HoltekKeyPage->PickerPanel->Visible = true;
    HoltekKeyPage->KeyMapGrid->Visible = true;
    HoltekKeyPage->ProfilesTab->Font->Color = vcl::clGray;
    // The hidden icons, the shown grid and the grey tab imitate an open picker, so that each part
    // can be seen coming back.
    for (int t = 0; t < 9; ++t) HoltekKeyPage->TileIcon(t)->Visible = false;
    HoltekKeyPage->BackClick(nullptr);
    EXPECT_FALSE(HoltekKeyPage->PickerPanel->Visible);
    EXPECT_FALSE(HoltekKeyPage->KeyMapGrid->Visible);
    EXPECT_EQ(HoltekKeyPage->ProfilesTab->Font->Color(), vcl::RGB(236, 108, 0));
    for (int t = 0; t < 9; ++t) EXPECT_TRUE(HoltekKeyPage->TileIcon(t)->Visible) << t;

    // The profile settings: the edits are dropped.
    HoltekKeyPage->SettingsPanel->Visible = true;
    HoltekKeyPage->SettingsSubPage = 0;
    // EditedProfiles is the working copy of the settings page and Profiles holds the values in
    // force. Leaving copies the latter over the former, so a later visit does not start with
    // abandoned edits.
    HoltekKeyPage->EditedProfiles[2].Enabled = false;
    HoltekKeyPage->EditedProfiles[4].LightMode = 0x00;
    HoltekKeyPage->BackClick(nullptr);
    EXPECT_FALSE(HoltekKeyPage->SettingsPanel->Visible);
    EXPECT_TRUE(HoltekKeyPage->EditedProfiles[2].Enabled);
    EXPECT_EQ(HoltekKeyPage->EditedProfiles[4].LightMode, HoltekKeyPage->Profiles[4].LightMode);

    // The memory sub-page: its controls go.
    HoltekKeyPage->SettingsPanel->Visible = true;
    // Sub-page 0 is the profile settings and 1 the memory page; the number decides what the back
    // action has to tidy up.
    HoltekKeyPage->SettingsSubPage = 1;
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
             HoltekKeyPage->CleanMemoryHint, HoltekKeyPage->CleanMemoryButton, HoltekKeyPage->CleanMemoryStrip})
        c->Visible = true;
    HoltekKeyPage->BackClick(nullptr);
    EXPECT_FALSE(HoltekKeyPage->SettingsPanel->Visible);
    EXPECT_FALSE(HoltekKeyPage->CleanMemoryButton->Visible);
    EXPECT_FALSE(HoltekKeyPage->CleanMemoryStrip->Visible);

    // While the progress bar shows: nothing.
    HoltekKeyPage->PickerPanel->Visible = true;
    // The picker is opened only as a witness: had the back action run, it would have closed it.
    HoltekKeyPage->CleanProgress->Visible = true;
    HoltekKeyPage->BackClick(nullptr);
    EXPECT_TRUE(HoltekKeyPage->PickerPanel->Visible);
}
