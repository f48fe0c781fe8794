/*
 * Fetches one string descriptor from the USB device at a given bus number and address, and passes
 * the reply to StringDescriptorBody to extract the body. The libusb context is created by the
 * first valid Read and kept until destruction, while the device list and the handle last for one
 * call. The mutex is held throughout Read, so concurrent calls take turns.
 */
#include "platform/hidraw/UsbStrings.h"

#include <libusb.h>

#include "platform/hidraw/ReportIds.h"

namespace hidraw {

namespace {
constexpr uint16_t EnglishUs = 0x0409;
}  // namespace

UsbStrings::~UsbStrings() {
    if (context_) libusb_exit(context_);
}

bool UsbStrings::Read(int busNumber, int deviceAddress, int index, std::vector<uint8_t>& raw, std::string& error) {
    std::lock_guard lock(mutex_);
    if (index < 0 || index > 0xFF) {
        error = "string index " + std::to_string(index) + " out of range";
        return false;
    }
    // A failed start is remembered, so later calls fail at once instead of trying again.
    if (!context_ && !initFailed_ && libusb_init(&context_) != 0) {
        context_ = nullptr;
        initFailed_ = true;
    }
    if (!context_) {
        error = "libusb is not available";
        return false;
    }
    libusb_device** list = nullptr;
    ssize_t count = libusb_get_device_list(context_, &list);
    libusb_device* found = nullptr;
    for (ssize_t i = 0; i < count; ++i) {
        if (libusb_get_bus_number(list[i]) == busNumber && libusb_get_device_address(list[i]) == deviceAddress) {
            // Freeing the list below drops its references, so the match needs one of its own.
            found = libusb_ref_device(list[i]);
            break;
        }
    }
    if (list) libusb_free_device_list(list, 1);
    if (!found) {
        error = "USB device " + std::to_string(busNumber) + "/" + std::to_string(deviceAddress) + " is gone";
        return false;
    }
    libusb_device_handle* handle = nullptr;
    int r = libusb_open(found, &handle);
    // An open handle holds its own reference, so this one can go whether or not opening worked.
    libusb_unref_device(found);
    if (r != 0) {
        error = std::string("cannot open the USB device: ") + libusb_error_name(r);
        return false;
    }
    // A descriptor's length field is one byte, so 255 bytes is the longest reply.
    unsigned char buf[256];
    // The plain GET_DESCRIPTOR request; libusb's ASCII variant would change the bytes.
    r = libusb_get_string_descriptor(handle, static_cast<uint8_t>(index), EnglishUs, buf, sizeof buf);
    libusb_close(handle);
    if (r < 0) {
        error = std::string("string descriptor ") + std::to_string(index) + ": " + libusb_error_name(r);
        return false;
    }
    return StringDescriptorBody(buf, static_cast<size_t>(r), raw, error);
}

}  // namespace hidraw
