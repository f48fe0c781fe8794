// Keyboard macros written to, renamed in and read from the emulated
// keyboards through their drivers, on the virtual clock.
#include <gtest/gtest.h>

#include "device/FlashKeyboardLink.h"
#include "device/HoltekKeyboardLink.h"
#include "device/TestKeyboards.h"
#include "keyboard/core/FlashKeyboardDriver.h"
#include "keyboard/core/HoltekDirectory.h"
#include "keyboard/core/HoltekKeyboardDriver.h"
#include "support/HexBytes.h"

namespace {

using testsupport::Bytes;
using testsupport::Hex;
using testsupport::HexOf;
using devices::DeviceOutcome;

const macro::MacroTexts Texts;
constexpr macro::ScreenSize FullHd{1920, 1080};
// Slot 3 begins at 0x1C000, which appears in the commands below as the bytes 01 C0 00.
constexpr uint32_t Slot3 = 0x19000 + 3 * 0x1000;

// `n` event bytes that each stand alone: filler the decoder skips.
Bytes Filler(size_t n) { return Bytes(n, 0x00); }

// Doesn't ask whether the events fit, so a test can hand the driver an overfull stream and see it
// refused.
kb::FlashMacroChunks Chunks(int slot, const std::string& name, const Bytes& events, uint8_t header = 0x80) {
    kb::FlashMacroChunks chunks(slot, header, name);
    for (uint8_t b : events) chunks.Append(b);
    return chunks;
}

struct FlashTransfer : testsupport::KeyboardFixture {
    std::shared_ptr<sim::FlashKeyboard> keyboard = AddFlash();
    // Shares its name with the namespace kb. That works because a name in front of :: is looked up
    // among namespaces and types, not variables, so kb::MacroRead still means the namespace inside
    // the tests.
    std::unique_ptr<device::FlashKeyboardLink> kb;

