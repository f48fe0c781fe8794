// Telling the kinds of event-list lines apart, with the built-in texts
// (whose mouse texts contain the key texts) and with texts that do not
// overlap.
#include <gtest/gtest.h>

#include "mouse/core/MacroLines.h"

using namespace mouse;

// The built-in mouse texts hold key texts inside them, so a plain search for the key texts would
// take these lines for key lines. Each text must come back as its own index i, which also rules
// out one mouse text being taken for another.
TEST(MacroLines, EveryMouseTextIsAMouseLineWithTheBuiltInTexts) {
    const MacroLineTexts texts;
    for (int i = 0; i < MouseEventCount; ++i) {
        const MacroLine l = ClassifyMacroLine(texts, texts.MouseEventTexts[i]);
        EXPECT_EQ(l.kind, MacroLineKind::MouseEvent) << texts.MouseEventTexts[i];
        EXPECT_EQ(l.mouseEvent, i) << texts.MouseEventTexts[i];
    }
}

TEST(MacroLines, KindsAndNumbersWithTheBuiltInTexts) {
    const MacroLineTexts texts;
    struct Case {
        std::string line;
        MacroLineKind kind;
        std::optional<int> number;
        bool namesAlt;
    };
    // The cases sit close together on purpose. "Page Up" in a key name must not turn a Button Down
    // line into a key release, and 226 appears with and without Alt, so namesAlt has to come from
    // the name and not from the number. "Button Up Multi-Media" begins like a key release but is a
    // kind of its own and carries no number.
    const Case cases[] = {
        {"Button Down A SC:4", MacroLineKind::KeyDown, 4, false},
        {"Button Up A SC:4", MacroLineKind::KeyUp, 4, false},
        {"Button Down Volume Mute SC:226", MacroLineKind::KeyDown, 226, false},
        {"Button Down Alt SC:226", MacroLineKind::KeyDown, 226, true},
        {"Button Up Right Alt SC:230", MacroLineKind::KeyUp, 230, true},
        {"Button Down Page Up SC:75", MacroLineKind::KeyDown, 75, false},
        {"Button Up Multi-Media", MacroLineKind::MediaKeyUp, std::nullopt, false},
        {"Button Down A SC:", MacroLineKind::KeyDown, std::nullopt, false},  // no number: the caller refuses it
        {"Button Down Mouse Wheel Up SC:5", MacroLineKind::KeyDown, 5, false},  // a key named like a mouse text
        {"Delay time250ms", MacroLineKind::Delay, 250, false},
        {"Delay time65535ms", MacroLineKind::Delay, 65535, false},
        {"Delay timems", MacroLineKind::Delay, std::nullopt, false},
        {"Special Function", MacroLineKind::Special, std::nullopt, false},
        {"", MacroLineKind::Other, std::nullopt, false},
        {"something else", MacroLineKind::Other, std::nullopt, false},
    };
    for (const Case& c : cases) {
        const MacroLine l = ClassifyMacroLine(texts, c.line);
        EXPECT_EQ(l.kind, c.kind) << c.line;
        EXPECT_EQ(l.number, c.number) << c.line;
        EXPECT_EQ(l.namesAlt, c.namesAlt) << c.line;
    }

    // A point line fills x and y, not number.
    const MacroLine point = ClassifyMacroLine(texts, "X:100,Y:50");
    EXPECT_EQ(point.kind, MacroLineKind::Point);
    EXPECT_EQ(point.x, 100);
    EXPECT_EQ(point.y, 50);
    // A missing coordinate is reported as no value, so a caller can tell it from a real 0.
    EXPECT_FALSE(ClassifyMacroLine(texts, "X:,Y:50").x.has_value());
}

TEST(MacroLines, FormatsReadBackAsTheirOwnKind) {
    const MacroLineTexts texts;
    EXPECT_EQ(KeyLine(texts.KeyDownText, "A", 4), "Button Down A SC:4");
    EXPECT_EQ(DelayLine(texts, 250), "Delay time250ms");
    // The sign has to survive both ways; the same point is read back as -5 and 1079 below.
    EXPECT_EQ(PointLine(-5, 1079), "X:-5,Y:1079");
    EXPECT_EQ(MediaKeyUpLine(texts), "Button Up Multi-Media");

    // The key name brings a digit of its own, 8, ahead of the scan number 96, and the line still
    // reads as a key release.
    EXPECT_EQ(ClassifyMacroLine(texts, KeyLine(texts.KeyUpText, "Num 8", 96)).kind, MacroLineKind::KeyUp);
    EXPECT_EQ(ClassifyMacroLine(texts, DelayLine(texts, 7)).number, 7);
    const MacroLine p = ClassifyMacroLine(texts, PointLine(-5, 1079));
    EXPECT_EQ(p.x, -5);
    EXPECT_EQ(p.y, 1079);
}

TEST(MacroLines, TextsThatDoNotOverlapKeepThePlainSearchOrder) {
    MacroLineTexts texts;
    texts.KeyDownText = "Key press";
    texts.KeyUpText = "Key release";
    texts.MouseEventTexts[0] = "Left press";
    texts.MouseEventTexts[1] = "Left release";
    // The blanks belong to the texts: with "Wait " in front and " ms" behind, "Wait 300 ms" leaves
    // exactly 300 between them.
    texts.DelayText = "Wait ";
    texts.MsText = " ms";

    // A line holding a key text is a key line before any mouse text is
    // looked for, and a mouse text inside a longer line still counts.
    EXPECT_EQ(ClassifyMacroLine(texts, "Key press Left press SC:4").kind, MacroLineKind::KeyDown);
    const MacroLine inside = ClassifyMacroLine(texts, ">Left release<");
    EXPECT_EQ(inside.kind, MacroLineKind::MouseEvent);
    EXPECT_EQ(inside.mouseEvent, 1);
    EXPECT_EQ(ClassifyMacroLine(texts, "Wait 300 ms").number, 300);
    // The built-in key texts mean nothing once replaced.
    EXPECT_EQ(ClassifyMacroLine(texts, "Button Down A SC:4").kind, MacroLineKind::Other);
}

// An empty text is found at the start of any string, so a search that did not skip cleared texts
// would claim lines of other kinds.
TEST(MacroLines, EmptyTextsMatchNothing) {
    MacroLineTexts texts;
    texts.KeyDownText.clear();
    texts.KeyUpText.clear();
    texts.MouseEventTexts[11].clear();
    EXPECT_EQ(ClassifyMacroLine(texts, "Mouse Wheel Down").kind, MacroLineKind::MouseEvent);
    // The empty line is the sharpest case, since it equals the cleared texts.
    EXPECT_EQ(ClassifyMacroLine(texts, "").kind, MacroLineKind::Other);
    EXPECT_EQ(ClassifyMacroLine(texts, "Delay time5ms").kind, MacroLineKind::Delay);
}
