// The key page's load from the keyboard: function table, macro directory
// and names, key records, configuration, status requests; and what bad
// answers, failed transfers and a vanished keyboard do to it.
#include <algorithm>

#include "FlashKbFixture.h"
#include "support/DeviceFailure.h"
#include "support/ProgramFiles.h"

using testsupport::FlashKbFixture;
using testsupport::Hex;
using testsupport::HexOf;

namespace {

class Load : public FlashKbFixture {};

}  // namespace

TEST_F(Load, AnErasedKeyboardGetsItsFunctionTableThenIsReadKeyByKey) {
    Open();
    const std::string languageBefore = shell::LanguageId;
    // LoadStartTimer: the probe finds the table missing and erases it.
    clock.advance(200);
    FlashKeyPage->LoadStartTimer->Tick();
    EXPECT_EQ(CommandHeads(6), (std::vector<std::string>{"FF 4B 01 07 F0 00", "FF 4D 00 7F FF FF"}));
    EXPECT_TRUE(FlashKeyPage->Model->Loaded);
    ASSERT_TRUE(FlashKeyPage->FunctionTableTimer->Enabled);
    EXPECT_EQ(FlashKeyPage->FunctionTableTimer->Interval, 200u);

    // FunctionTableTimer: one block per tick, then the macros.
    ClearLog();
    for (int n = 0; n < 41; ++n) {
        ASSERT_TRUE(FlashKeyPage->FunctionTableTimer->Enabled) << n;
        FlashKeyPage->FunctionTableTimer->Tick();
        ASSERT_EQ(Commands().size(), size_t(n + 1));
    }
    EXPECT_FALSE(FlashKeyPage->FunctionTableTimer->Enabled);
    EXPECT_EQ(HexOf(kb->ReadFlash(0x7F000 + 64 * 37, 4)), "26 01 02 FF");
    EXPECT_EQ(HexOf(kb->ReadFlash(0x7F000 + 64 * 40, 4)), "29 01 02 FF");
    ASSERT_TRUE(FlashKeyPage->MacroDirectoryTimer->Enabled);

    // MacroDirectoryTimer: the eight directory chunks; no macro, so no name.
    ClearLog();
    FlashKeyPage->MacroDirectoryTimer->Tick();
    EXPECT_EQ(CommandHeads(3), std::vector<std::string>(8, "FF 4B 20"));
    EXPECT_FALSE(FlashKeyPage->Enabled);

    // KeyRecordTimer: one key per tick, 50 ms after its read command.
    ClearLog();
    for (int k = 0; k < 25; ++k) {
        ASSERT_TRUE(FlashKeyPage->KeyRecordTimer->Enabled) << k;
        FlashKeyPage->KeyRecordTimer->Tick();
        ASSERT_EQ(Commands().size(), size_t(k + 1));
    }
    for (int k = 0; k < 25; ++k) {
        char want[32];
        std::snprintf(want, sizeof want, "FF 4B 05 %02X %02X 00", k >> 4, (k & 15) << 4);
        EXPECT_EQ(CommandHeads(6)[size_t(k)], want);
        EXPECT_EQ(FlashKeyPage->Model->KeyCode[k], 55);
    }
    // The configuration, then a status request.
    ClearLog();
    FlashKeyPage->KeyRecordTimer->Tick();
    EXPECT_EQ(CommandHeads(6), (std::vector<std::string>{"FF 4B 00 07 E0 00"}));
    EXPECT_EQ(OutputReports(), (std::vector<std::vector<uint8_t>>{Hex("03 00 00 00 00 00 B1 00")}));
    ASSERT_TRUE(FlashKeyPage->LoadEndTimer->Enabled);
    FlashKeyPage->LoadEndTimer->Tick();
    EXPECT_EQ(OutputReports().size(), 2u);
    EXPECT_TRUE(FlashKeyPage->Enabled);
    EXPECT_TRUE(FlashKeyPage->PageReady);
    EXPECT_EQ(shell::LanguageId, languageBefore);

    // Opened again after the selection changed: the table stands.
    ClearLog();
    FlashKeyPage->Model->Loaded = false;
    FlashKeyPage->LoadStartTimer->Enabled = true;
    RunLoad();
    EXPECT_EQ(CountHeads("FF 4D"), 0u);
    EXPECT_EQ(CountHeads("FF 4C"), 0u);
    EXPECT_EQ(CommandHeads(6)[0], "FF 4B 01 07 F0 00");
    EXPECT_EQ(CommandHeads(6)[1], "FF 4B 01 07 F9 40");
}

