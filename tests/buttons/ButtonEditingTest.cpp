// The edit page's rules without the page: the tab a button opens on, the key
// capture, the record stored for a choice and a button's default.
#include <gtest/gtest.h>

#include "mouse/core/ButtonEditing.h"

using namespace mouse;

// Each row pairs a Windows virtual key code with the keyboard usage stored for it. Letters run in
// step: 'A' gives 0x04, so 'Q', sixteen letters on, gives 0x14. Digits and keypad differ, because
// zero follows nine there: '9' is 0x26 and '0' 0x27, num 9 is 0x61 and num 0 0x62. Codes 124 and
// 106 lie just past F12 and num 9 and pin the upper ends of both ranges.
TEST(ButtonEditing, KeyCaptureTakesLettersDigitsFunctionKeysAndTheKeypadOnly) {
    struct Case {
        int vk;
        int usage;  // -1: swallowed
        const char* text;
    } cases[] = {
        {'A', 0x04, "A"},      {'Q', 0x14, "Q"},      {'Z', 0x1D, "Z"},      {'1', 0x1E, "1"},
        {'9', 0x26, "9"},      {'0', 0x27, "0"},      {112, 0x3A, "F1"},     {123, 0x45, "F12"},
        {96, 0x62, "num 0"},   {97, 0x59, "num 1"},   {105, 0x61, "num 9"},  {9, -1, ""},  // Tab
        {32, -1, ""},          {37, -1, ""},          {40, -1, ""},          {124, -1, ""},  // Space, cursor, F13
        {106, -1, ""},
    };
    for (const Case& c : cases) {
        const auto got = CaptureOfVirtualKey(c.vk);
        // A swallowed key yields an empty result, so the row ends here; the checks below would
        // dereference nothing.
        if (c.usage < 0) {
            EXPECT_FALSE(got) << c.vk;
            continue;
        }
        ASSERT_TRUE(got) << c.vk;
        EXPECT_EQ(got->usage, c.usage) << c.vk;
        EXPECT_EQ(got->text, c.text) << c.vk;
    }
}

// The first byte decides first: 8 and 10 open the macros, while 1, 4 and 15 open BASIC. Type 5 is
// a key with its modifier bits in byte 1 and its usage in byte 2, and it needs a second look: a
// combination that the function list also offers opens BASIC, and other keys open KEY MAPPING.
// Hence 0x01 with 0x2E is a function, but 0x02 with 0x14 is a key.
TEST(ButtonEditing, MemoryImageButtonsOpenOnTheTabTheirSlotShows) {
    struct Case {
        ButtonRecord record;
        EditTab tab;
    } cases[] = {
        {{5, 0x01, 0x2E, 0}, EditTab::Basic},       // left Ctrl + equals: a function
        {{5, 0x40, 0x3D, 0}, EditTab::Basic},       // right Alt + F4
        {{5, 0x80, 0x07, 0}, EditTab::Basic},       // right GUI + D
        {{5, 0x10, 0x2E, 0}, EditTab::Basic},       // right Ctrl + equals, drawn as the function
        {{5, 0x20, 0x29, 0}, EditTab::Basic},       // any modifier + Escape
        {{5, 0x02, 0x14, 0}, EditTab::KeyMapping},  // left Shift + Q
        {{5, 0x00, 0x14, 0}, EditTab::KeyMapping},  // Q
        {{5, 0x02, 0x00, 0}, EditTab::KeyMapping},  // left Shift alone
        {{8, 0x00, 0x10, 0}, EditTab::Macros},      {{10, 0x00, 0x10, 0}, EditTab::Macros},
        {{4, 0x01, 0x00, 0}, EditTab::Basic},       {{1, 0, 0, 0}, EditTab::Basic},
        {{15, 3, 3, 1}, EditTab::Basic},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MemoryImageOpeningTab(c.record), c.tab)
            << int(c.record[0]) << "/" << int(c.record[1]) << "/" << int(c.record[2]);
}

