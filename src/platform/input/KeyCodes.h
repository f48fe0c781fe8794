#pragma once
// The one conversion from the codes our input sources report (Linux evdev
// key codes; X11 and Wayland key codes are evdev + 8; X button numbers) into
// the raw-input records. Every backend goes through it.
#include <cstdint>
#include <optional>

#include "platform/input/RawInput.h"

namespace input {

// A key as the set-1 keyboard sends it, with the Windows virtual key of the
// US layout's key at that place.
struct ScanKey {
    uint16_t MakeCode = 0;
    uint16_t Prefix = 0;  // 0, kKeyE0 or kKeyE1
    uint16_t VKey = 0;
};

inline constexpr int kXKeycodeOffset = 8;
inline int EvdevFromXKeycode(int xKeycode) { return xKeycode - kXKeycodeOffset; }

// The key at an evdev code. Keypad digits and the keypad period give their
// digit keys with Num Lock on and their navigation keys with it off. No
// value for codes the keyboard has no set-1 code for.
std::optional<ScanKey> ScanKeyOfEvdev(int evdevCode, bool numLockOn);

// Turns key changes into keyboard records. It follows Ctrl and Alt itself,
// because they decide between the plain and the system key messages and
// make Pause a Break. Without Ctrl held, a key pressed or released while Alt
// is down, the Alt key going down, and F10 give the system messages; Alt
// coming up gives one only when no other key went down meanwhile.
class KeyboardTranslator {
public:
    std::optional<RawInputRecord> Translate(int evdevCode, bool pressed, bool numLockOn);
    void Reset();

private:
    bool ctrlDown() const { return leftCtrl_ || rightCtrl_; }
    bool altDown() const { return leftAlt_ || rightAlt_; }

    bool leftCtrl_ = false, rightCtrl_ = false, leftAlt_ = false, rightAlt_ = false;
    bool altAlone_ = false;  // no other key went down since Alt did
};

// The record of one X button event (1 left, 2 middle, 3 right, 4 and 5 the
// wheel up and down, 6 and 7 the wheel left and right, 8 back, 9 forward).
// Wheel releases and unknown buttons give no record.
std::optional<RawInputRecord> MouseRecordOfXButton(int button, bool pressed);

}  // namespace input
