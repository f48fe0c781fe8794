#pragma once
// The memory-image models' vocabulary for button assignments: one
// ButtonFunctionCode byte per assignment (language-file defaults, function
// grid items 0..34, key grid items as 101 + item, 100 as another default),
// and the 4-byte ButtonRecord {kind, p1, p2, p3} the mouse keeps for it.
#include <array>
#include <cstdint>
#include <optional>

#include "mouse/core/MouseStructs.h"

namespace mouse {

namespace RecordKind {
constexpr uint8_t Default = 1;
constexpr uint8_t Mouse = 4;      // p1 button mask, p2 signed wheel step
constexpr uint8_t Keyboard = 5;   // p1 modifier mask, p2 usage (0 = modifiers only)
constexpr uint8_t Consumer = 6;   // p1 low, p2 high byte of the usage
constexpr uint8_t MacroOnce = 8;  // 8, 9, 10: macro with run mode 4, 5, 6; p1/p2 its address
constexpr uint8_t MacroRepeat = 9;
constexpr uint8_t MacroReleaseStop = 10;
constexpr uint8_t XYWithKey = 15;  // p1 X, p2 Y, p3 mouse key
constexpr uint8_t XY = 16;
}  // namespace RecordKind

constexpr int FunctionCodeCount = 35;  // codes 0..34
constexpr int DefaultCode = 100;
constexpr int FirstKeyCode = 101;
constexpr int LastKeyCode = 173;
constexpr int KeyItemCount = LastKeyCode - FirstKeyCode + 1;  // 73

// HID keyboard usages of the key items, indexed by code - 101 (72 entries;
// only the single keys, indexes 0..57 and 61, go into records).
extern const std::array<uint8_t, 72> KeyUsageTable;

bool IsButtonFunctionCode(int code);

// The record of a code, with the values a default takes where the code has
// parameters: X = Y = 8 for 13 and 14, key A for the modifier + key codes.
// No record for a number that is no function code.
std::optional<ButtonRecord> ButtonRecordOfCode(int code);

// The key item of a usage: the first of the first 65 KeyUsageTable entries
// holding it, -1 when none does.
int KeyItemOfUsage(int usage);

struct MousePageData;

// Writes the record of DefaultButtonCodes[p][b] into ButtonRecordScratch.
// A code that is no function code, or p / b outside 0..4 / 0..15, leaves
// the scratch as the caller set it (callers first set {1, 0, 0, 0}).
void DecodeDefaultButtonCode(MousePageData& page, int p, int b);

// Writes code's record into Profiles[p].ButtonRecord[b] and into button b's
// four plane bytes of ProfileBlockImage[p] (offsets 32, 48, 64, 80 + b).
// Nothing changes for a number that is no function code or for p / b
// outside 0..4 / 0..15. No device traffic.
void SetButtonRecord(MousePageData& page, int p, int b, int code);

}  // namespace mouse
