/*
 * Offers Linux hidraw nodes as Windows-style HID interfaces. A scan parses each USB node's report
 * descriptor and files one entry per top-level collection under its path. Open looks the path up,
 * finds or creates the NodeHub for that node and returns a HidrawDevice attached to it, so several
 * devices can share one descriptor. The device then converts reports between the Windows layout
 * and the kernel's. The backend's mutex guards the entries, the hubs and the error texts.
 */
#include "platform/hidraw/HidrawBackend.h"

#include <fcntl.h>
#include <linux/hidraw.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/Clock.h"
#include "platform/hidraw/ReportIds.h"

#ifndef HIDIOCSOUTPUT
// Lets the code build with kernel headers that lack this request. The running kernel may still
// refuse it, which SetOutput handles.
#define HIDIOCSOUTPUT(len) _IOC(_IOC_WRITE | _IOC_READ, 'H', 0x0B, len)
#endif

namespace hidraw {

namespace {

// Tells apart devices that use the same node path one after another; Open reuses a hub only when
// this text matches. With hidPhys "p", vendor 0x3A5C, product 0x0B4E and usbDevice "1-2" it is
// "p|14940:2894|1-2".
std::string Identity(const NodeRecord& r) {
    return r.hidPhys + "|" + std::to_string(r.vendorId) + ":" + std::to_string(r.productId) + "|" + r.usbDevice;
}

class SystemOpener final : public NodeOpener {
public:
    int Open(const NodeRecord& record, int& err) override {
        // O_NONBLOCK makes a read without waiting input return at once instead of blocking, and
        // O_CLOEXEC keeps the descriptor out of programs started later.
        int fd = ::open(record.devnode.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            err = errno;
            return -1;
        }
        hidraw_devinfo info{};
        // The zero fill and the length of one byte less in the ioctl below guarantee a terminated
        // string.
        char phys[256] = {};
        // Between the scan and this open the node may have passed to another device, so its
        // numbers are checked. The kernel's fields are signed 16-bit: 0xE1B7 arrives as -7753 and
        // would not equal the record's value without the cast.
        bool same = ioctl(fd, HIDIOCGRAWINFO, &info) >= 0 && static_cast<uint16_t>(info.vendor) == record.vendorId &&
                    static_cast<uint16_t>(info.product) == record.productId;
        // The physical path is an extra check: when the record has none or the kernel gives none,
        // the vendor and product match decides.
        if (same && !record.hidPhys.empty() && ioctl(fd, HIDIOCGRAWPHYS(sizeof phys - 1), phys) >= 0)
            same = record.hidPhys == phys;
        if (!same) {
            ::close(fd);
            // ESTALE is one of the errors after which HidrawBackend::Open scans again and retries.
            err = ESTALE;
            return -1;
        }
        return fd;
    }
    // hidraw marks the descriptor of an unplugged device hung up. Its ioctls
    // tell nothing: they reach whatever device has the node's minor number
    // now, and a device plugged in again gets the same one.
    bool StillThere(int fd) override {
        pollfd p{fd, POLLIN, 0};
        int r;
        do r = ::poll(&p, 1, 0);
        while (r < 0 && errno == EINTR);
        // With nothing to report, poll returns 0 and leaves revents at 0, which counts as present.
        // A failed poll counts as gone.
        return r >= 0 && !(p.revents & (POLLERR | POLLHUP | POLLNVAL));
    }
};

class HidrawDevice final : public hid::Device {
public:
    HidrawDevice(std::shared_ptr<NodeHub> hub, std::shared_ptr<const NodeRecord> record, int collection,
                 hid::InterfaceInfo info, std::shared_ptr<UsbStrings> strings)
        : hub_(std::move(hub)),
          record_(std::move(record)),
          collection_(collection),
          info_(std::move(info)),
          strings_(std::move(strings)),
          handle_(hub_->Attach(collection)) {}
    // Gives back only this device's handle; the hub lives on while another device shares it.
    ~HidrawDevice() override { hub_->Detach(handle_); }

    const hid::InterfaceInfo& Info() const override { return info_; }

    bool GetCaps(hid::InterfaceInfo& caps) override {
        caps = info_;
        return true;
    }

