// The status reports of the memory-image mice, sent when the user presses
// the DPI or profile button on the mouse itself, reaching the button page
// through the vendor input registry.
#include "ButtonsFixture.h"
#include "mouse/core/SettingsRules.h"
#include "mouse/settings/MouseSettingsPage.h"

using namespace testsupport;

namespace {

std::vector<uint8_t> Report(int stage, int profile) {
    return {0x0B, 0x0C, uint8_t(stage), 0, 0, uint8_t(profile), 0, 0, 0, 0, 0, 0x06, 0};
}

class StatusReports : public ButtonsFixture {
protected:
    static void Settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    // Writes of the current stage (memory address 2) and commits of any kind.
    int StageWrites() { return SetsStartingWith({0x00, 0x05, 0x01, 0x02, 0x00}); }
    int Commits() { return SetsStartingWith({0x00, 0x08}) + SetsStartingWith({0x00, 0x04, 0x09}); }
    std::string Tab(int p) { return ButtonPage->ProfileTab(p)->Picture->FileName(); }
};

}  // namespace

TEST_F(StatusReports, OnlyAWholeReportIsTaken) {
    auto mouse = AddCorvane();
    OpenPage();
    ASSERT_EQ(ButtonPage->DpiStage, 0);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"byte 11 not 6", {0x0B, 0x0C, 2, 0, 0, 3, 0, 0, 0, 0, 0, 0x07, 0}},
        {"byte 1 not 0x0C", {0x0B, 0x0D, 2, 0, 0, 3, 0, 0, 0, 0, 0, 0x06, 0}},
        {"12 bytes", {0x0B, 0x0C, 2, 0, 0, 3, 0, 0, 0, 0, 0, 0x06}},
        {"14 bytes", {0x0B, 0x0C, 2, 0, 0, 3, 0, 0, 0, 0, 0, 0x06, 0, 0}},
        {"profile 5, same stage", Report(0, 5)},
        {"stage 4, same profile", Report(4, 0)},
        {"stage 0xFF, profile 0xFF", Report(0xFF, 0xFF)},
    };
    for (const Case& c : cases) {
        backend.Log().Clear();
        mouse->PushStatusReport(c.bytes);
        Settle();
        EXPECT_EQ(ButtonPage->DpiStage, 0) << c.what;
        EXPECT_EQ(ButtonPage->ActiveProfile, 0) << c.what;
        EXPECT_TRUE(backend.Log().Entries(sim::Op::SetFeature).empty()) << c.what;
    }
    // A stage out of range does not keep the profile of the same report out.
    mouse->PushStatusReport(Report(7, 2));
    Settle();
    EXPECT_EQ(ButtonPage->DpiStage, 0);
    EXPECT_EQ(ButtonPage->ActiveProfile, 2);
}

TEST_F(StatusReports, TheStageIsStoredAndWrittenOnceAndShownOnTheSettingsPage) {
    auto mouse = AddCorvane();
    OpenPage();
    backend.Log().Clear();
    mouse->PressDpiButton(2);
    mouse->PressDpiButton(2);
    Settle();
    EXPECT_EQ(ButtonPage->DpiStage, 2);
    EXPECT_EQ(SetsStartingWith({0x00, 0x05, 0x01, 0x02, 0x00, 0x00, 0x02}), 1);
    EXPECT_EQ(StageWrites(), 1);
    EXPECT_EQ(Commits(), 0);

    ButtonPage->SettingsTabClick(nullptr);  // SETTINGS
    ASSERT_TRUE(MouseSettingsPage->Visible);
    ASSERT_FALSE(ButtonPage->Visible);
    mouse->PressDpiButton(3);
    Settle();
    EXPECT_EQ(ButtonPage->DpiStage, 3);
    EXPECT_EQ(MouseSettingsPage->Stage3Caption->Font->Color, vcl::RGB(236, 108, 0));  // stage 3's label lit
    EXPECT_EQ(MouseSettingsPage->Stage2Caption->Font->Color, vcl::clGray);
}

