// The keyboard settings page: its load, the profile and LED switches, the
// configuration write, the lock, and Clean Memory.
#include "FlashKbFixture.h"
#include "support/DeviceFailure.h"

using testsupport::FlashKbFixture;
using testsupport::Hex;
using testsupport::HexOf;

namespace {

// Runs the settings page against a simulated keyboard: configuration bytes go into its flash,
// ticks and clicks drive the page by hand, and the tests compare the logged requests, the page's
// model and the dialogs. The block at 0x7E000 holds seven bytes in order: the LED, profiles 1 to
// 5, and the lock. In these tests 02 means LED off, 01 a profile off and 00 locked, while FF
// leaves each at its other state. ShowBlock reloads the page and clears the log last, so a test
// sees just what its own clicks caused.
class Settings : public FlashKbFixture {
protected:
    // The keyboard's configuration block as the page will read it, then
    // the page opened on Profile Settings with the given active profile.
    void OpenProfileSettings(const std::string& block, int active) {
        OpenReadAndSettle();
        OpenSettings();
        ShowBlock(block, active);
    }
    // The page read again with another block in the keyboard.
    void ShowBlock(const std::string& block, int active) {
        // Hidden first, so that the assertion below proves this tile click opened the panel and
        // not an earlier one.
        FlashSettingsPage->SubPagePanel->Visible = false;
        // A change left pending by the case before would otherwise be mistaken for one made by the
        // next case.
        FlashSettingsPage->Model->SettingsChanged = false;
        kb->LoadFlash(0x7E000, Hex(block));
        FlashSettingsPage->LoadTimer->Enabled = true;
        FlashSettingsPage->LoadTimer->Tick();
        // The end of this wait puts the key page's profile into ActiveProfile, so it is stopped
        // before the test's own value goes in.
        FlashSettingsPage->ProfileWaitTimer->Enabled = false;
        // The value need not agree with the block: 0 stands for a keyboard that has reported no
        // profile.
        FlashSettingsPage->Model->ActiveProfile = active;
        FlashSettingsPage->ProfileSettingsTileClick(nullptr);
        // A fatal assertion returns from the function it is in, which must be void; a test that
        // calls this helper carries on after a failure here.
        ASSERT_TRUE(FlashSettingsPage->SubPagePanel->Visible);
        ClearLog();
    }
    // Profiles are counted from 1 and the array from 0, so Switch(3) clicks ProfileSwitch[2].
    void Switch(int p) { FlashSettingsPage->ProfileSwitch[p - 1]->Click(); }
};

}  // namespace

TEST_F(Settings, TheLoadReadsTheConfigurationThenWaitsForTheProfile) {
    OpenReadAndSettle();
    // LED off, profile 2 off and locked. Byte 2 belongs to profile 2, which is ProfileEnabled[1]
    // in the model, so the neighbouring index 2 is checked as still on.
    kb->LoadFlash(0x7E000, Hex("02 FF 01 FF FF FF 00"));
    FlashKeyPage->SettingsTabClick(nullptr);
    clock.clearSleeps();
    clock.advance(100);
    FlashSettingsPage->LoadTimer->Tick();
    // The three bytes after 00 are the flash address, 07 E0 00 for 0x7E000, where the block was
    // just loaded.
    EXPECT_EQ(CommandHeads(6), (std::vector<std::string>{"FF 4B 00 07 E0 00"}));
    EXPECT_EQ(clock.sleeps(), (std::vector<int>{50, 50}));
    // B1 asks the keyboard for its active profile; B0 followed by a number, seen in the later
    // tests, selects one.
    EXPECT_EQ(OutputHeads(), (std::vector<std::string>{"B1 00"}));
    EXPECT_FALSE(FlashSettingsPage->Model->AllProfileLed);
    EXPECT_FALSE(FlashSettingsPage->Model->ProfileEnabled[1]);
    EXPECT_TRUE(FlashSettingsPage->Model->ProfileEnabled[2]);
    EXPECT_TRUE(FlashSettingsPage->Model->Locked);
    EXPECT_EQ(FlashSettingsPage->ModelCaption->Caption(), "N4");
    // The key page knows the profile already: the wait ends at its first tick.
    Settle();
    FlashSettingsPage->ProfileWaitTimer->Tick();
    EXPECT_FALSE(FlashSettingsPage->ProfileWaitTimer->Enabled);
    EXPECT_EQ(FlashSettingsPage->Model->ActiveProfile, 1);
    EXPECT_EQ(FlashSettingsPage->ProfileSettingsTile->Picture->FileName(), DevicePicture("N4\\purple.png"));
}

