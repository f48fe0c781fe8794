#pragma once
// The program's one view of HID interfaces, shaped after what the Windows HID
// and SetupAPI calls give: one interface record per top-level collection, with
// a Windows-style path, the collection's usage and report lengths counted as
// Windows counts them (largest report of the collection plus the report-ID
// byte), and open handles that get and set feature reports, send output
// reports and read and write input and output reports.
//
// Buffers always have the Windows layout: byte 0 is the report ID (0 for a
// device without numbered reports), the report's data follows. Backends that
// talk to an OS with another layout even it out.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hid {

struct InterfaceInfo {
    std::string path;  // Windows-style, holds "vid_xxxx&pid_xxxx&mi_nn"
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    int interfaceNumber = -1;  // -1 when the device is not composite
    int collection = 0;        // 1-based when the node has several collections, else 0
    uint16_t usagePage = 0;
    uint16_t usage = 0;
    uint16_t inputReportLength = 0;
    uint16_t outputReportLength = 0;
    uint16_t featureReportLength = 0;
    std::string product;  // product string as 8-bit text
    std::string node;     // backend's own name of the node (e.g. /dev/hidraw3); may be empty
};

enum class ReadResult { Ok, Timeout, Failed, Gone };

class Device {
public:
    virtual ~Device() = default;
    virtual const InterfaceInfo& Info() const = 0;

    // HidD_GetPreparsedData + HidP_GetCaps: false when the capabilities
    // cannot be had. On success caps holds usage, usage page and lengths.
    virtual bool GetCaps(InterfaceInfo& caps) = 0;

    // buf[0] is the report ID on the way in; len is the Windows length.
    virtual bool GetFeature(uint8_t* buf, size_t len) = 0;
    virtual bool SetFeature(const uint8_t* buf, size_t len) = 0;
    virtual bool SetOutput(const uint8_t* buf, size_t len) = 0;

    // Reads one input report into buf (Windows layout), waiting at most
    // timeoutMs (negative: wait without a limit). got receives its length.
    virtual ReadResult Read(uint8_t* buf, size_t len, int timeoutMs, size_t* got) = 0;
    // Writes one output report (Windows layout, WriteFile).
    virtual bool Write(const uint8_t* buf, size_t len) = 0;

    // The string descriptor's raw bytes without its 2-byte header.
    virtual bool GetIndexedString(int index, std::vector<uint8_t>& raw) = 0;
    // UTF-16 product string turned into 8-bit text.
    virtual bool GetProductString(std::string& text) = 0;

    // CancelIo: drops pending input and output.
    virtual void CancelIo() {}

    // For readers driven by the event loop rather than by a blocking Read:
    // a descriptor that turns readable when input may be waiting (-1: none),
    virtual int InputHandle() const { return -1; }
    // and a callback run (on any thread) after an input report was queued
    // for this handle. An empty callback removes it.
    virtual void SetInputCallback(std::function<void()> callback) { (void)callback; }
    // What the last failed operation found wrong; empty when not known.
    virtual std::string LastError() const { return {}; }
};

using DevicePtr = std::shared_ptr<Device>;

class Backend {
public:
    virtual ~Backend() = default;
    virtual std::vector<InterfaceInfo> Enumerate() = 0;
    // Null when the interface cannot be opened.
    virtual DevicePtr Open(const std::string& path) = 0;
};

// The backend the program talks to. Without an installed one there are no
// devices at all.
Backend& CurrentBackend();
Backend* InstallBackend(Backend* backend);

class ScopedBackend {
public:
    explicit ScopedBackend(Backend& backend) : previous_(InstallBackend(&backend)) {}
    ~ScopedBackend() { InstallBackend(previous_); }
    ScopedBackend(const ScopedBackend&) = delete;
    ScopedBackend& operator=(const ScopedBackend&) = delete;

private:
    Backend* previous_;
};

// "\\?\hid#vid_1a2b&pid_3c4d&mi_00&col02#<instance>#{4d1e55b2-f16f-11cf-88cb-001111000030}".
// interfaceNumber < 0 leaves out "&mi_nn", collection 0 leaves out "&colnn".
std::string MakeWindowsPath(uint16_t vendorId, uint16_t productId, int interfaceNumber, int collection,
                            const std::string& instance, bool upperCase = false);

// True when two such paths name collections of one device: the same vendor,
// product and instance, whatever interface and collection, letter case
// aside. Paths of another shape count as one device only when equal.
bool SameDevice(const std::string& a, const std::string& b);

// Four hexadecimal digits, as USB numbers are written in paths.
std::string Hex4(uint16_t value, bool upperCase);

}  // namespace hid
