// The settings page's first read of each model and the three tile refreshes.
#include <filesystem>

#include "SettingsFixture.h"
#include "shell/app/BusyIndicator.h"
#include "support/ProgramFiles.h"
#include "support/WaitFor.h"

using testsupport::SettingsFixture;

namespace {

// Adds only a language-file builder to SettingsFixture. Its tests set up the simulated mouse and
// language file first, then detect and open, and read the result from the captions, picture files
// and fields of the pages. Anything the page should pick up must be in place before Detect(),
// because the first read happens when the page opens.
class Load : public SettingsFixture {
protected:
    // Sections set0..set7 of a model naming their own pictures and names.
    static std::string OwnSections(const std::string& model) {
        // For model "TORQEN" and n = 4 this yields the section [TORQEN-set4] with Picture=p4.png,
        // Picture1=p4b.png and Name=name4, so a tile that reads the wrong section shows a number
        // that gives it away.
        std::string lines;
        for (int n = 0; n < 8; ++n) {
            const std::string s = std::to_string(n);
            lines += "[" + model + "-set" + s + "]\nPicture=p" + s + ".png\nPicture1=p" + s + "b.png\nName=name" + s +
                     "\n";
        }
        return lines;
    }
};

constexpr vcl::TColor kHighlight = vcl::TColor(0x006CEC);

}  // namespace