// Flag 0 opens BASIC for address -1 or 0xFFFF and refuses a real address such as 0x10. With flag
// 128 the address is compared with the page's script addresses, so the same flag can mean a macro,
// a function or a key.
TEST(ButtonEditing, CommandButtonsOpenByFlagAndAddress) {
    MousePageData dravolk;
    dravolk.ModelName = "DRAVOLK";
    // Boundary for the DRAVOLK rows: 0x1FFF, one below this address, is still a macro, and 0x2000
    // itself is a script.
    dravolk.ScriptAddress[0] = 0x2000;
    MousePageData vespril;
    vespril.ModelName = "VESPRIL";
    vespril.ScriptAddress[3] = 0xFD40;
    // Entry 3 stands for a function and entry 60 for a key. 0xFEEE equals neither address and
    // still opens KEY MAPPING.
    vespril.ScriptAddress[60] = 0xFE00;
    struct Case {
        const char* what;
        // Held by reference, so both pages must be declared before the table and outlive it.
        const MousePageData& page;
        int flag, address;
        bool opens;
        EditTab tab;
        bool onMacros, resetHover;
    } cases[] = {
        {"own default", dravolk, 0, -1, true, EditTab::Basic, false, false},
        {"erased", vespril, 0, 0xFFFF, true, EditTab::Basic, false, false},
        {"flag 0 with an address", dravolk, 0, 0x10, false, EditTab::Basic, false, false},
        {"other flag", dravolk, 3, 0x2000, false, EditTab::Basic, false, false},
        {"macro", dravolk, 128, 0x1FFF, true, EditTab::Macros, true, false},
        {"script", dravolk, 128, 0x2000, true, EditTab::Basic, false, false},
        {"VESPRIL macro", vespril, 128, 0xFCFF, true, EditTab::Macros, true, false},
        {"VESPRIL function", vespril, 128, 0xFD40, true, EditTab::Basic, false, true},
        {"VESPRIL key", vespril, 128, 0xFE00, true, EditTab::KeyMapping, false, false},
        {"VESPRIL unknown", vespril, 128, 0xFEEE, true, EditTab::KeyMapping, false, false},
    };
    for (const Case& c : cases) {
        const auto got = CommandOpeningTab(c.page, c.flag, c.address);
        // In the refused rows the tab and the two flags are mere filler; the loop moves on before
        // reading them.
        ASSERT_EQ(bool(got), c.opens) << c.what;
        if (!got) continue;
        EXPECT_EQ(got->tab, c.tab) << c.what;
        EXPECT_EQ(got->onMacros, c.onMacros) << c.what;
        EXPECT_EQ(got->resetHover, c.resetHover) << c.what;
    }
}

