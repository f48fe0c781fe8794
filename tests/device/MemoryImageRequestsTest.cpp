// The memory-image mice's requests: exact bytes and waits, chunking, the
// mended failure paths, and round trips through the emulated mouse.
#include <gtest/gtest.h>

#include <functional>
#include <numeric>

#include "MouseRig.h"
#include "device/CommandMouseLink.h"
#include "device/MemoryImageLayout.h"
#include "device/MouseLink.h"
#include "sim/MemoryImageMouse.h"

using device::MouseLink;
using sim::MemoryImageMouse;
using testsupport::Line;
using testsupport::Pause;
using testsupport::Send;
using testsupport::Transport;

namespace {

// Takes one request and then stays busy for good, its busy reads carrying
// the answer it was preparing, as a mouse's report buffer may.
class StuckMouse : public MemoryImageMouse {
public:
    // The request is still passed on, so the base class prepares a true answer. That answer is
    // what OnGetFeature later shows under the busy mark.
    bool OnSetFeature(int iface, const uint8_t* buf, size_t len) override {
        stuck_ = true;
        return MemoryImageMouse::OnSetFeature(iface, buf, len);
    }
    bool OnGetFeature(int iface, uint8_t* buf, size_t len) override {
        const bool ok = MemoryImageMouse::OnGetFeature(iface, buf, len);
        // The top bit of byte 1 marks the report as busy. The other bytes stay as they are and the
        // call still succeeds, so the caller can tell only by this bit that the answer does not
        // count.
        if (stuck_) buf[1] |= 0x80;
        return ok;
    }

private:
    bool stuck_ = false;
};

// The mouse is attached while the members are set up, and path is declared after it because it is
// taken from it. The requests are static functions that find their mouse by this path, so a test
// can direct them to another mouse by changing it.
struct MemoryImageFixture : testsupport::MouseRig {
    std::shared_ptr<MemoryImageMouse> mouse = backend.Add(std::make_shared<MemoryImageMouse>());
    std::string path = mouse->MousePath();

    // The values go up by one and wrap after 255. They start at 1 by default, so that data can be
    // told from the zeros that fill up a report.
    std::vector<uint8_t> Counting(int count, uint8_t first = 1) {
        std::vector<uint8_t> data(static_cast<size_t>(count));
        std::iota(data.begin(), data.end(), first);
        return data;
    }
    // The counts of the chunk commits (00 05 02) sent so far, and the number
    // of staging reports.
    std::vector<int> ChunkCommits() {
        std::vector<int> counts;
        // Byte 6 of a chunk commit is its byte count: 00 05 02 E8 03 00 1F commits 0x1F = 31
        // bytes.
        for (const auto& e : backend.Log().Entries(sim::Op::SetFeature))
            if (e.bytes[1] == 0x05 && e.bytes[2] == 0x02) counts.push_back(e.bytes[6]);
        return counts;
    }
    int StagingReports() {
        int n = 0;
        // A report with 09 in byte 1 carries staged data. The comparison adds 1 for each of these.
        for (const auto& e : backend.Log().Entries(sim::Op::SetFeature)) n += e.bytes[1] == 0x09;
        return n;
    }
};

}  // namespace