// Four models times three language sources make twelve passes. Only the Own pass sets `sections`,
// so the None and Shipped passes share the same expected values: the built-in pictures and names
// have to agree with those the shipped language file leads to.
TEST_F(Load, EachModelShowsItsTilesWithAndWithoutItsSections) {
    enum Texts { None, Own, Shipped };
    for (const std::string m : {"CORVANE Q3", "TORQEN", "DRAVOLK", "VESPRIL"}) {
        for (Texts texts : {None, Own, Shipped}) {
            SCOPED_TRACE(m + (texts == None ? " without sections" : texts == Own ? " with sections" : " shipped"));
            const bool sections = texts == Own;
            Reset();
            AddModel(m);
            if (texts == Shipped) {
                // The shipped text is copied into the test folder and opened as language 0. It
                // must not be empty, since an empty file would silently turn this pass into a
                // second run of the one without sections.
                const std::string shipped = testsupport::ShippedLanguageFile();
                ASSERT_FALSE(shipped.empty());
                dir.Write("Mappingdefault.ini", shipped);
                shell::OpenLanguage(0);
            } else {
                Language(sections ? OwnSections(m) : "");
            }
            DetectAndOpen();
            // The expectations below branch on `m`, so a wrongly detected model has to stop the
            // test here instead of failing in many misleading places.
            ASSERT_EQ(Model(), m);
            // These two models share one tile layout: Tile5 is the memory tile and Tile6 the light
            // tile. On the other two, Tile6 is the memory tile and Tile5 depends on the model.
            const bool memory = m == "CORVANE Q3" || m == "TORQEN";
            const bool vespril = m == "VESPRIL";
            // Gives the picture expected on the tile of section n. In the Own pass pic(5,
            // "mem.png") is the model's p5.png, in the other passes its mem.png. name() below
            // makes the same choice for captions.
            auto pic = [&](int n, const char* fallback) {
                return ModelPicture(sections ? "p" + std::to_string(n) + ".png" : fallback);
            };
            auto name = [&](int n, const char* fallback) {
                return sections ? "name" + std::to_string(n) : std::string(fallback);
            };
            EXPECT_EQ(File(MouseSettingsPage->ProfileTile),
                      ModelPicture("red.png"));  // profile 0's colour replaces set 0
            EXPECT_EQ(File(MouseSettingsPage->DpiTile), pic(1, "DPIa.bmp"));
            EXPECT_EQ(File(MouseSettingsPage->WheelTile), pic(2, "wheel.bmp"));
            EXPECT_EQ(File(MouseSettingsPage->ReportRateTile), pic(3, "rate.bmp"));
            EXPECT_EQ(MouseSettingsPage->ProfileTileCaption->Caption(), name(0, "PROFILE SETTING"));
            EXPECT_EQ(MouseSettingsPage->DpiTileCaption->Caption(), name(1, "SENIOR SETTING"));
            EXPECT_EQ(MouseSettingsPage->WheelTileCaption->Caption(), name(2, "WHEEL SETTING"));
            EXPECT_EQ(MouseSettingsPage->ReportRateTileCaption->Caption(), name(3, "REPORT RATE SETTING"));
            EXPECT_EQ(MouseSettingsPage->DpiTileStage->Caption(), "DPI STAGE:1(X:800Y:800)");
            EXPECT_EQ(MouseSettingsPage->ReportRateTileValue->Caption(), "1000Hz");
            if (memory) {
                EXPECT_EQ(File(MouseSettingsPage->Tile5), pic(4, "mem.png"));
                EXPECT_EQ(MouseSettingsPage->Tile5Caption->Caption(), name(4, "MEMORY SETTING"));
                EXPECT_FALSE(MouseSettingsPage->Tile5SecondLine->Visible);
                EXPECT_EQ(File(MouseSettingsPage->Tile6), pic(5, "Light-setting.png"));
                EXPECT_EQ(MouseSettingsPage->Tile6Caption->Caption(), name(5, "Head Light"));
                // The three tiles without a function here show the plain base picture, which lies
                // with the device pictures and not with those of the model. The other models leave
                // EmptyTile with no picture at all.
                for (vcl::TImage* empty :
                     {MouseSettingsPage->CoolDownTile, MouseSettingsPage->IdConnectTile, MouseSettingsPage->EmptyTile})
                    EXPECT_EQ(File(empty), DevicePicture("Model-Base-001.png"));
                EXPECT_FALSE(MouseSettingsPage->CoolDownTileCaption->Visible);
                EXPECT_FALSE(MouseSettingsPage->IdConnectTileCaption->Visible);
            } else {
                EXPECT_EQ(File(MouseSettingsPage->Tile6), pic(5, "mem.png"));
                EXPECT_EQ(MouseSettingsPage->Tile6Caption->Caption(), name(5, "MEMORY SETTING"));
                EXPECT_EQ(File(MouseSettingsPage->EmptyTile), "");
                EXPECT_TRUE(MouseSettingsPage->Tile5SecondLine->Visible);
            }
            // The VESPRIL writes the name of Tile5 on the second line and hides the first caption.
            // The DRAVOLK branch below needs both lines: the name in Tile5Caption and the current
            // hand in Tile5SecondLine.
            if (vespril) {
                EXPECT_EQ(File(MouseSettingsPage->Tile5), pic(4, "logo.bmp"));
                EXPECT_EQ(MouseSettingsPage->Tile5SecondLine->Caption(), name(4, "LOGO EDITOR"));
                EXPECT_FALSE(MouseSettingsPage->Tile5Caption->Visible);
                EXPECT_EQ(File(MouseSettingsPage->CoolDownTile), pic(6, "countdown.bmp"));  // each tile its own picture
                EXPECT_EQ(File(MouseSettingsPage->IdConnectTile), pic(7, "idconnect.bmp"));
                EXPECT_EQ(MouseSettingsPage->CoolDownTileCaption->Caption(), name(6, "Cool Down Counter"));
                EXPECT_EQ(MouseSettingsPage->IdConnectTileCaption->Caption(), name(7, "ID connect"));
                // The list type is spelled out because tiles and captions are different control
                // classes. A bare braced list needs one element type, so the loop would not
                // compile.
                for (vcl::TControl* shown : std::initializer_list<vcl::TControl*>{
                         MouseSettingsPage->CoolDownTile, MouseSettingsPage->IdConnectTile,
                         MouseSettingsPage->CoolDownTileCaption, MouseSettingsPage->IdConnectTileCaption})
                    EXPECT_TRUE(shown->Visible);
            } else if (!memory) {
                EXPECT_EQ(File(MouseSettingsPage->Tile5), pic(4, "rhand.bmp"));  // right-handed
                // This text stays the same in the Own pass too: OwnSections() gives the tile a
                // name but no word for the hand, which comes from another section, as
                // ShowHandednessPicksPictureAndTexts shows.
                EXPECT_EQ(MouseSettingsPage->Tile5SecondLine->Caption(), "RIGHT HAND");
                EXPECT_EQ(MouseSettingsPage->Tile5Caption->Caption(), name(4, "HAND SETTING"));
                EXPECT_TRUE(MouseSettingsPage->Tile5Caption->Visible);
                for (vcl::TControl* hidden : std::initializer_list<vcl::TControl*>{
                         MouseSettingsPage->CoolDownTile, MouseSettingsPage->IdConnectTile,
                         MouseSettingsPage->CoolDownTileCaption, MouseSettingsPage->IdConnectTileCaption})
                    EXPECT_FALSE(hidden->Visible);
            }
            EXPECT_EQ(File(MouseSettingsPage->MouseBanner), DevicePicture(m + "b.png"));
            EXPECT_EQ(MouseSettingsPage->Loaded, 1);
        }
    }
}

