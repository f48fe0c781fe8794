#pragma once
// The simulated HID backend: serves the interfaces of in-process emulators.
#include <memory>
#include <mutex>
#include <vector>

#include "platform/hid/DeviceNotices.h"
#include "platform/hid/Hid.h"
#include "sim/Emulator.h"

namespace sim {

class SimBackend final : public hid::Backend {
public:
    SimBackend();

    // Adds a device; its interfaces are listed in the order added. The
    // device shares the backend's request log.
    template <class T>
    std::shared_ptr<T> Add(std::shared_ptr<T> device) {
        std::lock_guard lock(mutex_);
        device->AttachLog(log_);
        devices_.push_back(device);
        return device;
    }
    void Remove(const EmulatorPtr& device);
    // Raises the notices a real plug-in or removal of the device gives: one
    // for the USB device ("\\?\USB#VID_xxxx&PID_xxxx#..."), then one per
    // HID interface (name: its path). Call it after Add, or after Remove.
    void Announce(const EmulatorPtr& device, hid::DeviceChange change);
    std::vector<EmulatorPtr> Devices() const;

    std::vector<hid::InterfaceInfo> Enumerate() override;
    hid::DevicePtr Open(const std::string& path) override;

    RequestLog& Log() { return *log_; }
    int OpenCount() const { return opens_; }

private:
    mutable std::mutex mutex_;
    std::vector<EmulatorPtr> devices_;
    std::shared_ptr<RequestLog> log_;
    int opens_ = 0;
};

}  // namespace sim
