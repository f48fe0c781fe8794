/*
 * Translates between a key's record and the assignment each profile has: a key-list entry, a basic
 * function or a macro slot. A record holds eight bytes per profile as the keyboard stores them,
 * plus a kind and a macro byte per profile that are kept on the host. LoadKeyRecord derives those
 * two from the bytes through DecodeKeySlot, while the setters change bytes, kind and macro
 * together through SetSlot. The views rely on the kind, so bytes changed in another way need
 * DecodeKeySlot first.
 */
#include "keyboard/core/HoltekKeyRecord.h"

#include <algorithm>

#include "keyboard/core/HoltekCommands.h"

namespace keyboard::holtek {

namespace {

// The position is the key-list entry, looked up in both directions, so moving a value changes
// which key an entry stands for.
constexpr std::array<uint8_t, UsageEntries> kUsages = {
    0xFF,                                                        // default
    0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F, 0x60, 0x61, 0x62,  // keypad 1..9, 0
    0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x63,                    // num lock, / * - + enter .
    0xE1, 0xE0, 0xE2, 0x28, 0xE5, 0xE4, 0xE6,                    // shifts, controls, alts, enter
    0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10,  // A..M
    0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D,  // N..Z
    0x35,                                                        // `
    0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27,  // 1..9, 0
    0x2D, 0x2E,                                                  // - =
    0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x45,  // F1..F12
    0x2F, 0x30, 0x31, 0x33, 0x34, 0x36, 0x37, 0x38,              // [ ] \ ; ' , . /
    0x2C,                                                        // space
    0x52, 0x51, 0x50, 0x4F,                                      // up, down, left, right
};
constexpr std::array<uint8_t, MouseEntries> kMouseCodes = {0x30, 0x50, 0x11, 0x12, 0x14, 0x18, 0x20};

bool ValidProfile(int p) { return p >= 0 && p < ProfileCount; }

void SetSlot(HostRecord& r, int p, std::array<uint8_t, 8> bytes, uint8_t kind, uint8_t macro) {
    std::copy(bytes.begin(), bytes.end(), r.begin() + 8 * p);
    r[static_cast<size_t>(KindByte + p)] = kind;
    r[static_cast<size_t>(MacroByte + p)] = macro;
}

const uint8_t* Slot(const HostRecord& r, int p) { return r.data() + 8 * p; }

}  // namespace

uint8_t KeyListUsage(int entry) {
    return entry >= 0 && entry < UsageEntries ? kUsages[static_cast<size_t>(entry)] : 0xFF;
}

uint8_t MouseActionCode(int action) {
    return action >= 0 && action < MouseEntries ? kMouseCodes[static_cast<size_t>(action)] : 0xFF;
}

int UsageToKeyIndex(int usage) {
    // The comparison is made as int, so 0x159 does not match 0x59. Usage 0x5A gives entry 2, and
    // 0xFF gives entry 0, the default.
    auto it = std::find(kUsages.begin(), kUsages.end(), usage);
    return it == kUsages.end() || usage < 0 || usage > 0xFF ? NotFound : static_cast<int>(it - kUsages.begin());
}

int MouseCodeToIndex(int code) {
    auto it = std::find(kMouseCodes.begin(), kMouseCodes.end(), code);
    return it == kMouseCodes.end() || code < 0 || code > 0xFF ? NotFound : static_cast<int>(it - kMouseCodes.begin());
}

// Sorts by the first bytes: FF is the default, 84 to 86 a key, and two zeros an address. Anything
// else falls back to the default.
void DecodeKeySlot(HostRecord& r, int p) {
    if (!ValidProfile(p)) return;
    const uint8_t* b = Slot(r, p);
    uint8_t& kind = r[static_cast<size_t>(KindByte + p)];
    uint8_t& macro = r[static_cast<size_t>(MacroByte + p)];
    macro = NoMacro;
    if (b[0] == 0xFF) kind = KindDefault;
    else if (b[0] == 0x84 || b[0] == 0x85 || b[0] == 0x86) kind = KindKey;
    else if (b[0] != 0 || b[1] != 0) kind = KindDefault;
    else if (b[2] == 0x07 && b[3] >= 0xF0) kind = KindBasic;
    else {
        kind = KindMacro;
        // Takes address bits 12 to 19 as the slot: 01 20 gives 0x12, slot 18, whose sector starts
        // at 0x012000.
        macro = static_cast<uint8_t>(b[2] << 4 | b[3] >> 4);
    }
}

void LoadKeyRecord(HostRecord& r, const uint8_t bytes[64]) {
    std::copy_n(bytes, 64, r.begin());
    for (int p = 0; p < ProfileCount; ++p) DecodeKeySlot(r, p);
}

void EraseKeptBytes(HostRecord& r) { std::fill(r.begin() + KeptBytes, r.begin() + BlockSize, 0xFF); }

// Leaves the 64 keyboard bytes alone; only the host's part says that the record is unread.
void MarkUnread(HostRecord& r) {
    std::fill(r.begin() + KindByte, r.end(), KindNone);
}

// Setting a single profile is enough to make the record count as read, even while the others still
// have no kind.
bool IsUnread(const HostRecord& r) {
    for (int p = 0; p < ProfileCount; ++p)
        if (r[static_cast<size_t>(KindByte + p)] != KindNone) return false;
    return true;
}

void SetDefaultSlot(HostRecord& r, int p) {
    if (ValidProfile(p)) SetSlot(r, p, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, KindDefault, NoMacro);
}

// Returns false and leaves the record unchanged for a bad profile or entry. Entry 2 is stored as
// 84 22 5A and then FF. A mouse entry has its code in byte 1 and FF in byte 2, and that FF is how
// the readers tell it from a key.
bool SetKeyListSlot(HostRecord& r, int p, int entry) {
    if (!ValidProfile(p) || entry < 0 || entry >= KeyListSize) return false;
    if (entry == 0) {
        SetDefaultSlot(r, p);
    } else if (entry < FirstMouseEntry) {
        SetSlot(r, p, {0x84, 0x22, KeyListUsage(entry), 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, KindKey, NoMacro);
    } else {
        SetSlot(r, p, {0x84, MouseActionCode(entry - FirstMouseEntry), 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, KindKey,
                NoMacro);
    }
    return true;
}

void SetBasicSlot(HostRecord& r, int p, int function) {
    if (!ValidProfile(p)) return;
    // Function 3 lies at 0x07F0C0 and gives 00 00 07 F0 C0 00 00. Byte 7 is carried over from the
    // old slot. The function number is not checked, so the caller keeps it within 0..63.
    const uint32_t a = FunctionBlockAddress(function);
    SetSlot(r, p, {0, 0, static_cast<uint8_t>(a >> 16), static_cast<uint8_t>(a >> 8), static_cast<uint8_t>(a), 0, 0,
                   Slot(r, p)[7]},
            KindBasic, NoMacro);
}

void SetMacroSlot(HostRecord& r, int p, int m) {
    if (!ValidProfile(p)) return;
    // Slot 18 gives 01 20, the upper bytes of its sector address. The highest slot in use, 99,
    // gives 06 30, which stays below the function area at 07 F0.
    SetSlot(r, p, {0, 0, static_cast<uint8_t>(m >> 4), static_cast<uint8_t>((m << 4) & 0xFF), 0, 0, 0, Slot(r, p)[7]},
            KindMacro, static_cast<uint8_t>(m));
}

void SetKeypadDefaultSlot(HostRecord& r, int key) {
    // Keypad usage of each G-key in profile 1; 0: the key's default.
    static constexpr uint8_t kKeypad[KeyCount] = {0x53, 0,    0,    0,    0x5F, 0x60, 0x61, 0x54, 0x5C, 0x5D,
                                                  0x5E, 0x55, 0x59, 0x5A, 0x5B, 0x56, 0x62, 0x63, 0x58, 0x57};
    if (key < 0 || key >= KeyCount) return;
    // Changes only the first profile. Key 4 becomes 84 22 5F, keypad 7.
    if (kKeypad[key] == 0) SetDefaultSlot(r, 0);
    else SetSlot(r, 0, {0x84, 0x22, kKeypad[key], 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, KindKey, NoMacro);
}

// Whatever cannot be shown, such as an unread slot, an unknown code or a number past its limit,
// comes back as the default SlotView.
SlotView ViewOfSlot(const HostRecord& r, int p, int basicLimit) {
    SlotView v;
    if (!ValidProfile(p)) return v;
    const uint8_t* b = Slot(r, p);
    switch (r[static_cast<size_t>(KindByte + p)]) {
        case KindDefault: v = {SlotView::KeyList, 0}; break;
        case KindKey: {
            int entry;
            if (b[2] == 0xFF) {
                int x = b[1] == 0xFF ? 0 : MouseCodeToIndex(b[1]);
                entry = x == NotFound ? NotFound : FirstMouseEntry + x;
            } else {
                entry = UsageToKeyIndex(b[2]);
            }
            if (entry != NotFound) v = {SlotView::KeyList, entry};
            break;
        }
        case KindMacro: {
            int m = r[static_cast<size_t>(MacroByte + p)];
            if (m < MacroSlots) v = {SlotView::Macro, m};
            break;
        }
        case KindBasic:
            if (b[2] == 0x07 && b[3] >= 0xF0) {
                // F0 C0 gives (0xF0C0 - 0xF000) / 64 = 3. The result must also lie below
                // basicLimit.
                int i = (b[3] * 256 + b[4] - 0xF000) / 64;
                if (i < basicLimit) v = {SlotView::Basic, i};
            }
            break;
        default: break;
    }
    return v;
}

// Gives -1 when the slot holds no key-list entry. Unlike ViewOfSlot it looks at byte 0 as well, so
// a slot that became the default only because its bytes were not recognised gives -1 here and
// entry 0 there.
int CurrentKeyListEntry(const HostRecord& r, int p) {
    if (!ValidProfile(p)) return -1;
    const uint8_t* b = Slot(r, p);
    if (b[0] == 0xFF) return r[static_cast<size_t>(KindByte + p)] == KindNone ? -1 : 0;
    if (r[static_cast<size_t>(KindByte + p)] != KindKey) return -1;
    int entry;
    if (b[2] != 0xFF) entry = UsageToKeyIndex(b[2]);
    else if (b[1] == 0xFF) entry = 0;
    else {
        int x = MouseCodeToIndex(b[1]);
        entry = x == NotFound ? NotFound : FirstMouseEntry + x;
    }
    return entry == NotFound ? -1 : entry;
}

// No limit is applied, so the caller compares the number with its own function list.
int CurrentBasicFunction(const HostRecord& r, int p) {
    if (!ValidProfile(p) || r[static_cast<size_t>(KindByte + p)] != KindBasic) return -1;
    const uint8_t* b = Slot(r, p);
    return (b[3] * 256 + b[4] - 0xF000) / 64;
}

// The number can be MacroSlots or more, which ViewOfSlot would not show, so check it before using
// it as an index.
int CurrentMacro(const HostRecord& r, int p) {
    if (!ValidProfile(p) || r[static_cast<size_t>(KindByte + p)] != KindMacro) return -1;
    return r[static_cast<size_t>(MacroByte + p)];
}

}  // namespace keyboard::holtek
