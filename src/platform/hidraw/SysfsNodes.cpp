/*
 * Finds hidraw nodes and collects what sysfs knows about the USB device behind each. The two
 * sources differ only in how they list nodes, one from a directory tree with a given root and one
 * through libudev; both pass each node to ReadNode() and sort the results. ReadNode() resolves the
 * node's real folder and climbs from there through the HID device and the USB interface to the USB
 * device, then reads attributes from the folders it met. A node that fails still yields a scan
 * with its status, so one bad node does not end the listing.
 */
#include "platform/hidraw/SysfsNodes.h"

#include <libudev.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

#include "platform/StrToInt.h"

namespace hidraw {

namespace fs = std::filesystem;

namespace {

bool ReadFile(const fs::path& file, std::string& content, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.filename().string() + ": " + std::strerror(errno ? errno : ENOENT);
        return false;
    }
    std::ostringstream s;
    // An empty file still counts as read. An empty report descriptor is therefore not refused here
    // but by ParseReportDescriptor().
    s << in.rdbuf();
    content = s.str();
    return true;
}

// A missing file gives an empty map, so callers treat it like a missing key. Lines are split at
// the first '=', and later ones stay in the value.
std::map<std::string, std::string> ReadUevent(const fs::path& dir) {
    std::map<std::string, std::string> values;
    std::ifstream in(dir / "uevent");
    std::string line;
    while (std::getline(in, line)) {
        size_t eq = line.find('=');
        if (eq != std::string::npos) values[line.substr(0, eq)] = platform::Trim(line.substr(eq + 1));
    }
    return values;
}

bool ParseNumber(const std::string& text, int base, long max, long& value) {
    std::string t = platform::Trim(text);
    if (t.empty()) return false;
    char* end = nullptr;
    // strtol() sets errno only on overflow and never clears it, so an old value would make a good
    // number fail.
    errno = 0;
    long v = std::strtol(t.c_str(), &end, base);
    // *end refuses trailing text, so "12x" is no number in base 10. On failure value keeps what it
    // had.
    if (errno || *end || v < 0 || v > max) return false;
    value = v;
    return true;
}

// Reads one attribute of a sysfs folder as a number.
bool Attribute(const fs::path& dir, const char* name, int base, long max, long& value, std::string& error) {
    std::string text;
    if (!ReadFile(dir / name, text, error)) return false;
    if (!ParseNumber(text, base, max, value)) {
        error = std::string(name) + " reads \"" + platform::Trim(text) + "\"";
        return false;
    }
    return true;
}

// Whether p lies strictly below root. Comparing whole path components keeps /sys2 from passing as
// a part of /sys, and root itself does not count.
bool Within(const fs::path& p, const fs::path& root) {
    auto [r, q] = std::mismatch(root.begin(), root.end(), p.begin(), p.end());
    return r == root.end() && q != p.end();
}

// Orders by USB port, then interface, so the result does not follow node numbering. Ports compare
// as text, which puts 1-10 before 1-2. The sort is stable: nodes of the same interface keep the
// order they were listed in.
void SortScans(std::vector<NodeScan>& scans) {
    std::stable_sort(scans.begin(), scans.end(), [](const NodeScan& a, const NodeScan& b) {
        return std::tie(a.record.usbDevice, a.record.interfaceNumber) <
               std::tie(b.record.usbDevice, b.record.interfaceNumber);
    });
}

class SysfsSource final : public NodeSource {
public:
    explicit SysfsSource(std::string root) : root_(std::move(root)) {}

    std::vector<NodeScan> Scan() override {
        std::vector<std::string> names;
        std::error_code ec;
        // With ec given, a missing class folder ends in an empty list instead of an exception.
        for (const auto& e : fs::directory_iterator(fs::path(root_) / "class" / "hidraw", ec))
            names.push_back(e.path().filename().string());
        // Directory order is unspecified; sorting the names gives the stable sort below a fixed
        // starting order.
        std::sort(names.begin(), names.end());
        std::vector<NodeScan> out;
        for (const auto& n : names)
            out.push_back(ReadNode(root_, (fs::path(root_) / "class" / "hidraw" / n).string(), n));
        SortScans(out);
        return out;
    }

private:
    std::string root_;
};

class UdevSource final : public NodeSource {
public:
    std::vector<NodeScan> Scan() override {
        std::vector<std::pair<std::string, std::string>> nodes;  // name, syspath
        udev* u = udev_new();
        if (!u) return {};
        udev_enumerate* e = udev_enumerate_new(u);
        if (e && udev_enumerate_add_match_subsystem(e, "hidraw") >= 0 && udev_enumerate_scan_devices(e) >= 0) {
            udev_list_entry* entry;
            udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(e)) {
                // Copied because the list entries belong to the enumeration and are gone after the
                // unref below.
                std::string syspath = udev_list_entry_get_name(entry);
                nodes.emplace_back(fs::path(syspath).filename().string(), syspath);
            }
        }
        if (e) udev_enumerate_unref(e);
        udev_unref(u);
        std::vector<NodeScan> out;
        for (const auto& [name, syspath] : nodes) out.push_back(ReadNode("/sys", syspath, name));
        SortScans(out);
        return out;
    }
};

}  // namespace

