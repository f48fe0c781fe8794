#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>

#include "hidraw/Descriptors.h"
#include "hidraw/FakeNodes.h"
#include "platform/Clock.h"
#include "platform/hidraw/HidrawBackend.h"
#include "platform/qt/VendorInput.h"
#include "sim/SimBackend.h"

using Bytes = std::vector<uint8_t>;
using platform::VendorReport;

namespace {

void Settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// A holtek-like keyboard: block interface FF00/FF00 and profile reports on FF01/1.
std::shared_ptr<sim::Emulator> Keyboard(sim::SimBackend& backend) {
    auto kb = backend.Add(std::make_shared<sim::Emulator>());
    kb->AddInterface(0x3A5D, 0x0C7A, 0, 0, 0xFF00, 0xFF00, 65, 65, 9, "Keyboard");
    kb->AddInterface(0x3A5D, 0x0C7A, 1, 0, 0xFF01, 0x01, 6, 0, 0, "Keyboard");
    return kb;
}

struct SimFixture : ::testing::Test {
    platform::VirtualClock clock;
    platform::ScopedClock useClock{clock};
    sim::SimBackend backend;
    hid::ScopedBackend useBackend{backend};
    platform::VendorInput registry;
    QObject window;
    std::vector<VendorReport> seen;

    void Listen(uint16_t page, uint16_t usage, QObject* target = nullptr) {
        registry.Register(page, usage, target ? target : &window, [this](const VendorReport& r) { seen.push_back(r); });
    }
};

}  // namespace

TEST_F(SimFixture, ReportsOfTheRegisteredCollectionReachTheWindow) {
    auto kb = Keyboard(backend);
    Listen(0xFF01, 0x01);
    EXPECT_EQ(registry.ReadPaths(), (std::vector<std::string>{kb->Interfaces()[1].info.path}));

    kb->PushInputReport(1, {3, 0, 0xB0, 4, 0, 0});
    kb->PushInputReport(0, Bytes(65, 0x11));  // the block interface's: not registered
    Settle();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].bytes, (Bytes{3, 0, 0xB0, 4, 0, 0}));
    EXPECT_EQ(seen[0].usagePage, 0xFF01);
    EXPECT_EQ(seen[0].usage, 0x01);
    EXPECT_EQ(seen[0].deviceName, kb->Interfaces()[1].info.path);
    EXPECT_EQ(kb->Interfaces()[0].inputReports.size(), 1u);  // left for whoever reads the blocks
}

TEST_F(SimFixture, DevicesArrivingAndLeavingAreFollowed) {
    Listen(0xFF03, 0x01);
    Listen(0xFF23, 0x01);
    EXPECT_TRUE(registry.ReadPaths().empty());

    auto mouse = backend.Add(std::make_shared<sim::Emulator>());
    mouse->AddInterface(0x3A5C, 0xE1B7, 0, 0, 0x01, 0x02, 5, 0, 9, "Mouse");
    mouse->AddInterface(0x3A5C, 0xE1B7, 1, 0, 0xFF23, 0x01, 13, 0, 0, "Mouse");
    backend.Announce(mouse, hid::DeviceChange::Arrival);
    ASSERT_EQ(registry.ReadPaths().size(), 1u);

    Bytes status = {0x0B, 0x0C, 2, 0, 0, 1, 0, 0, 0, 0, 0, 0x06, 0};
    mouse->PushInputReport(1, status);
    Settle();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].usagePage, 0xFF23);
    EXPECT_EQ(seen[0].bytes, status);

    backend.Remove(mouse);
    backend.Announce(mouse, hid::DeviceChange::Removal);
    EXPECT_TRUE(registry.ReadPaths().empty());
}

TEST_F(SimFixture, OneTargetPerUsageAndNoneAfterItsWindowCloses) {
    auto kb = Keyboard(backend);
    auto first = std::make_unique<QObject>();
    std::vector<VendorReport> firstSeen;
    registry.Register(0xFF01, 0x01, first.get(), [&](const VendorReport& r) { firstSeen.push_back(r); });
    Listen(0xFF01, 0x01);  // the usage moves to the second window
    kb->PushInputReport(1, {3, 0, 0xB0, 1, 0, 0});
    Settle();
    EXPECT_TRUE(firstSeen.empty());
    EXPECT_EQ(seen.size(), 1u);

    first.reset();  // closing the first window changes nothing for the second
    EXPECT_EQ(registry.ReadPaths().size(), 1u);

    auto second = std::make_unique<QObject>();
    Listen(0xFF01, 0x01, second.get());
    second.reset();
    EXPECT_TRUE(registry.ReadPaths().empty());
    kb->PushInputReport(1, {3, 0, 0xB0, 2, 0, 0});
    Settle();
    EXPECT_EQ(seen.size(), 1u);
}