// Each case runs one request on a new mouse and compares the complete traffic, so an extra request
// fails the test as surely as a wrong byte.
TEST_F(MemoryImageFixture, EveryRequestGoesOutByteForByteWithItsWait) {
    struct Case {
        const char* what;
        // Gets the path as an argument because every case has a mouse of its own.
        std::function<int(const std::string&)> run;
        int result;
        std::vector<Line> trace;
    };
    // The last byte of a request is the exclusive or of the bytes before it: 05, 10, 01 and 12
    // give 06 in the first case. Staging reports carry data there instead. Addresses go out low
    // byte first, so 272 = 0x0110 becomes 10 01 00 and 70000 = 0x011170 becomes 70 11 01. The rate
    // sits in bits 4 to 6: rate 3 turns 0xA5 into 0xB5, and 0xA5 itself reads as rate 2.
    const Case cases[] = {
        {"read byte 272",
         [](auto& p) { return MouseLink::ReadMemoryByte(p, 272); },
         0x5A,
         {Send("00 05 00 10 01 00 00 12 06", 0)}},
        {"read 10 bytes at 70000",
         [](auto& p) {
             // One reply brings seven bytes, so ten bytes take two requests, the second at 70007 =
             // 0x011177.
             uint8_t buffer[10];
             return MouseLink::ReadMemory(p, 70000, buffer, 10);
         },
         1,
         {Send("00 05 00 70 11 01 00 12 77", 0), Send("00 05 00 77 11 01 00 12 70", 0)}},
        {"write byte",
         [](auto& p) { return MouseLink::WriteMemoryByte(p, 0x1234, 0xAB); },
         1,
         {Send("00 05 01 34 12 00 AB 12 9B", -1)}},
        {"write chunk of 3",
         [](auto& p) {
             // Data is staged first, at offset 0 of the mouse's buffer, and the commit then names
             // the address 0x100 and the count 3. Both pauses are part of the expected trace.
             const uint8_t data[] = {1, 2, 3};
             return MouseLink::WriteMemoryChunk(p, 0x100, data, 3);
         },
         1,
         {Send("00 09 00 01 02 03 00 00 00", -1), Pause(mouse::waits::StagedToCommitMs), Send("00 05 02 00 01 00 03 12 17", 10), Pause(mouse::waits::AfterChunkCommitMs)}},
        {"commit kind 0",
         [](auto& p) { return MouseLink::CommitMemory(p, 0); },
         1,
         {Send("00 08 00 00 00 00 0C 12 16", 10)}},
        {"commit kind 1",
         [](auto& p) { return MouseLink::CommitMemory(p, 1); },
         1,
         {Send("00 08 01 00 00 00 0C 12 17", 10)}},
        {"commit kind 2",
         [](auto& p) { return MouseLink::CommitMemory(p, 2); },
         1,
         {Send("00 08 00 00 00 00 0C 12 16", 10)}},
        {"commit kind 3",
         [](auto& p) { return MouseLink::CommitMemory(p, 3); },
         1,
         {Send("00 04 09 00 00 00 00 12 1F", 10)}},
        {"commit kind 5",
         [](auto& p) { return MouseLink::CommitMemory(p, 5); },
         1,
         {Send("00 08 00 00 00 00 0C 12 16", 10)}},
        {"select stage 2",
         [](auto& p) { return MouseLink::SetDpiStage(p, 2); },
         1,
         {Send("00 04 02 02 00 00 00 12 16", 10)}},
        {"apply stage 1",
         [](auto& p) { return MouseLink::ApplyStageDpi(p, 1, 40, 50); },
         1,
         {Send("00 04 01 01 28 32 00 12 0C", 10)}},
        {"stage 2 table",
         [](auto& p) { return MouseLink::WriteStageDpi(p, 2, 30, 31); },
         1,
         {Send("00 09 00 1E 1F 00 00 00 00", -1), Pause(mouse::waits::StagedToCommitMs), Send("00 05 02 08 00 00 02 12 1F", 10), Pause(mouse::waits::AfterChunkCommitMs)}},
        {"stage 7 table lands on stage 4's address 12",
         [](auto& p) { return MouseLink::WriteStageDpi(p, 7, 30, 31); },
         1,
         {Send("00 09 00 1E 1F 00 00 00 00", -1), Pause(mouse::waits::StagedToCommitMs), Send("00 05 02 0C 00 00 02 12 1B", 10), Pause(mouse::waits::AfterChunkCommitMs)}},
        {"status",
         [](auto& p) {
             // Only the request and the result are checked here. What ends up in these values is
             // tested in StatusStagesAndProfileCount.
             int a, b, c, d, e, f;
             return MouseLink::ReadStatus(p, a, b, c, d, e, f);
         },
         1,
         {Send("00 04 00 00 00 00 00 12 16", 10)}},
        {"profile count",
         [](auto& p) {
             int count, second;
             return MouseLink::ReadProfileCount(p, count, second);
         },
         0,
         {Send("00 00 02 01 00 00 00 12 11", 10)}},
        {"report rate 3 on 0xA5",
         [](auto& p) { return MouseLink::SetReportRate(p, 3); },
         1,
         {Send("00 05 00 0F 00 00 00 12 18", 0), Send("00 05 01 0F 00 00 B5 12 AC", -1),
          Send("00 08 00 00 00 00 0C 12 16", 10)}},
        {"get report rate",
         [](auto& p) { return MouseLink::GetReportRate(p); },
         2,
         {Send("00 05 00 0F 00 00 00 12 18", 0)}},
        {"light 200",
         [](auto& p) { return MouseLink::SetLightLevel(p, 200); },
         1,
         {Send("00 05 01 01 00 00 C8 12 DF", -1), Pause(mouse::waits::WrittenToCommitMs), Send("00 08 00 00 00 00 0C 12 16", 10)}},
        {"get light",
         [](auto& p) { return MouseLink::GetLightLevel(p); },
         128,
         {Send("00 05 00 01 00 00 00 12 16", 0)}},
        {"breathing off in all five profiles",
         [](auto& p) { return MouseLink::SetBreathing(p, true); },
         1,
         {Send("00 05 00 13 00 00 00 12 04", 0), Send("00 05 01 13 00 00 83 12 86", -1),
          Send("00 05 00 73 00 00 00 12 64", 0), Send("00 05 01 73 00 00 8C 12 E9", -1),
          Send("00 05 00 D3 00 00 00 12 C4", 0), Send("00 05 01 D3 00 00 B0 12 75", -1),
          Send("00 05 00 33 01 00 00 12 25", 0), Send("00 05 01 33 01 00 8F 12 AB", -1),
          Send("00 05 00 93 01 00 00 12 85", 0), Send("00 05 01 93 01 00 BC 12 38", -1)}},
        {"get breathing",
         [](auto& p) { return MouseLink::GetBreathing(p); },
         0,
         {Send("00 05 00 13 00 00 00 12 04", 0)}},
    };
    for (const Case& c : cases) {
        // The fixture's own mouse stays attached beside this one, so the case also shows that a
        // request reaches the mouse whose path it was given.
        auto fresh = backend.Add(std::make_shared<MemoryImageMouse>());
        // Address 272 serves the first case, and address 15 holds the report rate byte that two
        // later cases read or change.
        fresh->Load(272, {0x5A});
        fresh->Load(15, {0xA5});
        Forget();
        EXPECT_EQ(c.run(fresh->MousePath()), c.result) << c.what;
        ExpectTrace(Transport::Path, c.trace, c.what);
        // The emulator checks the check bytes by its own reckoning, so the table and the code
        // cannot agree on a wrong one.
        EXPECT_EQ(fresh->BadCheckCount(), 0) << c.what;
        backend.Remove(fresh);
    }
}

