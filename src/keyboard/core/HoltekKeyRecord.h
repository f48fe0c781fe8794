#pragma once
// What a G-key does in each profile. The keyboard keeps one 64-byte record
// per key: six 8-byte slots (profile p at bytes 8p..8p+7), then 16 bytes it
// keeps for itself that go back as read. The page's copy of a record is 77
// bytes: the 64 bytes, one unused byte, the kind of each slot (65 + p) and
// the macro slot each slot names (71 + p, 255 for none).
//
// Slot encodings:
//   default           FF FF FF FF FF FF FF FF
//   key               84 22 uu FF FF FF FF FF   uu = HID usage
//   mouse action      84 mm FF FF FF FF FF FF   mm = mouse-action code
//   basic function i  00 00 07 hi lo 00 00 b7   hi lo = F000 + 64 i
//   macro m           00 00 m>>4 m<<4 00 00 00 b7
// b7 is what the slot held in byte 7 before.
//
// A record that could not be read is kept "unread": every slot's kind and
// macro byte are 255, so nothing is drawn for it, nothing is picked on it
// and no macro clear touches it. Nothing is written from an unread record.
#include <array>
#include <cstdint>

namespace keyboard::holtek {

constexpr int HostRecordSize = 77;
constexpr int KeptBytes = 48;  // bytes 48..63: the keyboard's own
constexpr int KindByte = 65;   // + profile
constexpr int MacroByte = 71;  // + profile
using HostRecord = std::array<uint8_t, HostRecordSize>;

enum SlotKind : uint8_t { KindDefault = 0, KindKey = 1, KindMacro = 2, KindBasic = 4, KindNone = 255 };

constexpr uint8_t NoMacro = 255;
constexpr int NotFound = 999;

// The page's key list: entry 0 is the key's default, 1..88 keyboard keys,
// 89..95 mouse actions.
constexpr int KeyListSize = 96;
constexpr int UsageEntries = 89;  // entries 0..88 carry a HID usage
constexpr int MouseEntries = 7;   // entries 89..95 carry a mouse code
constexpr int FirstMouseEntry = UsageEntries;

// The HID usage of key-list entry 0..88 (entry 0: FF, the default).
uint8_t KeyListUsage(int entry);
// The mouse code of mouse action 0..6 (key-list entry 89 + i).
uint8_t MouseActionCode(int action);
// First key-list entry 0..88 with this usage, NotFound when none.
int UsageToKeyIndex(int usage);
// Mouse action 0..6 with this code, NotFound when none.
int MouseCodeToIndex(int code);

// Sets the kind and macro byte of slot p from its bytes. Out-of-range p
// does nothing.
void DecodeKeySlot(HostRecord& record, int profile);
// Takes a record as read (64 bytes) and decodes all six slots; bytes past
// the record stay as they were.
void LoadKeyRecord(HostRecord& record, const uint8_t bytes[64]);
// The keyboard's own bytes as an erased record holds them (all FF).
void EraseKeptBytes(HostRecord& record);
// Marks every slot unread.
void MarkUnread(HostRecord& record);
bool IsUnread(const HostRecord& record);

// The slot writers set the slot bytes, its kind and its macro byte.
void SetDefaultSlot(HostRecord& record, int profile);
// Key-list entry 0..95: default, key or mouse action. False for any other.
bool SetKeyListSlot(HostRecord& record, int profile, int entry);
void SetBasicSlot(HostRecord& record, int profile, int function);
void SetMacroSlot(HostRecord& record, int profile, int macro);

// Profile 1's fixed assignment: the G-keys as a numeric keypad; keys 1 to 3
// keep the default. Sets slot 0 of key k (0..19) with its kind and macro byte.
void SetKeypadDefaultSlot(HostRecord& record, int key);

// What a slot shows on its tile.
struct SlotView {
    enum Source { Nothing, KeyList, Macro, Basic } source = Nothing;
    int index = 0;  // key-list entry, macro slot 0..99 or basic function
};
// Works out the tile of slot p. A usage or mouse code not in the list, a
// macro slot above 99 and a basic function at or past basicLimit (the number
// of functions that have both names and an icon) show nothing.
SlotView ViewOfSlot(const HostRecord& record, int profile, int basicLimit);

// The entry each picker grid starts on for slot p, or -1: the key-list
// entry of a default, key or mouse slot (-1 for a code not in the list),
// the basic function of a basic slot, the macro slot of a macro slot.
int CurrentKeyListEntry(const HostRecord& record, int profile);
int CurrentBasicFunction(const HostRecord& record, int profile);
int CurrentMacro(const HostRecord& record, int profile);

}  // namespace keyboard::holtek
