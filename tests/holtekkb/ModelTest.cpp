// The holtek keyboard's model and macro store on the emulated keyboard,
// without pages: macro commits into the directory and the slot's area, and
// the tables after a commit the keyboard did not take.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "device/HoltekKeyboardLink.h"
#include "device/TestKeyboards.h"
#include "keyboard/core/HoltekKeyboardModel.h"
#include "keyboard/core/HoltekMacroStore.h"
#include "shared/macro/EventRows.h"
#include "support/HexBytes.h"

namespace hk = keyboard::holtek;
using testsupport::Bytes;
using testsupport::Hex;
using testsupport::HexOf;

namespace {

const macro::MacroTexts Texts;
const std::vector<uint8_t> Stream = Hex("80 22 04 FF 52 00");

Bytes Slice(const Bytes& bytes, size_t from, size_t to) { return Bytes(bytes.begin() + from, bytes.begin() + to); }

struct HoltekModel : testsupport::KeyboardFixture {
    HoltekModel() {
        w3->LoadSampleContents();
        Enumerate();
        link = std::make_unique<device::HoltekKeyboardLink>();
        backend.Log().Clear();
    }
    // The commands sent, bytes 0..6 each.
    std::vector<std::string> Commands() {
        std::vector<std::string> out;
        for (const Bytes& b : Logged(sim::Op::SetFeature)) out.push_back(HexOf(Bytes(b.begin() + 1, b.begin() + 8)));
        return out;
    }
    size_t CountOf(const std::string& leading) {
        size_t n = 0;
        for (const std::string& c : Commands()) n += c.rfind(leading, 0) == 0;
        return n;
    }
    Bytes Page(int n) { return Bytes(model.DirectoryPages[n], model.DirectoryPages[n] + hk::DirectoryPageSize); }

    std::shared_ptr<sim::HoltekKeyboard> w3 = AddHoltek();
    std::unique_ptr<device::HoltekKeyboardLink> link;
    hk::HoltekKeyboardDriver driver{[this] { return link.get(); }};
    hk::HoltekKeyboardModel model{driver};
    std::string name = "CORVANE W3";
    hk::HoltekMacroStore store{model, name};
};

TEST_F(HoltekModel, AStatusThatNamesNoProfileOrDoesNotComeKeepsTheProfile) {
    struct Case {
        const char* name;
        int byte;
        bool fail;
        int profile;
    } cases[] = {
        {"profile 5", 4, false, 4},   {"the last profile", 5, false, 5}, {"byte 6", 6, false, 3},
        {"byte 7", 7, false, 3},      {"byte 255", 255, false, 3},       {"failed read", -1, true, 3},
    };
    for (const Case& c : cases) {
        model.ActiveProfile = 3;
        w3->ReportProfileByte(c.byte);
        int fault = c.fail ? w3->AddRequestFault(sim::RequestFault::Once(sim::Op::GetFeature, sim::FaultAction::Fail))
                           : -1;
        EXPECT_EQ(model.ReadStatus().IsDone(), !c.fail) << c.name;
        EXPECT_EQ(model.ActiveProfile, c.profile) << c.name;
        if (fault >= 0) EXPECT_EQ(w3->FaultHits(fault), 1) << c.name;
    }
}

// The status reply names the command it answers: the reply to another
// command (a keyboard that did not take the status keeps answering the one
// before) is refused and keeps the profile; the keyboard's empty reply is
// taken as it comes, and a reply that does not come is not answered.
TEST_F(HoltekModel, AStatusAnsweredWithAnotherCommandsReplyIsRefused) {
    using devices::DeviceOutcome;
    struct Case {
        const char* name;
        std::optional<sim::RequestFault> fault;
        DeviceOutcome outcome;
        int profile;
    } cases[] = {
        {"the status' own reply", std::nullopt, DeviceOutcome::Done(), 2},
        {"a block read's reply", sim::RequestFault::Answer(Hex("00 00 B1"), Hex("00 03 92 FF 00 00 40")),
         DeviceOutcome::Refused(), 3},
        {"a profile switch's reply", sim::RequestFault::Answer(Hex("00 00 B1"), Hex("00 00 B0 04")),
         DeviceOutcome::Refused(), 3},
        {"the status not taken: the empty reply",
         sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Unanswered, Hex("00 00 B1")),
         DeviceOutcome::Done(), 0},
        {"no reply", sim::RequestFault::Once(sim::Op::GetFeature, sim::FaultAction::Fail), DeviceOutcome::NoAnswer(),
         3},
    };
    w3->ReportProfileByte(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w3->ClearRequestFaults();
        model.ActiveProfile = 3;
        const int fault = c.fault ? w3->AddRequestFault(*c.fault) : -1;
        EXPECT_EQ(model.ReadStatus(), c.outcome);
        EXPECT_EQ(model.ActiveProfile, c.profile);
        if (fault >= 0) EXPECT_EQ(w3->FaultHits(fault), 1);
    }
}

