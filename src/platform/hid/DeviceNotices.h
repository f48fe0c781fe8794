#pragma once
// Device arrival and removal notices, shaped after the device-change
// broadcasts Windows sends for a device interface class. The backend's
// monitor (or the simulated backend, for tests) raises them on the
// user-interface thread; windows subscribe to the class they care about.
//
// A USB device's notice name reads like Windows writes it:
//   "\\?\USB#VID_3A5C&PID_E1B7#<instance>#{a5dcbf10-6530-11d2-901f-00c04fb951ed}"
// with the numbers in upper-case hexadecimal, so device::PathHolds finds them.
#include <cstdint>
#include <string>
#include <string_view>

namespace hid {

enum class DeviceChange { Arrival, Removal };

enum class DeviceClass {
    UsbDevice,     // a whole USB device came or went
    HidInterface,  // a HID node came or went (name: the backend's name of the node or interface)
};

struct DeviceNotice {
    DeviceChange change = DeviceChange::Arrival;
    DeviceClass deviceClass = DeviceClass::UsbDevice;
    std::string name;
};

class DeviceNoticeObserver {
public:
    virtual ~DeviceNoticeObserver() = default;
    virtual void OnDeviceNotice(const DeviceNotice& notice) = 0;
};

// An observer may subscribe to several classes; unsubscribing removes it from
// all of them. Observers may subscribe and unsubscribe while a notice is
// being delivered: one removed then gets no further call.
void SubscribeDeviceNotices(DeviceClass deviceClass, DeviceNoticeObserver* observer);
void UnsubscribeDeviceNotices(DeviceNoticeObserver* observer);

// Delivers the notice to every observer of its class, in subscription order,
// on the calling thread.
void RaiseDeviceNotice(const DeviceNotice& notice);

// "\\?\USB#VID_xxxx&PID_xxxx#<instance>#{a5dcbf10-6530-11d2-901f-00c04fb951ed}".
std::string MakeUsbDeviceName(uint16_t vendorId, uint16_t productId, const std::string& instance);

// A USB number as udev writes it: one to four hexadecimal digits.
bool ParseUsbNumber(std::string_view text, uint16_t& value);

// The PRODUCT property of a USB device event, "vendor/product/release" in
// hexadecimal without leading zeros (e.g. "3a5d/b4e/100").
bool ParseProductProperty(std::string_view text, uint16_t& vendorId, uint16_t& productId);

}  // namespace hid
