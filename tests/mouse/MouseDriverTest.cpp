// The two mouse drivers against the emulated mice: the whole-memory backup
// and restore with each family's chunks, transports and commits, and the
// switch of the active profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <vector>

#include "MouseLinkRig.h"
#include "mouse/core/MouseDriver.h"
#include "sim/CommandMouse.h"
#include "sim/MemoryImageMouse.h"

using namespace mouse;
using sim::CommandMouse;
using sim::MemoryImageMouse;

namespace {

// 70 bytes from 0 (two whole blocks of 32 and a short one) and ten more
// far above them.
backup::Layout SmallLayout(const char* model) { return {model, 70, {{0x7000, 10}}}; }

// Consecutive values make a shifted, repeated or skipped chunk show up in a comparison. The start
// and the steps are uint8_t, so a run past 255 would wrap to 0; the runs used here stay below
// that, such as 200 to 209.
std::vector<uint8_t> Counting(int count, int from) {
    std::vector<uint8_t> bytes(static_cast<size_t>(count));
    std::iota(bytes.begin(), bytes.end(), uint8_t(from));
    return bytes;
}

// The two families share these helpers so that their tests differ just in chunk sizes, request
// bytes and commits. The base depends on the template argument, which is why its members are
// reached through this->.
template <class Mouse>
struct DriverRig : testsupport::MouseLinkRig<Mouse> {
    // Backs the small layout up, with the progress calls it made.
    DeviceOutcome BackUp(backup::Image& image, std::vector<int>& calls) {
        return this->Driver().BackUp(SmallLayout(this->page.ModelName.c_str()), image,
                                     [&](int done) { calls.push_back(done); });
    }
    // Has the same areas as SmallLayout, 70 bytes from 0 and ten from 0x7000, so a full restore
    // counts 80 bytes. In the main area address a holds a + 1, which makes expected values easy to
    // work out.
    backup::Image SmallImage() {
        backup::Image image;
        image.memory = Counting(70, 1);
        image.extras.push_back({{0x7000, 10}, Counting(10, 200)});
        return image;
    }
    // The n-th memory read from now goes unanswered.
    void FailRead(int nth, std::vector<uint8_t> readRequest) {
        // The fault matches on the leading bytes, so writes and commits in between do not count
        // towards nth. Each family has its own read request, which the caller therefore has to
        // pass in.
        this->mouse->AddRequestFault(
            sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Unanswered, std::move(readRequest), nth));
    }
};

// The rig picks the driver by the page's model name, so the name must belong to the same family as
// the emulated mouse. Driver() notices a changed name and makes the driver anew.
struct ImageDriver : DriverRig<MemoryImageMouse> {
    void SetUp() override {
        DriverRig::SetUp();
        page.ModelName = "CORVANE Q3";
    }
};

struct CommandDriver : DriverRig<CommandMouse> {
    void SetUp() override {
        DriverRig::SetUp();
        page.ModelName = "DRAVOLK";
    }
};

}  // namespace

TEST_F(ImageDriver, BackUpReadsTheMemoryInBlocksOf32AndTheExtrasStraightThrough) {
    mouse->Load(0, Counting(70, 1));
    mouse->Load(0x7000, Counting(10, 200));
    backup::Image image;
    std::vector<int> calls;
    ASSERT_TRUE(BackUp(image, calls));
    EXPECT_EQ(image.memory, Counting(70, 1));
    ASSERT_EQ(image.extras.size(), 1u);
    EXPECT_EQ(image.extras[0].bytes, Counting(10, 200));
    // Each block starts a read of its own: 0, 7, .., 28 (4 bytes), 32, ...
    EXPECT_EQ(std::vector<int>(calls.begin(), calls.begin() + 6), (std::vector<int>{7, 14, 21, 28, 32, 39}));
    // Progress runs on across the areas: 70 bytes of memory and then the ten extra ones.
    EXPECT_EQ(calls.back(), 80);
}

