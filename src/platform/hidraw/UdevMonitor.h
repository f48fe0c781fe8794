#pragma once
// The device-change source on Linux: a libudev monitor on USB devices and
// hidraw nodes. It turns the events into the program's device notices; the
// caller waits on Fd() (the UI thread does so through its event loop) and
// calls ReadNotices() when it turns readable.
#include <optional>
#include <string>
#include <vector>

#include "platform/hid/DeviceNotices.h"

struct udev;
struct udev_monitor;

namespace hidraw {

// What the notice needs of one udev event.
struct UdevEvent {
    std::string action;     // "add", "remove", ...
    std::string subsystem;  // "usb", "hidraw"
    std::string devtype;    // "usb_device", "usb_interface", ...
    std::string sysname;    // "1-4.2", "hidraw3"
    std::string devnode;    // "/dev/hidraw3"
    std::string product;    // PRODUCT property, "3a5c/e1b7/100"
    std::string idVendor;   // attributes, readable on "add" only
    std::string idProduct;
};

// Arrivals and removals of USB devices become UsbDevice notices named
// "\\?\USB#VID_xxxx&PID_xxxx#<sysname>#{a5dcbf10-...}" (numbers from PRODUCT,
// else from the attributes); those of hidraw nodes become HidInterface notices
// named by the node. Other events give nothing.
std::optional<hid::DeviceNotice> NoticeOf(const UdevEvent& event);

class UdevMonitor {
public:
    UdevMonitor() = default;
    ~UdevMonitor();
    UdevMonitor(const UdevMonitor&) = delete;
    UdevMonitor& operator=(const UdevMonitor&) = delete;

    bool Start(std::string& error);
    int Fd() const;
    // The notices of every event waiting, without blocking.
    std::vector<hid::DeviceNotice> ReadNotices();

private:
    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
};

}  // namespace hidraw