TEST_F(Settings, ASilentKeyboardIsAskedEveryFifthTickAndGivenUpAtThe21st) {
    UseBusyWindow();
    Open();  // the key page not loaded: no profile known
    HomePage->OkClick(nullptr);
    FlashKeyPage->Hide();
    FlashSettingsPage->Show();
    // The question goes out but gets no reply, whichever time it is asked, so nothing except the
    // tick count can end the wait.
    kb->AddRequestFault(sim::RequestFault::Always(sim::Op::SetOutput, sim::FaultAction::Unanswered,
                                                  Hex("03 00 00 00 00 00 B1")));
    ASSERT_TRUE(testsupport::WaitFor([] { return shell::BusyIndicator::Count() == 0; }));  // the detection's
    FlashSettingsPage->LoadTimer->Enabled = true;
    FlashSettingsPage->LoadTimer->Tick();
    // The detection's own window had to be gone before the load, or this count could not tell that
    // the settings page opened one.
    ASSERT_EQ(shell::BusyIndicator::Count(), 1);
    std::vector<int> asked;
    int ticks = 0;
    // The limit of 100 ends the loop if the page fails to stop its timer, and the tick count below
    // then reports it.
    while (FlashSettingsPage->ProfileWaitTimer->Enabled && ticks < 100) {
        const size_t before = OutputReports().size();
        FlashSettingsPage->ProfileWaitTimer->Tick();
        ++ticks;
        // An output report more than before the tick means the page asked again on it. The
        // question sent by LoadTimer falls before the loop and is not counted.
        if (OutputReports().size() > before) asked.push_back(ticks);
    }
    EXPECT_EQ(asked, (std::vector<int>{5, 10, 15, 20}));
    EXPECT_EQ(ticks, 21);
    // Shows that the fault worked: the simulated keyboard sent no report, so the wait ended by
    // giving up and not by an answer.
    EXPECT_EQ(kb->ReportsSent(), 0);
    EXPECT_TRUE(testsupport::WaitFor([] { return shell::BusyIndicator::Count() == 0; }));
    EXPECT_EQ(FlashSettingsPage->ProfileSettingsTile->Picture->FileName(), "");
}

TEST_F(Settings, AT3300HasNoProfileSettings) {
    kb = AddN4("KAVRO T3300 Interface");
    FirstDetection();
    ASSERT_EQ(HomePage->Devices[0].ModelName, "T3300");
    HomePage->CreateKeyboardPages();
    // The slot in the device component gets the same model name as the page, so that both places
    // the page could take it from agree.
    HomePage->KeyboardDevice->Slots[HomePage->Devices[0].UnitIndex].Model = "T3300";
    FlashSettingsPage->DeviceSlot = HomePage->Devices[0].UnitIndex;
    FlashSettingsPage->ModelName = "T3300";
    FlashSettingsPage->Show();
    FlashSettingsPage->LoadTimer->Enabled = true;
    FlashSettingsPage->LoadTimer->Tick();
    EXPECT_FALSE(FlashSettingsPage->ProfileSettingsTile->Visible);
    EXPECT_EQ(FlashSettingsPage->MemorySettingsTile->Left, 4);
    // The colour and the tile's click are called directly, since a hidden tile alone would not
    // show that the handlers refuse this model as well.
    FlashSettingsPage->ShowProfileColour("T3300", 2);
    EXPECT_EQ(FlashSettingsPage->ProfileSettingsTile->Picture->FileName(), "");
    FlashSettingsPage->ProfileSettingsTileClick(nullptr);
    EXPECT_FALSE(FlashSettingsPage->SubPagePanel->Visible);
}