TEST_F(StatusReports, AProfileReportFollowsWhicheverMousePageIsShown) {
    auto mouse = AddCorvane();
    // Profile 3: button 9 (slot 0 of page 3) is a keyboard key.
    mouse->Load(16 + 96 * 3 + 32 + 9, {5});
    mouse->Load(16 + 96 * 3 + 64 + 9, {0x04});
    OpenPage();
    ButtonPage->ShownButtonPage = 3;
    ButtonPage->Slot0Click(nullptr);  // the edit page of slot 0 is open
    ASSERT_TRUE(ButtonPage->GridPanel->Visible);
    backend.Log().Clear();
    mouse->PressProfileButton(3);
    Settle();
    EXPECT_FALSE(ButtonPage->GridPanel->Visible);
    EXPECT_FALSE(ButtonPage->EditPageOpen);
    EXPECT_EQ(ButtonPage->ActiveProfile, 3);
    EXPECT_EQ(Tab(3), DevicePicture("CORVANE Q3\\profile_Orange.bmp"));
    EXPECT_EQ(Tab(0), DevicePicture("CORVANE Q3\\profile_Red off.bmp"));
    EXPECT_EQ(ButtonPage->ShownButtonPage, 3);
    EXPECT_EQ(ButtonPage->SlotLowerLine(0)->Caption(), "A");
    // The mouse has switched by itself: nothing is written.
    EXPECT_EQ(SetsStartingWith({0x00, 0x05, 0x01}), 0);
    EXPECT_EQ(Commits(), 0);

    ButtonPage->SettingsTabClick(nullptr);
    ASSERT_TRUE(MouseSettingsPage->Visible);
    mouse->PressProfileButton(1);
    Settle();
    EXPECT_EQ(ButtonPage->ActiveProfile, 1);
    const mouse::Struct_Profile& one = ButtonPage->Profiles[1];
    EXPECT_EQ(MouseSettingsPage->ProfileTile->Picture->FileName(),
              DevicePicture("CORVANE Q3" + mouse::TileColourPicture(one.Red, one.Green, one.Blue)));

    // Only the home page shown: the profile stays, the stage is kept.
    MouseSettingsPage->Hide();
    HomePage->Show();
    mouse->PressProfileButton(4);
    mouse->PressDpiButton(1);
    Settle();
    EXPECT_EQ(ButtonPage->ActiveProfile, 1);
    EXPECT_EQ(ButtonPage->DpiStage, 1);
}

TEST_F(StatusReports, ReportsAreTakenFromThePagesOwnMouseOnly) {
    enum Page { Own, AnotherCorvane, Dravolk };
    struct Case {
        const char* what;
        Page page;            // the page shows the pressed mouse, another CORVANE Q3 or a DRAVOLK
        uint16_t statusPage;  // the pressed mouse's status collection
        bool taken;
    } cases[] = {
        {"the page's mouse on 0xFF03", Own, 0xFF03, true},
        {"the page's mouse on 0xFF23", Own, 0xFF23, true},
        {"another CORVANE Q3 than the page's", AnotherCorvane, 0xFF03, false},
        {"a CORVANE Q3 beside a DRAVOLK page", Dravolk, 0xFF03, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        std::shared_ptr<sim::MemoryImageMouse> shown;
        if (c.page == AnotherCorvane) shown = AddCorvane();
        sim::MouseConfig config = sim::MemoryImageMouse::DefaultConfig();
        config.statusUsagePage = c.statusPage;
        auto pressed = backend.Add(std::make_shared<sim::MemoryImageMouse>(config));
        if (c.page == AnotherCorvane) Remember(2, "CORVANE Q3", 0);
        if (c.page == Dravolk) {
            AddDravolk();
            Remember(2, "DRAVOLK", 1);
        }
        OpenPage();
        ASSERT_EQ(ButtonPage->ModelName, c.page == Dravolk ? "DRAVOLK" : "CORVANE Q3");
        backend.Log().Clear();
        pressed->PressDpiButton(2);
        pressed->PressProfileButton(3);
        Settle();
        EXPECT_EQ(ButtonPage->DpiStage, c.taken ? 2 : 0);
        EXPECT_EQ(ButtonPage->ActiveProfile, c.taken ? 3 : 0);
        EXPECT_EQ(StageWrites(), c.taken ? 1 : 0);
        if (shown) EXPECT_TRUE(shown->PendingBytes().empty());  // the shown mouse's stage stays
        EXPECT_EQ(SetsStartingWith({0x00, 0x01}), 0);  // no command to the DRAVOLK either
    }
}