    bool GetFeature(uint8_t* buf, size_t len) override {
        Outgoing o = PrepareOutgoing(hub_->Info(), collection_, ReportKind::Feature, buf, len);
        if (!o.ok) return Fail("get feature: " + o.error);
        std::vector<uint8_t> raw(o.length, 0);
        // The kernel takes the number of the wanted report from the first byte.
        raw[0] = buf[0];
        int r = ioctl(hub_->Fd(), HIDIOCGFEATURE(raw.size()), raw.data());
        if (r < 0) return FailErrno("get feature");
        std::vector<uint8_t> out;
        std::string error;
        if (!FeatureToWindows(hub_->Info(), collection_, buf[0], raw.data(), static_cast<size_t>(r), out, error))
            return Fail("get feature: " + error);
        std::memcpy(buf, out.data(), out.size());
        // Clears the rest of the caller's buffer, so it holds no old bytes: a 9-byte result in a
        // 65-byte buffer leaves bytes 9 to 64 zero.
        std::fill(buf + out.size(), buf + len, 0);
        return true;
    }

    bool SetFeature(const uint8_t* buf, size_t len) override {
        Outgoing o = PrepareOutgoing(hub_->Info(), collection_, ReportKind::Feature, buf, len);
        if (!o.ok) return Fail("set feature: " + o.error);
        // Only the first o.length bytes go out; whatever the caller's buffer holds beyond them is
        // dropped.
        std::vector<uint8_t> raw(buf, buf + o.length);
        if (ioctl(hub_->Fd(), HIDIOCSFEATURE(raw.size()), raw.data()) < 0) return FailErrno("set feature");
        return true;
    }

    bool SetOutput(const uint8_t* buf, size_t len) override {
        Outgoing o = PrepareOutgoing(hub_->Info(), collection_, ReportKind::Output, buf, len);
        if (!o.ok) return Fail("set output: " + o.error);
        std::vector<uint8_t> raw(buf, buf + o.length);
        if (ioctl(hub_->Fd(), HIDIOCSOUTPUT(raw.size()), raw.data()) >= 0) return true;
        // Kernels before 5.11 know no HIDIOCSOUTPUT and refuse it with EINVAL
        // (it is neither a feature request nor read-only); write() sends an
        // output report too.
        if (errno != ENOTTY && errno != EINVAL) return FailErrno("set output");
        return WriteRaw(raw, "set output");
    }

    hid::ReadResult Read(uint8_t* buf, size_t len, int timeoutMs, size_t* got) override {
        std::string error;
        hid::ReadResult r = hub_->Read(handle_, buf, len, timeoutMs, got, &error);
        // A timeout is a normal outcome and leaves the last error as it was.
        if (r == hid::ReadResult::Failed || r == hid::ReadResult::Gone) SetError(error);
        return r;
    }

    bool Write(const uint8_t* buf, size_t len) override {
        Outgoing o = PrepareOutgoing(hub_->Info(), collection_, ReportKind::Output, buf, len);
        if (!o.ok) return Fail("write: " + o.error);
        return WriteRaw(std::vector<uint8_t>(buf, buf + o.length), "write");
    }

    bool GetIndexedString(int index, std::vector<uint8_t>& raw) override {
        // The string is requested by bus number and device address rather than through the hidraw
        // node, so both must be known.
        if (record_->busNumber < 0 || record_->deviceAddress < 0) return Fail("indexed string: USB address unknown");
        std::string error;
        if (!strings_->Read(record_->busNumber, record_->deviceAddress, index, raw, error))
            return Fail("indexed string: " + error);
        return true;
    }

    bool GetProductString(std::string& text) override {
        // The text dates from the scan and would still be there after unplugging, so the hub is
        // asked first.
        if (hub_->Gone()) return Fail("product string: the device is gone");
        text = info_.product;
        return true;
    }

    int InputHandle() const override { return hub_->Fd(); }
    void SetInputCallback(std::function<void()> callback) override { hub_->SetCallback(handle_, std::move(callback)); }
    std::string LastError() const override {
        std::lock_guard lock(errorMutex_);
        return error_;
    }

private:
    bool WriteRaw(const std::vector<uint8_t>& raw, const char* what) {
        ssize_t n;
        do n = ::write(hub_->Fd(), raw.data(), raw.size());
        while (n < 0 && errno == EINTR);
        if (n < 0) return FailErrno(what);
        // A report is useful only as a whole, so a short write counts as a failure and the
        // remainder is not sent separately.
        if (static_cast<size_t>(n) != raw.size())
            return Fail(std::string(what) + ": " + std::to_string(n) + " of " + std::to_string(raw.size()) +
                        " bytes sent");
        return true;
    }
    void SetError(const std::string& text) {
        std::lock_guard lock(errorMutex_);
        error_ = text;
    }
    bool Fail(const std::string& text) {
        SetError(hub_->Node() + ": " + text);
        return false;
    }
    bool FailErrno(const char* what) {
        // errno is saved first, because the calls that follow may overwrite it.
        int e = errno;
        // Marking the shared hub keeps Open from reusing it for a later device.
        if (e == ENODEV) hub_->MarkGone();
        return Fail(std::string(what) + ": " + std::strerror(e));
    }

