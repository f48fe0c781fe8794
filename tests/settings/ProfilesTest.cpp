// The profile page: opening per model, palette picks, enables, breathing,
// and the head light page.
#include "SettingsFixture.h"

#include <functional>

#include "support/DeviceFailure.h"

using testsupport::SettingsFixture;

namespace {

// Each test loads bytes into a simulated mouse, opens the page and calls its handlers directly,
// then checks the controls, ButtonPage and the requests sent. On a memory-image mouse the data of
// profile p repeats every 96 bytes: its state byte is at 16 + 96 * p, its colour byte at 19 + 96 *
// p and its name at 30 + 96 * p.
class Profiles : public SettingsFixture {
protected:
    // Anything the page should show on opening must be loaded into the mouse before this call. The
    // log is cleared last, so a later check on Sent() sees only what the test's own clicks caused
    // and not the traffic of detection and opening.
    void OpenProfilePage() {
        DetectAndOpen();
        MouseSettingsPage->ProfileTileClick(nullptr);
        ClearLog();
    }
    // Index p is the field of profile p, while the captions count from one. The list is built from
    // MouseSettingsPage at each call, so a call made after Reset() picks up the controls of that
    // moment. The four helpers below work the same way.
    std::vector<vcl::TEdit*> Names() {
        return {MouseSettingsPage->Profile0NameBox, MouseSettingsPage->Profile1NameBox,
                MouseSettingsPage->Profile2NameBox, MouseSettingsPage->Profile3NameBox,
                MouseSettingsPage->Profile4NameBox};
    }
    std::vector<vcl::TImage*> Colours() {
        return {MouseSettingsPage->Profile0Colour, MouseSettingsPage->Profile1Colour, MouseSettingsPage->Profile2Colour,
                MouseSettingsPage->Profile3Colour, MouseSettingsPage->Profile4Colour};
    }
    std::vector<vcl::TImage*> Ticks() {
        return {MouseSettingsPage->Profile0EnableTick, MouseSettingsPage->Profile1EnableTick,
                MouseSettingsPage->Profile2EnableTick, MouseSettingsPage->Profile3EnableTick,
                MouseSettingsPage->Profile4EnableTick};
    }
    std::vector<vcl::TImage*> Veils() {
        return {MouseSettingsPage->Profile0Veil, MouseSettingsPage->Profile1Veil, MouseSettingsPage->Profile2Veil,
                MouseSettingsPage->Profile3Veil, MouseSettingsPage->Profile4Veil};
    }
    std::vector<vcl::TLabel*> Enables() {
        return {MouseSettingsPage->Profile0EnableCaption, MouseSettingsPage->Profile1EnableCaption,
                MouseSettingsPage->Profile2EnableCaption, MouseSettingsPage->Profile3EnableCaption,
                MouseSettingsPage->Profile4EnableCaption};
    }
};

}  // namespace

