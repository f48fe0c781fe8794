// The profile page: opening per model, palette picks, enables, breathing,
// and the head light page.
#include "SettingsFixture.h"
#include "pages/stubs/StubPage.h"

using testsupport::SettingsFixture;

namespace {

class Profiles : public SettingsFixture {
protected:
    void OpenProfilePage() {
        DetectAndOpen();
        Form8->Image13Click(nullptr);
        ClearLog();
    }
    std::vector<vcl::TEdit*> Names() { return {Form8->Edit1, Form8->Edit2, Form8->Edit3, Form8->Edit4, Form8->Edit5}; }
    std::vector<vcl::TImage*> Colours() {
        return {Form8->Image120, Form8->Image121, Form8->Image122, Form8->Image123, Form8->Image124};
    }
    std::vector<vcl::TImage*> Ticks() {
        return {Form8->Image125, Form8->Image127, Form8->Image128, Form8->Image129, Form8->Image130};
    }
    std::vector<vcl::TImage*> Veils() {
        return {Form8->Image118, Form8->Image148, Form8->Image149, Form8->Image150, Form8->Image151};
    }
    std::vector<vcl::TLabel*> Enables() {
        return {Form8->Label36, Form8->Label37, Form8->Label38, Form8->Label39, Form8->Label40};
    }
};

}  // namespace

TEST_F(Profiles, TheMemoryImagePageShowsNamesBreathingAndAGreySave) {
    auto mouse = AddCorvane();
    mouse->Load(30, {'A', 'l', 'p', 'h', 'a', 0});
    mouse->Load(30 + 96, std::vector<uint8_t>(13, ' '));
    mouse->Load(16 + 96 * 4, {0x92});
    OpenProfilePage();
    EXPECT_EQ(Names()[0]->Text(), "Alpha");
    EXPECT_EQ(Names()[1]->Text(), "PROFILE 2");  // thirteen blanks
    EXPECT_EQ(Names()[2]->Text(), "PROFILE 3");  // empty
    for (vcl::TEdit* name : Names()) {
        EXPECT_TRUE(name->Visible);
        EXPECT_EQ(name->Alignment, vcl::taCenter);
    }
    EXPECT_TRUE(Form8->Label66->Visible);
    EXPECT_EQ(Form8->Label66->Caption(), "Breathing effect");
    EXPECT_EQ(File(Form8->Image1103), DevicePicture("hook.png"));  // breathing on
    EXPECT_EQ(Form8->BreathingText, "ENABLE");
    EXPECT_EQ(Form8->Label31->Font->Color, vcl::clGray);
    EXPECT_TRUE(Veils()[4]->Visible);
    EXPECT_EQ(File(Ticks()[4]), DevicePicture("nhook.png"));
    EXPECT_EQ(File(Colours()[0]), ModelPicture("1-red.jpg"));
    EXPECT_EQ(File(Colours()[4]), ModelPicture("1-sblue.jpg"));
    EXPECT_EQ(File(Form8->Image117), ModelPicture("pbk.png"));
    EXPECT_EQ(Form8->PageType, 1);
    // A grey SAVE does nothing; a key in a name field lets it act.
    Form8->Label31Click(nullptr);
    EXPECT_TRUE(Sent().empty());
    vcl::WORD key = 'X';
    Form8->Edit1->OnKeyDown(Form8->Edit1, key, 0);
    EXPECT_EQ(Form8->Label31->Font->Color, vcl::clWhite);
}

TEST_F(Profiles, CommandMiceShowTheirMaskAndNamesAndVesprilNoNames) {
    {
        auto mouse = AddDravolk();
        mouse->SetDisabledMask(0x04);
        mouse->Load(0xFFB5 + 12, {'B', 'o', 'b', 0});
        OpenProfilePage();
        EXPECT_EQ(Names()[0]->Text(), "PROFILE 1");  // "...."
        EXPECT_EQ(Names()[1]->Text(), "Bob");
        EXPECT_TRUE(Names()[1]->Visible);
        EXPECT_FALSE(Form8->Label66->Visible);
        EXPECT_EQ(Form8->ProfileEnabled[2], 0);
        EXPECT_TRUE(Veils()[2]->Visible);
        EXPECT_EQ(File(Ticks()[2]), DevicePicture("nhook.png"));
        EXPECT_EQ(File(Ticks()[1]), DevicePicture("hook.png"));
    }
    Reset();
    auto vespril = AddVespril();
    vespril->SetBreathing(1);
    OpenProfilePage();
    for (vcl::TEdit* name : Names()) EXPECT_FALSE(name->Visible);
    EXPECT_TRUE(Form8->Label66->Visible);
    EXPECT_EQ(File(Form8->Image1103), DevicePicture("nhook.png"));
    EXPECT_EQ(Form8->BreathingText, "DISABLE");
}

