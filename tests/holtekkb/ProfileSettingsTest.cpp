// The profile settings sub-page: enable and light-mode choices, DEFAULT,
// and SAVE with its enable rule.
#include "HoltekFixture.h"
#include "support/DeviceFailure.h"

using namespace testsupport;
namespace hk = keyboard::holtek;

namespace {
// Fixture for the profile settings sub-page: it gives the simulated keyboard a profile block,
// loads the page and goes through the settings menu to the sub-page. Clicks there change
// EditedProfiles, while Profiles keeps what the keyboard holds until SAVE succeeds. The tests
// compare both with the block in the keyboard and with the commands sent.
class ProfileSettings : public HoltekPage {
protected:
    // Opens the sub-page on a keyboard whose profile block is `block`.
    void OpenWith(const sim::HoltekKeyboard::Block& block, int active = 0) {
        // The block and the active profile are read by the load, so both must be in place before
        // it.
        w3->SetProfileBlock(block);
        w3->ReportProfileByte(active);
        OpenAndLoad();
        w3->ReportProfileByte(-1);
        HoltekKeyPage->SettingsTabClick(nullptr);
        HoltekKeyPage->ProfileSettingsTileClick(nullptr);
        // A failed ASSERT leaves only this helper; the calling test would go on.
        ASSERT_TRUE(HoltekKeyPage->SettingsPanel->Visible);
    }
    static sim::HoltekKeyboard::Block Block(std::initializer_list<bool> enabled) {
        auto b = sim::HoltekKeyboard::FactoryProfileBlock();
        int p = 0;
        // A profile's first byte, at 0, 8, 16 and so on, switches it on with FF and off with 00.
        // Profiles beyond the end of the list keep their factory value.
        for (bool e : enabled) b[static_cast<size_t>(8 * p++)] = e ? 0xFF : 0x00;
        return b;
    }
    // Reads the eight bytes the keyboard holds for profile p, so it shows what really arrived.
    std::string Written(int p) const {
        const auto& b = w3->ProfileBlock();
        return HexOf(std::vector<uint8_t>(b.begin() + 8 * p, b.begin() + 8 * p + 8));
    }
};
}  // namespace

TEST_F(ProfileSettings, SaveWithoutAChoiceSendsNothing) {
    OpenWith(Block({true, true, true, true, true, true}));
    const size_t before = CommandCount();
    HoltekKeyPage->SettingsSaveClick(nullptr);
    EXPECT_EQ(CommandCount(), before);
    EXPECT_TRUE(HoltekKeyPage->SettingsPanel->Visible);
}

