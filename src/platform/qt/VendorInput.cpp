/*
 * Keeps one open reader for each present collection whose usage is registered, and passes its
 * reports to the registered handler. Rescan compares the registrations with the backend's list and
 * opens or closes readers to match; registering, unregistering, a destroyed target and a device
 * notice all lead to it. Input is signalled by a notifier on the descriptor or by the device's
 * callback, and both end in Drain, which reads and calls handlers. Handlers may change the
 * registrations and so the reader map, which is why loops here work on copied paths and look
 * readers up again.
 */
#include "platform/qt/VendorInput.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QtGlobal>
#include <set>

namespace platform {

namespace {
// Reports taken per wake-up at most, so a chattering device cannot hold the
// event loop.
constexpr int DrainLimit = 256;
constexpr size_t ReadBufferSize = 4096;
}  // namespace

VendorInput::VendorInput(QObject* parent) : QObject(parent) {
    hid::SubscribeDeviceNotices(hid::DeviceClass::HidInterface, this);
}

VendorInput::~VendorInput() {
    // Unsubscribing comes first, so that no notice starts a rescan while the readers are being
    // closed.
    hid::UnsubscribeDeviceNotices(this);
    std::vector<std::string> paths;
    for (const auto& [path, r] : readers_) paths.push_back(path);
    for (const auto& p : paths) CloseReader(p);
}

VendorInput& VendorInput::Instance() {
    // The pointer clears itself when the application object deletes its child, so a later call
    // makes a new registry instead of returning a dead one.
    static QPointer<VendorInput> instance;
    if (!instance) instance = new VendorInput(QCoreApplication::instance());
    return *instance;
}

void VendorInput::Register(uint16_t usagePage, uint16_t usage, QObject* target, Handler handler) {
    Register(std::vector<Usage>{{usagePage, usage}}, target, handler);
}

void VendorInput::Register(const std::vector<Usage>& usages, QObject* target, const Handler& handler) {
    for (const Usage& key : usages) registrations_[key] = Registration{target, handler};
    if (target) {
        // A usage that has since been handed to another living target keeps its registration; the
        // rescan is needed only when something was removed.
        connect(target, &QObject::destroyed, this, [this, usages, target] {
            bool ended = false;
            for (const Usage& key : usages) {
                auto it = registrations_.find(key);
                if (it != registrations_.end() && (it->second.target.isNull() || it->second.target == target)) {
                    registrations_.erase(it);
                    ended = true;
                }
            }
            if (ended) Rescan();
        });
    }
    Rescan();
}

void VendorInput::Unregister(uint16_t usagePage, uint16_t usage) {
    registrations_.erase({usagePage, usage});
    Rescan();
}

void VendorInput::OnDeviceNotice(const hid::DeviceNotice&) { Rescan(); }

void VendorInput::Rescan() {
    // With no registrations this set stays empty, so all readers count as stale and are closed.
    // Readers that are still wanted are left open with their queues.
    std::set<std::string> wanted;
    if (!registrations_.empty()) {
        for (const hid::InterfaceInfo& info : hid::CurrentBackend().Enumerate()) {
            if (!registrations_.count({info.usagePage, info.usage})) continue;
            wanted.insert(info.path);
            if (!readers_.count(info.path)) OpenReader(info);
        }
    }
    // Collected first, because CloseReader erases from the map being walked.
    std::vector<std::string> stale;
    for (const auto& [path, r] : readers_)
        if (!wanted.count(path)) stale.push_back(path);
    for (const auto& p : stale) CloseReader(p);
}

std::vector<std::string> VendorInput::ReadPaths() const {
    std::vector<std::string> out;
    for (const auto& [path, r] : readers_) out.push_back(path);
    return out;
}

void VendorInput::OpenReader(const hid::InterfaceInfo& info) {
    hid::DevicePtr device = hid::CurrentBackend().Open(info.path);
    if (!device) return;  // tried again at the next rescan
    Reader r;
    r.device = device;
    r.usagePage = info.usagePage;
    r.usage = info.usage;
    r.fd = device->InputHandle();
    const std::string path = info.path;
    // The callback only queues a drain and does not read. The pointer is tested when the callback
    // runs and again when the queued call runs, since the registry may go in between.
    QPointer<VendorInput> self(this);
    device->SetInputCallback([self, path] {
        if (self) QMetaObject::invokeMethod(self, [self, path] { if (self) self->Drain(path); }, Qt::QueuedConnection);
    });
    // Readers with the same descriptor share one notifier, and DrainFd then serves each of them.
    if (r.fd >= 0 && !notifiers_.count(r.fd)) {
        auto* n = new QSocketNotifier(r.fd, QSocketNotifier::Read, this);
        const int fd = r.fd;
        connect(n, &QSocketNotifier::activated, this, [this, fd] { DrainFd(fd); });
        notifiers_[fd] = n;
    }
    readers_[path] = std::move(r);
    // Reports that came before the callback was in place.
    QueueDrain(path);
}

void VendorInput::CloseReader(const std::string& path) {
    auto it = readers_.find(path);
    if (it == readers_.end()) return;
    // Taken out of the map entry before that is erased, so the device can still have its callback
    // removed and be released last.
    hid::DevicePtr device = std::move(it->second.device);
    const int fd = it->second.fd;
    readers_.erase(it);
    device->SetInputCallback({});
    bool shared = false;
    for (const auto& [p, r] : readers_) shared = shared || r.fd == fd;
    // The notifier goes before the handle: closing the last handle closes the descriptor.
    if (fd >= 0 && !shared) {
        auto n = notifiers_.find(fd);
        if (n != notifiers_.end()) {
            delete n->second;
            notifiers_.erase(n);
        }
    }
    device.reset();
}

// Requests made while one is waiting are folded into it; Drain clears the flag when it starts
// reading.
void VendorInput::QueueDrain(const std::string& path) {
    auto it = readers_.find(path);
    if (it == readers_.end() || it->second.drainQueued) return;
    it->second.drainQueued = true;
    QMetaObject::invokeMethod(this, [this, path] { Drain(path); }, Qt::QueuedConnection);
}

void VendorInput::DrainFd(int fd) {
    std::vector<std::string> paths;
    for (const auto& [path, r] : readers_)
        if (r.fd == fd) paths.push_back(path);
    for (const auto& p : paths) Drain(p);
}

void VendorInput::Drain(const std::string& path) {
    std::vector<uint8_t> buf(ReadBufferSize);
    for (int i = 0; i < DrainLimit; ++i) {
        // Looked up on each pass, because the handler called in the last one may have closed this
        // reader.
        auto it = readers_.find(path);
        if (it == readers_.end()) return;
        it->second.drainQueued = false;
        hid::DevicePtr device = it->second.device;  // stays valid while a handler runs
        size_t got = 0;
        hid::ReadResult result = device->Read(buf.data(), buf.size(), 0, &got);
        if (result == hid::ReadResult::Timeout) return;
        if (result == hid::ReadResult::Gone) {
            CloseReader(path);
            // Plugged in again while the event loop was busy, the collection
            // was still listed at its notices and kept this reader: look again.
            Rescan();
            return;
        }
        if (result == hid::ReadResult::Failed) {
            qWarning("vendor input %s: %s", path.c_str(), device->LastError().c_str());
            continue;
        }
        VendorReport report;
        report.usagePage = it->second.usagePage;
        report.usage = it->second.usage;
        report.bytes.assign(buf.begin(), buf.begin() + static_cast<long>(got));
        report.deviceName = path;
        auto reg = registrations_.find({report.usagePage, report.usage});
        // A report nobody handles is still taken from the queue, and counts towards the limit.
        if (reg == registrations_.end() || !reg->second.handler) continue;
        Handler handler = reg->second.handler;  // the handler may register or unregister
        handler(report);
    }
    // More is waiting: go on after the other events.
    QueueDrain(path);
}

}  // namespace platform
