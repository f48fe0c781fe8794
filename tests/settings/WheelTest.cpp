// Report rate, handedness and the wheel page.
#include <filesystem>

#include "SettingsFixture.h"

using testsupport::SettingsFixture;

namespace {

// Drives the settings page of emulated mice through the report-rate, hand and wheel tiles and
// compares what the page shows with what reached the mouse. A test that needs a certain stored
// state sets it on the mouse before DetectAndOpen, then clicks the tile and moves its slider.
// Outcomes are read from the mouse itself, from the log that Sent filters and ClearLog empties
// between steps, and from started, which holds the companion's command lines. Files written under
// dir supply the stored wheel settings and the companion program.
class Wheel : public SettingsFixture {
protected:
    // The file's presence decides the outcome: with it the wheel page starts Nudgex, without it
    // nothing starts and no message appears.
    void Companion() { dir.Write("Nudgex", "#!/bin/sh\n"); }
    // Takes text rather than a number so that a value that does not parse, such as "many", can be
    // stored too.
    void WheelLines(const std::string& value) {
        dir.Write("config/KAVROMacro/Wheel.ini", "[Wheel]\nScrollLines=" + value + "\n");
    }
};

}  // namespace

// The slider runs against the divisor, at position 9 - divisor: divisor 2 stands at 7 and shows
// 1000 / 2 = 500Hz. The stored code is one less than the divisor.
TEST_F(Wheel, TheRatePageSendsTheRateOnceAndWritesOnlyOnRelease) {
    auto mouse = AddCorvane();
    mouse->Load(15, {0x9A});  // code 1 (divisor 2) among other bits
    DetectAndOpen();
    MouseSettingsPage->ReportRateTileClick(nullptr);
    EXPECT_EQ(MouseSettingsPage->ReportRateSlider->GetValue(), 7);
    EXPECT_EQ(MouseSettingsPage->ReportRateValue->Caption(), "500Hz");
    EXPECT_EQ(File(MouseSettingsPage->SubPageBackground), ModelPicture("report.PNG"));
    EXPECT_EQ(MouseSettingsPage->PageType, 4);
    EXPECT_FALSE(MouseSettingsPage->SaveButton->Visible);
    EXPECT_TRUE(MouseSettingsPage->DefaultButton->Visible);
    EXPECT_EQ(Sent("00 05 01 0F").size(), 1u);  // the rate, sent again
    // The report sent on opening carries the rate already stored, so the byte must come out
    // unchanged.
    EXPECT_EQ(mouse->Active()[15], 0x9A);
    // Drops the report sent on opening, so that the checks below count the drag alone.
    ClearLog();

    vcl::TBitmapSlider* slider = MouseSettingsPage->ReportRateSlider;
    testsupport::Press(slider, QPoint(0, 5));
    testsupport::MoveMouse(slider, QPoint(900, 5), Qt::LeftButton);
    EXPECT_EQ(MouseSettingsPage->ReportRateValue->Caption(), "1000Hz");
    // The caption has already followed the drag, yet the mouse hears nothing until the button is
    // let go.
    EXPECT_TRUE(Sent().empty());
    testsupport::Release(slider, QPoint(900, 5));
    EXPECT_EQ(Sent("00 05 01 0F").size(), 1u);
    EXPECT_EQ(mouse->ReportRateCode(), 0);
    // 0x9A is 1001 1010 and 0x8A is 1000 1010: the code goes from 1 to 0 in bit 4 and nothing else
    // moves.
    EXPECT_EQ(mouse->Active()[15], 0x8A);  // the other bits kept
    MouseSettingsPage->BackClick(nullptr);
    EXPECT_EQ(MouseSettingsPage->ReportRateTileValue->Caption(), "1000Hz");
    for (vcl::TControl* c : MouseSettingsPage->RatePageControls()) EXPECT_FALSE(c->Visible);
}

// This byte holds the hand in its top bit and the divisor below it: 0x83 is 0x80 + 3, shown as
// 333Hz at position 9 - 3 = 6.
TEST_F(Wheel, ACommandMouseTakesTheRateInItsSettingsByte) {
    auto mouse = AddDravolk();
    mouse->SetSettingsByte(0x83);  // left-handed, divisor 3
    DetectAndOpen();
    MouseSettingsPage->ReportRateTileClick(nullptr);
    EXPECT_EQ(MouseSettingsPage->ReportRateSlider->GetValue(), 6);
    EXPECT_EQ(MouseSettingsPage->ReportRateValue->Caption(), "333Hz");
    // Position 1 means divisor 9 - 1 = 8. The byte must keep 0x80, or a change of rate would also
    // switch the hand.
    MouseSettingsPage->ReportRateSlider->SetValue(1);
    EXPECT_EQ(mouse->SettingsByte(), 0x88);
    EXPECT_EQ(MouseSettingsPage->ReportRateValue->Caption(), "125Hz");
}

