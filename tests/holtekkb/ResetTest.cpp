// The "Default" reset of the active profile and Clean Memory.
#include "HoltekFixture.h"
#include "support/DeviceFailure.h"

using namespace testsupport;
namespace hk = keyboard::holtek;

namespace {
// Adds to the page fixture a way to fill and to read back the key records held by the emulated
// keyboard, so that the tests judge what the device stores and not only the page's own copy.
class Reset : public HoltekPage {
protected:
    // A record starts with one 8-byte slot per profile, so profile p (counted from 0) begins at
    // byte 8 * p: Slot(k, 2) is bytes 16 to 23 of key k. Six slots fill bytes 0 to 47, which makes
    // 5 the highest useful p.
    std::string Slot(int key, int p) const {
        const auto& r = w3->KeyRecord(key);
        return HexOf(std::vector<uint8_t>(r.begin() + 8 * p, r.begin() + 8 * p + 8));
    }
    // Fills three slots of all 20 keys: profile p, which the test works on, and profiles 0 and 5,
    // which show whether the neighbours survive. Pass a p from 1 to 4, or it meets one of the
    // other two.
    void Bind(int p) {
        for (int k = 0; k < 20; ++k)
            w3->SetKeyRecord(k, Record({{0, "84 22 04 FF FF FF FF FF"}, {p, "00 00 00 30 00 00 00 00"},
                                        {5, "84 11 FF FF FF FF FF FF"}}));
    }
};
}  // namespace

TEST_F(Reset, DefaultResetsOnlyTheActiveProfileAfterYes) {
    Bind(2);
    // The reported byte has to be set before the page loads, since it decides which profile the
    // page opens on. It counts from 0, so 2 matches the slot that Bind(2) filled.
    w3->ReportProfileByte(2);
    OpenAndLoad();
    dialogs.Answer(vcl::IDNO);
    HoltekKeyPage->ProfileDefaultClick(nullptr);
    EXPECT_FALSE(HoltekKeyPage->ProfileResetTimer->Enabled);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].Text, "Reset this Profile to Default?");
    EXPECT_EQ(dialogs.messages[0].Caption, "Hint");

    dialogs.Answer(vcl::IDYES);
    HoltekKeyPage->ProfileDefaultClick(nullptr);
    // Yes writes nothing yet, it only starts the timer; the reset itself runs when the timer
    // fires.
    ASSERT_TRUE(HoltekKeyPage->ProfileResetTimer->Enabled);
    EXPECT_EQ(HoltekKeyPage->ProfileResetTimer->Interval(), 100u);
    // Counted after the click and before the timer, so the 20 below are the timer's own writes.
    const size_t before = CommandCount();
    FireTimer(HoltekKeyPage->ProfileResetTimer);
    EXPECT_FALSE(HoltekKeyPage->ProfileResetTimer->Enabled);
    EXPECT_EQ(CountOf("02 D0", before), 20u);
    // The first and the last key stand for the whole range. Slots 0 and 5 must come back
    // unchanged, so the write of a record has to carry over the slots of the profiles that are not
    // reset.
    for (int k : {0, 19}) {
        EXPECT_EQ(Slot(k, 2), "FF FF FF FF FF FF FF FF") << k;
        EXPECT_EQ(Slot(k, 0), "84 22 04 FF FF FF FF FF") << k;
        EXPECT_EQ(Slot(k, 5), "84 11 FF FF FF FF FF FF") << k;
        // The page's copy has to follow the keyboard: MacroByte + 2 is the macro byte of profile
        // 2, and 255 there replaces the macro that Bind had put in.
        EXPECT_EQ(HoltekKeyPage->KeyRecords[k][hk::MacroByte + 2], 255) << k;
    }
    // The two messages are the two questions; a reset that succeeds reports nothing.
    EXPECT_EQ(dialogs.messages.size(), 2u);
}