TEST_F(Load, AFunctionFileWithoutFunctionsTurnsTheProgramToTheDefaultLanguage) {
    shell::LanguageId = "1031";
    dir.Write("ICON1031.ini", "[List]\nTotal=0\n");
    OpenAndLoad();
    EXPECT_EQ(shell::LanguageId, "default");
    EXPECT_EQ(FlashKeyPage->FunctionCount, 41);
    EXPECT_EQ(FlashKeyPage->FunctionNameList->Items->Count, 41);
    shell::LanguageId = "default";
}

TEST_F(Load, AListLongerThanTheFlashHoldsIsCutTo64Blocks) {
    WriteFunctionFile("default", 200, 80);
    Open();
    RunLoad();
    EXPECT_EQ(FlashKeyPage->FunctionCount, 64);
    EXPECT_EQ(FlashKeyPage->FunctionGrid->RowCount, 22);
    EXPECT_EQ(CountHeads("FF 4C"), 64u);
    EXPECT_EQ(kb->ReadFlash(0x7F000 + 64 * 63, 1)[0], 64);
    for (const auto& c : Commands())
        if (c[1] == 0x4C) ASSERT_EQ(c[6], 57);
}

TEST_F(Load, AShortListIsProbedAtItsLastBlockAndWrittenOnce) {
    WriteFunctionFile("default", 20);
    OpenAndLoad();
    EXPECT_EQ(CountHeads("FF 4D 00 7F"), 1u);
    ClearLog();
    FlashKeyPage->Model->Loaded = false;
    FlashKeyPage->LoadStartTimer->Enabled = true;
    RunLoad();
    EXPECT_EQ(CommandHeads(6)[1], "FF 4B 01 07 F4 C0");  // block 19
    EXPECT_EQ(CountHeads("FF 4D"), 0u);
}

TEST_F(Load, KeysShowWhatTheirRecordsName) {
    kb = AddN4();
    PutMacro(3, "Hello", 12);
    PutKeyRecord(0, 0x7F000 + 64 * 4);
    PutKeyRecord(6, 0x19000 + 0x1000 * 3);
    PutKeyRecord(7, 0x18800);  // a pointer no slot owns
    FirstDetection();
    RunLoad();
    EXPECT_EQ(FlashKeyPage->KeyLine1[0]->Caption(), "Volume");
    EXPECT_EQ(FlashKeyPage->KeyLine2[0]->Caption(), "Up");
    EXPECT_EQ(FlashKeyPage->Model->KeyKind[6], 1);
    EXPECT_EQ(FlashKeyPage->Model->KeyMacro[6], 3);
    EXPECT_EQ(FlashKeyPage->KeyLine2[6]->Caption(), "Hello");
    EXPECT_EQ(FlashKeyPage->Model->Macros[3].Icon, 12);
    EXPECT_EQ(FlashKeyPage->Model->KeyCode[7], 55);
    EXPECT_EQ(FlashKeyPage->KeyLine2[7]->Caption(), "--Empty--");
}

TEST_F(Load, TheConfigurationSetsTabsAndFlags) {
    kb = AddN4();
    kb->LoadFlash(0x7E000, {0x02, 0xFF, 0x01, 0xFF, 0x01, 0xFF, 0x00});
    FirstDetection();
    RunLoad();
    const bool expected[5] = {true, false, true, false, true};
    for (int p = 1; p <= 5; ++p) {
        EXPECT_EQ(FlashKeyPage->ProfileTab(p)->Visible, expected[p - 1]) << p;
        EXPECT_EQ(FlashSettingsPage->Model->ProfileEnabled[p - 1], expected[p - 1]) << p;
    }
    EXPECT_FALSE(FlashSettingsPage->Model->AllProfileLed);
    EXPECT_TRUE(FlashSettingsPage->Model->Locked);
}