    // The keyboard is added while the fixture is constructed, ahead of this call, and the link is
    // opened after Enumerate so that it can find it. If the count is wrong, the fatal assertion
    // keeps the test body from running without a usable link.
    void SetUp() override {
        Enumerate();
        kb = std::make_unique<device::FlashKeyboardLink>();
        ASSERT_EQ(kb->ConfigInterfaceCount, 1);
    }
    // Each call makes a new driver over the same link, so nothing held in a driver carries over
    // from one transfer to the next; what persists is the simulated keyboard's memory.
    kb::FlashKeyboardDriver Driver() { return kb::FlashKeyboardDriver(*kb, 0); }
    // A driver whose detection found no keyboard.
    static kb::FlashKeyboardDriver NoKeyboard() {
        return kb::FlashKeyboardDriver([]() -> device::FlashKeyboardLink* { return nullptr; }, 0);
    }
    // The 64-byte reports the keyboard was sent, from `from` on.
    std::vector<Bytes> Sent(size_t from = 0) {
        std::vector<Bytes> out;
        auto all = Logged(sim::Op::SetFeature);
        // The first byte of a logged feature report is the report number, which is dropped so that
        // index 0 is the first byte of the command.
        for (size_t i = from; i < all.size(); ++i) out.emplace_back(all[i].begin() + 1, all[i].end());
        return out;
    }
    std::vector<std::string> Heads(size_t bytes, size_t from = 0) {
        std::vector<std::string> out;
        // Takes the leading bytes of each report as hex text. `bytes` must not exceed the report
        // length, as the range is not checked.
        for (const Bytes& r : Sent(from)) out.push_back(HexOf(Bytes(r.begin(), r.begin() + long(bytes))));
        return out;
    }
    // A stored macro in slot 3: `stream` from offset 0 as the keyboard keeps it.
    void Store(const Bytes& sector) {
        // The erase command names the sector by number: 0x1C000 / 0x1000 = 28. Erasing first
        // leaves 0xFF behind the new data, so the tail of a longer macro from an earlier case
        // can't be read as part of this one.
        Bytes erase = testsupport::FlashCommand({0xFF, 0x4D, 0x00, 28});
        kb->WriteFeature(0, erase.data());
        keyboard->LoadFlash(Slot3, sector);
        // Drops the preparing erase from the log, so that tests count just what the driver sends.
        // The recorded sleeps stay; a test that checks them clears them itself.
        backend.Log().Clear();
    }
    // Header 0x80, name "Abc", marker, filler to 34, then the events.
    static Bytes Sector(const Bytes& events) {
        Bytes s(35, 0xFF);
        s[0] = 0x80;
        s[1] = 'A', s[2] = 'b', s[3] = 'c', s[4] = 0x00;
        // Completes the 12-byte name block at offsets 1 to 12 with zeros, as a write does. A
        // rename pads with 0xFF instead, which makes the two distinguishable.
        for (int i = 5; i <= 12; ++i) s[size_t(i)] = 0x00;
        s[13] = 0xCC;
        s.insert(s.end(), events.begin(), events.end());
        return s;
    }
};

TEST_F(FlashTransfer, AnEmptyListIsTwoChunksExactToTheByte) {
    ASSERT_EQ(Driver().WriteMacro(Chunks(3, "Abcde", {})), DeviceOutcome::Done());
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    // Unused bytes of a report are 0xFF, here and in the chunks below.
    Bytes erase(64, 0xFF);
    erase[1] = 0x4D, erase[2] = 0x00, erase[3] = 28;
    EXPECT_EQ(sent[0], erase);
    Bytes chunk0 = Hex("FF 4C 00 01 C0 00 20 80 41 62 63 64 65 00 00 00 00 00 00 00 CC");
    // The 21 bytes given are followed by 18 filler bytes of the stream and then 25 of report
    // padding. Both are 0xFF, so one resize covers them.
    chunk0.resize(64, 0xFF);
    Bytes chunk1 = Hex("FF 4C 00 01 C0 20 20");
    chunk1.resize(64, 0xFF);
    EXPECT_EQ(HexOf(sent[1]), HexOf(chunk0));
    EXPECT_EQ(HexOf(sent[2]), HexOf(chunk1));
    // 200 ms after the erase, 100 + 100 ms after each chunk.
    EXPECT_EQ(clock.sleeps(), (std::vector<int>{200, 100, 100, 100, 100}));
    // Reading the flash back shows that the keyboard took the payload without the seven command
    // bytes in front of it.
    EXPECT_EQ(keyboard->ReadFlash(Slot3, 14), Hex("80 41 62 63 64 65 00 00 00 00 00 00 00 CC"));
}

TEST_F(FlashTransfer, ChunkCountFollowsTheEventsAndARoomOverflowSendsNothing) {
    // The room is 3360 bytes, 35 of them ahead of the events: 3325 events fill it and 3326 are one
    // too many. The full stream needs 3360 / 32 = 105 chunks and the extra one of filler.
    struct Case {
        const char* name;
        size_t events;
        size_t chunks;
        DeviceOutcome outcome;
    } cases[] = {
        {"one byte", 1, 2, DeviceOutcome::Done()},
        {"ending one byte short of the boundary", 28, 2, DeviceOutcome::Done()},
        // The next chunk's header is already there: it goes out with 32 FF.
        {"ending on the boundary", 29, 3, DeviceOutcome::Done()},
        {"the fullest stream", 3325, 106, DeviceOutcome::Done()},
        {"one byte over the room", 3326, 0, DeviceOutcome::Refused()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Old data is put in place first. It lets the refused case prove that nothing was erased,
        // and the others prove that the erase took place.
        keyboard->LoadFlash(Slot3, Sector(Hex("41 05 00")));
        backend.Log().Clear();
        const auto outcome = Driver().WriteMacro(Chunks(3, "M", Filler(c.events)));
        EXPECT_EQ(outcome, c.outcome);
        if (c.outcome != DeviceOutcome::Done()) {
            EXPECT_TRUE(Sent().empty());
            EXPECT_EQ(keyboard->ReadFlash(Slot3 + 35, 3), Hex("41 05 00"));  // untouched
            continue;
        }
        const auto sent = Sent();
        // One report more than the chunks, for the erase that goes first.
        ASSERT_EQ(sent.size(), c.chunks + 1);
        const Bytes last = sent.back();
        if (c.events == 29) {
            Bytes header = Hex("FF 4C 00 01 C0 40 20");
            header.resize(64, 0xFF);
            EXPECT_EQ(HexOf(last), HexOf(header));
        }
        // Every event byte reached its place in the sector.
        EXPECT_EQ(keyboard->ReadFlash(Slot3 + 35, c.events), Filler(c.events));
        // The byte behind the events must be erased. In the one-byte case this is offset 36, which
        // held 0x05 before the write.
        EXPECT_EQ(keyboard->ReadFlash(Slot3 + 35 + uint32_t(c.events), 1), Bytes{0xFF});
    }
}

TEST_F(FlashTransfer, ReadStopsAtTheBlockThatEndsTheMacroAndDecodesIt) {
    struct Case {
        const char* name;
        Bytes events;
        size_t blocks;
        size_t rows;
    } cases[] = {
        {"events ending before offset 58", Hex("22 04 FF 41 64 00 28 04 FF"), 1, 3},
        // 28 delays end at offset 118: the second block ends the macro.
        {"events into the second block", [] {
             Bytes e;
             for (int i = 0; i < 28; ++i) e.insert(e.end(), {0x41, 0x05, 0x00});
             return e;
         }(), 2, 28},
        {"an erased sector", {}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty event list stands for a sector with no header either. Going through Store and
        // Sector would leave header 0x80 there, and the read would then report modes.
        if (c.events.empty()) {
            Bytes erase = testsupport::FlashCommand({0xFF, 0x4D, 0x00, 28});
            kb->WriteFeature(0, erase.data());
        } else {
            Store(Sector(c.events));
        }
        backend.Log().Clear();
        clock.clearSleeps();
        const kb::MacroRead read = Driver().ReadMacro(3, Texts, FullHd);
        ASSERT_EQ(read.Outcome, DeviceOutcome::Done());
        const auto heads = Heads(6);
        ASSERT_EQ(heads.size(), c.blocks);
        EXPECT_EQ(heads[0], "FF 4B 00 01 C0 00");
        if (c.blocks > 1) {
            // The second request asks for the address 64 bytes further on.
            EXPECT_EQ(heads[1], "FF 4B 00 01 C0 40");
        }
        // Two waits of 50 ms belong to each block that is read.
        EXPECT_EQ(clock.sleeps(), std::vector<int>(2 * c.blocks, 50));
        EXPECT_EQ(read.Macro.Rows.size(), c.rows);
        // Header 0x80 stands for run 0 and time 1; the erased sector's 0xFF stands for no modes.
        EXPECT_EQ(read.Macro.Modes, c.events.empty() ? std::nullopt : std::optional(kb::MacroModes{0, 1}));
    }
    EXPECT_EQ(NoKeyboard().ReadMacro(3, Texts, FullHd).Outcome, DeviceOutcome::NoDevice());
}

TEST_F(FlashTransfer, EchoedRepliesAreAskedForAgainThreeTimesAtMost) {
    Store(Sector(Hex("22 04 FF 28 04 FF")));
    struct Case {
        int echoes;
        DeviceOutcome outcome;
        size_t requests;
    } cases[] = {
        {1, DeviceOutcome::Done(), 2},
        {3, DeviceOutcome::Done(), 4},
        {4, DeviceOutcome::NoAnswer(), 4},
        {1000, DeviceOutcome::NoAnswer(), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.echoes);
        keyboard->EchoNextReads(c.echoes);
        backend.Log().Clear();
        const kb::MacroRead read = Driver().ReadMacro(3, Texts, FullHd);
        EXPECT_EQ(read.Outcome, c.outcome);
        // The macro fits in one block, so the repeats must all ask for the same address and not
        // move on.
        EXPECT_EQ(Heads(6), std::vector<std::string>(c.requests, "FF 4B 00 01 C0 00"));
        EXPECT_EQ(read.Macro.Rows.size(), c.outcome == DeviceOutcome::Done() ? 2u : 0u);
        // The case with 1000 leaves most of its echoes unspent; they would spoil whatever is read
        // next.
        keyboard->EchoNextReads(0);
    }
    // A rename that gets no answer erases nothing.
    keyboard->EchoNextReads(1000);
    backend.Log().Clear();
    EXPECT_EQ(Driver().RenameMacro(3, "New"), DeviceOutcome::NoAnswer());
    // Every report sent was a read request, so neither an erase nor a chunk went out.
    for (const std::string& head : Heads(2)) EXPECT_EQ(head, "FF 4B");
    EXPECT_EQ(keyboard->ReadFlash(Slot3 + 1, 3), Hex("41 62 63"));
}

TEST_F(FlashTransfer, RefusedRequestsEndTheTransferAtOnce) {
    // Stored once for all three cases. Since none of them may erase anything, the same events must
    // still be there after each.
    Store(Sector(Hex("22 04 FF 28 04 FF")));
    struct Case {
        const char* name;
        sim::Op op;
        // Runs later, in the loop, once the fault is armed. The lambdas capture by reference and
        // use the fixture while the test body is still running.
        std::function<DeviceOutcome()> run;
        bool erased;
    } cases[] = {
        {"a refused get while reading", sim::Op::GetFeature,
         [&] { return Driver().ReadMacro(3, Texts, FullHd).Outcome; }, false},
        {"a refused get while renaming", sim::Op::GetFeature,
         [&] { return Driver().RenameMacro(3, "New"); }, false},
        {"a refused erase", sim::Op::SetFeature,
         [&] { return Driver().WriteMacro(Chunks(3, "New", {})); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what an earlier case may have left, so that each one faces exactly its own single
        // fault.
        keyboard->ClearRequestFaults();
        keyboard->AddRequestFault(sim::RequestFault::Once(c.op, sim::FaultAction::Fail));
        backend.Log().Clear();
        // A request the keyboard fails gives NoAnswer, while Refused is what the driver returns
        // when it turns down a stream that is too long. Unlike an echo, a failed request is not
        // repeated.
        EXPECT_EQ(c.run(), DeviceOutcome::NoAnswer());
        EXPECT_EQ(keyboard->ReadFlash(Slot3 + 35, 3), Hex("22 04 FF"));
        EXPECT_LE(Sent().size(), 1u);  // nothing after the refused request
    }
    keyboard->ClearRequestFaults();
    EXPECT_EQ(NoKeyboard().WriteMacro(Chunks(3, "New", {})), DeviceOutcome::NoDevice());
    EXPECT_EQ(NoKeyboard().RenameMacro(3, "New"), DeviceOutcome::NoDevice());
}

TEST_F(FlashTransfer, RenameKeepsTheEventsAndPadsTheNameWithFF) {
    struct Case {
        const char* name;
        Bytes events;
        std::string newName;
        size_t reads, writes;
        Bytes nameBlock;
    } cases[] = {
        {"short macro, 5-byte name", Hex("22 04 FF 28 04 FF"), "Hello", 2, 4,
         Hex("48 65 6C 6C 6F 00 FF FF FF FF FF FF")},
        {"14-byte name keeps 12", Hex("41 10 00"), "ABCDEFGHIJKLMN", 2, 4, Hex("41 42 43 44 45 46 47 48 49 4A 4B 4C")},
        // No block ends in six FF: all 64 are read and 128 chunks go Background.
        {"a full sector", Bytes(4096 - 35, 0x00), "Full", 64, 128, Hex("46 75 6C 6C 00 FF FF FF FF FF FF FF")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes sector = Sector(c.events);
        Store(sector);
        clock.clearSleeps();
        ASSERT_EQ(Driver().RenameMacro(3, c.newName), DeviceOutcome::Done());
        const auto heads = Heads(3);
        size_t reads = 0, writes = 0, erases = 0;
        for (const auto& h : heads) {
            // Adds 1 when the report starts with that command and 0 otherwise: 4B reads, 4C writes
            // and 4D erases.
            reads += h == "FF 4B 00";
            writes += h == "FF 4C 00";
            erases += h == "FF 4D 00";
        }
        EXPECT_EQ(reads, c.reads);
        EXPECT_EQ(erases, 1u);
        EXPECT_EQ(writes, c.writes);
        EXPECT_EQ(clock.sleeps().back(), 50);
        EXPECT_EQ(keyboard->ReadFlash(Slot3 + 1, 12), c.nameBlock);
        // The expected sector is the old one with just the 12 name bytes at offset 1 replaced.
        // Comparing its whole length shows that the header, the 0xCC marker and the events came
        // through the erase unchanged.
        Bytes expected = sector;
        std::copy(c.nameBlock.begin(), c.nameBlock.end(), expected.begin() + 1);
        EXPECT_EQ(keyboard->ReadFlash(Slot3, expected.size()), expected);
    }
}

// ---- holtek keyboard ----

struct HoltekTransfer : testsupport::KeyboardFixture {
    std::shared_ptr<sim::HoltekKeyboard> keyboard = AddHoltek();
    std::unique_ptr<device::HoltekKeyboardLink> kb;

    void SetUp() override {
        Enumerate();
        kb = std::make_unique<device::HoltekKeyboardLink>();
        ASSERT_EQ(kb->DeviceCount, 1);
    }
    keyboard::holtek::HoltekKeyboardDriver Driver() {
        // The driver gets the link by calling this lambda. It captures the fixture, so a driver
        // must not outlive the test that made it.
        return keyboard::holtek::HoltekKeyboardDriver([this] { return kb.get(); });
    }
    // A driver whose detection found no keyboard.
    static keyboard::holtek::HoltekKeyboardDriver NoKeyboard() {
        return keyboard::holtek::HoltekKeyboardDriver([]() -> device::HoltekKeyboardLink* { return nullptr; });
    }
    // The commands sent, bytes 0..5 each.
    std::vector<std::string> Commands() {
        std::vector<std::string> out;
        // Skips the report number, then takes six bytes: 03, the operation, a three-byte address
        // with the high byte first, and the length.
        for (const Bytes& c : Logged(sim::Op::SetFeature)) out.push_back(HexOf(Bytes(c.begin() + 1, c.begin() + 7)));
        return out;
    }
    std::vector<Bytes> Blocks() {
        std::vector<Bytes> out;
        for (const Bytes& w : Logged(sim::Op::Write)) out.emplace_back(w.begin() + 1, w.end());
        return out;
    }
    static Bytes Stream(size_t size) {
        // The size must be at least 1, since the header is stored at index 0. The zeros behind it
        // are filler the decoder skips.
        Bytes s(size, 0x00);
        s[0] = 0x80;
        return s;
    }
};

TEST_F(HoltekTransfer, WritesTheStreamInPlainBlocksAfterTheErase) {
    struct Case {
        const char* name;
        size_t size;
        size_t blocks;
    } cases[] = {
        {"an empty list", 1, 1}, {"64 bytes", 64, 1}, {"65 bytes", 65, 2}, {"the whole room", 4032, 63},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.Log().Clear();
        clock.clearSleeps();
        const Bytes stream = Stream(c.size);
        ASSERT_EQ(Driver().WriteMacro(5, stream), DeviceOutcome::Done());
        const auto commands = Commands();
        ASSERT_EQ(commands.size(), c.blocks + 1);
        // Slot 5 lies at 0x5000, so its address is 00 50 00. 90 erases and 91 announces a block of
        // 0x40 bytes, with the address rising by 0x40 per block.
        EXPECT_EQ(commands[0], "03 90 00 50 00 00");
        EXPECT_EQ(commands[1], "03 91 00 50 00 40");
        if (c.blocks > 1) {
            EXPECT_EQ(commands[2], "03 91 00 50 40 40");
        }
        const auto blocks = Blocks();
        ASSERT_EQ(blocks.size(), c.blocks);
        if (c.size == 1) {
            Bytes headerAlone(64, 0xFF);
            headerAlone[0] = 0x80;
            EXPECT_EQ(HexOf(blocks[0]), HexOf(headerAlone));
        }
        // Reads one byte beyond the stream. With 64 bytes that one lies outside the block that was
        // written, so its 0xFF comes from the erase and not from padding.
        Bytes stored = keyboard->ReadMemory(0x5000, c.size + 1);
        EXPECT_EQ(Bytes(stored.begin(), stored.end() - 1), stream);
        EXPECT_EQ(stored.back(), 0xFF);
        // 10 ms after the erase; every block: the component's 10 + 3, then 10.
        std::vector<int> waits{10};
        for (size_t i = 0; i < c.blocks; ++i) waits.insert(waits.end(), {10, 3, 10});
        EXPECT_EQ(clock.sleeps(), waits);
    }
    backend.Log().Clear();
    // Known content makes it visible that the refused write, one byte over the room, erased
    // nothing.
    keyboard->LoadMemory(0x5000, {0x80, 0x41, 0x05, 0x00});
    EXPECT_EQ(Driver().WriteMacro(5, Stream(4033)), DeviceOutcome::Refused());
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(keyboard->ReadMemory(0x5000, 4), Hex("80 41 05 00"));
    EXPECT_EQ(NoKeyboard().WriteMacro(5, Stream(1)), DeviceOutcome::NoDevice());
}

TEST_F(HoltekTransfer, ARefusedStepEndsTheWrite) {
    // The fault picks its request by the leading bytes, the report number included, and so hits
    // the erase. With that failed, no block may be written.
    keyboard->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail, {0x00, 0x03, 0x90}));
    EXPECT_EQ(Driver().WriteMacro(5, Stream(100)), DeviceOutcome::NoAnswer());
    EXPECT_TRUE(Blocks().empty());
    keyboard->ClearRequestFaults();
    // An empty prefix matches any write, and the 1 picks the first of them. A stream of 100 bytes
    // has two blocks, so going on after the failure would show up as a third command.
    keyboard->AddRequestFault(sim::RequestFault::Once(sim::Op::Write, sim::FaultAction::Fail, {}, 1));
    backend.Log().Clear();
    EXPECT_EQ(Driver().WriteMacro(5, Stream(100)), DeviceOutcome::NoAnswer());
    EXPECT_EQ(Commands().size(), 2u);  // the erase and the first block's command
}

TEST_F(HoltekTransfer, ReadStopsAfterTheErasedBlockAndANoShowGivesNoRows) {
    // With no filler left at the end, the second block gives no hint that the macro is over. A
    // third has to be read, and its six leading 0xFF bytes end the macro. This keyboard's end is
    // seen at the start of a block, where the flash keyboard's is seen at the end of one.
    Bytes full(128, 0x00);  // two blocks of filler exactly
    full[0] = 0x88;
    full[1] = 0x41, full[2] = 0x07, full[3] = 0x00;
    struct Case {
        const char* name;
        Bytes area;
        int withheldAfter;  // blocks read before the keyboard stops sending; -1 never
        size_t reads;
        DeviceOutcome outcome;
        size_t rows;
        std::optional<kb::MacroModes> modes;
    } cases[] = {
        {"an erased slot", {}, -1, 1, DeviceOutcome::Done(), 0, std::nullopt},
        {"a short macro", Hex("8D 22 04 FF 28 04 FF"), -1, 2, DeviceOutcome::Done(), 2, kb::MacroModes{2, 2}},
        {"blocks filled exactly", full, -1, 3, DeviceOutcome::Done(), 1, kb::MacroModes{1, 1}},
        {"a block withheld in the middle", full, 1, 2, DeviceOutcome::NoAnswer(), 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Slot 7 lies at 0x7000. It is erased before each case, so that nothing from a longer area
        // remains behind a shorter one.
        uint8_t erase[8] = {0x03, 0x90, 0x00, 0x70, 0x00};
        kb->SendCommand(0, erase, true);
        keyboard->LoadMemory(0x7000, c.area);
        keyboard->ClearRequestFaults();
        // The fault counts matching read commands from 1, so one block delivered means that the
        // second request goes unanswered.
        if (c.withheldAfter >= 0)
            keyboard->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Unanswered,
                                                              {0x00, 0x03, 0x92}, c.withheldAfter + 1));
        backend.Log().Clear();
        const kb::MacroRead read = Driver().ReadMacro(7, Texts, FullHd);
        EXPECT_EQ(read.Outcome, c.outcome);
        EXPECT_EQ(Commands().size(), c.reads);
        EXPECT_EQ(Commands()[0], "03 92 00 70 00 40");
        EXPECT_EQ(read.Macro.Rows.size(), c.rows);
        EXPECT_EQ(read.Macro.Modes, c.modes);
    }
    EXPECT_EQ(NoKeyboard().ReadMacro(7, Texts, FullHd).Outcome, DeviceOutcome::NoDevice());
}

TEST_F(HoltekTransfer, DirectoryEntryAndItsPage) {
    struct Case {
        const char* name;
        std::string text;
        uint8_t icon;
        Bytes entry;
    } cases[] = {
        {"14-byte name", "ABCDEFGHIJKLMN", 107, Hex("6B 41 42 43 44 45 46 47 48 49 4A 4B")},
        {"3-byte name", "Abc", 5, Hex("05 41 62 63 00 00 00 00 00 00 00 00")},
        {"emptied", "", 0, Bytes(12, 0x00)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint8_t page[128];
        // Each byte holds its own index, so a byte that the encoder changes by mistake can be told
        // from its neighbours.
        for (int i = 0; i < 128; ++i) page[i] = uint8_t(i);
        keyboard::holtek::EncodeDirectoryEntry(page, 1, c.icon, c.text);
        EXPECT_EQ(Bytes(page + 16, page + 28), c.entry);
        // Entry 1 starts at 16, so entries are 16 bytes apart, of which 12 are written. The bytes
        // 28 to 31 belong to the same entry and must stay as they were, as must the neighbours at
        // 15 and 32.
        for (int i : {0, 15, 28, 29, 30, 31, 32}) EXPECT_EQ(page[i], uint8_t(i)) << i;
    }
    uint8_t page[128];
    for (int i = 0; i < 128; ++i) page[i] = uint8_t(i);
    backend.Log().Clear();
    clock.clearSleeps();
    ASSERT_EQ(Driver().WriteDirectoryPage(1, page), DeviceOutcome::Done());
    // Page 1 starts 128 bytes into the directory at 0xFF0000, so its address is FF 00 80. One
    // erase is followed by two blocks of 64 bytes, with the same waits as for a macro.
    EXPECT_EQ(Commands(), (std::vector<std::string>{"03 90 FF 00 80 00", "03 91 FF 00 80 40",
                                                    "03 91 FF 00 C0 40"}));
    EXPECT_EQ(keyboard->ReadMemory(0xFF0080, 128), Bytes(page, page + 128));
    EXPECT_EQ(clock.sleeps(), (std::vector<int>{10, 10, 3, 10, 10, 3, 10}));
}

}  // namespace
