// The flash keyboard driver over an emulated N4: the commands each
// operation sends, its waits, what it makes of the answers, and where it
// stops when the keyboard does not take a command.
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>

#include "device/FlashKeyboardLink.h"
#include "device/TestKeyboards.h"
#include "keyboard/core/FlashKeyboardDriver.h"
#include "support/HexBytes.h"

using devices::DeviceOutcome;
using testsupport::Hex;
using testsupport::HexOf;

namespace {

// Puts a driver on an emulated keyboard that has been through enumeration. The order in the
// constructor counts: the keyboard must be in the backend before Enumerate fills the interface
// table, and the log and the sleeps are cleared last so the tests see the driver's traffic alone.
struct FlashDriver : testsupport::KeyboardFixture {
    FlashDriver() {
        keyboard = AddFlash();
        Enumerate();
        link = std::make_unique<device::FlashKeyboardLink>();
        backend.Log().Clear();
        clock.clearSleeps();
    }
    // Builds a new driver over the same link on each call, so what one operation passes to the
    // next, such as the macro table and the unread flags, lives in the caller's arrays.
    kb::FlashKeyboardDriver Driver() { return kb::FlashKeyboardDriver(*link, 0); }

    // The commands sent, each cut to the length of the expected one.
    std::vector<std::string> Heads(const std::vector<std::string>& expected) {
        std::vector<std::string> out;
        const auto sent = Logged(sim::Op::SetFeature);
        for (size_t i = 0; i < sent.size(); ++i) {
            // Commands beyond the expected list are still returned, cut to 4 bytes, so an extra
            // command makes the comparison fail. The + 1 below skips the report id.
            const size_t n = i < expected.size() ? Hex(expected[i]).size() : 4;
            out.push_back(HexOf({sent[i].begin() + 1, sent[i].begin() + 1 + long(n)}));
        }
        return out;
    }
    // A key's record sits at the start of its own 0x1000-byte sector: two zero bytes and a 24-bit
    // pointer, high byte first. Key 4 with 0x7F000 becomes 00 00 07 F0 00 at 0x4000.
    void PutKeyRecord(int key, uint32_t pointer) {
        keyboard->LoadFlash(uint32_t(key) * 0x1000,
                            {0, 0, uint8_t(pointer >> 16), uint8_t(pointer >> 8), uint8_t(pointer)});
    }

    std::shared_ptr<sim::FlashKeyboard> keyboard;
    std::unique_ptr<device::FlashKeyboardLink> link;
};

}  // namespace