    std::shared_ptr<NodeHub> hub_;
    std::shared_ptr<const NodeRecord> record_;
    int collection_;
    hid::InterfaceInfo info_;
    std::shared_ptr<UsbStrings> strings_;
    // Must stay declared below hub_: members are initialised in declaration order, and the
    // constructor obtains the handle through hub_.
    int handle_;
    // Lets LastError copy the text while another thread's operation is replacing it.
    mutable std::mutex errorMutex_;
    std::string error_;
};

}  // namespace

std::unique_ptr<NodeOpener> MakeSystemOpener() { return std::make_unique<SystemOpener>(); }

// Makes one interface per top-level collection, in descriptor order; RefreshLocked uses the
// position in the result as the collection index.
std::vector<hid::InterfaceInfo> InterfacesOf(const NodeRecord& record, const DescriptorInfo& info) {
    std::vector<hid::InterfaceInfo> out;
    const bool composite = record.interfaceCount != 1;  // unknown counts as composite
    const bool several = info.collections.size() > 1;
    // Built from the USB device alone, so all interfaces and collections of one device share it
    // and hid::SameDevice matches them. A usbDevice of "1-2" gives "8&1-2&0".
    const std::string instance = "8&" + record.usbDevice + "&0";
    for (size_t c = 0; c < info.collections.size(); ++c) {
        const CollectionCaps& caps = info.collections[c];
        hid::InterfaceInfo i;
        i.vendorId = record.vendorId;
        i.productId = record.productId;
        i.interfaceNumber = composite ? record.interfaceNumber : -1;
        // A single collection gets 0, which leaves "&colnn" out of the path; three collections get
        // 1, 2 and 3.
        i.collection = several ? static_cast<int>(c) + 1 : 0;
        i.usagePage = caps.usagePage;
        i.usage = caps.usage;
        i.inputReportLength = caps.inputReportLength;
        i.outputReportLength = caps.outputReportLength;
        i.featureReportLength = caps.featureReportLength;
        i.product = record.product;
        i.node = record.devnode;
        i.path = hid::MakeWindowsPath(i.vendorId, i.productId, i.interfaceNumber, i.collection, instance);
        out.push_back(std::move(i));
    }
    return out;
}

HidrawBackend::HidrawBackend() : HidrawBackend(MakeUdevSource(), MakeSystemOpener()) {}

HidrawBackend::HidrawBackend(std::unique_ptr<NodeSource> source, std::unique_ptr<NodeOpener> opener)
    : source_(std::move(source)), opener_(std::move(opener)), strings_(std::make_shared<UsbStrings>()) {
    // The registry keeps the bare pointer, so the destructor has to unsubscribe; one call there
    // removes both subscriptions.
    hid::SubscribeDeviceNotices(hid::DeviceClass::UsbDevice, this);
    hid::SubscribeDeviceNotices(hid::DeviceClass::HidInterface, this);
}

HidrawBackend::~HidrawBackend() { hid::UnsubscribeDeviceNotices(this); }

void HidrawBackend::OnDeviceNotice(const hid::DeviceNotice& notice) {
    // Only an arrival matters here, as it opens the period in which OpenNodeLocked retries a
    // refused open.
    if (notice.change != hid::DeviceChange::Arrival) return;
    std::lock_guard lock(mutex_);
    lastHotplugMs_ = platform::Clock::current().nowMs();
}

// The caller must hold mutex_. The entries are rebuilt from nothing, but hubs_ is left alone, so
// devices already open keep working across a scan.
std::vector<hid::InterfaceInfo> HidrawBackend::RefreshLocked() {
    std::vector<hid::InterfaceInfo> out;
    entries_.clear();
    // The previous problems are kept for the comparison at the end. A moved-from vector has no
    // specified content, hence the clear that follows.
    const std::vector<std::string> before = std::move(problems_);
    problems_.clear();
    for (NodeScan& scan : source_->Scan()) {
        // Nodes that are not USB are passed over silently, while a node that fails to scan or
        // parse is noted and the others still get listed.
        if (scan.status == NodeStatus::NotUsb) continue;
        if (scan.status == NodeStatus::Failed) {
            problems_.push_back(scan.record.name + ": " + scan.error);
            continue;
        }
        DescriptorParse parse = ParseReportDescriptor(scan.record.descriptor);
        if (!parse.ok) {
            problems_.push_back(scan.record.name + ": report descriptor: " + parse.error);
            continue;
        }
        // Shared and constant, because open devices go on using their record after a later scan
        // has cleared entries_. The descriptor has to be parsed before this move empties
        // scan.record.
        auto record = std::make_shared<const NodeRecord>(std::move(scan.record));
        auto descriptor = std::make_shared<const DescriptorInfo>(std::move(parse.info));
        auto infos = InterfacesOf(*record, *descriptor);
        for (size_t c = 0; c < infos.size(); ++c) {
            entries_[infos[c].path] = Entry{record, descriptor, static_cast<int>(c), infos[c]};
            out.push_back(infos[c]);
        }
    }
    // Each problem is told once, not at every enumeration.
    for (const auto& p : problems_)
        if (std::find(before.begin(), before.end(), p) == before.end()) std::fprintf(stderr, "HID: %s\n", p.c_str());
    return out;
}

std::vector<hid::InterfaceInfo> HidrawBackend::Enumerate() {
    std::lock_guard lock(mutex_);
    return RefreshLocked();
}

// The caller must hold mutex_. A new node can exist before udev has granted the user access to it,
// so shortly after an arrival a refusal is tried again.
int HidrawBackend::OpenNodeLocked(const NodeRecord& record, int& err) {
    // A negative time means that no arrival has been noticed yet.
    const bool fresh = lastHotplugMs_ >= 0 && platform::Clock::current().nowMs() - lastHotplugMs_ < HotplugWindowMs;
    const int attempts = fresh ? AccessRetries + 1 : 1;
    for (int a = 0;; ++a) {
        int fd = opener_->Open(record, err);
        // Only EACCES is worth waiting for; another error returns at once. The last attempt
        // returns without sleeping, so n attempts sleep at most n - 1 times.
        if (fd >= 0 || err != EACCES || a + 1 >= attempts) return fd;
        platform::Sleep(AccessRetryMs);
    }
}

hid::DevicePtr HidrawBackend::Open(const std::string& path) {
    std::lock_guard lock(mutex_);
    lastOpenError_.clear();
    // The first pass trusts the entries of the last scan, which saves scanning at each open. Only
    // a missing path or a node that has moved leads to the second pass.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // A second attempt looks again: the device may sit on another node now.
        if (attempt == 1) RefreshLocked();
        auto it = entries_.find(path);
        if (it == entries_.end()) {
            if (attempt == 0) continue;
            lastOpenError_ = path + ": no such interface";
            return nullptr;
        }
        // The reference stays valid for this pass only, since RefreshLocked clears the map at the
        // start of the next one.
        const Entry& e = it->second;
        const std::string identity = Identity(*e.record);
        std::shared_ptr<NodeHub> hub;
        auto known = hubs_.find(e.record->devnode);
        // hubs_ holds weak references, so lock() gives null once the last device on that hub has
        // been released, and the node is opened anew.
        if (known != hubs_.end() && known->second.identity == identity) hub = known->second.hub.lock();
        if (hub && (hub->Gone() || !opener_->StillThere(hub->Fd()))) {
            // Devices still holding the old hub learn that theirs is gone, while this call goes on
            // to open a new one.
            hub->MarkGone();
            hub.reset();
        }
        if (!hub) {
            int err = 0;
            int fd = OpenNodeLocked(*e.record, err);
            if (fd < 0) {
                lastOpenError_ = e.record->name + ": " + std::strerror(err);
                // These errors mean that the node vanished or now belongs to another device, so a
                // new scan may find the path elsewhere. Others, such as a refused access, would
                // not change and end the call.
                if (err == ENOENT || err == ESTALE || err == ENODEV || err == ENXIO) continue;
                return nullptr;
            }
            hub = std::make_shared<NodeHub>(fd, *e.descriptor, e.record->name);
            // Replaces what was filed for this node path; an older hub lives on for as long as its
            // own devices hold it.
            hubs_[e.record->devnode] = OpenNode{hub, identity};
        }
        // Each call makes a new device with its own handle, even on a shared hub.
        return std::make_shared<HidrawDevice>(hub, e.record, e.collection, e.info, strings_);
    }
    // Reached when opening failed with one of the retried errors in the second pass too;
    // lastOpenError_ then tells of that last failure.
    return nullptr;
}

std::vector<std::string> HidrawBackend::Problems() const {
    std::lock_guard lock(mutex_);
    // These are the problems of the latest scan, returned as a copy because the next scan replaces
    // them.
    return problems_;
}

std::string HidrawBackend::LastOpenError() const {
    std::lock_guard lock(mutex_);
    return lastOpenError_;
}

}  // namespace hidraw
