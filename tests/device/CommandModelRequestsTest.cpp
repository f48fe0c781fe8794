// The command models' memory requests: exact bytes and waits, the staging
// of runs and records, failures part way, and round trips through the
// emulated mouse's memory.
#include <gtest/gtest.h>

#include <functional>
#include <numeric>

#include "MouseRig.h"
#include "device/MouseLink.h"
#include "sim/CommandMouse.h"

using device::MouseLink;
using sim::CommandMouse;
using testsupport::Line;
using testsupport::Pause;
using testsupport::Send;
using testsupport::Transport;

namespace {

// Checks the requests that MouseLink sends by running it against an emulated mouse and comparing
// both sides of the exchange. The fixture puts the mouse on the rig's backend before SetUp
// enumerates, since the calls address the mouse by index 0, and then drops what detection
// recorded. The tests run a call and look at the requests sent and the sleeps recorded, then at
// the mouse's memory and commit counters. Those counters and the memory last for a whole test, so
// loops either expect running totals or compare with a snapshot.
struct CommandModelFixture : testsupport::MouseRig {
    std::shared_ptr<CommandMouse> mouse = backend.Add(std::make_shared<CommandMouse>());
    MouseLink lib;

    void SetUp() override {
        lib.EnumerateDevices();
        ASSERT_EQ(lib.DeviceCount, 1);
        Forget();
    }
    // The values run upwards from first, so a misplaced or repeated byte shows in a trace. A count
    // of 0 still gives one element, which keeps data() pointing at a real byte.
    static std::vector<uint8_t> Counting(int count, uint8_t first = 1) {
        std::vector<uint8_t> data(static_cast<size_t>(std::max(count, 1)));
        std::iota(data.begin(), data.end(), first);
        return data;
    }
};

}  // namespace