TEST_F(Profiles, TheMemoryImagePageShowsNamesBreathingAndAGreySave) {
    auto mouse = AddCorvane();
    mouse->Load(30, {'A', 'l', 'p', 'h', 'a', 0});
    // Offset 126 is the name of profile 1. A name made only of blanks counts as no name, just like
    // the empty one of profile 2, so both fall back to "PROFILE " and the index plus one.
    mouse->Load(30 + 96, std::vector<uint8_t>(13, ' '));
    // Offset 400 is the state byte of profile 4, and 0x92 there marks the profile as disabled.
    // That is why its veil shows and its tick is the nhook picture further down.
    mouse->Load(16 + 96 * 4, {0x92});
    OpenProfilePage();
    EXPECT_EQ(Names()[0]->Text(), "Alpha");
    EXPECT_EQ(Names()[1]->Text(), "PROFILE 2");  // thirteen blanks
    EXPECT_EQ(Names()[2]->Text(), "PROFILE 3");  // empty
    for (vcl::TEdit* name : Names()) {
        EXPECT_TRUE(name->Visible);
        EXPECT_EQ(name->Alignment, vcl::taCenter);
    }
    EXPECT_TRUE(MouseSettingsPage->BreathingSwitch->Visible);
    EXPECT_EQ(MouseSettingsPage->BreathingSwitch->Caption(), "Breathing effect");
    EXPECT_EQ(File(MouseSettingsPage->BreathingTick), DevicePicture("hook.png"));  // breathing on
    // The text gives the present state, not what a click would do: ENABLE goes with breathing on
    // and the hook picture, DISABLE with breathing off and nhook.
    EXPECT_EQ(MouseSettingsPage->BreathingText, "ENABLE");
    EXPECT_EQ(MouseSettingsPage->SaveButton->Font->Color, vcl::clGray);
    EXPECT_TRUE(Veils()[4]->Visible);
    EXPECT_EQ(File(Ticks()[4]), DevicePicture("nhook.png"));
    EXPECT_EQ(File(Colours()[0]), ModelPicture("1-red.jpg"));
    EXPECT_EQ(File(Colours()[4]), ModelPicture("1-sblue.jpg"));
    EXPECT_EQ(File(MouseSettingsPage->SubPageBackground), ModelPicture("pbk.png"));
    EXPECT_EQ(MouseSettingsPage->PageType, 1);
    // A grey SAVE does nothing; a key in a name field lets it act.
    MouseSettingsPage->SaveClick(nullptr);
    // The log was cleared on opening, so an empty one proves that the click on the grey button
    // sent nothing.
    EXPECT_TRUE(Sent().empty());
    vcl::WORD key = 'X';
    MouseSettingsPage->Profile0NameBox->OnKeyDown(MouseSettingsPage->Profile0NameBox, key, 0);
    EXPECT_EQ(MouseSettingsPage->SaveButton->Font->Color, vcl::clWhite);
}

TEST_F(Profiles, CommandMiceShowTheirMaskAndNamesAndVesprilNoNames) {
    {
        auto mouse = AddDravolk();
        // One bit per profile, set for disabled: 0x04 is bit 2, so only profile 2 gets the veil
        // and the nhook tick.
        mouse->SetDisabledMask(0x04);
        // Names on this mouse lie 12 bytes apart from 0xFFB5, so this one, at 0xFFC1, belongs to
        // profile 1.
        mouse->Load(0xFFB5 + 12, {'B', 'o', 'b', 0});
        OpenProfilePage();
        EXPECT_EQ(Names()[0]->Text(), "PROFILE 1");  // "...."
        EXPECT_EQ(Names()[1]->Text(), "Bob");
        EXPECT_TRUE(Names()[1]->Visible);
        EXPECT_FALSE(MouseSettingsPage->BreathingSwitch->Visible);
        EXPECT_EQ(ButtonPage->ProfileEnabled[2], 0);
        EXPECT_TRUE(Veils()[2]->Visible);
        EXPECT_EQ(File(Ticks()[2]), DevicePicture("nhook.png"));
        EXPECT_EQ(File(Ticks()[1]), DevicePicture("hook.png"));
    }
    Reset();
    auto vespril = AddVespril();
    // On this mouse 1 means breathing is off, hence the nhook tick and DISABLE below.
    vespril->SetBreathing(1);
    OpenProfilePage();
    for (vcl::TEdit* name : Names()) EXPECT_FALSE(name->Visible);
    EXPECT_TRUE(MouseSettingsPage->BreathingSwitch->Visible);
    EXPECT_EQ(File(MouseSettingsPage->BreathingTick), DevicePicture("nhook.png"));
    EXPECT_EQ(MouseSettingsPage->BreathingText, "DISABLE");
}