// A staging report takes six bytes, so 31 bytes need five full reports and one with a single byte.
// Byte 2 is the offset within the chunk and goes up by six: 00, 06, 0C, 12, 18, 1E. The commit
// names address 1000 = 0x03E8 and count 0x1F, which keeps the zeros of the last report out of
// memory.
TEST_F(MemoryImageFixture, ThirtyOneBytesAreSixStagingReportsAndOneCommit) {
    auto data = Counting(31);
    EXPECT_EQ(MouseLink::WriteMemory(path, 1000, data.data(), 31), 1);
    ExpectTrace(Transport::Path,
                {Send("00 09 00 01 02 03 04 05 06", -1), Send("00 09 06 07 08 09 0A 0B 0C", -1),
                 Send("00 09 0C 0D 0E 0F 10 11 12", -1), Send("00 09 12 13 14 15 16 17 18", -1),
                 Send("00 09 18 19 1A 1B 1C 1D 1E", -1), Send("00 09 1E 1F 00 00 00 00 00", -1), Pause(mouse::waits::StagedToCommitMs),
                 Send("00 05 02 E8 03 00 1F 12 E1", 10), Pause(mouse::waits::AfterChunkCommitMs)},
                "31 bytes");
}

TEST_F(MemoryImageFixture, WritesSplitIntoChunksOfThirtyTwo) {
    struct Case {
        bool wholeWrite;  // WriteMemory, else a single WriteMemoryChunk
        int count;
        int result;
        std::vector<int> commits;
        // Each chunk is rounded up to whole reports of six bytes: 32 bytes take 6 and 33 bytes
        // take 6 + 1 = 7. A single chunk of 33 is refused before anything is sent, and so is a
        // count of zero or less.
        int stagingReports;
    } cases[] = {
        {true, 31, 1, {31}, 6},          {true, 64, 1, {32, 32}, 12},    {true, 33, 1, {32, 1}, 7},
        {true, 95, 1, {32, 32, 31}, 18}, {true, 0, 0, {}, 0},            {true, -4, 0, {}, 0},
        {false, 32, 1, {32}, 6},         {false, 33, 0, {}, 0},          {false, 0, 0, {}, 0},
    };
    for (const auto& c : cases) {
        Forget();
        // Counting turns its count into a size, where -4 would become enormous. At least one byte
        // also keeps the pointer valid.
        auto data = Counting(std::max(c.count, 1));
        const int r = c.wholeWrite ? MouseLink::WriteMemory(path, 1000, data.data(), c.count)
                                   : MouseLink::WriteMemoryChunk(path, 1000, data.data(), c.count);
        EXPECT_EQ(r, c.result) << c.count;
        EXPECT_EQ(ChunkCommits(), c.commits) << c.count;
        EXPECT_EQ(StagingReports(), c.stagingReports) << c.count;
    }
    // The chunks of 64 bytes go to address and address + 32.
    Forget();
    auto data = Counting(64);
    MouseLink::WriteMemory(path, 1000, data.data(), 64);
    auto sent = Sent();
    // Six staging reports come before each commit, so the commits are entries 6 and 13. The second
    // goes to 1000 + 32 = 1032 = 0x0408.
    EXPECT_EQ(sent[6], "00 05 02 E8 03 00 20 12 DE");
    EXPECT_EQ(sent[13], "00 05 02 08 04 00 20 12 39");
}