// ---- bad answers and failures ----

TEST_F(Load, AnEchoedKeyReadIsReadAgainOnTheNextTick) {
    Open();
    PutKeyRecord(0, 0x7F000 + 64 * 2);
    clock.advance(200);
    FlashKeyPage->LoadStartTimer->Tick();
    while (FlashKeyPage->FunctionTableTimer->Enabled) FlashKeyPage->FunctionTableTimer->Tick();
    FlashKeyPage->MacroDirectoryTimer->Tick();
    ClearLog();
    kb->EchoNextReads(1);
    FlashKeyPage->KeyRecordTimer->Tick();
    EXPECT_EQ(FlashKeyPage->KeyReadIndex, 0);
    EXPECT_EQ(FlashKeyPage->Model->KeyCode[0], 55);  // not taken
    FlashKeyPage->KeyRecordTimer->Tick();
    EXPECT_EQ(FlashKeyPage->KeyReadIndex, 1);
    EXPECT_EQ(FlashKeyPage->Model->KeyCode[0], 2);
    EXPECT_EQ(CountHeads("FF 4B 05 00 00 00"), 2u);
    EXPECT_GE(FlashKeyPage->KeyReadErrors, 2);
}

TEST_F(Load, AFailedKeyReadCommandIsSentAgain) {
    Open();
    PutKeyRecord(3, 0x7F000 + 64 * 9);
    kb->AddRequestFault(
        sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail, Hex("00 FF 4B 05 00 30 00")));
    RunLoad();
    EXPECT_EQ(kb->Log().Entries(sim::Op::SetFeature).size() - Commands().size(), 1u);  // the refused one
    EXPECT_EQ(FlashKeyPage->Model->KeyCode[3], 9);
    EXPECT_FALSE(vcl::Application->Terminated());
}

// A fetch that fails, or a keyboard pulled out, at each stage of the load:
// the load stops there (nothing is written after it), the busy window
// closes, one message names the keyboard, the home page shows, and the
// next opening reads the keyboard whole.
TEST_F(Load, AFailedFetchOrAKeyboardPulledOutStopsTheLoadAndGoesHome) {
    std::filesystem::create_symlink(testsupport::ProgramDir() / "loading", dir / "loading");
    struct Case {
        const char* what;
        const char* read;  // the read command whose answer fails, or after which the keyboard goes
        bool erased;       // the function table is missing: it is written first
    } cases[] = {
        {"the function probe", "00 FF 4B 01 07 F0 00", false},
        {"the function table's write", "00 FF 4C 00 07 F2 80", true},
        {"a directory chunk", "00 FF 4B 20 07 D0 40", false},
        {"a macro name", "00 FF 4B 0E 01 90 00", false},
        {"a key record", "00 FF 4B 05 00 C0 00", false},
        {"the configuration", "00 FF 4B 00 07 E0 00", false},
    };
    bool opened = false;
    for (const Case& c : cases)
        for (const bool unplug : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (unplug ? ", unplugged" : ", failed"));
            if (!opened) Open();
            opened = true;
            kb->SetPlugged(true);
            kb->EraseAll();
            if (!c.erased) kb->LoadFlash(0x7F000, std::vector<uint8_t>(64 * 41, 0x01));
            PutMacro(0, "First", 3);
            const bool write = Hex(c.read)[2] == 0x4C;
            kb->AddRequestFault(sim::RequestFault::Once(write ? sim::Op::SetFeature : sim::Op::GetFeature,
                                                        unplug ? sim::FaultAction::UnplugAfter : sim::FaultAction::Fail,
                                                        Hex(c.read)));
            ClearLog();
            dialogs.messages.clear();
            FlashKeyPage->Model->Loaded = false;
            FlashKeyPage->Show();
            HomePage->Hide();
            FlashKeyPage->LoadStartTimer->Enabled = true;
            RunLoad();
            EXPECT_FALSE(testsupport::AskedToEnd());
            EXPECT_TRUE(testsupport::WaitFor([] { return shell::BusyIndicator::Count() == 0; }));
            EXPECT_FALSE(FlashKeyPage->Model->Loaded);
            EXPECT_TRUE(FlashKeyPage->Enabled);
            EXPECT_EQ(testsupport::MessageLines(dialogs),
                      std::vector<std::string>{testsupport::NoAnswerLine("N4", "Its keys and macros were not read.")});
            EXPECT_TRUE(testsupport::OnlyHomeShows());
            EXPECT_EQ(testsupport::WritesAfterTheFailure(kb->Log(), testsupport::IsFlashKeyboardWrite), 0);
            if (unplug) {
                // Gone, the keyboard takes nothing more: a key read whose
                // command did not go out is tried again by rule, and the
                // first exchange that fails for good ends the load.
                const auto entries = kb->Log().Entries();
                const auto gone = std::find_if(entries.begin(), entries.end(), [](const sim::LogEntry& e) { return !e.ok; });
                EXPECT_TRUE(std::none_of(gone, entries.end(), [](const sim::LogEntry& e) { return e.ok && e.op != sim::Op::Note; }));
            } else {
                EXPECT_EQ(testsupport::ExchangesAfterTheFailure(kb->Log()), 0);
            }
            EXPECT_EQ(testsupport::PagesShown(), 1);

            // Back again, the tile opens the page and reads it whole.
            ASSERT_NO_FATAL_FAILURE(PlugBackAndRead());
            EXPECT_TRUE(FlashKeyPage->PageReady);
            EXPECT_TRUE(FlashKeyPage->Model->Loaded);
            EXPECT_EQ(FlashKeyPage->Model->Macros[0].Name, "First");
            EXPECT_TRUE(dialogs.messages.empty());
        }
}