// Switching a profile off sends a selection at once, before any SAVE: to the active profile if it
// is still enabled, otherwise to another enabled one. The last enabled profile cannot be switched
// off, and its click sends nothing. In the first case, off 3 leaves 1 alone and selects it (B0
// 01); the click on 1 is then refused, so the log holds one selection for two clicks.
TEST_F(Settings, SwitchingAProfileOffMovesTheKeyboardOffIt) {
    struct Case {
        const char* name;
        std::string block;
        int active;
        std::vector<int> switches;
        std::vector<std::string> selections;
        std::array<bool, 5> enabled;
        int activeAfter;
    } cases[] = {
        {"1 and 3, 3 active: off 3 goes to 1, 1 stays on", "FF FF 01 FF 01 01 FF", 3, {3, 1}, {"B0 01"},
         {true, false, false, false, false}, 1},
        {"2 and 4, 4 active: off 2 selects 4 again", "FF 01 FF 01 FF 01 FF", 4, {2}, {"B0 04"},
         {false, false, false, true, false}, 4},
        {"no profile reported: the last one stays on", "FF 01 01 01 01 FF FF", 0, {5}, {},
         {false, false, false, false, true}, 0},
    };
    OpenReadAndSettle();
    OpenSettings();
    for (const Case& c : cases) {
        ShowBlock(c.block, c.active);
        for (int p : c.switches) Switch(p);
        EXPECT_EQ(OutputHeads(), c.selections) << c.name;
        for (int p = 0; p < 5; ++p) {
            EXPECT_EQ(FlashSettingsPage->Model->ProfileEnabled[p], c.enabled[size_t(p)]) << c.name << " " << p + 1;
            // The overlay marks a profile that is off, so it must be the opposite of the model's
            // flag.
            EXPECT_EQ(FlashSettingsPage->ProfileOverlay[p]->Visible, !c.enabled[size_t(p)]) << c.name << " " << p + 1;
        }
        EXPECT_EQ(FlashSettingsPage->Model->ActiveProfile, c.activeAfter) << c.name;
        EXPECT_TRUE(dialogs.messages.empty()) << c.name;
        // Holds for the third case too, where the single click was refused: a click marks the
        // settings as changed even when no profile changed state.
        EXPECT_TRUE(FlashSettingsPage->Model->SettingsChanged) << c.name;
    }
}

TEST_F(Settings, WrittenSwitchesReadBack) {
    OpenProfileSettings("FF FF FF FF FF FF FF", 1);
    FlashSettingsPage->LedSwitch->Click();  // LED off
    Switch(3);  // not the active one: the keyboard is sent to profile 1 again
    FlashSettingsPage->SaveButton->Click();  // SAVE
    // The sector is erased, then six bytes go to 0x7E000: 02 for the LED, then FF FF 01 FF FF for
    // profiles 1 to 5, with the third off. The lock byte is not among them and stays as the erase
    // left it.
    EXPECT_EQ(CommandHeads(13), (std::vector<std::string>{"FF 4D 00 7E FF FF FF FF FF FF FF FF FF",
                                                          "FF 4E 00 07 E0 00 06 02 FF FF 01 FF FF"}));
    // The first selection comes from the switch, the second from SAVE.
    EXPECT_EQ(OutputHeads(), (std::vector<std::string>{"B0 01", "B0 01"}));
    EXPECT_FALSE(FlashSettingsPage->SubPagePanel->Visible);
    EXPECT_FALSE(FlashSettingsPage->Model->SettingsChanged);
    // The load fills the model from the keyboard's flash again, so the values below come from the
    // bytes written and not from what the clicks left in memory.
    FlashSettingsPage->LoadTimer->Enabled = true;
    FlashSettingsPage->LoadTimer->Tick();
    EXPECT_FALSE(FlashSettingsPage->Model->AllProfileLed);
    EXPECT_FALSE(FlashSettingsPage->Model->ProfileEnabled[2]);
    EXPECT_TRUE(FlashSettingsPage->Model->ProfileEnabled[1]);
}