// The profile is taken when the timer fires, not when the question is answered. Profile 0 has
// fixed defaults of its own, so it gets those and not the FF fill that the other profiles get.
TEST_F(Reset, ASwitchToProfileOneBeforeTheResetWritesTheKeypad) {
    Bind(2);
    w3->ReportProfileByte(2);
    OpenAndLoad();
    dialogs.Answer(vcl::IDYES);
    HoltekKeyPage->ProfileDefaultClick(nullptr);
    HoltekKeyPage->ActiveProfile = 0;  // the keyboard switched meanwhile
    FireTimer(HoltekKeyPage->ProfileResetTimer);
    EXPECT_EQ(Slot(0, 0), "84 22 53 FF FF FF FF FF");
    // Not all keypad defaults are key codes: key 1 has an empty slot even in profile 0.
    EXPECT_EQ(Slot(1, 0), "FF FF FF FF FF FF FF FF");
    EXPECT_EQ(Slot(19, 0), "84 22 57 FF FF FF FF FF");
    // The profile that was active at the click keeps its macro, because the switch moved the reset
    // away from it.
    EXPECT_EQ(Slot(5, 2), "00 00 00 30 00 00 00 00");
}

// With no reported byte set the page opens on profile 0. The refusal comes at the click and takes
// the place of the question, so there is one message and no timer.
TEST_F(Reset, DefaultRefusesProfileOne) {
    OpenAndLoad();
    HoltekKeyPage->ProfileDefaultClick(nullptr);
    EXPECT_FALSE(HoltekKeyPage->ProfileResetTimer->Enabled);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].Caption, HoltekKeyPage->FixedProfileCaption);
}

// A key whose record did not come and does not come again is not reset,
// and the reset stops there.
TEST_F(Reset, AKeyThatIsNotReadIsNotResetAndTheResetStopsThere) {
    Bind(2);
    w3->ReportProfileByte(2);
    OpenAndLoad();
    // Matches the read request of key 3 alone: 02 D1 is the read and 03 the key. It is set after
    // the load so that the load still succeeds, and it lasts, so a repeated read fails as well.
    w3->AddRequestFault(sim::RequestFault::Always(sim::Op::SetFeature, sim::FaultAction::Unanswered,
                                                  {0x00, 0x02, 0xD1, 0x03}));
    // Makes the page treat its copy of key 3 as never received, which forces the reset to ask for
    // the record before it can write it.
    hk::MarkUnread(HoltekKeyPage->KeyRecords[3]);
    dialogs.messages.clear();
    dialogs.Answer(vcl::IDYES);
    HoltekKeyPage->ProfileDefaultClick(nullptr);
    const size_t before = CommandCount();
    FireTimer(HoltekKeyPage->ProfileResetTimer);
    // Keys 0, 1 and 2 are written in order before key 3 stops the loop; keys 4 to 19 are not
    // reached.
    EXPECT_EQ(CountOf("02 D0", before), 3u);
    EXPECT_EQ(CountOf("02 D0 03", before), 0u);
    // Without the record the other profiles' slots are unknown, so writing key 3 could destroy
    // them. It therefore keeps its old macro.
    EXPECT_EQ(Slot(3, 2), "00 00 00 30 00 00 00 00");
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].Text,
              "The CORVANE W3 did not answer. Its keys were not all set back to their defaults.");
    EXPECT_EQ(ExchangesAfterTheFailure(w3->Log()), 1);  // the record is read once more, then nothing
    EXPECT_EQ(PagesShown(), 1);
    EXPECT_TRUE(OnlyHomeShows());
}

