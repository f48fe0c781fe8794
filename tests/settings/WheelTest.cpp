// Report rate, handedness and the wheel page.
#include <filesystem>

#include "SettingsFixture.h"

using testsupport::SettingsFixture;

namespace {

class Wheel : public SettingsFixture {
protected:
    void Companion() { dir.Write("Nudgex", "#!/bin/sh\n"); }
    void WheelLines(const std::string& value) {
        dir.Write("config/KAVROMacro/Wheel.ini", "[Wheel]\nScrollLines=" + value + "\n");
    }
};

}  // namespace

TEST_F(Wheel, TheRatePageSendsTheRateOnceAndWritesOnlyOnRelease) {
    auto mouse = AddCorvane();
    mouse->Load(15, {0x9A});  // code 1 (divisor 2) among other bits
    DetectAndOpen();
    Form8->Image16Click(nullptr);
    EXPECT_EQ(Form8->ReportRateSlider->GetValue(), 7);
    EXPECT_EQ(Form8->Label17->Caption(), "500Hz");
    EXPECT_EQ(File(Form8->Image117), ModelPicture("report.PNG"));
    EXPECT_EQ(Form8->PageType, 4);
    EXPECT_FALSE(Form8->Label31->Visible);
    EXPECT_TRUE(Form8->Label32->Visible);
    EXPECT_EQ(Sent("00 05 01 0F").size(), 1u);  // the rate, sent again
    EXPECT_EQ(mouse->Active()[15], 0x9A);
    ClearLog();

    vcl::TBitmapSlider* slider = Form8->ReportRateSlider;
    testsupport::Press(slider, QPoint(0, 5));
    testsupport::MoveMouse(slider, QPoint(900, 5), Qt::LeftButton);
    EXPECT_EQ(Form8->Label17->Caption(), "1000Hz");
    EXPECT_TRUE(Sent().empty());
    testsupport::Release(slider, QPoint(900, 5));
    EXPECT_EQ(Sent("00 05 01 0F").size(), 1u);
    EXPECT_EQ(mouse->ReportRateCode(), 0);
    EXPECT_EQ(mouse->Active()[15], 0x8A);  // the other bits kept
    Form8->Image116Click(nullptr);
    EXPECT_EQ(Form8->Label14->Caption(), "1000Hz");
    for (vcl::TControl* c : Form8->RatePageControls()) EXPECT_FALSE(c->Visible);
}

TEST_F(Wheel, ACommandMouseTakesTheRateInItsSettingsByte) {
    auto mouse = AddDravolk();
    mouse->SetSettingsByte(0x83);  // left-handed, divisor 3
    DetectAndOpen();
    Form8->Image16Click(nullptr);
    EXPECT_EQ(Form8->ReportRateSlider->GetValue(), 6);
    EXPECT_EQ(Form8->Label17->Caption(), "333Hz");
    Form8->ReportRateSlider->SetValue(1);
    EXPECT_EQ(mouse->SettingsByte(), 0x88);
    EXPECT_EQ(Form8->Label17->Caption(), "125Hz");
}

TEST_F(Wheel, ARateOfZeroOpensAsTheFastest) {
    auto mouse = AddDravolk();
    mouse->SetSettingsByte(0x00);
    DetectAndOpen();
    Form8->Image16Click(nullptr);
    EXPECT_EQ(Form8->ReportDivisor, 1);
    EXPECT_EQ(Form8->Label17->Caption(), "1000Hz");
    EXPECT_EQ(mouse->RateDivisor(), 1);
}