// The directory page a save writes back whole is the page the keyboard
// holds, never a block an earlier read left behind when the host saw that
// read fail: the other macros' entries stay.
TEST_F(HoltekModel, ASaveKeepsTheOtherEntriesWhenAnEarlierReadLeftItsBlock) {
    w3->LoadMemory(0xFF0000, Hex("05 4B 45 50 54 00 00 00 00 00 00 00 FF FF FF FF"));
    // The host sees key record 5's first read fail, and the look for what
    // was left before the second; the second read takes the first block, so
    // the second stays. The look before the directory's read fails too.
    sim::RequestFault failedReads = sim::RequestFault::Once(sim::Op::Read, sim::FaultAction::Fail, Hex("00 02 D1"));
    failedReads.times = 2;
    w3->AddRequestFault(failedReads);
    w3->AddRequestFault(sim::RequestFault::Once(sim::Op::Read, sim::FaultAction::Fail, Hex("00 02 D1"), 2));
    ASSERT_TRUE(model.ReadKeyRecord(5));
    ASSERT_FALSE(hk::IsUnread(model.KeyRecords[5]));

    ASSERT_EQ(model.SaveMacro(1, "One", 107, Stream), devices::DeviceOutcome::Done());
    EXPECT_EQ(w3->ReadMemory(0xFF0000, 16), Hex("05 4B 45 50 54 00 00 00 00 00 00 00 FF FF FF FF"));
    EXPECT_EQ(model.Macros[0].Name, "KEPT");
    EXPECT_EQ(w3->ReadMemory(0xFF0010, 4), Hex("6B 4F 6E 65"));
}

