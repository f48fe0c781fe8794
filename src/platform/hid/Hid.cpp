/*
 * Holds the one backend through which HID devices are listed and opened, and builds and compares
 * the Windows-style paths that name them. The backend pointer is atomic and falls back to a
 * built-in backend without devices, so CurrentBackend has an object to return even when none was
 * installed.
 */
#include "platform/hid/Hid.h"

#include <atomic>
#include <cstdio>
#include <utility>

#include "platform/StrToInt.h"

namespace hid {

namespace {

class NoDevices final : public Backend {
public:
    std::vector<InterfaceInfo> Enumerate() override { return {}; }
    DevicePtr Open(const std::string&) override { return nullptr; }
};

NoDevices noDevices;
std::atomic<Backend*> current{&noDevices};

}  // namespace

Backend& CurrentBackend() { return *current.load(); }

Backend* InstallBackend(Backend* backend) {
    Backend* previous = current.exchange(backend ? backend : &noDevices);
    // The built-in backend is reported as null, and null installs it again, so handing the result
    // back to InstallBackend restores the earlier state.
    return previous == &noDevices ? nullptr : previous;
}

std::string Hex4(uint16_t value, bool upperCase) {
    char buf[8];
    std::snprintf(buf, sizeof buf, upperCase ? "%04X" : "%04x", value);
    return buf;
}

std::string MakeWindowsPath(uint16_t vendorId, uint16_t productId, int interfaceNumber, int collection,
                            const std::string& instance, bool upperCase) {
    std::string p = "\\\\?\\hid#vid_" + Hex4(vendorId, upperCase) + "&pid_" + Hex4(productId, upperCase);
    if (interfaceNumber >= 0) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "&mi_%02x", interfaceNumber & 0xFF);
        p += buf;
    }
    if (collection > 0) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "&col%02x", collection & 0xFF);
        p += buf;
    }
    p += "#" + instance + "#{4d1e55b2-f16f-11cf-88cb-001111000030}";
    return upperCase ? platform::ToUpperAscii(p) : p;
}

namespace {

// "vid_xxxx&pid_xxxx" and the instance of a path, lower case; empty when the
// path has not the shape MakeWindowsPath gives.
std::pair<std::string, std::string> DeviceOfPath(const std::string& path) {
    const std::string p = platform::ToLowerAscii(path);
    const size_t ids = p.find("#vid_");
    // 18 is the "#" plus the 17 characters of "vid_xxxx&pid_xxxx".
    if (ids == std::string::npos || p.size() < ids + 18) return {};
    // The search for the next "#" skips any "&mi_nn" and "&colnn", which is why the collections of
    // one device compare equal.
    const size_t instance = p.find('#', ids + 1);
    if (instance == std::string::npos) return {};
    const size_t end = p.find('#', instance + 1);
    if (end == std::string::npos) return {};
    return {p.substr(ids + 1, 17), p.substr(instance + 1, end - instance - 1)};
}

}  // namespace

bool SameDevice(const std::string& a, const std::string& b) {
    if (a == b) return true;
    const auto da = DeviceOfPath(a);
    // Two paths of another shape both give empty pairs, which would compare equal without the
    // check for emptiness.
    return !da.first.empty() && da == DeviceOfPath(b);
}

}  // namespace hid
