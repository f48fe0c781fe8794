// Emulated devices keep their memory and settings across starts of the
// program: the files are written after the changes a device keeps, coalesced
// on the program's clock, and read back on the next start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/hid/Hid.h"
#include "sim/CommandMouse.h"
#include "sim/DeviceSet.h"
#include "sim/FlashKeyboard.h"
#include "sim/HoltekKeyboard.h"
#include "sim/MemoryImageMouse.h"
#include "sim/SimBackend.h"
#include "sim/StateKeeper.h"
#include "support/HexBytes.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<uint8_t>;
using testsupport::Hex;

// A feature report with the memory-image family's check byte in byte 8.
Bytes Checked(Bytes request) {
    // Byte 8 becomes the XOR of bytes 1 to 7, whatever it held before; the request must already
    // have nine bytes. For 00 04 02 02 00 00 00 12 00, in hex, 04^02^02^12 is 16, so the last byte
    // becomes 16.
    uint8_t check = 0;
    for (int i = 1; i <= 7; ++i) check ^= request[static_cast<size_t>(i)];
    request[8] = check;
    return request;
}

struct KeptState : ::testing::Test {
    platform::VirtualClock clock;
    platform::ScopedClock useClock{clock};
    testsupport::TempDir dir;
    std::vector<std::string> reports;
    sim::SimBackend backend;
    hid::ScopedBackend useBackend{backend};

    // Each keeper uses the same folder, so making a second one stands for the next start of the
    // program. Its complaints are gathered in reports.
    std::unique_ptr<sim::StateKeeper> NewKeeper() {
        return std::make_unique<sim::StateKeeper>(dir.Dir() + "simulated",
                                                  [this](const std::string& line) { reports.push_back(line); });
    }
    sim::EmulatorPtr Start(sim::StateKeeper& keeper, const std::string& model, bool* kept = nullptr) {
        sim::EmulatorPtr device = sim::MakeDevice(model);
        // Keep comes before backend.Add, so kept state is in place before a request can reach the
        // device. The place is always 1, which is why the tests look for files that begin with
        // 01-. A refusal is passed out through kept, and the device is used all the same.
        const bool ok = keeper.Keep(1, model, std::dynamic_pointer_cast<sim::Keepable>(device));
        if (kept) *kept = ok;
        backend.Add(device);
        return device;
    }
    // Sends requests to one interface of a device as the program would.
    void Send(const sim::EmulatorPtr& device, int iface, sim::Op op, const std::vector<Bytes>& requests) {
        hid::DevicePtr handle =
            hid::CurrentBackend().Open(device->Interfaces().at(static_cast<size_t>(iface)).info.path);
        ASSERT_NE(handle, nullptr);
        for (const Bytes& r : requests) {
            if (op == sim::Op::SetFeature) ASSERT_TRUE(handle->SetFeature(r.data(), r.size())) << testsupport::HexOf(r);
            if (op == sim::Op::SetOutput) ASSERT_TRUE(handle->SetOutput(r.data(), r.size())) << testsupport::HexOf(r);
            if (op == sim::Op::Write) ASSERT_TRUE(handle->Write(r.data(), r.size())) << testsupport::HexOf(r);
        }
    }
    Bytes MemoryOf(const sim::EmulatorPtr& device) {
        return std::dynamic_pointer_cast<sim::Keepable>(device)->KeptMemory();
    }
    std::string FileOf(const std::string& name) { return dir.Read("simulated/" + name); }
};

// Each family: one change that the device keeps, made with the requests a
// page sends, and how to see the kept value after a new start.
struct FamilyCase {
    const char* model;
    std::function<void(KeptState&, const sim::EmulatorPtr&)> change;
    std::function<int(const sim::EmulatorPtr&)> keptValue;
    int expected;
};