TEST_F(CommandDriver, BackUpReadsTheMemoryStraightThrough) {
    mouse->Load(0, Counting(70, 1));
    mouse->Load(0x7000, Counting(10, 200));
    backup::Image image;
    std::vector<int> calls;
    ASSERT_TRUE(BackUp(image, calls));
    EXPECT_EQ(image.memory, Counting(70, 1));
    EXPECT_EQ(image.extras[0].bytes, Counting(10, 200));
    // Seven bytes a read with no block limit, so the fifth read ends at 35, where the memory-image
    // models stop short at 32.
    EXPECT_EQ(std::vector<int>(calls.begin(), calls.begin() + 6), (std::vector<int>{7, 14, 21, 28, 35, 42}));
}

// The sixth read is the first of the second block on the memory-image
// models, and 35 bytes in on the command models.
TEST_F(ImageDriver, ABackUpStopsAtTheFirstUnansweredRead) {
    FailRead(6, {0x00, 0x05, 0x00});
    backup::Image image;
    std::vector<int> calls;
    const DeviceOutcome read = BackUp(image, calls);
    // A failed outcome has two forms. This one stopped at an address, so StopAddress() has a
    // meaning, unlike a stop at the commit.
    EXPECT_TRUE(!read && !read.StoppedAtCommit());
    // Five reads have covered 7, 14, 21, 28 and 32 bytes, so the sixth starts at 32. Address and
    // byte count agree here because the area starts at 0.
    EXPECT_EQ(read.StopAddress(), 32);
    EXPECT_EQ(read.BytesDone(), 32);
}

TEST_F(CommandDriver, ABackUpStopsAtTheFirstUnansweredRead) {
    FailRead(6, {0x00, 0x02, 0x00});
    backup::Image image;
    std::vector<int> calls;
    const DeviceOutcome read = BackUp(image, calls);
    EXPECT_TRUE(!read && !read.StoppedAtCommit());
    // Five full reads of seven bytes came through before the unanswered one.
    EXPECT_EQ(read.StopAddress(), 35);
    EXPECT_EQ(read.BytesDone(), 35);
}

TEST_F(ImageDriver, RestoreWritesEveryAreaThenCommitsTheSettings) {
    std::vector<int> calls;
    const DeviceOutcome written = Driver().Restore(SmallImage(), [&](int done) { calls.push_back(done); });
    ASSERT_TRUE(written);
    EXPECT_TRUE(written.Committed());
    EXPECT_EQ(MemoryAt(0, 70), Counting(70, 1));
    EXPECT_EQ(MemoryAt(0x7000, 10), Counting(10, 200));
    // Writes go in chunks of up to 32 bytes: 32, 64, then the six left over to 70, and the ten
    // extra bytes in one piece to 80.
    EXPECT_EQ(calls, (std::vector<int>{32, 64, 70, 80}));
    EXPECT_EQ(mouse->Commits(MemoryImageMouse::Commit::Settings), 1);
}

TEST_F(CommandDriver, RestoreWritesEveryAreaAndTakesEffectWithoutACommit) {
    // The progress callback may be left empty.
    const DeviceOutcome written = Driver().Restore(SmallImage(), {});
    ASSERT_TRUE(written);
    // Committed() being false is no failure on this family. A caller has to test the outcome
    // itself for success.
    EXPECT_FALSE(written.Committed());
    EXPECT_EQ(MemoryAt(0, 70), Counting(70, 1));
    EXPECT_EQ(MemoryAt(0x7000, 10), Counting(10, 200));
}

TEST_F(ImageDriver, ARestoreTheMouseStopsTakingIsNotCommitted) {
    // Refuses the very first write, so no byte has been taken when the restore stops.
    RefuseSet(1);
    const DeviceOutcome written = Driver().Restore(SmallImage(), {});
    EXPECT_TRUE(!written && !written.StoppedAtCommit());
    EXPECT_EQ(written.StopAddress(), 0);
    EXPECT_EQ(written.BytesDone(), 0);
    // Committing after a refused write would put a half-written memory into effect.
    EXPECT_EQ(mouse->Commits(MemoryImageMouse::Commit::Settings), 0);
}

