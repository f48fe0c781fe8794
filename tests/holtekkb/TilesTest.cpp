// The key tiles, the profile tabs and the back action of the page.
#include "HoltekFixture.h"

using namespace testsupport;
namespace hk = keyboard::holtek;

namespace {
using Tiles = HoltekPage;

std::string Tail(const std::string& path) {
    size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

TEST_F(Tiles, ThreeTilePagesWithTheirPicturesAndArrows) {
    OpenAndLoad();
    struct Case {
        int page;
        const char* first;
        int shown;
        bool down, up;
    } cases[] = {{0, "01.png", 9, true, false}, {1, "10.png", 9, true, true}, {2, "19.png", 2, false, true}};
    for (const Case& c : cases) {
        while (Form15->TilePage < c.page) Form15->Image126Click(nullptr);
        ASSERT_EQ(Form15->TilePage, c.page);
        EXPECT_EQ(Tail(Form15->Image14->Picture->FileName()), c.first) << c.page;
        int shown = 0;
        for (int t = 0; t < 9; ++t) shown += Form15->TilePicture(t)->Visible;
        EXPECT_EQ(shown, c.shown) << c.page;
        EXPECT_EQ(Form15->Image126->Visible, c.down) << c.page;
        EXPECT_EQ(Form15->Image127->Visible, c.up) << c.page;
    }
    EXPECT_EQ(Tail(Form15->Image15->Picture->FileName()), "20.png");
    // On the last page the down arrow and the wheel do nothing; key 19's
    // tile keeps its icon.
    EXPECT_FALSE(Form15->Image120->Picture->Empty());
    Form15->Image126Click(nullptr);
    Wheel(Form15, -120);
    EXPECT_EQ(Form15->TilePage, 2);
    EXPECT_FALSE(Form15->Image120->Picture->Empty());
    Wheel(Form15, 120);
    EXPECT_EQ(Form15->TilePage, 1);
    Form15->Image127Click(nullptr);
    Form15->Image127Click(nullptr);
    EXPECT_EQ(Form15->TilePage, 0);
}

TEST_F(Tiles, CaptionsFollowTheSlotKind) {
    w3->SetKeyRecord(0, Record({{1, "00 00 07 F0 00 00 00 00"}}));  // basic 0: two captions
    w3->SetKeyRecord(1, Record({{1, "00 00 07 F0 40 00 00 00"}}));  // basic 1: "XXX"
    w3->SetKeyRecord(2, Record({{1, "84 22 04 FF FF FF FF FF"}}));  // A
    w3->SetKeyRecord(3, Record({{1, "84 12 FF FF FF FF FF FF"}}));  // mouse 3
    w3->SetKeyRecord(4, Record({{1, "00 00 00 10 00 00 00 00"}}));  // macro 1
    w3->SetKeyRecord(5, Record({{1, "84 22 E7 FF FF FF FF FF"}}));  // usage not in the list
    w3->SetKeyRecord(6, Record({{1, "00 00 07 F0 C0 00 00 00"}}));  // basic 3: past the 3 names
    w3->SetKeyRecord(7, Record({{1, "00 00 0F F0 00 00 00 00"}}));  // macro slot 255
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
        EXPECT_EQ(Form15->TileCaption(c.tile)->Caption(), c.main) << c.tile;
        EXPECT_EQ(Form15->TileCaption2(c.tile)->Caption(), c.second) << c.tile;
        EXPECT_EQ(!Form15->TileIcon(c.tile)->Picture->Empty(), c.icon) << c.tile;
    }
}

TEST_F(Tiles, TabPicturesFollowTheLightAndTheActiveProfile) {
    auto block = sim::HoltekKeyboard::FactoryProfileBlock();
    block[8 * 2 + 1] = 0xCC;
    block[8 * 2 + 3] = 0x08;  // profile 3: brightness, blue
    block[8 * 3 + 1] = 0x00;
    block[8 * 3 + 3] = 0x08;  // profile 4: off, blue
    block[8 * 5] = 0x00;      // profile 6 disabled
    w3->SetProfileBlock(block);
    w3->ReportProfileByte(2);
    OpenAndLoad();
    EXPECT_EQ(Tail(Form15->Image155->Picture->FileName()), "blueon.bmp");
    EXPECT_EQ(Form15->Image118->Picture->FileName(), ModelPicture("blue1.png"));
    EXPECT_EQ(Tail(Form15->Image156->Picture->FileName()), "black.bmp");
    EXPECT_EQ(Tail(Form15->Image153->Picture->FileName()), "white.bmp");
    EXPECT_FALSE(Form15->Image158->Visible);

    const size_t before = CommandCount();
    Form15->Image156Click(nullptr);
    EXPECT_EQ(Commands(before), (std::vector<std::string>{"00 B0 03 00 00 00 00"}));
    EXPECT_EQ(Form15->ActiveProfile, 3);
    EXPECT_EQ(w3->ActiveProfile(), 3);
    EXPECT_EQ(Tail(Form15->Image156->Picture->FileName()), "blackon.bmp");
    EXPECT_EQ(Tail(Form15->Image118->Picture->FileName()), "black1.png");
    EXPECT_EQ(Tail(Form15->Image155->Picture->FileName()), "blue.bmp");

    // The active tab redraws the tiles and sends nothing.
    Form15->ClearTileIcons();
    Form15->Image156Click(nullptr);
    EXPECT_EQ(CommandCount(), before + 1);
    EXPECT_FALSE(Form15->Image119->Picture->Empty());
}

TEST_F(Tiles, ASwitchTheKeyboardDidNotTakeKeepsTheProfile) {
    OpenAndLoad();
    w3->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail, {0x00, 0x00, 0xB0}));
    Form15->Image157Click(nullptr);
    EXPECT_EQ(Form15->ActiveProfile, 0);
    EXPECT_EQ(Tail(Form15->Image153->Picture->FileName()), "whiteon.bmp");
    EXPECT_EQ(Tail(Form15->Image157->Picture->FileName()), "yellow.bmp");
}