TEST_F(MemoryImageFixture, ReadCopiesOnlyTheBytesAskedFor) {
    // The second reply covers addresses 507 to 513, so all fourteen bytes get known values. Only
    // three of its seven bytes may reach the buffer, and the two 0xEE bytes behind them show any
    // overrun.
    mouse->Load(500, Counting(14, 0x40));
    uint8_t buffer[12];
    std::fill(std::begin(buffer), std::end(buffer), 0xEE);
    MouseLink::ReadMemory(path, 500, buffer, 10);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(buffer[i], 0x40 + i);
    EXPECT_EQ(buffer[10], 0xEE);
    EXPECT_EQ(buffer[11], 0xEE);
}

// A staging report the mouse does not take (it stays busy) stops the write:
// the partial chunk is never committed and the write reports failure.
TEST_F(MemoryImageFixture, FailedStagingStopsBeforeTheCommit) {
    const auto before = mouse->Memory();
    mouse->FaultsOf().busyAfterEachSet = 21;  // the report after the first cannot be sent
    auto data = Counting(64, 0x80);
    EXPECT_EQ(MouseLink::WriteMemoryChunk(path, 1000, data.data(), 31), 0);
    EXPECT_EQ(Sent(), std::vector<std::string>{"00 09 00 80 81 82 83 84 85"});
    EXPECT_TRUE(ChunkCommits().empty());

    Forget();
    // The whole write has to stop at its first failed chunk. If it went on, the second chunk would
    // be stored without the first.
    EXPECT_EQ(MouseLink::WriteMemory(path, 1000, data.data(), 64), 0);
    EXPECT_EQ(Sent().size(), 1u);  // neither a commit nor the second chunk
    EXPECT_EQ(mouse->Memory(), before);
}

