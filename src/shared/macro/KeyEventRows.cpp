/*
 * Turns a raw keyboard record into an event row by finding its usage, its name and the side it
 * stands for. The usage decides first whether there is a row at all; the side then picks the
 * key-down or key-up builder.
 */
#include "shared/macro/KeyEventRows.h"

#include "shared/keys/KeyRules.h"
#include "shared/keys/SystemKeyNames.h"

namespace macro {

std::optional<int> KeyUsageOfRecord(const input::RawKeyboard& key, UsageRule rule) {
    return rule == UsageRule::KeyboardEditor ? keys::KeyboardEditorUsage(key.MakeCode, key.Flags, key.VKey)
                                             : keys::MouseEditorUsage(key.MakeCode, key.Flags, key.VKey);
}

// The flags are folded into the scan code for the lookup, and the virtual key goes along for keys
// without a name.
std::string KeyNameOfRecord(const input::RawKeyboard& key) {
    return keys::KeyNameText(keys::ExtendedKeyCode(key.MakeCode, key.Flags), key.VKey);
}

bool IsKeyDownMessage(uint32_t message) { return message == input::kWmKeyDown || message == input::kWmSysKeyDown; }
bool IsKeyUpMessage(uint32_t message) { return message == input::kWmKeyUp || message == input::kWmSysKeyUp; }

// Mode 5 accepts WM_KEYDOWN but not WM_SYSKEYDOWN, so a key pressed while Alt is held completes
// that capture only at its release.
std::optional<KeySide> CaptureKeySide(int captureMode, uint32_t message) {
    if (captureMode == 4 && IsKeyDownMessage(message)) return KeySide::Down;
    // A key-up capture completes at the press already.
    if (captureMode == 5 && (IsKeyUpMessage(message) || message == input::kWmKeyDown)) return KeySide::Up;
    return std::nullopt;
}

std::optional<EventRow> KeyRowOfRecord(const MacroTexts& texts, const input::RawKeyboard& key, KeySide side,
                                       UsageRule rule) {
    const std::optional<int> usage = KeyUsageOfRecord(key, rule);
    if (!usage) return std::nullopt;
    const std::string name = KeyNameOfRecord(key);
    // A side given by the caller overrides the message. Any message that is neither press nor
    // release leaves ByMessage in place, which ends in the default case below.
    if (side == KeySide::ByMessage) {
        if (IsKeyDownMessage(key.Message)) side = KeySide::Down;
        else if (IsKeyUpMessage(key.Message)) side = KeySide::Up;
    }
    switch (side) {
        case KeySide::Down: return KeyDownRow(texts, name, *usage);
        case KeySide::Up: return KeyUpRow(texts, name, *usage);
        default: break;
    }
    // The kind stays Other although the usage is filled in.
    EventRow row;
    row.text = keys::KeyRowText("", name, *usage);
    row.usage = *usage;
    return row;
}

}  // namespace macro
