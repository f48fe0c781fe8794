/*
 * Turns libudev netlink events into device notices, at most one per event. Start opens the
 * monitor, Fd gives the descriptor to wait on, and ReadNotices drains the queue, copying each udev
 * device into a plain UdevEvent that NoticeOf judges without touching libudev. Until Start has
 * succeeded, Fd gives -1 and ReadNotices an empty list.
 */
#include "platform/hidraw/UdevMonitor.h"

#include <libudev.h>
#include <unistd.h>

namespace hidraw {

namespace {

// libudev returns null for a value the device lacks, and building a std::string from null is
// undefined.
std::string Text(const char* s) { return s ? s : ""; }

}  // namespace

std::optional<hid::DeviceNotice> NoticeOf(const UdevEvent& event) {
    hid::DeviceNotice notice;
    if (event.action == "add") notice.change = hid::DeviceChange::Arrival;
    else if (event.action == "remove") notice.change = hid::DeviceChange::Removal;
    else return std::nullopt;

    if (event.subsystem == "hidraw") {
        notice.deviceClass = hid::DeviceClass::HidInterface;
        // Without a devnode the path is built from the sysname: "hidraw3" gives "/dev/hidraw3".
        notice.name = event.devnode.empty() ? "/dev/" + event.sysname : event.devnode;
        return notice;
    }
    if (event.subsystem != "usb" || event.devtype != "usb_device") return std::nullopt;
    uint16_t vendor = 0, product = 0;
    // PRODUCT is tried first because it also comes with removals; the attributes count only when
    // both parse.
    if (!hid::ParseProductProperty(event.product, vendor, product) &&
        !(hid::ParseUsbNumber(event.idVendor, vendor) && hid::ParseUsbNumber(event.idProduct, product)))
        return std::nullopt;
    notice.deviceClass = hid::DeviceClass::UsbDevice;
    notice.name = hid::MakeUsbDeviceName(vendor, product, event.sysname);
    return notice;
}

UdevMonitor::~UdevMonitor() {
    if (monitor_) udev_monitor_unref(monitor_);
    if (udev_) udev_unref(udev_);
}

bool UdevMonitor::Start(std::string& error) {
    if (monitor_) return true;
    udev_ = udev_new();
    if (!udev_) {
        error = "libudev is not available";
        return false;
    }
    // Events from the udev daemon come after it has set the access rights;
    // without the daemon (containers) only the kernel's own events exist.
    const char* source = access("/run/udev/control", F_OK) == 0 ? "udev" : "kernel";
    monitor_ = udev_monitor_new_from_netlink(udev_, source);
    // Matches add up, so an event passes if either fits; the null devtype accepts any hidraw
    // event. Enabling comes last because it puts the filters in force.
    if (!monitor_ || udev_monitor_filter_add_match_subsystem_devtype(monitor_, "usb", "usb_device") < 0 ||
        udev_monitor_filter_add_match_subsystem_devtype(monitor_, "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor_) < 0) {
        error = "cannot listen to device events";
        if (monitor_) udev_monitor_unref(monitor_);
        // Null marks the monitor as not started and keeps the destructor from releasing it twice.
        monitor_ = nullptr;
        return false;
    }
    return true;
}

int UdevMonitor::Fd() const { return monitor_ ? udev_monitor_get_fd(monitor_) : -1; }

std::vector<hid::DeviceNotice> UdevMonitor::ReadNotices() {
    std::vector<hid::DeviceNotice> out;
    if (!monitor_) return out;
    while (udev_device* d = udev_monitor_receive_device(monitor_)) {
        UdevEvent e;
        e.action = Text(udev_device_get_action(d));
        e.subsystem = Text(udev_device_get_subsystem(d));
        e.devtype = Text(udev_device_get_devtype(d));
        e.sysname = Text(udev_device_get_sysname(d));
        e.devnode = Text(udev_device_get_devnode(d));
        e.product = Text(udev_device_get_property_value(d, "PRODUCT"));
        // Attributes are read from the device's sysfs folder, which a removal takes away.
        if (e.action == "add") {
            e.idVendor = Text(udev_device_get_sysattr_value(d, "idVendor"));
            e.idProduct = Text(udev_device_get_sysattr_value(d, "idProduct"));
        }
        // The strings belong to d, so it is released only after Text has copied them.
        udev_device_unref(d);
        if (auto n = NoticeOf(e)) out.push_back(*n);
    }
    return out;
}

}  // namespace hidraw
