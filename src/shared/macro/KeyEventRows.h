#pragma once
// Key rows from raw keyboard records: the name and the HID usage under which
// both macro editors record and capture a key. The usage is what the devices
// play, so a key whose scan code has no usage (a media key) falls back to the
// consumer usage of its virtual key instead of being stored as 0.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/input/RawInput.h"
#include "shared/macro/EventRows.h"

namespace macro {

// The usage of a key record: the usage of its scan code (E0 keys as 0xE0xx,
// the Pause key's E1 sequence as 0xC5); when the table has none, the
// consumer usage of its virtual key, and 0 when that has none either (F13).
// Scan code 0x53 without a prefix is the keypad "." with Num Lock on
// (virtual key 110: usage 99) and keypad Delete with it off (virtual key 46:
// usage 76); with any other virtual key the record has no usage.
std::optional<int> KeyUsageOfRecord(const input::RawKeyboard& key);

// The name the key-name service gives the record's key; the name of its
// virtual key when the service has none.
std::string KeyNameOfRecord(const input::RawKeyboard& key);

bool IsKeyDownMessage(uint32_t message);  // WM_KEYDOWN, WM_SYSKEYDOWN
bool IsKeyUpMessage(uint32_t message);    // WM_KEYUP, WM_SYSKEYUP

// Which key text a row gets: the record's message decides (a press the
// down text, a release the up text, any other message none), or the
// caller does (a capture of a press or a release).
enum class KeySide { ByMessage, Down, Up };

// The row of a key record: side text + " " + name + " SC:" + usage. A row
// without a side text is name + " SC:" + usage and describes no event. No
// row when the record has no usage.
std::optional<EventRow> KeyRowOfRecord(const MacroTexts& texts, const input::RawKeyboard& key,
                                       KeySide side = KeySide::ByMessage);

}  // namespace macro
