#pragma once
// Key rows from raw keyboard records: the name and the HID usage under which
// both macro editors record and capture a key. The usage is what the devices
// play, so a key whose scan code has no usage (a media key) falls back to the
// consumer usage of its virtual key instead of being stored as 0. Each
// editor takes the usage by its own rule (shared/keys/KeyRules.h).
#include <cstdint>
#include <optional>
#include <string>

#include "platform/input/RawInput.h"
#include "shared/macro/EventRows.h"

namespace macro {

enum class UsageRule { MouseEditor, KeyboardEditor };

// The usage of a key record by the editor's rule (keys::MouseEditorUsage or
// keys::KeyboardEditorUsage); none when the record makes no row.
std::optional<int> KeyUsageOfRecord(const input::RawKeyboard& key, UsageRule rule = UsageRule::MouseEditor);

// The name the key-name service gives the record's key; the name of its
// virtual key when the service has none.
std::string KeyNameOfRecord(const input::RawKeyboard& key);

bool IsKeyDownMessage(uint32_t message);  // WM_KEYDOWN, WM_SYSKEYDOWN
bool IsKeyUpMessage(uint32_t message);    // WM_KEYUP, WM_SYSKEYUP

// Which key text a row gets: the record's message decides (a press the
// down text, a release the up text, any other message none), or the
// caller does (a capture of a press or a release).
enum class KeySide { ByMessage, Down, Up };

// The side a key capture gives a record's row: capture mode 4 (key down)
// takes a press, 5 (key up) a release or already the press (WM_KEYDOWN);
// none when the message does not complete the capture.
std::optional<KeySide> CaptureKeySide(int captureMode, uint32_t message);

// The row of a key record: side text + " " + name + " SC:" + usage. A row
// without a side text is name + " SC:" + usage and describes no event. No
// row when the record has no usage.
std::optional<EventRow> KeyRowOfRecord(const MacroTexts& texts, const input::RawKeyboard& key,
                                       KeySide side = KeySide::ByMessage, UsageRule rule = UsageRule::MouseEditor);

}  // namespace macro
