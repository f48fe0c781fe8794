#include "shared/macro/KeyEventRows.h"

#include "shared/keys/KeyCodeTables.h"
#include "shared/keys/SystemKeyNames.h"
#include "shared/keys/VirtualKeyNames.h"

namespace macro {

namespace {

constexpr int KeypadPeriodUsage = 99;
constexpr int DeleteUsage = 76;
constexpr int VkDelete = 46;
constexpr int VkDecimal = 110;

}  // namespace

std::optional<int> KeyUsageOfRecord(const input::RawKeyboard& key) {
    const int code = keys::ExtendedKeyCode(key.MakeCode, key.Flags);
    const int usage = keys::TranslateKeyboardCode(keys::ScanToUsage, code);
    if (usage == 0) return keys::ConsumerUsageOfVirtualKey(key.VKey);
    if (usage != KeypadPeriodUsage) return usage;
    if (key.VKey == VkDelete) return DeleteUsage;
    if (key.VKey == VkDecimal) return KeypadPeriodUsage;
    return std::nullopt;
}

std::string KeyNameOfRecord(const input::RawKeyboard& key) {
    std::string name = keys::KeyNameOfCode(keys::ExtendedKeyCode(key.MakeCode, key.Flags));
    if (name.empty()) name = keys::VirtualKeyName(key.VKey);
    return name;
}

bool IsKeyDownMessage(uint32_t message) { return message == input::kWmKeyDown || message == input::kWmSysKeyDown; }
bool IsKeyUpMessage(uint32_t message) { return message == input::kWmKeyUp || message == input::kWmSysKeyUp; }

std::optional<EventRow> KeyRowOfRecord(const MacroTexts& texts, const input::RawKeyboard& key, KeySide side) {
    const std::optional<int> usage = KeyUsageOfRecord(key);
    if (!usage) return std::nullopt;
    const std::string name = KeyNameOfRecord(key);
    if (side == KeySide::ByMessage) {
        if (IsKeyDownMessage(key.Message)) side = KeySide::Down;
        else if (IsKeyUpMessage(key.Message)) side = KeySide::Up;
    }
    switch (side) {
        case KeySide::Down: return KeyDownRow(texts, name, *usage);
        case KeySide::Up: return KeyUpRow(texts, name, *usage);
        default: break;
    }
    EventRow row;
    row.text = name + " SC:" + std::to_string(*usage);
    row.usage = *usage;
    return row;
}

}  // namespace macro