// FF 4D erases a sector; FF 4C 00 writes, followed by three address bytes, a length and the data.
// Key 17 is sector 0x11, and its record at 0x11000 gets the pointer 0x7F000 + 12 * 64 = 0x7F300.
// Macro 99 gives 0x19000 + 99 * 0x1000 = 0x7C000, and macro 5's own sector is 0x19 + 5 = 0x1E. The
// settings carry 01 for the disabled second profile and FF for the enabled ones.
TEST_F(FlashDriver, WritesSendTheirCommandsWithTheirWaits) {
    kb::KeyboardConfigBlock settings;
    settings.AllProfileLed = false;
    settings.ProfileEnabled = {true, false, true, true, true};
    struct Case {
        const char* name;
        std::function<DeviceOutcome(kb::FlashKeyboardDriver)> run;
        std::vector<std::string> commands;
        std::vector<int> sleeps;
    } cases[] = {
        {"key 17 to function 12", [](auto d) { return d.WriteKey(17, {12, 0}); },
         {"FF 4D 00 11", "FF 4C 00 01 10 00 05 00 00 07 F3 00"}, {50, 50}},
        {"key 0 to macro 99", [](auto d) { return d.WriteKey(0, {99, 1}); },
         {"FF 4D 00 00", "FF 4C 00 00 00 00 05 00 00 07 C0 00"}, {50, 50}},
        {"key 3 erased", [](auto d) { return d.EraseKey(3); }, {"FF 4D 00 03"}, {50}},
        {"key 3 erased at once", [](auto d) { return d.EraseKey(3, 0); }, {"FF 4D 00 03"}, {}},
        {"settings", [&](auto d) { return d.WriteSettings(settings); },
         {"FF 4D 00 7E", "FF 4E 00 07 E0 00 06 02 FF 01 FF FF FF"}, {50, 50}},
        {"function block 2", [](auto d) { return d.WriteFunctionBlock(2, {3, 1, 2}); },
         {"FF 4C 00 07 F0 80 03 03 01 02 FF"}, {}},
        {"function table erased", [](auto d) { return d.EraseFunctionTable(); }, {"FF 4D 00 7F"}, {}},
        {"sector 100 erased", [](auto d) { return d.EraseSector(100); }, {"FF 4D 00 64"}, {}},
        {"macro 5's sector erased", [](auto d) { return d.EraseMacroSector(5); }, {"FF 4D 00 1E"}, {200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.Log().Clear();
        clock.clearSleeps();
        EXPECT_EQ(c.run(Driver()), DeviceOutcome::Done());
        EXPECT_EQ(Heads(c.commands), c.commands);
        EXPECT_EQ(clock.sleeps(), c.sleeps);
    }
    EXPECT_EQ(keyboard->ReadFlash(0x11000, 5), Hex("00 00 07 F3 00"));
    EXPECT_FALSE(keyboard->ProfileEnabled(2));
}

// The refused command is the erase, the first of the two that WriteKey sends. The write must not
// follow it and no wait may run, so the old pointer to function 0 is still in flash.
TEST_F(FlashDriver, ACommandNotTakenStopsTheOperation) {
    PutKeyRecord(4, 0x7F000);
    keyboard->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail));
    EXPECT_EQ(Driver().WriteKey(4, {12, 0}), DeviceOutcome::NoAnswer());
    EXPECT_TRUE(Logged(sim::Op::SetFeature).size() <= 1u);
    EXPECT_TRUE(clock.sleeps().empty());
    EXPECT_EQ(keyboard->ReadFlash(0x4000, 5), Hex("00 00 07 F0 00"));
}

// The pointer decides the assignment: 0x7F1C0 is function 7, 0x1E000 is macro 5, and 0x123456 lies
// in neither area. The second field of the assignment is 0 for a function and 1 for a macro.
// NotSent means the read command failed, Failed that fetching its answer did.
TEST_F(FlashDriver, AKeyReadSaysWhatTheAnswerHeld) {
    PutKeyRecord(2, 0x7F000 + 64 * 7);
    PutKeyRecord(3, 0x19000 + 0x1000 * 5);
    PutKeyRecord(4, 0x123456);
    struct Case {
        const char* name;
        int key;
        std::function<void()> fault;
        kb::KeyRead::Result result;
        kb::KeyAssignment assignment;
    } cases[] = {
        {"a function", 2, nullptr, kb::KeyRead::Taken, {7, 0}},
        {"a macro", 3, nullptr, kb::KeyRead::Taken, {5, 1}},
        {"an erased record", 10, nullptr, kb::KeyRead::Taken, {kb::UnassignedKeyCode, 0}},
        {"a pointer to nowhere", 4, nullptr, kb::KeyRead::BadAnswer, {}},
        {"the echo", 2, [this] { keyboard->EchoNextReads(1); }, kb::KeyRead::BadAnswer, {}},
        {"the read not taken", 2,
         [this] { keyboard->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail)); },
         kb::KeyRead::NotSent, {}},
        {"no answer", 2,
         [this] { keyboard->AddRequestFault(sim::RequestFault::Once(sim::Op::GetFeature, sim::FaultAction::Fail)); },
         kb::KeyRead::Failed, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One echo is enough for BadAnswer, so ReadKey does not try a second time; a re-read would
        // have found the record.
        if (c.fault) c.fault();
        const kb::KeyRead read = Driver().ReadKey(c.key);
        keyboard->EchoNextReads(0);
        keyboard->ClearRequestFaults();
        EXPECT_EQ(read.result, c.result);
        // A bad answer still counts as Done, because the keyboard did respond; NoAnswer is kept
        // for a command or a fetch that failed.
        EXPECT_EQ(read.outcome, c.result == kb::KeyRead::Taken || c.result == kb::KeyRead::BadAnswer
                                    ? DeviceOutcome::Done()
                                    : DeviceOutcome::NoAnswer());
        if (c.result == kb::KeyRead::Taken) {
            EXPECT_EQ(read.key, c.assignment);
        }
        if (c.result == kb::KeyRead::BadAnswer) {
            EXPECT_GT(read.errors, 0);
        }
    }
}

