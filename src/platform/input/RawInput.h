#pragma once
// Raw keyboard and mouse input, delivered as the records the pages read:
// one record per key change (set-1 make code, prefix and break flags,
// Windows virtual key and key message) and per mouse report (button word
// with wheel data in its high half, relative motion).
//
// The generic keyboard and the generic mouse are registered together for
// one target at a time, for the whole process: whoever registers last
// receives every record, also while other programs have the focus (where
// the backend allows it), until another target registers.
#include <cstdint>

namespace input {

// Record types.
inline constexpr uint32_t kTypeMouse = 0;
inline constexpr uint32_t kTypeKeyboard = 1;
inline constexpr uint32_t kTypeHid = 2;

// Keyboard flags: a release, and the E0 / E1 prefixes of the set-1 code.
inline constexpr uint16_t kKeyBreak = 1;
inline constexpr uint16_t kKeyE0 = 2;
inline constexpr uint16_t kKeyE1 = 4;

// Key messages.
inline constexpr uint32_t kWmKeyDown = 256;
inline constexpr uint32_t kWmKeyUp = 257;
inline constexpr uint32_t kWmSysKeyDown = 260;
inline constexpr uint32_t kWmSysKeyUp = 261;

// Mouse button transitions (low half of the button word).
inline constexpr uint16_t kLeftDown = 0x0001;
inline constexpr uint16_t kLeftUp = 0x0002;
inline constexpr uint16_t kRightDown = 0x0004;
inline constexpr uint16_t kRightUp = 0x0008;
inline constexpr uint16_t kMiddleDown = 0x0010;
inline constexpr uint16_t kMiddleUp = 0x0020;
inline constexpr uint16_t kButton4Down = 0x0040;  // the "back" side button
inline constexpr uint16_t kButton4Up = 0x0080;
inline constexpr uint16_t kButton5Down = 0x0100;  // the "forward" side button
inline constexpr uint16_t kButton5Up = 0x0200;
inline constexpr uint16_t kWheel = 0x0400;   // button data: +120 per notch away from the user
inline constexpr uint16_t kHWheel = 0x0800;  // button data: +120 per notch to the right
inline constexpr int kWheelDelta = 120;

// Mouse flags: motion is relative unless kMoveAbsolute is set, in which case
// LastX and LastY span 0..65535 over the device's range.
inline constexpr uint16_t kMoveRelative = 0;
inline constexpr uint16_t kMoveAbsolute = 1;

struct RawKeyboard {
    uint16_t MakeCode = 0;  // set-1 make code without prefix
    uint16_t Flags = 0;     // kKeyBreak | kKeyE0 | kKeyE1
    uint16_t Reserved = 0;
    uint16_t VKey = 0;      // Windows virtual key (US positions), kNoVirtualKey = none
    uint32_t Message = 0;   // kWmKeyDown, kWmKeyUp, kWmSysKeyDown, kWmSysKeyUp
};

// The virtual key of a record whose key has none.
inline constexpr int kNoVirtualKey = 255;

// The Pause key, which can stop a recording: it arrives as the make code of
// Ctrl (1D, under the E1 prefix) with the Pause virtual key.
inline constexpr bool IsPauseKey(const RawKeyboard& key) { return key.MakeCode == 0x1D && key.VKey == 19; }

struct RawMouse {
    uint16_t Flags = kMoveRelative;
    uint32_t Buttons = 0;     // transitions in the low 16 bits, button data in the high 16
    uint32_t RawButtons = 0;
    int32_t LastX = 0;
    int32_t LastY = 0;

    int16_t ButtonData() const { return static_cast<int16_t>(Buttons >> 16); }
};

struct RawInputRecord {
    uint32_t Type = kTypeMouse;
    RawMouse Mouse;        // when Type is kTypeMouse
    RawKeyboard Keyboard;  // when Type is kTypeKeyboard

    static RawInputRecord Key(uint16_t makeCode, uint16_t flags, uint16_t vkey, uint32_t message);
    static RawInputRecord MouseReport(uint16_t buttonFlags, int16_t buttonData = 0, int32_t dx = 0,
                                      int32_t dy = 0);
};

// A window that takes the generic keyboard and mouse input. Destroying it
// ends its registration (nothing is delivered to it any more).
class RawInputTarget {
public:
    RawInputTarget() = default;
    RawInputTarget(const RawInputTarget&) = delete;
    RawInputTarget& operator=(const RawInputTarget&) = delete;
    virtual ~RawInputTarget();
    virtual void HandleRawInput(const RawInputRecord& record) = 0;
};

// Makes target the receiver of all generic keyboard and mouse records.
void RegisterRawInput(RawInputTarget* target);
// The current receiver, or null.
RawInputTarget* RegisteredRawInputTarget();

// Hands one record to the current receiver (nothing when there is none).
// Backends call it from the event loop; tests call it to inject input.
void DeliverRawInput(const RawInputRecord& record);

}  // namespace input
