/*
 * Turns a raw key event into a name, a usage and a row text. Both usage functions try the scan
 * table first and the virtual key second, but the keyboard editor applies the prefix before its
 * lookup and the mouse editor after it. An empty optional means no row, which differs from a usage
 * of 0.
 */
#include "shared/keys/KeyRules.h"

#include "shared/keys/KeyCodeTables.h"
#include "shared/keys/SystemKeyNames.h"
#include "shared/keys/VirtualKeyNames.h"

namespace keys {

namespace {

constexpr int KeypadPeriodUsage = 99;
constexpr int DeleteUsage = 76;
constexpr int PauseUsage = 72;
constexpr int VkDelete = 46;
constexpr int VkDecimal = 110;

// Scan 0x53 is the keypad "." with Num Lock on and the keypad's Delete with
// it off; the virtual key tells which. Any other virtual key gives no row.
std::optional<int> KeypadPeriod(int virtualKey) {
    if (virtualKey == VkDelete) return DeleteUsage;
    if (virtualKey == VkDecimal) return KeypadPeriodUsage;
    return std::nullopt;
}

}  // namespace

std::string KeyNameText(int code, int virtualKey) {
    std::string name = KeyNameOfCode(code);
    if (name.empty()) name = VirtualKeyName(virtualKey);
    return name;
}

std::optional<int> KeyboardEditorUsage(int makeCode, int flags, int virtualKey) {
    const int usage = LookupScanUsage(ScanToUsage, ExtendedKeyCode(makeCode, flags));
    if (usage == 0) return ConsumerUsageOfKey(virtualKey);
    if (usage == KeypadPeriodUsage) return KeypadPeriod(virtualKey);
    return usage;
}

std::optional<int> MouseEditorUsage(int makeCode, int flags, int virtualKey) {
    const int usage = TranslateKeyboardCode(ScanToUsage, makeCode);
    if (usage == 0) return ConsumerUsageOfVirtualKey(virtualKey);
    // Must come before the prefix test: Delete arrives as 0x53 with an E0 flag and is settled here
    // by virtual key 46, giving 76.
    if (usage == KeypadPeriodUsage) return KeypadPeriod(virtualKey);
    if (flags == 2 || flags == 3) {
        const int prefixed = TranslateKeyboardCode(ScanToUsage, makeCode | 0xE000);
        return prefixed != 0 ? prefixed : ConsumerUsageOfVirtualKey(virtualKey);
    }
    if (flags == 4 || flags == 5) return PauseUsage;
    return usage;
}

std::string KeyRowText(const std::string& prefix, const std::string& name, int usage) {
    // Name "A" with usage 4 and no prefix gives "A SC:4".
    const std::string tail = name + " SC:" + std::to_string(usage);
    return prefix.empty() ? tail : prefix + " " + tail;
}

}  // namespace keys