TEST_F(Profiles, APaletteStoresLevelsOnMemoryImageMiceAndSendsTriplesToCommandMice) {
    auto corvane = AddCorvane();
    // Offset 115 is the colour byte of profile 1. Its top two bits are set beforehand to prove
    // that a colour pick leaves them alone and replaces only the low six, which hold three levels
    // of two bits each. Yellowgreen is 3, 3, 3, which gives 0x3F, and 0xC0 | 0x3F is 0xFF.
    corvane->Load(19 + 96, {0xC0});
    OpenProfilePage();
    MouseSettingsPage->ColourChangeClick(MouseSettingsPage->Profile1ColourChange);
    EXPECT_TRUE(MouseSettingsPage->TenColour6->Visible);
    MouseSettingsPage->TenColourClick(MouseSettingsPage->TenColour6);  // yellowgreen
    EXPECT_EQ(corvane->ColourByte(1), 0xFF);  // (old & 0xC0) | 0x3F
    EXPECT_EQ(corvane->Commits(sim::MemoryImageMouse::Commit::Lighting), 1);
    EXPECT_EQ(File(Colours()[1]), ModelPicture("1-yellowgreen.jpg"));
    EXPECT_EQ(MouseSettingsPage->PaletteOpen, 0);
    EXPECT_FALSE(MouseSettingsPage->TenColour6->Visible);

    Reset();
    auto dravolk = AddDravolk();
    OpenProfilePage();
    MouseSettingsPage->ColourChangeClick(MouseSettingsPage->Profile0ColourChange);
    MouseSettingsPage->TenColourClick(MouseSettingsPage->TenColour6);
    // The mouse gets a triple of its own for yellowgreen, 1, 2, 0, while ButtonPage keeps the
    // levels 3, 3, 3 that the pictures are chosen by. The two sets must not be mixed up, and
    // reading the mouse has to map the triple back to the levels.
    EXPECT_EQ(dravolk->ProfileColour(0).r, 1);
    EXPECT_EQ(dravolk->ProfileColour(0).g, 2);
    EXPECT_EQ(dravolk->ProfileColour(0).b, 0);
    EXPECT_EQ(ButtonPage->Profiles[0].Red, 3);
    EXPECT_EQ(ButtonPage->Profiles[0].Green, 3);
    EXPECT_EQ(ButtonPage->Profiles[0].Blue, 3);
    // Read back from the mouse, the triple still stands for yellowgreen.
    MouseSettingsPage->BackClick(nullptr);
    // Clearing the flag before Open() makes the page load again, so the pictures checked next come
    // from the mouse's triple and not from the levels left by the click.
    MouseSettingsPage->Loaded = 0;
    Open();
    EXPECT_EQ(File(MouseSettingsPage->ProfileTile), ModelPicture("yellowgreen.png"));
    MouseSettingsPage->ProfileTileClick(nullptr);
    EXPECT_EQ(File(Colours()[0]), ModelPicture("1-yellowgreen.jpg"));
}

TEST_F(Profiles, EveryVesprilColourShowsItsOwnPicture) {
    auto mouse = AddVespril();
    OpenProfilePage();
    // The levels r, g, b are those the mouse should hold after the pick. The profile page and the
    // tile use different picture files for the same colour, so both names are listed.
    struct Case {
        vcl::TImage* entry;
        int r, g, b;
        const char* page;
        const char* tile;
    } cases[] = {
        {MouseSettingsPage->SevenColour0, 0, 0, 2, "1-blue.jpg", "blue.png"},
        {MouseSettingsPage->SevenColour1, 2, 0, 0, "1-red.jpg", "red.png"},
        {MouseSettingsPage->SevenColour2, 0, 2, 0, "1-green.jpg", "green.png"},
        {MouseSettingsPage->SevenColour3, 2, 0, 2, "1-magenta.jpg", "megenta.png"},
        {MouseSettingsPage->SevenColour4, 0, 2, 2, "1-sblue.jpg", "sblue.png"},
        {MouseSettingsPage->SevenColour5, 2, 2, 0, "1-orange.jpg", "orange.png"},
        {MouseSettingsPage->SevenColour6, 0, 0, 0, "1-black.jpg", "black.png"},
    };
    // All picks go to profile 0, and each row differs from the one before it. Black, 0, 0, 0,
    // comes after orange, 2, 2, 0, so it passes only if zeros are really written.
    for (const Case& c : cases) {
        MouseSettingsPage->ColourChangeClick(MouseSettingsPage->Profile0ColourChange);
        EXPECT_TRUE(MouseSettingsPage->SevenColourStrip->Visible);
        EXPECT_FALSE(MouseSettingsPage->TenColour0->Visible);
        MouseSettingsPage->SevenColourClick(c.entry);
        EXPECT_EQ(mouse->ProfileColour(0).r, c.r);
        EXPECT_EQ(mouse->ProfileColour(0).g, c.g);
        EXPECT_EQ(mouse->ProfileColour(0).b, c.b);
        EXPECT_EQ(File(Colours()[0]), ModelPicture(c.page));
        // The colour pick is checked through the page picture above; the tile is refreshed by this
        // call before its own picture is checked.
        MouseSettingsPage->ShowProfileColour(0);
        EXPECT_EQ(File(MouseSettingsPage->ProfileTile), ModelPicture(c.tile));
        EXPECT_FALSE(MouseSettingsPage->SevenColourStrip->Visible);
    }
}