TEST_F(FlashDriver, ReadsTheMacroDirectoryAndTheNames) {
    keyboard->LoadSampleContents();
    std::array<kb::KB_Struct_Macro, kb::MacroTableSize> macros{};
    bool unread[kb::DirectoryReadChunks] = {};
    // The directory is read first, because its used flags decide which slots have their names
    // fetched.
    ASSERT_EQ(Driver().ReadMacroDirectory(macros.data(), unread), DeviceOutcome::Done());
    ASSERT_EQ(Driver().ReadMacroNames(macros.data()), DeviceOutcome::Done());
    std::vector<std::string> names;
    for (const auto& m : macros)
        if (m.Used == 1) names.push_back(m.Name);
    EXPECT_EQ(names.size(), 2u);
    for (const auto& n : names) EXPECT_FALSE(n.empty());
    for (bool u : unread) EXPECT_FALSE(u);

    // An erase that stopped before the directory: the first used slot's
    // sector is blank under an entry still marked used. Its header is read
    // once and the slot is empty; the other keeps its name.
    int first = 0;
    while (macros[size_t(first)].Used != 1) ++first;
    keyboard->LoadFlash(0x19000 + 0x1000 * uint32_t(first), std::vector<uint8_t>(0x1000, 0xFF));
    std::array<kb::KB_Struct_Macro, kb::MacroTableSize> left{};
    ASSERT_EQ(Driver().ReadMacroDirectory(left.data(), unread), DeviceOutcome::Done());
    keyboard->Log().Clear();
    ASSERT_EQ(Driver().ReadMacroNames(left.data()), DeviceOutcome::Done());
    // Two fetches, one header for each slot marked used: the blank one is not retried.
    EXPECT_EQ(keyboard->Log().Entries(sim::Op::GetFeature).size(), 2u);
    EXPECT_EQ(left[size_t(first)].Used, 255);
    EXPECT_EQ(left[size_t(first)].Icon, 255);
    EXPECT_EQ(left[size_t(first)].Name, "");
    EXPECT_EQ(std::count_if(left.begin(), left.end(), [](const auto& m) { return m.Used == 1 && !m.Name.empty(); }),
              1);

    // A keyboard that only echoes leaves its chunks unread.
    keyboard->EchoNextReads(1000);
    std::array<kb::KB_Struct_Macro, kb::MacroTableSize> none{};
    // The outcome is Done even though nothing was read, so a caller has to look at the unread
    // flags.
    ASSERT_EQ(Driver().ReadMacroDirectory(none.data(), unread), DeviceOutcome::Done());
    for (bool u : unread) EXPECT_TRUE(u);
}

// The directory is read again, whole, while more than three entries
// disagree (used without an icon, or an icon on an empty slot), four passes
// at most; three such entries are taken as the first pass read them.
TEST_F(FlashDriver, TheDirectoryIsReadAgainWhileMoreThanThreeEntriesDisagree) {
    struct Case {
        int disagreeing;
        size_t chunkReads;
    } cases[] = {{0, 8}, {3, 8}, {4, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.disagreeing);
        keyboard->EraseAll();
        for (int i = 0; i < c.disagreeing; ++i) keyboard->LoadFlash(0x7D000 + 10 + uint32_t(i), {5});
        backend.Log().Clear();
        std::array<kb::KB_Struct_Macro, kb::MacroTableSize> macros{};
        bool unread[kb::DirectoryReadChunks] = {};
        ASSERT_EQ(Driver().ReadMacroDirectory(macros.data(), unread), DeviceOutcome::Done());
        size_t reads = 0;
        for (const auto& sent : Logged(sim::Op::SetFeature))
            reads += HexOf({sent.begin() + 1, sent.begin() + 4}) == "FF 4B 20";
        EXPECT_EQ(reads, c.chunkReads);
        EXPECT_EQ(kb::InconsistentEntries(macros.data()), c.disagreeing);
    }
}

