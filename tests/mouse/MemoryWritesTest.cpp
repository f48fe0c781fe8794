// The button-plane write of the memory-image models and the macro-used
// bitmap of both families, against the emulated mice.
#include <gtest/gtest.h>

#include <string>

#include "MouseLinkRig.h"
#include "mouse/core/ButtonFunctionCodes.h"
#include "mouse/core/MemoryWrites.h"
#include "sim/CommandMouse.h"
#include "sim/MemoryImageMouse.h"

using namespace mouse;
using sim::CommandMouse;
using sim::MemoryImageMouse;

namespace {

// The length of 0 set here must have no influence on the bitmap writes: the tests below still find
// nine bytes at 0x7E00.
struct ImageWrites : testsupport::MouseLinkRig<MemoryImageMouse> {
    void SetUp() override {
        MouseLinkRig::SetUp();
        page.ModelName = "CORVANE Q3";
        page.MacroStateAddress = 0x7E00;
        page.MacroStateLength = 0;  // the memory-image models always move 9 bytes
    }
};

// Unlike the memory-image fixture, the length matters here. Nine bytes cover the whole bitmap, and
// single tests change the length to see the write shrink, stop at nine or vanish.
struct CommandWrites : testsupport::MouseLinkRig<CommandMouse> {
    void SetUp() override {
        MouseLinkRig::SetUp();
        page.ModelName = "DRAVOLK";
        page.MacroStateAddress = 7700;
        page.MacroStateLength = 9;
    }
};

}  // namespace

TEST_F(ImageWrites, ProfileButtonsGoToTheirPlanesAndAreCommittedAsButtons) {
    for (int b = 0; b < ImageButtonCount; ++b) SetButtonRecord(page, 2, b, 111 + b);  // letters a..p
    // The last button gets a different code, so the end of the planes is checked with a record
    // unlike the letters: code 13 reads back as {15, 8, 8, 0} below.
    SetButtonRecord(page, 2, 15, 13);
    page.ProfileBlockImage[2][0] = 0x55;  // outside the planes: not written
    // Taken before the write, because the page's 0x55 for this byte must not reach the mouse. The
    // write starts 32 bytes into the block.
    const uint8_t blockByte0 = mouse->Memory()[MemoryImageMouse::BlockAddress(2)];
    EXPECT_TRUE(WriteProfileButtons(page, Driver(), 2));

    const auto& planes = page.ProfileBlockImage[2];
    // Sixteen buttons with four record bytes each make the 64 bytes expected from address 240,
    // which is where offset 32 of this profile's block lies.
    EXPECT_EQ(MemoryAt(240, 64), std::vector<uint8_t>(planes.begin() + 32, planes.end()));
    EXPECT_EQ(mouse->Memory()[MemoryImageMouse::BlockAddress(2)], blockByte0);
    EXPECT_EQ(mouse->Commits(MemoryImageMouse::Commit::Buttons), 1);
    EXPECT_EQ(mouse->Commits(MemoryImageMouse::Commit::Settings), 0);
    // The mouse runs on the new records once committed.
    EXPECT_EQ(mouse->ButtonRecord(2, 0), (ButtonRecord{5, 0, 0x04, 0}));
    EXPECT_EQ(mouse->ButtonRecord(2, 15), (ButtonRecord{15, 8, 8, 0}));
    // Byte 0 of a logged report precedes the request itself, so the request starts at index 1. The
    // last report being 08 01 shows that the commit came after the writes.
    EXPECT_EQ(Sent().back()[1], 0x08);
    EXPECT_EQ(Sent().back()[2], 0x01);
}

// The transport waits on its own around every report, so the pause shows as
// that much more between the last write report and the commit than the same
// write and commit take without it.
TEST_F(ImageWrites, ProfileButtonsPauseBeforeTheCommit) {
    // Measures between the last two feature reports in the log. With fewer than two it gives -1,
    // which the check for a gap above 0 turns into a failure instead of a false baseline.
    const auto gapBeforeCommit = [&] {
        const auto sets = backend.Log().Entries(sim::Op::SetFeature);
        return sets.size() < 2 ? -1.0 : sets.back().timeMs - sets[sets.size() - 2].timeMs;
    };
    const std::string& path = transmit->Transport.DevicePath[0];
    // The baseline sends the same 64 bytes to the same address as the call under test, so both
    // runs end in the same pair of reports and differ just in the pause.
    device::MouseLink::WriteMemory(path, 240, page.ProfileBlockImage[2].data() + 32, 64);
    device::MouseLink::CommitMemory(path, commits::Buttons);
    const double withoutPause = gapBeforeCommit();
    ASSERT_GT(withoutPause, 0);

    // Clears the baseline's reports and sleeps, so the second gap is measured on the second run
    // alone.
    Forget();
    EXPECT_TRUE(WriteProfileButtons(page, Driver(), 2));
    EXPECT_EQ(gapBeforeCommit(), withoutPause + waits::WrittenToCommitMs);
}