TEST_F(Profiles, ASecondColourChangeOnlyMovesThePaletteAndOddLevelsShowBlack) {
    AddDravolk();
    OpenProfilePage();
    MouseSettingsPage->ColourChangeClick(MouseSettingsPage->Profile0ColourChange);
    // With the palette already open for profile 0, this click only changes which profile the next
    // pick will apply to. The palette stays open and nothing is sent.
    MouseSettingsPage->ColourChangeClick(MouseSettingsPage->Profile2ColourChange);
    EXPECT_EQ(MouseSettingsPage->PaletteProfile, 2);
    EXPECT_EQ(MouseSettingsPage->PaletteOpen, 1);
    EXPECT_TRUE(Sent().empty());
    // No palette entry has the levels 1, 1, 1. Such a combination has to show the black picture
    // instead of keeping the previous one.
    ButtonPage->Profiles[0].Red = ButtonPage->Profiles[0].Green = ButtonPage->Profiles[0].Blue = 1;
    MouseSettingsPage->ShowProfileColourPicture(0);
    EXPECT_EQ(File(Colours()[0]), ModelPicture("1-black.jpg"));
    // Back closes the palette.
    MouseSettingsPage->BackClick(nullptr);
    EXPECT_EQ(MouseSettingsPage->PaletteOpen, 0);
    // 99 lies outside the profile indexes 0 to 4, so after closing no profile is left as the
    // target of a pick.
    EXPECT_EQ(MouseSettingsPage->PaletteProfile, 99);
    EXPECT_FALSE(MouseSettingsPage->TenColour0->Visible);
}

TEST_F(Profiles, TheOnlyEnabledProfileStaysOn) {
    auto mouse = AddCorvane();
    // Profiles 1 to 4 are disabled by their state bytes, which leaves profile 0 as the only one
    // enabled.
    for (int p = 1; p < 5; ++p) mouse->Load(16 + 96 * p, {0x92});
    OpenProfilePage();
    // With the button page loaded, disabling the active profile would normally select another one.
    // Setting the flag makes sure that the unchanged state below comes from the refusal and not
    // from an unloaded page.
    ButtonPage->Loaded = 1;
    MouseSettingsPage->EnableClick(MouseSettingsPage->Profile0EnableCaption);
    EXPECT_EQ(ButtonPage->ProfileEnabled[0], 1);
    EXPECT_EQ(File(Ticks()[0]), DevicePicture("hook.png"));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(ButtonPage->ActiveProfile, 0);
}

