// Where the command models' function scripts live, from the language file.
#include <gtest/gtest.h>

#include "mouse/core/ButtonFunctionScripts.h"
#include "mouse/core/MousePageData.h"
#include "platform/IniFile.h"
#include "support/TempDir.h"

using namespace mouse;

namespace {

// The default command-model layout: 35 records of 31 bytes from 6546.
MousePageData Dravolk(int functionTotal) {
    MousePageData page;
    page.ModelName = "DRAVOLK";
    page.MacroTotal = 35;
    page.MacroInfoSize = 31;
    page.FunctionTotal = functionTotal;
    // The last record starts at 6546 + 31 * 34 = 7600 and ends with byte 7630, the figure the
    // expected script addresses start from.
    for (int i = 0; i < 35; ++i) page.MacroInfoAddress[i] = 6546 + 31 * i;
    // The -7 marks entries that FillScriptAddresses has not touched, so the tests can see where
    // the filling ends.
    page.ScriptAddress.fill(-7);
    return page;
}

}  // namespace

TEST(ScriptAddresses, DravolkSumsTheScriptSizesFromPastTheLastInfoRecord) {
    testsupport::TempDir dir;
    // Key k holds the size of script k, and a missing key counts as 0. Entries 3 to 45 therefore
    // share the address 7652. The Total key has no part in the sum.
    platform::IniFile ini(dir.Write("Mapping.ini", "[DRAVOLK-ListMemSize]\nTotal=300\n0=6\n1=6\n2=6\n45=14\n46=9\n"));
    MousePageData page = Dravolk(47);
    FillScriptAddresses(page, ini);

    // No key -1: the first script starts right at 7630 + 1 + 3.
    EXPECT_EQ(page.ScriptAddress[0], 7634);
    EXPECT_EQ(page.ScriptAddress[1], 7640);
    EXPECT_EQ(page.ScriptAddress[2], 7646);
    EXPECT_EQ(page.ScriptAddress[3], 7652);
    EXPECT_EQ(page.ScriptAddress[45], 7652);
    EXPECT_EQ(page.ScriptAddress[46], 0xFF00);           // fixed, whatever the sizes
    EXPECT_EQ(page.ScriptAddress[47], 7652 + 14 + 9);    // goes on from the computed 46
    EXPECT_EQ(page.ScriptAddress[51], 7652 + 14 + 9);    // FunctionTotal + 4 is the last entry
    EXPECT_EQ(page.ScriptAddress[52], -7);
}

TEST(ScriptAddresses, DravolkKeyMinusOneIsAGapBeforeTheFirstScript) {
    testsupport::TempDir dir;
    platform::IniFile ini(dir.Write("Mapping.ini", "[DRAVOLK-ListMemSize]\n-1=10\n0=6\n"));
    MousePageData page = Dravolk(5);
    FillScriptAddresses(page, ini);
    // The gap is added once, ahead of script 0: 7634 + 10 = 7644. With five functions the filling
    // ends at entry 5 + 4 = 9.
    EXPECT_EQ(page.ScriptAddress[0], 7644);
    EXPECT_EQ(page.ScriptAddress[1], 7650);
    EXPECT_EQ(page.ScriptAddress[9], 7650);
    EXPECT_EQ(page.ScriptAddress[10], -7);
}

TEST(ScriptAddresses, ALongFunctionListStopsAtTheTablesEnd) {
    testsupport::TempDir dir;
    platform::IniFile ini(dir.Write("Mapping.ini", "[DRAVOLK-ListMemSize]\n0=1\n98=1\n"));
    // 120 functions would run to entry 124, beyond the table. Entry 99 still counts the sizes of
    // scripts 0 to 98, hence the two single bytes.
    MousePageData page = Dravolk(120);
    FillScriptAddresses(page, ini);
    EXPECT_EQ(page.ScriptAddress[99], 7634 + 2);
}

TEST(ScriptAddresses, VesprilTakesTheListedAddressesOr0xFFFF) {
    testsupport::TempDir dir;
    // These values are addresses, not sizes, so nothing is summed. A leading $ marks a hexadecimal
    // number, and keys that are not listed give 0xFFFF.
    platform::IniFile ini(dir.Write("Mapping.ini", "[VESPRIL-ADDMAPPING]\n0=7700\n5=$1F00\n50=8000\n99=8100\n"));
    MousePageData page;
    page.ModelName = "VESPRIL";
    FillScriptAddresses(page, ini);
    EXPECT_EQ(page.ScriptAddress[0], 7700);
    EXPECT_EQ(page.ScriptAddress[5], 0x1F00);
    EXPECT_EQ(page.ScriptAddress[1], 0xFFFF);
    EXPECT_EQ(page.ScriptAddress[46], 0xFFFF);  // no fixed address on this model
    EXPECT_EQ(page.ScriptAddress[50], 8000);
    EXPECT_EQ(page.ScriptAddress[99], 8100);
}

TEST(ScriptAddresses, SizesOutsideTheMemoryGiveTheBuiltInTableAndOneMessage) {
    // The bad value shows up at different points: 7634 + 10 - 8000 falls below zero, 70000 is too
    // large by itself, and the three sizes of 30000 go out of range only as a sum (7634 + 90000 =
    // 97634).
    struct Case {
        const char* name;
        const char* sizes;
    } cases[] = {
        {"two sizes whose sum overflows", "0=$7FFFFFFF\n1=$7FFFFFFF\n"},
        {"a negative size", "-1=10\n0=-8000\n"},
        {"a size past the memory", "0=70000\n"},
        {"a sum past the memory", "0=30000\n5=30000\n40=30000\n"},
    };
    for (const auto& c : cases) {
        testsupport::TempDir dir;
        platform::IniFile ini(dir.Write("Mapping.ini", std::string("[DRAVOLK-ListMemSize]\n") + c.sizes));
        MousePageData page = Dravolk(47);
        testing::internal::CaptureStderr();
        FillScriptAddresses(page, ini);
        const std::string said = testing::internal::GetCapturedStderr();

        // One bad size discards the whole list, good entries included. Entries up to 47 + 4 = 51
        // then hold 7634, except the fixed entry 46.
        for (int k = 0; k <= 51; ++k)
            EXPECT_EQ(page.ScriptAddress[k], k == 46 ? 0xFF00 : 7634) << c.name << ", entry " << k;
        EXPECT_NE(said.find("DRAVOLK-ListMemSize"), std::string::npos) << c.name;
        // The first line break must be the last character, which means exactly one line was
        // printed. Empty output would pass this check too, because size() - 1 wraps round to npos;
        // the check above rules that out.
        EXPECT_EQ(said.find('\n'), said.size() - 1) << c.name << ": " << said;
    }
}
