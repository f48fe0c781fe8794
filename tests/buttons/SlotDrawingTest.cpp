// What a button slot shows for the mouse's record of the button: the
// memory-image records and the command models' flags and addresses.
#include <gtest/gtest.h>

#include "mouse/core/ModelLayout.h"
#include "mouse/core/SlotDrawing.h"

using namespace mouse;

namespace {

// Entry i reads as the prefix plus i, so a text such as "f31" in an expected view tells which list
// and index it was taken from.
std::vector<std::string> Numbered(const std::string& prefix, int n) {
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) v.push_back(prefix + std::to_string(i));
    return v;
}

// Full-sized lists for the memory-image tests. The subtitle "XXX" stands for no subtitle: such a
// function shows its name on the lower line and leaves the upper one empty, as f31 does below.
struct Lists {
    std::vector<std::string> functions = Numbered("f", 35);
    std::vector<std::string> subtitles = std::vector<std::string>(35, "XXX");
    std::vector<std::string> keys = Numbered("k", 73);
    ItemTexts Texts() const { return {functions, subtitles, keys}; }
};

// Lays the 70 macro streams end to end from address 1616. With 432 bytes each, stream 1 starts at
// 2048 and the last covers 31424 to 31855, which is why 0x7FFF (32767) falls past them all. A size
// of 0 puts every stream at 1616.
MousePageData MemoryImagePage(int macroSize = 432) {
    MousePageData page;
    page.ModelName = "CORVANE Q3";
    page.MacroTotal = 70;
    page.MacroDataSize = macroSize;
    for (int i = 0; i < 70; ++i) page.MacroDataAddress[size_t(i)] = 1616 + macroSize * i;
    page.Macros[0] = {4, "Fire", 120};
    page.Macros[1] = {5, "Burst", 150};
    return page;
}

}  // namespace

TEST(SlotDrawing, SlotLayoutAnswersEmptyWhereThereIsNoRow) {
    // The values are button numbers, so slot 0 of page 3 holds button 9. The layout is not a plain
    // count: buttons 0 to 2 appear again here after 10, and the last two slots have no button.
    const int page3[9] = {9, 10, 0, 1, 2, 14, 15, EmptySlot, EmptySlot};
    for (int s = 0; s < 9; ++s) {
        EXPECT_EQ(SlotLayout("CORVANE Q3", 3, s), page3[s]) << s;
        EXPECT_EQ(SlotLayout("TORQEN", 3, s), EmptySlot) << s;  // the TORQEN has two pages of slots
        EXPECT_EQ(SlotLayout("DRAVOLK", 0, s), EmptySlot) << s;
    }
    EXPECT_EQ(SlotLayout("TORQEN", 1, 7), 7);
    EXPECT_EQ(SlotLayout("CORVANE Q3", 4, 0), EmptySlot);
    EXPECT_EQ(SlotLayout("CORVANE Q3", 0, 9), EmptySlot);
    EXPECT_EQ(SlotLayout("CORVANE Q3", -1, 0), EmptySlot);
}

