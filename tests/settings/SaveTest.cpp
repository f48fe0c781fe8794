// SAVE and DEFAULT on each sub-page.
#include <QApplication>
#include <filesystem>

#include "SettingsFixture.h"
#include "shell/app/BusyIndicator.h"
#include "support/ProgramFiles.h"
#include "support/WaitFor.h"

using testsupport::SettingsFixture;

namespace {

// Opens a sub-page on an emulated mouse, changes something, then calls the SAVE or DEFAULT handler
// and checks three places: the page's controls, the button page's profile data and the requests
// the mouse received. The request log is shared with detection and loading, so tests that count or
// order requests clear it just before the click. Tests that go through several models call Reset
// between them, which deletes the pages and removes the mice but keeps the temporary folder.
class Save : public SettingsFixture {
protected:
    void ClickSave() {
        MouseSettingsPage->SaveButton->Font->Color = vcl::clWhite;  // as after a key or the pointer on it
        MouseSettingsPage->SaveClick(nullptr);
    }
    // Copies the range, so the result stays valid when the mouse's memory changes later. The
    // caller must keep at + count within the memory, as nothing is checked here.
    static std::vector<uint8_t> Bytes(const std::vector<uint8_t>& memory, int at, int count) {
        return {memory.begin() + at, memory.begin() + at + count};
    }
};

}  // namespace