TEST_F(Settings, SaveGoesToTheNextEnabledProfile) {
    OpenProfileSettings("FF 01 FF 01 FF FF FF", 2);
    Switch(2);  // active 2 off: the switch selects 4 at once
    // SAVE starts its search from ActiveProfile. Put back to 2, which is now off, it must skip 3,
    // off as well, and select 4.
    FlashSettingsPage->Model->ActiveProfile = 2;  // the keyboard's report has not come yet
    ClearLog();
    FlashSettingsPage->SaveButton->Click();
    EXPECT_EQ(CommandHeads(4), (std::vector<std::string>{"FF 4D 00 7E", "FF 4E 00 07"}));
    const auto commands = Commands();
    // Bytes 7 to 12 of the write are its data, after the command, the address and the length: the
    // LED on, profiles 1 to 3 off, 4 and 5 on.
    EXPECT_EQ(HexOf({commands[1].begin() + 7, commands[1].begin() + 13}), "FF 01 01 01 FF FF");
    EXPECT_EQ(OutputHeads(), (std::vector<std::string>{"B0 04"}));
}

TEST_F(Settings, NothingIsWrittenWithoutAChangeNorFromMemorySettings) {
    OpenProfileSettings("FF FF FF FF FF FF FF", 1);
    FlashSettingsPage->SaveButton->Click();
    EXPECT_TRUE(Commands().empty());
    EXPECT_FALSE(FlashSettingsPage->SubPagePanel->Visible);

    FlashSettingsPage->ProfileSettingsTileClick(nullptr);
    Switch(4);
    FlashSettingsPage->MemorySettingsTileClick(nullptr);  // Memory Settings, the change pending
    // The switch has already sent its selection; the log is emptied so that what BACK sends can be
    // judged alone.
    ClearLog();
    FlashSettingsPage->BackClick(nullptr);
    EXPECT_TRUE(Commands().empty());
    EXPECT_TRUE(OutputReports().empty());
    EXPECT_FALSE(FlashSettingsPage->SubPagePanel->Visible);
}

TEST_F(Settings, ALockedKeyboardRefusesEveryChange) {
    OpenProfileSettings("FF FF FF FF FF FF 00", 1);
    ASSERT_TRUE(FlashSettingsPage->Model->Locked);
    // Without a pending change SAVE closes the page and writes nothing, so the refusal would not
    // be put to the test.
    FlashSettingsPage->Model->SettingsChanged = true;  // BACK with pending changes
    struct Case {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"switch", [&] { Switch(2); }},
        {"LED", [] { FlashSettingsPage->LedSwitch->Click(); }},
        {"DEFAULT", [] { FlashSettingsPage->DefaultButton->Click(); }},
        {"SAVE", [] { FlashSettingsPage->SaveButton->Click(); }},
        {"BACK label", [] { FlashSettingsPage->SubPageBackButton->Click(); }},
        {"BACK", [] { FlashSettingsPage->BackClick(nullptr); }},
        {"Clean Memory", [] { FlashSettingsPage->CleanMemoryClick(nullptr); }},
        {"picker SAVE", [] { FlashKeyPage->SaveClick(nullptr); }},
        {"picker DEFAULT", [] { FlashKeyPage->DefaultClick(nullptr); }},
        {"profile erase", [] { FlashKeyPage->ProfileDefaultClick(nullptr); }},
        {"EDIT", [] { FlashKeyPage->MacroGridDblClick(nullptr); }},
    };
    FlashKeyPage->KeyTileClick(FlashKeyPage->KeyTile[2]);  // the picker open on a key
    FlashKeyPage->MacroBrowseMode = true;              // and the EDIT opening armed
    FlashKeyPage->MacroSelection[0] = FlashKeyPage->MacroSelection[1] = 0;
    for (const Case& c : cases) {
        // Emptied before each action, so that the count of one below belongs to that action alone.
        dialogs.messages.clear();
        c.act();
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.name;
        EXPECT_EQ(dialogs.messages[0].Text, "Function disable") << c.name;
        EXPECT_EQ(dialogs.messages[0].Caption, "Waring") << c.name;
    }
    // Checked once after the whole table: no action may have sent anything, and the panels that
    // were open must still be open.
    EXPECT_TRUE(Commands().empty());
    EXPECT_TRUE(OutputReports().empty());
    EXPECT_TRUE(FlashSettingsPage->SubPagePanel->Visible);
    EXPECT_TRUE(FlashKeyPage->PickerPanel->Visible);
    EXPECT_FALSE(KeyboardMacroEditor->Visible);
    // The sub-pages still open.
    FlashSettingsPage->MemorySettingsTileClick(nullptr);
    EXPECT_TRUE(FlashSettingsPage->CleanMemoryButton->Visible);
}