TEST_F(Tiles, TheTabSetChangesOnlyOutsideTheSettingsMenu) {
    auto block = sim::HoltekKeyboard::FactoryProfileBlock();
    block[8 * 4] = 0x00;
    w3->SetProfileBlock(block);
    OpenAndLoad();
    EXPECT_FALSE(Form15->Image157->Visible);
    Form15->Image157->Visible = true;
    Form15->Image118->Visible = true;  // the settings menu
    HomePage->HoltekProfilesChanged = 1;
    Form15->UpdateProfileTabs();
    EXPECT_TRUE(Form15->Image157->Visible);
    EXPECT_EQ(HomePage->HoltekProfilesChanged, 1);
    Form15->Image118->Visible = false;
    Form15->UpdateProfileTabs();
    EXPECT_FALSE(Form15->Image157->Visible);
    EXPECT_EQ(HomePage->HoltekProfilesChanged, 0);
}

TEST_F(Tiles, TheBackActionLeavesWhatIsOpen) {
    OpenAndLoad();
    // Tile view: nothing.
    Form15->Image131Click(nullptr);
    EXPECT_TRUE(Form15->Image14->Visible);
    EXPECT_FALSE(Form15->Panel1->Visible);

    // The picker: the tile view comes back.
    Form15->Panel1->Visible = true;
    Form15->DrawGrid3->Visible = true;
    Form15->Label11->Font->Color = vcl::clGray;
    for (int t = 0; t < 9; ++t) Form15->TileIcon(t)->Visible = false;
    Form15->Image131Click(nullptr);
    EXPECT_FALSE(Form15->Panel1->Visible);
    EXPECT_FALSE(Form15->DrawGrid3->Visible);
    EXPECT_EQ(Form15->Label11->Font->Color(), vcl::RGB(236, 108, 0));
    for (int t = 0; t < 9; ++t) EXPECT_TRUE(Form15->TileIcon(t)->Visible) << t;

    // The profile settings: the edits are dropped.
    Form15->Panel3->Visible = true;
    Form15->SettingsSubPage = 0;
    Form15->EditedProfiles[2].Enabled = false;
    Form15->EditedProfiles[4].LightMode = 0x00;
    Form15->Image131Click(nullptr);
    EXPECT_FALSE(Form15->Panel3->Visible);
    EXPECT_TRUE(Form15->EditedProfiles[2].Enabled);
    EXPECT_EQ(Form15->EditedProfiles[4].LightMode, Form15->Profiles[4].LightMode);

    // The memory sub-page: its controls go.
    Form15->Panel3->Visible = true;
    Form15->SettingsSubPage = 1;
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{Form15->Label56, Form15->Label57, Form15->Image191})
        c->Visible = true;
    Form15->Image131Click(nullptr);
    EXPECT_FALSE(Form15->Panel3->Visible);
    EXPECT_FALSE(Form15->Label57->Visible);
    EXPECT_FALSE(Form15->Image191->Visible);

    // While the progress bar shows: nothing.
    Form15->Panel1->Visible = true;
    Form15->ProgressBar1->Visible = true;
    Form15->Image131Click(nullptr);
    EXPECT_TRUE(Form15->Panel1->Visible);
}
