// Event rows: their texts, the kinds and values their makers give them, the
// two editors' ways of reading a kind from a text, and the list's edits.
#include <gtest/gtest.h>

#include "shared/macro/EventRows.h"

using namespace macro;

namespace {

std::vector<std::string> TextsOf(const EventList& list) { return list.Texts(); }

}  // namespace

// Checks text and kind together, because a row's text is also what ClassifyRow reads a kind back
// from: a changed space or colon here changes what the editors recognise.
TEST(EventRows, BuildersWriteTheListFormatsExactly) {
    const MacroTexts t;
    struct Case {
        EventRow row;
        std::string text;
        RowKind kind;
    };
    // The uneven spaces in the thumb button texts belong to the texts and must be kept. A media
    // key's press is an ordinary KeyDown row whose name is looked up from its usage (233 gives
    // Volume Up), while its release has a kind of its own and no usage in its text. Event 12 is
    // one past the last mouse event, so it gives an empty row of kind Other.
    const Case cases[] = {
        {KeyDownRow(t, "A", 4), "Button Down A SC:4", RowKind::KeyDown},
        {KeyUpRow(t, "Num 8", 96), "Button Up Num 8 SC:96", RowKind::KeyUp},
        {DelayRow(t, 250), "Delay time250ms", RowKind::Delay},
        {TypedDelayRow(t, "00050", 50), "Delay time00050ms", RowKind::Delay},
        {MouseRow(t, B4U), "Mouse Button Up Thumb  1", RowKind::Mouse},
        {MouseRow(t, B5D), "Mouse Button Down Thumb 2 ", RowKind::Mouse},
        {MediaKeyUpRow(t), "Button Up Multi-Media", RowKind::MediaKeyUp},
        {MediaKeyDownRow(t, 233), "Button Down Volume Up SC:233", RowKind::KeyDown},
        {PointRow(-5, 1079), "X:-5,Y:1079", RowKind::Point},
        {SpecialRow(t, {0xC1, 0x05}), "Special Function", RowKind::Special},
        {MouseRow(t, 12), "", RowKind::Other},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.row.text, c.text) << c.text;
        EXPECT_EQ(c.row.kind, c.kind) << c.text;
    }
    // A typed delay keeps the digits as typed in its text, 00050, while the value to be encoded is
    // the number 50.
    EXPECT_EQ(TypedDelayRow(t, "00050", 50).ms, 50);
    EXPECT_EQ(SpecialRow(t, {0xC1, 0x05}).raw, (std::vector<uint8_t>{0xC1, 0x05}));
}

// Usage 226 is both Volume Mute and left Alt: the name decides.
TEST(EventRows, KeyRowsAreConsumerEventsForConsumerUsagesNotNamingAlt) {
    const MacroTexts t;
    struct Case {
        EventRow row;
        bool consumer;
    };
    // Two things make a row a consumer event: the usage must be a consumer one, and the name must
    // not contain Alt in either spelling, "Alt" or "ALT". So 226 gives true under Volume Mute and
    // false under Alt or RIGHT ALT.
    const Case cases[] = {
        {KeyDownRow(t, "A", 4), false},
        {KeyDownRow(t, "Volume Mute", 226), true},
        {KeyDownRow(t, "Alt", 226), false},
        {KeyUpRow(t, "RIGHT ALT", 226), false},
        {KeyUpRow(t, "Next", 181), true},
        {KeyDownRow(t, "Application", 101), false},  // a keyboard usage, though in the media key table
    };
    for (const Case& c : cases) EXPECT_EQ(c.row.consumer, c.consumer) << c.row.text;
}

TEST(EventRows, KeyNamesOfUsages) {
    struct Case {
        int usage;
        std::string name;
    };
    // Only keyboard names are given here: 0xE2 (226) is Alt, not Volume Mute, and 0xB5 (181), a
    // consumer usage, has no name and gives an empty string, as 0 does.
    const Case cases[] = {{4, "A"}, {0x53, "Num Lock"}, {0x48, "Pause"}, {0xE2, "Alt"}, {0, ""}, {0xB5, ""}};
    for (const Case& c : cases) EXPECT_EQ(KeyNameOfUsage(c.usage), c.name) << c.usage;
}