TEST_F(Save, WithAPaletteOpenNothingHappens) {
    // The fixture points the program folder at a temporary one, so the loading pictures have to be
    // linked in before the pages are made.
    std::filesystem::create_symlink(testsupport::ProgramDir() / "loading", dir / "loading");
    AddDravolk();
    DetectAndOpen();
    MouseSettingsPage->ProfileTileClick(nullptr);
    MouseSettingsPage->ColourChangeClick(MouseSettingsPage->Profile0ColourChange);
    // Without this wait the indicator of the page's first load could still be counted below, and
    // the check for 0 after SAVE would fail for the wrong reason.
    ASSERT_TRUE(testsupport::WaitFor([] { return shell::BusyIndicator::Count() == 0; }));  // the load's
    ClearLog();
    ClickSave();
    // A refused SAVE shows in three ways: no busy window, no request, and the sub-page still open.
    EXPECT_EQ(shell::BusyIndicator::Count(), 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(MouseSettingsPage->SubPage->Visible);
    // Without the palette: the busy window comes and goes.
    MouseSettingsPage->TenColourClick(MouseSettingsPage->TenColour0);
    ClickSave();
    EXPECT_FALSE(MouseSettingsPage->SubPage->Visible);
    EXPECT_FALSE(MouseSettingsPage->CancelButton->Visible);  // the grid, without the sub-page's CANCEL
    EXPECT_EQ(MouseSettingsPage->PageType, 1);
    EXPECT_TRUE(testsupport::WaitFor([] { return shell::BusyIndicator::Count() == 0; }));
}

TEST_F(Save, CommandMiceGetTheirNamesAndStoreLast) {
    auto mouse = AddDravolk();
    DetectAndOpen();
    MouseSettingsPage->ProfileTileClick(nullptr);
    // The five boxes cover the cases of a name: dots alone are stored as an empty name, an empty
    // box stays empty, and twelve characters arrive uncut.
    MouseSettingsPage->Profile0NameBox->Text = "....";
    MouseSettingsPage->Profile1NameBox->Text = "";
    MouseSettingsPage->Profile2NameBox->Text = "Neo";
    MouseSettingsPage->Profile3NameBox->Text = "\u00c9mile";  // one Latin-1 byte
    MouseSettingsPage->Profile4NameBox->Text = "123456789012";
    ClearLog();
    // The tabs are hidden by hand so that finding one visible after SAVE proves that SAVE showed
    // it.
    HideButtonPageTabs();
    ClickSave();
    EXPECT_EQ(mouse->ProfileName(0), "");
    EXPECT_EQ(mouse->ProfileName(1), "");
    EXPECT_EQ(mouse->ProfileName(2), "Neo");
    // The hex escape ends before the m, which is no hex digit, so the expected name is the single
    // byte C9 followed by "mile".
    EXPECT_EQ(mouse->ProfileName(3), "\xC9mile");
    EXPECT_EQ(mouse->ProfileName(4), "123456789012");
    EXPECT_EQ(mouse->StoreSettingsCount(), 1);
    // Has to stop the test when nothing was sent, because back() on an empty vector is undefined.
    ASSERT_FALSE(Sent().empty());
    // rfind with position 0 can match only at the start, so this asks whether the last request
    // begins with the store command. A store sent before the names would fail here.
    EXPECT_EQ(Sent().back().rfind("00 01 02", 0), 0u) << Sent().back();
    EXPECT_TRUE(ButtonPage->ProfileTab(0)->Visible);  // the button page shows the enabled profiles' tabs again

    // The second half needs fresh pages and an empty backend, so that the VESPRIL is the mouse
    // opened in slot 0.
    Reset();
    auto vespril = AddVespril();
    DetectAndOpen();
    MouseSettingsPage->ProfileTileClick(nullptr);
    MouseSettingsPage->Profile2NameBox->Text = "Neo";
    // The VESPRIL is a command mouse too, but SAVE on its profile page sends the store without any
    // name, even though a box was edited.
    ClearLog();
    ClickSave();
    EXPECT_TRUE(Sent("00 02").empty());  // no name written
    EXPECT_EQ(vespril->StoreSettingsCount(), 1);
    EXPECT_EQ(Sent().back().rfind("00 01 02", 0), 0u);
}

TEST_F(Save, MemoryImageMiceGetFiveNameBlocksAndOnlyTorqenTheStore) {
    for (const std::string model : {"CORVANE Q3", "TORQEN"}) {
        SCOPED_TRACE(model);
        Reset();
        auto mouse = AddMemoryMouse(model == "TORQEN" ? 6 : 3, model == "TORQEN" ? 1 : 0);
        // Fills the first name block with x, so the zeros expected after the name must have been
        // written by SAVE and were not there before.
        mouse->Load(30, std::vector<uint8_t>(18, 'x'));
        DetectAndOpen();
        MouseSettingsPage->ProfileTileClick(nullptr);
        MouseSettingsPage->Profile0NameBox->Text = "ABCDEFGHIJKL";
        MouseSettingsPage->Profile1NameBox->Text = "b";
        ClearLog();
        ClickSave();
        // A block is 18 bytes: the twelve letters and six zeros.
        const std::vector<uint8_t> first = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I',
                                            'J', 'K', 'L', 0,   0,   0,   0,   0,   0};
        EXPECT_EQ(Bytes(mouse->Memory(), 30, 18), first);
        // Name blocks lie 96 bytes apart: the second starts at 30 + 96 = 126, and the other three
        // at 222, 318 and 414.
        EXPECT_EQ(Bytes(mouse->Memory(), 126, 2), (std::vector<uint8_t>{'b', 0}));
        for (int at : {222, 318, 414}) EXPECT_EQ(mouse->Memory()[size_t(at)], 'P') << at;  // "PROFILE n"
        // The button page keeps its own copy of the names, which SAVE has to update along with the
        // mouse.
        EXPECT_EQ(ButtonPage->Profiles[0].Name, "ABCDEFGHIJKL");
        EXPECT_TRUE(Sent("00 08").empty());  // no commit follows the names
        EXPECT_TRUE(Sent("00 04 09").empty());
        const bool stores = model == "TORQEN";
        EXPECT_EQ(Sent("00 01 02").size(), stores ? 1u : 0u);
        if (stores) EXPECT_EQ(Sent().back().rfind("00 01 02", 0), 0u);
    }
}

TEST_F(Save, TheWheelPageStoresTheLinesOnlyThere) {
    AddVespril();
    DetectAndOpen();
    // The scroll lines belong to the whole application and outlive this test, so the old value is
    // kept and put back at the end.
    const int before = QApplication::wheelScrollLines();
    MouseSettingsPage->ReportRateTileClick(nullptr);
    ClickSave();
    // SAVE on the report rate page must not create the wheel file; only the later SAVE on the
    // wheel page may.
    EXPECT_FALSE(std::filesystem::exists(dir / "config/KAVROMacro/Wheel.ini"));
    MouseSettingsPage->BackClick(nullptr);
    MouseSettingsPage->WheelTileClick(nullptr);
    MouseSettingsPage->WheelLinesSlider->SetValue(7);
    ClickSave();
    // The value has to reach both the stored setting and the running application.
    EXPECT_EQ(platform::WheelScrollLines(), 7);
    EXPECT_EQ(QApplication::wheelScrollLines(), 7);
    QApplication::setWheelScrollLines(before);
}

