// How each family's driver reads what the button page opens with, against
// the emulated mice: the layout numbers after the command mouse's memory
// marker, and the macro list once the buttons were read.
#include <gtest/gtest.h>

#include <vector>

#include "MouseLinkRig.h"
#include "mouse/core/ModelLayout.h"
#include "mouse/core/MouseDriver.h"
#include "mouse/core/MouseModel.h"
#include "sim/CommandMouse.h"
#include "sim/MemoryImageMouse.h"
#include "support/TempDir.h"

using namespace mouse;
using sim::CommandMouse;
using sim::MemoryImageMouse;

namespace {

constexpr int BitmapAt = 7900;

constexpr const char* Language =
    "[CORVANE Q3-Setting]\nMacroState=30000\nReadbyte=9\nMacroTotal=40\n"
    "[DRAVOLK-MacroCount]\nTotal=8\nMacroState=7900\nReadbyte=1\n";

template <class Mouse>
struct ReadRig : testsupport::MouseLinkRig<Mouse> {
    testsupport::TempDir dir;
    platform::IniFile ini{dir.Write("Mapping.ini", Language)};
    MouseModel model;

    void Use(const char* modelName) {
        this->page.ModelName = modelName;
        model.ModelName = modelName;
        model.Driver = &this->Driver();
    }
};

struct ImageReads : ReadRig<MemoryImageMouse> {
    void SetUp() override {
        ReadRig::SetUp();
        Use("CORVANE Q3");
    }
};

struct CommandReads : ReadRig<CommandMouse> {
    void SetUp() override {
        ReadRig::SetUp();
        Use("DRAVOLK");
    }
    // Macro 2 "Burst" with icon 7, macro 4 with a stream but icon 0, macro
    // 5 erased; the bitmap on the mouse marks 2 and 5.
    void LoadMacros() {
        MouseModel laid = model;
        ReadCommandParameters(laid, ini);
        LayOutCommandMacros(laid);
        const auto stream = [&](int i, uint8_t runMode) { mouse->Load(laid.MacroDataAddress[size_t(i)], {runMode}); };
        const auto record = [&](int i, const std::string& name, uint8_t icon) {
            std::vector<uint8_t> bytes(size_t(laid.MacroInfoSize), 0);
            std::copy(name.begin(), name.end(), bytes.begin());
            bytes.back() = icon;
            mouse->Load(laid.MacroInfoAddress[size_t(i)], bytes);
        };
        for (int i = 0; i < laid.MacroTotal; ++i) stream(i, 0xFF);
        stream(2, 1);
        record(2, "Burst", 7);
        stream(4, 2);
        record(4, "Quiet", 0);
        mouse->Load(BitmapAt, {0x24});
    }
};

}  // namespace

TEST_F(ImageReads, TheLayoutComesFromTheLanguageFileAndTheMacrosWithTheButtons) {
    const MouseDriver::LayoutRead layout = Driver().ReadLayout(model, ini);
    EXPECT_TRUE(layout.outcome);
    EXPECT_FALSE(layout.freshMemory);
    EXPECT_EQ(model.MacroStateAddress, 30000);
    EXPECT_EQ(model.MacroTotal, 40);
    EXPECT_TRUE(Driver().ReadMacroList(model, ini, true));
    EXPECT_TRUE(backend.Log().Entries().empty());
}

// The macros come with the buttons: a slot the bitmap marks holds a macro
// only when its record has a run mode (neither 0 nor erased) and a name.
TEST_F(ImageReads, AMarkedSlotHoldsAMacroOnlyWhenItsRecordNamesOne) {
    ASSERT_TRUE(Driver().ReadLayout(model, ini).outcome);
    const auto record = [](uint8_t runMode, uint8_t icon, const std::string& name) {
        std::vector<uint8_t> bytes(16, 0);
        bytes[0] = runMode;
        bytes[1] = icon;
        std::copy(name.begin(), name.end(), bytes.begin() + 2);
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> record;
        bool marked;
        bool macro;
    } cases[] = {
        {"a macro", record(4, 12, "Fire"), true, true},
        {"not marked", record(4, 12, "Fire"), false, false},
        {"run mode 0", record(0, 12, "Fire"), true, false},
        {"an erased record", std::vector<uint8_t>(16, 0xFF), true, false},
        {"no name", record(4, 12, ""), true, false},
    };
    std::vector<uint8_t> bitmap(MacroBitmapSize, 0);
    for (size_t i = 0; i < std::size(cases); ++i) {
        mouse->Load(model.MacroInfoAddress[i], cases[i].record);
        if (cases[i].marked) bitmap[i / 8] |= uint8_t(1 << (i % 8));
    }
    mouse->Load(model.MacroStateAddress, bitmap);

    Driver().ReadButtons(model, ini);

    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        const Struct_Macro& m = model.Macros[i];
        EXPECT_EQ(m.Name, cases[i].macro ? "Fire" : "");
        EXPECT_EQ(m.RunMode, cases[i].macro ? 4 : 0);
        EXPECT_EQ(m.Icon, cases[i].macro ? 12 : 255);
    }
}

