/*
 * Supplies the vendor and product numbers that interface paths are matched against. The first call
 * of Numbers() lays the values from Devices.ini over the built-in defaults; later calls return
 * that same set, so an edit of the file takes effect only after a restart. PathHolds and
 * PathHoldsNumber turn such numbers into hexadecimal text and search a path for it, wherever in
 * the path it stands.
 */
#include "device/DeviceNumbers.h"

#include <mutex>
#include <optional>

#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/hid/Hid.h"

namespace device {

namespace {
std::mutex numbersMutex;
std::optional<DeviceNumbers> numbers;

// Takes exactly four hexadecimal digits in either case, without a prefix; other text gives the
// fallback whole, never a partly read number. "0b4E" gives 0x0B4E, while "B4E" and "0x0B4E" keep
// the fallback.
uint16_t ReadNumber(const platform::IniFile& ini, const char* key, uint16_t fallback) {
    std::string text = ini.ReadString("Devices", key, "");
    if (text.size() != 4) return fallback;
    unsigned value = 0;
    for (char c : text) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return fallback;
        // "0C7A" runs through 0, 12, 199 and 3194, which is 0x0C7A. Four digits reach 0xFFFF at
        // most, so the cast below loses nothing.
        value = value * 16 + static_cast<unsigned>(d);
    }
    return static_cast<uint16_t>(value);
}
}  // namespace

uint16_t DeviceNumbers::ProductNumberOf(devices::ProductNumber number) const {
    switch (number) {
        case devices::ProductNumber::FlashKeyboard: return FlashKeyboardProductNumber;
        case devices::ProductNumber::T3300: return T3300ProductNumber;
        case devices::ProductNumber::Fenrix: return FenrixProductNumber;
        case devices::ProductNumber::HoltekKeyboard: return HoltekKeyboardProductNumber;
        case devices::ProductNumber::None: break;
    }
    return 0;
}

DeviceNumbers DeviceNumbers::Defaults() {
    DeviceNumbers n{};
    n.MouseVendorNumber = 0x3A5C;
    n.MouseProductNumber = 0xE1B7;
    n.KeyboardVendorNumber = 0x3A5D;
    n.FlashKeyboardProductNumber = 0x0B4E;
    n.HoltekKeyboardProductNumber = 0x0C7A;
    n.T3300ProductNumber = 0x0B3F;
    n.FenrixProductNumber = 0x0B5D;
    return n;
}

DeviceNumbers DeviceNumbers::Load() {
    DeviceNumbers n = Defaults();
    platform::IniFile ini(platform::ExeDir() + "Devices.ini");
    n.MouseVendorNumber = ReadNumber(ini, "MouseVendor", n.MouseVendorNumber);
    n.MouseProductNumber = ReadNumber(ini, "MouseProduct", n.MouseProductNumber);
    n.KeyboardVendorNumber = ReadNumber(ini, "KeyboardVendor", n.KeyboardVendorNumber);
    n.FlashKeyboardProductNumber = ReadNumber(ini, "FlashKeyboardProduct", n.FlashKeyboardProductNumber);
    n.HoltekKeyboardProductNumber = ReadNumber(ini, "HoltekKeyboardProduct", n.HoltekKeyboardProductNumber);
    n.T3300ProductNumber = ReadNumber(ini, "T3300Product", n.T3300ProductNumber);
    n.FenrixProductNumber = ReadNumber(ini, "FenrixProduct", n.FenrixProductNumber);
    return n;
}

const DeviceNumbers& Numbers() {
    // The lock spans both the test and the load, so two first callers cannot load twice. The
    // returned reference outlives the lock, which holds because the set is not assigned again once
    // filled.
    std::lock_guard lock(numbersMutex);
    if (!numbers) numbers = DeviceNumbers::Load();
    return *numbers;
}

bool PathHolds(std::string_view path, uint16_t vendor, uint16_t product) {
    // Each pass looks for both numbers in one letter case, so a path with "3a5d" and "0B4E" fails
    // both passes.
    for (bool upper : {false, true}) {
        if (path.find(hid::Hex4(vendor, upper)) != std::string_view::npos &&
            path.find(hid::Hex4(product, upper)) != std::string_view::npos)
            return true;
    }
    return false;
}

bool PathHoldsNumber(std::string_view path, uint16_t number) {
    return path.find(hid::Hex4(number, false)) != std::string_view::npos ||
           path.find(hid::Hex4(number, true)) != std::string_view::npos;
}

}  // namespace device
