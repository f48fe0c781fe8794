// The holtek keyboard link: picking the vendor interface, the command
// framing with its check byte, and the block transfers with their time bound.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "TestKeyboards.h"
#include "device/HoltekKeyboardLink.h"

using device::HoltekKeyboardLink;
using sim::HoltekKeyboard;
using sim::HoltekKeyboardConfig;
using sim::Op;
using testsupport::Bytes;

namespace {

// No keyboard is attached until a test calls Connect, so that each test can choose the
// configuration or do without a keyboard.
struct HoltekKeyboardLinkFixture : testsupport::KeyboardFixture {
    std::shared_ptr<HoltekKeyboard> keyboard;
    std::unique_ptr<HoltekKeyboardLink> kb;

    // The order matters: the keyboard has to be attached and enumerated before the link is built,
    // and the log and the sleeps are cleared last so that tests see only the traffic and waits
    // they cause themselves.
    void Connect(HoltekKeyboardConfig config = {}) {
        keyboard = AddHoltek(std::move(config));
        Enumerate();
        kb = std::make_unique<HoltekKeyboardLink>();
        backend.Log().Clear();
        clock.clearSleeps();
    }
    // Short commands are filled up with zeros to the eight bytes the link takes. The buffer starts
    // as 0xEE, so zeros in the result prove that the link cleared it and did not just leave it
    // alone.
    Bytes ReadBlock(std::initializer_list<uint8_t> command, bool* ok = nullptr) {
        Bytes c(command);
        c.resize(8, 0);
        uint8_t data[64];
        std::memset(data, 0xEE, sizeof data);
        bool result = kb->TransferBlock(0, c.data(), false, data);
        if (ok) *ok = result;
        return Bytes(data, data + 64);
    }
    // Sleeps of zero length are dropped, which leaves the real pauses in the order they were made.
    std::vector<int> Waits() {
        std::vector<int> out;
        for (int s : clock.sleeps())
            if (s > 0) out.push_back(s);
        return out;
    }
};

}  // namespace