TEST(EventRows, MouseEditorReadsKindsAndNumbersFromTexts) {
    const MacroTexts t;
    struct Case {
        std::string text;
        RowKind kind;
        int number;  // usage, ms or event
    };
    // A mouse text such as "Mouse Button Down Left" contains the words of a key press, so it has
    // to be recognised as a whole before the key texts are searched for. A row that has the right
    // words but no number, such as "Delay timems", becomes Other instead of an event with value 0.
    // Leading zeros are dropped from the value: 00050 reads as 50.
    const Case cases[] = {
        {"Button Down A SC:4", RowKind::KeyDown, 4},
        {"Button Up A SC:4", RowKind::KeyUp, 4},
        {"Button Down Volume Mute SC:226", RowKind::KeyDown, 226},
        {"Button Up Multi-Media", RowKind::MediaKeyUp, 0},
        {"Button Down A SC:", RowKind::Other, 0},  // no number: describes no event
        {"Button Down Mouse Wheel Up SC:5", RowKind::KeyDown, 5},  // a key named like a mouse text
        {"Mouse Button Down Left", RowKind::Mouse, LD},
        {"Mouse Button Up Thumb  2 ", RowKind::Mouse, B5U},
        {"Mouse Wheel Up", RowKind::Mouse, WU},
        {"Delay time250ms", RowKind::Delay, 250},
        {"Delay time00050ms", RowKind::Delay, 50},
        {"Delay timems", RowKind::Other, 0},
        {"Special Function", RowKind::Special, 0},
        {"", RowKind::Other, 0},
        {"something else", RowKind::Other, 0},
    };
    for (const Case& c : cases) {
        const EventRow r = ClassifyRow(t, c.text, SearchOrder::MouseEditor);
        EXPECT_EQ(r.kind, c.kind) << c.text;
        EXPECT_EQ(r.text, c.text);
        // Each kind keeps its number in its own field, so only the field belonging to the expected
        // kind is compared.
        if (c.kind == RowKind::KeyDown || c.kind == RowKind::KeyUp) EXPECT_EQ(r.usage, c.number) << c.text;
        if (c.kind == RowKind::Delay) EXPECT_EQ(r.ms, c.number) << c.text;
        if (c.kind == RowKind::Mouse) EXPECT_EQ(r.event, c.number) << c.text;
    }
    // The Alt rule holds for rows read from texts too, so a left Alt that was stored as text comes
    // back as a keyboard key.
    const EventRow alt = ClassifyRow(t, "Button Down Alt SC:226", SearchOrder::MouseEditor);
    EXPECT_FALSE(alt.consumer);
    const EventRow point = ClassifyRow(t, "X:100,Y:50", SearchOrder::MouseEditor);
    EXPECT_EQ(point.kind, RowKind::Point);
    EXPECT_EQ(point.x, 100);
    EXPECT_EQ(point.y, 50);
    // Both coordinates need a number; with nothing after X: the row is no point.
    EXPECT_EQ(ClassifyRow(t, "X:,Y:50", SearchOrder::MouseEditor).kind, RowKind::Other);
}

// The keyboard editor looks for mouse texts anywhere in a row before the key
// texts; the mouse editor only for a whole mouse text first.
TEST(EventRows, TheTwoEditorsSearchInTheirOwnOrder) {
    const MacroTexts t;
    struct Case {
        std::string text;
        RowKind mouseEditor;
        RowKind keyboardEditor;
    };
    // The first row is the one that tells the orders apart: "Mouse Wheel Up" is only part of it,
    // so the mouse editor goes on to the key text, while the keyboard editor stops at the mouse
    // text. Special Function rows are known to the mouse editor alone.
    const Case cases[] = {
        {"Button Down Mouse Wheel Up SC:5", RowKind::KeyDown, RowKind::Mouse},
        {"Mouse Button Down Left", RowKind::Mouse, RowKind::Mouse},
        {"X:5", RowKind::Other, RowKind::Other},  // no number after Y: in either
        {"Button Up Multi-Media", RowKind::MediaKeyUp, RowKind::MediaKeyUp},
        {"Special Function", RowKind::Special, RowKind::Other},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClassifyRow(t, c.text, SearchOrder::MouseEditor).kind, c.mouseEditor) << c.text;
        EXPECT_EQ(ClassifyRow(t, c.text, SearchOrder::KeyboardEditor).kind, c.keyboardEditor) << c.text;
    }
    // The keyboard editor's point test is "X:" alone.
    MacroTexts noY = t;
    EXPECT_EQ(ClassifyRow(noY, "X:1,Y:2", SearchOrder::KeyboardEditor).kind, RowKind::Point);
}

// Replaces the texts by ones that do not contain each other, which shows the order of the searches
// without the whole-text test deciding first.
TEST(EventRows, TextsThatDoNotOverlapKeepThePlainSearchOrder) {
    MacroTexts t;
    t.KeyDownText = "Key press";
    t.KeyUpText = "Key release";
    t.MouseEventTexts[0] = "Left press";
    t.MouseEventTexts[1] = "Left release";
    t.DelayText = "Wait ";
    t.MsText = " ms";

    // Holds a key text and a mouse text but is not a whole mouse text, so the key text wins.
    EXPECT_EQ(ClassifyRow(t, "Key press Left press SC:4", SearchOrder::MouseEditor).kind, RowKind::KeyDown);
    // With no key text in the row, a mouse text is found even between other characters; entry 1 of
    // the texts is LU.
    const EventRow inside = ClassifyRow(t, ">Left release<", SearchOrder::MouseEditor);
    EXPECT_EQ(inside.kind, RowKind::Mouse);
    EXPECT_EQ(inside.event, LU);
    EXPECT_EQ(ClassifyRow(t, "Wait 300 ms", SearchOrder::MouseEditor).ms, 300);
    // The texts in use are the only ones known: a row written with the built-in key text no longer
    // describes an event.
    EXPECT_EQ(ClassifyRow(t, "Button Down A SC:4", SearchOrder::MouseEditor).kind, RowKind::Other);
}