// A divisor of 0 gives no rate, so the page takes 1 instead. Opening the page is enough to send
// it: the mouse holds 1 afterwards though the slider was not touched.
TEST_F(Wheel, ARateOfZeroOpensAsTheFastest) {
    auto mouse = AddDravolk();
    mouse->SetSettingsByte(0x00);
    DetectAndOpen();
    MouseSettingsPage->ReportRateTileClick(nullptr);
    EXPECT_EQ(MouseSettingsPage->ReportDivisor, 1);
    EXPECT_EQ(MouseSettingsPage->ReportRateValue->Caption(), "1000Hz");
    EXPECT_EQ(mouse->RateDivisor(), 1);
}

// A click flips the top bit alone: 0x82 becomes 0x02, then 0x82 again, with divisor 2 kept
// throughout.
TEST_F(Wheel, TheHandTileSwitchesTheHandAtOnce) {
    auto mouse = AddDravolk();
    mouse->SetSettingsByte(0x82);
    DetectAndOpen();
    EXPECT_EQ(File(MouseSettingsPage->Tile5), ModelPicture("lhand.bmp"));
    EXPECT_EQ(MouseSettingsPage->Tile5SecondLine->Caption(), "LEFT HAND");
    // Set to 1 beforehand so that the 0 found after the click can only come from the click.
    ButtonPage->LeftHanded = 1;
    MouseSettingsPage->Tile5Click(nullptr);
    EXPECT_EQ(mouse->SettingsByte(), 0x02);
    EXPECT_EQ(ButtonPage->LeftHanded, 0);
    EXPECT_EQ(File(MouseSettingsPage->Tile5), ModelPicture("rhand.bmp"));
    EXPECT_EQ(MouseSettingsPage->Tile5SecondLine->Caption(), "RIGHT HAND");
    // The tile acts in place: no sub-page opens, and there is no Cancel to take the change back.
    EXPECT_EQ(MouseSettingsPage->PageType, 0);
    EXPECT_FALSE(MouseSettingsPage->SubPage->Visible);
    EXPECT_FALSE(MouseSettingsPage->CancelButton->Visible);
    MouseSettingsPage->Tile5Click(nullptr);
    EXPECT_EQ(mouse->SettingsByte(), 0x82);
    EXPECT_EQ(ButtonPage->LeftHanded, 1);

    // The pointer is cleared after the delete so that the page finds no mouse rather than a
    // dangling one. The click must then leave hand and picture alone, or the page would show a
    // hand that was not sent.
    delete HomePage->MouseDevice;
    HomePage->MouseDevice = nullptr;
    ClearLog();
    MouseSettingsPage->Tile5Click(nullptr);
    EXPECT_EQ(ButtonPage->LeftHanded, 1);
    EXPECT_EQ(File(MouseSettingsPage->Tile5), ModelPicture("lhand.bmp"));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(Wheel, TheWheelPageShowsWhatEachModelHas) {
    struct Case {
        const char* model;
        bool side, light;
    } cases[] = {
        {"CORVANE Q3", false, false},
        {"TORQEN", false, false},
        {"DRAVOLK", false, true},
        {"VESPRIL", true, false},
    };
    for (const Case& c : cases) {
        for (bool companion : {true, false}) {
            SCOPED_TRACE(std::string(c.model) + (companion ? " with" : " without") + " the companion");
            // Four models with and without the companion make eight passes, each from a fresh
            // start. The program file is removed as well, so a pass without it cannot find the one
            // written before.
            Reset();
            started.clear();
            dialogs.messages.clear();
            std::filesystem::remove(dir / "Nudgex");
            if (companion) Companion();
            AddModel(c.model);
            DetectAndOpen();
            MouseSettingsPage->WheelTileClick(nullptr);
            EXPECT_EQ(MouseSettingsPage->SideScrollSlider->GetValue(), 1);
            // The companion starts for models without side scrolling too: the expectation depends
            // on the program file, not on c.side.
            EXPECT_EQ(started, companion ? std::vector<std::string>{"Nudgex /speed=1"} : std::vector<std::string>{});
            EXPECT_TRUE(dialogs.messages.empty());
            EXPECT_EQ(MouseSettingsPage->SideScrollSlider->Visible, c.side);
            EXPECT_EQ(MouseSettingsPage->SideScrollPrompt->Visible, c.side);
            EXPECT_EQ(MouseSettingsPage->SideScrollValue->Visible, c.side);
            EXPECT_EQ(MouseSettingsPage->WheelLightSlider->Visible, c.light);
            EXPECT_EQ(MouseSettingsPage->LightSliderCaption->Visible, c.light);
            EXPECT_TRUE(MouseSettingsPage->WheelLinesSlider->Visible);
            EXPECT_TRUE(MouseSettingsPage->SaveButton->Visible);
            EXPECT_TRUE(MouseSettingsPage->DefaultButton->Visible);
            EXPECT_EQ(MouseSettingsPage->WheelLinesValue->Caption(), "3 lines at a time");  // no stored lines
            EXPECT_EQ(File(MouseSettingsPage->SubPageBackground), ModelPicture("scrollingbk.PNG"));
            EXPECT_EQ(MouseSettingsPage->PageType, 3);
            MouseSettingsPage->BackClick(nullptr);
            for (vcl::TControl* w : MouseSettingsPage->WheelPageControls()) EXPECT_FALSE(w->Visible);
        }
    }
}

// Lines are held within 1 to 99, so "0" opens at 1 and "150" at 99, while text that is no number
// gives the default 3. A stored speed of 55 is cut to 40, and the companion gets the cut value.
TEST_F(Wheel, StoredLinesAndSpeedShowWithinTheSlidersRanges) {
    struct Case {
        const char* lines;
        int slider;
    } cases[] = {{"0", 1}, {"7", 7}, {"150", 99}, {"many", 3}};
    AddVespril();
    Companion();
    DetectAndOpen();
    dir.Write("config/KAVROMacro/Nudgex_gaming.ini", "[Nudgex_gaming]\nSpeed=55\n");
    for (const Case& c : cases) {
        // Rewritten while the settings page stays open, so the value has to be read again whenever
        // the wheel tile is clicked.
        WheelLines(c.lines);
        started.clear();
        MouseSettingsPage->WheelTileClick(nullptr);
        EXPECT_EQ(MouseSettingsPage->WheelLinesSlider->GetValue(), c.slider) << c.lines;
        EXPECT_EQ(MouseSettingsPage->WheelLinesValue->Caption(), std::to_string(c.slider) + " lines at a time")
            << c.lines;
        EXPECT_EQ(MouseSettingsPage->SideScrollSlider->GetValue(), 40);
        EXPECT_EQ(MouseSettingsPage->SideScrollValue->Caption(), "40 characters at a time");
        EXPECT_EQ(started, std::vector<std::string>{"Nudgex /speed=40"});
        MouseSettingsPage->BackClick(nullptr);
    }
    // Dragging the side-scroll slider starts nothing until the release.
    MouseSettingsPage->WheelTileClick(nullptr);
    started.clear();
    testsupport::Press(MouseSettingsPage->SideScrollSlider, QPoint(0, 5));
    testsupport::MoveMouse(MouseSettingsPage->SideScrollSlider, QPoint(20, 5), Qt::LeftButton);
    EXPECT_TRUE(started.empty());
    testsupport::Release(MouseSettingsPage->SideScrollSlider, QPoint(20, 5));
    // Compared with the slider's own value, so the test does not depend on which position 20
    // pixels amount to.
    EXPECT_EQ(started, std::vector<std::string>{"Nudgex /speed=" +
                                                std::to_string(MouseSettingsPage->SideScrollSlider->GetValue())});
}

// One slider step is worth 17 levels: 15 gives 255 and 10 gives 170. Going back, 128 / 17 is cut
// to 7, which would be sent as 119, so a write on opening could alter a level the user never
// touched.
TEST_F(Wheel, TheWheelLightOpensWithoutAWriteAndSendsTheRelease) {
    auto mouse = AddDravolk();
    DetectAndOpen();
    MouseSettingsPage->WheelTileClick(nullptr);
    EXPECT_EQ(MouseSettingsPage->WheelLightSlider->GetValue(), 7);  // the fresh mouse's 128
    MouseSettingsPage->WheelLightSlider->SetValue(15);  // a release at 15
    ASSERT_EQ(mouse->LightLevel(), 255);
    MouseSettingsPage->BackClick(nullptr);
    // Clears the write made by the release at 15, which would otherwise count against the second
    // opening.
    ClearLog();
    MouseSettingsPage->WheelTileClick(nullptr);  // 255 opens at 15 without a write
    EXPECT_EQ(MouseSettingsPage->WheelLightSlider->GetValue(), 15);
    EXPECT_TRUE(Sent("00 01 8C").empty());
    MouseSettingsPage->WheelLightSlider->SetValue(10);
    EXPECT_EQ(mouse->LightLevel(), 170);
    EXPECT_EQ(MouseSettingsPage->LightSliderCaption->Caption(), "Wheel Brightness");
}