TEST_F(Settings, CleanMemoryErasesKeysAndMacrosButNotConfigurationOrFunctions) {
    OpenReadAndSettle();
    PutKeyRecord(3, 0x7F000);
    kb->LoadFlash(0x7E000, Hex("FF 01 FF FF FF FF FF"));
    // 0x2000 bytes are the two sectors 0x7E and 0x7F, the ones Clean Memory has to leave as they
    // are.
    const auto configuration = kb->ReadFlash(0x7E000, 0x2000);
    OpenSettings();
    FlashSettingsPage->MemorySettingsTileClick(nullptr);
    ClearLog();

    // Answering No must leave the timer stopped, as the erasing is done on its ticks.
    dialogs.Answer(vcl::IDNO);
    FlashSettingsPage->CleanMemoryClick(nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].Text, "It will take few minute!");
    EXPECT_EQ(dialogs.messages[0].Caption, "Warning!");
    EXPECT_FALSE(FlashSettingsPage->CleanMemoryTimer->Enabled);
    EXPECT_TRUE(Commands().empty());

    dialogs.Answer(vcl::IDYES);
    FlashSettingsPage->CleanMemoryClick(nullptr);
    EXPECT_FALSE(FlashSettingsPage->Enabled);
    EXPECT_TRUE(FlashSettingsPage->CleanProgress->Visible);
    int ticks = 0;
    while (FlashSettingsPage->CleanMemoryTimer->Enabled && ticks < 500) {
        FlashSettingsPage->CleanMemoryTimer->Tick();
        ++ticks;
    }
    // The directory first, so an erase that stops leaves no entry naming an
    // erased macro; then the key records and the macro sectors.
    std::vector<std::string> expected{"FF 4D 00 7D"};
    char head[16];
    // Sectors 0x00 to 0x7C follow the directory at 0x7D, 126 erases in all. The list is compared
    // whole, so an erase of 0x7E or 0x7F, or a changed order, fails the test.
    for (int s = 0; s < 125; ++s) {
        std::snprintf(head, sizeof head, "FF 4D 00 %02X", s);
        expected.push_back(head);
    }
    EXPECT_EQ(CommandHeads(4), expected);
    EXPECT_EQ(FlashSettingsPage->CleanMemoryTimer->Interval, 50u);
    EXPECT_TRUE(kb->SectorErased(3));
    EXPECT_EQ(kb->ReadFlash(0x7E000, 0x2000), configuration);
    EXPECT_TRUE(FlashSettingsPage->Enabled);
    EXPECT_FALSE(FlashSettingsPage->CleanProgress->Visible);
    // The erase makes the key page's copy of the keyboard out of date; clearing Loaded is what has
    // it read again when the page is next shown.
    EXPECT_FALSE(FlashKeyPage->Model->Loaded);

    // PROFILES: the key page loads again.
    FlashSettingsPage->ProfilesTabClick(nullptr);
    EXPECT_TRUE(FlashKeyPage->Visible);
    EXPECT_TRUE(FlashKeyPage->LoadStartTimer->Enabled);
}