// The marker comes first: a mouse without it is given it (and its byte),
// one whose marker does not come is left as it is.
TEST_F(CommandReads, TheMarkerIsCheckedBeforeTheLayoutIsRead) {
    struct Case {
        const char* what;
        int marker;
        bool unanswered;
        bool read, fresh;
        int markerWrites;
    } cases[] = {
        {"marked", CommandMarker, false, true, false, 0},
        {"fresh", 0xFFFF, false, true, true, 1},
        {"erased by another program", 0x1234, false, true, true, 1},
        {"the marker did not come", 0xFFFF, true, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mouse->ClearRequestFaults();
        mouse->SetMemoryMarker(c.marker);
        mouse->Load(CommandMarker, {0xFF});
        model.MacroStateAddress = -1;
        Forget();
        if (c.unanswered)
            mouse->AddRequestFault(
                sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Unanswered, {0x00, 0x01, 0x0A}));

        const MouseDriver::LayoutRead layout = Driver().ReadLayout(model, ini);

        EXPECT_EQ(bool(layout.outcome), c.read);
        EXPECT_EQ(layout.freshMemory, c.fresh);
        EXPECT_EQ(Sets({0x00, 0x01, 0x8A}), c.markerWrites);
        EXPECT_EQ(mouse->MemoryMarker(), c.markerWrites ? CommandMarker : c.marker);
        EXPECT_EQ(mouse->Memory()[CommandMarker], c.markerWrites ? CommandMarkerByte : 0xFF);
        EXPECT_EQ(model.MacroStateAddress, c.read ? BitmapAt : -1);
    }
}

// Rebuilt, the bitmap marks the macros whose stream and icon say they are
// there, and is written back; otherwise the mouse's bitmap says which
// macros are read, and an erased stream there holds none.
TEST_F(CommandReads, TheMacroListIsReadFromTheBitmapOrRebuiltFromTheStreams) {
    struct Case {
        const char* what;
        bool rebuild;
        uint8_t bitmap;     // on the mouse afterwards
        int macro4RunMode;  // read, or left out of the list
        const char* macro4Name;
    } cases[] = {
        {"from the bitmap", false, 0x24, 0, ""},
        {"rebuilt", true, 0x04, 2, "Quiet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Driver().ReadLayout(model, ini).outcome);
        LoadMacros();
        Forget();

        EXPECT_TRUE(Driver().ReadMacroList(model, ini, c.rebuild));

        EXPECT_EQ(mouse->Memory()[BitmapAt], c.bitmap);
        EXPECT_EQ(model.MacroUsedBitmap[0], c.bitmap);
        EXPECT_EQ(model.Macros[2].Name, "Burst");
        EXPECT_EQ(model.Macros[2].Icon, 7);
        EXPECT_EQ(model.Macros[2].RunMode, 1);
        EXPECT_EQ(model.Macros[4].RunMode, c.macro4RunMode);
        EXPECT_EQ(model.Macros[4].Name, c.macro4Name);
        EXPECT_EQ(model.Macros[5].RunMode, 0);
        EXPECT_EQ(model.Macros[5].Name, "");
        EXPECT_EQ(model.Macros[5].Icon, 255);
    }
}

TEST_F(CommandReads, AMacroReadThatDoesNotComeEndsTheList) {
    ASSERT_TRUE(Driver().ReadLayout(model, ini).outcome);
    LoadMacros();
    mouse->AddRequestFault(
        sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Unanswered, {0x00, 0x02, 0x00}, 2));
    EXPECT_FALSE(Driver().ReadMacroList(model, ini, false));
}
