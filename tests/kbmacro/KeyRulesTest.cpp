// Key names, usages and row texts of raw keyboard events, by the keyboard
// macro editor's rules and, where they part, the mouse macro editor's.
#include <gtest/gtest.h>

#include "shared/keys/KeyRules.h"
#include "shared/keys/SystemKeyNames.h"

using namespace keys;

namespace {
constexpr int NoRow = -1;
int Usage(const std::optional<int>& u) { return u.value_or(NoRow); }
}  // namespace

TEST(KeyboardEditorKeys, EventsGiveTheirCodeNameParameterNameAndUsage) {
    struct Case {
        const char* what;
        int make, flags, vkey;
        int code;
        uint32_t param;
        const char* name;
        int usage;
    };
    const Case cases[] = {
        {"Up arrow", 0x48, 2, 38, 0xE048, 0x1480000, "Up", 82},
        {"keypad 8", 0x48, 0, 104, 0x48, 0x480000, "Num 8", 96},
        {"Num Lock", 0x45, 0, 144, 0x45, 0x1450000, "Num Lock", 83},
        {"Pause", 0x1D, 4, 19, 0xC5, 0x450000, "Pause", 72},
        {"keypad . with Num Lock off", 0x53, 0, 46, 0x53, 0x530000, "Num Del", 76},
        {"keypad . with Num Lock on", 0x53, 0, 110, 0x53, 0x530000, "Num Del", 99},
        {"keypad . with another virtual key", 0x53, 0, 65, 0x53, 0x530000, "Num Del", NoRow},
        {"Delete", 0x53, 2, 46, 0xE053, 0x1530000, "Delete", 76},
        {"Delete with another virtual key", 0x53, 2, 65, 0xE053, 0x1530000, "Delete", 76},
        {"volume mute", 0x20, 2, 173, 0xE020, 0x1200000, "Volume Mute", 226},
        {"the letter d", 0x20, 0, 68, 0x20, 0x200000, "D", 7},
        {"Mail, named by its virtual key", 0x6C, 2, 180, 0xE06C, 0x16C0000, "Mail", 394},
        {"F13, in neither table", 0x64, 0, 124, 0x64, 0x640000, "F13", 0},
        {"right Ctrl released", 0x1D, 3, 17, 0xE01D, 0x11D0000, "Right Ctrl", 228},
    };
    for (const Case& c : cases) {
        const int code = ExtendedKeyCode(c.make, c.flags);
        EXPECT_EQ(code, c.code) << c.what;
        EXPECT_EQ(KeyNameParam(code), c.param) << c.what;
        EXPECT_EQ(KeyNameText(code, c.vkey), c.name) << c.what;
        EXPECT_EQ(Usage(KeyboardEditorUsage(c.make, c.flags, c.vkey)), c.usage) << c.what;
    }
}

// The mouse editor looks the make code up without its prefix first, so the
// two rules part where the prefix or the E1 flag meets a code the table
// knows without it; elsewhere they agree.
TEST(KeyboardEditorKeys, TheMouseEditorKeepsItsOwnUsageRule) {
    struct Case {
        const char* what;
        int make, flags, vkey;
        int keyboardEditor, mouseEditor;
    };
    const Case cases[] = {
        {"Delete with another virtual key", 0x53, 2, 65, 76, NoRow},
        {"an E1 code the table lacks", 0x64, 4, 124, 72, 0},
        {"Delete", 0x53, 2, 46, 76, 76},
        {"Pause", 0x1D, 4, 19, 72, 72},
        {"volume up", 0x30, 2, 175, 233, 233},
        {"right Alt", 0x38, 2, 18, 230, 230},
        {"keypad . with Num Lock on", 0x53, 0, 110, 99, 99},
        {"F13", 0x64, 0, 124, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Usage(KeyboardEditorUsage(c.make, c.flags, c.vkey)), c.keyboardEditor) << c.what;
        EXPECT_EQ(Usage(MouseEditorUsage(c.make, c.flags, c.vkey)), c.mouseEditor) << c.what;
    }
}

TEST(KeyboardEditorKeys, RowTextsWithAndWithoutPrefix) {
    EXPECT_EQ(KeyRowText("Button Down", "A", 4), "Button Down A SC:4");
    EXPECT_EQ(KeyRowText("Button Up", "F13", 0), "Button Up F13 SC:0");
    EXPECT_EQ(KeyRowText("", "A", 4), "A SC:4");
}
