/*
 * Lets the program use emulated devices through the same HID interface as real ones. Enumerate
 * lists the interfaces of the plugged devices, Open turns one of their paths into a SimDevice, and
 * that handle passes its report calls to the emulator with the interface's index. A handle shares
 * ownership of its emulator, so one still open after Remove keeps a valid object and sees the
 * unplugging. One mutex guards the device list; Announce works without it, on the device its
 * caller holds.
 */
#include "sim/SimBackend.h"

#include <algorithm>

#include "platform/Clock.h"

namespace sim {

namespace {

class SimDevice final : public hid::Device {
public:
    SimDevice(EmulatorPtr emulator, int iface) : emulator_(std::move(emulator)), iface_(iface) {
        // The details are copied, so Info answers the same after an unplug; at() throws for an
        // index the emulator does not have.
        info_ = emulator_->Interfaces().at(static_cast<size_t>(iface_)).info;
    }
    ~SimDevice() override {
        // The emulator can outlive this handle, and a listener left behind would go on calling the
        // callback of a closed one.
        if (listener_) emulator_->RemoveInputListener(listener_);
    }

    const hid::InterfaceInfo& Info() const override { return info_; }

    bool GetCaps(hid::InterfaceInfo& caps) override {
        if (!emulator_->Plugged() || emulator_->FaultsOf().capsFail) return false;
        caps = info_;
        return true;
    }
    bool GetFeature(uint8_t* buf, size_t len) override { return emulator_->DoGetFeature(iface_, buf, len); }
    bool SetFeature(const uint8_t* buf, size_t len) override { return emulator_->DoSetFeature(iface_, buf, len); }
    bool SetOutput(const uint8_t* buf, size_t len) override { return emulator_->DoSetOutput(iface_, buf, len); }
    hid::ReadResult Read(uint8_t* buf, size_t len, int timeoutMs, size_t* got) override {
        return emulator_->DoRead(iface_, buf, len, timeoutMs, got);
    }
    bool Write(const uint8_t* buf, size_t len) override { return emulator_->DoWrite(iface_, buf, len); }
    // Fails, with raw untouched, for an unplugged device, for the injected fault and for an index
    // that has no string.
    bool GetIndexedString(int index, std::vector<uint8_t>& raw) override {
        if (!emulator_->Plugged() || emulator_->FaultsOf().indexedStringFails) return false;
        const auto& strings = emulator_->Interfaces().at(static_cast<size_t>(iface_)).indexedStrings;
        auto it = strings.find(index);
        if (it == strings.end()) return false;
        raw = it->second;
        return true;
    }
    bool GetProductString(std::string& text) override {
        if (!emulator_->Plugged()) return false;
        text = info_.product;
        return true;
    }
    void SetInputCallback(std::function<void()> callback) override {
        // The old listener goes first, so a handle has one at most; an empty callback only removes
        // it, and 0 stands for no listener.
        if (listener_) emulator_->RemoveInputListener(listener_);
        listener_ = callback ? emulator_->AddInputListener(iface_, std::move(callback)) : 0;
    }

private:
    EmulatorPtr emulator_;
    int iface_;
    hid::InterfaceInfo info_;
    int listener_ = 0;
};

}  // namespace

SimBackend::SimBackend() : log_(std::make_shared<RequestLog>()) {}

void SimBackend::Remove(const EmulatorPtr& device) {
    std::lock_guard lock(mutex_);
    // Dropping the device from the list does not reach handles already open; they learn of the
    // removal from this flag.
    device->SetPlugged(false);
    devices_.erase(std::remove(devices_.begin(), devices_.end(), device), devices_.end());
}

void SimBackend::Announce(const EmulatorPtr& device, hid::DeviceChange change) {
    // front() below needs at least one interface.
    if (device->Interfaces().empty()) return;
    const hid::InterfaceInfo& first = device->Interfaces().front().info;
    hid::DeviceNotice usb{change, hid::DeviceClass::UsbDevice,
                          hid::MakeUsbDeviceName(first.vendorId, first.productId, device->Instance())};
    hid::RaiseDeviceNotice(usb);
    for (const auto& i : device->Interfaces())
        hid::RaiseDeviceNotice({change, hid::DeviceClass::HidInterface, i.info.path});
}

std::vector<EmulatorPtr> SimBackend::Devices() const {
    std::lock_guard lock(mutex_);
    return devices_;
}

std::vector<hid::InterfaceInfo> SimBackend::Enumerate() {
    std::lock_guard lock(mutex_);
    std::vector<hid::InterfaceInfo> out;
    // An unplugged device is not listed, as the system lists only present ones.
    for (const auto& d : devices_) {
        if (!d->Plugged()) continue;
        for (const auto& i : d->Interfaces()) out.push_back(i.info);
    }
    return out;
}

hid::DevicePtr SimBackend::Open(const std::string& path) {
    std::lock_guard lock(mutex_);
    for (const auto& d : devices_) {
        auto& ifaces = d->Interfaces();
        for (size_t i = 0; i < ifaces.size(); ++i) {
            if (ifaces[i].info.path != path) continue;
            // An unplugged or fault-injected device refuses, and the refusal is logged too; a path
            // that no device has gives null without a log entry.
            bool ok = d->Plugged() && !d->FaultsOf().openFails;
            LogEntry e;
            e.timeMs = platform::Clock::current().nowMs();
            e.path = path;
            e.op = Op::Open;
            e.ok = ok;
            log_->Add(std::move(e));
            if (!ok) return nullptr;
            ++opens_;
            return std::make_shared<SimDevice>(d, static_cast<int>(i));
        }
    }
    return nullptr;
}

}  // namespace sim
