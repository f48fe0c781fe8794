#pragma once
// What the system knows about each hidraw node: the node, its HID device
// (report descriptor), its USB interface (bInterfaceNumber) and its USB device
// (idVendor, idProduct, product). Read from a sysfs tree whose root is given,
// so the enumeration runs as well over a fake tree as over /sys. The list of
// nodes comes from libudev (the real system) or from the tree's class/hidraw
// folder (any tree).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hidraw {

struct NodeRecord {
    std::string name;       // "hidraw3"
    std::string devnode;    // "/dev/hidraw3"
    std::string hidPhys;    // HID_PHYS of the HID device, e.g. "usb-0000:00:14.0-4.2/input1"
    std::string usbDevice;  // sysfs name of the USB device, e.g. "1-4.2"
    int busNumber = -1;
    int deviceAddress = -1;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    int interfaceNumber = -1;
    int interfaceCount = 0;  // bNumInterfaces of the active configuration
    std::string product;
    std::vector<uint8_t> descriptor;
};

enum class NodeStatus {
    Ok,
    NotUsb,  // a hidraw node of another bus (Bluetooth, I2C, virtual): not ours
    Failed,  // error says why
};

struct NodeScan {
    NodeStatus status = NodeStatus::Failed;
    NodeRecord record;
    std::string error;
};

// Reads the node whose sysfs device folder is deviceDir (the folder of
// "hidrawN" itself, or a link to it). Parent folders are looked at only as far
// up as root.
NodeScan ReadNode(const std::string& root, const std::string& deviceDir, const std::string& name);

class NodeSource {
public:
    virtual ~NodeSource() = default;
    // Every hidraw node present, in a stable order (USB device, interface).
    virtual std::vector<NodeScan> Scan() = 0;
};

// Lists root + "/class/hidraw/*".
std::unique_ptr<NodeSource> MakeSysfsSource(std::string root);
// Lists the hidraw nodes through libudev and reads them under /sys.
std::unique_ptr<NodeSource> MakeUdevSource();

}  // namespace hidraw