TEST(SlotDrawing, MemoryImageRecordsShowTheirItem) {
    // The record's first byte selects how the rest is read. A macro address has its low byte
    // first. A plain key counts from entry 10 at code 4, so code 7 gives k13; with a modifier, the
    // modifier's entry supplies the icon and assignment, and its text precedes the key's.
    // Coordinates are shown in steps of 50, so bytes 2 and 3 read X:100 Y:150.
    struct Case {
        ButtonRecord record;
        IconSource source;
        int icon;
        const char* upper;
        const char* lower;
        int assignment;
    } cases[] = {
        {{8, 0x50, 0x06, 0}, IconSource::Macro, 120, "", "Fire", 0},   // 0x0650 = 1616
        {{9, 0x00, 0x08, 0}, IconSource::Macro, 150, "", "Burst", 1},  // 2048 lies in stream 1
        {{5, 0x08, 0x07, 0}, IconSource::Function, 31, "", "f31", 31},
        {{5, 0x80, 0x07, 0}, IconSource::Function, 31, "", "f31", 31},
        {{5, 0x04, 0x07, 0}, IconSource::Key, 67, "", "k67k13", 67},  // left Alt + D
        {{5, 0x03, 0x04, 0}, IconSource::Key, 0, "", "k0k10", 0},     // two modifier bits, then A
        {{5, 0x00, 0x04, 0}, IconSource::Key, 10, "", "k10", 10},
        {{5, 0x20, 0x00, 0}, IconSource::Key, 62, "", "k62", 62},
        {{5, 0x01, 0x29, 0}, IconSource::Function, 34, "", "f34", 34},  // Escape with any modifier
        {{15, 6, 6, 1}, IconSource::Function, 13, "f13", "X:300 Y:300", 13},
        {{15, 0, 0xFF, 0}, IconSource::Function, 15, "", "f15", 15},
        {{16, 2, 3, 0}, IconSource::Function, 14, "f14", "X:100 Y:150", 14},
        {{6, 0x23, 0x02, 0}, IconSource::Function, 32, "", "f32", 32},
        {{4, 0x00, 0xFF, 0}, IconSource::Function, 8, "", "f8", 8},
        {{19, 0, 0, 0}, IconSource::Function, 0, "", "f0", 0},
        // Macro addresses outside the streams show nothing and keep the assignment.
        {{8, 0x4F, 0x06, 0}, IconSource::None, 0, "", "", -1},   // 1615, before the first stream
        {{8, 0xFF, 0x7F, 0}, IconSource::None, 0, "", "", -1},   // past the last stream
    };
    MousePageData page = MemoryImagePage();
    Lists lists;
    // No row of the table resolves to function 20, so this subtitle affects only the check after
    // the loop.
    lists.subtitles[20] = "sub";
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.record[0]));
        SCOPED_TRACE(int(c.record[1]));
        SlotView v = MemoryImageSlotView(page, c.record, lists.Texts());
        EXPECT_EQ(v.source, c.source);
        // Rows without a source hold 0 as a filler, so the icon is compared only where one is
        // drawn.
        if (c.source != IconSource::None) EXPECT_EQ(v.icon, c.icon);
        EXPECT_EQ(v.upper, c.upper);
        EXPECT_EQ(v.lower, c.lower);
        EXPECT_EQ(v.assignment, c.assignment);
    }
    // With a real subtitle the name moves to the upper line and the subtitle takes the lower one.
    SlotView sub = MemoryImageSlotView(page, {6, 0xCD, 0x00, 0}, lists.Texts());
    EXPECT_EQ(sub.upper, "f20");
    EXPECT_EQ(sub.lower, "sub");
}

// The address 1616 equals the start of the streams, so a lower bound alone would let it through to
// a division of 0 by 0, which is undefined for integers. The record has to end like any address
// outside the streams.
TEST(SlotDrawing, AMacroRecordNeverDividesByALayoutWithoutMacroSize) {
    MousePageData page = MemoryImagePage(0);
    Lists lists;
    SlotView v = MemoryImageSlotView(page, {8, 0x50, 0x06, 0}, lists.Texts());
    EXPECT_EQ(v.source, IconSource::None);
    EXPECT_EQ(v.assignment, -1);
}

TEST(SlotDrawing, ItemsPastTheListsShowNoTextAndNoIcon) {
    MousePageData page = MemoryImagePage();
    std::vector<std::string> none;
    ItemTexts empty{none, none, none};
    // One function record, one plain key and one key with a modifier. The assignment must still be
    // found, since it comes from the record and not from the texts.
    for (ButtonRecord r : {ButtonRecord{4, 1, 0, 0}, ButtonRecord{5, 0, 4, 0}, ButtonRecord{5, 1, 4, 0}}) {
        SlotView v = MemoryImageSlotView(page, r, empty);
        EXPECT_EQ(v.source, IconSource::None) << int(r[0]);
        EXPECT_EQ(v.lower, "");
        EXPECT_GE(v.assignment, 0);
    }
}