// Answers that are not the block asked for, through the emulator's request
// faults: an echo or a wrong block is read again and never taken; more
// than 50 bad key answers leave the keys unread and the keyboard untouched.
TEST_F(Load, BadAnswersAreReadAgainAndNeverTaken) {
    Open();
    kb->LoadFlash(0x7F000, std::vector<uint8_t>(64 * 41, 0x01));
    PutKeyRecord(2, 0x7F000 + 64 * 6);
    PutMacro(4, "Four", 9);
    // Key 2's first answer is the echo, its second the record of another
    // key whose pointer does not decode; the directory's icon chunk comes
    // once with a wrong block (zero bytes).
    kb->AddRequestFault(
        sim::RequestFault::Once(sim::Op::GetFeature, sim::FaultAction::Unanswered, Hex("00 FF 4B 05 00 20 00")));
    kb->AddRequestFault(sim::RequestFault::Answer(Hex("00 FF 4B 05 00 20 00"), Hex("00 00 00 01 00 00")));
    kb->AddRequestFault(sim::RequestFault::Answer(Hex("00 FF 4B 20 07 D0 00"), std::vector<uint8_t>(33, 0)));
    const std::vector<uint8_t> before = kb->Flash();
    RunLoad();
    EXPECT_TRUE(FlashKeyPage->PageReady);
    EXPECT_TRUE(FlashKeyPage->Model->Loaded);
    EXPECT_EQ(FlashKeyPage->Model->KeyCode[2], 6);
    EXPECT_EQ(FlashKeyPage->Model->Macros[4].Icon, 9);
    EXPECT_EQ(CountHeads("FF 4B 05 00 20 00"), 3u);
    EXPECT_EQ(CountHeads("FF 4B 20 07 D0 00"), 2u);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(kb->Flash() == before);

    // Every key answer wrong: after 50 errors the keys are left unread.
    HomePage->Show();
    FlashKeyPage->Hide();
    FlashKeyPage->Model->Loaded = false;
    ClearLog();
    sim::RequestFault wrong = sim::RequestFault::Answer(Hex("00 FF 4B 05"), Hex("00 00 00 01 00 00"));
    wrong.times = -1;
    kb->AddRequestFault(wrong);
    HomePage->OkClick(nullptr);
    RunLoad();
    EXPECT_TRUE(FlashKeyPage->PageReady);
    EXPECT_FALSE(FlashKeyPage->Model->Loaded);  // read again at the next opening
    EXPECT_EQ(FlashKeyPage->Model->KeyCode[2], 55);
    EXPECT_EQ(CountHeads("FF 4D"), 0u);
    EXPECT_TRUE(kb->Flash() == before);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Load, TooManyBadAnswersLeaveTheKeyboardUntouchedAndTheNextOpeningReadsAgain) {
    Open();
    kb->LoadFlash(0x7F000, std::vector<uint8_t>(64 * 41, 0x01));
    PutKeyRecord(0, 0x7F000 + 64 * 2);
    // Every other key read answers all zero: three errors each.
    for (int k = 1; k < 25; ++k) kb->LoadFlash(uint32_t(k) * 0x1000, {0, 0, 0, 0, 0, 0});
    PutKeyRecord(20, 0x7F000 + 64 * 3);
    const std::vector<uint8_t> before = kb->Flash();
    RunLoad();
    EXPECT_TRUE(kb->Flash() == before);
    EXPECT_EQ(CountHeads("FF 4D"), 0u);
    EXPECT_EQ(CountHeads("FF 4C"), 0u);
    EXPECT_EQ(FlashKeyPage->Model->KeyCode[0], 2);    // read before the errors piled up
    EXPECT_EQ(FlashKeyPage->Model->KeyCode[20], 55);  // not read: shown unassigned
    EXPECT_TRUE(FlashKeyPage->PageReady);
    EXPECT_FALSE(FlashKeyPage->Model->Loaded);
}