// Fills the mouse's memory before detection and checks what the page makes of it. The block of
// profile p starts at 16 + 96 * p, with the enable byte first, the colour at offset 3 and the name
// at offset 14. The name of profile 4 therefore lies at 30 + 384 = 414.
TEST_F(Load, AMemoryImageMouseGivesStagesRateStatusColoursNamesAndEnables) {
    auto mouse = AddCorvane();
    // Four X, Y pairs, one byte each, counted in steps of 50: the second pair, 16 and 16, stands
    // for 800 by 800.
    mouse->Load(4, {10, 12, 16, 16, 30, 31, 40, 41});
    mouse->Load(15, {0x25});  // bits 4..6: code 2, divisor 3; the other bits are not the rate's
    // A colour packs two bits for each part, red lowest. 0x38 is binary 00 11 10 00, which read
    // from the right gives red 0, green 2, blue 3.
    mouse->Load(16 + 96 * 1 + 3, {0x38});  // profile 1: (0, 2, 3)
    mouse->Load(16 + 96 * 2 + 3, {0x30});  // profile 2: (0, 0, 3)
    mouse->Load(16 + 96 * 3, {0x92});      // profile 3 disabled
    mouse->Load(30, {'C', 'a', 'f', 0xE9, 0});  // Latin-1
    // Fills the whole name field with 0xFF. Taken as Latin-1 text that would be eighteen letters,
    // so the expected empty name shows that such a field counts as having no name.
    std::vector<uint8_t> erased(18, 0xFF);
    mouse->Load(30 + 96 * 1, erased);
    mouse->Load(30 + 96 * 4,
                {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I'});
    // Both buttons are pressed before the page opens, so stage 1 and profile 2 can only come from
    // the status that the first read fetches.
    mouse->PressDpiButton(1);
    mouse->PressProfileButton(2);
    DetectAndOpen();

    const int stages[4][3] = {{10, 12, 50}, {16, 16, 50}, {30, 31, 50}, {40, 41, 50}};
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(MouseSettingsPage->DpiStages[s].X, stages[s][0]) << s;
        EXPECT_EQ(MouseSettingsPage->DpiStages[s].Y, stages[s][1]) << s;
        EXPECT_EQ(MouseSettingsPage->DpiStages[s].Step, stages[s][2]) << s;
    }
    // The rate shown is 1000 divided by the divisor, without the fraction: 1000 / 3 gives 333Hz.
    EXPECT_EQ(MouseSettingsPage->ReportDivisor, 3);
    EXPECT_EQ(MouseSettingsPage->ReportRateTileValue->Caption(), "333Hz");
    EXPECT_EQ(ButtonPage->DpiStage, 1);
    // Stages count from 0 inside and from 1 on the page, so stage 1 reads as 2. Its values are 16
    // * 50 = 800.
    EXPECT_EQ(MouseSettingsPage->DpiTileStage->Caption(), "DPI STAGE:2(X:800Y:800)");
    EXPECT_EQ(MouseSettingsPage->Stage1Caption->Font->Color, kHighlight);
    EXPECT_EQ(MouseSettingsPage->Stage0Caption->Font->Color, vcl::clGray);
    EXPECT_EQ(File(MouseSettingsPage->DpiTile), ModelPicture("DPIb.bmp"));
    // The maximum is held in DPI, not in steps: 80 steps of 50 make 4000.
    EXPECT_EQ(MouseSettingsPage->DpiMaximum, 80 * 50);
    EXPECT_EQ(ButtonPage->ActiveProfile, 2);
    EXPECT_EQ(ButtonPage->ActiveProfile, 2);
    EXPECT_EQ(MouseSettingsPage->ProfileCount, 5);
    EXPECT_EQ(File(MouseSettingsPage->ProfileTile), ModelPicture("blue.png"));  // the active profile's colour
    EXPECT_EQ(ButtonPage->Profiles[1].Green, 2);
    EXPECT_EQ(ButtonPage->Profiles[1].Blue, 3);
    // The byte 0xE9 has to be converted from Latin-1, and the zero after it ends the name.
    EXPECT_EQ(ButtonPage->Profiles[0].Name, "Caf\u00e9");
    EXPECT_EQ(ButtonPage->Profiles[1].Name, "");  // erased
    EXPECT_EQ(ButtonPage->Profiles[4].Name, "1234567890ABCDEFGH");  // 18 bytes at most
    EXPECT_EQ(MouseSettingsPage->Profile0NameBox->Text(), "Caf\u00e9");
    // Only profile 3 was given a byte that disables it. The others keep what the simulated mouse
    // holds by default, which must read as enabled.
    const uint8_t enabled[5] = {1, 1, 1, 0, 1};
    vcl::TImage* const veils[5] = {MouseSettingsPage->Profile0Veil, MouseSettingsPage->Profile1Veil,
                                   MouseSettingsPage->Profile2Veil, MouseSettingsPage->Profile3Veil,
                                   MouseSettingsPage->Profile4Veil};
    vcl::TImage* const ticks[5] = {MouseSettingsPage->Profile0EnableTick, MouseSettingsPage->Profile1EnableTick,
                                   MouseSettingsPage->Profile2EnableTick, MouseSettingsPage->Profile3EnableTick,
                                   MouseSettingsPage->Profile4EnableTick};
    for (int p = 0; p < 5; ++p) {
        EXPECT_EQ(ButtonPage->ProfileEnabled[p], enabled[p]) << p;
        EXPECT_FALSE(veils[p]->Visible) << p;  // a veil belongs to the profile page
        EXPECT_EQ(File(ticks[p]), DevicePicture(enabled[p] ? "hook.png" : "nhook.png")) << p;
    }
    // Opening the profile page is what brings up the veils, and only over disabled profiles: here
    // just the one of profile 3. The tick pictures were already right before the click.
    MouseSettingsPage->ProfileTileClick(nullptr);
    for (int p = 0; p < 5; ++p) EXPECT_EQ(veils[p]->Visible, !enabled[p]) << p;
}

TEST_F(Load, AReportedStageShowsAtOnceAndOneOutsideTheTableShowsNoValues) {
    auto mouse = AddCorvane();
    mouse->PressDpiButton(2);
    DetectAndOpen();
    EXPECT_EQ(MouseSettingsPage->Stage2Caption->Font->Color, kHighlight);
    EXPECT_EQ(File(MouseSettingsPage->DpiTile), ModelPicture("DPIc.bmp"));
    EXPECT_EQ(MouseSettingsPage->DpiTileStage->Caption(), "DPI STAGE:3(X:2400Y:2400)");

    // The status now names a stage that the table of four does not have. Loaded must be cleared as
    // well, since it marks the page as already read and Open() is meant to read the mouse again.
    mouse->SetStatusStage(7);
    MouseSettingsPage->Loaded = 0;
    Open();
    EXPECT_EQ(ButtonPage->DpiStage, 7);
    for (vcl::TLabel* l : {MouseSettingsPage->Stage0Caption, MouseSettingsPage->Stage1Caption,
                           MouseSettingsPage->Stage2Caption, MouseSettingsPage->Stage3Caption})
        EXPECT_EQ(l->Font->Color, vcl::clGray);
    EXPECT_EQ(File(MouseSettingsPage->DpiTile), DevicePicture("Model-Base-001.png"));
    // The stage number is kept and shown as 7 + 1 = 8, but the X and Y part is left out because
    // there is no table entry to take it from.
    EXPECT_EQ(MouseSettingsPage->DpiTileStage->Caption(), "DPI STAGE:8");
}

// Unlike a DPI stage, which keeps its reported number even outside the table, a profile number
// outside 0 to 4 is replaced by 0, and the tile takes the colour of profile 0.
TEST_F(Load, AnActiveProfileOutsideTheFiveIsTakenAsTheFirst) {
    auto mouse = AddTorqen();
    mouse->PressProfileButton(9);
    DetectAndOpen();
    EXPECT_EQ(ButtonPage->ActiveProfile, 0);
    EXPECT_EQ(ButtonPage->ActiveProfile, 0);
    EXPECT_EQ(File(MouseSettingsPage->ProfileTile), ModelPicture("red.png"));
}

// Covers the special values of a command mouse's stage. X is 20 * 3 / 2 = 30. Y is 0 and so takes
// the plain X of 20, without the X factor. The step of 0 becomes 100, which gives 3000 by 2000 in
// the caption.
TEST_F(Load, ACommandMouseGivesItsStagesRateHandAndAtMostEightProfiles) {
    auto mouse = AddDravolk();
    sim::CommandMouse::Stage stage;
    stage.x = 20;
    stage.y = 0;     // as X
    stage.step = 0;  // 100
    stage.xNum = 3;
    stage.xDen = 2;
    mouse->SetStage(1, stage);
    mouse->SetSettingsByte(0x80);  // left-handed, no rate
    mouse->SetProfileCount(12);
    mouse->PressDpiButton(1);
    Language("[DRAVOLK-DPIdefault]\nmax=12000\n");
    Detect();
    // Detection and opening are separate here so that a marker can be planted between them. A
    // mouse that reports no rate gives divisor 0, and the caption must then stay untouched;
    // dividing by it is no option.
    MouseSettingsPage->ReportRateTileValue->Caption = "earlier";
    Open();

    EXPECT_EQ(MouseSettingsPage->DpiStages[1].X, 30);
    EXPECT_EQ(MouseSettingsPage->DpiStages[1].Y, 20);
    EXPECT_EQ(MouseSettingsPage->DpiStages[1].Step, 100);
    EXPECT_EQ(ButtonPage->DpiStage, 1);
    EXPECT_EQ(MouseSettingsPage->DpiTileStage->Caption(), "DPI STAGE:2(X:3000Y:2000)");
    EXPECT_EQ(MouseSettingsPage->ReportDivisor, 0);
    EXPECT_EQ(MouseSettingsPage->ReportRateTileValue->Caption(), "earlier");
    EXPECT_EQ(MouseSettingsPage->DpiMaximum, 12000);
    EXPECT_EQ(File(MouseSettingsPage->Tile5), ModelPicture("lhand.bmp"));
    EXPECT_EQ(MouseSettingsPage->Tile5SecondLine->Caption(), "LEFT HAND");
}

TEST_F(Load, ACommandReadAsksForEachThingOnce) {
    auto mouse = AddDravolk();
    mouse->SetProfileCount(12);
    Detect();
    MouseSettingsPage->DeviceSlot = 0;
    // Drops the requests of the detection, so that the counts below cover the timer's read alone.
    ClearLog();
    // The comma expression enables the timer first and then yields it as the argument, since
    // FireTimer() is meant for a timer that is running.
    ASSERT_TRUE(testsupport::FireTimer((MouseSettingsPage->LoadTimer->Enabled = true, MouseSettingsPage->LoadTimer)));
    EXPECT_EQ(Sent("00 01 03 01").size(), 1u);  // feature flags
    EXPECT_EQ(Sent("00 01 03 00").size(), 4u);  // stages
    EXPECT_EQ(Sent("00 01 04 00").size(), 4u);  // their factors
    EXPECT_EQ(Sent("00 01 06").size(), 8u);     // colours: 12 reported, 8 kept
    EXPECT_EQ(Sent("00 01 0B").size(), 2u);     // rate, then hand
}

TEST_F(Load, TheTimerRunsOnceBehindTheBusyWindow) {
    // Links the program's own "loading" folder into the test folder, so that the busy window finds
    // its files there.
    std::filesystem::create_symlink(testsupport::ProgramDir() / "loading", dir / "loading");
    AddVespril();
    Detect();
    MouseSettingsPage->LoadTimer->Enabled = true;
    ASSERT_TRUE(testsupport::FireTimer(MouseSettingsPage->LoadTimer));
    // The timer switches itself off. Were it left on, the whole read would start again at the next
    // interval.
    EXPECT_FALSE(MouseSettingsPage->LoadTimer->Enabled);
    EXPECT_EQ(MouseSettingsPage->Loaded, 1);
    // The busy window may still be closing when the timer's handler returns, so its count is
    // polled and not checked at once.
    EXPECT_TRUE(testsupport::WaitFor([] { return shell::BusyIndicator::Count() == 0; }));
}

TEST_F(Load, WithoutAMouseTheLoadSendsNothingAndStillEnds) {
    for (bool memory : {true, false}) {
        SCOPED_TRACE(memory ? "memory-image" : "command");
        Reset();
        // The casts to void give both branches one type and drop the returned handles, which this
        // test does not need.
        memory ? (void)AddCorvane() : (void)AddDravolk();
        Detect();
        // The mouse goes only after detection, so the page still knows its model but has no
        // device. The pointer is cleared right after the delete because the load looks at it.
        delete HomePage->MouseDevice;
        HomePage->MouseDevice = nullptr;
        ClearLog();
        MouseSettingsPage->LoadTimer->Enabled = true;
        ASSERT_TRUE(testsupport::FireTimer(MouseSettingsPage->LoadTimer));
        EXPECT_EQ(MouseSettingsPage->Loaded, 1);
        EXPECT_TRUE(Sent().empty());
        EXPECT_EQ(ButtonPage->Driver, nullptr);
    }
}

// Calls the refresh directly with stages inside and outside the table. The number in the caption
// is always the stage plus one, so -1 reads as 0; only stages 0 to 3 add values, a picture of
// their own and a lit label.
TEST_F(Load, ShowDpiStageHighlightsPictureAndCaption) {
    AddCorvane();
    DetectAndOpen();
    struct Case {
        int stage;
        const char* picture;  // empty: the empty tile
        const char* caption;
        int lit;  // label lit, -1 none
    } cases[] = {
        {0, "DPIa.bmp", "DPI STAGE:1(X:800Y:800)", 0},   {1, "DPIb.bmp", "DPI STAGE:2(X:1600Y:1600)", 1},
        {2, "DPIc.bmp", "DPI STAGE:3(X:2400Y:2400)", 2}, {3, "DPId.bmp", "DPI STAGE:4(X:3200Y:3200)", 3},
        {7, "", "DPI STAGE:8", -1},                       {-1, "", "DPI STAGE:0", -1},
    };
    vcl::TLabel* const labels[4] = {MouseSettingsPage->Stage0Caption, MouseSettingsPage->Stage1Caption,
                                    MouseSettingsPage->Stage2Caption, MouseSettingsPage->Stage3Caption};
    for (const Case& c : cases) {
        MouseSettingsPage->ShowDpiStage(c.stage);
        EXPECT_EQ(ButtonPage->DpiStage, c.stage);
        EXPECT_EQ(File(MouseSettingsPage->DpiTile),
                  *c.picture ? ModelPicture(c.picture) : DevicePicture("Model-Base-001.png"))
            << c.stage;
        EXPECT_EQ(MouseSettingsPage->DpiTileStage->Caption(), c.caption);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(labels[k]->Font->Color, k == c.lit ? kHighlight : vcl::clGray) << c.stage;
        // DpiRefreshing has to be back at 0 after every call, also for the stages without a table
        // entry.
        EXPECT_EQ(MouseSettingsPage->DpiRefreshing, 0);
    }
    EXPECT_TRUE(Sent().empty());
}

TEST_F(Load, ShowProfileColourPicksTheTilePicture) {
    AddVespril();
    DetectAndOpen();
    // Red 3 and red 2 both give red.png, while green 3 or green 2 beside blue 3 tell sblue.png
    // from lblue.png. Mixtures without a picture, such as 1, 1, 1, fall back to black.png.
    struct Case {
        int profile;
        uint8_t r, g, b;
        const char* picture;
    } cases[] = {
        {0, 3, 0, 0, "red.png"},     {0, 2, 0, 0, "red.png"},          {1, 0, 3, 0, "green.png"},
        {2, 0, 0, 3, "blue.png"},    {3, 1, 0, 3, "purple.png"},       {4, 3, 3, 0, "orange.png"},
        {5, 0, 3, 3, "sblue.png"},   {6, 0, 2, 3, "lblue.png"},        {7, 3, 3, 3, "yellowgreen.png"},
        {0, 3, 0, 3, "megenta.png"}, {1, 1, 1, 1, "black.png"},        {2, 0, 0, 0, "black.png"},
        {9, 3, 0, 0, "black.png"},   {-1, 3, 0, 0, "black.png"},
    };
    for (const Case& c : cases) {
        // Profiles 9 and -1 test the refresh with a number out of range, so they must not be used
        // as an index here. They end up black although their row says red.
        if (c.profile >= 0 && c.profile < 8) {
            ButtonPage->Profiles[c.profile].Red = c.r;
            ButtonPage->Profiles[c.profile].Green = c.g;
            ButtonPage->Profiles[c.profile].Blue = c.b;
        }
        MouseSettingsPage->ShowProfileColour(c.profile);
        // The colour parts are cast to int for the message because a uint8_t would be printed as a
        // character.
        EXPECT_EQ(File(MouseSettingsPage->ProfileTile), ModelPicture(c.picture))
            << c.profile << " " << int(c.r) << int(c.g) << int(c.b);
    }
}

// In set4, Picture is the right hand and Picture1 the left. The language file has a word for the
// left hand only, so the right one keeps its built-in text. The case of -3 shows that any value
// but 0 means left.
TEST_F(Load, ShowHandednessPicksPictureAndTexts) {
    AddDravolk();
    Language("[DRAVOLK-set4]\nPicture=right.png\nPicture1=left.png\nName=HAND\n[ButtonHint]\nL=LINKS\n");
    DetectAndOpen();
    struct Case {
        int left;
        const char* picture;
        const char* text;
    } cases[] = {{1, "left.png", "LINKS"}, {0, "right.png", "RIGHT HAND"}, {-3, "left.png", "LINKS"}};
    for (const Case& c : cases) {
        MouseSettingsPage->ShowHandedness(c.left);
        EXPECT_EQ(File(MouseSettingsPage->Tile5), ModelPicture(c.picture)) << c.left;
        EXPECT_EQ(MouseSettingsPage->Tile5SecondLine->Caption(), c.text) << c.left;
        EXPECT_EQ(MouseSettingsPage->Tile5Caption->Caption(), "HAND");
        EXPECT_TRUE(MouseSettingsPage->Tile5Caption->Visible);
    }
}