// Each family is started twice on the same folder. The first start changes both memory and one
// setting and waits for the write; the second has only the files to go by, so equal memory and the
// expected setting show that both were read back.
TEST_F(KeptState, MemoryAndValuesComeBackOnTheNextStartByteForByte) {
    const FamilyCase cases[] = {
        {"VESPRIL",
         [](KeptState& t, const sim::EmulatorPtr& d) {
             // The first report stages six bytes and the second names where they go, low address
             // byte first: 00 1B is 0x1B00. The third changes a setting instead of memory.
             t.Send(d, 0, sim::Op::SetFeature,
                    {Hex("00 02 03 41 42 43 44 45 46"), Hex("00 02 04 00 1B 00 06 00 12"),  // six bytes at 0x1B00
                     Hex("00 01 88 03 00 00 00 00 12")});                                  // profile 3 active
         },
         [](const sim::EmulatorPtr& d) { return std::dynamic_pointer_cast<sim::CommandMouse>(d)->ActiveProfile(); }, 3},
        {"CORVANE Q3",
         [](KeptState& t, const sim::EmulatorPtr& d) {
             // The first report carries data up to byte 8, so it does not go through Checked,
             // which would overwrite the sixth data byte. In the second, F0 01 is 0x1F0, low byte
             // first.
             t.Send(
                 d, 0, sim::Op::SetFeature,
                 {Hex("00 09 00 41 42 43 44 45 46"), Checked(Hex("00 05 02 F0 01 00 06 12 00")),  // six bytes at 0x1F0
                  Checked(Hex("00 08 00 00 00 00 0C 12 00")),                                     // commit
                  Checked(Hex("00 04 02 02 00 00 00 12 00"))});                                   // stage 2
         },
         [](const sim::EmulatorPtr& d) { return std::dynamic_pointer_cast<sim::MemoryImageMouse>(d)->DpiStage(); }, 2},
        {"N4",
         [](KeptState& t, const sim::EmulatorPtr& d) {
             auto kb = std::dynamic_pointer_cast<sim::FlashKeyboard>(d);
             // Addresses are high byte first here: 00 01 00 00 is 0x10000, where sector 16 begins
             // at 0x1000 bytes a sector. The erase is sent before the program report so that it
             // does not wipe the three new bytes.
             Bytes erase(65, 0), program(65, 0);
             erase[1] = 0xFF, erase[2] = 0x4D, erase[4] = 0x10;  // sector 16
             const Bytes head = Hex("00 FF 4C 00 01 00 00 03 11 22 33");  // three bytes at 0x10000
             std::copy(head.begin(), head.end(), program.begin());
             t.Send(d, kb->ConfigInterface(), sim::Op::SetFeature, {erase, program});
             t.Send(d, kb->ReportInterface(), sim::Op::SetOutput, {Hex("03 00 00 00 00 00 B0 04")});  // profile 4
         },
         [](const sim::EmulatorPtr& d) { return std::dynamic_pointer_cast<sim::FlashKeyboard>(d)->ActiveProfile(); },
         4},
        {"CORVANE W3",
         [](KeptState& t, const sim::EmulatorPtr& d) {
             auto kb = std::dynamic_pointer_cast<sim::HoltekKeyboard>(d);
             // Pads the command to eight bytes, puts the check byte in the last and only then adds
             // the leading 0, giving nine. The check is taken before the insert because that
             // shifts the bytes by one place.
             auto command = [](Bytes c) {
                 c.resize(8, 0);
                 c[7] = sim::HoltekKeyboard::CheckByte(c.data());
                 c.insert(c.begin(), 0);
                 return c;
             };
             Bytes block(65, 0x5A);
             block[0] = 0;
             // The block is just a leading 0 and 64 bytes of 0x5A, with no record number, so the
             // command that names record 5 has to come first.
             t.Send(d, kb->VendorInterface(), sim::Op::SetFeature, {command(Hex("02 D0 05"))});  // key record 5
             t.Send(d, kb->VendorInterface(), sim::Op::Write, {block});
             t.Send(d, kb->VendorInterface(), sim::Op::SetFeature, {command(Hex("00 B0 04"))});  // profile 4
         },
         [](const sim::EmulatorPtr& d) { return std::dynamic_pointer_cast<sim::HoltekKeyboard>(d)->ActiveProfile(); },
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        std::filesystem::remove_all(dir / "simulated");
        Bytes memory;
        {
            auto keeper = NewKeeper();
            auto device = Start(*keeper, c.model);
            const Bytes factory = MemoryOf(device);
            c.change(*this, device);
            memory = MemoryOf(device);
            // Without a real change the comparisons after the restart would also pass on a factory
            // device.
            ASSERT_NE(memory, factory);
            // Nothing yet: the change may be the first of many.
            keeper->Tick();
            EXPECT_EQ(keeper->Writes(), 0);
            // Exactly the quiet time is enough for the change to be due, and the Tick that follows
            // makes the write.
            clock.advance(sim::StateKeeper::QuietMs);
            keeper->Tick();
            EXPECT_EQ(keeper->Writes(), 1);
            backend.Remove(device);
        }
        const std::string mem = FileOf(std::string("01-") + c.model + ".mem");
        EXPECT_EQ(Bytes(mem.begin(), mem.end()), memory);

        auto keeper = NewKeeper();
        auto device = Start(*keeper, c.model);
        EXPECT_EQ(MemoryOf(device), memory);
        EXPECT_EQ(c.keptValue(device), c.expected);
        // Starting from the files is no change to write back.
        clock.advance(sim::StateKeeper::MaxWaitMs);
        keeper->Tick();
        EXPECT_EQ(keeper->Writes(), 0);
        backend.Remove(device);
    }
    EXPECT_EQ(reports, std::vector<std::string>{});
}

TEST_F(KeptState, TheCommandMousesSettingsAndButtonsComeBack) {
    Bytes before;
    {
        auto keeper = NewKeeper();
        auto device = Start(*keeper, "DRAVOLK");
        Send(device, 0, sim::Op::SetFeature,
             {Hex("00 01 85 02 04 80 34 12 12"),  // profile 2, mouse button 4: script at 0x1234
              Hex("00 01 8A 00 7F 00 00 00 12"),  // marker 0x7F00
              Hex("00 01 8C 40 00 00 00 00 12"),  // light 64
              Hex("00 01 8B 83 00 00 00 00 12"),  // left-handed, divisor 3
              Hex("00 01 86 01 01 02 03 00 12"),  // profile 1 colours
              Hex("00 01 0F 00 05 00 00 00 12"),  // countdown 5
              Hex("00 01 0E 02 00 00 00 00 12")});  // custom logo
        // WriteAll writes without waiting for the quiet time: the clock does not move in this
        // test.
        keeper->WriteAll();
        backend.Remove(device);
    }
    auto keeper = NewKeeper();
    auto mouse = std::dynamic_pointer_cast<sim::CommandMouse>(Start(*keeper, "DRAVOLK"));
    EXPECT_EQ(mouse->ButtonMapping(2, 4).flag, 0x80);
    // The request's 34 12 is 0x1234, low byte first. Button 3 was never set, so its 0xFFFF shows
    // that restoring one button leaves its neighbour alone.
    EXPECT_EQ(mouse->ButtonMapping(2, 4).address, 0x1234);
    EXPECT_EQ(mouse->ButtonMapping(2, 3).address, 0xFFFF);
    EXPECT_EQ(mouse->MemoryMarker(), 0x7F00);
    EXPECT_EQ(mouse->LightLevel(), 64);
    EXPECT_EQ(mouse->SettingsByte(), 0x83);
    EXPECT_EQ(mouse->ProfileColour(1).b, 3);
    EXPECT_EQ(mouse->Countdown(), 5);
    EXPECT_EQ(mouse->LogoMode(), 1);
}

TEST_F(KeptState, ValuesOutOfRangeKeepTheFactoryValue) {
    // Each value is judged alone. Profile 9, the word bright and marker 70000, which does not fit
    // 16 bits, are dropped, while Stage=2 and the stage line near them are taken. In the button
    // entry 300 does not fit a byte, so the whole entry falls, though its 5 would fit by itself.
    dir.Write("simulated/01-VESPRIL.ini",
              "[Mouse]\nActiveProfile=9\nLight=bright\nStage=2\nMarker=70000\n"
              "[Stages]\n0=8 0 100 1 1\n[Buttons]\n1.1=300 5\n");
    auto keeper = NewKeeper();
    auto mouse = std::dynamic_pointer_cast<sim::CommandMouse>(Start(*keeper, "VESPRIL"));
    EXPECT_EQ(mouse->ActiveProfile(), 0);
    EXPECT_EQ(mouse->LightLevel(), 128);
    EXPECT_EQ(mouse->DpiStage(), 2);  // the one good value
    EXPECT_EQ(mouse->MemoryMarker(),
              std::dynamic_pointer_cast<sim::CommandMouse>(sim::MakeDevice("VESPRIL"))->MemoryMarker());
    EXPECT_EQ(mouse->StageEntry(0).x, 8);
    EXPECT_EQ(mouse->StageEntry(0).step, 100);
    EXPECT_EQ(mouse->ButtonMapping(1, 1).address, 0xFFFF);
}

TEST_F(KeptState, AMemoryFileOfTheWrongSizeIsRefusedAndLeftAsItWas) {
    const std::string wrong(1000, '\x5A');
    dir.Write("simulated/01-CORVANE Q3.mem", wrong);
    // This file is good by itself, but it is not used once the memory file is refused: the stage
    // checked below stays 0, not 3.
    dir.Write("simulated/01-CORVANE Q3.ini", "[Mouse]\nStage=3\n");
    auto keeper = NewKeeper();
    bool kept = true;
    auto mouse = std::dynamic_pointer_cast<sim::MemoryImageMouse>(Start(*keeper, "CORVANE Q3", &kept));
    EXPECT_FALSE(kept);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(dir / "simulated/01-CORVANE Q3.mem"), std::string::npos) << reports[0];
    EXPECT_EQ(MemoryOf(mouse), MemoryOf(sim::MakeDevice("CORVANE Q3")));
    EXPECT_EQ(mouse->DpiStage(), 0);

    // A change is made and both Tick and WriteAll are tried, since either would overwrite the two
    // files if the refused device were still being kept.
    mouse->PressDpiButton(1);
    clock.advance(sim::StateKeeper::MaxWaitMs);
    keeper->Tick();
    keeper->WriteAll();
    EXPECT_EQ(FileOf("01-CORVANE Q3.mem"), wrong);
    EXPECT_EQ(FileOf("01-CORVANE Q3.ini"), "[Mouse]\nStage=3\n");
}