TEST_F(CommandModelFixture, EveryRequestGoesOutByteForByteWithItsWait) {
    const auto data = Counting(32);
    struct Case {
        const char* what;
        std::function<int()> run;
        int result;
        std::vector<Line> trace;
    };
    // Addresses travel low byte first: 0x1234 goes out as 34 12. Runs of 1 and 2 bytes become the
    // byte and word requests. Longer runs are staged six bytes at a time under the numbers 03, 05,
    // 06, 07, 08 and 09, skipping 04, which is the commit carrying address and length. A record
    // stages its 32 bytes the same way but ends with 0A, which has no length, and its last staging
    // has a wait of 0.
    const Case cases[] = {
        {"read",
         [&] {
             uint8_t reply[9];
             return lib.ReadMemoryByIndex(0, 0x1234, reply);
         },
         1,
         {Send("00 02 00 34 12 00 00 00 12", 0)}},
        {"byte", [&] { return lib.WriteByteByIndex(0, 0xFFB5, 0x41); }, 1, {Send("00 02 01 B5 FF 00 41 00 12", 1)}},
        {"word",
         [&] { return lib.WriteWordByIndex(0, 0x0102, 0xAA, 0xBB); },
         1,
         {Send("00 02 02 02 01 00 AA BB 12", 1)}},
        {"run of 0", [&] { return lib.WriteMemoryByIndex(0, 0x0300, data.data(), 0); }, 0, {}},
        {"run of 1",
         [&] { return lib.WriteMemoryByIndex(0, 0x0300, data.data(), 1); },
         1,
         {Send("00 02 01 00 03 00 01 00 12", 1)}},
        {"run of 2",
         [&] { return lib.WriteMemoryByIndex(0, 0x0300, data.data(), 2); },
         1,
         {Send("00 02 02 00 03 00 01 02 12", 1), Pause(1)}},
        {"run of 3",
         [&] { return lib.WriteMemoryByIndex(0, 0x0300, data.data(), 3); },
         1,
         {Send("00 02 03 01 02 03 00 00 00", 1), Send("00 02 04 00 03 00 03 00 12", 1)}},
        {"run of 7",
         [&] { return lib.WriteMemoryByIndex(0, 0x0300, data.data(), 7); },
         1,
         {Send("00 02 03 01 02 03 04 05 06", 1), Send("00 02 05 07 00 00 00 00 00", 1),
          Send("00 02 04 00 03 00 07 00 12", 1)}},
        {"run of 12",
         [&] { return lib.WriteMemoryByIndex(0, 0x0300, data.data(), 12); },
         1,
         {Send("00 02 03 01 02 03 04 05 06", 1), Send("00 02 05 07 08 09 0A 0B 0C", 1),
          Send("00 02 04 00 03 00 0C 00 12", 1)}},
        {"run of 13",
         [&] { return lib.WriteMemoryByIndex(0, 0x0300, data.data(), 13); },
         1,
         {Send("00 02 03 01 02 03 04 05 06", 1), Send("00 02 05 07 08 09 0A 0B 0C", 1),
          Send("00 02 06 0D 00 00 00 00 00", 1), Send("00 02 04 00 03 00 0D 00 12", 3)}},
        {"run of 32",
         [&] { return lib.WriteMemoryByIndex(0, 0x0300, data.data(), 32); },
         1,
         {Send("00 02 03 01 02 03 04 05 06", 1), Send("00 02 05 07 08 09 0A 0B 0C", 1),
          Send("00 02 06 0D 0E 0F 10 11 12", 1), Send("00 02 07 13 14 15 16 17 18", 1),
          Send("00 02 08 19 1A 1B 1C 1D 1E", 1), Send("00 02 09 1F 20 00 00 00 00", 1),
          Send("00 02 04 00 03 00 20 00 12", 10)}},
        {"record",
         [&] { return lib.WriteRecordByIndex(0, 0x2000, data.data()); },
         1,
         {Send("00 02 03 01 02 03 04 05 06", 1), Send("00 02 05 07 08 09 0A 0B 0C", 1),
          Send("00 02 06 0D 0E 0F 10 11 12", 1), Send("00 02 07 13 14 15 16 17 18", 1),
          Send("00 02 08 19 1A 1B 1C 1D 1E", 1), Send("00 02 09 1F 20 00 00 00 00", 0),
          Send("00 02 0A 00 20 00 00 00 12", 5)}},
        {"ID connect", [&] { return lib.SendIdConnect(0); }, 1, {Send("00 07 C8 00 00 00 00 C8 00", 20)}},
        {"store settings", [&] { return lib.StoreSettings(0); }, 1, {Send("00 01 02 00 00 00 00 00 12", 4)}},
    };
    for (const Case& c : cases) {
        // Clears the record before each case, so that a trace holds that case's requests and waits
        // alone.
        Forget();
        EXPECT_EQ(c.run(), c.result) << c.what;
        ExpectTrace(Transport::Index, c.trace, c.what);
    }
    // The cases share one mouse, so a total of 1 also shows that no other case was taken for this
    // command.
    EXPECT_EQ(mouse->IdConnects(), 1);
    EXPECT_EQ(mouse->StoreSettingsCount(), 1);
}

// The wait after the commit depends on the number of staging requests, which is the length divided
// by six, rounded up. The table takes both ends of each step: 13 and 18 bytes need three stagings
// and wait 3, while 19 bytes need a fourth and wait 6.
TEST_F(CommandModelFixture, CommitWaitGrowsWithTheRun) {
    struct Case {
        int count, stagings, wait;
    } cases[] = {{12, 2, 1}, {13, 3, 3}, {18, 3, 3}, {19, 4, 6}, {24, 4, 6},
                 {25, 5, 9}, {30, 5, 9}, {31, 6, 10}, {32, 6, 10}};
    const auto data = Counting(32);
    for (const auto& c : cases) {
        Forget();
        EXPECT_EQ(lib.WriteMemoryByIndex(0, 0x40, data.data(), c.count), 1);
        const auto sent = Sent();
        // Must be fatal, because the next line takes the last request and would have none to take
        // if nothing was sent.
        ASSERT_EQ(sent.size(), static_cast<size_t>(c.stagings + 1)) << c.count;
        // Byte 6 of the commit holds the run's length.
        EXPECT_EQ(testsupport::Hex(sent.back())[6], c.count);
        // Each staging sleeps 1 ms, and the sleeps of the commit's own exchange follow. For 13
        // bytes that is three sleeps of 1 and then the sequence for a wait of 3.
        std::vector<int> sleeps(static_cast<size_t>(c.stagings), 1);
        for (int s : testsupport::ExchangeSleeps(Transport::Index, c.wait)) sleeps.push_back(s);
        EXPECT_EQ(clock.sleeps(), sleeps) << c.count;
    }
}