// Macro records carry the slot's address low byte first, so 0x1234 becomes 0x34, 0x12. Their first
// byte comes from the run mode: 5 gives 9, 6 gives 10, and another mode such as 0x33 gives 8.
TEST(ButtonEditing, TheChoiceBecomesTheButtonsRecord) {
    MousePageData page;
    page.MacroDataAddress[3] = 0x1234;
    page.Macros[3].RunMode = 5;
    page.MacroDataAddress[4] = 0x0456;
    page.Macros[4].RunMode = 6;
    page.MacroDataAddress[5] = 0x0800;
    page.Macros[5].RunMode = 0x33;
    // A value that no valid choice in the table produces, so a row expecting it shows that the old
    // record came back untouched.
    const ButtonRecord current{9, 9, 9, 9};
    EditChoice base;
    // Pair 0 belongs to item 13 and pair 1 to item 14. The mouse key goes into the record of item
    // 13 alone; item 14 ends in 0.
    base.xy[0][0] = 6;
    base.xy[0][1] = 6;
    base.xy[1][0] = 2;
    base.xy[1][1] = 7;
    base.mouseKey = 4;
    // Items 65 to 70 use entries 0 to 5, but item 71 is left GUI alone, so item 72 uses entry 6.
    base.modifierKeys = {0x14, 0, 0, 0, 0, 0x3A, 0x27};
    struct Case {
        const char* what;
        EditTab tab;
        int item;
        ButtonRecord record;
    } cases[] = {
        {"X/Y with mouse key", EditTab::Basic, 13, {15, 6, 6, 4}},
        {"X/Y", EditTab::Basic, 14, {16, 2, 7, 0}},
        {"right GUI + D", EditTab::Basic, 31, {5, 0x80, 0x07, 0}},
        {"wheel up", EditTab::Basic, 7, {4, 0, 0x01, 0}},
        {"left Ctrl + equals", EditTab::Basic, 29, {5, 0x01, 0x2E, 0}},
        {"no function", EditTab::Basic, 35, current},
        {"nothing chosen", EditTab::Basic, -1, current},
        {"macro repeated", EditTab::Macros, 3, {9, 0x34, 0x12, 0}},
        {"macro until released", EditTab::Macros, 4, {10, 0x56, 0x04, 0}},
        {"macro of another run mode", EditTab::Macros, 5, {8, 0x00, 0x08, 0}},
        {"no macro slot", EditTab::Macros, 100, current},
        {"key a", EditTab::KeyMapping, 10, {5, 0, 0x04, 0}},
        {"Enter", EditTab::KeyMapping, 61, {5, 0, 0x28, 0}},
        {"left Shift", EditTab::KeyMapping, 58, {5, 0x02, 0, 0}},
        {"right Alt", EditTab::KeyMapping, 64, {5, 0x40, 0, 0}},
        {"left Shift + Q", EditTab::KeyMapping, 65, {5, 0x02, 0x14, 0}},
        {"left Ctrl + nothing captured", EditTab::KeyMapping, 66, {5, 0x01, 0, 0}},
        {"right Alt + F1", EditTab::KeyMapping, 70, {5, 0x40, 0x3A, 0}},
        {"left GUI", EditTab::KeyMapping, 71, {5, 0x08, 0, 0}},
        {"left GUI + 0", EditTab::KeyMapping, 72, {5, 0x08, 0x27, 0}},
        {"past the keys", EditTab::KeyMapping, 73, current},
    };
    for (const Case& c : cases) {
        EditChoice choice = base;
        // The item goes into the field of this row's tab; the other two keep their initial values.
        choice.tab = c.tab;
        (c.tab == EditTab::Basic ? choice.function : c.tab == EditTab::Macros ? choice.macro : choice.key) = c.item;
        EXPECT_EQ(EncodeEditChoice(page, choice, current), c.record) << c.what;
    }
}

// Numbers up to 99 are function items as they stand. Key items start at 101, so 166 means key 166
// - 101 = 65. The number 100 between the two ranges falls back to function 0.
TEST(ButtonEditing, DefaultsNameAFunctionOrAKey) {
    struct Case {
        int d;
        EditTab tab;
        int item;
    } cases[] = {
        {0, EditTab::Basic, 0},   {7, EditTab::Basic, 7},         {99, EditTab::Basic, 99},
        {100, EditTab::Basic, 0}, {101, EditTab::KeyMapping, 0}, {166, EditTab::KeyMapping, 65},
    };
    for (const Case& c : cases) {
        const DefaultChoice got = MemoryImageDefaultChoice(c.d);
        EXPECT_EQ(got.tab, c.tab) << c.d;
        EXPECT_EQ(got.item, c.item) << c.d;
    }
}

TEST(ButtonEditing, GridSearchAndScrollSteps) {
    GridCells cells;
    // Three columns are filled row by row: item 14 sits in row 4, column 2, since 4 * 3 + 2 = 14.
    // Items end at 34, so 35 is not found.
    FillGridCells(cells, 35);
    int c = -1, r = -1;
    ASSERT_TRUE(FindGridCell(cells, 12, 14, c, r));
    EXPECT_EQ(c, 2);
    EXPECT_EQ(r, 4);
    EXPECT_FALSE(FindGridCell(cells, 12, 35, c, r));
    EXPECT_FALSE(FindGridCell(cells, 4, 14, c, r));  // beyond the rows searched
    // Twelve rows, three in view: the top row goes from 0 to 9.
    EXPECT_EQ(ScrollStep(8, 12, true), 9);
    EXPECT_EQ(ScrollStep(9, 12, true), 9);
    EXPECT_EQ(ScrollStep(1, 12, false), 0);
    EXPECT_EQ(ScrollStep(0, 12, false), 0);
    // Two rows fit into the three in view, so the top row must stay at 0 and not follow 2 - 3
    // below zero.
    EXPECT_EQ(ScrollStep(0, 2, true), 0);
}