// An unreadable table is not reported as missing: that takes a block that was read and found
// erased. With 64 * 37 bytes loaded, blocks 0 to 36 stand and 37 is the first erased one, so the
// probe cannot stop at the first block.
TEST_F(FlashDriver, TheFunctionTableProbe) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        int functions;
        DeviceOutcome outcome;
        bool missing;
    } cases[] = {
        {"erased", nullptr, 41, DeviceOutcome::Done(), true},
        {"written", [this] { keyboard->LoadFlash(0x7F000, std::vector<uint8_t>(64 * 41, 1)); }, 41,
         DeviceOutcome::Done(), false},
        {"block 37 missing", [this] { keyboard->LoadFlash(0x7F000, std::vector<uint8_t>(64 * 37, 1)); }, 41,
         DeviceOutcome::Done(), true},
        {"no functions", nullptr, 0, DeviceOutcome::Done(), false},
        {"only echoes", [this] { keyboard->EchoNextReads(1000); }, 41, DeviceOutcome::Done(), false},
        {"no answer",
         [this] { keyboard->AddRequestFault(sim::RequestFault::Once(sim::Op::GetFeature, sim::FaultAction::Fail)); },
         41, DeviceOutcome::NoAnswer(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keyboard->EraseAll();
        if (c.setUp) c.setUp();
        // Starts as the opposite of what is expected, so the probe has to set it itself, even when
        // there is nothing to read or no answer comes.
        bool missing = !c.missing;
        EXPECT_EQ(Driver().ProbeFunctionTable(c.functions, missing), c.outcome);
        EXPECT_EQ(missing, c.missing);
        keyboard->EchoNextReads(0);
        keyboard->ClearRequestFaults();
    }
}

TEST_F(FlashDriver, SettingsWrittenAreReadBack) {
    kb::KeyboardConfigBlock written;
    written.AllProfileLed = false;
    written.ProfileEnabled = {false, true, true, false, true};
    ASSERT_EQ(Driver().WriteSettings(written), DeviceOutcome::Done());
    std::optional<kb::KeyboardConfigBlock> read;
    ASSERT_EQ(Driver().ReadSettings(50, read), DeviceOutcome::Done());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->AllProfileLed, false);
    EXPECT_EQ(read->ProfileEnabled, written.ProfileEnabled);
    EXPECT_FALSE(read->Locked);
    // The lock is set on the keyboard and not by WriteSettings, so it shows that ReadSettings
    // takes this field from the answer.
    keyboard->SetLocked(true);
    ASSERT_EQ(Driver().ReadSettings(50, read), DeviceOutcome::Done());
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->Locked);
    // An answer that stays the echo gives no block; a fetch that fails is
    // not answered.
    keyboard->EchoNextReads(1000);
    // The variable still holds the block from the read above, so the call must empty it and not
    // just leave it alone.
    ASSERT_EQ(Driver().ReadSettings(50, read), DeviceOutcome::Done());
    EXPECT_FALSE(read);
    keyboard->EchoNextReads(0);
    keyboard->AddRequestFault(sim::RequestFault::Once(sim::Op::GetFeature, sim::FaultAction::Fail));
    EXPECT_EQ(Driver().ReadSettings(50, read), DeviceOutcome::NoAnswer());
    EXPECT_FALSE(read);
}

// Both reports are 8 bytes: id 03, five zeros, then B0 with the profile number or B1 with 00.
TEST_F(FlashDriver, ProfileAndStatusGoOutAsOutputReports) {
    EXPECT_EQ(Driver().SelectProfile(3), DeviceOutcome::Done());
    EXPECT_EQ(keyboard->ActiveProfile(), 3);
    EXPECT_EQ(Driver().RequestStatus(), DeviceOutcome::Done());
    const auto reports = Logged(sim::Op::SetOutput);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(HexOf(reports[0]), "03 00 00 00 00 00 B0 03");
    EXPECT_EQ(HexOf(reports[1]), "03 00 00 00 00 00 B1 00");
    keyboard->AddRequestFault(sim::RequestFault::Once(sim::Op::SetOutput, sim::FaultAction::Fail));
    EXPECT_EQ(Driver().SelectProfile(2), DeviceOutcome::NoAnswer());
}