TEST_F(Profiles, APaletteStoresLevelsOnMemoryImageMiceAndSendsTriplesToCommandMice) {
    auto corvane = AddCorvane();
    corvane->Load(19 + 96, {0xC0});
    OpenProfilePage();
    Form8->ColourChangeClick(Form8->Label42);
    EXPECT_TRUE(Form8->Image141->Visible);
    Form8->TenColourClick(Form8->Image141);  // yellowgreen
    EXPECT_EQ(corvane->ColourByte(1), 0xFF);  // (old & 0xC0) | 0x3F
    EXPECT_EQ(corvane->Commits(sim::MemoryImageMouse::Commit::Lighting), 1);
    EXPECT_EQ(File(Colours()[1]), ModelPicture("1-yellowgreen.jpg"));
    EXPECT_EQ(Form8->PaletteOpen, 0);
    EXPECT_FALSE(Form8->Image141->Visible);

    Reset();
    auto dravolk = AddDravolk();
    OpenProfilePage();
    Form8->ColourChangeClick(Form8->Label41);
    Form8->TenColourClick(Form8->Image141);
    EXPECT_EQ(dravolk->ProfileColour(0).r, 1);
    EXPECT_EQ(dravolk->ProfileColour(0).g, 2);
    EXPECT_EQ(dravolk->ProfileColour(0).b, 0);
    EXPECT_EQ(ButtonPage->Profiles[0].Red, 3);
    EXPECT_EQ(ButtonPage->Profiles[0].Green, 3);
    EXPECT_EQ(ButtonPage->Profiles[0].Blue, 3);
    // Read back from the mouse, the triple still stands for yellowgreen.
    Form8->Image116Click(nullptr);
    Form8->Loaded = 0;
    Open();
    EXPECT_EQ(File(Form8->Image13), ModelPicture("yellowgreen.png"));
    Form8->Image13Click(nullptr);
    EXPECT_EQ(File(Colours()[0]), ModelPicture("1-yellowgreen.jpg"));
}

TEST_F(Profiles, EveryVesprilColourShowsItsOwnPicture) {
    auto mouse = AddVespril();
    OpenProfilePage();
    struct Case {
        vcl::TImage* entry;
        int r, g, b;
        const char* page;
        const char* tile;
    } cases[] = {
        {Form8->Image158, 0, 0, 2, "1-blue.jpg", "blue.png"},       {Form8->Image159, 2, 0, 0, "1-red.jpg", "red.png"},
        {Form8->Image160, 0, 2, 0, "1-green.jpg", "green.png"},     {Form8->Image161, 2, 0, 2, "1-magenta.jpg", "megenta.png"},
        {Form8->Image162, 0, 2, 2, "1-sblue.jpg", "sblue.png"},     {Form8->Image163, 2, 2, 0, "1-orange.jpg", "orange.png"},
        {Form8->Image164, 0, 0, 0, "1-black.jpg", "black.png"},
    };
    for (const Case& c : cases) {
        Form8->ColourChangeClick(Form8->Label41);
        EXPECT_TRUE(Form8->Image157->Visible);
        EXPECT_FALSE(Form8->Image135->Visible);
        Form8->SevenColourClick(c.entry);
        EXPECT_EQ(mouse->ProfileColour(0).r, c.r);
        EXPECT_EQ(mouse->ProfileColour(0).g, c.g);
        EXPECT_EQ(mouse->ProfileColour(0).b, c.b);
        EXPECT_EQ(File(Colours()[0]), ModelPicture(c.page));
        Form8->ShowProfileColour(0);
        EXPECT_EQ(File(Form8->Image13), ModelPicture(c.tile));
        EXPECT_FALSE(Form8->Image157->Visible);
    }
}

TEST_F(Profiles, ASecondColourChangeOnlyMovesThePaletteAndOddLevelsShowBlack) {
    AddDravolk();
    OpenProfilePage();
    Form8->ColourChangeClick(Form8->Label41);
    Form8->ColourChangeClick(Form8->Label43);
    EXPECT_EQ(Form8->PaletteProfile, 2);
    EXPECT_EQ(Form8->PaletteOpen, 1);
    EXPECT_TRUE(Sent().empty());
    ButtonPage->Profiles[0].Red = ButtonPage->Profiles[0].Green = ButtonPage->Profiles[0].Blue = 1;
    Form8->ShowProfileColourPicture(0);
    EXPECT_EQ(File(Colours()[0]), ModelPicture("1-black.jpg"));
    // Back closes the palette.
    Form8->Image116Click(nullptr);
    EXPECT_EQ(Form8->PaletteOpen, 0);
    EXPECT_EQ(Form8->PaletteProfile, 99);
    EXPECT_FALSE(Form8->Image135->Visible);
}