TEST_F(ImageDriver, ARefusedCommitEndsTheRestoreAfterEveryByte) {
    // The commit is the one request whose first bytes are 08 00.
    mouse->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail, {0x00, 0x08, 0x00}));
    const DeviceOutcome written = Driver().Restore(SmallImage(), {});
    EXPECT_TRUE(written.StoppedAtCommit());
    // All 80 bytes were taken before the commit failed, so the byte count alone looks like a full
    // restore; StoppedAtCommit() tells the two apart.
    EXPECT_EQ(written.BytesDone(), 80);
    EXPECT_FALSE(written.Committed());
}

// A single byte the mouse holds back until its next commit of any kind (one
// whose own commit was refused, or one that is written without a commit)
// is not laid over the restored memory by the restore's commit.
TEST_F(ImageDriver, ARestoreLeavesTheBackupInTheMouseWhateverByteWaitedThere) {
    // Each case refuses the commit that belongs to its own change: the settings commit for light
    // level, report rate and active profile, the lighting commit for the colour.
    const std::vector<uint8_t> settingsCommit{0x00, 0x08, 0x00}, lightingCommit{0x00, 0x04, 0x09};
    // leaveWaiting makes the change that leaves a byte behind, and address is where that byte
    // belongs. The address indexes image.memory directly, so it has to lie within the first 70
    // bytes.
    struct Case {
        const char* what;
        std::function<void(MouseDriver&)> leaveWaiting;
        std::vector<uint8_t> refusedCommit;  // empty: none
        int address;
    } cases[] = {
        {"the light level", [](MouseDriver& d) { (void)d.SetLightLevel(4); }, settingsCommit, 1},
        {"the report rate", [](MouseDriver& d) { (void)d.SetReportRate(8); }, settingsCommit, 15},
        {"the active profile", [](MouseDriver& d) { (void)d.SelectProfile(3); }, settingsCommit, 14},
        {"a profile colour", [](MouseDriver& d) { (void)d.WriteProfileColour(0, {1, 2, 3}, {1, 2, 3}); },
         lightingCommit, blocks::ColourAddress(0)},
        {"the stage the mouse switched to", [](MouseDriver& d) { d.StageChangedOnMouse(1); }, {}, 2},
    };
    const backup::Image image = SmallImage();
    // The cases share one mouse. Each ends with a committed restore, so the next one starts from
    // the restored memory and not from the byte of the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The stage change is written without a commit, so its byte waits without any refusal.
        if (!c.refusedCommit.empty())
            mouse->AddRequestFault(
                sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail, c.refusedCommit));
        c.leaveWaiting(Driver());
        // Drops a fault that was not used up, which would otherwise hit the commit of the restore
        // below.
        mouse->ClearRequestFaults();
        // Checks the setup: with nothing waiting, the restore would pass without having been
        // tested.
        ASSERT_FALSE(mouse->PendingBytes().empty());
        // A waiting byte equal to the backup's value would hide the very overwrite this test looks
        // for.
        ASSERT_NE(mouse->PendingBytes().back(), std::make_pair(c.address, image.memory[size_t(c.address)]));

        const DeviceOutcome written = Driver().Restore(image, {});

        ASSERT_TRUE(written);
        EXPECT_TRUE(written.Committed());
        EXPECT_EQ(MemoryAt(0, 70), image.memory);
        EXPECT_EQ(MemoryAt(0x7000, 10), image.extras[0].bytes);
        // The stored memory and the copy the mouse runs on are looked at separately. The waiting
        // byte must not win in the running copy once the restore's commit has been made.
        EXPECT_EQ(mouse->Active()[size_t(c.address)], image.memory[size_t(c.address)]);
    }
}