TEST_F(Reset, CleanMemoryErasesEverythingAndEmptiesTheCopies) {
    Bind(3);
    // The macro directory starts at 0xFF0000 with 16 bytes per entry, so this names macro 0. The
    // next line puts data at 0x5000, the address of the sixth 0x1000 step, so both erased areas
    // have something to lose.
    w3->LoadMemory(0xFF0000, {0x05, 'O', 'n', 'e', 0});
    w3->LoadMemory(0x5000, {0x80, 0x22, 0x04});
    OpenAndLoad();
    HoltekKeyPage->SettingsTabClick(nullptr);
    HoltekKeyPage->MemorySettingsTileClick(nullptr);
    ASSERT_TRUE(HoltekKeyPage->SettingsPanel->Visible);

    dialogs.Answer(vcl::IDNO);
    HoltekKeyPage->CleanMemoryClick(nullptr);
    EXPECT_FALSE(HoltekKeyPage->CleanProgress->Visible);
    size_t before = CommandCount();
    EXPECT_EQ(CommandCount(), before);

    // Yes: the bar runs through every step.
    dialogs.Answer(vcl::IDYES);
    // Unlike the profile reset, the cleaning runs inside the click, so no timer has to be fired
    // before the commands are read.
    before = CommandCount();
    HoltekKeyPage->CleanMemoryClick(nullptr);
    const auto commands = Commands(before);
    // First 20 record writes, then 100 erases of macro memory, then 13 of the directory. The
    // directory needs 13 because 100 entries of 16 bytes are 1600 bytes, which is 12.5 pages of
    // 128.
    ASSERT_EQ(commands.size(), 20u + 100u + 13u);
    EXPECT_EQ(commands[0], "02 D0 00 FF FF FF FF");
    EXPECT_EQ(commands[20], "03 90 00 00 00 00 00");
    EXPECT_EQ(commands[21], "03 90 00 10 00 00 00");
    // The address follows 03 90, high byte first. The erases step by 0x1000, so the last of the
    // 100 is at 99 * 0x1000 = 0x063000.
    EXPECT_EQ(commands[119], "03 90 06 30 00 00 00");
    EXPECT_EQ(commands[120], "03 90 FF 00 00 00 00");
    // The directory erases step by 0x80: 12 * 0x80 = 0x600 after 0xFF0000.
    EXPECT_EQ(commands[132], "03 90 FF 06 00 00 00");
    // The bar ends one step above the 133 commands, and its position has to reach the maximum
    // before it is hidden.
    EXPECT_EQ(HoltekKeyPage->CleanProgress->Position(), 134);
    EXPECT_EQ(HoltekKeyPage->CleanProgress->Max(), 134);
    EXPECT_FALSE(HoltekKeyPage->CleanProgress->Visible);

    for (int k = 0; k < 20; ++k)
        for (int p = 1; p < 6; ++p) EXPECT_EQ(Slot(k, p), "FF FF FF FF FF FF FF FF") << k << "/" << p;
    // Profile 0 is not left blank: it gets the same keypad defaults as in the reset test, where
    // some keys, such as key 2 here, are empty.
    EXPECT_EQ(Slot(0, 0), "84 22 53 FF FF FF FF FF");
    EXPECT_EQ(Slot(2, 0), "FF FF FF FF FF FF FF FF");
    EXPECT_EQ(w3->ReadMemory(0xFF0000, 16), std::vector<uint8_t>(16, 0xFF));
    EXPECT_EQ(w3->ReadMemory(0x5000, 3), std::vector<uint8_t>(3, 0xFF));
    for (int s : {0, 5, 99}) {
        EXPECT_EQ(HoltekKeyPage->Macros[s].Name, "") << s;
        EXPECT_EQ(HoltekKeyPage->Macros[s].Used, 255) << s;
    }
    // The copy is the erased directory: page 0 reads as empty entries.
    for (int i = 0; i < 128; ++i) EXPECT_EQ(HoltekKeyPage->DirectoryPages[0][i], 0xFF) << i;
    EXPECT_TRUE(dialogs.messages.size() == 2u);
    // The copies were emptied together with the keyboard, so the page stays loaded and needs no
    // new read.
    EXPECT_TRUE(HoltekKeyPage->Loaded);

    // Every macro cell shows its number and the empty text.
    for (int s : {0, 6, 99}) EXPECT_EQ(HoltekKeyPage->MacroCaption(s), std::to_string(s + 1) + "--Empty--") << s;
}

