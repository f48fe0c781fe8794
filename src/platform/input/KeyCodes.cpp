#include "platform/input/KeyCodes.h"

#include <array>

namespace input {

namespace {

// Linux evdev key codes used by name below.
enum : int {
    kEvLeftCtrl = 29, kEvLeftAlt = 56, kEvF10 = 68, kEvKp7 = 71, kEvKpDot = 83,
    kEvRightCtrl = 97, kEvRightAlt = 100, kEvPause = 119,
};

// Windows virtual keys used by name below.
enum : uint16_t { kVkCancel = 3, kVkF10 = 121 };

struct Entry {
    uint16_t make;
    uint16_t prefix;
    uint16_t vkey;
};

constexpr Entry E(uint16_t make, uint16_t vkey) { return {make, 0, vkey}; }
constexpr Entry X(uint16_t make, uint16_t vkey) { return {make, kKeyE0, vkey}; }

constexpr int kTableSize = 256;

constexpr std::array<Entry, kTableSize> BuildTable() {
    std::array<Entry, kTableSize> t{};
    // Codes 1 to 83 are the set-1 make codes themselves.
    constexpr uint16_t main[84] = {
        0,
        27,                                                  // 1 Escape
        49, 50, 51, 52, 53, 54, 55, 56, 57, 48, 189, 187,    // 2..13 1..0 - =
        8, 9,                                                // 14 Backspace, 15 Tab
        81, 87, 69, 82, 84, 89, 85, 73, 79, 80, 219, 221,    // 16..27 Q..P [ ]
        13, 17,                                              // 28 Enter, 29 left Ctrl
        65, 83, 68, 70, 71, 72, 74, 75, 76, 186, 222, 192,   // 30..41 A..L ; ' `
        16, 220,                                             // 42 left Shift, 43 backslash
        90, 88, 67, 86, 66, 78, 77, 188, 190, 191,           // 44..53 Z..M , . /
        16, 106, 18, 32, 20,                                 // 54 right Shift, keypad *, left Alt, Space, Caps Lock
        112, 113, 114, 115, 116, 117, 118, 119, 120, 121,    // 59..68 F1..F10
        144, 145,                                            // 69 Num Lock, 70 Scroll Lock
        36, 38, 33, 109, 37, 12, 39, 107, 35, 40, 34, 45, 46,  // 71..83 keypad, Num Lock off
    };
    for (uint16_t code = 1; code < 84; ++code) t[code] = E(code, main[code]);
    t[86] = E(0x56, 226);   // the key between left Shift and Z
    t[87] = E(0x57, 122);   // F11
    t[88] = E(0x58, 123);   // F12
    t[89] = E(0x73, 193);   // Ro (Japanese)
    t[92] = E(0x79, 28);    // Henkan
    t[93] = E(0x70, 21);    // Katakana/Hiragana
    t[94] = E(0x7B, 29);    // Muhenkan
    t[96] = X(0x1C, 13);    // keypad Enter
    t[97] = X(0x1D, 17);    // right Ctrl
    t[98] = X(0x35, 111);   // keypad /
    t[99] = X(0x37, 44);    // Print Screen
    t[100] = X(0x38, 18);   // right Alt
    t[102] = X(0x47, 36);   // Home
    t[103] = X(0x48, 38);   // Up
    t[104] = X(0x49, 33);   // Page Up
    t[105] = X(0x4B, 37);   // Left
    t[106] = X(0x4D, 39);   // Right
    t[107] = X(0x4F, 35);   // End
    t[108] = X(0x50, 40);   // Down
    t[109] = X(0x51, 34);   // Page Down
    t[110] = X(0x52, 45);   // Insert
    t[111] = X(0x53, 46);   // Delete
    t[113] = X(0x20, 173);  // Mute
    t[114] = X(0x2E, 174);  // Volume Down
    t[115] = X(0x30, 175);  // Volume Up
    t[119] = {0x1D, kKeyE1, 19};  // Pause
    t[121] = E(0x7E, 194);  // keypad comma (Brazilian)
    t[122] = E(0x72, 21);   // Hangul
    t[123] = E(0x71, 25);   // Hanja
    t[124] = E(0x7D, 220);  // Yen
    t[125] = X(0x5B, 91);   // left Windows
    t[126] = X(0x5C, 92);   // right Windows
    t[127] = X(0x5D, 93);   // Menu
    t[128] = X(0x68, 169);  // Browser Stop
    t[140] = X(0x21, 183);  // Calculator
    t[142] = X(0x5F, 95);   // Sleep
    t[155] = X(0x6C, 180);  // Mail
    t[156] = X(0x66, 171);  // Browser Favourites
    t[157] = X(0x6B, 182);  // My Computer
    t[158] = X(0x6A, 166);  // Browser Back
    t[159] = X(0x69, 167);  // Browser Forward
    t[163] = X(0x19, 176);  // Next Track
    t[164] = X(0x22, 179);  // Play/Pause
    t[165] = X(0x10, 177);  // Previous Track
    t[166] = X(0x24, 178);  // Stop
    t[172] = X(0x32, 172);  // Browser Home
    t[173] = X(0x67, 168);  // Browser Refresh
    constexpr uint16_t f13to24[12] = {0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x76};
    for (int i = 0; i < 12; ++i) t[183 + i] = E(f13to24[i], static_cast<uint16_t>(124 + i));
    t[217] = X(0x65, 170);  // Browser Search
    t[226] = X(0x6D, 181);  // Media Select
    return t;
}

constexpr std::array<Entry, kTableSize> kTable = BuildTable();

// Keypad 7 to keypad period with Num Lock on: the digit keys and the decimal
// key (keypad - and + keep their keys).
constexpr uint16_t kKeypadNumLock[13] = {103, 104, 105, 109, 100, 101, 102, 107, 97, 98, 99, 96, 110};

}  // namespace

std::optional<ScanKey> ScanKeyOfEvdev(int evdevCode, bool numLockOn) {
    if (evdevCode <= 0 || evdevCode >= kTableSize) return std::nullopt;
    const Entry& e = kTable[static_cast<size_t>(evdevCode)];
    if (e.make == 0) return std::nullopt;
    ScanKey key{e.make, e.prefix, e.vkey};
    if (numLockOn && evdevCode >= kEvKp7 && evdevCode <= kEvKpDot) key.VKey = kKeypadNumLock[evdevCode - kEvKp7];
    return key;
}

void KeyboardTranslator::Reset() { leftCtrl_ = rightCtrl_ = leftAlt_ = rightAlt_ = altAlone_ = false; }

std::optional<RawInputRecord> KeyboardTranslator::Translate(int evdevCode, bool pressed, bool numLockOn) {
    std::optional<ScanKey> key = ScanKeyOfEvdev(evdevCode, numLockOn);
    if (!key) return std::nullopt;
    // Ctrl turns Pause into Break.
    if (evdevCode == kEvPause && ctrlDown()) *key = ScanKey{0x46, kKeyE0, kVkCancel};

    // A press counts the key itself as down, a release still as down.
    switch (evdevCode) {
        case kEvLeftCtrl: if (pressed) leftCtrl_ = true; break;
        case kEvRightCtrl: if (pressed) rightCtrl_ = true; break;
        case kEvLeftAlt: if (pressed) leftAlt_ = true; break;
        case kEvRightAlt: if (pressed) rightAlt_ = true; break;
        default: break;
    }
    bool isAlt = evdevCode == kEvLeftAlt || evdevCode == kEvRightAlt;
    if (pressed) altAlone_ = isAlt || (altAlone_ && !altDown());
    bool system = !ctrlDown() && (altDown() || key->VKey == kVkF10);
    if (isAlt && !pressed && !altAlone_) system = false;
    uint32_t message = pressed ? (system ? kWmSysKeyDown : kWmKeyDown) : (system ? kWmSysKeyUp : kWmKeyUp);
    if (!pressed) {
        switch (evdevCode) {
            case kEvLeftCtrl: leftCtrl_ = false; break;
            case kEvRightCtrl: rightCtrl_ = false; break;
            case kEvLeftAlt: leftAlt_ = false; break;
            case kEvRightAlt: rightAlt_ = false; break;
            default: break;
        }
    }
    uint16_t flags = static_cast<uint16_t>(key->Prefix | (pressed ? 0 : kKeyBreak));
    return RawInputRecord::Key(key->MakeCode, flags, key->VKey, message);
}

std::optional<RawInputRecord> MouseRecordOfXButton(int button, bool pressed) {
    switch (button) {
        case 1: return RawInputRecord::MouseReport(pressed ? kLeftDown : kLeftUp);
        case 2: return RawInputRecord::MouseReport(pressed ? kMiddleDown : kMiddleUp);
        case 3: return RawInputRecord::MouseReport(pressed ? kRightDown : kRightUp);
        case 8: return RawInputRecord::MouseReport(pressed ? kButton4Down : kButton4Up);
        case 9: return RawInputRecord::MouseReport(pressed ? kButton5Down : kButton5Up);
        default: break;
    }
    if (!pressed) return std::nullopt;
    switch (button) {
        case 4: return RawInputRecord::MouseReport(kWheel, kWheelDelta);
        case 5: return RawInputRecord::MouseReport(kWheel, -kWheelDelta);
        case 6: return RawInputRecord::MouseReport(kHWheel, -kWheelDelta);
        case 7: return RawInputRecord::MouseReport(kHWheel, kWheelDelta);
        default: return std::nullopt;
    }
}

}  // namespace input
