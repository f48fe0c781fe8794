#pragma once
// Indexed string descriptors through libusb, as raw bytes (the UTF-16LE text
// without the descriptor's 2-byte header). The text is never converted: the
// mouse probe compares raw bytes.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

struct libusb_context;

namespace hidraw {

class UsbStrings {
public:
    UsbStrings() = default;
    ~UsbStrings();
    UsbStrings(const UsbStrings&) = delete;
    UsbStrings& operator=(const UsbStrings&) = delete;

    // The device at busNumber/deviceAddress, string index, language 0x0409
    // (what Windows asks HID devices for).
    bool Read(int busNumber, int deviceAddress, int index, std::vector<uint8_t>& raw, std::string& error);

private:
    std::mutex mutex_;
    libusb_context* context_ = nullptr;
    bool initFailed_ = false;
};

}  // namespace hidraw