TEST_F(FlashDriver, AKeyIsFetched50MsAfterItsRead) {
    PutKeyRecord(6, 0x7F000);
    Driver().ReadKey(6);
    const auto sets = backend.Log().Entries(sim::Op::SetFeature);
    const auto gets = backend.Log().Entries(sim::Op::GetFeature);
    // The log stamps its entries with the virtual clock, so the gap between command and fetch can
    // be compared exactly, whatever the speed of the machine.
    ASSERT_EQ(sets.size(), 1u);
    ASSERT_EQ(gets.size(), 1u);
    EXPECT_DOUBLE_EQ(gets[0].timeMs - sets[0].timeMs, 50);
}

// Slot 2's icon is at 0x7D002, inside chunk 0, which is why the reads of 07 D0 00 are counted: one
// plus three repeats. The slot is marked used and has a valid header, so its name is still read,
// while the icon ends as 255.
TEST_F(FlashDriver, AnIconByteZeroIsReadThreeTimesMoreThenTheIconStaysUnset) {
    std::vector<uint8_t> header(14, 0);
    header[0] = 0x80;
    std::copy_n("Zero", 4, header.begin() + 1);
    header[13] = 0xCC;
    keyboard->LoadFlash(0x19000 + 0x1000 * 2, header);
    keyboard->LoadFlash(0x7D000 + 2, {0});
    keyboard->LoadFlash(0x7D000 + 128 + 2, {1});
    std::array<kb::KB_Struct_Macro, kb::MacroTableSize> macros{};
    bool unread[kb::DirectoryReadChunks] = {};
    ASSERT_EQ(Driver().ReadMacroDirectory(macros.data(), unread), DeviceOutcome::Done());
    ASSERT_EQ(Driver().ReadMacroNames(macros.data()), DeviceOutcome::Done());
    size_t chunkZeroReads = 0;
    for (const auto& c : Logged(sim::Op::SetFeature))
        chunkZeroReads += HexOf({c.begin() + 1, c.begin() + 7}) == "FF 4B 20 07 D0 00";
    EXPECT_EQ(chunkZeroReads, 4u);
    EXPECT_EQ(macros[2].Icon, 255);
    EXPECT_EQ(macros[2].Name, "Zero");
}

TEST_F(FlashDriver, AnEchoedProbeIsReadThreeTimesMoreAndFindsTheTableStanding) {
    keyboard->EchoNextReads(4);  // the probe and its three re-reads
    bool missing = true;
    EXPECT_EQ(Driver().ProbeFunctionTable(41, missing), DeviceOutcome::Done());
    // Four echoes end the probe altogether: no further block is asked for, and the table counts as
    // standing.
    EXPECT_FALSE(missing);
    std::vector<std::string> heads;
    for (const auto& c : Logged(sim::Op::SetFeature)) heads.push_back(HexOf({c.begin() + 1, c.begin() + 7}));
    EXPECT_EQ(heads, std::vector<std::string>(4, "FF 4B 01 07 F0 00"));
}

// The sector is erased before the entries go back, so all of it has to be written again: one erase
// and ten writes, with a 50 ms sleep for each of the 11. Slot 5 gets its icon at 0x7D005 and its
// used flag 128 bytes on, at 0x7D085.
TEST_F(FlashDriver, TheMacroDirectoryIsRewrittenWhole) {
    keyboard->LoadFlash(0x7D000 + 7, {30});
    keyboard->LoadFlash(0x7D000 + 128 + 7, {1});
    std::array<kb::KB_Struct_Macro, kb::MacroTableSize> macros{};
    bool unread[kb::DirectoryReadChunks] = {};
    EXPECT_EQ(Driver().WriteMacroDirectory(macros.data(), unread, 5, 12, 1), DeviceOutcome::Done());
    const auto sent = Logged(sim::Op::SetFeature);
    ASSERT_EQ(sent.size(), 11u);
    EXPECT_EQ(HexOf({sent[0].begin() + 1, sent[0].begin() + 5}), "FF 4D 00 7D");
    for (size_t c = 1; c < sent.size(); ++c) EXPECT_EQ(HexOf({sent[c].begin() + 1, sent[c].begin() + 5}), "FF 4C 00 07");
    EXPECT_EQ(clock.sleeps(), std::vector<int>(11, 50));
    EXPECT_EQ(keyboard->ReadFlash(0x7D000 + 5, 1)[0], 12);
    EXPECT_EQ(keyboard->ReadFlash(0x7D000 + 133, 1)[0], 1);
    // What the table never held of slot 7 is not what the keyboard held.
    EXPECT_EQ(keyboard->ReadFlash(0x7D000 + 7, 1)[0], 0xFF);

    keyboard->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail));
    EXPECT_EQ(Driver().WriteMacroDirectory(macros.data(), unread, 5, 12, 1), DeviceOutcome::NoAnswer());
}

