// What the language file's model numbers make of the button page: the macro
// memory layout of both families, the grids, the button pages, and the
// numbers held to the tables they index.
#include <gtest/gtest.h>

#include <algorithm>

#include "mouse/core/ButtonFunctionScripts.h"
#include "mouse/core/ModelLayout.h"
#include "support/ProgramFiles.h"
#include "support/TempDir.h"

using namespace mouse;

namespace {

// The order of the members matters: dir is constructed first because ini opens a file written into
// it, and it is destroyed last, after ini is gone.
struct LanguageFile {
    testsupport::TempDir dir;
    platform::IniFile ini;
    explicit LanguageFile(const std::string& text) : ini(dir.Write("Mapping.ini", text)) {}
};

// Runs the layout steps for one model as its family needs them. The steps hand their results on
// through the page: name and function total come first, then a command model gets its parameters,
// its macro addresses and its script addresses in that order. A memory-image model takes one call
// for its parameters and addresses.
MousePageData Laid(const std::string& model, const platform::IniFile& ini) {
    MousePageData page;
    page.ModelName = model;
    page.FunctionTotal = ReadFunctionTotal(ini, model);
    if (IsMemoryImageModel(model)) {
        ReadMemoryImageParameters(page, ini);
    } else {
        ReadCommandParameters(page, ini);
        LayOutCommandMacros(page);
        FillScriptAddresses(page, ini);
    }
    return page;
}

}  // namespace

// Both texts are held to the same numbers, so a built-in default that drifts from the shipped
// file, or the other way round, fails here.
TEST(ModelLayout, DefaultsAndTheShippedFileLayTheMacroMemoryOutAlike) {
    for (const std::string& text : {std::string("[check]\n1=1\n"), testsupport::ShippedLanguageFile()}) {
        // The minimal text has 12 characters, so its length tells the two apart.
        SCOPED_TRACE(text.size() < 20 ? "without model sections" : "shipped file");
        LanguageFile file(text);
        for (const char* model : {"DRAVOLK", "VESPRIL"}) {
            SCOPED_TRACE(model);
            MousePageData p = Laid(model, file.ini);
            const bool vespril = std::string(model) == "VESPRIL";
            // The sizes agree with each other: 35 records of 31 bytes make 1085, and (7636 - 1085)
            // / 35 is 187 in whole numbers, while (7626 - 1085) / 35 is 186.
            EXPECT_EQ(p.MacroMemorySize, vespril ? 7626 : 7636);
            EXPECT_EQ(p.MacroInfoAreaSize, 1085);
            EXPECT_EQ(p.MacroDataSize, vespril ? 186 : 187);
            EXPECT_EQ(p.MacroDataAddress[0], 0);
            EXPECT_EQ(p.MacroDataAddress[34], 34 * p.MacroDataSize);
            // One byte stays free between streams and records: on the DRAVOLK the 35 streams end
            // before 35 * 187 = 6545 and the first record is at 6546. Its last record starts at
            // 6546 + 34 * 31 = 7600, which puts that record's last byte at 7630.
            EXPECT_EQ(p.MacroInfoAddress[0], 35 * p.MacroDataSize + 1);
            EXPECT_EQ(p.MacroInfoAddress[34] + 30, vespril ? 7595 : 7630);  // the last record's last byte
            if (!vespril) {
                EXPECT_EQ(p.ScriptAddress[0], 7634);
                // Without a list section the function total is 0 and there is no item 46 to look
                // at, so this holds for the shipped file only.
                if (p.FunctionTotal > 46) EXPECT_EQ(p.ScriptAddress[46], 0xFF00);
            }
        }
        for (const char* model : {"CORVANE Q3", "TORQEN"}) {
            SCOPED_TRACE(model);
            MousePageData p = Laid(model, file.ini);
            // The first two entries give the step and 69 checks it far out. Record 69 ends at 496
            // + 16 * 70 = 1616, exactly where stream 0 begins, so moving either base or changing
            // the record size makes them collide.
            for (int i : {0, 1, 69}) {
                EXPECT_EQ(p.MacroInfoAddress[size_t(i)], 496 + 16 * i);
                EXPECT_EQ(p.MacroDataAddress[size_t(i)], 1616 + 432 * i);
            }
        }
    }
}

