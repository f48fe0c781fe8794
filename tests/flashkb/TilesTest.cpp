// Key tiles, profile tabs, and the flash routines the picker and the macro
// editor call (key writes, the macro directory).
#include "FlashKbFixture.h"
#include "support/DeviceFailure.h"

using testsupport::FlashKbFixture;
using testsupport::Hex;
using testsupport::HexOf;

namespace {

// Checks how the key page draws its 25 keys and five profile tabs, and what a click on a tab sends
// to the simulated keyboard. SetUp connects a keyboard, runs the detection and the load, then
// clears the log, so each test begins with a loaded page and no requests. The drawing tests write
// to the page's model and call ShowKey or ShowProfile directly; the tab tests follow a click
// through the output report to the model. That model shares the active profile with the settings
// page, whose lock also governs the tabs.
class Tiles : public FlashKbFixture {
protected:
    void SetUp() override {
        kb = AddN4();
        kb->LoadFlash(0x7F000, std::vector<uint8_t>(64 * 41, 0x01));
        FirstDetection();
        RunLoad();
        ClearLog();
    }
    QImage IconOf(int key) { return FlashKeyPage->KeyIcon[key]->Picture->Bitmap()->Image(); }
    // Each profile has five keys in a row: key 7 gives 7 / 5 + 1 = 2, profile 2. No key gives 0,
    // so ShowsOnly(0) asks that all be hidden. The first text line is left out, because a function
    // with one line hides it even on a visible key.
    bool ShowsOnly(int profile) {
        for (int k = 0; k < 25; ++k) {
            const bool shown = k / 5 + 1 == profile;
            if (FlashKeyPage->KeyTile[k]->Visible != shown || FlashKeyPage->KeyIcon[k]->Visible != shown ||
                FlashKeyPage->KeyLine2[k]->Visible != shown)
                return false;
        }
        return true;
    }
    std::string TabPicture(int p) {
        const std::string name = FlashKeyPage->ProfileTab(p)->Picture->FileName();
        // Leaves the file name after the last backslash. Without one, rfind gives npos, adding 1
        // wraps to 0, and the whole name is returned.
        return name.substr(name.rfind('\\') + 1);
    }
};

}  // namespace

