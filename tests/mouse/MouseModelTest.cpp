// The model of the mouse on screen: an edit of its tables is kept when the
// mouse took it and put back when it did not, against the emulated mouse.
#include <gtest/gtest.h>

#include <cstring>

#include "MouseLinkRig.h"
#include "mouse/core/MouseModel.h"
#include "sim/MemoryImageMouse.h"

using namespace mouse;
using sim::MemoryImageMouse;

namespace {

struct ModelEdits : testsupport::MouseLinkRig<MemoryImageMouse> {
    MouseModel model;

    void SetUp() override {
        MouseLinkRig::SetUp();
        model.ModelName = page.ModelName = "CORVANE Q3";
        model.Driver = &Driver();
        model.MacroStateAddress = 0x7E00;
    }
};

}  // namespace

// Profile 1's button 4 becomes the letter "a" and macro 3 is named in the
// same edit; the planes are written with one report refused (the first
// staging report, a middle one, the second chunk's last, the commit) or not
// at all.
TEST_F(ModelEdits, TheTablesKeepAnEditOnlyWhenTheMouseTookIt) {
    struct Case {
        const char* what;
        bool written;
        int refusedReport;  // of those that start with `refused`; 0: none
        std::vector<uint8_t> refused = {};
    } cases[] = {
        {"taken", true, 0},
        {"first staging report refused", true, 1},
        {"middle report refused", true, 6},
        {"the second chunk's last staging report refused", true, 13},
        {"commit refused", true, 1, {0x00, 0x08, 0x01}},
        {"never written", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mouse->ClearRequestFaults();
        model.SetButtonRecord(1, 4, 112);  // "b": what the mouse runs before the edit
        ASSERT_TRUE(model.WriteProfileButtons(1));
        model.Macros[3] = {1, "HELD", 0};
        const MouseModel before = model;
        const ButtonRecord held = mouse->ButtonRecord(1, 4);
        if (c.refusedReport) RefuseSet(c.refusedReport, c.refused);

        bool taken = false;
        {
            MouseModel::Edit edit(model);
            model.SetButtonRecord(1, 4, 111);
            model.Macros[3] = {1, "EDITED", 0};
            model.MacroUsedBitmap[0] = 0x08;
            if (c.written) taken = model.CommitProfileButtons(1, edit).IsDone();
        }

        const bool kept = c.written && !c.refusedReport;
        EXPECT_EQ(taken, kept);
        const MouseModel& expected = kept ? model : before;
        EXPECT_EQ(model.Profiles[1].ButtonRecord[4], (kept ? ButtonRecord{5, 0, 0x04, 0} : held));
        EXPECT_EQ(model.ProfileBlockImage, expected.ProfileBlockImage);
        EXPECT_EQ(model.Macros[3].Name, kept ? "EDITED" : "HELD");
        EXPECT_EQ(model.MacroUsedBitmap[0], kept ? 0x08 : before.MacroUsedBitmap[0]);
        // The tables say what the mouse runs.
        EXPECT_EQ(mouse->ButtonRecord(1, 4), model.Profiles[1].ButtonRecord[4]);
    }
}

// Without a mouse the tables are all there is: the edit is kept.
TEST_F(ModelEdits, WithoutAMouseAnEditIsKept) {
    model.Driver = nullptr;
    MouseModel::Edit edit(model);
    model.SetButtonRecord(0, 2, 111);
    EXPECT_TRUE(model.CommitProfileButtons(0, edit));
    EXPECT_EQ(model.Profiles[0].ButtonRecord[2], (ButtonRecord{5, 0, 0x04, 0}));
    EXPECT_TRUE(backend.Log().Entries(sim::Op::SetFeature).empty());
}

// Without a mouse the macro-used bitmap is kept in the tables alone: slot n
// is bit n % 8 of byte n / 8, and slots past the bitmap have no bit.
TEST_F(ModelEdits, WithoutAMouseASlotsUsedMarkIsItsBitInTheTables) {
    model.Driver = nullptr;
    struct Case {
        int slot;
        int byte;
        uint8_t bit;
    } cases[] = {{0, 0, 0x01}, {7, 0, 0x80}, {8, 1, 0x01}, {13, 1, 0x20}, {69, 8, 0x20}, {71, 8, 0x80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        model.MacroUsedBitmap.fill(0);
        ASSERT_TRUE(model.SetMacroUsed(c.slot, true));
        std::array<uint8_t, MacroBitmapSize> expected{};
        expected[size_t(c.byte)] = c.bit;
        EXPECT_EQ(model.MacroUsedBitmap, expected);
        EXPECT_TRUE(model.IsMacroUsed(c.slot));
        model.MacroUsedBitmap.fill(0xFF);
        ASSERT_TRUE(model.SetMacroUsed(c.slot, false));
        expected.fill(0xFF);
        expected[size_t(c.byte)] = uint8_t(~c.bit);
        EXPECT_EQ(model.MacroUsedBitmap, expected);
    }
    // A slot past the bitmap changes nothing: neither the bitmap nor the
    // default codes the tables keep right after it.
    model.MacroUsedBitmap.fill(0);
    const MouseModel before = model;
    EXPECT_TRUE(model.SetMacroUsed(72, true));
    EXPECT_EQ(model.MacroUsedBitmap, (std::array<uint8_t, MacroBitmapSize>{}));
    EXPECT_EQ(std::memcmp(model.DefaultButtonCodes, before.DefaultButtonCodes, sizeof before.DefaultButtonCodes), 0);
    EXPECT_TRUE(backend.Log().Entries().empty());
}
