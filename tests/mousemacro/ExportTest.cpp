// The macro export file, and a raw macro shown as one row.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "mouse/core/MouseMacroCodec.h"
#include "mouse/core/MouseMacroFile.h"
#include "platform/IniFile.h"
#include "shared/macro/CountedValues.h"
#include "support/HexBytes.h"
#include "support/TempDir.h"

using namespace mouse;
using namespace macro;
using testsupport::HexOf;

namespace {

struct Export : ::testing::Test {
    testsupport::TempDir dir;
    MouseMacroEditorData data;
    // Refers into data, so data must be declared before it. Assigning a new value to data, as the
    // last test does, keeps the reference good because the object stays the same.
    const MacroTexts& t = data.Texts.List;

    std::vector<uint8_t> ValuesOf(const std::string& path) {
        return ReadCountedValues(platform::IniFile(path), "Macro", 1000).values;
    }
};

}  // namespace

TEST_F(Export, TheFileHoldsTheStreamWithItsLeadByte) {
    struct Case {
        int runModeIndex;
        std::vector<EventRow> rows;
        std::string values;
    };
    // The run mode index picks the lead byte: 0, 1 and 2 give 04, 05 and 06. The delay 300 is
    // 0x012C, written 2C 01 after 89.
    const Case cases[] = {
        {0, {MouseRow(t, LD)}, "04 21 00"},
        {1, {DelayRow(t, 300)}, "05 89 2C 01 00"},
        {2, {PointRow(100, 50), KeyDownRow(t, "A", 4)}, "06 A0 AA 06 EC 05 83 04 00"},
    };
    for (const Case& c : cases) {
        // data lives through all the cases, so the rows of the last one have to go first.
        data.List.Clear();
        for (const EventRow& r : c.rows) data.List.Append(r);
        data.RunModeIndex = c.runModeIndex;
        const std::string path = dir / "macro.ini";
        ASSERT_EQ(ExportMacro(data, {1920, 1080}, path), ExportResult::Written);
        const platform::IniFile ini(path);
        EXPECT_EQ(ini.ReadInteger("Macro", "count", 0), static_cast<int>(ValuesOf(path).size()));
        EXPECT_EQ(HexOf(ValuesOf(path)), c.values);
        EXPECT_FALSE(ini.SectionExists("SpecialMacro"));
    }
    // Decimal values, "count" first.
    data.List.Clear();
    data.RunModeIndex = 0;
    data.List.Append(MouseRow(t, LD));
    EXPECT_EQ(ExportText(data, {1920, 1080}), "[Macro]\ncount=3\n0=4\n1=33\n2=0\n");
}

// The old file has a value 8 and a section that the new macro does not write. Merging into it
// would leave both behind; the exact text proves that neither survives.
TEST_F(Export, AFileOfTheSameNameIsReplacedWhole) {
    const std::string path = dir.Write("old.ini", "[Macro]\ncount=9\n0=5\n8=7\n[Other]\nkey=1\n");
    data.List.Append(MouseRow(t, LD));
    ASSERT_EQ(ExportMacro(data, {1920, 1080}, path), ExportResult::Written);
    EXPECT_EQ(dir.Read("old.ini"), "[Macro]\ncount=3\n0=4\n1=33\n2=0\n");
}

TEST_F(Export, AListWithoutEventsOrAFailedWriteKeepsTheOldFile) {
    const std::string old = "[Macro]\ncount=3\n0=4\n1=33\n2=0\n";
    const std::string path = dir.Write("keep.ini", old);
    // The note encodes to no bytes, so the list counts as empty although it has a row.
    data.List.Append(ClassifyRow(t, "a note", SearchOrder::MouseEditor));
    EXPECT_EQ(ExportMacro(data, {1920, 1080}, path), ExportResult::NothingToWrite);
    EXPECT_EQ(dir.Read("keep.ini"), old);

    // A folder in the file's place cannot be replaced.
    data.List.Append(MouseRow(t, RD));
    dir.Write("taken.ini/inside", "");
    EXPECT_EQ(ExportMacro(data, {1920, 1080}, dir / "taken.ini"), ExportResult::Failed);
    EXPECT_EQ(dir.Read("taken.ini/inside"), "");

    // Permission bits do not stop root, so the write below would succeed. The checks above have
    // already run by then.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    // Without write permission on the folder no file can be created or renamed in it, though
    // keep.ini itself can still be opened.
    ASSERT_EQ(chmod(dir.Dir().c_str(), 0500), 0);
    // An expectation rather than an assertion: the permissions must be restored on the next line
    // even when this one fails.
    EXPECT_EQ(ExportMacro(data, {1920, 1080}, path), ExportResult::Failed);
    chmod(dir.Dir().c_str(), 0700);
    EXPECT_EQ(dir.Read("keep.ini"), old);
}

TEST_F(Export, RawBytesAreMarkedSoAnImportKeepsThem) {
    data.RunModeIndex = 1;
    data.List.Append(MouseRow(t, LD));
    data.List.Append(SpecialRow(t, {0xC1, 0x05}));
    const std::string path = dir / "raw.ini";
    ASSERT_EQ(ExportMacro(data, {1920, 1080}, path), ExportResult::Written);
    // The raw bytes C1 05 go into the stream unchanged, between the ordinary event and the closing
    // 00.
    EXPECT_EQ(HexOf(ValuesOf(path)), "05 21 C1 05 00");
    EXPECT_EQ(platform::IniFile(path).ReadInteger("SpecialMacro", "index", 0), 1);
}

TEST_F(Export, ARawMacroIsOneRowHoldingTheValuesAfterItsRunMode) {
    struct Case {
        std::vector<uint8_t> values;
        int runModeIndex;  // starting from 2
        std::string raw;
    };
    // The first value sets the mode and the closing 00 is left out: 05 21 C1 05 00 gives index 1
    // and 21 C1 05. A zero in the middle stays, and without a closing 00 nothing is cut. No values
    // at all still give one row, with no raw bytes.
    const Case cases[] = {
        {{0x05, 0x21, 0xC1, 0x05, 0x00}, 1, "21 C1 05"},
        {{0x04, 0xC1}, 0, "C1"},
        {{0x09, 0xC1, 0x00, 0x07}, 2, "C1 00 07"},  // not a run mode: the mode shown stays
        {{}, 2, ""},
    };
    for (const Case& c : cases) {
        data = {};
        data.RunModeIndex = 2;
        // This row must be gone afterwards: the raw row replaces the list and is not added to it.
        data.List.Append(MouseRow(t, LD));
        data.SpecialBuffer = c.values;
        // The buffer is longer than the macro and filled with zeros, so only SpecialLength tells
        // where the values end.
        data.SpecialBuffer.resize(600, 0);
        data.SpecialLength = static_cast<int>(c.values.size());
        ShowSpecialFunction(data);
        ASSERT_EQ(data.List.Texts(), std::vector<std::string>{"Special Function"}) << c.raw;
        EXPECT_EQ(HexOf(data.List[0].raw), c.raw);
        EXPECT_EQ(data.RunModeIndex, c.runModeIndex) << c.raw;
        // Lead byte and closing 00 are counted besides the raw bytes: 2 + 3 = 5 for the first
        // case.
        EXPECT_EQ(data.StreamLength, 2 + static_cast<int>(data.List[0].raw.size())) << c.raw;
    }
}