TEST_F(Save, TheDpiPageCommitsTheStagesBeforeTheStore) {
    AddDravolk();
    DetectAndOpen();
    MouseSettingsPage->DpiTileClick(nullptr);
    // SentInOrder also compares the number of requests, so those sent while the page was opening
    // must be gone from the log.
    ClearLog();
    ClickSave();
    // Which profiles are off (for the button page's tabs), active profile, commit, store.
    EXPECT_TRUE(SentInOrder({"00 01 08 00 00 00 00 00 13", "00 01 08", "00 08 00", "00 01 02"}));
}

TEST_F(Save, DefaultResetsTheProfilePage) {
    for (const std::string model : {"CORVANE Q3", "TORQEN", "DRAVOLK"}) {
        SCOPED_TRACE(model);
        Reset();
        AddModel(model);
        DetectAndOpen();
        MouseSettingsPage->ProfileTileClick(nullptr);
        // Remembers the colour of profile 2, because DEFAULT resets colours on the CORVANE Q3
        // only; the other two models must keep what they had.
        const uint8_t before[3] = {ButtonPage->Profiles[1].Red, ButtonPage->Profiles[1].Green,
                                   ButtonPage->Profiles[1].Blue};
        // Switches profile 4 off in the page's state alone, without a request, so that DEFAULT has
        // an enable flag and a veil to put right.
        ButtonPage->ProfileEnabled[3] = 0;
        MouseSettingsPage->Profile3Veil->Visible = true;
        MouseSettingsPage->Profile1NameBox->Text = "old";
        ClearLog();
        HideButtonPageTabs();
        MouseSettingsPage->DefaultClick(nullptr);
        if (model == "CORVANE Q3") {
            EXPECT_EQ(ButtonPage->Profiles[1].Red, 3);  // profile 2: red
            EXPECT_EQ(ButtonPage->Profiles[0].Blue, 3);  // profile 1: blue
            EXPECT_EQ(File(MouseSettingsPage->Profile0Colour), ModelPicture("1-blue.jpg"));
            EXPECT_EQ(File(MouseSettingsPage->Profile4Colour), ModelPicture("1-purple.jpg"));
            EXPECT_EQ(Sent("00 04 09").size(), 6u);  // one per colour, one for the enables
        } else {
            EXPECT_EQ(ButtonPage->Profiles[1].Red, before[0]);
            EXPECT_EQ(ButtonPage->Profiles[1].Green, before[1]);
            EXPECT_EQ(ButtonPage->Profiles[1].Blue, before[2]);
            EXPECT_EQ(File(MouseSettingsPage->Profile1Colour), ModelPicture("1-green.jpg"));  // redrawn
            EXPECT_EQ(Sent("00 04 09").size(), 1u);
        }
        EXPECT_EQ(MouseSettingsPage->Profile1NameBox->Text(), "PROFILE 2");
        EXPECT_EQ(ButtonPage->Profiles[1].Name, "PROFILE 2");
        EXPECT_EQ(ButtonPage->ProfileEnabled[3], 1);
        EXPECT_FALSE(MouseSettingsPage->Profile3Veil->Visible);
        // The CORVANE Q3 sends ten byte writes in all and the other models five; taking five off
        // lets one check serve both.
        EXPECT_EQ(Sent("00 05 01").size() - (model == "CORVANE Q3" ? 5u : 0u), 5u);  // 0x12 into each block
        EXPECT_TRUE(ButtonPage->ProfileTab(0)->Visible);  // the button page shows the enabled profiles' tabs again
    }
}