// The read-modify-write requests write nothing when the read fails: no bits
// of a reply that never came are written back.
TEST_F(MemoryImageFixture, FailedReadOfATwoStepSetSendsNothingMore) {
    struct Case {
        const char* what;
        std::function<int()> run;
    } cases[] = {
        {"report rate", [&] { return MouseLink::SetReportRate(path, 3); }},
        {"breathing", [&] { return MouseLink::SetBreathing(path, true); }},
    };
    for (const auto& c : cases) {
        Forget();
        mouse->FaultsOf().busyAfterEachSet = 201;  // the read is sent, its reply never comes
        EXPECT_EQ(c.run(), 0) << c.what;
        // The one request is the read. The write that would follow has nothing to work on.
        EXPECT_EQ(Sent().size(), 1u) << c.what;
        // A byte that was written but not committed would show here and would be taken over by the
        // next commit.
        EXPECT_TRUE(mouse->PendingBytes().empty()) << c.what;
        // Lets the mouse answer normally again before the next case begins.
        mouse->FaultsOf().busyAfterEachSet = 0;
    }
}

// A read whose reply never comes yields zeros: when no read of the report
// succeeded, and also when the mouse's busy reads carried the bytes of an
// answer it never finished.
TEST_F(MemoryImageFixture, FailedReadsGiveZeros) {
    struct Case {
        const char* what;
        // All results of a read are put in one list, so that a single comparison covers both plain
        // values and output arguments.
        std::function<std::vector<int>(const std::string&)> read;
    };
    const Case cases[] = {
        {"memory byte", [](auto& p) { return std::vector<int>{MouseLink::ReadMemoryByte(p, 3)}; }},
        {"light", [](auto& p) { return std::vector<int>{MouseLink::GetLightLevel(p)}; }},
        {"status",
         [](auto& p) {
             // The nines would remain if the call returned without setting its outputs.
             std::vector<int> out(6, 9);
             MouseLink::ReadStatus(p, out[0], out[1], out[2], out[3], out[4], out[5]);
             return out;
         }},
        {"memory run",
         [](auto& p) {
             // Nine bytes take two requests, so a failure has to clear the whole run and not just
             // the first seven bytes.
             uint8_t buffer[9];
             std::fill(std::begin(buffer), std::end(buffer), 0xEE);
             MouseLink::ReadMemory(p, 0, buffer, 9);
             return std::vector<int>(std::begin(buffer), std::end(buffer));
         }},
    };
    // The first round makes every read of the report fail. In the second the reads succeed but
    // carry the busy mark for good.
    for (bool busyWithBytes : {false, true}) {
        for (const Case& c : cases) {
            // Every case needs a new mouse, as a StuckMouse never becomes ready again after its
            // first request.
            std::shared_ptr<MemoryImageMouse> m =
                busyWithBytes ? std::make_shared<StuckMouse>() : std::make_shared<MemoryImageMouse>();
            backend.Add(m);
            // Nothing in this memory is zero, so a byte that slips through from an unfinished
            // answer is seen.
            m->Load(0, Counting(32, 0x90));
            if (!busyWithBytes) m->FaultsOf().getFails = true;
            const auto values = c.read(m->MousePath());
            EXPECT_EQ(values, std::vector<int>(values.size(), 0))
                << c.what << (busyWithBytes ? ", busy with bytes" : "");
            backend.Remove(m);
        }
    }
}