TEST_F(Wheel, TheHandTileSwitchesTheHandAtOnce) {
    auto mouse = AddDravolk();
    mouse->SetSettingsByte(0x82);
    DetectAndOpen();
    EXPECT_EQ(File(Form8->Image17), ModelPicture("lhand.bmp"));
    EXPECT_EQ(Form8->Label15->Caption(), "LEFT HAND");
    ButtonPage->LeftHanded = 1;
    Form8->Image17Click(nullptr);
    EXPECT_EQ(mouse->SettingsByte(), 0x02);
    EXPECT_EQ(ButtonPage->LeftHanded, 0);
    EXPECT_EQ(File(Form8->Image17), ModelPicture("rhand.bmp"));
    EXPECT_EQ(Form8->Label15->Caption(), "RIGHT HAND");
    EXPECT_EQ(Form8->PageType, 0);
    EXPECT_FALSE(Form8->Panel1->Visible);
    EXPECT_FALSE(Form8->Label103->Visible);
    Form8->Image17Click(nullptr);
    EXPECT_EQ(mouse->SettingsByte(), 0x82);
    EXPECT_EQ(ButtonPage->LeftHanded, 1);

    delete HomePage->MouseDevice;
    HomePage->MouseDevice = nullptr;
    ClearLog();
    Form8->Image17Click(nullptr);
    EXPECT_EQ(ButtonPage->LeftHanded, 1);
    EXPECT_EQ(File(Form8->Image17), ModelPicture("lhand.bmp"));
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
            Reset();
            started.clear();
            dialogs.messages.clear();
            std::filesystem::remove(dir / "Nudgex");
            if (companion) Companion();
            AddModel(c.model);
            DetectAndOpen();
            Form8->Image15Click(nullptr);
            EXPECT_EQ(Form8->SideScrollSlider->GetValue(), 1);
            EXPECT_EQ(started, companion ? std::vector<std::string>{"Nudgex /speed=1"} : std::vector<std::string>{});
            EXPECT_TRUE(dialogs.messages.empty());
            EXPECT_EQ(Form8->SideScrollSlider->Visible, c.side);
            EXPECT_EQ(Form8->Label27->Visible, c.side);
            EXPECT_EQ(Form8->Label30->Visible, c.side);
            EXPECT_EQ(Form8->WheelLightSlider->Visible, c.light);
            EXPECT_EQ(Form8->Label26->Visible, c.light);
            EXPECT_TRUE(Form8->WheelLinesSlider->Visible);
            EXPECT_TRUE(Form8->Label31->Visible);
            EXPECT_TRUE(Form8->Label32->Visible);
            EXPECT_EQ(Form8->Label29->Caption(), "3 lines at a time");  // no stored lines
            EXPECT_EQ(File(Form8->Image117), ModelPicture("scrollingbk.PNG"));
            EXPECT_EQ(Form8->PageType, 3);
            Form8->Image116Click(nullptr);
            for (vcl::TControl* w : Form8->WheelPageControls()) EXPECT_FALSE(w->Visible);
        }
    }
}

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
        WheelLines(c.lines);
        started.clear();
        Form8->Image15Click(nullptr);
        EXPECT_EQ(Form8->WheelLinesSlider->GetValue(), c.slider) << c.lines;
        EXPECT_EQ(Form8->Label29->Caption(), std::to_string(c.slider) + " lines at a time") << c.lines;
        EXPECT_EQ(Form8->SideScrollSlider->GetValue(), 40);
        EXPECT_EQ(Form8->Label30->Caption(), "40 characters at a time");
        EXPECT_EQ(started, std::vector<std::string>{"Nudgex /speed=40"});
        Form8->Image116Click(nullptr);
    }
    // Dragging the side-scroll slider starts nothing until the release.
    Form8->Image15Click(nullptr);
    started.clear();
    testsupport::Press(Form8->SideScrollSlider, QPoint(0, 5));
    testsupport::MoveMouse(Form8->SideScrollSlider, QPoint(20, 5), Qt::LeftButton);
    EXPECT_TRUE(started.empty());
    testsupport::Release(Form8->SideScrollSlider, QPoint(20, 5));
    EXPECT_EQ(started, std::vector<std::string>{"Nudgex /speed=" + std::to_string(Form8->SideScrollSlider->GetValue())});
}

TEST_F(Wheel, TheWheelLightOpensWithoutAWriteAndSendsTheRelease) {
    auto mouse = AddDravolk();
    DetectAndOpen();
    Form8->Image15Click(nullptr);
    EXPECT_EQ(Form8->WheelLightSlider->GetValue(), 7);  // the fresh mouse's 128
    Form8->WheelLightSlider->SetValue(15);  // a release at 15
    ASSERT_EQ(mouse->LightLevel(), 255);
    Form8->Image116Click(nullptr);
    ClearLog();
    Form8->Image15Click(nullptr);  // 255 opens at 15 without a write
    EXPECT_EQ(Form8->WheelLightSlider->GetValue(), 15);
    EXPECT_TRUE(Sent("00 01 8C").empty());
    Form8->WheelLightSlider->SetValue(10);
    EXPECT_EQ(mouse->LightLevel(), 170);
    EXPECT_EQ(Form8->Label26->Caption(), "Wheel Brightness");
}
