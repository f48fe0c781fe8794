#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include "hidraw/Descriptors.h"
#include "hidraw/FakeNodes.h"
#include "platform/hidraw/NodeHub.h"

using Bytes = std::vector<uint8_t>;
using hid::ReadResult;

namespace {

// A hub on one end of a socket pair; the test plays the device at the other.
struct HubFixture : ::testing::Test {
    int device = -1;
    std::unique_ptr<hidraw::NodeHub> hub;

    void Make(const Bytes& descriptor) {
        int pair[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair), 0);
        device = pair[1];
        auto p = hidraw::ParseReportDescriptor(descriptor);
        ASSERT_TRUE(p.ok) << p.error;
        hub = std::make_unique<hidraw::NodeHub>(pair[0], p.info, "hidraw1");
    }
    void TearDown() override {
        hub.reset();
        if (device >= 0) close(device);
    }
    ReadResult Read(int handle, Bytes& out, std::string* error = nullptr) {
        uint8_t buf[128];
        size_t got = 0;
        ReadResult r = hub->Read(handle, buf, sizeof buf, 0, &got, error);
        out.assign(buf, buf + got);
        return r;
    }
};

Bytes Block(uint8_t fill) {
    Bytes b(65, fill);
    b[0] = 4;
    return b;
}

}  // namespace

TEST_F(HubFixture, AWaitingRequestKeepsItsReplyAndTheReaderKeepsItsReport) {
    Make(fixtures::BlocksAndProfiles);
    const int request = hub->Attach(0);  // waits for a 64-byte block
    const int reader = hub->Attach(1);   // the profile reports' reader
    int readerWoken = 0;
    hub->SetCallback(reader, [&] { ++readerWoken; });

    // The profile report comes first, then the block the request waits for.
    fakes::Send(device, {3, 0, 0xB0, 2, 0, 0});
    fakes::Send(device, Block(0x5A));

    Bytes got;
    ASSERT_EQ(Read(request, got), ReadResult::Ok);
    EXPECT_EQ(got, Block(0x5A));
    EXPECT_EQ(readerWoken, 1);  // its report was queued while the request read
    ASSERT_EQ(Read(reader, got), ReadResult::Ok);
    EXPECT_EQ(got, (Bytes{3, 0, 0xB0, 2, 0, 0}));
    EXPECT_EQ(Read(reader, got), ReadResult::Timeout);
    EXPECT_EQ(Read(request, got), ReadResult::Timeout);
}

TEST_F(HubFixture, EveryHandleOfACollectionGetsItsOwnCopy) {
    Make(fixtures::BlocksAndProfiles);
    const int first = hub->Attach(1);
    const int second = hub->Attach(1);
    fakes::Send(device, {3, 1, 0xB0, 4, 0, 0});
    Bytes a, b;
    ASSERT_EQ(Read(first, a), ReadResult::Ok);
    ASSERT_EQ(Read(second, b), ReadResult::Ok);
    EXPECT_EQ(a, b);

    // Once detached, a handle's reports are no longer kept.
    hub->Detach(second);
    EXPECT_EQ(Read(second, b), ReadResult::Failed);
}

TEST_F(HubFixture, AHandleThatDoesNotReadKeepsOnlyTheNewestReports) {
    Make(fixtures::BlocksAndProfiles);
    const int idle = hub->Attach(1);
    const int busy = hub->Attach(0);
    Bytes got;
    for (int i = 0; i < 70; ++i) {
        fakes::Send(device, {3, static_cast<uint8_t>(i), 0, 0, 0, 0});
        Read(busy, got);  // moves the report into the idle handle's queue
    }
    int count = 0;
    ASSERT_EQ(Read(idle, got), ReadResult::Ok);
    EXPECT_EQ(got[1], 70 - hidraw::NodeHub::QueueLimit);
    while (Read(idle, got) == ReadResult::Ok) ++count;
    EXPECT_EQ(count + 1, int(hidraw::NodeHub::QueueLimit));
}

TEST_F(HubFixture, ShortReportIsAnErrorOfItsCollectionOnly) {
    Make(fixtures::BlocksAndProfiles);
    const int blocks = hub->Attach(0);
    const int profiles = hub->Attach(1);
    fakes::Send(device, {4, 1, 2, 3});  // 3 of 64 bytes
    fakes::Send(device, {3, 0, 0xB0, 1, 0, 0});
    Bytes got;
    std::string error;
    EXPECT_EQ(Read(blocks, got, &error), ReadResult::Failed);
    EXPECT_EQ(error, "hidraw1: short input report 0x04: 3 of 64 bytes");
    EXPECT_EQ(Read(profiles, got), ReadResult::Ok);
    fakes::Send(device, Block(1));
    EXPECT_EQ(Read(blocks, got), ReadResult::Ok);
}

TEST_F(HubFixture, UnpluggedNodeIsGoneNotTimedOut) {
    Make(fixtures::MouseUnnumbered);
    const int mouse = hub->Attach(0);
    fakes::Send(device, {1, 0, 0, 0});
    close(device);  // the device goes away
    device = -1;
    Bytes got;
    // What came before is still handed over, then the node is gone for good.
    EXPECT_EQ(Read(mouse, got), ReadResult::Ok);
    EXPECT_EQ(got, (Bytes{0, 1, 0, 0, 0}));
    std::string error;
    EXPECT_EQ(Read(mouse, got, &error), ReadResult::Gone);
    EXPECT_EQ(error, "hidraw1: the device is gone");
    EXPECT_TRUE(hub->Gone());
}