TEST_F(Load, AnEchoedConfigurationChangesNoFlags) {
    kb = AddN4();
    kb->LoadFlash(0x7F000, std::vector<uint8_t>(64 * 41, 0x01));
    FirstDetection();
    clock.advance(200);
    FlashKeyPage->LoadStartTimer->Tick();
    FlashKeyPage->MacroDirectoryTimer->Tick();
    for (int k = 0; k < 25; ++k) FlashKeyPage->KeyRecordTimer->Tick();
    kb->EchoNextReads(4);
    FlashKeyPage->KeyRecordTimer->Tick();
    EXPECT_EQ(CountHeads("FF 4B 00 07 E0 00"), 4u);
    for (int p = 1; p <= 5; ++p) {
        EXPECT_TRUE(FlashSettingsPage->Model->ProfileEnabled[p - 1]) << p;
        EXPECT_TRUE(FlashKeyPage->ProfileTab(p)->Visible) << p;
    }
    EXPECT_TRUE(FlashKeyPage->LoadEndTimer->Enabled);
}

TEST_F(Load, ADetectionBetweenTwoTicksStopsTheLoad) {
    Open();
    clock.advance(200);
    FlashKeyPage->LoadStartTimer->Tick();
    ASSERT_TRUE(FlashKeyPage->FunctionTableTimer->Enabled);
    // The keyboard goes; the detection drops the component the page took.
    kb->SetPlugged(false);
    backend.Remove(kb);
    HomePage->RedetectDevices();
    EXPECT_FALSE(FlashKeyPage->Model->Keyboard);
    RunLoad();
    EXPECT_FALSE(FlashKeyPage->Model->Loaded);
    EXPECT_TRUE(FlashKeyPage->Enabled);
    EXPECT_FALSE(vcl::Application->Terminated());
}

TEST_F(Load, ALoadUnderWayIsNotStartedAgain) {
    Open();
    clock.advance(200);
    FlashKeyPage->LoadStartTimer->Tick();
    ClearLog();
    FlashKeyPage->Model->Loaded = false;  // the settings page's Clean Memory, while the table is written
    FlashKeyPage->LoadStartTimer->Enabled = true;
    FlashKeyPage->LoadStartTimer->Tick();
    EXPECT_TRUE(Commands().empty());
    EXPECT_TRUE(FlashKeyPage->FunctionTableTimer->Enabled);
}