// A stream as long as the slot's room fits and is saved whole; one byte
// more does not fit, and written anyway it is refused before anything is
// sent.
TEST_F(HoltekModel, AStreamFillsTheRoomOfItsSlotAndNoMore) {
    struct Case {
        int size;
        bool fits;
        devices::DeviceOutcome outcome;
    } cases[] = {{kb::HoltekStreamRoom, true, devices::DeviceOutcome::Done()},
                 {kb::HoltekStreamRoom + 1, false, devices::DeviceOutcome::Refused()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        backend.Log().Clear();
        std::vector<uint8_t> stream(size_t(c.size), 0x21);
        stream.front() = 0x80;
        EXPECT_EQ(store.Fits({"Full", 107, 0, 1, std::vector<uint8_t>(stream.begin() + 1, stream.end())}), c.fits);
        EXPECT_EQ(model.SaveMacro(12, "Full", 107, stream), c.outcome);
        if (c.fits) {
            EXPECT_EQ(w3->ReadMemory(0xC000, stream.size()), stream);
            EXPECT_EQ(model.Macros[12].Name, "Full");
        } else {
            EXPECT_TRUE(Commands().empty());
        }
    }
}

TEST_F(HoltekModel, TheStoreWritesTheListsStreamIntoTheSlotsArea) {
    const std::vector<macro::EventRow> rows = {macro::KeyDownRow(Texts, "A", 4), macro::MediaKeyUpRow(Texts)};
    ASSERT_EQ(store.Write(6, {"Six", 107, 1, 1, kb::EncodeMacroEvents(rows, [] { return macro::ScreenSize{}; })}),
              devices::DeviceOutcome::Done());
    EXPECT_EQ(w3->ReadMemory(0x6000, 8), Hex("88 22 04 FF 52 00 00 FF"));
    const std::vector<std::string> commands = Commands();
    const auto erase = std::find(commands.begin(), commands.end(), "03 90 00 60 00 00 00");
    ASSERT_NE(erase, commands.end());
    EXPECT_LT(erase - commands.begin(),
              std::find(commands.begin(), commands.end(), "03 91 00 60 00 40 00") - commands.begin());
    EXPECT_EQ(store.Entry(6).Name, "Six");
    EXPECT_TRUE(store.Entry(6).Used);
}

TEST_F(HoltekModel, MacroEntriesGoIntoTheirPageOnlyWhenThePageWasRead) {
    ASSERT_TRUE(model.ReadMacroDirectory());
    struct Case {
        const char* name;
        std::string text;
        bool clear;
        Bytes entry;
    } cases[] = {
        {"a 14-byte name", "ABCDEFGHIJKLMN", false, Hex("6B 41 42 43 44 45 46 47 48 49 4A 4B")},
        {"a 3-byte name", "Abc", false, Hex("6B 41 62 63 00 00 00 00 00 00 00 00")},
        {"the clear", "", true, Bytes(12, 0x00)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.Log().Clear();
        const Bytes tail = Slice(Page(1), 28, 32);
        const devices::DeviceOutcome outcome = c.clear ? model.ClearMacro(9) : model.SaveMacro(9, c.text, 107, Stream);
        ASSERT_EQ(outcome, devices::DeviceOutcome::Done());
        EXPECT_EQ(Slice(Page(1), 16, 28), c.entry);
        EXPECT_EQ(Slice(Page(1), 28, 32), tail);
        const std::vector<std::string> commands = Commands();
        ASSERT_GE(commands.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(commands.begin(), commands.begin() + 3),
                  (std::vector<std::string>{"03 90 FF 00 80 00 00", "03 91 FF 00 80 40 00", "03 91 FF 00 C0 40 00"}));
        EXPECT_EQ(w3->ReadMemory(0xFF0080, 128), Page(1));
        EXPECT_EQ(model.Macros[9].Name, c.clear ? "" : c.text);
    }
    // The emptied entry reads back as an empty slot.
    ASSERT_TRUE(model.ReadMacroDirectory());
    EXPECT_EQ(model.Macros[9].Name, "");
    EXPECT_EQ(model.Macros[9].Used, 255);

    // A page the keyboard does not give is not written.
    model.DirectoryPageRead[1] = false;
    w3->WithholdBlocks(-1);
    backend.Log().Clear();
    EXPECT_EQ(model.SaveMacro(9, "Abc", 107, Stream), devices::DeviceOutcome::NoAnswer());
    EXPECT_EQ(CountOf("03 90"), 0u);
    EXPECT_EQ(CountOf("03 91"), 0u);
    w3->WithholdBlocks(0);
}

TEST_F(HoltekModel, ClearingAMacroSetsTheKeysThatRunItBackToTheirDefault) {
    sim::HoltekKeyboard::Block record;
    record.fill(0xFF);
    const Bytes macro9 = Hex("00 00 00 90 00 00 00 FF");
    std::copy(macro9.begin(), macro9.end(), record.begin() + 8 * 2);
    w3->SetKeyRecord(5, record);
    ASSERT_TRUE(model.ReadMacroDirectory());
    for (int k = 0; k < hk::KeyCount; ++k) ASSERT_TRUE(model.ReadKeyRecord(k));
    ASSERT_EQ(hk::CurrentMacro(model.KeyRecords[5], 2), 9);
    ASSERT_EQ(model.SaveMacro(9, "Nine", 107, Stream), devices::DeviceOutcome::Done());

    ASSERT_EQ(model.ClearMacro(9), devices::DeviceOutcome::Done());
    const Bytes record5(w3->KeyRecord(5).begin(), w3->KeyRecord(5).end());
    EXPECT_EQ(Slice(record5, 16, 24), Bytes(8, 0xFF));
    EXPECT_EQ(hk::CurrentMacro(model.KeyRecords[5], 2), -1);
    EXPECT_EQ(w3->ReadMemory(0x9000, 6), Bytes(6, 0xFF));
    EXPECT_EQ(model.Macros[9].Used, 255);
    EXPECT_FALSE(store.Entry(9).Used);
}

// A commit the keyboard does not take leaves the tables as they were before
// it, the pages it read for it included: a page it read stays unread, so
// the next commit reads it again rather than writing back what the failed
// one left.
TEST_F(HoltekModel, ACommitTheKeyboardDoesNotTakeLeavesTheTablesAsTheyWere) {
    struct Case {
        const char* name;
        Bytes refused;  // the command the keyboard does not take
    } cases[] = {
        {"the directory page's erase", Hex("00 03 90 FF 00 80")},
        {"the area's first block", Hex("00 03 91 00 90 00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Slot 8 shares the page with slot 9.
        w3->LoadMemory(0xFF0080, Hex("05 4B 65 65 70 00 00 00 00 00 00 00 FF FF FF FF"));
        hk::HoltekKeyboardModel fresh{driver};
        w3->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail, c.refused));
        EXPECT_EQ(fresh.SaveMacro(9, "Abc", 107, Stream), devices::DeviceOutcome::NoAnswer());
        EXPECT_FALSE(fresh.DirectoryPageRead[1]);
        EXPECT_EQ(Bytes(fresh.DirectoryPages[1], fresh.DirectoryPages[1] + 128), Bytes(128, 0x00));
        EXPECT_EQ(fresh.Macros[8].Name, "");
        w3->ClearRequestFaults();

        ASSERT_EQ(fresh.SaveMacro(10, "Ten", 107, Stream), devices::DeviceOutcome::Done());
        EXPECT_EQ(w3->ReadMemory(0xFF0080, 5), Hex("05 4B 65 65 70"));
        EXPECT_EQ(fresh.Macros[8].Name, "Keep");
    }
}

}  // namespace