NodeScan ReadNode(const std::string& root, const std::string& deviceDir, const std::string& name) {
    NodeScan scan;
    NodeRecord& r = scan.record;
    r.name = name;
    r.devnode = "/dev/" + name;
    // The scan keeps the name and devnode already set, so the caller can say which node failed.
    auto fail = [&](const std::string& why) {
        scan.status = NodeStatus::Failed;
        scan.error = why;
        return scan;
    };

    std::error_code ec;
    const fs::path top = fs::canonical(root, ec);
    if (ec) return fail("no sysfs tree at " + root);
    // Entries in the class folder are symbolic links. Only the resolved path has the HID and USB
    // devices as its parent folders, which the climb below needs.
    const fs::path dir = fs::canonical(deviceDir, ec);
    if (ec) return fail("vanished during enumeration (" + ec.message() + ")");
    if (!Within(dir, top)) return fail("lies outside the sysfs tree");

    auto own = ReadUevent(dir);
    // DEVNAME is relative to /dev and takes precedence over the path guessed from the node's name.
    if (auto it = own.find("DEVNAME"); it != own.end() && !it->second.empty()) r.devnode = "/dev/" + it->second;

    fs::path hidDir, interfaceDir, usbDir;
    // Within() ends the climb at the top of the tree; parent_path() alone would stay at "/"
    // forever.
    for (fs::path p = dir.parent_path(); Within(p, top); p = p.parent_path()) {
        if (hidDir.empty() && fs::exists(p / "report_descriptor", ec)) {
            hidDir = p;
            continue;
        }
        auto ev = ReadUevent(p);
        const std::string& type = ev["DEVTYPE"];
        if (type == "usb_interface" && interfaceDir.empty()) interfaceDir = p;
        // The first USB device on the way up is the one the node belongs to. Going on would reach
        // the hub it is plugged into, which is a usb_device as well.
        if (type == "usb_device") {
            usbDir = p;
            break;
        }
    }
    // The folder is looked up again to tell a device unplugged during the climb from a node that
    // really has no HID parent.
    if (hidDir.empty()) {
        if (!fs::exists(dir, ec)) return fail("vanished during enumeration");
        return fail("no HID device with a report descriptor above the node");
    }
    // Bluetooth and virtual HID devices end up here. That is a status of its own, not a failure,
    // and error stays unset.
    if (interfaceDir.empty() || usbDir.empty()) {
        scan.status = NodeStatus::NotUsb;
        return scan;
    }

    std::string error;
    std::string descriptor;
    if (!ReadFile(hidDir / "report_descriptor", descriptor, error)) return fail(error);
    r.descriptor.assign(descriptor.begin(), descriptor.end());
    r.hidPhys = ReadUevent(hidDir)["HID_PHYS"];

    long v;
    // sysfs prints this number and the two IDs below in hexadecimal without a prefix: "0a" is
    // interface 10. The interface count, bus and device numbers are decimal.
    if (!Attribute(interfaceDir, "bInterfaceNumber", 16, 0xFF, v, error)) return fail(error);
    r.interfaceNumber = static_cast<int>(v);
    if (!Attribute(usbDir, "idVendor", 16, 0xFFFF, v, error)) return fail(error);
    r.vendorId = static_cast<uint16_t>(v);
    if (!Attribute(usbDir, "idProduct", 16, 0xFFFF, v, error)) return fail(error);
    r.productId = static_cast<uint16_t>(v);
    // These are not needed to list the interface; missing ones stay unknown.
    if (Attribute(usbDir, "bNumInterfaces", 10, 0xFF, v, error)) r.interfaceCount = static_cast<int>(v);
    if (Attribute(usbDir, "busnum", 10, 0xFFFF, v, error)) r.busNumber = static_cast<int>(v);
    if (Attribute(usbDir, "devnum", 10, 0xFFFF, v, error)) r.deviceAddress = static_cast<int>(v);
    std::string product;
    // Only the line end is removed, so blanks that belong to the product name survive.
    if (ReadFile(usbDir / "product", product, error)) {
        while (!product.empty() && (product.back() == '\n' || product.back() == '\r')) product.pop_back();
        r.product = product;
    }
    // The folder name is the port, such as 1-2. It is set last, so scans that ended earlier have
    // no port to sort by.
    r.usbDevice = usbDir.filename().string();
    scan.status = NodeStatus::Ok;
    return scan;
}

std::unique_ptr<NodeSource> MakeSysfsSource(std::string root) { return std::make_unique<SysfsSource>(std::move(root)); }

std::unique_ptr<NodeSource> MakeUdevSource() { return std::make_unique<UdevSource>(); }

}  // namespace hidraw