// Clean Memory and SAVE with a keyboard that does not take a command half
// way, or is pulled out there: the action stops (nothing is written after
// it), one message names the keyboard, the home page shows, and the key
// page reads the keyboard again once it is back.
TEST_F(Settings, AnEraseOrSaveTheKeyboardDoesNotTakeStopsThereAndGoesHome) {
    OpenReadAndSettle();
    struct Case {
        const char* what;
        bool clean;
        const char* request;
        // The count picks the matching request that fails. With the directory erased first, the
        // 60th erase is that of sector 0x3A. For SAVE it is the first write, which comes after its
        // erase, so the old configuration is already gone when it fails.
        int nth;
        const char* notDone;
    } cases[] = {
        {"Clean Memory", true, "00 FF 4D", 60, "Its memory was not erased completely; please try Clean Memory again."},
        {"SAVE", false, "00 FF 4E", 1, "The settings were not saved completely: please save them again."},
    };
    for (const Case& c : cases)
        for (const sim::FaultAction how : {sim::FaultAction::Fail, sim::FaultAction::UnplugAfter}) {
            SCOPED_TRACE(std::string(c.what) + (how == sim::FaultAction::Fail ? ", not taken" : ", unplugged"));
            // The round before may have ended with the keyboard pulled out, so each one starts by
            // plugging it in.
            kb->SetPlugged(true);
            HomePage->Hide();
            FlashKeyPage->Show();
            OpenSettings();
            ClearLog();
            dialogs.messages.clear();
            kb->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, how, Hex(c.request), c.nth));
            if (c.clean) {
                FlashSettingsPage->MemorySettingsTileClick(nullptr);
                dialogs.Answer(vcl::IDYES);
                FlashSettingsPage->CleanMemoryClick(nullptr);
                // The stopped erase must turn its timer off itself; 500 ticks are far more than a
                // run needs and keep a failure from hanging the test.
                for (int ticks = 0; FlashSettingsPage->CleanMemoryTimer->Enabled && ticks < 500; ++ticks)
                    FlashSettingsPage->CleanMemoryTimer->Tick();
            } else {
                FlashSettingsPage->ProfileSettingsTileClick(nullptr);
                Switch(2);
                FlashSettingsPage->SaveClick(nullptr);
            }
            EXPECT_FALSE(testsupport::AskedToEnd());
            EXPECT_FALSE(FlashSettingsPage->CleanMemoryTimer->Enabled);
            EXPECT_TRUE(FlashSettingsPage->Enabled);
            EXPECT_FALSE(FlashSettingsPage->CleanProgress->Visible);
            std::vector<std::string> told = testsupport::MessageLines(dialogs);
            if (c.clean) told.erase(told.begin());  // the question
            EXPECT_EQ(told, std::vector<std::string>{testsupport::NoAnswerLine("N4", c.notDone)});
            EXPECT_EQ(testsupport::WritesAfterTheFailure(kb->Log(), testsupport::IsFlashKeyboardWrite), 0);
            EXPECT_EQ(testsupport::ExchangesAfterTheFailure(kb->Log()), 0);
            EXPECT_EQ(testsupport::PagesShown(), 1);
            EXPECT_TRUE(testsupport::OnlyHomeShows());

            // A fatal failure inside the helper would return from the helper alone; this macro
            // ends the test as well.
            ASSERT_NO_FATAL_FAILURE(PlugBackAndRead());
            EXPECT_TRUE(FlashKeyPage->PageReady);
            EXPECT_TRUE(dialogs.messages.empty());
        }
}

