#pragma once
// Which key reports the keyboard macro editor records. A held key repeats
// its press for as long as it is held, and the recording must keep one press
// and one release of it. Eighteen keys that are often held (modifiers,
// Enter, arrows, Tab, Escape, Backspace, backslash) each keep their own down
// state; every other key is recorded when its make code or flags differ from
// the last such key's, which drops the repeats of the key pressed last.
#include <array>

namespace kb {

struct HeldKey {
    int makeCode;
    int virtualKey;
    int makeFlags;   // the press
    int breakFlags;  // the release
};

constexpr int HeldKeyCount = 18;
// Left and right Shift, Ctrl, Alt, Windows; Enter and keypad Enter; Up,
// Down, Left, Right; Tab, Escape, Backspace, backslash. Searched in order.
extern const std::array<HeldKey, HeldKeyCount> HeldKeyTable;

// The entry whose make code and virtual key equal the report's and one of
// whose flags is the report's; -1 for none.
int FindHeldKey(int makeCode, int flags, int virtualKey);

// The recording's key filter over the editor's fields: the down states of
// the table's keys and the make code and flags of the last other key taken.
// Whether the report is recorded; updates those fields. A held key's release
// counts only after its press was seen (a key already down when the
// recording started records nothing); its repeats are dropped. Any other
// key repeating the last one taken is dropped, and so is every report
// without a virtual key (255).
bool TakeRecordedKey(bool (&heldKeys)[HeldKeyCount], int& lastMakeCode, int& lastKeyFlags, int makeCode, int flags,
                     int virtualKey);

}  // namespace kb