// A macro written as hundreds of chunks in one long transfer: the files are
// written a few times while it runs and once more when it ends, not once
// per chunk.
TEST_F(KeptState, ALongTransferIsWrittenAFewTimes) {
    auto keeper = NewKeeper();
    auto device = Start(*keeper, "CORVANE Q3");
    constexpr int Chunks = 2000;
    constexpr double ChunkMs = 12;  // staging and commit reports with their polls
    for (int i = 0; i < Chunks; ++i) {
        // Each chunk starts where the last one ended: chunk 0 goes to 1616, or 0x0650, sent as 50
        // 06, and chunk 1999 to 13610, which still fits the two address bytes.
        const int address = 1616 + 6 * i;
        Send(device, 0, sim::Op::SetFeature,
             {Hex("00 09 00 01 02 03 04 05 06"), Checked({0, 0x05, 0x02, static_cast<uint8_t>(address),
                                                          static_cast<uint8_t>(address >> 8), 0, 6, 0x12, 0})});
        clock.advance(ChunkMs);
        keeper->Tick();
    }
    const int during = keeper->Writes();
    EXPECT_GE(during, 1);
    // 2000 chunks of 12 ms last 24000 ms. One write for each MaxWaitMs in that span is allowed,
    // and one more because the division is rounded down.
    EXPECT_LE(during, static_cast<int>(Chunks * ChunkMs / sim::StateKeeper::MaxWaitMs) + 1);
    clock.advance(sim::StateKeeper::QuietMs);
    keeper->Tick();
    EXPECT_EQ(keeper->Writes(), during + 1);
    const std::string mem = FileOf("01-CORVANE Q3.mem");
    EXPECT_EQ(Bytes(mem.begin(), mem.end()), MemoryOf(device));
}

