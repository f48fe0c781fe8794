// The emulated holtek keyboard, driven through its link: its commands,
// erase units, check byte and profile reports.
#include <gtest/gtest.h>

#include <cstring>

#include "TestKeyboards.h"
#include "device/HoltekKeyboardLink.h"

using device::HoltekKeyboardLink;
using sim::HoltekKeyboard;
using testsupport::Bytes;

namespace {

// The keyboard is created with the fixture's members and enumerated in SetUp, and the link is
// built last because its constructor only finds keyboards that are already enumerated. Tests drive
// the link's slot 0 and then look into the emulator directly, so an error in the link cannot hide
// itself.
struct HoltekKeyboardSim : testsupport::KeyboardFixture {
    std::shared_ptr<HoltekKeyboard> keyboard = AddHoltek();
    std::unique_ptr<HoltekKeyboardLink> kb;

    void SetUp() override {
        Enumerate();
        kb = std::make_unique<HoltekKeyboardLink>();
    }
    // The address goes out high byte first: 0x07F940 becomes 07 F9 40 in bytes 2 to 4. Byte 7 is a
    // placeholder, as the link puts its check byte there.
    static Bytes Address(uint8_t op, uint32_t a) {
        return {0x03, op, uint8_t(a >> 16), uint8_t(a >> 8), uint8_t(a), 0x40, 0x00, 0x00};
    }
    Bytes ReadMemory(uint32_t address) {
        Bytes c = Address(0x92, address);
        uint8_t data[64];
        EXPECT_TRUE(kb->TransferBlock(0, c.data(), false, data));
        return Bytes(data, data + 64);
    }
    // Data shorter than a block is filled up with 0xFF. Programming can only clear bits, so the
    // filler leaves the memory behind the data as it was.
    void WriteMemory(uint32_t address, Bytes data) {
        Bytes c = Address(0x91, address);
        data.resize(64, 0xFF);
        EXPECT_TRUE(kb->TransferBlock(0, c.data(), true, data.data()));
    }
    void Erase(uint32_t address) {
        Bytes c = Address(0x90, address);
        c[5] = 0;
        kb->SendCommand(0, c.data(), true);
    }
    // Passing false makes the link read the answer back into the command buffer, where byte 2 is
    // the active profile. A failed exchange clears that buffer and so gives 0 too.
    int Status() {
        uint8_t c[8] = {0x00, 0xB1};
        kb->SendCommand(0, c, false);
        return c[2];
    }
};

}  // namespace

TEST_F(HoltekKeyboardSim, MemoryWriteAndReadThroughTheLink) {
    Bytes data(64);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(0x40 + i);
    for (uint32_t address : {0x000000u, 0x07F940u, 0xFF0080u}) {
        SCOPED_TRACE(address);
        WriteMemory(address, data);
        EXPECT_EQ(ReadMemory(address), data);
        EXPECT_EQ(keyboard->ReadMemory(address, 64), data);
    }
    // Programming clears bits only: a second write without an erase ANDs.
    WriteMemory(0x000000, Bytes(64, 0x0F));
    // 0x40 is 0100 0000 and shares no set bit with 0x0F, so the byte ends as 0x00 and not as the
    // newly written 0x0F.
    EXPECT_EQ(ReadMemory(0x000000)[0], 0x40 & 0x0F);
}

TEST_F(HoltekKeyboardSim, EraseUnitDependsOnTheRegion) {
    struct Case {
        const char* name;
        uint32_t erased;  // address given to the erase command
        uint32_t first;   // the erased area
        uint32_t size;
    } cases[] = {
        {"macro sector at its start", 0x005000, 0x005000, 0x1000},
        {"macro sector from inside it", 0x005840, 0x005000, 0x1000},
        {"macro sector 99", 0x063000, 0x063000, 0x1000},
        {"directory page 1", 0xFF0080, 0xFF0080, 128},
        {"directory page 12 from inside it", 0xFF0640, 0xFF0600, 128},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Zeros on both sides of the unit show an erase that reaches too far as 0xFF. The unit
        // holds the address rounded down: 0x005840 lies in the 0x1000 bytes from 0x005000, and
        // 0xFF0640 in the 128 bytes from 0xFF0600.
        const uint32_t around = 0x200;
        keyboard->LoadMemory(c.first - around, Bytes(c.size + 2 * around, 0x00));
        Erase(c.erased);
        EXPECT_EQ(keyboard->ReadMemory(c.first, c.size), Bytes(c.size, 0xFF));
        EXPECT_EQ(keyboard->ReadMemory(c.first - 1, 1)[0], 0x00);
        EXPECT_EQ(keyboard->ReadMemory(c.first + c.size, 1)[0], 0x00);
    }
}

