// The editor's texts from the language file, with the built-in defaults.
#include <gtest/gtest.h>

#include "mouse/core/MouseMacroEditorData.h"
#include "platform/IniFile.h"
#include "shared/macro/MacroTexts.h"
#include "support/TempDir.h"

using namespace mouse;

// The file holds one key in each of two sections, so the fallback is tested at two levels: a
// section that is absent, and a section that is there but lacks most of its keys.
TEST(EditorTexts, AFileWithoutTheListSectionKeepsEveryDefault) {
    testsupport::TempDir dir;
    const std::string path = dir.Write("Mapping1033.ini", "[List1State]\n1=Again\n[ButtonHint]\nExport=Save as\n");
    const MouseEditorTexts t = LoadMouseEditorTexts(platform::IniFile(path));
    const macro::MacroTexts defaults;
    EXPECT_EQ(t.List.MouseEventTexts, defaults.MouseEventTexts);
    EXPECT_EQ(t.List.KeyDownText, "Button Down");
    EXPECT_EQ(t.List.SpecialFunctionText, "Special Function");
    EXPECT_EQ(t.List.DelayPromptText, "Delay time ms (input 1 to 65535)");
    // Key 1 replaces only the middle text; entries 0 and 2 have no key and keep their defaults.
    EXPECT_EQ(t.RunModeTexts, (std::array<std::string, 3>{"Run Once", "Again", "Repeat & Release Stop"}));
    EXPECT_EQ(t.ButtonHints[7], "Save as");
    EXPECT_EQ(t.ButtonHints[8], "Import");
    // Hint 9 has an empty default, so an empty text here is the expected result and not a failed
    // read.
    EXPECT_EQ(t.ButtonHints[9], "");
    EXPECT_EQ(t.PointRecordDeviceTexts[4], "Keyboard only");
    EXPECT_EQ(t.PaletteHints[5], "Add Wheel up or Wheel Down");
}

TEST(EditorTexts, EverySectionIsRead) {
    testsupport::TempDir dir;
    const std::string path = dir.Write("Mapping.ini",
                                       "[MacroList1String]\nLD=Links ab\nB4U=Daumen 1 auf\nDown=Taste ab\nTime=Pause \n"
                                       "MS= ms\nSpecialFunction=Roh\nWheelInput=Rad\n"
                                       "[kmString]\n0=Alles\n[VesprilkmString]\n3=Maus\n[TimeString]\n2=Gleich\n"
                                       "[Label2String]\n3=Aus\n[Form2SingleAddHint]\nTimeDelay=Warten\n");
    const MouseEditorTexts t = LoadMouseEditorTexts(platform::IniFile(path));
    EXPECT_EQ(t.List.MouseEventTexts[macro::LD], "Links ab");
    EXPECT_EQ(t.List.MouseEventTexts[macro::B4U], "Daumen 1 auf");
    EXPECT_EQ(t.List.KeyDownText, "Taste ab");
    // [MacroList1String] sets Down but not Up, so the default stands beside a translated
    // neighbour.
    EXPECT_EQ(t.List.KeyUpText, "Button Up");
    EXPECT_EQ(t.List.SpecialFunctionText, "Roh");
    EXPECT_EQ(t.List.CapturePromptTexts[2], "Rad");
    EXPECT_EQ(t.RecordDeviceTexts[0], "Alles");
    EXPECT_EQ(t.PointRecordDeviceTexts[3], "Maus");
    EXPECT_EQ(t.TimeModeTexts[2], "Gleich");
    EXPECT_EQ(t.PauseKeyTexts[3], "Aus");
    EXPECT_EQ(t.PaletteHints[0], "Warten");
    // Blanks at the ends of a value are dropped on reading: "Pause " and " ms" arrive as "Pause"
    // and "ms", and the row joins them around the 7 with no separator.
    EXPECT_EQ(macro::DelayRow(t.List, 7).text, "Pause7ms");
}

// The text an empty slot opens with in the name box ("<slot>--Empty--") is
// no name the user gave.
TEST(EditorTexts, TheEmptySlotsTextIsNoName) {
    // The text counts with its slot number in front, so a bare "Empty" without the dashes stays a
    // real name. The last row guards the empty text, which as a plain suffix would match every
    // name.
    struct Case {
        const char* name;
        const char* emptyText;
        bool isEmptySlotText;
    } cases[] = {
        {"5--Empty--", "--Empty--", true},
        {"12--EMPTY--", "--EMPTY--", true},  // as SAVE upper-cases both
        {"Empty", "--Empty--", false},
        {"5--Empty--", "", false},  // a language without the text
    };
    for (const Case& c : cases)
        EXPECT_EQ(macro::IsEmptySlotText(c.name, c.emptyText), c.isEmptySlotText) << c.name << " / " << c.emptyText;
}