// A holtek-like keyboard on one hidraw node (blocks and profile reports),
// with the registry listening to its profile reports.
struct VendorInputOverHidraw : ::testing::Test {
    platform::VirtualClock clock;
    platform::ScopedClock useClock{clock};
    fakes::FakeSysfs sysfs;
    fakes::FakeOpener::State nodes;
    std::unique_ptr<hidraw::HidrawBackend> backendPtr = MakeBackend();
    hidraw::HidrawBackend& backend = *backendPtr;
    hid::ScopedBackend useBackend{backend};
    platform::VendorInput registry;
    QObject window;
    std::vector<VendorReport> seen;

    std::unique_ptr<hidraw::HidrawBackend> MakeBackend() {
        sysfs.AddUsbDevice("1-5", "3a5d", "0c7a", "Keyboard", 2);
        sysfs.AddNode("1-5", 1, "hidraw2", fixtures::BlocksAndProfiles);
        return std::make_unique<hidraw::HidrawBackend>(hidraw::MakeSysfsSource(sysfs.Root()),
                                                       std::make_unique<fakes::FakeOpener>(nodes));
    }
    void SetUp() override {
        registry.Register(0xFF01, 0x01, &window, [this](const VendorReport& r) { seen.push_back(r); });
    }
};

TEST_F(VendorInputOverHidraw, ARequestOnTheSameNodeKeepsItsReply) {
    ASSERT_EQ(registry.ReadPaths().size(), 1u);

    auto list = backend.Enumerate();
    ASSERT_EQ(list.size(), 2u);
    auto blocks = backend.Open(list[0].path);  // the request's own handle
    ASSERT_TRUE(blocks);
    ASSERT_EQ(nodes.opened.size(), 1u);  // one node, shared

    // The request sent its command; the keyboard answers with a profile
    // report first and the block after it, before the event loop runs.
    int device = nodes.peers.at("/dev/hidraw2");
    fakes::Send(device, {3, 0, 0xB0, 5, 0, 0});
    Bytes block(65, 0x77);
    block[0] = 4;
    fakes::Send(device, block);

    uint8_t buf[65];
    size_t got = 0;
    ASSERT_EQ(blocks->Read(buf, sizeof buf, 0, &got), hid::ReadResult::Ok);
    EXPECT_EQ(Bytes(buf, buf + got), block);

    Settle();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].bytes, (Bytes{3, 0, 0xB0, 5, 0, 0}));
    EXPECT_EQ(seen[0].deviceName, list[1].path);

    // Straight from the node too, when nobody else reads.
    fakes::Send(device, {3, 0, 0xB0, 1, 0, 0});
    Settle();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].bytes[3], 1);
    EXPECT_EQ(blocks->Read(buf, sizeof buf, 0, &got), hid::ReadResult::Timeout);
}

TEST_F(VendorInputOverHidraw, AKeyboardPluggedInAgainWhileTheLoopWasBusyIsReadAgain) {
    ASSERT_EQ(nodes.opened.size(), 1u);

    // Unplugged and plugged in again at the same port (same node, same path)
    // before the event loop ran: both notices come while the collection is
    // listed, so they leave the reader of the old node in place.
    close(nodes.peers.at("/dev/hidraw2"));
    nodes.peers.erase("/dev/hidraw2");
    hid::RaiseDeviceNotice({hid::DeviceChange::Removal, hid::DeviceClass::HidInterface, "/dev/hidraw2"});
    hid::RaiseDeviceNotice({hid::DeviceChange::Arrival, hid::DeviceClass::HidInterface, "/dev/hidraw2"});

    // The old node tells it is gone; the collection is read on the new one.
    Settle();
    ASSERT_EQ(nodes.opened.size(), 2u);
    EXPECT_EQ(registry.ReadPaths().size(), 1u);
    fakes::Send(nodes.peers.at("/dev/hidraw2"), {3, 0, 0xB0, 3, 0, 0});
    Settle();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].bytes[3], 3);
}