// The keeper is told of changes instead of looking for them: idle devices
// never call, a burst of changes calls once until the next Tick, and the
// next write is due after the quiet time or the longest wait.
TEST_F(KeptState, ChangesWakeTheKeeperAndIdleDevicesNever) {
    auto keeper = NewKeeper();
    int wakes = 0;
    keeper->SetChangeListener([&wakes] { ++wakes; });
    auto device = Start(*keeper, "CORVANE Q3");
    auto mouse = std::dynamic_pointer_cast<sim::MemoryImageMouse>(device);
    EXPECT_EQ(wakes, 0);
    EXPECT_EQ(keeper->NextWriteMs(), std::nullopt);

    mouse->PressDpiButton(1);
    mouse->PressDpiButton(1);
    EXPECT_EQ(wakes, 1);
    keeper->Tick();
    EXPECT_EQ(keeper->NextWriteMs(), sim::StateKeeper::QuietMs);

    // Changes that go on put the write off, but never past the longest wait.
    for (double waited = 0; waited < sim::StateKeeper::MaxWaitMs; waited += 500) {
        clock.advance(500);
        mouse->PressDpiButton(1);
        keeper->Tick();
        if (keeper->Writes() > 0) break;
        ASSERT_TRUE(keeper->NextWriteMs()) << waited;
        // A fresh change sets the wait back to the quiet time, but near the longest wait less than
        // that is left, hence an upper bound and not an exact value.
        EXPECT_LE(*keeper->NextWriteMs(), sim::StateKeeper::QuietMs) << waited;
    }
    EXPECT_EQ(keeper->Writes(), 1);
    // One call came from the first two presses and one from each 500 ms step. The count holds only
    // if the write came on the last step, when the longest wait since the first change was up, and
    // not earlier.
    EXPECT_EQ(wakes, 1 + static_cast<int>(sim::StateKeeper::MaxWaitMs / 500));
    EXPECT_EQ(keeper->NextWriteMs(), std::nullopt);

    mouse->PressDpiButton(1);
    EXPECT_EQ(wakes, 2 + static_cast<int>(sim::StateKeeper::MaxWaitMs / 500));
    keeper->Tick();
    clock.advance(sim::StateKeeper::QuietMs);
    // The quiet time is over but no Tick has run since: 0 means due now, while nullopt means that
    // nothing waits.
    EXPECT_EQ(keeper->NextWriteMs(), 0.0);
    keeper->Tick();
    EXPECT_EQ(keeper->Writes(), 2);
    EXPECT_EQ(keeper->NextWriteMs(), std::nullopt);
    backend.Remove(device);
}

