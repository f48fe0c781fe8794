/*
 * Checks how injected request faults change what a host sees and what an emulated HID device
 * receives. Requests go through a handle opened on the simulated backend, and a fault added to the
 * device can stop one, leave it without an answer, alter the reply or pull the plug. The echo
 * device records the sets that get through and answers a get with the latest, so comparing the
 * host's results with that record shows where a request ended. The fixture builds the clock,
 * backend, device and handle afresh for each test, while faults and recorded sets carry over
 * between steps within one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "TestMice.h"
#include "platform/Clock.h"
#include "platform/hid/Hid.h"

using sim::FaultAction;
using sim::Op;
using sim::RequestFault;

namespace {

// A device that remembers what it was asked and answers a get with the last
// set it took, so a test sees whether a request reached it.
class EchoDevice : public sim::Emulator {
public:
    EchoDevice() { AddInterface(0x1234, 0x5678, 0, 0, 0xFF00, 1, 4, 4, 4, "echo"); }
    // Keeps the whole buffer, leading byte included, so the command of a recorded set is at index
    // 1.
    bool OnSetFeature(int, const uint8_t* buf, size_t len) override {
        taken.emplace_back(buf, buf + len);
        return true;
    }
    bool OnSetOutput(int i, const uint8_t* buf, size_t len) override { return OnSetFeature(i, buf, len); }
    bool OnWrite(int i, const uint8_t* buf, size_t len) override { return OnSetFeature(i, buf, len); }
    bool OnGetFeature(int, uint8_t* buf, size_t len) override {
        if (taken.empty()) return false;
        // Copies no more than the shorter of the two lengths; bytes of a longer buffer past the
        // recorded set are left as they were.
        std::memcpy(buf, taken.back().data(), std::min(len, taken.back().size()));
        return true;
    }
    std::vector<std::vector<uint8_t>> taken;
};

// Member order matters: the backend is installed before the handle is opened through
// CurrentBackend(), and destruction in reverse releases the handle while the backend is still in
// place.
struct RequestFaults : ::testing::Test {
    platform::VirtualClock clock;
    platform::ScopedClock useClock{clock};
    sim::SimBackend backend;
    hid::ScopedBackend useBackend{backend};
    std::shared_ptr<EchoDevice> device = backend.Add(std::make_shared<EchoDevice>());
    hid::DevicePtr handle = hid::CurrentBackend().Open(device->Interfaces()[0].info.path);

    bool Set(uint8_t command) {
        const uint8_t report[4] = {0, command, 0, 0};
        return handle->SetFeature(report, sizeof report);
    }
    // The command byte a get answers with, or -1 when the get fails.
    int Get() {
        // Zeroed first, so a get that succeeds without filling in a command reads as 0, distinct
        // from the -1 of a failed get.
        uint8_t reply[4] = {};
        return handle->GetFeature(reply, sizeof reply) ? reply[1] : -1;
    }
};

}  // namespace

TEST_F(RequestFaults, FailedSetsNeverReachTheDeviceAndCountAsTheyAreAsked) {
    struct Case {
        const char* name;
        RequestFault fault;
        std::vector<bool> expected;  // results of sets with commands 1, 2, 1, 2, 1, 2
    } cases[] = {
        {"first set", RequestFault::Once(Op::SetFeature, FaultAction::Fail), {false, true, true, true, true, true}},
        {"by leading bytes",
         RequestFault::Once(Op::SetFeature, FaultAction::Fail, {0, 2}),
         {true, false, true, true, true, true}},
        {"second match from now",
         RequestFault::Once(Op::SetFeature, FaultAction::Fail, {0, 1}, 2),
         {true, true, false, true, true, true}},
        {"twice",
         [] {
             // Command 2 is sent at positions 1, 3 and 5; with two uses the fault stops the first
             // two and lets the last through.
             auto f = RequestFault::Once(Op::SetFeature, FaultAction::Fail, {0, 2});
             f.times = 2;
             return f;
         }(),
         {true, false, true, false, true, true}},
        {"always",
         RequestFault::Always(Op::SetFeature, FaultAction::Fail, {0, 1}),
         {false, true, false, true, false, true}},
        {"another kind", RequestFault::Always(Op::SetOutput, FaultAction::Fail), {true, true, true, true, true, true}},
    };
    for (auto& c : cases) {
        // The cases share one device, so a leftover fault or recorded set would spoil the next
        // case's counts.
        device->ClearRequestFaults();
        device->taken.clear();
        int id = device->AddRequestFault(c.fault);
        std::vector<bool> results;
        size_t expectedTaken = 0;
        for (int i = 0; i < 6; ++i) {
            results.push_back(Set(static_cast<uint8_t>(1 + i % 2)));
            if (c.expected[i]) ++expectedTaken;
        }
        EXPECT_EQ(results, c.expected) << c.name;
        EXPECT_EQ(device->taken.size(), expectedTaken) << c.name;
        // A hit is a request the fault acted on, not one it merely matched: "second match from
        // now" lets the first command 1 pass and stops the next, giving 5 taken and 1 hit.
        EXPECT_EQ(device->FaultHits(id), static_cast<int>(6 - expectedTaken)) << c.name;
    }
}

TEST_F(RequestFaults, AGetIsPickedByTheRequestBeforeIt) {
    // The bytes {0, 2} are compared with the last set, not with the get's own buffer, so the get
    // after command 1 passes and leaves the fault unspent.
    device->AddRequestFault(RequestFault::Once(Op::GetFeature, FaultAction::Fail, {0, 2}));
    ASSERT_TRUE(Set(1));
    EXPECT_EQ(Get(), 1);
    ASSERT_TRUE(Set(2));
    EXPECT_EQ(Get(), -1);
    EXPECT_EQ(Get(), 2) << "a fault that acted once is spent";
}

TEST_F(RequestFaults, AnUnansweredRequestIsTakenButTheDeviceNeverAnswersIt) {
    ASSERT_TRUE(Set(1));
    device->AddRequestFault(RequestFault::Once(Op::SetFeature, FaultAction::Unanswered));
    EXPECT_TRUE(Set(2)) << "the host sees its request go out";
    // Still only command 1: the device never saw command 2, yet its old reply must not surface as
    // the answer to it.
    EXPECT_EQ(device->taken.size(), 1u);
    EXPECT_EQ(Get(), 0) << "no reply, and never the one before";
    EXPECT_EQ(Get(), 0);
    ASSERT_TRUE(Set(3));
    EXPECT_EQ(Get(), 3) << "the next request is answered again";

    // Here the get itself goes unanswered, so only that one reads 0; the device still holds
    // command 3 for the next.
    device->AddRequestFault(RequestFault::Once(Op::GetFeature, FaultAction::Unanswered));
    EXPECT_EQ(Get(), 0);
    EXPECT_EQ(Get(), 3);
}

TEST_F(RequestFaults, AnUnansweredMouseReportsBusy) {
    auto mouse =
        backend.Add(std::make_shared<testsupport::FixedReplyMouse>(testsupport::MouseOf(sim::MouseFamily::Command)));
    hid::DevicePtr m = hid::CurrentBackend().Open(mouse->MousePath());
    mouse->AddRequestFault(RequestFault::Once(Op::SetFeature, FaultAction::Unanswered));
    const uint8_t request[9] = {0, 0x05, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_TRUE(m->SetFeature(request, sizeof request));
    uint8_t reply[9] = {};
    ASSERT_TRUE(m->GetFeature(reply, sizeof reply));
    // Unlike the echo device's zeros, this mouse's unanswered reply carries 0x80 in byte 1, with
    // the seven bytes after it zero.
    EXPECT_EQ(reply[1], 0x80);
    EXPECT_EQ(std::vector<uint8_t>(reply + 2, reply + 9), std::vector<uint8_t>(7, 0));
}

TEST_F(RequestFaults, AnUnansweredReadTimesOutAndLeavesTheReportQueued) {
    device->PushInputReport(0, {0, 9, 9, 9});
    device->AddRequestFault(RequestFault::Once(Op::Read, FaultAction::Unanswered));
    uint8_t buf[4] = {};
    size_t got = 0;
    EXPECT_EQ(handle->Read(buf, sizeof buf, 50, &got), hid::ReadResult::Timeout);
    EXPECT_EQ(got, 0u);
    // The same report arrives now, since the timed-out read did not consume it.
    EXPECT_EQ(handle->Read(buf, sizeof buf, 50, &got), hid::ReadResult::Ok);
    EXPECT_EQ(buf[1], 9);

    device->AddRequestFault(RequestFault::Once(Op::Read, FaultAction::Fail));
    device->PushInputReport(0, {0, 8, 8, 8});
    EXPECT_EQ(handle->Read(buf, sizeof buf, 50, &got), hid::ReadResult::Failed);
}

TEST_F(RequestFaults, UnplugAfterTakesTheRequestThenThePlugIsPulled) {
    int unplugged = 0;
    device->SetUnplugHandler([&] { ++unplugged; });
    device->AddRequestFault(RequestFault::Once(Op::SetFeature, FaultAction::UnplugAfter, {0, 2}));
    ASSERT_TRUE(Set(1));
    EXPECT_TRUE(Set(2)) << "the request itself went through";
    // Both sets were recorded, so the unplugging comes after the device has handled the matching
    // request.
    EXPECT_EQ(device->taken.size(), 2u);
    EXPECT_EQ(unplugged, 1);
    EXPECT_FALSE(device->Plugged());
    EXPECT_FALSE(Set(3));
    EXPECT_EQ(Get(), -1);
    uint8_t buf[4];
    // A read on the old handle reports Gone, not the Failed of an injected failure, and a null
    // length pointer is accepted.
    EXPECT_EQ(handle->Read(buf, sizeof buf, 0, nullptr), hid::ReadResult::Gone);
    EXPECT_EQ(hid::CurrentBackend().Open(device->Interfaces()[0].info.path), nullptr);
}

TEST_F(RequestFaults, AWrongAnswerIsLaidOverTheReplyOfTheGetItPicks) {
    // The last argument picks the second get after command 2: byte 1 of that reply turns from 2 to
    // 7, while the gets on either side echo 2.
    device->AddRequestFault(RequestFault::Answer({0, 2}, {0, 7}, 2));
    ASSERT_TRUE(Set(2));
    EXPECT_EQ(Get(), 2) << "the first get after the request is not the second";
    EXPECT_EQ(Get(), 7);
    EXPECT_EQ(Get(), 2) << "spent";
}

// A long run keeps only the latest requests, in order, and says how many
// made room for them.
TEST_F(RequestFaults, TheLogKeepsTheLatestRequestsUpToItsCapacity) {
    sim::RequestLog& log = backend.Log();
    log.Clear();
    log.SetCapacity(3);
    for (uint8_t command = 1; command <= 5; ++command) ASSERT_TRUE(Set(command));
    std::vector<int> kept;
    for (const sim::LogEntry& e : log.Entries()) kept.push_back(e.bytes.at(1));
    EXPECT_EQ(kept, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(log.Dropped(), 2u);

    log.SetCapacity(1);  // a smaller bound drops the oldest at once
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].bytes.at(1), 5);
    // The count adds up across capacity changes: commands 1 and 2 went earlier, 3 and 4 with the
    // smaller bound.
    EXPECT_EQ(log.Dropped(), 4u);
}