TEST_F(Tiles, KeysDrawTheirFunctionOrMacro) {
    // Slot 55 gets a macro because function 55 is the unassigned key: the same code must draw
    // differently by its kind, 0 for a function and 1 for a macro.
    FlashKeyPage->Model->Macros[55] = {1, "Fifty-five", 12};
    struct Case {
        const char* name;
        int code, kind;
        std::string line1, line2;
        bool line1Shown;
        int keyMacro;
    } cases[] = {
        {"unassigned", 55, 0, "", "--Empty--", false, 255},
        {"one line", 3, 0, "", "F3", false, 255},
        {"two lines", 4, 0, "Volume", "Up", true, 255},
        {"macro slot 55 is a macro", 55, 1, "", "Fifty-five", false, 55},
        {"a code past the list: nothing", 50, 0, "", "", false, 255},
    };
    FlashKeyPage->ShowProfile(2);  // key 7's
    for (const Case& c : cases) {
        // Starting from a key with both lines filled shows whether a function with one line clears
        // and hides what was there.
        FlashKeyPage->ShowKey(7, 4, 0);  // start from two lines
        FlashKeyPage->ShowKey(7, c.code, uint8_t(c.kind));
        EXPECT_EQ(FlashKeyPage->KeyLine1[7]->Caption(), c.line1) << c.name;
        EXPECT_EQ(FlashKeyPage->KeyLine2[7]->Caption(), c.line2) << c.name;
        EXPECT_EQ(FlashKeyPage->KeyLine1[7]->Visible, c.line1Shown) << c.name;
        // 255 marks a key that holds no macro; any other value is the macro's slot.
        EXPECT_EQ(FlashKeyPage->Model->KeyMacro[7], c.keyMacro) << c.name;
        EXPECT_EQ(FlashKeyPage->Model->KeyCode[7], c.code) << c.name;
    }
    // A key of a profile not shown keeps its first line with its tile: the
    // name shows with the key, never alone over another profile's keys.
    FlashKeyPage->ShowKey(12, 4, 0);
    EXPECT_EQ(FlashKeyPage->KeyLine1[12]->Caption(), "Volume");
    EXPECT_FALSE(FlashKeyPage->KeyLine1[12]->Visible);
    FlashKeyPage->ShowProfile(3);
    EXPECT_TRUE(FlashKeyPage->KeyLine1[12]->Visible);
    EXPECT_FALSE(FlashKeyPage->KeyLine1[7]->Visible);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(Tiles, AFunctionWithoutASecondLineEntryShowsItsNameOnLineOne) {
    // With its entry in place function 3 draws F3 on the second line and hides the first, as in
    // the test above. Emptied, the name moves up to the first line.
    FlashKeyPage->FunctionSubtitles[3] = "";
    FlashKeyPage->ShowProfile(1);
    FlashKeyPage->ShowKey(0, 3, 0);
    EXPECT_EQ(FlashKeyPage->KeyLine1[0]->Caption(), "F3");
    EXPECT_TRUE(FlashKeyPage->KeyLine1[0]->Visible);
    EXPECT_EQ(FlashKeyPage->KeyLine2[0]->Caption(), "");
}

TEST_F(Tiles, IconsComeFromTheListTheirNumberNames) {
    std::filesystem::create_directories(dir.Dir() + "Bmp");
    std::filesystem::copy_file(dir.Dir() + "ICON2/1.jpg", dir.Dir() + "Bmp/1.jpg");
    // The keyboard icon picker reads the custom pictures when it is made.
    delete KeyboardIconPicker;
    KeyboardIconPicker = vcl::NewForm<TKeyboardIconPicker>();
    const vcl::TImageList* home = HomePage->SmallIcons;
    // Numbers 0 to 100 index the home page's list directly. Above that 100 is taken off: 101 is
    // picture 1 and 140 picture 40 of the picker's small icons, and 141 is 41 in its large ones,
    // the first custom picture. Slot 9 falls back to its own icon, number 10 in the home list.
    struct Case {
        int icon;
        const vcl::TBitmap* source;
    } cases[] = {
        {0, home->Image(0)},
        {100, home->Image(100)},
        {101, KeyboardIconPicker->SmallIcons->Image(1)},
        {140, KeyboardIconPicker->SmallIcons->Image(40)},
        {141, KeyboardIconPicker->LargeIcons->Image(41)},
        {142, home->Image(10)},  // custom picture 2 is missing: the slot's own icon
        {255, home->Image(10)},  // none
    };
    for (const Case& c : cases) {
        FlashKeyPage->Model->Macros[9] = {1, "m", c.icon};
        FlashKeyPage->ShowKey(3, 9, 1);
        ASSERT_NE(c.source, nullptr) << c.icon;
        EXPECT_LT(Difference(IconOf(3), c.source->Image()), 6.0) << c.icon;
        // ... and not just any picture: the slot's own icon differs.
        if (c.source != home->Image(10)) EXPECT_GT(Difference(IconOf(3), home->Image(10)->Image()), 12.0) << c.icon;
    }
    // Kind 0 again, so the picture must come from the function icons and not from the macro in the
    // slot.
    FlashKeyPage->ShowKey(3, 55, 0);
    EXPECT_LT(Difference(IconOf(3), FlashKeyPage->SmallFunctionIcons->Image(55)->Image()), 6.0);
}

TEST_F(Tiles, OneProfileShowsAtATime) {
    FlashKeyPage->ShowProfile(3);
    EXPECT_TRUE(ShowsOnly(3));
    EXPECT_EQ(TabPicture(3), "profile_Red.bmp");
    EXPECT_EQ(TabPicture(1), "profile_Purple off.bmp");
    // Values on both sides of 1 to 5 hide every key and leave all five tabs with their off
    // picture.
    for (unsigned p : {0u, 6u}) {
        FlashKeyPage->ShowProfile(p);
        EXPECT_TRUE(ShowsOnly(0)) << p;
        for (int t = 1; t <= 5; ++t) EXPECT_NE(TabPicture(t).find(" off.bmp"), std::string::npos) << p << "/" << t;
    }
    // Without a model the page shows nothing and keeps an open picker.
    FlashKeyPage->ShowProfile(2);
    FlashKeyPage->PickerPanel->Visible = true;
    // An empty model name makes ShowProfile return early, so profile 2 stays on view although 4
    // was asked for.
    FlashKeyPage->Model->ModelName.clear();
    FlashKeyPage->ShowProfile(4);
    EXPECT_TRUE(ShowsOnly(2));
    EXPECT_TRUE(FlashKeyPage->PickerPanel->Visible);
}

TEST_F(Tiles, AProfileTabSelectsTheProfileOnTheKeyboard) {
    FlashKeyPage->Model->ActiveProfile = 1;
    clock.clearSleeps();
    FlashKeyPage->ProfileTab2Click(nullptr);
    EXPECT_EQ(OutputReports(), (std::vector<std::vector<uint8_t>>{Hex("03 00 00 00 00 00 B0 02")}));
    // The wait follows a selection that was sent, which is why the click on the active tab further
    // down must record none.
    EXPECT_EQ(clock.sleeps(), (std::vector<int>{200}));
    EXPECT_EQ(FlashKeyPage->Model->ActiveProfile, 2);
    // Both pages keep their own active profile, and a tab has to update the two together, or the
    // settings page would work from the old one.
    EXPECT_EQ(FlashSettingsPage->Model->ActiveProfile, 2);
    EXPECT_TRUE(ShowsOnly(2));
    EXPECT_EQ(kb->ActiveProfile(), 2);

    // The active tab: nothing sent, no wait.
    ClearLog();
    clock.clearSleeps();
    FlashKeyPage->ProfileTab2Click(nullptr);
    EXPECT_TRUE(OutputReports().empty());
    EXPECT_TRUE(clock.sleeps().empty());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Tiles, ALockedKeyboardRefusesEveryTab) {
    FlashKeyPage->Model->ActiveProfile = 1;
    // The lock is kept in the settings page's model, though the tabs that obey it are on the key
    // page.
    FlashSettingsPage->Model->Locked = true;
    for (auto click : {&TFlashKeyPage::ProfileTab1Click, &TFlashKeyPage::ProfileTab3Click})
        (FlashKeyPage->*click)(nullptr);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].Text, "Function disable");
    EXPECT_EQ(dialogs.messages[0].Caption, "Waring");
    EXPECT_TRUE(OutputReports().empty());
    EXPECT_EQ(FlashKeyPage->Model->ActiveProfile, 1);

    // While the picker is open a tab does nothing at all.
    FlashKeyPage->PickerPanel->Visible = true;
    // The picker is tested before the lock: the keyboard is still locked, yet no third message
    // appears.
    FlashKeyPage->ProfileTab3Click(nullptr);
    EXPECT_EQ(dialogs.messages.size(), 2u);
}

