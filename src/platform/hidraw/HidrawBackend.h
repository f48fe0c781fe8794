#pragma once
// The HID backend for real devices on Linux: hidraw nodes.
//
// Enumeration lists the nodes (libudev), reads each node's USB numbers and
// report descriptor from sysfs and gives one interface record per top-level
// collection, with a Windows-style path
//   "\\?\hid#vid_3a5c&pid_e1b7&mi_00[&col02]#8&<usb device>&0#{4d1e55b2-...}"
// ("&mi_nn" only for composite devices, "&colnn" only for nodes with several
// collections, all hexadecimal letters in lower case). The path names the USB
// port, not the node, so a device plugged in again at the same port keeps its
// path; opening finds the node it has now.
//
// A node that cannot be read (vanished, malformed or truncated descriptor)
// is left out with a line in Problems() (also written to stderr the first
// time); enumeration goes on with the next.
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/hid/DeviceNotices.h"
#include "platform/hid/Hid.h"
#include "platform/hidraw/NodeHub.h"
#include "platform/hidraw/ReportDescriptor.h"
#include "platform/hidraw/SysfsNodes.h"
#include "platform/hidraw/UsbStrings.h"

namespace hidraw {

class NodeOpener {
public:
    virtual ~NodeOpener() = default;
    // Opens the node for reading and writing and makes sure it still is the
    // recorded device. -1 on failure, with an errno value in err (ESTALE:
    // the node now belongs to another device).
    virtual int Open(const NodeRecord& record, int& err) = 0;
    // Whether an fd opened earlier still reaches the device it was opened on.
    virtual bool StillThere(int fd) = 0;
};
std::unique_ptr<NodeOpener> MakeSystemOpener();

// The interface records of one node.
std::vector<hid::InterfaceInfo> InterfacesOf(const NodeRecord& record, const DescriptorInfo& info);

class HidrawBackend final : public hid::Backend, private hid::DeviceNoticeObserver {
public:
    // The system's nodes, through libudev and /dev.
    HidrawBackend();
    HidrawBackend(std::unique_ptr<NodeSource> source, std::unique_ptr<NodeOpener> opener);
    ~HidrawBackend() override;

    std::vector<hid::InterfaceInfo> Enumerate() override;
    hid::DevicePtr Open(const std::string& path) override;

    // One line per node the last enumeration left out: "hidraw4: ...".
    std::vector<std::string> Problems() const;
    // Why the last failed Open failed.
    std::string LastOpenError() const;

    // Right after a hot-plug the node can exist before its access rights do:
    // opens refused with EACCES are tried again a few times.
    static constexpr int AccessRetries = 5;
    static constexpr int AccessRetryMs = 100;
    static constexpr double HotplugWindowMs = 10000;

private:
    struct Entry {
        std::shared_ptr<const NodeRecord> record;
        std::shared_ptr<const DescriptorInfo> descriptor;
        int collection = 0;
        hid::InterfaceInfo info;
    };

    void OnDeviceNotice(const hid::DeviceNotice& notice) override;
    std::vector<hid::InterfaceInfo> RefreshLocked();
    int OpenNodeLocked(const NodeRecord& record, int& err);

    std::unique_ptr<NodeSource> source_;
    std::unique_ptr<NodeOpener> opener_;
    std::shared_ptr<UsbStrings> strings_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;                   // by path
    struct OpenNode {
        std::weak_ptr<NodeHub> hub;
        std::string identity;
    };
    std::unordered_map<std::string, OpenNode> hubs_;  // by devnode
    std::vector<std::string> problems_;
    std::string lastOpenError_;
    double lastHotplugMs_ = -1;
};

}  // namespace hidraw