TEST_F(ImageDriver, SelectProfileWritesAndCommitsTheActiveProfile) {
    ASSERT_TRUE(Driver().SelectProfile(3));
    EXPECT_EQ(mouse->ActiveProfile(), 3);
    // The next report is refused, so the switch to profile 1 fails and the mouse stays on 3.
    RefuseSet(1);
    EXPECT_FALSE(Driver().SelectProfile(1));
    EXPECT_EQ(mouse->ActiveProfile(), 3);
}

TEST_F(CommandDriver, SelectProfileSwitchesTheMouse) {
    ASSERT_TRUE(Driver().SelectProfile(3));
    EXPECT_EQ(mouse->ActiveProfile(), 3);
    RefuseSet(1);
    // The refused switch must come back as a failure and leave the earlier profile active.
    EXPECT_FALSE(Driver().SelectProfile(1));
    EXPECT_EQ(mouse->ActiveProfile(), 3);
}

TEST_F(ImageDriver, EraseMacroZeroesSixteenBytesOfStreamAndRecord) {
    // Twenty non-zero bytes reach past the sixteen that are erased, so the seventeenth shows
    // whether the erase stops in time.
    mouse->Load(0x3000, std::vector<uint8_t>(20, 0xAA));
    mouse->Load(0x2000, std::vector<uint8_t>(20, 0xBB));
    ASSERT_TRUE(Driver().EraseMacro(0x3000, 0x2000));
    EXPECT_EQ(MemoryAt(0x3000, 17), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xAA}));
    EXPECT_EQ(MemoryAt(0x2000, 17), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xBB}));
    RefuseSet(1);
    const DeviceOutcome erased = Driver().EraseMacro(0x3000, 0x2000);
    EXPECT_TRUE(!erased && !erased.StoppedAtCommit());
    // The stop address is the first argument's, so the stream is erased before the record. A
    // refusal there ends the call.
    EXPECT_EQ(erased.StopAddress(), 0x3000);
}

TEST_F(CommandDriver, EraseMacroZeroesSevenBytesOfStreamAndRecord) {
    // The erase is seven bytes on this family, so the eighth must keep its value in both areas.
    mouse->Load(0x1000, std::vector<uint8_t>(10, 0xAA));
    mouse->Load(0x1800, std::vector<uint8_t>(10, 0xBB));
    ASSERT_TRUE(Driver().EraseMacro(0x1000, 0x1800));
    EXPECT_EQ(MemoryAt(0x1000, 8), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0xAA}));
    EXPECT_EQ(MemoryAt(0x1800, 8), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0xBB}));
}

TEST_F(ImageDriver, ResolutionRateAndLightLiveInTheMemoryHead) {
    // The stages lie as x, y pairs from address 4. Stage 1 starts at address 6 with x = 20, and
    // the y of stage 3 is the last byte, 41 at address 11.
    mouse->Load(4, {10, 11, 20, 21, 30, 31, 40, 41});
    mouse->Load(15, {0x30});  // divisor 4
    ResolutionState read;
    Driver().ReadResolution(read);
    EXPECT_EQ(read.stages[1].x, 20);
    EXPECT_EQ(read.stages[3].y, 41);
    EXPECT_EQ(read.stages[2].step, 50);
    EXPECT_EQ(read.reportDivisor, 4);
    EXPECT_EQ(read.activeProfile, mouse->ActiveProfile());

    ASSERT_TRUE(Driver().SetReportRate(8));
    // The rate is held as the divisor less one: divisor 8 gives code 7, just as the 0x30 loaded
    // above, with 3 in its upper half, reads as divisor 4.
    EXPECT_EQ(mouse->ReportRateCode(), 7);
    ASSERT_TRUE(Driver().SetLightLevel(2));
    // Level 2 stands for 34 and is stored here as 255 - 34 = 221.
    EXPECT_EQ(mouse->LightLevel(), 255 - 34);  // the head light runs the other way round
}