TEST_F(HoltekKeyboardSim, BadCheckByteIsLoggedAndIgnored) {
    // Zeros at the address the erase command names, 00 30 00, would turn to 0xFF if the command
    // were obeyed.
    keyboard->LoadMemory(0x3000, Bytes(16, 0x00));
    struct Case {
        const char* name;
        Bytes command;
    } cases[] = {
        {"select profile", {0x00, 0xB0, 0x04, 0, 0, 0, 0}},
        {"erase", {0x03, 0x90, 0x00, 0x30, 0x00, 0, 0}},
    };
    int bad = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The frame is built by hand because SendCommand would put in the right check byte. It
        // holds a zero report number, the seven command bytes and the check byte, which is one too
        // high here.
        uint8_t frame[9] = {0};
        std::memcpy(frame + 1, c.command.data(), 7);
        frame[8] = static_cast<uint8_t>(HoltekKeyboardLink::CheckByte(c.command.data()) + 1);
        // The transfer itself succeeds. That the command was refused shows only in the emulator's
        // counter and notes.
        EXPECT_TRUE(kb->Slots[0].Handle->SetFeature(frame, sizeof frame));
        EXPECT_EQ(keyboard->BadCheckCount(), ++bad);
        EXPECT_EQ(Notes().back(), "bad check byte: command ignored");
    }
    EXPECT_EQ(Status(), 0);
    EXPECT_EQ(keyboard->ReadMemory(0x3000, 1)[0], 0x00);
}

TEST_F(HoltekKeyboardSim, StatusFollowsProfileSelection) {
    EXPECT_EQ(Status(), 0);
    uint8_t select[8] = {0x00, 0xB0, 0x05};
    kb->SendCommand(0, select, true);
    EXPECT_EQ(Status(), 5);
    // Number 6 selects nothing, so the profile chosen before it stays active.
    uint8_t none[8] = {0x00, 0xB0, 0x06};
    kb->SendCommand(0, none, true);
    EXPECT_EQ(Status(), 5);
}

TEST_F(HoltekKeyboardSim, ProfileChangeOnTheKeyboardSendsAProfileReport) {
    keyboard->ChangeProfileOnKeyboard(2);
    EXPECT_EQ(keyboard->ActiveProfile(), 2);
    // Profile reports arrive on a path of their own, not on the one the link uses. The fourth byte
    // of the report carries the new profile, 2.
    auto profiles = backend.Open(keyboard->ProfilePath());
    ASSERT_TRUE(profiles);
    uint8_t report[6];
    size_t got = 0;
    ASSERT_EQ(profiles->Read(report, sizeof report, 0, &got), hid::ReadResult::Ok);
    EXPECT_EQ(Bytes(report, report + got), (Bytes{0x03, 0x00, 0xB0, 0x02, 0x00, 0x00}));
    EXPECT_EQ(Status(), 2);
}

TEST_F(HoltekKeyboardSim, ProfileBlockAndKeyRecordsRoundTrip) {
    uint8_t block[64];
    uint8_t readProfiles[8] = {0x01, 0xC3, 0x00, 0x00, 0x27};
    ASSERT_TRUE(kb->TransferBlock(0, readProfiles, false, block));
    EXPECT_EQ(block[0], 0xFF);  // profile 1 enabled
    EXPECT_EQ(block[3], 0x0E);  // and white

    // Each profile has eight bytes, so profile 2 starts at byte 8. The block just read is changed
    // in one byte and written back whole, which keeps the other profiles' settings.
    block[8] = 0x00;  // profile 2 off
    uint8_t writeProfiles[8] = {0x01, 0xC2};
    ASSERT_TRUE(kb->TransferBlock(0, writeProfiles, true, block));
    EXPECT_EQ(keyboard->ProfileBlock()[8], 0x00);

    uint8_t readKey[8] = {0x02, 0xD1, 0x00};
    ASSERT_TRUE(kb->TransferBlock(0, readKey, false, block));
    EXPECT_EQ(Bytes(block, block + 8), (Bytes{0x84, 0x22, 0x53, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));  // Num Lock
    EXPECT_EQ(Bytes(block + 8, block + 16), Bytes(8, 0xFF));

    // A record number past the twenty keys answers an erased block and
    // takes no data.
    uint8_t readNoKey[8] = {0x02, 0xD1, 20};
    ASSERT_TRUE(kb->TransferBlock(0, readNoKey, false, block));
    EXPECT_EQ(Bytes(block, block + 64), Bytes(64, 0xFF));
    // Records run from 0 to 19, so 20 is the first number without a key. The zeros sent after it
    // would show in the comparison below if they landed in another key's record.
    uint8_t writeNoKey[8] = {0x02, 0xD0, 20, 0xFF, 0xFF, 0xFF, 0xFF};
    std::memset(block, 0, sizeof block);
    kb->TransferBlock(0, writeNoKey, true, block);
    for (int k = 0; k < HoltekKeyboard::KeyCount; ++k)
        EXPECT_EQ(keyboard->KeyRecord(k), HoltekKeyboard::FactoryKeyRecord(k)) << k;
}