TEST_F(MemoryImageFixture, WrittenMemoryReadsBackAndWorksOnlyAfterACommit) {
    // Button planes of profile 1: kind, p1, p2, p3 for 16 buttons.
    std::vector<uint8_t> planes(64, 0);
    // The planes lie one after another, 16 bytes each, so the four bytes of button 2 stand at 2,
    // 18, 34 and 50. The last stays zero.
    planes[2] = 5;        // button 2: keyboard
    planes[16 + 2] = 0x01;  // left Ctrl
    planes[32 + 2] = 0x2D;  // minus key
    const int at = MemoryImageMouse::BlockAddress(1) + 32;
    ASSERT_EQ(MouseLink::WriteMemory(path, at, planes.data(), 64), 1);

    std::vector<uint8_t> back(64);
    // Bytes written in chunks can be read back before the commit, while the buttons still act on
    // the old record. Reading back therefore does not prove that a setting is in force.
    MouseLink::ReadMemory(path, at, back.data(), 64);
    EXPECT_EQ(back, planes);
    EXPECT_EQ(mouse->ButtonRecord(1, 2), (std::array<uint8_t, 4>{1, 0, 0, 0}));  // not taken over yet

    // Kind 1 takes over the button records. The counter below shows that writing the chunks alone
    // did not count as such a commit.
    MouseLink::CommitMemory(path, 1);
    EXPECT_EQ(mouse->ButtonRecord(1, 2), (std::array<uint8_t, 4>{5, 0x01, 0x2D, 0}));
    EXPECT_EQ(mouse->Commits(MemoryImageMouse::Commit::Buttons), 1);

    // A single byte waits for a commit even to be read back.
    MouseLink::WriteMemoryByte(path, 14, 3);
    // Unlike the chunks above, the single byte still reads as its old value. Address 14 holds the
    // active profile, which changes with the commit of kind 0.
    EXPECT_EQ(MouseLink::ReadMemoryByte(path, 14), 0);
    MouseLink::CommitMemory(path, 0);
    EXPECT_EQ(MouseLink::ReadMemoryByte(path, 14), 3);
    EXPECT_EQ(mouse->ActiveProfile(), 3);
}

TEST_F(MemoryImageFixture, SettingsRoundTripThroughTheMouse) {
    MouseLink::SetLightLevel(path, 200);
    // The light level is in force at once because SetLightLevel sends its own commit, as
    // SetReportRate does.
    EXPECT_EQ(mouse->LightLevel(), 200);
    EXPECT_EQ(MouseLink::GetLightLevel(path), 200);

    // Rate 5 is 0x50 in bits 4 to 6. Put into 0x8A, whose bits there are clear, it gives 0xDA.
    mouse->Load(15, {0x8A});
    MouseLink::SetReportRate(path, 5);
    EXPECT_EQ(mouse->ReportRateCode(), 5);
    EXPECT_EQ(MouseLink::ReadMemoryByte(path, 15), 0xDA);  // bits 0-3 and 7 kept
    EXPECT_EQ(MouseLink::GetReportRate(path), 5);

    MouseLink::WriteStageDpi(path, 1, 20, 22);
    EXPECT_EQ(mouse->StageTable(1), std::make_pair(32, 32));  // waits for its commit
    // WriteStageDpi only stores the table. The caller has to follow it with a commit of kind 2.
    MouseLink::CommitMemory(path, 2);
    EXPECT_EQ(mouse->StageTable(1), std::make_pair(20, 22));

    // Passing true turns breathing off by setting bit 7 in all five profiles. It sends no commit,
    // so the change waits for one of kind 3 from the caller.
    MouseLink::SetBreathing(path, true);
    EXPECT_FALSE(mouse->BreathingOff(4));
    MouseLink::CommitMemory(path, 3);
    for (int p = 0; p < 5; ++p) EXPECT_TRUE(mouse->BreathingOff(p)) << p;
    EXPECT_EQ(mouse->ColourByte(2), 0xB0);  // colour bits kept
    EXPECT_EQ(mouse->Commits(MemoryImageMouse::Commit::Lighting), 1);
    // The result is the bit itself, 0x80 and not 1, so callers should test it against zero.
    EXPECT_EQ(MouseLink::GetBreathing(path), 0x80);
    MouseLink::SetBreathing(path, false);
    MouseLink::CommitMemory(path, 3);
    EXPECT_EQ(MouseLink::GetBreathing(path), 0);
}