TEST_F(CommandModelFixture, FailedStagingSendsNoCommit) {
    struct Case {
        const char* what;
        std::function<int()> run;
    };
    // The data starts at 0x61, unlike the 0xFF of erased memory, so a commit that slipped through
    // would change the byte checked at 0x500.
    const auto data = Counting(32, 0x61);
    const Case cases[] = {
        {"run of 20", [&] { return lib.WriteMemoryByIndex(0, 0x500, data.data(), 20); }},
        {"record", [&] { return lib.WriteRecordByIndex(0, 0x500, data.data()); }},
    };
    for (const Case& c : cases) {
        Forget();
        // The second staging request gets no answer; the mouse is back in
        // time for whatever would follow.
        mouse->FaultsOf().hangAfterSets = 2;
        mouse->FaultsOf().hangReads = 201;
        EXPECT_EQ(c.run(), 0) << c.what;
        const auto sent = Sent();
        // The unanswered request is itself recorded, so two entries mean that the write stopped
        // right there. The prefix 00 02 05 confirms that the second one was a staging request.
        ASSERT_EQ(sent.size(), 2u) << c.what;
        EXPECT_EQ(sent[1].substr(0, 8), "00 02 05") << c.what;
        EXPECT_EQ(mouse->Commits() + mouse->RecordCommits(), 0) << c.what;
        EXPECT_EQ(mouse->Memory()[0x500], 0xFF) << c.what;
    }
}

