// The emulated flash-based keyboard, driven through its link: what its
// flash commands do, its echo, and its profile and lock reports.
#include <gtest/gtest.h>

#include "TestKeyboards.h"
#include "device/FlashKeyboardLink.h"

using device::FlashKeyboardLink;
using sim::FlashKeyboard;
using testsupport::Bytes;
using testsupport::FlashCommand;

namespace {

// The keyboard joins the backend while the fixture is being built. SetUp then enumerates before it
// creates the link, because the link takes its interfaces from the table the enumeration fills.
struct FlashKeyboardSim : testsupport::KeyboardFixture {
    std::shared_ptr<FlashKeyboard> keyboard = AddFlash();
    std::unique_ptr<FlashKeyboardLink> kb;

    void SetUp() override {
        Enumerate();
        kb = std::make_unique<FlashKeyboardLink>();
    }
    // A failed ASSERT here only leaves this helper, so the calling test carries on after it. The
    // command must be a full 64 bytes long.
    void Send(const Bytes& command) { ASSERT_EQ(kb->WriteFeature(0, command.data()), 1); }
    Bytes Get() {
        uint8_t answer[64];
        EXPECT_EQ(kb->ReadFeature(0, answer), 1);
        return Bytes(answer, answer + 64);
    }
    // The address travels as three bytes, highest first: 0x19000 becomes 0x01, 0x90, 0x00.
    Bytes ReadAt(uint32_t address, uint8_t n = 0x00) {
        Send(FlashCommand({0xFF, 0x4B, n, uint8_t(address >> 16), uint8_t(address >> 8), uint8_t(address)}));
        return Get();
    }
    // Byte 6 carries the length and the data starts at byte 7, so data may hold at most 64 - 7 =
    // 57 bytes. A longer one would be copied past the end of the command.
    void Write(uint32_t address, const Bytes& data) {
        Bytes c = FlashCommand({0xFF, 0x4C, 0x00, uint8_t(address >> 16), uint8_t(address >> 8), uint8_t(address),
                                uint8_t(data.size())});
        std::copy(data.begin(), data.end(), c.begin() + 7);
        Send(c);
    }
    void EraseSector(uint8_t sector) { Send(FlashCommand({0xFF, 0x4D, 0x00, sector})); }
    // Reads until nothing is waiting, so each call returns just the reports that arrived since the
    // previous one.
    std::vector<Bytes> Reports() {
        std::vector<Bytes> out;
        uint8_t r[8];
        size_t got = 0;
        while (kb->Slots[0].Handle->Read(r, sizeof r, 0, &got) == hid::ReadResult::Ok) out.emplace_back(r, r + got);
        return out;
    }
};

}  // namespace

// 512 KB in sectors of 4 KB makes 128 sectors, so 127 is the last one.
TEST_F(FlashKeyboardSim, NewKeyboardIsErased) {
    EXPECT_EQ(keyboard->Flash().size(), 512u * 1024u);
    for (int s : {0, 25, 125, 126, 127}) EXPECT_TRUE(keyboard->SectorErased(s)) << s;
    EXPECT_FALSE(keyboard->Locked());
    EXPECT_EQ(keyboard->ActiveProfile(), 1);
}

// Fetching an echo does not use it up, which is why the second get returns the same command. The
// flash is still erased, so the armed read answers with 64 bytes of 0xFF and cannot be mistaken
// for an echo.
TEST_F(FlashKeyboardSim, GetWithNothingArmedEchoesTheLastCommand) {
    Bytes erase = FlashCommand({0xFF, 0x4D, 0x00, 0x05});
    Send(erase);
    EXPECT_EQ(Get(), erase);
    EXPECT_EQ(Get(), erase);

    // An armed read answers once; the get after it echoes the read command.
    Bytes read = FlashCommand({0xFF, 0x4B, 0x05, 0x00, 0x00, 0x00});
    Send(read);
    EXPECT_EQ(Get(), Bytes(64, 0xFF));
    EXPECT_EQ(Get(), read);

    // A command sent between arming and fetching replaces the read.
    Send(read);
    Send(erase);
    EXPECT_EQ(Get(), erase);
}