TEST_F(Save, DefaultStagesComeFromTheFileInTheMousesUnits) {
    // Without a usable entry the stage is 1800 DPI in the mouse's own step: 9 x 200 or 36 x 50. A
    // step of 0 in the file is ignored. With step 10, 5000 would be 500 units and is held at 255.
    // Keys count from 0, so "1=400" leaves the first stage at 1800, which is 18 x 100.
    struct Case {
        const char* model;
        const char* section;
        int value, step;
    } cases[] = {
        {"DRAVOLK", "", 9, 200},
        {"CORVANE Q3", "", 36, 50},
        {"DRAVOLK", "[DRAVOLK-DPIdefault]\nstep=0\n", 9, 200},
        {"CORVANE Q3", "[CORVANE Q3-DPIdefault]\nstep=0\n", 36, 50},
        {"DRAVOLK", "[DRAVOLK-DPIdefault]\nstep=10\n0=5000\n", 255, 10},
        {"VESPRIL", "[VESPRIL-DPIdefault]\nstep=100\n1=400\n", 18, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.section);
        Reset();
        AddModel(c.model);
        // Called for an empty section too, since the folder outlives Reset and the previous row's
        // file would otherwise still apply. It comes before the pages are made.
        Language(c.section);
        DetectAndOpen();
        MouseSettingsPage->DpiTileClick(nullptr);
        // Unlocking a stage gives DEFAULT a lock to close and a separate Y slider to hide again.
        MouseSettingsPage->LockClick(MouseSettingsPage->Stage1Lock);  // stage 2 unlocked
        ClearLog();
        MouseSettingsPage->DefaultClick(nullptr);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(MouseSettingsPage->DpiStages[k].Step, c.step) << k;
            EXPECT_EQ(MouseSettingsPage->DpiLocked[k], 1) << k;
            EXPECT_FALSE(MouseSettingsPage->DpiSliders[k][1]->Visible) << k;
        }
        EXPECT_EQ(MouseSettingsPage->DpiStages[0].X, c.value);
        EXPECT_EQ(MouseSettingsPage->DpiStages[0].Y, c.value);
        const std::string v = testsupport::HexOf({uint8_t(c.value)});
        // The first stage is checked with its values, so 36 appears as 24 24. The other three
        // stages are matched by the start of their two requests only, as their values are not in
        // the table. With the single commit at the end that makes 3 + 6 + 1 = 10 requests.
        std::vector<std::string> expected = {"00 09 00 " + v + " " + v, "00 05 02 04", "00 04 01 00 " + v + " " + v};
        for (int k = 1; k < 4; ++k) expected.insert(expected.end(), {"00 09 00", "00 05 02"});
        expected.push_back("00 08 00");
        EXPECT_TRUE(SentInOrder(expected));
    }
}

TEST_F(Save, DefaultOnTheWheelRateAndHeadLightPages) {
    auto mouse = AddCorvane();
    mouse->Load(15, {0x00});
    // Starts at 100 so that the 0 expected after DEFAULT on the head light page is a real change.
    mouse->Load(1, {100});
    DetectAndOpen();
    MouseSettingsPage->WheelTileClick(nullptr);
    MouseSettingsPage->WheelLinesSlider->SetValue(9);
    MouseSettingsPage->DefaultClick(nullptr);
    EXPECT_EQ(MouseSettingsPage->WheelLinesSlider->GetValue(), 3);
    EXPECT_EQ(MouseSettingsPage->WheelLinesValue->Caption(), "3 lines at a time");
    // DEFAULT on the wheel page moves the slider and its caption but writes no file.
    EXPECT_FALSE(std::filesystem::exists(dir / "config/KAVROMacro/Wheel.ini"));
    MouseSettingsPage->BackClick(nullptr);

    MouseSettingsPage->ReportRateTileClick(nullptr);
    MouseSettingsPage->DefaultClick(nullptr);
    // The mouse holds the divisor less one, so divisor 2, which is 500Hz, reads back as code 1.
    EXPECT_EQ(mouse->ReportRateCode(), 1);  // divisor 2
    EXPECT_EQ(MouseSettingsPage->ReportRateValue->Caption(), "500Hz");
    MouseSettingsPage->BackClick(nullptr);

    MouseSettingsPage->Tile6Click(nullptr);
    ClearLog();
    MouseSettingsPage->DefaultClick(nullptr);
    EXPECT_EQ(mouse->LightLevel(), 0);
    EXPECT_EQ(Sent("00 05 01 01 00").size(), 1u);
    // Level 0 in the mouse belongs to slider position 15, so the slider does not show the stored
    // number itself.
    EXPECT_EQ(MouseSettingsPage->WheelLightSlider->GetValue(), 15);
}