// A chunk is 32 bytes, so slot 40's icon at offset 40 is in chunk 1 and its used flag at 128 + 40
// = 168 in chunk 5. WriteMacroDirectory reads the chunks marked unread before it erases, and
// leaves the flash alone if one still fails; erasing first would lose entries the table does not
// hold.
TEST_F(FlashDriver, TheDirectoryStaysWhileAChunkCouldNotBeRead) {
    keyboard->LoadFlash(0x7D000 + 40, {30});
    keyboard->LoadFlash(0x7D000 + 128 + 40, {1});
    std::array<kb::KB_Struct_Macro, kb::MacroTableSize> macros{};
    // The chunks with slot 40's icon and used flag only ever echoed so far;
    // the icon chunk still does, four reads long.
    bool unread[kb::DirectoryReadChunks] = {false, true, false, false, false, true};
    const auto iconChunkReads = [this] {
        size_t n = 0;
        for (const auto& c : Logged(sim::Op::SetFeature))
            n += HexOf({c.begin() + 1, c.begin() + 7}) == "FF 4B 20 07 D0 20";
        return n;
    };
    keyboard->AddRequestFault(sim::RequestFault::Always(sim::Op::GetFeature, sim::FaultAction::Unanswered,
                                                        Hex("00 FF 4B 20 07 D0 20")));
    EXPECT_EQ(Driver().WriteMacroDirectory(macros.data(), unread, 5, 12, 1), DeviceOutcome::NoAnswer());
    for (const auto& c : Logged(sim::Op::SetFeature)) EXPECT_NE(HexOf({c.begin() + 1, c.begin() + 3}), "FF 4D");
    EXPECT_EQ(iconChunkReads(), 4u);
    EXPECT_TRUE(unread[1]);
    EXPECT_EQ(keyboard->ReadFlash(0x7D000 + 40, 1)[0], 30);

    // Once the chunk answers, the write goes ahead with the keyboard's entry.
    keyboard->ClearRequestFaults();
    // The same arrays are passed again: the flag for chunk 1 is still set, so slot 40's icon is
    // fetched now and written back beside the new entry for slot 5.
    EXPECT_EQ(Driver().WriteMacroDirectory(macros.data(), unread, 5, 12, 1), DeviceOutcome::Done());
    EXPECT_FALSE(unread[1]);
    EXPECT_EQ(keyboard->ReadFlash(0x7D000 + 40, 1)[0], 30);
    EXPECT_EQ(keyboard->ReadFlash(0x7D000 + 168, 1)[0], 1);
    EXPECT_EQ(keyboard->ReadFlash(0x7D000 + 5, 1)[0], 12);

    // A chunk that answers on its fourth read is read.
    keyboard->ClearRequestFaults();
    sim::RequestFault threeEchoes =
        sim::RequestFault::Once(sim::Op::GetFeature, sim::FaultAction::Unanswered, Hex("00 FF 4B 20 07 D0 20"));
    // Three unanswered fetches use up all but the last of the four reads a chunk is given.
    threeEchoes.times = 3;
    keyboard->AddRequestFault(threeEchoes);
    std::array<kb::KB_Struct_Macro, kb::MacroTableSize> fourth{};
    bool stillUnread[kb::DirectoryReadChunks] = {false, true};
    // The earlier attempts read the same chunk, so the log is emptied to count this one alone.
    backend.Log().Clear();
    EXPECT_EQ(Driver().WriteMacroDirectory(fourth.data(), stillUnread, 5, 12, 1), DeviceOutcome::Done());
    EXPECT_EQ(iconChunkReads(), 4u);
    EXPECT_FALSE(stillUnread[1]);
    EXPECT_EQ(keyboard->ReadFlash(0x7D000 + 40, 1)[0], 30);
}