TEST_F(CommandDriver, ResolutionRateAndLightGoByCommand) {
    ResolutionState read;
    read.stages[0].step = 77;
    Driver().ReadResolution(read);
    // This family gives no active profile along with the resolution, and -1 stands for that. The
    // memory-image driver fills in the real one.
    EXPECT_EQ(read.activeProfile, -1);
    EXPECT_EQ(read.reportDivisor, mouse->RateDivisor());
    ASSERT_TRUE(Driver().SetReportRate(8));
    EXPECT_EQ(mouse->RateDivisor(), 8);
    ASSERT_TRUE(Driver().SetLightLevel(2));
    // The same level 2 arrives as 34 itself, without the reversal the memory-image models use.
    EXPECT_EQ(mouse->LightLevel(), 34);
}

TEST_F(CommandDriver, ReadMemoryGivesZerosFromTheFirstUnansweredRead) {
    mouse->Load(0x100, Counting(20, 1));
    std::vector<uint8_t> bytes(20, 0xEE);
    ASSERT_TRUE(Driver().ReadMemory(0x100, bytes.data(), 20));
    EXPECT_EQ(bytes, Counting(20, 1));

    // The first read brings seven bytes and the second gets no answer, so the stop address is
    // 0x100 + 7.
    FailRead(2, {0x00, 0x02, 0x00});
    // Filling with 0xEE again proves that the zeros after the seventh byte are written by the call
    // and are not left over.
    bytes.assign(20, 0xEE);
    const DeviceOutcome read = Driver().ReadMemory(0x100, bytes.data(), 20);
    EXPECT_EQ(read.StopAddress(), 0x107);
    std::vector<uint8_t> expected = Counting(7, 1);
    expected.resize(20, 0);
    EXPECT_EQ(bytes, expected);
}

TEST_F(ImageDriver, ReadMemoryReadsByPath) {
    mouse->Load(0x100, Counting(20, 1));
    std::vector<uint8_t> bytes(20, 0xEE);
    ASSERT_TRUE(Driver().ReadMemory(0x100, bytes.data(), 20));
    EXPECT_EQ(bytes, Counting(20, 1));
}

// A profile colour: the memory-image models keep the levels in the colour
// byte beside its top bits, the command models are sent the other triple.
TEST_F(ImageDriver, AProfileColourKeepsTheColourBytesTopBitsAndIsCommittedWithTheLighting) {
    // 0xC0 are the top bits that have to survive, and 0x15 fills the three two-bit levels that are
    // to be replaced.
    mouse->Load(blocks::ColourAddress(2), {0xC0 | 0x15});
    ASSERT_TRUE(Driver().WriteProfileColour(2, {3, 1, 2}, {1, 1, 1}));
    // The levels take two bits each from the bottom: 3 + 4 * 1 + 16 * 2 = 39, and with 0xC0 the
    // byte is 231. The values come from the first triple, not from {1, 1, 1}.
    EXPECT_EQ(mouse->ColourByte(2), 0xC0 + 3 + 4 * 1 + 16 * 2);
    EXPECT_EQ(mouse->Commits(MemoryImageMouse::Commit::Lighting), 1);

    RefuseSet(2);  // the write after the read of the colour byte
    const DeviceOutcome written = Driver().WriteProfileColour(2, {0, 0, 0}, {0, 0, 0});
    EXPECT_TRUE(!written && !written.StoppedAtCommit());
    EXPECT_EQ(written.StopAddress(), blocks::ColourAddress(2));
    // The count is still the one from the first call, so no commit followed the refused write.
    EXPECT_EQ(mouse->Commits(MemoryImageMouse::Commit::Lighting), 1);

    RefuseSet(1, {0x00, 0x04, 0x09});  // the lighting commit
    const DeviceOutcome committed = Driver().WriteProfileColour(2, {0, 0, 0}, {0, 0, 0});
    EXPECT_TRUE(committed.StoppedAtCommit());
    EXPECT_FALSE(committed.Committed());
    // The new byte was written but not committed, so the mouse still shows the earlier colour.
    EXPECT_EQ(mouse->ColourByte(2), 0xC0 + 3 + 4 * 1 + 16 * 2);
}