TEST_F(Profiles, DisablingTheActiveProfileMovesToTheNextEnabledOneWhenTheButtonPageIsLoaded) {
    // The next enabled profile is searched upwards from the clicked one and wraps after 4, so
    // disabling 4 selects 0. Nothing is selected if the button page is not loaded or the clicked
    // profile is not the active one.
    struct Case {
        const char* what;
        int active, clicked, loaded;
        int selected;  // the profile the button page selects; -1 none
    } cases[] = {
        {"active, loaded", 2, 2, 1, 3},
        {"active, not loaded", 2, 2, 0, -1},
        {"last wraps to the first", 4, 4, 1, 0},
        {"another profile", 2, 1, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        auto mouse = AddCorvane();
        // The active profile is set on the mouse before the page opens, because opening is what
        // brings it into ButtonPage->ActiveProfile.
        mouse->PressProfileButton(c.active);
        OpenProfilePage();
        ButtonPage->Loaded = c.loaded;
        MouseSettingsPage->EnableClick(Enables()[size_t(c.clicked)]);
        EXPECT_EQ(ButtonPage->ProfileEnabled[c.clicked], 0);
        EXPECT_TRUE(Veils()[size_t(c.clicked)]->Visible);
        // The write carries the offset low byte first, then the new value 0x92. For profile 2 the
        // offset is 208, sent as D0 00; for profile 4 it is 400, or 0x190, sent as 90 01. Only
        // profile 4 needs the high byte, so that row also guards the shift.
        std::vector<std::string> sent = {"00 05 01 " + testsupport::HexOf({uint8_t(16 + 96 * c.clicked)}) + " " +
                                             testsupport::HexOf({uint8_t((16 + 96 * c.clicked) >> 8)}) + " 00 92",
                                         "00 08 00"};
        // The button page makes the next enabled profile active: byte 14, then a commit.
        if (c.selected >= 0) {
            sent.push_back("00 05 01 0E 00 00 " + testsupport::HexOf({uint8_t(c.selected)}));
            sent.push_back("00 08 00");
        }
        EXPECT_TRUE(SentInOrder(sent));
        EXPECT_FALSE(mouse->ProfileEnabled(c.clicked));
        // Without a selection the active index stays where it was, even in the row where that very
        // profile has just been disabled.
        EXPECT_EQ(ButtonPage->ActiveProfile, c.selected >= 0 ? c.selected : c.active);
    }
}

TEST_F(Profiles, BreathingFollowsTheSwitchWithOneLightingCommit) {
    auto mouse = AddCorvane();
    OpenProfilePage();
    MouseSettingsPage->BreathingClick(nullptr);
    // One click changes all five profiles but commits once. The commit count adds up over the
    // test, so it reads 1 here and 2 after the second click.
    for (int p = 0; p < 5; ++p) EXPECT_TRUE(mouse->BreathingOff(p)) << p;
    EXPECT_EQ(mouse->Commits(sim::MemoryImageMouse::Commit::Lighting), 1);
    EXPECT_EQ(File(MouseSettingsPage->BreathingTick), DevicePicture("nhook.png"));
    EXPECT_EQ(MouseSettingsPage->BreathingText, "DISABLE");
    // The tick picture has its own click handler, which must toggle breathing just as the switch
    // does.
    MouseSettingsPage->BreathingTick->OnClick(MouseSettingsPage->BreathingTick);
    for (int p = 0; p < 5; ++p) EXPECT_FALSE(mouse->BreathingOff(p)) << p;
    EXPECT_EQ(mouse->Commits(sim::MemoryImageMouse::Commit::Lighting), 2);
    EXPECT_EQ(File(MouseSettingsPage->BreathingTick), DevicePicture("hook.png"));

    Reset();
    AddVespril();
    OpenProfilePage();
    MouseSettingsPage->BreathingClick(nullptr);  // on: switched off with the memory-image requests
    // Five writes, one per profile, and then a single lighting commit, 00 04 09. This mouse takes
    // colours as triples, yet its breathing goes through the same requests as on a memory-image
    // mouse.
    EXPECT_EQ(Sent("00 05 01").size(), 5u);
    EXPECT_EQ(Sent("00 04 09").size(), 1u);
    EXPECT_EQ(MouseSettingsPage->BreathingText, "DISABLE");
}

// A lighting change whose commit the mouse does not take is told once, with
// what was not done, and the page gives way to the home page.
TEST_F(Profiles, ALightingCommitTheMouseRefusesIsToldAndEndsAtHome) {
    const std::vector<uint8_t> lightingCommit{0x00, 0x04, 0x09};
    struct Case {
        const char* what;
        // The steps are kept as functions because the controls may only be looked up once the loop
        // has reset the fixture and opened the page for that row.
        std::function<void()> change;
        const char* notDone;
    } cases[] = {
        {"the breathing switch", [] { MouseSettingsPage->BreathingClick(nullptr); },
         "The breathing light was not changed."},
        {"a palette colour",
         [] {
             MouseSettingsPage->ColourChangeClick(MouseSettingsPage->Profile1ColourChange);
             MouseSettingsPage->TenColourClick(MouseSettingsPage->TenColour6);
         },
         "The colour was not changed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        auto mouse = AddCorvane();
        OpenProfilePage();
        // The fault is added after opening and matches only the lighting commit, so the writes
        // before it succeed and just the commit fails. It applies once, so later requests are not
        // affected.
        mouse->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail, lightingCommit));
        dialogs.messages.clear();

        c.change();

        EXPECT_EQ(testsupport::MessageLines(dialogs),
                  std::vector<std::string>{testsupport::RefusedLine("CORVANE Q3", c.notDone)});
        EXPECT_EQ(mouse->Commits(sim::MemoryImageMouse::Commit::Lighting), 0);
        EXPECT_TRUE(testsupport::OnlyHomeShows());
    }
}

