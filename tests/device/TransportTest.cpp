/*
 * Exercises the two ways a 9-byte feature request reaches a mouse: the static TransferByPath,
 * which needs only a device path, and TransferByIndex, which works on the table that
 * EnumerateDevices has filled in a MouseLink. Both are held to the same sequence of polling until
 * the mouse is idle, sending, waiting and polling for the reply. The tests then compare the return
 * value, the reply buffer and the request log. A simulated backend and a virtual clock take the
 * place of hardware, so polls and sleeps can be counted exactly.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "TestMice.h"
#include "device/MouseLink.h"
#include "platform/Clock.h"

using device::MouseLink;
using sim::MouseFamily;
using sim::Op;
using testsupport::FixedReplyMouse;
using testsupport::MouseOf;

namespace {

// The scoped members are built on the objects declared just above them, so the declaration order
// matters: the clock and the backend are constructed first and destroyed last.
struct TransportFixture : ::testing::Test {
    platform::VirtualClock clock;
    platform::ScopedClock useClock{clock};
    sim::SimBackend backend;
    hid::ScopedBackend useBackend{backend};

    std::shared_ptr<FixedReplyMouse> AddMouse(MouseFamily family) {
        return backend.Add(std::make_shared<FixedReplyMouse>(MouseOf(family)));
    }
    std::vector<std::vector<uint8_t>> Sent() {
        std::vector<std::vector<uint8_t>> out;
        for (const auto& e : backend.Log().Entries(Op::SetFeature)) out.push_back(e.bytes);
        return out;
    }
    // A status poll is a feature get, so this count covers the idle poll before a request as well
    // as the reply poll after it.
    size_t Gets() { return backend.Log().Entries(Op::GetFeature).size(); }
};

}  // namespace

// The check byte is the XOR of bytes 1 to 7 and replaces whatever the caller left in byte 8. In
// the first row 0x05 ^ 0x0F ^ 0x12 gives 0x18; in the second 0x05 ^ 0x10 ^ 0x01 ^ 0x12 gives 0x06
// and the 0x77 is lost. The staging row would come out as 0x08, so finding 0x06 shows that its
// last data byte went out untouched.
TEST_F(TransportFixture, PathFamilyAddsTheCheckByteExceptForStaging) {
    auto mouse = AddMouse(MouseFamily::MemoryImage);
    struct Case {
        std::vector<uint8_t> request;
        uint8_t sentByte8;
    } cases[] = {
        {{0x00, 0x05, 0x00, 0x0F, 0x00, 0x00, 0x00, 0x12, 0x00}, 0x18},
        {{0x00, 0x05, 0x00, 0x10, 0x01, 0x00, 0x00, 0x12, 0x77}, 0x06},
        {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x12, 0x00}, 0x12},
        {{0x00, 0x09, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06}, 0x06},  // staging: byte 8 is data
    };
    for (auto& c : cases) {
        backend.Log().Clear();
        uint8_t reply[9] = {};
        EXPECT_EQ(MouseLink::TransferByPath(mouse->MousePath(), c.request.data(), reply, 0), 1);
        auto sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0][8], c.sentByte8);
        EXPECT_EQ(sent[0].size(), 9u);
    }
    EXPECT_EQ(mouse->BadCheckCount(), 0);
}

// The sleeps are in milliseconds, with the requested wait in the middle. The rules change at a
// wait of 5: by path the sleeps around it grow from 1 and 1 to 2 and 3, by index from none to 1
// and 1. A wait of 0 adds no entry of its own, and -1 leaves only the leading sleep because no
// reply is fetched.
TEST_F(TransportFixture, WaitsFollowTheFamilyRules) {
    auto mouse = AddMouse(MouseFamily::Command);
    MouseLink lib;
    lib.EnumerateDevices();
    ASSERT_EQ(lib.DeviceCount, 1);
    struct Case {
        bool byPath;
        int wait;
        std::vector<int> sleeps;
    } cases[] = {
        {true, 0, {1, 1}},   {true, 4, {1, 4, 1}},  {true, 5, {2, 5, 3}},  {true, 10, {2, 10, 3}},
        {true, -1, {1}},     {false, 0, {}},        {false, 4, {4}},       {false, 5, {1, 5, 1}},
        {false, 10, {1, 10, 1}},
    };
    for (const auto& c : cases) {
        clock.clearSleeps();
        uint8_t pathRequest[9] = {0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x12, 0x00};
        uint8_t indexRequest[9] = {0x00, 0x01, 0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
        uint8_t* request = c.byPath ? pathRequest : indexRequest;
        uint8_t reply[9] = {};
        int r = c.byPath ? MouseLink::TransferByPath(mouse->MousePath(), request, reply, c.wait)
                         : lib.TransferByIndex(0, request, reply, c.wait);
        EXPECT_EQ(r, 1);
        EXPECT_EQ(clock.sleeps(), c.sleeps) << (c.byPath ? "path" : "index") << " wait " << c.wait;
    }
}

// Both transports give up after 40 ms: 21 polls with 20 gaps of 2 ms by path, 41 polls with 40
// gaps of 1 ms by index. There is no sleep after the last poll, hence polls - 1 below.
TEST_F(TransportFixture, BusyDeviceMakesBothTransportsGiveUpWithoutSending) {
    auto mouse = AddMouse(MouseFamily::Command);
    MouseLink lib;
    lib.EnumerateDevices();
    ASSERT_EQ(lib.DeviceCount, 1);
    mouse->FaultsOf().neverReady = true;
    struct Case {
        bool byPath;
        size_t polls;
        int pollGap;
    } cases[] = {{true, 21, 2}, {false, 41, 1}};
    for (const auto& c : cases) {
        backend.Log().Clear();
        clock.clearSleeps();
        uint8_t request[9] = {0x00, 0x01, 0x07, 0, 0, 0, 0, 0, 0};
        uint8_t reply[9] = {9, 9, 9, 9, 9, 9, 9, 9, 9};
        int r = c.byPath ? MouseLink::TransferByPath(mouse->MousePath(), request, reply, 0)
                         : lib.TransferByIndex(0, request, reply, 0);
        EXPECT_EQ(r, 0);
        EXPECT_EQ(Gets(), c.polls);
        EXPECT_TRUE(Sent().empty());
        EXPECT_EQ(clock.sleeps(), std::vector<int>(c.polls - 1, c.pollGap));
        // A failure in the busy poll leaves the reply buffer untouched.
        EXPECT_EQ(reply[2], 9);
    }
}

TEST_F(TransportFixture, ShortBusySpellIsWaitedOut) {
    auto mouse = AddMouse(MouseFamily::MemoryImage);
    // Twenty busy answers are the most the path transport can wait out, since its 21st poll is the
    // last one.
    mouse->FaultsOf().busyPolls = 20;
    uint8_t request[9] = {0x00, 0x04, 0x00, 0, 0, 0, 0, 0x12, 0};
    uint8_t reply[9] = {};
    EXPECT_EQ(MouseLink::TransferByPath(mouse->MousePath(), request, reply, 10), 1);
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(TransportFixture, NegativeWaitSendsAndReturnsAtOnce) {
    auto mouse = AddMouse(MouseFamily::MemoryImage);
    uint8_t request[9] = {0x00, 0x05, 0x01, 0x10, 0x00, 0x00, 0x33, 0x12, 0};
    // Filled with 5 so that a write to the reply buffer would show; with a negative wait a return
    // of 1 says only that the request was sent.
    uint8_t reply[9] = {5, 5, 5, 5, 5, 5, 5, 5, 5};
    backend.Log().Clear();
    EXPECT_EQ(MouseLink::TransferByPath(mouse->MousePath(), request, reply, -1), 1);
    auto entries = backend.Log().Entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().op, Op::SetFeature);  // nothing read after the send
    for (uint8_t b : reply) EXPECT_EQ(b, 5);
}

TEST_F(TransportFixture, IndexReplyNeedsBit6AndBothTransportsClearBits6And7) {
    auto mouse = AddMouse(MouseFamily::Command);
    MouseLink lib;
    lib.EnumerateDevices();
    ASSERT_EQ(lib.DeviceCount, 1);

    // 0x5A has bit 6 set, so getting it back whole shows that the status byte alone is masked, not
    // the data.
    mouse->fixed[2] = 0x5A;
    uint8_t request[9] = {0x00, 0x01, 0x07, 0, 0, 0, 0, 0, 0};
    uint8_t reply[9] = {};
    ASSERT_EQ(lib.TransferByIndex(0, request, reply, 0), 1);
    EXPECT_EQ(reply[1], 0);  // the emulator's 0x40 was cleared
    EXPECT_EQ(reply[2], 0x5A);

    // A command mouse marks its answer to a path-family request with 0x40
    // as well; the path transport hands it back cleared too.
    uint8_t identity[9] = {0x00, 0x00, 0x02, 0, 0, 0, 0, 0x12, 0};
    uint8_t pathReply[9] = {};
    ASSERT_EQ(MouseLink::TransferByPath(mouse->MousePath(), identity, pathReply, 10), 1);
    EXPECT_EQ(pathReply[1], 0);
    EXPECT_EQ(pathReply[2], 0x10);  // the identity reply's first byte

    // The mouse now reports ready without 0x40, which the index transport does not accept as a
    // reply: it polls on to its limit and fails.
    mouse->FaultsOf().readyWithoutBit6 = true;
    backend.Log().Clear();
    uint8_t reply2[9] = {};
    EXPECT_EQ(lib.TransferByIndex(0, request, reply2, 0), 0);
    EXPECT_EQ(Gets(), 1u + 201u);  // one idle poll, then the whole reply poll
}

TEST_F(TransportFixture, OpenFailureAndMissingCapsFailThePathTransport) {
    auto mouse = AddMouse(MouseFamily::MemoryImage);
    uint8_t request[9] = {0x00, 0x04, 0x00, 0, 0, 0, 0, 0x12, 0};
    uint8_t reply[9] = {};
    mouse->FaultsOf().openFails = true;
    EXPECT_EQ(MouseLink::TransferByPath(mouse->MousePath(), request, reply, 0), 0);
    mouse->FaultsOf().openFails = false;
    mouse->FaultsOf().capsFail = true;
    EXPECT_EQ(MouseLink::TransferByPath(mouse->MousePath(), request, reply, 0), 0);
    EXPECT_TRUE(Sent().empty());
    MouseLink lib;
    EXPECT_EQ(lib.TransferByIndex(3, request, reply, 0), 0);  // an empty entry fails at opening
    EXPECT_EQ(lib.TransferByIndex(25, request, reply, 0), 0);
}

// Which failures count as the mouse refusing: only a request it did not
// take after it had answered that it was ready. A mouse that stays busy,
// never readies its reply, cannot be opened or is gone did not answer. Each
// row follows one that refused, so the next failure tells anew.
TEST_F(TransportFixture, OnlyARequestNotTakenAfterTheReadyPollCountsAsRefused) {
    struct Case {
        const char* what;
        std::function<void(sim::Emulator&)> fault;
        bool refused;
    } cases[] = {
        {"a request not taken",
         [](sim::Emulator& m) { m.AddRequestFault(sim::RequestFault::Once(Op::SetFeature, sim::FaultAction::Fail)); },
         true},
        {"a busy mouse", [](sim::Emulator& m) { m.FaultsOf().neverReady = true; }, false},
        {"a reply never ready",
         [](sim::Emulator& m) {
             m.AddRequestFault(sim::RequestFault::Once(Op::SetFeature, sim::FaultAction::Unanswered));
         },
         false},
        {"a mouse that cannot be opened", [](sim::Emulator& m) { m.FaultsOf().openFails = true; }, false},
        {"a mouse pulled out", [](sim::Emulator& m) { m.SetPlugged(false); }, false},
    };
    for (const bool byPath : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(byPath ? "by path, " : "by index, ") + c.what);
            // A new mouse per row keeps lasting faults such as neverReady or openFails out of the
            // next one.
            for (const sim::EmulatorPtr& d : backend.Devices()) backend.Remove(d);
            auto mouse = AddMouse(byPath ? MouseFamily::MemoryImage : MouseFamily::Command);
            MouseLink lib;
            lib.EnumerateDevices();
            ASSERT_EQ(lib.DeviceCount, 1);
            const auto exchange = [&] {
                uint8_t request[9] = {0x00, byPath ? uint8_t(0x04) : uint8_t(0x01), 0x07, 0, 0, 0, 0, 0x12, 0};
                uint8_t reply[9] = {};
                return byPath ? MouseLink::TransferByPath(mouse->MousePath(), request, reply, 10)
                              : lib.TransferByIndex(0, request, reply, 10);
            };
            // This first refusal sets the flag to true, so a row that expects false passes only if
            // its own failure resets it.
            mouse->AddRequestFault(sim::RequestFault::Once(Op::SetFeature, sim::FaultAction::Fail));
            ASSERT_EQ(exchange(), 0);
            ASSERT_TRUE(MouseLink::LastFailureRefused());
            c.fault(*mouse);
            // The count is static and runs on from row to row, so only the difference is checked:
            // one failed exchange adds exactly one.
            const int failed = MouseLink::FailedExchanges();
            EXPECT_EQ(exchange(), 0);
            EXPECT_EQ(MouseLink::FailedExchanges(), failed + 1);
            EXPECT_EQ(MouseLink::LastFailureRefused(), c.refused);
        }
}