// Each area is a half-open range, so two areas may touch without counting as overlapping. The
// ranges come from the computed page, not from fixed numbers, and a changed shipped file is
// therefore checked as it stands.
TEST(ModelLayout, TheShippedModelsKeepTheirAreasApart) {
    LanguageFile file(testsupport::ShippedLanguageFile());
    struct Area {
        const char* what;
        int from, to;  // [from, to)
    };
    for (const char* model : {"DRAVOLK", "VESPRIL", "CORVANE Q3", "TORQEN"}) {
        SCOPED_TRACE(model);
        MousePageData p = Laid(model, file.ini);
        std::vector<Area> areas = {
            {"streams", p.MacroDataAddress[0], p.MacroDataAddress[size_t(p.MacroTotal - 1)] + p.MacroDataSize},
            {"records", p.MacroInfoAddress[0], p.MacroInfoAddress[size_t(p.MacroTotal - 1)] + p.MacroInfoSize},
            {"bitmap", p.MacroStateAddress, p.MacroStateAddress + std::max(p.MacroStateLength, MacroBitmapSize)}};
        // Only command models carry the marker in their memory, and a macro or script written over
        // it would spoil it.
        if (!IsMemoryImageModel(model)) areas.push_back({"marker byte", CommandMarker, CommandMarker + 1});
        // The wheel variants follow the list items in ScriptAddress, so the last of the five has
        // index FunctionTotal + 4. Four bytes are counted for it.
        if (std::string(model) == "DRAVOLK") {
            // The scripts of items 0..45 and the five wheel variants; 46 lives at 0xFF00.
            int end = p.ScriptAddress[size_t(p.FunctionTotal + 4)] + 4;
            areas.push_back({"scripts", p.ScriptAddress[0], end});
            EXPECT_LE(end, p.MemorySize);
        }
        if (IsMemoryImageModel(model)) EXPECT_LE(areas[0].to, p.MemorySize);
        // Starting b after a compares each pair once and no area with itself. Two areas are apart
        // when either one ends at or before the start of the other.
        for (size_t a = 0; a < areas.size(); ++a)
            for (size_t b = a + 1; b < areas.size(); ++b)
                EXPECT_TRUE(areas[a].to <= areas[b].from || areas[b].to <= areas[a].from)
                    << areas[a].what << " and " << areas[b].what;
    }
}

// Rows are the total divided by three, rounded up: 35 items need 12 rows. The scroll range leaves
// three rows in view, so 12 rows scroll to 9 and three or fewer do not scroll. A negative total
// gives an empty grid, and 500 is held to 40 rows.
TEST(ModelLayout, GridsHoldThreeItemsARow) {
    struct Case {
        int total, rows, scrollMax;
    } cases[] = {{35, 12, 9}, {10, 4, 1}, {9, 3, 0}, {1, 1, 0}, {0, 0, 0}, {-4, 0, 0}, {500, 40, 37}};
    for (const Case& c : cases) {
        GridCells cells;
        EXPECT_EQ(FillGridCells(cells, c.total), c.rows) << c.total;
        EXPECT_EQ(GridScrollMax(c.rows), c.scrollMax) << c.total;
    }
    GridCells cells;
    FillGridCells(cells, 35);
    // The column is the first index and the row the second. Item 34 is 11 * 3 + 1, so it sits in
    // column 1 of row 11; the cell after it and the rows below hold -1 for no item.
    EXPECT_EQ(cells[0][0], 0);
    EXPECT_EQ(cells[2][0], 2);
    EXPECT_EQ(cells[1][11], 34);
    EXPECT_EQ(cells[2][11], -1);
    EXPECT_EQ(cells[0][12], -1);
}

// Nine buttons fit on one page, and further ones add a page for each started three: 10 to 12 give
// 1, 16 to 18 give 3. Up to 18 the current value has no influence, as 5 becomes 0 for one button;
// for 19 the current value 2 is kept.
TEST(ModelLayout, ButtonPagesFollowTheButtonCount) {
    struct Case {
        int buttons, current, last;
    } cases[] = {{1, 5, 0}, {9, 5, 0}, {10, 0, 1}, {12, 0, 1}, {13, 0, 2}, {16, 0, 3}, {18, 0, 3}, {19, 2, 2}};
    for (const Case& c : cases) EXPECT_EQ(LastButtonPageFor(c.buttons, c.current), c.last) << c.buttons;
}