TEST_F(ProfileSettings, TheEnableRuleOfSave) {
    // The active profile must stay enabled. If it is switched off, the first profile still on
    // takes over, and the 00 B0 command selecting it goes out before the block. If none is left,
    // profile 1 is switched on again. With profile 1 active and all off, no selection is needed,
    // so only the block is sent.
    struct Case {
        const char* name;
        std::vector<bool> enabled;
        int active;
        std::vector<int> disable;  // profiles the user switches off
        std::vector<std::string> commands;
        int activeAfter;
    } cases[] = {
        {"all off, profile 1 active", {true, true, true, true, true, true}, 0, {0, 1, 2, 3, 4, 5},
         {"01 C2 00 00 00 00 00"}, 0},
        {"all off, profile 4 active", {true, true, true, true, true, true}, 3, {0, 1, 2, 3, 4, 5},
         {"00 B0 00 00 00 00 00", "01 C2 00 00 00 00 00"}, 0},
        {"active profile 2 off", {true, true, false, true, false, false}, 1, {1},
         {"00 B0 00 00 00 00 00", "01 C2 00 00 00 00 00"}, 0},
        {"only profile 1 off, and active", {true, true, true, true, true, true}, 0, {0},
         {"00 B0 01 00 00 00 00", "01 C2 00 00 00 00 00"}, 1},
        {"another profile off", {true, true, true, true, true, true}, 2, {4}, {"01 C2 00 00 00 00 00"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto block = sim::HoltekKeyboard::FactoryProfileBlock();
        for (int p = 0; p < 6; ++p) block[static_cast<size_t>(8 * p)] = c.enabled[static_cast<size_t>(p)] ? 0xFF : 0;
        OpenWith(block, c.active);
        for (int p : c.disable)
            if (HoltekKeyPage->EditedProfiles[static_cast<size_t>(p)].Enabled) HoltekKeyPage->EnableClick(p);
        const size_t before = CommandCount();
        HoltekKeyPage->SettingsSaveClick(nullptr);
        EXPECT_EQ(Commands(before), c.commands);
        EXPECT_EQ(HoltekKeyPage->ActiveProfile, c.activeAfter);
        EXPECT_TRUE(HoltekKeyPage->Profiles[static_cast<size_t>(c.activeAfter)].Enabled);
        // The rule has to hold in the keyboard too, not just in the page's copy.
        EXPECT_EQ(w3->ProfileBlock()[static_cast<size_t>(8 * c.activeAfter)], 0xFF);
        EXPECT_FALSE(HoltekKeyPage->SettingsPanel->Visible);
        // A successful SAVE tells the home page through this field; a failed one must leave it
        // alone.
        EXPECT_EQ(HomePage->HoltekProfilesChanged, 1);
        TearDownPages();
    }
}

TEST_F(ProfileSettings, LightModesAndTheirChoices) {
    auto block = sim::HoltekKeyboard::FactoryProfileBlock();
    block[8 * 2 + 1] = 0x40;  // a mode of the keyboard's own
    block[8 * 1 + 1] = 0x00;
    OpenWith(block);
    // A box shows its tick through its picture file, so the file name tells whether it is chosen.
    auto hooked = [](vcl::TImage* i) { return i->Picture->FileName().find("\\hook.png") != std::string::npos; };
    // A mode of its own shows as brightness; brightness keeps it.
    EXPECT_TRUE(hooked(HoltekKeyPage->Profile2BrightnessBox));
    HoltekKeyPage->LightModeClick(2, 0xCC);
    EXPECT_EQ(HoltekKeyPage->EditedProfiles[2].LightMode, 0x40);
    // Brightness over off, breathing over it, off again.
    HoltekKeyPage->LightModeClick(1, 0xCC);
    EXPECT_EQ(HoltekKeyPage->EditedProfiles[1].LightMode, 0xCC);
    EXPECT_TRUE(hooked(HoltekKeyPage->Profile1BrightnessBox));
    EXPECT_FALSE(hooked(HoltekKeyPage->Profile1LightOffBox));
    HoltekKeyPage->LightModeClick(1, 0xFF);
    EXPECT_EQ(HoltekKeyPage->EditedProfiles[1].LightMode, 0xFF);
    EXPECT_TRUE(hooked(HoltekKeyPage->Profile1BreathingBox));
    EXPECT_FALSE(hooked(HoltekKeyPage->Profile1BrightnessBox));
    // The three boxes exclude each other, and only the last choice, 00, reaches the keyboard.
    HoltekKeyPage->LightModeClick(1, 0x00);
    EXPECT_TRUE(hooked(HoltekKeyPage->Profile1LightOffBox));
    EXPECT_TRUE(HoltekKeyPage->ProfileSettingsChanged);

    const size_t before = CommandCount();
    HoltekKeyPage->SettingsSaveClick(nullptr);
    EXPECT_EQ(Commands(before), (std::vector<std::string>{"01 C2 00 00 00 00 00"}));
    // The first byte is the enable state and the second the light mode: the keyboard's own 40
    // comes through the click and the SAVE unchanged.
    EXPECT_EQ(Written(2), "FF 40 00 04 00 00 00 00");
    EXPECT_EQ(Written(1), "FF 00 00 02 00 00 00 00");
}

TEST_F(ProfileSettings, DefaultThenCancelOrSave) {
    auto block = sim::HoltekKeyboard::FactoryProfileBlock();
    block[8 * 3] = 0x00;
    block[8 * 3 + 1] = 0x00;
    block[8 * 3 + 2] = 0x5A;
    block[8 * 3 + 4] = 0x77;  // not the page's: written as 00
    // Six profiles of eight bytes end at byte 47, so this one belongs to none of them and is
    // written as 00.
    block[50] = 0x33;
    OpenWith(block);
    HoltekKeyPage->SettingsDefaultClick(nullptr);
    EXPECT_TRUE(HoltekKeyPage->EditedProfiles[3].Enabled);
    // Taken before CANCEL and used again after SAVE, so the single command expected below also
    // shows that CANCEL sent nothing.
    const size_t before = CommandCount();
    HoltekKeyPage->SettingsCancelClick(nullptr);  // CANCEL
    EXPECT_EQ(CommandCount(), before);
    EXPECT_FALSE(HoltekKeyPage->Profiles[3].Enabled);
    // CANCEL copies the keyboard's state back over the edits, so reopening the sub-page does not
    // bring DEFAULT's values back.
    EXPECT_FALSE(HoltekKeyPage->EditedProfiles[3].Enabled);

    HoltekKeyPage->ProfileSettingsTileClick(nullptr);
    HoltekKeyPage->SettingsDefaultClick(nullptr);
    HoltekKeyPage->SettingsSaveClick(nullptr);
    EXPECT_EQ(Commands(before), (std::vector<std::string>{"01 C2 00 00 00 00 00"}));
    // DEFAULT sets the enable and light bytes to FF but leaves the third byte, 5A, as it was. The
    // 77 in the fifth has become 00.
    EXPECT_EQ(Written(3), "FF FF 5A 08 00 00 00 00");
    EXPECT_EQ(Written(0), "FF FF 00 0E 00 00 00 00");
    EXPECT_EQ(w3->ProfileBlock()[50], 0x00);
    EXPECT_EQ(HoltekKeyPage->ProfileSettingsTile->Picture->FileName(), ModelPicture("white1.png"));
}

// A write the keyboard does not take leaves the profiles as the keyboard has
// them; the edit goes with the page, which shows what the keyboard holds
// when it is next opened.
TEST_F(ProfileSettings, AFailedWriteKeepsTheProfilesAndDropsTheEdits) {
    OpenWith(Block({true, true, true, true, true, true}));
    HoltekKeyPage->EnableClick(4);
    w3->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail, {0x00, 0x01, 0xC2}));
    // Set to 0 so that the check below can show that the failed SAVE did not touch it.
    HomePage->HoltekProfilesChanged = 0;
    HoltekKeyPage->SettingsSaveClick(nullptr);
    EXPECT_TRUE(HoltekKeyPage->Profiles[4].Enabled);
    // The edited copy goes back as well; otherwise the refused change would wait there for the
    // next SAVE.
    EXPECT_TRUE(HoltekKeyPage->EditedProfiles[4].Enabled);
    EXPECT_EQ(HomePage->HoltekProfilesChanged, 0);
    EXPECT_EQ(w3->ProfileBlock()[8 * 4], 0xFF);
    EXPECT_EQ(MessageLines(dialogs),
              std::vector<std::string>{NoAnswerLine("CORVANE W3", "Its profile settings were not saved.")});
    EXPECT_EQ(ExchangesAfterTheFailure(w3->Log()), 0);
    EXPECT_EQ(PagesShown(), 1);
    EXPECT_TRUE(OnlyHomeShows());
}