TEST_F(Profiles, TheOnlyEnabledProfileStaysOn) {
    auto mouse = AddCorvane();
    for (int p = 1; p < 5; ++p) mouse->Load(16 + 96 * p, {0x92});
    OpenProfilePage();
    ButtonPage->Loaded = 1;
    Form8->EnableClick(Form8->Label36);
    EXPECT_EQ(Form8->ProfileEnabled[0], 1);
    EXPECT_EQ(File(Ticks()[0]), DevicePicture("hook.png"));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(ButtonPage->ActiveProfile, 0);
}

TEST_F(Profiles, DisablingTheActiveProfileMovesToTheNextEnabledOneWhenTheButtonPageIsLoaded) {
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
        mouse->PressProfileButton(c.active);
        OpenProfilePage();
        ButtonPage->Loaded = c.loaded;
        stubs::StubCalls().clear();
        Form8->EnableClick(Enables()[size_t(c.clicked)]);
        EXPECT_EQ(Form8->ProfileEnabled[c.clicked], 0);
        EXPECT_TRUE(Veils()[size_t(c.clicked)]->Visible);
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
        EXPECT_EQ(ButtonPage->ActiveProfile, c.selected >= 0 ? c.selected : c.active);
    }
}

TEST_F(Profiles, BreathingFollowsTheSwitchWithOneLightingCommit) {
    auto mouse = AddCorvane();
    OpenProfilePage();
    Form8->Label66Click(nullptr);
    for (int p = 0; p < 5; ++p) EXPECT_TRUE(mouse->BreathingOff(p)) << p;
    EXPECT_EQ(mouse->Commits(sim::MemoryImageMouse::Commit::Lighting), 1);
    EXPECT_EQ(File(Form8->Image1103), DevicePicture("nhook.png"));
    EXPECT_EQ(Form8->BreathingText, "DISABLE");
    Form8->Image1103->OnClick(Form8->Image1103);
    for (int p = 0; p < 5; ++p) EXPECT_FALSE(mouse->BreathingOff(p)) << p;
    EXPECT_EQ(mouse->Commits(sim::MemoryImageMouse::Commit::Lighting), 2);
    EXPECT_EQ(File(Form8->Image1103), DevicePicture("hook.png"));

    Reset();
    AddVespril();
    OpenProfilePage();
    Form8->Label66Click(nullptr);  // on: switched off with the memory-image requests
    EXPECT_EQ(Sent("00 05 01").size(), 5u);
    EXPECT_EQ(Sent("00 04 09").size(), 1u);
    EXPECT_EQ(Form8->BreathingText, "DISABLE");
}

TEST_F(Profiles, TheHeadLightShowsLevelsAndWritesTheInverse) {
    struct Shown {
        uint8_t stored;
        int level;
    } shown[] = {{0, 15}, {10, 14}, {255, 0}};
    auto mouse = AddCorvane();
    DetectAndOpen();
    for (const Shown& s : shown) {
        mouse->Load(1, {s.stored});
        ClearLog();
        Form8->Image18Click(nullptr);
        EXPECT_EQ(Form8->WheelLightSlider->GetValue(), s.level) << int(s.stored);
        EXPECT_TRUE(Sent("00 05 01").empty());
        Form8->Image116Click(nullptr);
    }
    Form8->Image18Click(nullptr);
    EXPECT_EQ(Form8->PageType, 6);
    EXPECT_EQ(Form8->Label26->Caption(), "Wheel Brightness");
    EXPECT_EQ(File(Form8->Image117), ModelPicture("headlight.PNG"));
    Form8->WheelLightSlider->SetValue(15);
    EXPECT_EQ(mouse->LightLevel(), 0);
    Form8->WheelLightSlider->SetValue(0);
    EXPECT_EQ(mouse->LightLevel(), 255);
    Form8->Image116Click(nullptr);
    EXPECT_FALSE(Form8->WheelLightSlider->Visible);
    EXPECT_FALSE(Form8->Label26->Visible);
}

TEST_F(Profiles, NameFieldsTakeOnlyLatin1Characters) {
    AddCorvane();
    OpenProfilePage();
    struct Case {
        char32_t typed, kept;
    } cases[] = {{U'a', U'a'}, {U'\u00e9', U'\u00e9'}, {U'\u20ac', 0}, {U'\u4e2d', 0}, {8, 8}, {U'\u0085', 0}};
    for (const Case& c : cases) {
        char32_t key = c.typed;
        Form8->Edit1->OnKeyPress(Form8->Edit1, key);
        EXPECT_EQ(key, c.kept) << uint32_t(c.typed);
    }
    EXPECT_EQ(Form8->Edit1->MaxLength, 12);
}