// The keyboard's other interfaces must be passed over wherever the vendor interface stands in the
// list and whatever the case of its path. Only one device may be counted, although the interface
// table has three entries.
TEST_F(HoltekKeyboardLinkFixture, AcceptsOnlyTheVendorInterface) {
    struct Case {
        const char* name;
        HoltekKeyboardConfig config;
    } cases[] = {
        {"vendor interface last", {}},
        {"vendor interface first", {.vendorFirst = true}},
        {"upper-case path", {.upperCasePath = true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Connect(c.config);
        ASSERT_EQ(device::HoltekInterfaceTable().Count, 3);
        EXPECT_EQ(kb->DeviceCount, 1);
        const auto& slot = kb->Slots[0];
        EXPECT_EQ(slot.Index, 0);
        EXPECT_EQ(slot.Model, "CORVANE W3");
        ASSERT_TRUE(slot.Handle);
        EXPECT_EQ(slot.Handle->Info().path, keyboard->VendorPath());
        EXPECT_EQ(slot.Path, keyboard->VendorPath());
        EXPECT_FALSE(slot.ConfigHandle);
        // An Index of 99 marks a free slot.
        for (int s = 1; s < device::KeyboardSlotCount; ++s) EXPECT_EQ(kb->Slots[s].Index, 99);
        // Without this the next case would enumerate two keyboards and count both.
        backend.Remove(keyboard);
    }
}

TEST_F(HoltekKeyboardLinkFixture, NoKeyboardLeavesEverySlotFree) {
    Enumerate();
    HoltekKeyboardLink none;
    EXPECT_EQ(none.DeviceCount, 0);
    for (const auto& slot : none.Slots) {
        EXPECT_EQ(slot.Index, 99);
        EXPECT_FALSE(slot.Handle);
    }
    // With no keyboard the command fails, and its buffer is still cleared, so a caller that
    // ignores the result reads zeros and not its own command.
    uint8_t command[8] = {0x00, 0xB1};
    EXPECT_FALSE(none.SendCommand(0, command, false));
    EXPECT_EQ(Bytes(command, command + 8), Bytes(8, 0));
}

// Both keyboards are counted, but the later one replaces the earlier one in slot 0 and slot 1
// stays free. DeviceCount is therefore not the number of filled slots.
TEST_F(HoltekKeyboardLinkFixture, SecondKeyboardTakesSlotZeroAgain) {
    AddHoltek();
    auto second = AddHoltek();
    Enumerate();
    HoltekKeyboardLink both;
    EXPECT_EQ(both.DeviceCount, 2);
    EXPECT_EQ(both.Slots[0].Path, second->VendorPath());
    EXPECT_EQ(both.Slots[1].Index, 99);
}

TEST_F(HoltekKeyboardLinkFixture, ProductNaming) {
    struct Case {
        const char* product;
        // Only the exact product text "Keyboard" is replaced by the shown name. A longer text that
        // contains the word, or one in another case, is passed on unchanged.
        const char* shown;
    } cases[] = {
        {"Keyboard", "Corvane W3"},
        {"Keyboard X", "Keyboard X"},
        {"keyboard", "keyboard"},
        {"Fenrix VEXA Keyboard", "Fenrix VEXA Keyboard"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.product);
        Connect({.product = c.product});
        EXPECT_EQ(kb->ProductText, c.shown);
        EXPECT_EQ(kb->Slots[0].Product, c.shown);
        backend.Remove(keyboard);
    }
}

TEST_F(HoltekKeyboardLinkFixture, CommandGoesOutWithItsCheckByte) {
    Connect();
    struct Case {
        // The wire form is a zero report number, c0 to c6 and the check byte, which is 0xFF minus
        // the low byte of the sum of c0 to c6. For 00 B0 02 the sum is 0xB2 and the check byte
        // 0x4D. For 03 90 FF 00 80 the sum is 0x212, its low byte 0x12 and the check byte 0xED.
        // The 0x77 in the first case shows that c7 is replaced.
        Bytes command;  // c0..c7; c7 is never sent
        Bytes wire;
    } cases[] = {
        {{0x00, 0xB0, 0x02, 0x00, 0x00, 0x00, 0x00, 0x77}, {0x00, 0x00, 0xB0, 0x02, 0x00, 0x00, 0x00, 0x00, 0x4D}},
        {{0x03, 0x90, 0xFF, 0x00, 0x80, 0x00, 0x00, 0x00}, {0x00, 0x03, 0x90, 0xFF, 0x00, 0x80, 0x00, 0x00, 0xED}},
        {{0x02, 0xD0, 0x05, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}, {0x00, 0x02, 0xD0, 0x05, 0xFF, 0xFF, 0xFF, 0xFF, 0x2C}},
        {{0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, {0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    };
    for (auto& c : cases) {
        backend.Log().Clear();
        EXPECT_TRUE(kb->SendCommand(0, c.command.data(), true));
        ASSERT_EQ(Logged(Op::SetFeature).size(), 1u);
        EXPECT_EQ(Logged(Op::SetFeature)[0], c.wire);
        // With true as the last argument the link only sends. It never asks for an answer.
        EXPECT_TRUE(Logged(Op::GetFeature).empty());
    }
    EXPECT_EQ(keyboard->BadCheckCount(), 0);
}

TEST_F(HoltekKeyboardLinkFixture, ReadBackReplacesTheCommandWithTheAnswer) {
    Connect();
    // A profile other than 0 is selected first, so that the answer holds a byte that the command
    // did not.
    uint8_t select[8] = {0x00, 0xB0, 0x03};
    kb->SendCommand(0, select, true);
    uint8_t status[8] = {0x00, 0xB1};
    EXPECT_TRUE(kb->SendCommand(0, status, false));
    // The answer's own check byte comes back as byte 7.
    EXPECT_EQ(Bytes(status, status + 8), (Bytes{0x00, 0xB1, 0x03, 0, 0, 0, 0, 0x4B}));

    // The command still goes out here and only reading the answer fails. The buffer must then be
    // zeros, not the command bytes, which could be mistaken for an answer.
    keyboard->FaultsOf().getFails = true;
    uint8_t again[8] = {0x00, 0xB1};
    EXPECT_FALSE(kb->SendCommand(0, again, false));
    EXPECT_EQ(Bytes(again, again + 8), Bytes(8, 0));
}

TEST_F(HoltekKeyboardLinkFixture, BlockWriteSendsSixtyFiveBytes) {
    Connect();
    uint8_t record[64];
    for (int i = 0; i < 64; ++i) record[i] = static_cast<uint8_t>(i);
    uint8_t command[8] = {0x02, 0xD0, 0x07, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_TRUE(kb->TransferBlock(0, command, true, record));

    auto writes = Logged(Op::Write);
    ASSERT_EQ(writes.size(), 1u);
    ASSERT_EQ(writes[0].size(), 65u);
    // The block is sent behind a zero report number, which makes 65 bytes out of 64.
    EXPECT_EQ(writes[0][0], 0);
    EXPECT_EQ(Bytes(writes[0].begin() + 1, writes[0].end()), Bytes(record, record + 64));
    EXPECT_EQ(Bytes(keyboard->KeyRecord(7).begin(), keyboard->KeyRecord(7).end()), Bytes(record, record + 64));
    // A block write pauses twice. A block read has the 10 ms pause alone, so the 3 ms belong to
    // writing.
    EXPECT_EQ(Waits(), (std::vector<int>{10, 3}));
    EXPECT_TRUE(Logged(Op::GetFeature).empty());
}

TEST_F(HoltekKeyboardLinkFixture, BlockReadHandsBackSixtyFourBytes) {
    Connect();
    HoltekKeyboard::Block record;
    // Values from 0x80 to 0xBF make a shifted or shortened block show up in the comparison.
    for (int i = 0; i < 64; ++i) record[static_cast<size_t>(i)] = static_cast<uint8_t>(0x80 + i);
    keyboard->SetKeyRecord(4, record);
    bool ok = false;
    Bytes got = ReadBlock({0x02, 0xD1, 0x04}, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(got, Bytes(record.begin(), record.end()));
    EXPECT_EQ(Waits(), (std::vector<int>{10}));
}

TEST_F(HoltekKeyboardLinkFixture, ReadThatGetsNoBlockEndsWithinItsTimeBound) {
    Connect();
    keyboard->WithholdBlocks(1);
    const double start = clock.nowMs();
    // Starts as true, so that the check below proves the call has set it.
    bool ok = true;
    Bytes got = ReadBlock({0x01, 0xC3, 0x00, 0x00, 0x27}, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(got, Bytes(64, 0));  // an unanswered read leaves the block zero
    const double waited = clock.nowMs() - start;
    // The 10 ms are the pause between the command and the read. The wait has to last its full
    // time, and one millisecond more is all that is allowed over it.
    EXPECT_GE(waited, 10 + device::HoltekBlockReadTimeoutMs);
    EXPECT_LE(waited, 10 + device::HoltekBlockReadTimeoutMs + 1);

    // The keyboard answers again: the next read gets its own block.
    got = ReadBlock({0x01, 0xC3, 0x00, 0x00, 0x27}, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(got, Bytes(keyboard->ProfileBlock().begin(), keyboard->ProfileBlock().end()));
}

// A block read answers with the block it asked for or fails: never with one
// an earlier command left waiting, even when a read of the leftovers fails
// on the way.
TEST_F(HoltekKeyboardLinkFixture, ALeftBlockIsNeverTakenForTheNextAnswer) {
    Connect();
    const Bytes profiles(keyboard->ProfileBlock().begin(), keyboard->ProfileBlock().end());
    const Bytes record0(keyboard->KeyRecord(0).begin(), keyboard->KeyRecord(0).end());
    // Reads after the profile block's command that the host sees fail; the
    // block itself stays with the keyboard's reports.
    const auto failedReads = [this](int times) {
        // The prefix limits the fault to reads that follow the profile block's command 01 C3. Once
        // gives a fault for a single read, and times then widens it to as many as the case needs.
        sim::RequestFault f = sim::RequestFault::Once(Op::Read, sim::FaultAction::Fail, {0x00, 0x01, 0xC3});
        f.times = times;
        keyboard->AddRequestFault(f);
    };
    struct Case {
        const char* what;
        std::function<void()> leave;
        bool answered;
    } cases[] = {
        {"a block that came after its read gave up",
         [this] {
             // A zero report number and 64 bytes of 0x33, put among the keyboard's reports with no
             // command asking for them. A link that took the first waiting block would return
             // these.
             Bytes late(65, 0x33);
             late[0] = 0;
             keyboard->PushInputReport(keyboard->VendorInterface(), late);
         },
         true},
        {"a block whose read failed, then a failed read of the leftovers",
         [&] {
             // The first failure hits the read of the block itself, the second the first attempt
             // to clear it away. The link has to try again and still answer the next read
             // correctly.
             failedReads(2);
             EXPECT_NE(ReadBlock({0x01, 0xC3, 0x00, 0x00, 0x27}), profiles);
         },
         true},
        {"a block whose read failed, then the leftovers never read",
         [&] {
             // So many failures that the leftovers can never be cleared. The next read then has to
             // fail with zeros, since the link cannot tell whose block it would get.
             failedReads(1000);
             EXPECT_NE(ReadBlock({0x01, 0xC3, 0x00, 0x00, 0x27}), profiles);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.leave();
        bool ok = false;
        const Bytes got = ReadBlock({0x02, 0xD1, 0x00}, &ok);
        EXPECT_EQ(ok, c.answered);
        EXPECT_EQ(got, c.answered ? record0 : Bytes(64, 0));
        // The faults have to go first, as the read below checks that the link recovers without
        // being built anew.
        keyboard->ClearRequestFaults();
        // Whatever was left is gone by the next read.
        EXPECT_EQ(ReadBlock({0x02, 0xD1, 0x00}), record0);
    }
}

TEST_F(HoltekKeyboardLinkFixture, UnpluggedKeyboardFailsAtOnce) {
    Connect();
    // Unplugged after connecting, so the link still holds an open handle and learns of the loss
    // only when a request fails.
    keyboard->SetPlugged(false);
    const double start = clock.nowMs();
    bool ok = true;
    Bytes got = ReadBlock({0x03, 0x92, 0x07, 0xF0, 0x00, 0x40}, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(got, Bytes(64, 0));
    // The limit shows that a command that could not be sent is not followed by the wait for a
    // block.
    EXPECT_LT(clock.nowMs() - start, 20);
    uint8_t block[64] = {};
    uint8_t write[8] = {0x03, 0x91, 0x00, 0x00, 0x00, 0x40};
    EXPECT_FALSE(kb->TransferBlock(0, write, true, block));
}

// A command the keyboard does not take: it is not read back, no block is
// written after it (the keyboard would take it for the command before), and
// a block read gives zeros at once, never a block meant for another command.
TEST_F(HoltekKeyboardLinkFixture, ACommandNotTakenEndsTheExchange) {
    Connect();
    HoltekKeyboard::Block record;
    record.fill(0x44);
    keyboard->SetKeyRecord(3, record);
    // Taken before the cases run, so that a block written in spite of the failure shows as a
    // difference.
    const auto profiles = keyboard->ProfileBlock();
    uint8_t status[8] = {0x00, 0xB1};
    // This leaves a real answer in the keyboard. A link that read back after a failed command
    // would return it as the answer to the new one.
    ASSERT_TRUE(kb->SendCommand(0, status, false));  // the keyboard's last answer

    struct Case {
        const char* what;
        // Returns true if the exchange claimed success or handed out any byte that is not zero, so
        // each case has to give false.
        std::function<bool()> run;
    } cases[] = {
        {"read back",
         [&] {
             uint8_t select[8] = {0x00, 0xB1};
             bool ok = kb->SendCommand(0, select, false);
             return ok || Bytes(select, select + 8) != Bytes(8, 0);
         }},
        {"block write",
         [&] {
             uint8_t command[8] = {0x01, 0xC2};
             uint8_t data[64];
             std::memset(data, 0x99, sizeof data);
             return kb->TransferBlock(0, command, true, data);
         }},
        {"block read",
         [&] {
             bool ok = true;
             Bytes got = ReadBlock({0x02, 0xD1, 0x03}, &ok);
             return ok || got != Bytes(64, 0);
         }},
    };
    for (const auto& c : cases) {
        // A write command first, whose block is still to come.
        uint8_t write[8] = {0x02, 0xD0, 0x03};
        // The keyboard now expects a block for key record 3. If the link sent its 0x99 block after
        // the failed 01 C2 command, that block would land in this record.
        ASSERT_TRUE(kb->SendCommand(0, write, true));
        backend.Log().Clear();
        const double start = clock.nowMs();
        // The fault is added after the write command above has gone through, so it hits the
        // command that the case itself sends.
        keyboard->AddRequestFault(sim::RequestFault::Once(Op::SetFeature, sim::FaultAction::Fail));
        EXPECT_FALSE(c.run()) << c.what;
        EXPECT_TRUE(Logged(Op::GetFeature).empty()) << c.what;
        EXPECT_TRUE(Logged(Op::Write).empty()) << c.what;
        EXPECT_LT(clock.nowMs() - start, 20) << c.what;
        EXPECT_EQ(keyboard->KeyRecord(3), record) << c.what;
        EXPECT_EQ(keyboard->ProfileBlock(), profiles) << c.what;
    }
}