TEST_F(MemoryImageFixture, BreathingIsReadFromProfileZeroOnly) {
    // Only profile 1 has the bit set here, and the answer is still 0. Below, 0x83 in profile 0
    // gives 0x80, so the colour bits are masked off.
    mouse->Load(MemoryImageMouse::BlockAddress(1) + 3, {0x80});
    EXPECT_EQ(MouseLink::GetBreathing(path), 0);
    mouse->Load(MemoryImageMouse::BlockAddress(0) + 3, {0x83});
    mouse->Load(MemoryImageMouse::BlockAddress(1) + 3, {0x00});
    EXPECT_EQ(MouseLink::GetBreathing(path), 0x80);
}

TEST_F(MemoryImageFixture, StatusStagesAndProfileCount) {
    MouseLink::SetDpiStage(path, 2);
    // This acts on the running resolution at once, with no commit, unlike WriteStageDpi.
    MouseLink::ApplyStageDpi(path, 2, 70, 71);
    mouse->PressProfileButton(3);
    mouse->SetStatusExtras({0x31, 0x32, 0x33, 0x34});
    int stage, out2, out3, out4, out5, profile;
    EXPECT_EQ(MouseLink::ReadStatus(path, stage, out2, out3, out4, out5, profile), 1);
    EXPECT_EQ(stage, 2);
    EXPECT_EQ(profile, 3);
    // The four extra values do not come back in the order of the arguments: the first is in out4,
    // followed by out2, out3 and out5.
    EXPECT_EQ((std::vector<int>{out4, out2, out3, out5}), (std::vector<int>{0x31, 0x32, 0x33, 0x34}));
    EXPECT_EQ(mouse->LiveStageDpi(2), std::make_pair(70, 71));

    int count = 0, second = 9;
    mouse->SetProfileCount(4);
    // The result is 0 even though the count arrives, so it cannot be used to tell whether the call
    // worked.
    EXPECT_EQ(MouseLink::ReadProfileCount(path, count, second), 0);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(second, 0);
}

TEST_F(MemoryImageFixture, ProfileColourOfAMemoryImageMouse) {
    device::CommandMouseLink transmit;
    ASSERT_EQ(transmit.Transport.DeviceCount, 1);
    // 0xE7 is 1110 0111. From the lowest bits up, two bits each, that is red 3, green 1 and blue
    // 2, followed by bit 6 and the breathing bit, neither of which may leak into the colour.
    mouse->Load(MemoryImageMouse::BlockAddress(3) + 3, {0xE7});  // breathing, bit 6, levels b 2, g 1, r 3
    Forget();
    int r = 9, g = 9, b = 9;
    // The call returns -1 although it fills in the colour, so the outputs are what counts.
    EXPECT_EQ(transmit.GetMemoryProfileColour(0, 3, r, g, b), -1);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{3, 1, 2}));
    ExpectTrace(Transport::Path, {Send("00 05 00 33 01 00 00 12 25", 0)}, "colour of profile 3");

    mouse->FaultsOf().getFails = true;
    r = g = b = 9;
    // A failed read leaves the three outputs as the caller set them. The MouseLink reads give
    // zeros in that case.
    transmit.GetMemoryProfileColour(0, 3, r, g, b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{9, 9, 9}));
}