TEST_F(Profiles, TheHeadLightShowsLevelsAndWritesTheInverse) {
    // The stored byte runs against the slider: 0 is the highest level, 15, and 255 is level 0, in
    // steps of 17. For 10, (255 - 10) / 17 is 14.4, so level 14 shows; dividing 10 by 17 first and
    // dropping the fraction would wrongly give 15.
    struct Shown {
        uint8_t stored;
        int level;
    } shown[] = {{0, 15}, {10, 14}, {255, 0}};
    auto mouse = AddCorvane();
    DetectAndOpen();
    for (const Shown& s : shown) {
        // The byte changes while the settings are already open, so the level is right only if
        // Tile6Click reads the mouse again each time.
        mouse->Load(1, {s.stored});
        ClearLog();
        MouseSettingsPage->Tile6Click(nullptr);
        EXPECT_EQ(MouseSettingsPage->WheelLightSlider->GetValue(), s.level) << int(s.stored);
        // Placing the slider to show the level must not count as a move by the user and write the
        // byte back. For 10 that would store the rounded level and alter the mouse just by opening
        // the page.
        EXPECT_TRUE(Sent("00 05 01").empty());
        MouseSettingsPage->BackClick(nullptr);
    }
    MouseSettingsPage->Tile6Click(nullptr);
    EXPECT_EQ(MouseSettingsPage->PageType, 6);
    EXPECT_EQ(MouseSettingsPage->LightSliderCaption->Caption(), "Wheel Brightness");
    EXPECT_EQ(File(MouseSettingsPage->SubPageBackground), ModelPicture("headlight.PNG"));
    // The last row left the slider at 0, so 15 is a real change, and so is the 0 that follows.
    // Each is written at once as the inverse: 15 stores 0, and 0 stores 255.
    MouseSettingsPage->WheelLightSlider->SetValue(15);
    EXPECT_EQ(mouse->LightLevel(), 0);
    MouseSettingsPage->WheelLightSlider->SetValue(0);
    EXPECT_EQ(mouse->LightLevel(), 255);
    MouseSettingsPage->BackClick(nullptr);
    EXPECT_FALSE(MouseSettingsPage->WheelLightSlider->Visible);
    EXPECT_FALSE(MouseSettingsPage->LightSliderCaption->Visible);
}

TEST_F(Profiles, NameFieldsTakeOnlyLatin1Characters) {
    AddCorvane();
    OpenProfilePage();
    // A kept value of 0 means the handler swallowed the key. The letter U+00E9 is within Latin-1
    // and stays, the euro sign and the Chinese character are beyond 0xFF and go. Backspace, 8,
    // must pass or the field could not be edited, while the control character U+0085 is dropped
    // although it is below 0x100.
    struct Case {
        char32_t typed, kept;
    } cases[] = {{U'a', U'a'}, {U'\u00e9', U'\u00e9'}, {U'\u20ac', 0}, {U'\u4e2d', 0}, {8, 8}, {U'\u0085', 0}};
    for (const Case& c : cases) {
        // The handler changes the key in place, so it gets a copy and the row keeps what was typed
        // for the failure message.
        char32_t key = c.typed;
        MouseSettingsPage->Profile0NameBox->OnKeyPress(MouseSettingsPage->Profile0NameBox, key);
        EXPECT_EQ(key, c.kept) << uint32_t(c.typed);
    }
    EXPECT_EQ(MouseSettingsPage->Profile0NameBox->MaxLength, 12);
}
