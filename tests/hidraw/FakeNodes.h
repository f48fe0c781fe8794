#pragma once
// A fake sysfs tree with USB devices and their hidraw nodes, and a node
// opener that hands out one end of a socket pair per node (message
// boundaries kept, like hidraw's reports) so tests can feed input reports.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/hidraw/HidrawBackend.h"
#include "support/TempDir.h"

namespace fakes {

class FakeSysfs {
public:
    std::string Root() const { return dir_.Dir(); }

    // A USB device "bus-port" (e.g. "1-4.2").
    void AddUsbDevice(const std::string& name, const std::string& vid, const std::string& pid,
                      const std::string& product, int interfaces, int bus = 1, int address = 7) {
        std::string d = UsbDir(name);
        dir_.Write(d + "/uevent", "DEVTYPE=usb_device\nPRODUCT=x\n");
        dir_.Write(d + "/idVendor", vid + "\n");
        dir_.Write(d + "/idProduct", pid + "\n");
        dir_.Write(d + "/product", product + "\n");
        dir_.Write(d + "/bNumInterfaces", " " + std::to_string(interfaces) + "\n");
        dir_.Write(d + "/busnum", std::to_string(bus) + "\n");
        dir_.Write(d + "/devnum", std::to_string(address) + "\n");
    }

    // A hidraw node on interface n of a USB device added before.
    void AddNode(const std::string& usb, int interfaceNumber, const std::string& node,
                 const std::vector<uint8_t>& descriptor) {
        char num[8];
        std::snprintf(num, sizeof num, "%02x", interfaceNumber);
        std::string iface = UsbDir(usb) + "/" + usb + ":1." + std::to_string(interfaceNumber);
        dir_.Write(iface + "/uevent", "DEVTYPE=usb_interface\nINTERFACE=3/0/0\n");
        dir_.Write(iface + "/bInterfaceNumber", std::string(num) + "\n");
        AddHid(iface + "/0003:1234:5678." + node.substr(6), node, descriptor, "usb-0000:00:14.0-" + usb + "/input" +
                                                                                 std::to_string(interfaceNumber));
    }

    // A hidraw node of a virtual device (no USB parents).
    void AddVirtualNode(const std::string& node, const std::vector<uint8_t>& descriptor) {
        AddHid("devices/virtual/misc/uhid/0006:1234:5678.0009", node, descriptor, "");
    }

    // A node listed in class/hidraw whose device folder is gone.
    void AddVanishedNode(const std::string& node) {
        std::filesystem::create_directories(dir_ / "class/hidraw");
        std::filesystem::create_symlink(dir_ / ("devices/gone/" + node), dir_ / ("class/hidraw/" + node));
    }

    void SetDescriptor(const std::string& node, const std::vector<uint8_t>& descriptor) {
        dir_.Write(hidDirs_.at(node) + "/report_descriptor", std::string(descriptor.begin(), descriptor.end()));
    }
    void RemoveNode(const std::string& node) { std::filesystem::remove(dir_ / ("class/hidraw/" + node)); }

private:
    std::string UsbDir(const std::string& name) const { return "devices/pci0000:00/0000:00:14.0/usb1/" + name; }

    void AddHid(const std::string& hid, const std::string& node, const std::vector<uint8_t>& descriptor,
                const std::string& phys) {
        hidDirs_[node] = hid;
        dir_.Write(hid + "/report_descriptor", std::string(descriptor.begin(), descriptor.end()));
        dir_.Write(hid + "/uevent", "HID_ID=0003:00001234:00005678\nHID_PHYS=" + phys + "\n");
        std::string nodeDir = hid + "/hidraw/" + node;
        dir_.Write(nodeDir + "/uevent", "MAJOR=245\nMINOR=0\nDEVNAME=" + node + "\n");
        std::filesystem::create_directories(dir_ / "class/hidraw");
        std::filesystem::create_symlink(dir_ / nodeDir, dir_ / ("class/hidraw/" + node));
    }

    testsupport::TempDir dir_;
    std::map<std::string, std::string> hidDirs_;
};

// Opens every node as one end of a SOCK_SEQPACKET pair; the test keeps the
// other end. Errors can be queued per node.
class FakeOpener final : public hidraw::NodeOpener {
public:
    struct State {
        std::map<std::string, int> peers;  // devnode -> the test's end
        std::map<std::string, std::deque<int>> errors;
        std::vector<std::string> opened;
        ~State() {
            for (auto& [n, fd] : peers) close(fd);
        }
    };
    explicit FakeOpener(State& state) : state_(state) {}

    int Open(const hidraw::NodeRecord& record, int& err) override {
        state_.opened.push_back(record.devnode);
        auto& queued = state_.errors[record.devnode];
        if (!queued.empty()) {
            err = queued.front();
            queued.pop_front();
            return -1;
        }
        int pair[2];
        if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0) {
            err = errno;
            return -1;
        }
        auto old = state_.peers.find(record.devnode);
        if (old != state_.peers.end()) close(old->second);
        state_.peers[record.devnode] = pair[1];
        return pair[0];
    }
    bool StillThere(int) override { return true; }

private:
    State& state_;
};

// Sends one report into a node, as the device would.
inline void Send(int peer, const std::vector<uint8_t>& report) {
    ASSERT_EQ(::write(peer, report.data(), report.size()), static_cast<ssize_t>(report.size()));
}

}  // namespace fakes