// Each total is moved to the nearest end of its range instead of being refused: 12 DRAVOLK buttons
// become 10, 0 macros become 1, 100 become 72. The limits differ by family, as a memory-image
// model may have 16 buttons. On the DRAVOLK a Readbyte of 0 gives 5, the bytes that 35 macros need
// at one bit each.
TEST(ModelLayout, CountsOutsideTheTablesAreHeldToThem) {
    struct Case {
        const char* model;
        const char* text;
        int profiles, buttons, macros, infoSize, stateLength, functions, keys;
    } cases[] = {
        {"DRAVOLK",
         "[DRAVOLK-ProfileTotal]\nTotal=9\n[DRAVOLK-ButtonTotal]\nTotal=12\n[DRAVOLK-MacroCount]\nTotal=0\n"
         "Readbyte=20\n[DRAVOLK-MacroInfoSize]\nTotal=40\n[DRAVOLK-List]\nTotal=200\n",
         5, 10, 1, 32, 9, 95, 0},
        {"VESPRIL",
         "[VESPRIL-ProfileTotal]\nTotal=0\n[VESPRIL-ButtonTotal]\nTotal=0\n[VESPRIL-MacroCount]\nTotal=100\n"
         "[VESPRIL-MacroInfoSize]\nTotal=1\n[VESPRIL-List]\nTotal=60\n",
         1, 1, 72, 2, 9, 50, 0},
        {"DRAVOLK", "[DRAVOLK-MacroCount]\nTotal=35\nReadbyte=0\n", 5, 9, 35, 31, 5, 0, 0},
        {"CORVANE Q3",
         "[CORVANE Q3-Setting]\nProfileTotal=7\nButtonTotal=30\nMacroTotal=-3\nMacroInfoSize=4\nReadbyte=12\n"
         "[CORVANE Q3-List]\nTotal=130\n[CORVANE Q3-List3]\nTotal=121\n",
         5, 16, 1, 16, 9, 120, 120},
        {"TORQEN", "[TORQEN-Setting]\nButtonTotal=0\nMacroTotal=73\n[CORVANE Q3-List]\nTotal=-1\n", 5, 1, 72, 16, 0, 0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LanguageFile file(c.text);
        MousePageData p = Laid(c.model, file.ini);
        EXPECT_EQ(p.ProfileTotal, c.profiles);
        EXPECT_EQ(p.ButtonTotal, c.buttons);
        EXPECT_EQ(p.MacroTotal, c.macros);
        EXPECT_EQ(p.MacroInfoSize, c.infoSize);
        EXPECT_EQ(p.MacroStateLength, c.stateLength);
        EXPECT_EQ(p.FunctionTotal, c.functions);
        // The key total is no part of the page data and is read on its own.
        EXPECT_EQ(ReadKeyTotal(file.ini, c.model), c.keys);
        // Even with the count at its limit of 72 a stream keeps some length.
        EXPECT_GE(p.MacroDataSize, 1);
    }
}

// Numbers whose sums put a record or a stream outside the mouse's memory
// (also by overflowing an int) are refused whole, with one line on stderr;
// numbers that fit are taken as they are.
TEST(ModelLayout, NumbersThatPutMacrosOutsideTheMemoryKeepTheBuiltInLayout) {
    // Examples of the sums: 70 streams of 1000 bytes from 1616 would end at 71616, beyond 32768,
    // while 800 bytes end at 57616 and fit the 65536 given with them. A VESPRIL memory of 600 is
    // smaller than its 1085 bytes of records.
    struct Case {
        const char* model;
        const char* text;
        bool refused;
        int memorySize;  // what the layout then holds the macros in
    } cases[] = {
        {"CORVANE Q3", "[CORVANE Q3-Setting]\nRealsizemem=-2147483648\n", true, 32768},
        {"CORVANE Q3", "[CORVANE Q3-Setting]\nonemacrosize=-2000\n", true, 32768},
        {"CORVANE Q3", "[CORVANE Q3-Setting]\nSystemMem=2147483000\n", true, 32768},
        {"CORVANE Q3", "[CORVANE Q3-Setting]\nMacroInfoSize=2147483647\n", true, 32768},
        {"TORQEN", "[TORQEN-Setting]\nonemacrosize=1000\n", true, 32768},
        {"TORQEN", "[TORQEN-Setting]\nRealsizemem=65536\nonemacrosize=800\n", false, 65536},
        {"DRAVOLK", "[DRAVOLK-MemTotal]\nTotal=-2147483648\n", true, 8192},
        {"DRAVOLK", "[DRAVOLK-MemTotal]\nTotal=100000\n", true, 8192},
        {"DRAVOLK", "[DRAVOLK-ListMemSize]\nTotal=-100000\n", true, 8192},
        {"DRAVOLK", "[DRAVOLK-ListMemSize]\nTotal=2147483647\n", true, 8192},
        {"VESPRIL", "[VESPRIL-MemTotal]\nTotal=600\n", true, 8192},
        {"VESPRIL", "[VESPRIL-MemTotal]\nTotal=16384\n", false, 16384},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LanguageFile file(c.text);
        // The capture encloses the layout alone, and it has to be fetched before the next round
        // starts another.
        testing::internal::CaptureStderr();
        const MousePageData p = Laid(c.model, file.ini);
        const std::string said = testing::internal::GetCapturedStderr();
        // Compared both ways: a refused layout must say so, and a fitting one must stay silent.
        EXPECT_EQ(said.find("puts the macros outside the mouse's memory") != std::string::npos, c.refused) << said;
        EXPECT_EQ(p.MemorySize, c.memorySize);
        // These bounds hold for refused and accepted numbers alike. Only the first MacroTotal
        // entries are looked at, since the rest belong to no macro.
        for (int i = 0; i < p.MacroTotal; ++i) {
            EXPECT_GE(p.MacroDataAddress[size_t(i)], 0) << i;
            EXPECT_LE(p.MacroDataAddress[size_t(i)] + p.MacroDataSize, p.MemorySize) << i;
            EXPECT_GE(p.MacroInfoAddress[size_t(i)], 0) << i;
            EXPECT_LE(p.MacroInfoAddress[size_t(i)] + p.MacroInfoSize, p.MemorySize) << i;
        }
    }
}

// The lookup wants an exact start address: 188 lies inside stream 1 and finds nothing. Entry 3 has
// a matching address but lies beyond MacroTotal, so 561 gives -1 as well.
TEST(ModelLayout, AMacroIsFoundOnlyAtTheStartOfItsStream) {
    MousePageData p;
    p.MacroTotal = 3;
    p.MacroDataAddress = {};
    p.MacroDataAddress[0] = 0;
    p.MacroDataAddress[1] = 187;
    p.MacroDataAddress[2] = 374;
    p.MacroDataAddress[3] = 561;  // past MacroTotal
    struct Case {
        int address, slot;
    } cases[] = {{0, 0}, {187, 1}, {374, 2}, {561, -1}, {188, -1}, {-1, -1}};
    for (const Case& c : cases) EXPECT_EQ(MacroIndexOfAddress(p, c.address), c.slot) << c.address;
}

// Different levels can share a picture, as 3,0,0 and 2,0,0 are both red, while small differences
// can separate two: 0,3,3 is cyan-blue and 0,2,3 blue. The last argument chooses between the dark
// and the lit file, and names are compared exactly, capitals included.
TEST(ModelLayout, ProfileTabsTakeTheirPictureFromTheColourLevels) {
    struct Case {
        int r, g, b;
        const char* dark;
        const char* lit;
    } cases[] = {
        {3, 0, 0, "\\profile_Red off.bmp", "\\profile_Red.bmp"},
        {0, 3, 3, "\\profile_Cyan-blue off.bmp", "\\profile_Cyan-blue.bmp"},
        {0, 2, 3, "\\profile_Blue off.bmp", "\\profile_Blue.bmp"},
        {1, 0, 3, "\\profile_Purple off.bmp", "\\profile_Purple.bmp"},
        {3, 3, 3, "\\profile_Yellow-green off.bmp", "\\Profile_Yellow-green.bmp"},
        {2, 0, 0, "\\profile_Red off.bmp", "\\profile_Red.bmp"},                    // a command triple
        {1, 2, 0, "\\profile_Yellow-green off.bmp", "\\Profile_Yellow-green.bmp"},  // a command triple
        {2, 0, 2, "\\profile_Magenta off.bmp", "\\profile_Magenta.bmp"},            // seven-colour
        {1, 1, 1, "\\profile_Black off.bmp", "\\profile_Black.bmp"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProfileTabPicture(c.r, c.g, c.b, false), c.dark) << c.r << c.g << c.b;
        EXPECT_EQ(ProfileTabPicture(c.r, c.g, c.b, true), c.lit) << c.r << c.g << c.b;
    }
}