// The stored bytes count up from 1 to 70, so a wrong start or a short answer would show. Whatever
// the third command byte says, bytes 1 to 64 come back.
TEST_F(FlashKeyboardSim, ReadReturnsSixtyFourBytesWhateverTheLength) {
    Bytes stored(70);
    for (size_t i = 0; i < stored.size(); ++i) stored[i] = static_cast<uint8_t>(i + 1);
    keyboard->LoadFlash(0x19000, stored);
    for (uint8_t n : {0x00, 0x01, 0x05, 0x0E, 0x20}) {
        SCOPED_TRACE(int(n));
        EXPECT_EQ(ReadAt(0x19000, n), Bytes(stored.begin(), stored.begin() + 64));
    }
}

TEST_F(FlashKeyboardSim, SlowKeyboardEchoesBeforeItAnswers) {
    keyboard->LoadFlash(0x7F000, {0x12, 0x34});
    // The next two gets return the read command itself and only the third returns flash data. A
    // caller that took the first answer would mistake 0xFF, 0x4B for stored bytes.
    keyboard->EchoNextReads(2);
    Bytes read = FlashCommand({0xFF, 0x4B, 0x01, 0x07, 0xF0, 0x00});
    Send(read);
    EXPECT_EQ(Get(), read);
    EXPECT_EQ(Get(), read);
    Bytes answer = Get();
    EXPECT_EQ(answer[0], 0x12);
    EXPECT_EQ(answer[1], 0x34);
}