// A request the mouse does not take, at any step of a write or of a set:
// the call stops there and returns 0, nothing is committed, and no step
// after it works from the answer to an earlier request.
TEST_F(MemoryImageFixture, ARequestNotTakenAtAnyStepCommitsNothing) {
    const auto data = Counting(31, 0x40);
    struct Case {
        const char* what;
        // 31 bytes take six staging reports and a commit. The report rate takes a read, a write
        // and a commit, and breathing a read and a write for each of five profiles.
        int steps;  // requests the call sends when every one is taken
        std::function<int()> run;
    } cases[] = {
        {"write of 31 bytes", 7, [&] { return MouseLink::WriteMemory(path, 1000, data.data(), 31); }},
        {"stage resolution", 2, [&] { return MouseLink::WriteStageDpi(path, 1, 0x33, 0x44); }},
        {"report rate", 3, [&] { return MouseLink::SetReportRate(path, 5); }},
        {"light", 2, [&] { return MouseLink::SetLightLevel(path, 200); }},
        {"breathing", 10, [&] { return MouseLink::SetBreathing(path, true); }},
    };
    for (const Case& c : cases) {
        for (int step = 1; step <= c.steps; ++step) {
            auto m = std::make_shared<MemoryImageMouse>();
            backend.Add(m);
            // The cases use the fixture's path when they run, so setting it here sends them to the
            // new mouse.
            path = m->MousePath();
            m->Load(0, std::vector<uint8_t>(MemoryImageMouse::MemorySize, 0x0A));
            m->Load(2000, {0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F, 0x60});
            // The mouse's last answer before the call is a read of other bytes.
            ASSERT_EQ(MouseLink::ReadMemoryByte(path, 2000), 0x5A);
            const auto before = m->Memory();
            const auto working = m->Active();
            Forget();
            // The last argument picks which request fails, so the loop lets each step of the call
            // fail once.
            m->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail, {}, step));

            EXPECT_EQ(c.run(), 0) << c.what << ", step " << step;
            // The refused request is in the log too, so a failure at step 3 leaves three entries
            // and nothing after them.
            EXPECT_EQ(Sent().size(), size_t(step)) << c.what << ", step " << step;
            EXPECT_EQ(m->Memory(), before) << c.what << ", step " << step;
            // Memory and the settings in force are compared separately, because a stray commit
            // could change the second without touching the first.
            EXPECT_EQ(m->Active(), working) << c.what << ", step " << step;
            backend.Remove(m);
        }
    }
}

// A read the mouse does not take hands back zeros, never the answer to the
// request before it.
TEST_F(MemoryImageFixture, AReadNotTakenGivesZerosNotTheAnswerBefore) {
    mouse->Load(2000, {0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F, 0x60});
    // 0x25 holds rate 2, so the right value is not zero and cannot be confused with the result of
    // a failed read.
    mouse->Load(15, {0x25});
    struct Case {
        const char* what;
        std::function<std::vector<int>()> read;
    } cases[] = {
        {"memory reply",
         [&] {
             uint8_t reply[9];
             // The return value is put in front of the nine raw bytes, so both have to be zero.
             std::vector<int> out{MouseLink::ReadMemoryReply(path, 100, reply)};
             out.insert(out.end(), reply, reply + 9);
             return out;
         }},
        {"memory byte", [&] { return std::vector<int>{MouseLink::ReadMemoryByte(path, 100)}; }},
        {"report rate", [&] { return std::vector<int>{MouseLink::GetReportRate(path)}; }},
        {"status",
         [&] {
             std::vector<int> out(6, 9);
             MouseLink::ReadStatus(path, out[0], out[1], out[2], out[3], out[4], out[5]);
             return out;
         }},
    };
    for (const Case& c : cases) {
        // Leaves the bytes from address 2000 as the mouse's last answer before every case. A read
        // that ignored its failed request would pick them up.
        ASSERT_EQ(MouseLink::ReadMemoryByte(path, 2000), 0x5A);
        mouse->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail));
        const auto values = c.read();
        EXPECT_EQ(values, std::vector<int>(values.size(), 0)) << c.what;
    }
}
