#pragma once
// How one raw keyboard event (set-1 make code, prefix and break flags,
// virtual key) becomes a key row: its name, its HID usage and the row text.
// The two macro editors take the usage by different rules, and each keeps
// its own: a recording made in one editor must play as it did before.
#include <optional>
#include <string>

namespace keys {

// The key's name: what the key-name service gives for the code (an
// ExtendedKeyCode), or the name of its virtual key when the service has none.
std::string KeyNameText(int code, int virtualKey);

// The keyboard macro editor's usage: the scan table's usage of the extended
// code; when that has none, the consumer usage of the virtual key (0 when it
// has none either, and the row is still made). Usage 99, the keypad "."
// without prefix, is 76 with virtual key 46 (Num Lock off), 99 with 110,
// and no row with any other virtual key.
std::optional<int> KeyboardEditorUsage(int makeCode, int flags, int virtualKey);

// The mouse macro editor's usage: the scan table's usage of the make code
// without prefix decides first. None: the consumer usage of the virtual key.
// 99 (scan 0x53, also Delete): the keypad "." rule above. Any other: for an
// E0 key the usage of the prefixed code, falling back to the consumer usage
// of the virtual key when the table has none (a media key plays instead of
// being stored as 0); for an E1 key 72 (Pause); else the usage itself.
std::optional<int> MouseEditorUsage(int makeCode, int flags, int virtualKey);

// prefix + " " + name + " SC:" + usage; without a prefix, name + " SC:" +
// usage.
std::string KeyRowText(const std::string& prefix, const std::string& name, int usage);

}  // namespace keys