// An empty string is found in every row, so an empty text has to be skipped in the search.
// Otherwise the cleared key texts could claim the delay row, and the cleared wheel text would
// equal an empty row and make it a mouse event.
TEST(EventRows, EmptyTextsMatchNothing) {
    MacroTexts t;
    t.KeyDownText.clear();
    t.KeyUpText.clear();
    t.MouseEventTexts[WU].clear();
    EXPECT_EQ(ClassifyRow(t, "Mouse Wheel Down", SearchOrder::MouseEditor).kind, RowKind::Mouse);
    EXPECT_EQ(ClassifyRow(t, "", SearchOrder::MouseEditor).kind, RowKind::Other);
    EXPECT_EQ(ClassifyRow(t, "", SearchOrder::KeyboardEditor).kind, RowKind::Other);
    EXPECT_EQ(ClassifyRow(t, "Delay time5ms", SearchOrder::MouseEditor).kind, RowKind::Delay);
}

TEST(EventRows, ListEdits) {
    const MacroTexts t;
    EventList list;
    for (int ms : {1, 2, 3}) list.Append(DelayRow(t, ms));
    struct Case {
        const char* name;
        // A plain function pointer, so the edits in the table cannot capture anything; list and
        // texts are passed in.
        void (*edit)(EventList&, const MacroTexts&);
        std::vector<std::string> texts;
    };
    // Move takes the row out first and then inserts it, so the target counts in the shortened
    // list: Move(0, 2) on 1, 2, 3 leaves 2, 3 and puts 1 at index 2. A target past the end
    // appends, as Insert does. A negative index, or a Replace at index 3 of three rows, changes
    // nothing.
    const Case cases[] = {
        {"insert at 0", [](EventList& l, const MacroTexts& t) { l.Insert(0, DelayRow(t, 9)); },
         {"Delay time9ms", "Delay time1ms", "Delay time2ms", "Delay time3ms"}},
        {"insert past the end appends", [](EventList& l, const MacroTexts& t) { l.Insert(7, DelayRow(t, 9)); },
         {"Delay time1ms", "Delay time2ms", "Delay time3ms", "Delay time9ms"}},
        {"insert before 0 does nothing", [](EventList& l, const MacroTexts& t) { l.Insert(-1, DelayRow(t, 9)); },
         {"Delay time1ms", "Delay time2ms", "Delay time3ms"}},
        {"replace", [](EventList& l, const MacroTexts& t) { l.Replace(1, MouseRow(t, LD)); },
         {"Delay time1ms", "Mouse Button Down Left", "Delay time3ms"}},
        {"replace outside", [](EventList& l, const MacroTexts& t) { l.Replace(3, MouseRow(t, LD)); },
         {"Delay time1ms", "Delay time2ms", "Delay time3ms"}},
        {"remove", [](EventList& l, const MacroTexts&) { l.Remove(0); }, {"Delay time2ms", "Delay time3ms"}},
        {"remove -1", [](EventList& l, const MacroTexts&) { l.Remove(-1); },
         {"Delay time1ms", "Delay time2ms", "Delay time3ms"}},
        {"move to the end", [](EventList& l, const MacroTexts&) { l.Move(0, 2); },
         {"Delay time2ms", "Delay time3ms", "Delay time1ms"}},
        {"move up", [](EventList& l, const MacroTexts&) { l.Move(2, 0); },
         {"Delay time3ms", "Delay time1ms", "Delay time2ms"}},
        {"move past the end", [](EventList& l, const MacroTexts&) { l.Move(1, 9); },
         {"Delay time1ms", "Delay time3ms", "Delay time2ms"}},
        {"move -1 does nothing", [](EventList& l, const MacroTexts&) { l.Move(-1, 0); },
         {"Delay time1ms", "Delay time2ms", "Delay time3ms"}},
        {"clear", [](EventList& l, const MacroTexts&) { l.Clear(); }, {}},
    };
    for (const Case& c : cases) {
        // Each edit works on a copy, so every case starts from the delays 1, 2, 3.
        EventList l = list;
        c.edit(l, t);
        EXPECT_EQ(TextsOf(l), c.texts) << c.name;
    }
}