// Profiles 5 and -1 and device slot 20 are all out of range. The call still returns true, so its
// result does not tell a caller that nothing was sent; the empty log does.
TEST_F(ImageWrites, ProfilesOutsideTheBlocksWriteNothing) {
    EXPECT_TRUE(WriteProfileButtons(page, Driver(), 5));
    EXPECT_TRUE(WriteProfileButtons(page, Driver(), -1));
    page.DeviceSlot = 20;
    EXPECT_TRUE(WriteProfileButtons(page, Driver(), 0));
    EXPECT_TRUE(backend.Log().Entries().empty());
}

// Slot n is bit n % 8 of byte n / 8. Slot 69 is 8 * 8 + 5, so byte 8 gets 0x20, and slot 0 is 0x01
// in byte 0.
TEST_F(ImageWrites, MacroUsedBitsAndTheNineByteBitmap) {
    EXPECT_TRUE(SetMacroUsed(page, Driver(), 69, true));
    EXPECT_TRUE(SetMacroUsed(page, Driver(), 0, true));
    EXPECT_EQ(page.MacroUsedBitmap[8], 0x20);
    EXPECT_EQ(page.MacroUsedBitmap[0], 0x01);
    EXPECT_TRUE(IsMacroUsed(page, 69));
    EXPECT_FALSE(IsMacroUsed(page, 68));
    // The second call sends the bitmap with the bit of the first still in it, so the page's copy
    // has to be kept between calls.
    EXPECT_EQ(MemoryAt(0x7E00, 9), std::vector<uint8_t>({0x01, 0, 0, 0, 0, 0, 0, 0, 0x20}));

    EXPECT_TRUE(SetMacroUsed(page, Driver(), 0, false));
    EXPECT_EQ(MemoryAt(0x7E00, 9), std::vector<uint8_t>({0, 0, 0, 0, 0, 0, 0, 0, 0x20}));
    // No commit follows the bitmap.
    EXPECT_EQ(mouse->Commits(MemoryImageMouse::Commit::Buttons) + mouse->Commits(MemoryImageMouse::Commit::Settings),
              0);
}

// Nine bytes hold slots 0 to 71, so 72 is the first without a bit. The scratch has a tenth byte
// that could hold slot 72, yet it keeps the same limit.
TEST_F(ImageWrites, SlotsPastTheBitmapHaveNoBit) {
    EXPECT_TRUE(SetMacroUsed(page, Driver(), 72, true));
    EXPECT_TRUE(SetMacroUsed(page, Driver(), -1, true));
    SetMacroScratchBit(page, 72, true);
    EXPECT_EQ(page.MacroUsedBitmap, (std::array<uint8_t, 9>{}));
    EXPECT_EQ(page.MacroUsedScratch, (std::array<uint8_t, 10>{}));
    EXPECT_FALSE(IsMacroUsed(page, 72));
    EXPECT_FALSE(IsMacroUsed(page, 99));

    SetMacroScratchBit(page, 71, true);
    // Slot 71 is 8 * 8 + 7, the top bit of byte 8 and the last one accepted.
    EXPECT_EQ(page.MacroUsedScratch[8], 0x80);
    EXPECT_EQ(page.MacroUsedBitmap[8], 0x00);  // the scratch is a bitmap of its own
}

TEST_F(CommandWrites, BitmapGoesByIndexInTheConfiguredLength) {
    EXPECT_TRUE(SetMacroUsed(page, Driver(), 9, true));
    // Slot 9 is bit 1 of byte 1, hence 0x02. The tenth byte still reads 0xFF, which shows the
    // write ended after nine.
    EXPECT_EQ(MemoryAt(7700, 10), std::vector<uint8_t>({0, 0x02, 0, 0, 0, 0, 0, 0, 0, 0xFF}));

    // A shorter length writes the first bytes only.
    page.MacroStateLength = 1;
    // With a length of 1 the mouse receives byte 0 and no more. Clearing slot 9 changes byte 1, so
    // the mouse goes on holding the 0x02 from the first write.
    EXPECT_TRUE(SetMacroUsed(page, Driver(), 0, true));
    EXPECT_TRUE(SetMacroUsed(page, Driver(), 9, false));
    EXPECT_EQ(MemoryAt(7700, 2), std::vector<uint8_t>({0x01, 0x02}));
}

TEST_F(CommandWrites, ALengthPastTheBitmapWritesOnlyItsNineBytes) {
    page.MacroStateLength = 12;
    // Slot 70 is 8 * 8 + 6, so byte 8 becomes 0x40. The three bytes past the bitmap stay 0xFF
    // although the length asks for twelve; reading on would leave the page's array.
    EXPECT_TRUE(SetMacroUsed(page, Driver(), 70, true));
    EXPECT_EQ(MemoryAt(7700, 12), std::vector<uint8_t>({0, 0, 0, 0, 0, 0, 0, 0, 0x40, 0xFF, 0xFF, 0xFF}));

    // A length of 0 turns the sending off but not the bookkeeping: the page's bit is set and no
    // report goes out.
    page.MacroStateLength = 0;
    Forget();
    EXPECT_TRUE(SetMacroUsed(page, Driver(), 1, true));
    EXPECT_TRUE(IsMacroUsed(page, 1));
    EXPECT_TRUE(Sent().empty());
}