// KAVRO_SIM_STATE is used as it stands, with nothing added to it, and counts as unset when empty.
// Next comes XDG_STATE_HOME, which is passed over when it is not an absolute path, as the XDG base
// directory rules ask, and last .local/state under HOME.
TEST(KeptStateFolder, ComesFromTheEnvironment) {
    struct Case {
        const char* chosen;  // KAVRO_SIM_STATE
        const char* state;   // XDG_STATE_HOME
        const char* folder;
    } cases[] = {
        {"/srv/kept", "/x/state", "/srv/kept"},
        {nullptr, "/x/state", "/x/state/KAVROMacro/simulated"},
        {"", "/x/state", "/x/state/KAVROMacro/simulated"},
        {nullptr, nullptr, "/home/u/.local/state/KAVROMacro/simulated"},
        {nullptr, "relative", "/home/u/.local/state/KAVROMacro/simulated"},
    };
    auto keep = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    // An empty optional removes the variable, so an unset case differs from an empty one, and the
    // restore at the end leaves a variable unset if it was so before.
    auto set = [](const char* name, const std::optional<std::string>& v) {
        if (v) setenv(name, v->c_str(), 1);
        else unsetenv(name);
    };
    const auto chosen = keep("KAVRO_SIM_STATE"), state = keep("XDG_STATE_HOME"), home = keep("HOME");
    setenv("HOME", "/home/u", 1);
    for (const auto& c : cases) {
        set("KAVRO_SIM_STATE", c.chosen ? std::optional<std::string>(c.chosen) : std::nullopt);
        set("XDG_STATE_HOME", c.state ? std::optional<std::string>(c.state) : std::nullopt);
        EXPECT_EQ(sim::StateKeeper::FolderFromEnvironment(), c.folder) << (c.chosen ? c.chosen : "-") << " / "
                                                                       << (c.state ? c.state : "-");
    }
    set("KAVRO_SIM_STATE", chosen);
    set("XDG_STATE_HOME", state);
    set("HOME", home);
}

}  // namespace