// An erase the keyboard does not take, or a keyboard pulled out half way:
// Clean Memory stops there, says so once, goes home, and the page reads the
// keyboard again when it is next opened.
TEST_F(Reset, CleanMemoryThatTheKeyboardDidNotTakeStopsThereAndReadsAgainNextTime) {
    // Both kinds of failure must end the same way; they differ only in whether one more command
    // goes out before the loss is noticed.
    for (const sim::FaultAction how : {sim::FaultAction::Fail, sim::FaultAction::UnplugAfter}) {
        SCOPED_TRACE(how == sim::FaultAction::Fail ? "not taken" : "unplugged");
        // Each round starts with new pages and a plugged-in keyboard, so the second does not
        // inherit what the first left behind.
        TearDownPages();
        w3->SetPlugged(true);
        OpenAndLoad();
        HoltekKeyPage->SettingsTabClick(nullptr);
        HoltekKeyPage->MemorySettingsTileClick(nullptr);
        // Only erases match this prefix, so the 20 record writes before them do not count towards
        // the 50. The fault is added after the load to leave the reading alone.
        w3->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, how, {0x00, 0x03, 0x90}, 50));
        dialogs.Answer(vcl::IDYES);
        const size_t before = CommandCount();
        HoltekKeyPage->CleanMemoryClick(nullptr);
        // The records, then the erases up to the 50th; a keyboard pulled out
        // after it is found gone by the next one.
        EXPECT_EQ(CommandCount() - before, 20u + 50u + (how == sim::FaultAction::UnplugAfter ? 1u : 0u));
        EXPECT_EQ(WritesAfterTheFailure(w3->Log(), IsHoltekKeyboardWrite), 0);
        EXPECT_EQ(ExchangesAfterTheFailure(w3->Log()), 0);
        EXPECT_EQ(PagesShown(), 1);
        // The keyboard is now partly erased and the copies no longer describe it. Clearing Loaded
        // is what makes the next opening read it again.
        EXPECT_FALSE(HoltekKeyPage->Loaded);
        EXPECT_FALSE(HoltekKeyPage->CleanProgress->Visible);
        EXPECT_FALSE(testsupport::AskedToEnd());
        ASSERT_EQ(dialogs.messages.size(), 2u);
        EXPECT_EQ(dialogs.messages[1].Text,
                  "The CORVANE W3 did not answer. Its memory was not erased completely; please try Clean Memory "
                  "again.");
        EXPECT_TRUE(OnlyHomeShows());

        w3->ClearRequestFaults();
        w3->SetPlugged(true);
        // Emptied so that the check below sees only messages of the new load, and so that the next
        // round counts from zero again.
        dialogs.messages.clear();
        HomePage->OkClick(nullptr);
        Load();
        EXPECT_TRUE(HoltekKeyPage->Loaded);
        EXPECT_TRUE(dialogs.messages.empty());
    }
}

// Bytes 48 to 63 lie behind the six slots and belong to the keyboard. Clean Memory has to write
// them back as they were read, which it can do only for a record it holds.
TEST_F(Reset, CleanMemoryKeepsTheKeyboardsOwnBytesOfEachRecord) {
    auto record = Record({{1, "84 22 04 FF FF FF FF FF"}});
    // Each byte holds its own index, so a shifted or partly copied tail would show.
    for (int i = 48; i < 64; ++i) record[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    w3->SetKeyRecord(6, record);
    w3->SetKeyRecord(7, record);
    OpenAndLoad();
    // Key 7 can neither be found in the page's copy nor read again. Clean Memory goes on without
    // it, where the profile reset would stop, because here the slots are to be erased anyway.
    w3->AddRequestFault(sim::RequestFault::Always(sim::Op::SetFeature, sim::FaultAction::Unanswered,
                                                  {0x00, 0x02, 0xD1, 0x07}));
    hk::MarkUnread(HoltekKeyPage->KeyRecords[7]);
    HoltekKeyPage->SettingsTabClick(nullptr);
    HoltekKeyPage->MemorySettingsTileClick(nullptr);
    dialogs.Answer(vcl::IDYES);
    HoltekKeyPage->CleanMemoryClick(nullptr);
    EXPECT_EQ(w3->KeyRecord(6)[48], 48);
    EXPECT_EQ(w3->KeyRecord(6)[63], 63);
    EXPECT_EQ(w3->KeyRecord(7)[48], 0xFF);  // not read: written as FF
    EXPECT_EQ(w3->KeyRecord(7)[63], 0xFF);
    EXPECT_EQ(HexOf(std::vector<uint8_t>(w3->KeyRecord(7).begin() + 8, w3->KeyRecord(7).begin() + 16)),
              "FF FF FF FF FF FF FF FF");
}