TEST_F(CommandDriver, AProfileColourSendsTheCommandTriple) {
    // The two triples differ in each level, so sending the wrong one could not go unnoticed.
    ASSERT_TRUE(Driver().WriteProfileColour(2, {3, 3, 3}, {1, 2, 0}));
    const CommandMouse::Colour sent = mouse->ProfileColour(2);
    EXPECT_EQ((std::vector<int>{sent.r, sent.g, sent.b}), (std::vector<int>{1, 2, 0}));
}

// The names as the name fields hold them: the command models leave a
// profile whose field is empty or "...." as the mouse has it.
TEST_F(CommandDriver, ProfileNamesSkipEmptyFieldsAndStopAtTheFirstRefusal) {
    // Each profile starts with a name of its own, so a skipped field shows as its old name and not
    // as an empty one.
    for (int p = 0; p < 5; ++p) {
        const std::string old = "OLD" + std::to_string(p);
        mouse->Load(CommandMouse::ProfileNameAddress + CommandMouse::ProfileNameSize * p,
                    std::vector<uint8_t>(old.begin(), old.end()));
    }
    const std::array<std::string, 5> names = {"ALPHA", "", "....", "DELTA", "E"};
    ASSERT_TRUE(Driver().WriteProfileNames(names));
    const char* expected[5] = {"ALPHA", "OLD1", "OLD2", "DELTA", "E"};
    for (int p = 0; p < 5; ++p) EXPECT_EQ(mouse->ProfileName(p), expected[p]) << "profile " << p;

    // The first two fields are skipped without a report, so the first report to be refused is the
    // one for "C".
    RefuseSet(1);
    const DeviceOutcome written = Driver().WriteProfileNames({"", "....", "C", "D", "E"});
    EXPECT_TRUE(!written && !written.StoppedAtCommit());
    // The address is that of profile 2, which shows that skipped profiles still count when the
    // place of a name is worked out.
    EXPECT_EQ(written.StopAddress(), CommandMouse::ProfileNameAddress + 2 * CommandMouse::ProfileNameSize);
}

TEST_F(ImageDriver, ProfileNamesGoIntoEveryProfilesBlock) {
    // The name bytes of profile p's block, up to the first zero.
    const auto nameAt = [this](int p) {
        const std::vector<uint8_t> bytes = MemoryAt(blocks::NameAddress(p), blocks::NameSize);
        // A name that fills the whole field has no zero; std::find then returns the end and the
        // full field is the name.
        return std::string(bytes.begin(), std::find(bytes.begin(), bytes.end(), uint8_t(0)));
    };
    const std::array<std::string, 5> names = {"ALPHA", "", "....", "DELTA", "E"};
    ASSERT_TRUE(Driver().WriteProfileNames(names));
    // An empty field and "...." are written like other names here, where the command models would
    // leave the old name in place.
    for (int p = 0; p < 5; ++p) EXPECT_EQ(nameAt(p), names[size_t(p)]) << "profile " << p;

    RefuseSet(1);
    const DeviceOutcome written = Driver().WriteProfileNames({"A", "B", "C", "D", "E"});
    EXPECT_TRUE(!written && !written.StoppedAtCommit());
    EXPECT_EQ(written.StopAddress(), blocks::NameAddress(0));
    // Profile 1 was given an empty name by the first call. Finding it still empty shows that "B"
    // was not sent after "A" was refused.
    EXPECT_EQ(nameAt(1), "");  // nothing after the refused name
}
