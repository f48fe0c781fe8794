/*
 * Runs the hidraw backend against a fake sysfs tree and checks what it lists, opens, reads and
 * writes. The tree feeds Enumerate, whose records carry Windows-style paths. A test hands one of
 * those paths to Open, which asks the node opener for a descriptor, and the test plays the device
 * on the other end of the socket pair. The fixture's state is shared with the backend: errors
 * queued per node make opens fail, and a virtual clock records the waits. Most tests pick records
 * by index, so they depend on the order in which the fixture's nodes are listed.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "device/DeviceNumbers.h"
#include "hidraw/Descriptors.h"
#include "hidraw/FakeNodes.h"
#include "platform/Clock.h"
#include "platform/StrToInt.h"
#include "platform/hid/DeviceNotices.h"
#include "platform/hidraw/HidrawBackend.h"

using Bytes = std::vector<uint8_t>;

namespace {

// The Windows interface class GUID for HID devices, which ends each path expected here.
const std::string Guid = "#{4d1e55b2-f16f-11cf-88cb-001111000030}";

// The opener keeps a reference to `nodes`, so a backend must not outlive the fixture. Backends are
// locals of the test bodies and go first.
struct HidrawFixture : ::testing::Test {
    platform::VirtualClock clock;
    platform::ScopedClock useClock{clock};
    fakes::FakeSysfs sysfs;
    fakes::FakeOpener::State nodes;

    // Gives five records in this order: 0 is the mouse, 1 to 3 are the collections of hidraw1, and
    // 4 is the single-interface keyboard. Changing a node or its descriptor here shifts the
    // indices used in the tests below.
    void SetUp() override {
        // A composite mouse: the mouse itself, and a keyboard interface with
        // three collections.
        sysfs.AddUsbDevice("1-4.2", "3a5c", "e1b7", "KAVRO Gaming Mouse", 2);
        sysfs.AddNode("1-4.2", 0, "hidraw0", fixtures::MouseUnnumbered);
        sysfs.AddNode("1-4.2", 1, "hidraw1", fixtures::KeyboardNumbered);
        // A keyboard with one interface only: no "&mi_nn" in its path.
        sysfs.AddUsbDevice("1-5", "3a5d", "0c7a", "Keyboard", 1);
        sysfs.AddNode("1-5", 0, "hidraw2", fixtures::Vendor64);
    }

    // Builds a new backend on each call, while the tree and the opener's state stay those of the
    // fixture. Nodes added to the tree before Enumerate are therefore seen.
    std::unique_ptr<hidraw::HidrawBackend> Backend() {
        return std::make_unique<hidraw::HidrawBackend>(hidraw::MakeSysfsSource(sysfs.Root()),
                                                       std::make_unique<fakes::FakeOpener>(nodes));
    }
};

}  // namespace

TEST_F(HidrawFixture, OneRecordPerCollectionWithWindowsPaths) {
    auto backend = Backend();
    auto list = backend->Enumerate();
    struct Expect {
        std::string path;
        // An interface number of -1 goes with a path without "&mi_", and collection 0 with a path
        // without "&col".
        int mi, col;
        // The lengths include the report ID byte, also where the device sends none: the mouse's
        // 4-byte input report counts as 5, and a 64-byte vendor block as 65.
        uint16_t page, usage, in, out, feature;
        const char* node;
    } expected[] = {
        {"\\\\?\\hid#vid_3a5c&pid_e1b7&mi_00#8&1-4.2&0" + Guid, 0, 0, 0x01, 0x02, 5, 0, 9, "/dev/hidraw0"},
        {"\\\\?\\hid#vid_3a5c&pid_e1b7&mi_01&col01#8&1-4.2&0" + Guid, 1, 1, 0x01, 0x06, 9, 2, 0, "/dev/hidraw1"},
        {"\\\\?\\hid#vid_3a5c&pid_e1b7&mi_01&col02#8&1-4.2&0" + Guid, 1, 2, 0xFF01, 0x01, 8, 8, 0, "/dev/hidraw1"},
        {"\\\\?\\hid#vid_3a5c&pid_e1b7&mi_01&col03#8&1-4.2&0" + Guid, 1, 3, 0x0C, 0x01, 3, 0, 0, "/dev/hidraw1"},
        {"\\\\?\\hid#vid_3a5d&pid_0c7a#8&1-5&0" + Guid, -1, 0, 0xFF00, 0xFF00, 65, 65, 9, "/dev/hidraw2"},
    };
    // Stops the test on a wrong count, because the loop indexes both lists with the same i.
    ASSERT_EQ(list.size(), std::size(expected));
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& a = list[i];
        const auto& e = expected[i];
        SCOPED_TRACE(e.path);
        EXPECT_EQ(a.path, e.path);
        EXPECT_EQ(a.interfaceNumber, e.mi);
        EXPECT_EQ(a.collection, e.col);
        EXPECT_EQ(a.usagePage, e.page);
        EXPECT_EQ(a.usage, e.usage);
        EXPECT_EQ(a.inputReportLength, e.in);
        EXPECT_EQ(a.outputReportLength, e.out);
        EXPECT_EQ(a.featureReportLength, e.feature);
        EXPECT_EQ(a.node, e.node);
    }
    // Sysfs holds the numbers as hexadecimal text, so "3a5c" has to arrive as 0x3A5C.
    EXPECT_EQ(list[0].vendorId, 0x3A5C);
    EXPECT_EQ(list[0].productId, 0xE1B7);
    EXPECT_EQ(list[0].product, "KAVRO Gaming Mouse");
    EXPECT_EQ(list[4].product, "Keyboard");
    EXPECT_TRUE(backend->Problems().empty());
}

TEST_F(HidrawFixture, PathsWriteNumbersInLowerCaseWhateverSysfsSays) {
    // Upper-case digits in the fake idVendor and idProduct files are the point here; the path must
    // still come out as vid_3a5d and pid_0b4e.
    sysfs.AddUsbDevice("2-1", "3A5D", "0B4E", "N4 Interface", 2);
    sysfs.AddNode("2-1", 0, "hidraw6", fixtures::Vendor64);
    auto list = Backend()->Enumerate();
    // The fixture's five records plus this one, which is expected last.
    ASSERT_EQ(list.size(), 6u);
    const std::string& path = list[5].path;
    EXPECT_EQ(path, "\\\\?\\hid#vid_3a5d&pid_0b4e&mi_00#8&2-1&0" + Guid);
    // Both numbers in one letter case, so the device link finds them.
    EXPECT_TRUE(device::PathHolds(path, 0x3A5D, 0x0B4E));
    EXPECT_TRUE(device::PathHoldsNumber(path, 0x0B4E));
    EXPECT_EQ(path.find("0B4E"), std::string::npos);
}

// A page that takes vendor reports only from its own mouse tells the
// mouse's collections from another device's by their paths.
TEST_F(HidrawFixture, CollectionsOfOneUsbDeviceAreOneDevice) {
    // Same numbers and same product name as the fixture's mouse. Only the port differs, so only
    // the "1-6" in the path can tell the two apart.
    sysfs.AddUsbDevice("1-6", "3a5c", "e1b7", "KAVRO Gaming Mouse", 2);
    sysfs.AddNode("1-6", 0, "hidraw3", fixtures::MouseUnnumbered);
    auto list = Backend()->Enumerate();
    ASSERT_EQ(list.size(), 6u);
    EXPECT_TRUE(hid::SameDevice(list[0].path, list[2].path));  // mouse and its vendor collection
    // The comparison has to ignore letter case, since one path is turned to upper case as a whole.
    EXPECT_TRUE(hid::SameDevice(list[2].path, platform::ToUpperAscii(list[0].path)));
    EXPECT_FALSE(hid::SameDevice(list[0].path, list[5].path));  // the same model on another port
    EXPECT_FALSE(hid::SameDevice(list[0].path, list[4].path));
    // An empty path matches no device, whichever side it is on.
    EXPECT_FALSE(hid::SameDevice(list[0].path, ""));
    EXPECT_FALSE(hid::SameDevice("", "/dev/hidraw0"));
}

TEST_F(HidrawFixture, BadNodesAreReportedAndEnumerationGoesOn) {
    sysfs.AddUsbDevice("1-6", "3a5d", "0b4e", "N4", 2);
    // Cut inside its last collection.
    sysfs.AddNode("1-6", 0, "hidraw3", Bytes(fixtures::Vendor64.begin(), fixtures::Vendor64.end() - 1));
    // The item 0x06 takes two data bytes, 0x00 and 0xFF. The next item, 0x26 at offset 3,
    // announces two more but the data ends there, hence "byte 3" in the message expected below.
    sysfs.AddNode("1-6", 1, "hidraw4", {0x06, 0x00, 0xFF, 0x26});  // an item cut off
    sysfs.AddVanishedNode("hidraw5");
    sysfs.AddVirtualNode("hidraw9", fixtures::Vendor64);  // not USB: silently not ours
    sysfs.AddUsbDevice("1-7", "3a5c", "e1b7", "KAVRO Gaming Mouse", 2);
    sysfs.AddNode("1-7", 0, "hidraw8", fixtures::MouseUnnumbered);

    auto backend = Backend();
    auto list = backend->Enumerate();
    // This local list hides the fixture's `nodes` for the rest of the test.
    std::vector<std::string> nodes;
    for (const auto& i : list) nodes.push_back(i.node);
    EXPECT_EQ(nodes, (std::vector<std::string>{"/dev/hidraw0", "/dev/hidraw1", "/dev/hidraw1", "/dev/hidraw1",
                                               "/dev/hidraw2", "/dev/hidraw8"}));
    auto problems = backend->Problems();
    // Three problems for four unusable nodes: the virtual hidraw9 is left out without a message.
    ASSERT_EQ(problems.size(), 3u);
    // Sorting makes the indices below independent of the order in which the problems were found.
    std::sort(problems.begin(), problems.end());
    EXPECT_NE(problems[0].find("hidraw3: report descriptor: truncated"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("hidraw4: report descriptor: byte 3: truncated"), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find("hidraw5: vanished during enumeration"), std::string::npos) << problems[2];
}

TEST_F(HidrawFixture, CollectionsOfOneNodeShareItsOpenNode) {
    auto backend = Backend();
    auto list = backend->Enumerate();
    auto keyboard = backend->Open(list[1].path);
    auto vendor = backend->Open(list[2].path);
    ASSERT_TRUE(keyboard && vendor);
    // The opener notes each call, so a single entry shows that the second Open reused the node
    // while `keyboard` still held it.
    EXPECT_EQ(nodes.opened, (std::vector<std::string>{"/dev/hidraw1"}));
    EXPECT_EQ(keyboard->InputHandle(), vendor->InputHandle());
    // Sharing the node must not mix up the collections: the capabilities are those of the vendor
    // collection, not of the keyboard one opened first.
    hid::InterfaceInfo caps;
    ASSERT_TRUE(vendor->GetCaps(caps));
    EXPECT_EQ(caps.usagePage, 0xFF01);
    EXPECT_EQ(caps.inputReportLength, 8);

    // The device exists but has no interface 7, so the path is refused and the reason can be read
    // from LastOpenError.
    EXPECT_EQ(backend->Open("\\\\?\\hid#vid_3a5c&pid_e1b7&mi_07#8&1-4.2&0" + Guid), nullptr);
    EXPECT_NE(backend->LastOpenError().find("no such interface"), std::string::npos);
}

TEST_F(HidrawFixture, ReportsGoBothWaysInTheWindowsLayout) {
    auto backend = Backend();
    auto list = backend->Enumerate();
    auto mouse = backend->Open(list[0].path);
    auto profiles = backend->Open(list[2].path);
    ASSERT_TRUE(mouse && profiles);

    // Input without report IDs gets a 0 in front.
    fakes::Send(nodes.peers.at("/dev/hidraw0"), {0x01, 0x05, 0xFB, 0x00});
    uint8_t buf[64];
    size_t got = 0;
    // A timeout of 0 is enough because the report already waits in the socket.
    ASSERT_EQ(mouse->Read(buf, sizeof buf, 0, &got), hid::ReadResult::Ok);
    EXPECT_EQ(Bytes(buf, buf + got), (Bytes{0x00, 0x01, 0x05, 0xFB, 0x00}));

    // An output report goes out as given; over a node without HIDIOCSOUTPUT
    // (here a socket) it is written.
    const Bytes select = {0x03, 0, 0, 0, 0, 0, 0xB0, 0x02};
    ASSERT_TRUE(profiles->SetOutput(select.data(), select.size()));
    ASSERT_TRUE(profiles->Write(select.data(), select.size()));
    int peer = nodes.peers.at("/dev/hidraw1");
    // One report comes from SetOutput and one from Write. The socket keeps message boundaries, so
    // each read returns exactly one of them. The test's end blocks, so a report that was not sent
    // would leave the read waiting.
    for (int i = 0; i < 2; ++i) {
        uint8_t out[64];
        ssize_t n = ::read(peer, out, sizeof out);
        // A failed read returns -1; raising it to 0 gives an empty vector and a plain mismatch
        // instead of an invalid range.
        EXPECT_EQ(Bytes(out, out + std::max<ssize_t>(n, 0)), select);
    }
    // A report ID the collection does not have is refused with a reason.
    const Bytes wrong = {0x01, 0, 0, 0, 0, 0, 0, 0};
    // The length of 8 is right for this collection, so the ID alone causes the refusal.
    EXPECT_FALSE(profiles->Write(wrong.data(), wrong.size()));
    EXPECT_NE(profiles->LastError().find("hidraw1: write: the collection has no output report 0x01"),
              std::string::npos)
        << profiles->LastError();
    // A feature request the node cannot carry fails with the system's reason.
    uint8_t feature[9] = {0};
    // Nine bytes match the mouse's feature length, so the size is not what fails; the socket
    // cannot answer the request.
    EXPECT_FALSE(mouse->GetFeature(feature, sizeof feature));
    EXPECT_NE(mouse->LastError().find("hidraw0: get feature: "), std::string::npos) << mouse->LastError();
}

TEST_F(HidrawFixture, OutputReportsAreWrittenWhereTheKernelRefusesHidiocsoutput) {
    // Kernels before 5.11 answer HIDIOCSOUTPUT with EINVAL, as /dev/urandom
    // answers every request it does not know; it takes writes.
    struct OldKernelOpener final : hidraw::NodeOpener {
        // Follows the opener's contract: a descriptor on success, or a negative value with the
        // cause in `err`.
        int Open(const hidraw::NodeRecord&, int& err) override {
            int fd = ::open("/dev/urandom", O_RDWR | O_CLOEXEC);
            if (fd < 0) err = errno;
            return fd;
        }
        bool StillThere(int) override { return true; }
    };
    // Built by hand because Backend() would install the socket opener.
    hidraw::HidrawBackend backend(hidraw::MakeSysfsSource(sysfs.Root()), std::make_unique<OldKernelOpener>());
    auto list = backend.Enumerate();
    auto profiles = backend.Open(list[2].path);
    // Where the system does not let the test open the device for writing, there is nothing to
    // check, so it is skipped instead of failed.
    if (!profiles) GTEST_SKIP() << "/dev/urandom cannot be opened for writing: " << backend.LastOpenError();

    const Bytes select = {0x03, 0, 0, 0, 0, 0, 0xB0, 0x02};
    EXPECT_TRUE(profiles->SetOutput(select.data(), select.size())) << profiles->LastError();
}

TEST_F(HidrawFixture, AccessRightsAreAwaitedOnlyRightAfterAHotplug) {
    auto backend = Backend();
    const std::string path = backend->Enumerate()[0].path;

    // The first Open takes one error from the queue and gives up at once. The second entry would
    // only be used by a retry.
    nodes.errors["/dev/hidraw0"] = {EACCES, EACCES};
    EXPECT_EQ(backend->Open(path), nullptr);
    EXPECT_NE(backend->LastOpenError().find("Permission denied"), std::string::npos);
    EXPECT_TRUE(clock.sleeps().empty());

    // Assigning replaces what the last attempt left over. Two refusals and then success means
    // three tries with two pauses of 100 ms between them.
    nodes.errors["/dev/hidraw0"] = {EACCES, EACCES};
    hid::RaiseDeviceNotice({hid::DeviceChange::Arrival, hid::DeviceClass::UsbDevice,
                            hid::MakeUsbDeviceName(0x3A5C, 0xE1B7, "1-4.2")});
    EXPECT_NE(backend->Open(path), nullptr);
    EXPECT_EQ(clock.sleeps(), (std::vector<int>{100, 100}));

    // Rights that never come: a bounded number of tries.
    clock.clearSleeps();
    // The queue must be longer than the number of tries, or a later try would find it empty and
    // succeed.
    nodes.errors["/dev/hidraw0"] = std::deque<int>(20, EACCES);
    EXPECT_EQ(backend->Open(path), nullptr);
    // One pause for each retry, so the count of sleeps gives the bound.
    EXPECT_EQ(clock.sleeps().size(), size_t(hidraw::HidrawBackend::AccessRetries));

    // Long after the hot-plug a refusal is final again.
    clock.advance(hidraw::HidrawBackend::HotplugWindowMs);
    clock.clearSleeps();
    // One error is enough here: a second try would meet an empty queue and open the node.
    nodes.errors["/dev/hidraw0"] = {EACCES};
    EXPECT_EQ(backend->Open(path), nullptr);
    EXPECT_TRUE(clock.sleeps().empty());
}

TEST_F(HidrawFixture, AReplugOnTheSamePortKeepsThePath) {
    auto backend = Backend();
    const std::string path = backend->Enumerate()[0].path;
    // The returned handle is a temporary and ends with this statement, so the later Open cannot
    // reuse an open node.
    ASSERT_NE(backend->Open(path), nullptr);  // opened and closed again

    // Plugged in again, the mouse's first interface is hidraw7 now.
    sysfs.RemoveNode("hidraw0");
    sysfs.AddNode("1-4.2", 0, "hidraw7", fixtures::MouseUnnumbered);
    // The path was last known as hidraw0, which now fails to open. No Enumerate is called in
    // between, so Open has to find the new node by itself.
    nodes.errors["/dev/hidraw0"] = {ENOENT};
    auto mouse = backend->Open(path);
    ASSERT_NE(mouse, nullptr);
    EXPECT_EQ(mouse->Info().node, "/dev/hidraw7");
    EXPECT_EQ(mouse->Info().path, path);
}

// Uses the system opener itself, without the fixture. StillThere only looks at the descriptor and
// leaves it open, so the test closes both ends.
TEST(SystemOpener, ANodeWhoseDeviceWentIsNoLongerThere) {
    // Like a hidraw node, a socket whose other end went polls as hung up.
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair), 0);
    auto opener = hidraw::MakeSystemOpener();
    EXPECT_TRUE(opener->StillThere(pair[0]));
    close(pair[1]);
    EXPECT_FALSE(opener->StillThere(pair[0]));
    close(pair[0]);
}