TEST_F(CommandModelFixture, MemoryRoundTripsThroughTheMouse) {
    const auto run = Counting(32, 0x21);
    ASSERT_EQ(lib.WriteMemoryByIndex(0, 0x1000, run.data(), 13), 1);
    ASSERT_EQ(lib.WriteRecordByIndex(0, 0x2000, run.data()), 1);
    ASSERT_EQ(lib.WriteWordByIndex(0, 0x3000, 0x12, 0x34), 1);
    ASSERT_EQ(lib.WriteByteByIndex(0, 0xFFFF, 0x56), 1);

    // The seven data bytes follow two leading bytes in the nine-byte reply, hence the range from 2
    // to 9.
    auto read = [&](int address) {
        uint8_t reply[9];
        EXPECT_EQ(lib.ReadMemoryByIndex(0, address, reply), 1);
        return std::vector<uint8_t>(reply + 2, reply + 9);
    };
    EXPECT_EQ(read(0x1000), std::vector<uint8_t>(run.begin(), run.begin() + 7));
    EXPECT_EQ(read(0x1007), (std::vector<uint8_t>{0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0xFF}));  // 13 bytes, then erased
    // 0x2019 is 25 bytes into the record, so this read covers its last seven bytes, 0x3A to 0x40,
    // which were sent in the last two staging requests.
    EXPECT_EQ(read(0x2019), std::vector<uint8_t>(run.begin() + 25, run.begin() + 32));
    EXPECT_EQ(read(0x3000), (std::vector<uint8_t>{0x12, 0x34, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    // 0xFFFF is the highest 16-bit address, so just the first byte of the reply is compared.
    EXPECT_EQ(read(0xFFFF)[0], 0x56);
    // The word and byte writes take effect without a commit, so the 13-byte run accounts for the
    // single one counted here.
    EXPECT_EQ(mouse->Commits(), 1);
    EXPECT_EQ(mouse->RecordCommits(), 1);
}

TEST_F(CommandModelFixture, FailedReadHandsBackZeros) {
    mouse->Load(0x100, {1, 2, 3, 4, 5, 6, 7});
    mouse->FaultsOf().readyWithoutBit6 = true;  // the mouse's bytes arrive, but never as a reply
    uint8_t reply[9];
    // The filler shows whether the call clears the buffer itself: bytes left alone would still
    // read 0xEE, and bytes passed on from the mouse would read 1 to 7.
    std::fill(std::begin(reply), std::end(reply), 0xEE);
    EXPECT_EQ(lib.ReadMemoryByIndex(0, 0x100, reply), 0);
    for (uint8_t b : reply) EXPECT_EQ(b, 0);
    EXPECT_EQ(lib.ReadMemoryByIndex(7, 0x100, reply), 0);  // no mouse at index 7
}

// A request the mouse does not take, at any step of a staged write: the
// write stops there and returns 0, nothing is committed, and no step after
// it takes the answer to an earlier request for its own.
TEST_F(CommandModelFixture, ARequestNotTakenAtAnyStepCommitsNothing) {
    const auto data = Counting(32, 0x61);
    struct Case {
        const char* what;
        // The number of requests in a complete write: 20 bytes need four stagings and a commit,
        // the 32-byte record six and a commit, and the word and byte one request.
        int steps;
        std::function<int()> run;
    } cases[] = {
        {"run of 20", 5, [&] { return lib.WriteMemoryByIndex(0, 0x500, data.data(), 20); }},
        {"record", 7, [&] { return lib.WriteRecordByIndex(0, 0x500, data.data()); }},
        {"word", 1, [&] { return lib.WriteWordByIndex(0, 0x500, 0x12, 0x34); }},
        {"byte", 1, [&] { return lib.WriteByteByIndex(0, 0x500, 0x12); }},
    };
    for (const Case& c : cases) {
        for (int step = 1; step <= c.steps; ++step) {
            uint8_t reply[9];
            // Leaves a good answer waiting in the mouse before the fault is set. A write that
            // ignored the refused request could mistake that answer for its own. Since this read
            // comes first, it does not count towards step.
            ASSERT_EQ(lib.ReadMemoryByIndex(0, 0x100, reply), 1);  // the mouse's last answer
            // This is a copy, so later changes to the mouse's memory cannot alter it.
            const auto before = mouse->Memory();
            const int commits = mouse->Commits() + mouse->RecordCommits();
            Forget();
            mouse->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail, {}, step));

            EXPECT_EQ(c.run(), 0) << c.what << ", step " << step;
            // The refused request is recorded too, so the count equals step exactly when nothing
            // followed it.
            EXPECT_EQ(Sent().size(), size_t(step)) << c.what << ", step " << step;
            EXPECT_EQ(mouse->Commits() + mouse->RecordCommits(), commits) << c.what << ", step " << step;
            EXPECT_EQ(mouse->Memory(), before) << c.what << ", step " << step;
        }
    }
}

TEST_F(CommandModelFixture, AReadNotTakenGivesZerosNotTheAnswerBefore) {
    mouse->Load(0x100, {1, 2, 3, 4, 5, 6, 7});
    uint8_t reply[9];
    ASSERT_EQ(lib.ReadMemoryByIndex(0, 0x100, reply), 1);
    mouse->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail));
    // Three wrong outcomes stay distinguishable from the expected zeros: 0xEE if the buffer is
    // untouched, 1 to 7 if the earlier answer is reused, and 0xFF if erased memory is really read.
    std::fill(std::begin(reply), std::end(reply), 0xEE);
    EXPECT_EQ(lib.ReadMemoryByIndex(0, 0x200, reply), 0);
    EXPECT_EQ(std::vector<uint8_t>(reply, reply + 9), std::vector<uint8_t>(9, 0));
}