TEST(SlotDrawing, CommandButtonsMatchTheirFlagAndAddress) {
    MousePageData dravolk;
    dravolk.ModelName = "DRAVOLK";
    dravolk.FunctionTotal = 47;
    dravolk.MacroTotal = 35;
    for (int i = 0; i < 35; ++i) dravolk.MacroDataAddress[size_t(i)] = 187 * i;
    // The 52 entries are the 47 items followed by wheel variants, which fold back by
    // FunctionTotal: entry 49 matches item 49 - 47 = 2.
    for (int k = 0; k < 52; ++k) dravolk.ScriptAddress[size_t(k)] = 7634 + 6 * k;
    // Item 46 lies outside the even run of addresses, so a match has to compare the table's
    // entries and cannot work the index out from the spacing.
    dravolk.ScriptAddress[46] = 0xFF00;
    dravolk.Macros[3] = {4, "Fire", 7};
    MousePageData vespril = dravolk;
    vespril.ModelName = "VESPRIL";
    // The copied FunctionTotal stays 47, yet entry 57 must match as item 57 and not fold to 10:
    // the wheel variants do not apply to this model.
    for (int k = 0; k < 100; ++k) vespril.ScriptAddress[size_t(k)] = k == 0 ? 0xFFFF : 0xFD00 + 4 * (k - 1);

    struct Case {
        const char* what;
        // A reference, so both pages must outlive the table.
        const MousePageData& page;
        int flag, address;
        CommandMatch::Kind kind;
        int index;
    } cases[] = {
        {"own default", dravolk, 0, -1, CommandMatch::OwnDefault, -1},
        {"own default, VESPRIL", vespril, 0, 0xFFFF, CommandMatch::OwnDefault, -1},
        {"wheel variant of item 2", dravolk, 128, 7634 + 6 * 49, CommandMatch::Item, 2},
        {"item 46", dravolk, 128, 0xFF00, CommandMatch::Item, 46},
        {"a key item", vespril, 128, 0xFD00 + 4 * 56, CommandMatch::Item, 57},
        {"macro 3", dravolk, 128, 187 * 3, CommandMatch::Macro, 3},
        {"an empty macro slot", dravolk, 128, 187 * 4, CommandMatch::EmptyMacro, 4},
        {"inside a stream", dravolk, 128, 190, CommandMatch::Unknown, -1},
        {"past the scripts", dravolk, 128, 9000, CommandMatch::Unknown, -1},
        {"flag 0 with an address", dravolk, 0, 187 * 3, CommandMatch::Unknown, -1},
    };
    for (const Case& c : cases) {
        CommandMatch m = MatchCommandButton(c.page, c.flag, c.address);
        EXPECT_EQ(m.kind, c.kind) << c.what;
        // An index of -1 in the table means that only the kind is checked.
        if (c.index >= 0) EXPECT_EQ(m.index, c.index) << c.what;
    }
}

// Item 0 takes the button's own name, "Side 1", in place of "DEFAULT". The VESPRIL draws items 0
// and 1 with the icons 40 and 41 passed in, while the DRAVOLK uses the item number. VESPRIL item
// 57 is key 57 - 50 = 7 and needs no entry in the lists, but DRAVOLK item 3 is past its three
// names and shows nothing. An unused line is a single space here, not an empty text as in the
// memory-image views.
TEST(SlotDrawing, CommandItemsShowTheirNamesAndIcons) {
    std::vector<std::string> names = {"DEFAULT", "Left click", "Copy"};
    std::vector<std::string> subs = {"XXX", "XXX", "Ctrl + C"};
    std::vector<std::string> keys;
    ItemTexts texts{names, subs, keys};
    struct Case {
        const char* model;
        int item;
        IconSource source;
        int icon;
        const char* upper;
        const char* lower;
    } cases[] = {
        {"VESPRIL", 0, IconSource::Function, 40, " ", "Side 1"},  // the button's own default, its own icon
        {"DRAVOLK", 0, IconSource::Function, 0, " ", "Side 1"},
        {"VESPRIL", 1, IconSource::Function, 41, " ", "Left click"},
        {"DRAVOLK", 2, IconSource::Function, 2, "Copy", "Ctrl + C"},
        {"VESPRIL", 57, IconSource::Key, 7, " ", " "},
        {"DRAVOLK", 3, IconSource::None, 0, "", ""},
    };
    for (const Case& c : cases) {
        SlotView v = CommandItemView(c.model, c.item, texts, 40, 41, "Side 1");
        EXPECT_EQ(v.source, c.source) << c.model << c.item;
        // Unlike the memory-image test, this compares the icon in every row, so a view without a
        // source must also leave it at 0.
        EXPECT_EQ(v.icon, c.icon) << c.model << c.item;
        EXPECT_EQ(v.upper, c.upper) << c.model << c.item;
        EXPECT_EQ(v.lower, c.lower) << c.model << c.item;
    }
}