// Clean Memory stopped by a keyboard pulled out after its 50th erase: the
// directory went first, so the keyboard's macros read as empty slots, never
// as macros whose sectors are blank.
TEST_F(Settings, ACleanMemoryThatStopsLeavesNoMacroThatIsNotThere) {
    kb = AddN4();
    kb->LoadFlash(0x7F000, std::vector<uint8_t>(64 * 41, 0x01));
    for (int slot : {0, 3, 4, 5, 6}) PutMacro(slot, "Macro" + std::to_string(slot), 2 + slot);
    FirstDetection();
    RunLoad();
    Settle();
    ASSERT_EQ(FlashKeyPage->Model->Macros[3].Name, "Macro3");
    OpenSettings();
    FlashSettingsPage->MemorySettingsTileClick(nullptr);
    ClearLog();
    dialogs.messages.clear();
    // The count includes the erase of the directory, so the keyboard goes after sector 0x30, with
    // the higher sectors still holding their old contents.
    kb->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::UnplugAfter, Hex("00 FF 4D"), 50));
    dialogs.Answer(vcl::IDYES);
    FlashSettingsPage->CleanMemoryClick(nullptr);
    for (int ticks = 0; FlashSettingsPage->CleanMemoryTimer->Enabled && ticks < 500; ++ticks)
        FlashSettingsPage->CleanMemoryTimer->Tick();
    std::vector<std::string> told = testsupport::MessageLines(dialogs);
    ASSERT_FALSE(told.empty());
    told.erase(told.begin());  // the question
    EXPECT_EQ(told, std::vector<std::string>{testsupport::NoAnswerLine(
                        "N4", "Its memory was not erased completely; please try Clean Memory again.")});
    EXPECT_EQ(testsupport::ExchangesAfterTheFailure(kb->Log()), 0);
    EXPECT_EQ(testsupport::PagesShown(), 1);
    // The directory sector is blank although the run stopped less than half way, which is what
    // makes the slots below read as empty.
    EXPECT_TRUE(kb->SectorErased(0x7D));

    kb->ClearRequestFaults();
    kb->SetPlugged(true);
    HomePage->OkClick(nullptr);
    RunLoad();
    // The whole directory is checked, so the two slots that held no macro among the first seven
    // must not gain one either.
    for (int slot = 0; slot < kb::MacroSlotCount; ++slot) {
        EXPECT_NE(FlashKeyPage->Model->Macros[size_t(slot)].Used, 1) << slot;
        EXPECT_EQ(FlashKeyPage->Model->Macros[size_t(slot)].Name, "") << slot;
    }
}

TEST_F(Settings, WithoutAKeyboardNothingIsSentAndTheBusyWindowCloses) {
    UseBusyWindow();
    OpenReadAndSettle();
    FlashKeyPage->KeyTileClick(FlashKeyPage->KeyTile[0]);
    // The keyboard leaves; the detection drops its component.
    kb->SetPlugged(false);
    // Pulling the plug and removing the device are separate steps: the new detection must not find
    // it, and then KeyboardDevice becomes null.
    backend.Remove(kb);
    HomePage->RedetectDevices();
    ASSERT_EQ(HomePage->KeyboardDevice, nullptr);
    ASSERT_TRUE(testsupport::WaitFor([] { return shell::BusyIndicator::Count() == 0; }));
    ClearLog();

    FlashKeyPage->SettingsTabClick(nullptr);
    FlashSettingsPage->LoadTimer->Tick();
    // With no device there is no profile to wait for, so the load must not start the wait and must
    // close the busy window itself.
    EXPECT_FALSE(FlashSettingsPage->ProfileWaitTimer->Enabled);
    EXPECT_TRUE(testsupport::WaitFor([] { return shell::BusyIndicator::Count() == 0; }));
    FlashSettingsPage->ProfileSettingsTileClick(nullptr);
    FlashSettingsPage->ProfileSwitch[1]->Click();
    FlashSettingsPage->SaveButton->Click();
    dialogs.Answer(vcl::IDYES);
    FlashSettingsPage->CleanMemoryClick(nullptr);
    EXPECT_FALSE(FlashSettingsPage->CleanMemoryTimer->Enabled);
    FlashSettingsPage->ProfilesTabClick(nullptr);
    // The two values are made to differ, so that an unchanged choice cannot be the reason why
    // SaveClick sends nothing.
    FlashKeyPage->PickedFunction = 3;
    FlashKeyPage->BoundFunction = -1;
    FlashKeyPage->SaveClick(nullptr);
    dialogs.Answer(vcl::IDYES);
    FlashKeyPage->ProfileDefaultClick(nullptr);
    FlashKeyPage->ProfileTab2Click(nullptr);
    // The test still holds the removed keyboard, so its log can show that none of the handlers
    // above reached it.
    EXPECT_TRUE(kb->Log().Entries().empty());
    EXPECT_FALSE(vcl::Application->Terminated());
}