// A write can turn a 1 bit into 0 but not back, so the result is old AND new: 0xF0 & 0x0F = 0x00,
// 0x06 & 0x03 = 0x02, 0xFF & 0x30 = 0x30. After an erase the old bytes are all 0xFF and the new
// data arrives unchanged.
TEST_F(FlashKeyboardSim, ProgrammingOnlyClearsBits) {
    struct Case {
        const char* name;
        bool eraseFirst;
        Bytes expected;
    } cases[] = {
        {"written over old data without erase", false, {0x00, 0x02, 0x30}},
        {"erased, then written", true, {0x0F, 0x03, 0x30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        keyboard->LoadFlash(0x3000, {0xF0, 0x06, 0xFF});
        if (c.eraseFirst) EraseSector(3);
        Write(0x3000, {0x0F, 0x03, 0x30});
        EXPECT_EQ(keyboard->ReadFlash(0x3000, 3), c.expected);
        Bytes read = ReadAt(0x3000);
        read.resize(3);
        EXPECT_EQ(read, c.expected);
    }
}

// The bytes just outside sector 3 are checked, 0x2FFF before it and 0x4000 after it, because an
// erase that ran over would reach those first.
TEST_F(FlashKeyboardSim, EraseClearsExactlyOneFourKilobyteSector) {
    for (uint32_t s : {2u, 3u, 4u}) keyboard->LoadFlash(s * 0x1000, Bytes(0x1000, 0x00));
    EraseSector(3);
    EXPECT_TRUE(keyboard->SectorErased(3));
    EXPECT_EQ(keyboard->ReadFlash(0x2FFF, 1)[0], 0x00);
    EXPECT_EQ(keyboard->ReadFlash(0x4000, 1)[0], 0x00);

    EraseSector(200);  // no such sector: nothing changes
    EXPECT_EQ(keyboard->ReadFlash(0x2000, 1)[0], 0x00);
}

// The 58th byte must still be 0xFF, which shows where the write stopped.
TEST_F(FlashKeyboardSim, WriteTakesAtMostFiftySevenBytes) {
    Bytes data(57);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i);
    Write(0x5000, data);
    EXPECT_EQ(keyboard->ReadFlash(0x5000, 58), [&] {
        Bytes e = data;
        e.push_back(0xFF);
        return e;
    }());

    // The length byte claims 60, but only 57 data bytes fit behind the header, so 57 zeros are
    // written and no more.
    Bytes tooLong = FlashCommand({0xFF, 0x4C, 0x00, 0x00, 0x60, 0x00, 60});
    for (int i = 7; i < 64; ++i) tooLong[static_cast<size_t>(i)] = 0;
    Send(tooLong);
    EXPECT_EQ(keyboard->ReadFlash(0x6000, 58), [] {
        Bytes e(57, 0x00);
        e.push_back(0xFF);
        return e;
    }());
}

// Six bytes are written into a freshly erased sector, so the seventh byte of the block remains
// 0xFF. Byte 2 belongs to profile 2 and byte 3 to profile 3, where 0xFF means enabled and the 0x01
// written here means disabled.
TEST_F(FlashKeyboardSim, ConfigurationWriteFillsTheConfigurationBlock) {
    EraseSector(0x7E);
    Send(FlashCommand({0xFF, 0x4E, 0x00, 0x07, 0xE0, 0x00, 0x06, 0x02, 0xFF, 0x01, 0xFF, 0xFF, 0x01}));
    EXPECT_EQ(keyboard->ConfigBlock(), (std::array<uint8_t, 7>{0x02, 0xFF, 0x01, 0xFF, 0xFF, 0x01, 0xFF}));
    EXPECT_FALSE(keyboard->ProfileEnabled(2));
    EXPECT_TRUE(keyboard->ProfileEnabled(3));
    Bytes block = ReadAt(0x7E000);
    EXPECT_EQ(Bytes(block.begin(), block.begin() + 7), (Bytes{0x02, 0xFF, 0x01, 0xFF, 0xFF, 0x01, 0xFF}));
}

// Starting from profile 1, the key passes over 2 and 3 to 4, goes on to 5 and wraps round to 1.
TEST_F(FlashKeyboardSim, ProfileKeySkipsDisabledProfilesAndReports) {
    keyboard->LoadFlash(0x7E001, {0xFF, 0x01, 0x01, 0xFF, 0xFF});  // profiles 2 and 3 off
    struct Step {
        int profile;
    } steps[] = {{4}, {5}, {1}, {4}};
    for (const auto& s : steps) {
        EXPECT_EQ(keyboard->PressProfileKey(), s.profile);
        auto reports = Reports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0], (Bytes{0x03, 0, 0, 0xAA, 0xCC, 0, 0xB0, uint8_t(s.profile)}));
    }
}

// Byte 6 of the configuration block holds the lock: 0xFF means unlocked. Byte 3 of a report says
// the same with 0xBB for locked and 0xAA for unlocked.
TEST_F(FlashKeyboardSim, LockStateShowsInStateReportsAndTheConfigurationBlock) {
    struct Step {
        bool lock;
        uint8_t reported;
    } steps[] = {{true, 0xBB}, {false, 0xAA}};
    for (const auto& s : steps) {
        keyboard->SetLocked(s.lock);
        EXPECT_EQ(keyboard->Locked(), s.lock);
        EXPECT_EQ(ReadAt(0x7E000)[6] != 0xFF, s.lock);
        ASSERT_EQ(kb->RequestStatus(0), 1);
        auto reports = Reports();
        ASSERT_EQ(reports.size(), 2u);  // the keyboard's own, then the answer to the request
        for (const auto& r : reports) EXPECT_EQ(r, (Bytes{0x03, 0, 0, s.reported, 0x00, 0, 0xB0, 0x01}));
    }
}

// The link returns 1 because the report was delivered. That the keyboard ignored it shows only in
// the unchanged profile and the missing report.
TEST_F(FlashKeyboardSim, SelectingANonexistentProfileChangesNothing) {
    for (int p : {0, 6, 0xB0}) {
        EXPECT_EQ(kb->SelectProfile(p, 0), 1);
        EXPECT_EQ(keyboard->ActiveProfile(), 1);
        EXPECT_TRUE(Reports().empty());
    }
}