TEST_F(Tiles, AProfileSelectionTheKeyboardDoesNotTakeLeavesTheTabAndGoesHome) {
    FlashKeyPage->Model->ActiveProfile = 1;
    FlashSettingsPage->Model->ActiveProfile = 1;
    FlashKeyPage->ShowProfile(1);
    // No pattern is given, so the fault does not depend on which profile is selected.
    kb->AddRequestFault(sim::RequestFault::Once(sim::Op::SetOutput, sim::FaultAction::Fail));
    clock.clearSleeps();
    FlashKeyPage->ProfileTab5Click(nullptr);
    EXPECT_FALSE(testsupport::AskedToEnd());
    EXPECT_TRUE(clock.sleeps().empty());
    // Both models change only once the keyboard has taken the selection, so after a failure they
    // still match the tab on view.
    EXPECT_EQ(FlashKeyPage->Model->ActiveProfile, 1);
    EXPECT_EQ(FlashSettingsPage->Model->ActiveProfile, 1);
    EXPECT_TRUE(ShowsOnly(1));
    EXPECT_EQ(testsupport::MessageLines(dialogs),
              std::vector<std::string>{testsupport::NoAnswerLine("N4", "The profile was not switched.")});
    EXPECT_EQ(testsupport::ExchangesAfterTheFailure(kb->Log()), 0);
    EXPECT_EQ(testsupport::PagesShown(), 1);
    EXPECT_TRUE(testsupport::OnlyHomeShows());
}