TEST_F(ProfileSettings, ABlockThatWasNotReadIsNotEditedOrWritten) {
    OpenAndLoad();
    w3->AddRequestFault(sim::RequestFault::Always(sim::Op::SetFeature, sim::FaultAction::Unanswered,
                                                  {0x00, 0x01, 0xC3}));
    // Cleared by hand after a normal load, so the click has to ask for the block again, and that
    // request now goes unanswered.
    HoltekKeyPage->ProfilesRead = false;
    HoltekKeyPage->SettingsTabClick(nullptr);
    // Drops earlier messages, so that the one counted below comes from this click.
    dialogs.messages.clear();
    HoltekKeyPage->ProfileSettingsTileClick(nullptr);
    EXPECT_FALSE(HoltekKeyPage->SettingsPanel->Visible);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // Counted over the whole log: with no block read, writing one could overwrite settings the
    // page never saw.
    EXPECT_EQ(CountOf("01 C2"), 0u);

    // Once it comes, the sub-page opens on what the keyboard holds.
    w3->ClearRequestFaults();
    HoltekKeyPage->ProfileSettingsTileClick(nullptr);
    EXPECT_TRUE(HoltekKeyPage->SettingsPanel->Visible);
    // 0E is the fourth byte of the factory block's first profile, so the values come from the
    // keyboard and not from empty defaults.
    EXPECT_EQ(HoltekKeyPage->EditedProfiles[0].ColourBits, 0x0E);
}
