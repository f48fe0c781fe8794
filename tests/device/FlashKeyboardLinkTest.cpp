// The flash keyboard link: pairing a keyboard's two interfaces in
// one slot, its output reports and its 65-byte feature reports.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "TestKeyboards.h"
#include "device/FlashKeyboardLink.h"

using device::FlashKeyboardLink;
using sim::FlashKeyboardConfig;
using sim::Op;
using testsupport::Bytes;
using testsupport::FlashCommand;

namespace {

struct FlashKeyboardLinkFixture : testsupport::KeyboardFixture {
    // A free slot has index 99, an empty model and neither handle. Checking all four from a given
    // slot onward catches one that was only partly filled or cleared.
    void ExpectFree(const FlashKeyboardLink& kb, int from) {
        for (int s = from; s < device::KeyboardSlotCount; ++s) {
            EXPECT_EQ(kb.Slots[s].Index, 99) << "slot " << s;
            EXPECT_TRUE(kb.Slots[s].Model.empty()) << "slot " << s;
            EXPECT_FALSE(kb.Slots[s].Handle) << "slot " << s;
            EXPECT_FALSE(kb.Slots[s].ConfigHandle) << "slot " << s;
        }
    }
};

}  // namespace

// The link scans once in its constructor, so the counts are right before ScanInterfaces is called.
// Whatever order the interfaces come in, Handle must end up on the report interface and
// ConfigHandle on the configuration interface, while the slot's path is that of the report
// interface.
TEST_F(FlashKeyboardLinkFixture, PairsOneKeyboardInEitherInterfaceOrder) {
    struct Case {
        const char* name;
        FlashKeyboardConfig config;
    } cases[] = {
        {"report interface first", {}},
        {"configuration interface first", {.configFirst = true}},
        {"without typing interface", {.withTyping = false}},
        {"upper-case path", {.upperCasePath = true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto keyboard = AddFlash(c.config);
        Enumerate();
        FlashKeyboardLink kb;
        EXPECT_EQ(kb.KeyboardCount, 1);
        EXPECT_EQ(kb.ConfigInterfaceCount, 1);
        EXPECT_TRUE(kb.ScanInterfaces());
        EXPECT_EQ(kb.KeyboardCount, 1);  // a rescan counts afresh
        EXPECT_EQ(kb.ConfigInterfaceCount, 1);
        const auto& slot = kb.Slots[0];
        EXPECT_EQ(slot.Index, 0);
        EXPECT_EQ(slot.Model, "N4");
        ASSERT_TRUE(slot.Handle);
        ASSERT_TRUE(slot.ConfigHandle);
        EXPECT_EQ(slot.Handle->Info().path, keyboard->ReportPath());
        EXPECT_EQ(slot.ConfigHandle->Info().path, keyboard->ConfigPath());
        EXPECT_EQ(slot.Path, keyboard->ReportPath());
        EXPECT_EQ(slot.Product, "KAVRO N4 Keyboard");
        EXPECT_EQ(kb.ProductText, "KAVRO N4 Keyboard");
        ExpectFree(kb, 1);
        // Without this the next row would enumerate two keyboards and the counts of 1 would fail.
        backend.Remove(keyboard);
    }
}

// All three interfaces reach the table, but only two of them count towards the slot.
TEST_F(FlashKeyboardLinkFixture, RejectsAnInterfaceThatIsNeitherReportNorConfiguration) {
    auto keyboard = AddFlash();
    Enumerate();
    ASSERT_EQ(device::FlashKeyboardInterfaceTable().Count, 3);  // typing, report, configuration
    FlashKeyboardLink kb;
    ASSERT_EQ(kb.KeyboardCount, 1);
    ASSERT_EQ(kb.ConfigInterfaceCount, 1);

    // Offered once more on its own, the typing interface changes nothing.
    auto typing = backend.Open(keyboard->Interfaces()[keyboard->TypingInterface()].info.path);
    ASSERT_TRUE(typing);
    // The path is set to that of the same interface before the call, so handle and path agree when
    // AddInterface looks at them.
    kb.ScanPath = typing->Info().path;
    EXPECT_EQ(kb.AddInterface(typing), 0);
    EXPECT_EQ(kb.KeyboardCount, 1);
    EXPECT_EQ(kb.ConfigInterfaceCount, 1);
    EXPECT_EQ(kb.Slots[0].Handle->Info().path, keyboard->ReportPath());
}

// Both keyboards have the same model name, so the model alone cannot tell their slots apart. The
// second one also lists its configuration interface first, and that interface must not end up in
// the slot of the first keyboard.
TEST_F(FlashKeyboardLinkFixture, TwoKeyboardsOfOneModelTakeTwoSlots) {
    auto first = AddFlash();
    auto second = AddFlash({.configFirst = true});
    Enumerate();
    FlashKeyboardLink kb;
    EXPECT_EQ(kb.KeyboardCount, 2);
    EXPECT_EQ(kb.ConfigInterfaceCount, 2);
    EXPECT_EQ(kb.Slots[0].Path, first->ReportPath());
    EXPECT_EQ(kb.Slots[0].ConfigHandle->Info().path, first->ConfigPath());
    EXPECT_EQ(kb.Slots[1].Index, 1);
    EXPECT_EQ(kb.Slots[1].Path, second->ReportPath());
    EXPECT_EQ(kb.Slots[1].ConfigHandle->Info().path, second->ConfigPath());
    ExpectFree(kb, 2);
}

TEST_F(FlashKeyboardLinkFixture, InterleavedModelsCompleteTheirOwnSlots) {
    // A FENRIX and an N4 listed report, report, configuration, configuration:
    // each configuration interface finds the slot of its own model.
    auto fenrix = AddFlash({.productId = numbers.FenrixProductNumber});
    auto n4 = AddFlash();
    auto& table = device::FlashKeyboardInterfaceTable();
    // The table is filled by hand instead of by an enumeration, to get an order in which the
    // interfaces of the two keyboards alternate.
    table.Reset();
    for (const std::string& path : {fenrix->ReportPath(), n4->ReportPath(), fenrix->ConfigPath(), n4->ConfigPath()}) {
        // Count serves as the index of the next free entry, so handle and path are stored before
        // it is raised. All of this has to happen before the link is created, since its
        // constructor reads the table.
        table.Handles[static_cast<size_t>(table.Count)] = backend.Open(path);
        table.Paths[static_cast<size_t>(table.Count)] = path;
        ++table.Count;
    }
    FlashKeyboardLink kb;
    EXPECT_EQ(kb.KeyboardCount, 2);
    EXPECT_EQ(kb.ConfigInterfaceCount, 2);
    EXPECT_EQ(kb.Slots[0].Model, "FENRIX");
    EXPECT_EQ(kb.Slots[0].ConfigHandle->Info().path, fenrix->ConfigPath());
    EXPECT_EQ(kb.Slots[1].Model, "N4");
    EXPECT_EQ(kb.Slots[1].ConfigHandle->Info().path, n4->ConfigPath());
}

// Six keyboards without typing interfaces offer 12 interfaces. The sixth keyboard must raise
// neither count, and the five slots before it keep their own indexes.
TEST_F(FlashKeyboardLinkFixture, SixthKeyboardFindsNoSlot) {
    for (int i = 0; i < 6; ++i) AddFlash({.withTyping = false});
    Enumerate();
    FlashKeyboardLink kb;
    EXPECT_EQ(kb.KeyboardCount, 5);
    EXPECT_EQ(kb.ConfigInterfaceCount, 5);
    for (int s = 0; s < 5; ++s) EXPECT_EQ(kb.Slots[s].Index, s);
}

// Each fault is tried twice: first with the broken keyboard alone, where no slot may be taken,
// then with a working one listed after it, which must get slot 0 rather than slot 1.
TEST_F(FlashKeyboardLinkFixture, InterfacesThatCannotBeUsedLeaveNoGap) {
    struct Case {
        const char* name;
        void (*fault)(sim::Faults&);
    } cases[] = {
        {"open fails", [](sim::Faults& f) { f.openFails = true; }},
        {"capabilities fail", [](sim::Faults& f) { f.capsFail = true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto broken = AddFlash();
        c.fault(broken->FaultsOf());
        {
            // The inner block ends the life of this first link before the second keyboard is added
            // and enumerated.
            Enumerate();
            FlashKeyboardLink alone;
            EXPECT_EQ(alone.KeyboardCount, 0);
            EXPECT_EQ(alone.ConfigInterfaceCount, 0);
            // A scan that finds no keyboard returns false, whereas the pairing test above gets
            // true for one.
            EXPECT_FALSE(alone.ScanInterfaces());
            ExpectFree(alone, 0);
        }
        auto good = AddFlash();
        Enumerate();
        FlashKeyboardLink kb;
        EXPECT_EQ(kb.KeyboardCount, 1);
        EXPECT_EQ(kb.Slots[0].Path, good->ReportPath());
        ExpectFree(kb, 1);
        backend.Remove(broken);
        backend.Remove(good);
    }
}

// The model is worked out from the path text alone, so this needs neither a backend nor a fixture.
// A product number that belongs to none of the known models gives an empty name, the same value a
// free slot has.
TEST(FlashKeyboardModel, NamedByTheProductNumberInThePath) {
    const auto& n = device::Numbers();
    struct Case {
        std::string path;
        const char* model;
    } cases[] = {
        {hid::MakeWindowsPath(n.KeyboardVendorNumber, n.FenrixProductNumber, 2, 0, "x"), "FENRIX"},
        {hid::MakeWindowsPath(n.KeyboardVendorNumber, n.FenrixProductNumber, 2, 0, "x", true), "FENRIX"},
        {hid::MakeWindowsPath(n.KeyboardVendorNumber, n.T3300ProductNumber, 2, 0, "x"), "T3300"},
        {hid::MakeWindowsPath(n.KeyboardVendorNumber, n.FlashKeyboardProductNumber, 2, 0, "x", true), "N4"},
        {hid::MakeWindowsPath(n.KeyboardVendorNumber, n.HoltekKeyboardProductNumber, 2, 0, "x"), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FlashKeyboardLink::ModelOfPath(c.path), c.model) << c.path;
}

// Byte 6 of the sent report tells the two requests apart, 0xB0 to select and 0xB1 to ask, and byte
// 7 carries the profile. Both answers have 0xB0 in byte 6, so there it is byte 4 that differs:
// 0xCC after a selection, 0x00 for a state. The order of the rows matters, because the second
// expects the profile 2 that the first selected.
TEST_F(FlashKeyboardLinkFixture, OutputReportsAndTheKeyboardsAnswers) {
    auto keyboard = AddFlash();
    Enumerate();
    FlashKeyboardLink kb;
    struct Case {
        const char* name;
        int (*send)(FlashKeyboardLink&);
        Bytes sent;
        Bytes answer;  // locked? kind, profile as the keyboard reports them
    } cases[] = {
        {"select profile 2", [](FlashKeyboardLink& k) { return k.SelectProfile(2, 0); },
         {0x03, 0, 0, 0, 0, 0, 0xB0, 0x02}, {0x03, 0, 0, 0xAA, 0xCC, 0, 0xB0, 0x02}},
        {"ask for the state", [](FlashKeyboardLink& k) { return k.RequestStatus(0); },
         {0x03, 0, 0, 0, 0, 0, 0xB1, 0x00}, {0x03, 0, 0, 0xAA, 0x00, 0, 0xB0, 0x02}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the log leaves just the report of this row to be counted.
        backend.Log().Clear();
        EXPECT_EQ(c.send(kb), 1);
        ASSERT_EQ(Logged(Op::SetOutput).size(), 1u);
        EXPECT_EQ(Logged(Op::SetOutput)[0], c.sent);
        uint8_t report[8] = {};
        size_t got = 0;
        // The answer is read here also to empty the queue, otherwise the next row would read the
        // answer of this one.
        ASSERT_EQ(kb.Slots[0].Handle->Read(report, sizeof report, 0, &got), hid::ReadResult::Ok);
        EXPECT_EQ(Bytes(report, report + got), c.answer);
    }
    keyboard->FaultsOf().setFails = true;
    EXPECT_EQ(kb.SelectProfile(1, 0), 0);
    EXPECT_EQ(kb.RequestStatus(0), 0);
}

// A 64-byte command goes out as 65 bytes: a zero report id, then the command from byte 1 on.
TEST_F(FlashKeyboardLinkFixture, FeatureReportsCarryTheCommandAfterReportIdZero) {
    auto keyboard = AddFlash();
    keyboard->LoadFlash(0x7E000, {0xFF, 0x02, 0xFF, 0x01, 0xFF, 0xFF, 0x00});
    Enumerate();
    FlashKeyboardLink kb;

    Bytes read = FlashCommand({0xFF, 0x4B, 0x00, 0x07, 0xE0, 0x00});
    EXPECT_EQ(kb.WriteFeature(0, read.data()), 1);
    ASSERT_EQ(Logged(Op::SetFeature).size(), 1u);
    Bytes wire = Logged(Op::SetFeature)[0];
    ASSERT_EQ(wire.size(), 65u);
    EXPECT_EQ(wire[0], 0);
    EXPECT_EQ(Bytes(wire.begin() + 1, wire.end()), read);

    // The caller gets the 64 bytes without the report id, while FeatureBuffer keeps all 65. The
    // same flash byte is therefore answer[0] and FeatureBuffer[1], here 0xFF.
    uint8_t answer[64];
    EXPECT_EQ(kb.ReadFeature(0, answer), 1);
    EXPECT_EQ(Bytes(answer, answer + 7), (Bytes{0xFF, 0x02, 0xFF, 0x01, 0xFF, 0xFF, 0x00}));
    EXPECT_EQ(kb.FeatureBuffer[0], 0);
    EXPECT_EQ(kb.FeatureBuffer[1], 0xFF);
    EXPECT_EQ(kb.FeatureBuffer[2], 0x02);

    keyboard->FaultsOf().setFails = true;
    EXPECT_EQ(kb.WriteFeature(0, read.data()), 0);
}

// A failed read must not hand over old data. The receive buffer still holds the echo of the erase
// command, so copying it out in spite of the failure would replace the 0x5A pattern.
TEST_F(FlashKeyboardLinkFixture, FailedReadLeavesTheCallersBufferAlone) {
    auto keyboard = AddFlash();
    Enumerate();
    FlashKeyboardLink kb;
    Bytes erase = FlashCommand({0xFF, 0x4D, 0x00, 0x03});
    ASSERT_EQ(kb.WriteFeature(0, erase.data()), 1);
    uint8_t answer[64];
    ASSERT_EQ(kb.ReadFeature(0, answer), 1);  // fills the receive buffer with the echo

    keyboard->FaultsOf().getFails = true;
    uint8_t mine[64];
    std::memset(mine, 0x5A, sizeof mine);
    uint8_t before[65];
    // The receive buffer is compared as well, since a failed read has to leave it as it was.
    std::memcpy(before, kb.FeatureBuffer, sizeof before);
    EXPECT_EQ(kb.ReadFeature(0, mine), 0);
    EXPECT_EQ(Bytes(mine, mine + 64), Bytes(64, 0x5A));
    EXPECT_EQ(Bytes(kb.FeatureBuffer, kb.FeatureBuffer + 65), Bytes(before, before + 65));
}

// Slots 1 and 4 exist but are empty, while 5 and -1 lie outside the table. All four must fail with
// 0 before anything is sent, which the empty output log confirms for the two output reports.
TEST_F(FlashKeyboardLinkFixture, SlotWithoutKeyboardFailsEveryOperation) {
    AddFlash();
    Enumerate();
    FlashKeyboardLink kb;
    uint8_t data[64];
    std::memset(data, 0x11, sizeof data);
    for (int slot : {1, 4, 5, -1}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(kb.SelectProfile(1, slot), 0);
        EXPECT_EQ(kb.RequestStatus(slot), 0);
        EXPECT_EQ(kb.WriteFeature(slot, data), 0);
        EXPECT_EQ(kb.ReadFeature(slot, data), 0);
    }
    // The failed reads used the same buffer, so the 0x11 shows that they wrote nothing to its
    // first byte.
    EXPECT_EQ(data[0], 0x11);
    EXPECT_TRUE(Logged(Op::SetOutput).empty());
}

// A report the keyboard did not take is a failed exchange: the keyboard
// neither changed nor answered, and the next fetch would only give the
// answer to the request before it.
TEST_F(FlashKeyboardLinkFixture, ARequestNotTakenFailsAndChangesNothing) {
    auto keyboard = AddFlash();
    // Sector 3 gets some content because erasing an already empty sector would change nothing, and
    // an erase that slipped through would go unnoticed.
    keyboard->LoadFlash(0x3000, {0x80, 0x41, 0x62});
    Enumerate();
    FlashKeyboardLink kb;
    const Bytes erase = FlashCommand({0xFF, 0x4D, 0x00, 0x03});
    struct Case {
        const char* name;
        Op op;
        // A std::function is used because these lambdas capture the link and the erase command,
        // which a plain function pointer cannot hold.
        std::function<int()> send;
    } cases[] = {
        {"select profile", Op::SetOutput, [&] { return kb.SelectProfile(3, 0); }},
        {"ask for the state", Op::SetOutput, [&] { return kb.RequestStatus(0); }},
        {"erase a sector", Op::SetFeature, [&] { return kb.WriteFeature(0, erase.data()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The state is recorded afresh in each row, because the second send of a row succeeds and
        // really changes the keyboard: the first row, for example, leaves profile 3 active.
        const std::vector<uint8_t> flash = keyboard->Flash();
        const int profile = keyboard->ActiveProfile();
        const int reports = keyboard->ReportsSent();
        const int commands = keyboard->CommandsSeen();
        // The fault hits one request of the given kind only. The first send therefore fails and
        // the second goes through, which shows that a failure does not block the link.
        keyboard->AddRequestFault(sim::RequestFault::Once(c.op, sim::FaultAction::Fail));
        EXPECT_EQ(c.send(), 0);
        EXPECT_TRUE(keyboard->Flash() == flash);
        EXPECT_EQ(keyboard->ActiveProfile(), profile);
        EXPECT_EQ(keyboard->ReportsSent(), reports);
        // An unchanged command count shows that the failed request never reached the keyboard,
        // rather than arriving there and having no effect.
        EXPECT_EQ(keyboard->CommandsSeen(), commands);
        EXPECT_EQ(c.send(), 1) << "the next one goes out";
    }
}
