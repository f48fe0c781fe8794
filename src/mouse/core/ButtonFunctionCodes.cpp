#include "mouse/core/ButtonFunctionCodes.h"

#include "mouse/core/MousePageData.h"

namespace mouse {

namespace {

// Codes 0..34.
constexpr ButtonRecord FunctionRecords[FunctionCodeCount] = {
    {1, 0, 0, 0},        // 0 the button's own default
    {17, 0, 0, 0},       // 1 device function
    {4, 0x01, 0, 0},     // 2 left button
    {4, 0x02, 0, 0},     // 3 right button
    {4, 0x04, 0, 0},     // 4 middle button
    {4, 0x10, 0, 0},     // 5 button 5
    {4, 0x08, 0, 0},     // 6 button 4
    {4, 0, 0x01, 0},     // 7 wheel up
    {4, 0, 0xFF, 0},     // 8 wheel down
    {18, 0, 0, 0},       // 9 device function
    {12, 0, 0, 0},       // 10
    {13, 0, 0, 0},       // 11
    {14, 0, 0, 0},       // 12
    {15, 8, 8, 0},       // 13 X/Y with mouse key (default values)
    {16, 8, 8, 0},       // 14 X/Y (default values)
    {15, 0x00, 0xFF, 0}, // 15 fixed values
    {15, 0xFF, 0x00, 0}, // 16 fixed values
    {6, 0x94, 0x01, 0},  // 17 AL Local Machine Browser
    {6, 0x92, 0x01, 0},  // 18 AL Calculator
    {6, 0x83, 0x01, 0},  // 19 AL Consumer Control Configuration
    {6, 0xCD, 0x00, 0},  // 20 Play/Pause
    {6, 0xB6, 0x00, 0},  // 21 Scan Previous Track
    {6, 0xB5, 0x00, 0},  // 22 Scan Next Track
    {6, 0xE9, 0x00, 0},  // 23 Volume Increment
    {6, 0xEA, 0x00, 0},  // 24 Volume Decrement
    {6, 0xE2, 0x00, 0},  // 25 Mute
    {6, 0xB7, 0x00, 0},  // 26 Stop
    {6, 0xB3, 0x00, 0},  // 27 Fast Forward
    {5, 0x01, 0x2D, 0},  // 28 left Ctrl + minus
    {5, 0x01, 0x2E, 0},  // 29 left Ctrl + equals
    {5, 0x04, 0x3D, 0},  // 30 left Alt + F4
    {5, 0x08, 0x07, 0},  // 31 left GUI + D
    {6, 0x23, 0x02, 0},  // 32 AC Home
    {6, 0x8A, 0x01, 0},  // 33 AL Email Reader
    {5, 0x04, 0x29, 0},  // 34 left Alt + Escape
};

// Key items 58..72 (codes 159..173) that are modifiers, alone or with a key.
struct ModifierItem {
    uint8_t mask;
    bool withKey;
};
constexpr ModifierItem ModifierItems[15] = {
    {0x02, false}, {0x01, false}, {0x04, false},  // 58..60 left Shift, Ctrl, Alt
    {0, false},                                   // 61 Enter: a single key
    {0x20, false}, {0x10, false}, {0x40, false},  // 62..64 right Shift, Ctrl, Alt
    {0x02, true},  {0x01, true},  {0x04, true},   // 65..67 left ones with a key
    {0x20, true},  {0x10, true},  {0x40, true},   // 68..70 right ones with a key
    {0x08, false}, {0x08, true},                  // 71, 72 left GUI, alone and with a key
};

constexpr uint8_t DefaultModifierKey = 0x04;  // A

}  // namespace

const std::array<uint8_t, 72> KeyUsageTable = {
    // keys 1..9, 0
    0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27,
    // letters a..z
    0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10,
    0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D,
    // F1..F12
    0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x45,
    // keypad 1..9, 0
    0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F, 0x60, 0x61, 0x62,
    // modifiers, Enter, modifiers again, left GUI
    0xE1, 0xE0, 0xE2, 0x28, 0xE5, 0xE4, 0xE6, 0xE1, 0xE0, 0xE2, 0xE5, 0xE4, 0xE6, 0xE3,
};

bool IsButtonFunctionCode(int code) {
    return (code >= 0 && code < FunctionCodeCount) || code == DefaultCode ||
           (code >= FirstKeyCode && code <= LastKeyCode);
}

std::optional<ButtonRecord> ButtonRecordOfCode(int code) {
    if (code >= 0 && code < FunctionCodeCount) return FunctionRecords[code];
    if (code == DefaultCode) return ButtonRecord{RecordKind::Default, 0, 0, 0};
    if (code < FirstKeyCode || code > LastKeyCode) return std::nullopt;
    const int k = code - FirstKeyCode;
    if (k < 58 || k == 61) return ButtonRecord{RecordKind::Keyboard, 0, KeyUsageTable[static_cast<size_t>(k)], 0};
    const ModifierItem& m = ModifierItems[k - 58];
    return ButtonRecord{RecordKind::Keyboard, m.mask, m.withKey ? DefaultModifierKey : uint8_t{0}, 0};
}

int KeyItemOfUsage(int usage) {
    for (int k = 0; k < 65; ++k)
        if (KeyUsageTable[static_cast<size_t>(k)] == usage) return k;
    return -1;
}

namespace {
bool ImageButtonInRange(int p, int b) { return p >= 0 && p < ImageProfileCount && b >= 0 && b < ImageButtonCount; }
}  // namespace

void DecodeDefaultButtonCode(MousePageData& page, int p, int b) {
    if (!ImageButtonInRange(p, b)) return;
    if (auto record = ButtonRecordOfCode(page.DefaultButtonCodes[p][b])) page.ButtonRecordScratch = *record;
}

void SetButtonRecord(MousePageData& page, int p, int b, int code) {
    if (!ImageButtonInRange(p, b)) return;
    const auto record = ButtonRecordOfCode(code);
    if (!record) return;
    page.Profiles[static_cast<size_t>(p)].ButtonRecord[static_cast<size_t>(b)] = *record;
    blocks::SetButton(page.ProfileBlockImage[static_cast<size_t>(p)], b, *record);
}

}  // namespace mouse
