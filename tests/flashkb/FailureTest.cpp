// Every action of the flash pages that the keyboard stops answering in the
// middle of ends there: the user is told once what was not done, nothing
// more goes to the keyboard, and the home page alone is up.
#include <functional>

#include "FlashKbFixture.h"
#include "support/DeviceFailure.h"

using namespace testsupport;

namespace {

// Starts from a keyboard that is fully read, so a fault placed later hits the action under test
// and not the load. SetUp fills the flash before FirstDetection, because the load that follows is
// what reads it.
class Failure : public FlashKbFixture {
protected:
    void SetUp() override {
        kb = AddN4();
        // 41 blocks of 64 bytes, one for each function in the fixture's file, so the load finds
        // the function table in place.
        kb->LoadFlash(0x7F000, std::vector<uint8_t>(64 * 41, 0x01));
        PutMacro(4, "Four", 12);
        // Points key 1 at 0x7F1C0, the block of function 7, so the key has an assignment to change
        // or erase.
        PutKeyRecord(1, 0x7F000 + 64 * 7);
        FirstDetection();
        RunLoad();
        Settle();
        ASSERT_EQ(FlashKeyPage->Model->ActiveProfile, 1);
    }
    // The key page picker open for key 1 with cell (column, row) of grid picked.
    void Pick(vcl::TDrawGrid* grid, int column, int row) {
        FlashKeyPage->KeyTileClick(FlashKeyPage->KeyTile[1]);
        if (grid == FlashKeyPage->MacroGrid) FlashKeyPage->MacroGridTabClick(nullptr);
        // Scrolled to the top first, since the cell's rectangle depends on which rows are in view.
        grid->TopRow = 0;
        const vcl::TRect r = grid->CellRect(column, row);
        Click(grid, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    }
};

}  // namespace

TEST_F(Failure, AnActionTheKeyboardStopsAnsweringInEndsThere) {
    // The request that fails: the one a case sends next after Refuse().
    auto refuse = [this](sim::Op op, sim::FaultAction how, const std::string& leading = "") {
        // The leading bytes start with the report id 00, and choosing them picks the step that
        // fails: FF 4C lets the erase of a SAVE through and stops the write after it, while FF 4D
        // stops at the erase.
        kb->AddRequestFault(sim::RequestFault::Once(op, how, Hex(leading)));
    };
    using sim::FaultAction;
    using sim::Op;
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* notDone;
    } cases[] = {
        {"SAVE of a function",
         [&] {
             Pick(FlashKeyPage->FunctionGrid, 2, 0);
             refuse(Op::SetFeature, FaultAction::Fail, "00 FF 4C");
             FlashKeyPage->SaveClick(nullptr);
         },
         "The key was not changed."},
        {"SAVE of a macro",
         [&] {
             Pick(FlashKeyPage->MacroGrid, 1, 1);
             refuse(Op::SetFeature, FaultAction::UnplugAfter, "00 FF 4D");
             FlashKeyPage->SaveClick(nullptr);
         },
         "The key was not changed."},
        {"DEFAULT",
         [&] {
             FlashKeyPage->KeyTileClick(FlashKeyPage->KeyTile[1]);
             refuse(Op::SetFeature, FaultAction::Fail, "00 FF 4D 00 01");
             FlashKeyPage->DefaultClick(nullptr);
         },
         "The key was not changed."},
        {"the profile erase",
         [&] {
             dialogs.Answer(vcl::IDYES);
             // Sector 2 holds key 2's record, so the fault waits for that key's erase.
             refuse(Op::SetFeature, FaultAction::Fail, "00 FF 4D 00 02");
             FlashKeyPage->ProfileDefaultClick(nullptr);
         },
         "The profile's keys were not erased completely."},
        {"a profile tab",
         [&] {
             refuse(Op::SetOutput, FaultAction::Fail);
             FlashKeyPage->ProfileTab3Click(nullptr);
         },
         "The profile was not switched."},
        {"the settings page's load",
         [&] {
             FlashKeyPage->SettingsTabClick(nullptr);
             refuse(Op::SetFeature, FaultAction::Fail, "00 FF 4B 00 07 E0");
             FlashSettingsPage->LoadTimer->Tick();
         },
         "Its settings were not read."},
        {"a profile switched off",
         [&] {
             FlashKeyPage->SettingsTabClick(nullptr);
             // The load is run to its end first, so the fault set below meets the profile switch
             // and not a read of the settings.
             RunFlashSettingsLoad(clock);
             FlashSettingsPage->ProfileSettingsTileClick(nullptr);
             refuse(Op::SetOutput, FaultAction::Fail);
             FlashSettingsPage->ProfileSwitch[0]->Click();
         },
         "The profile was not switched."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kb->ClearRequestFaults();
        kb->SetPlugged(true);
        // After the first row the previous failure has left only the home page up, so the key page
        // is opened from there and reads the keyboard anew. In the first row it is still up from
        // SetUp.
        if (!FlashKeyPage->Visible) {
            HomePage->OkClick(nullptr);
            RunLoad();
            Settle();
        }
        ASSERT_TRUE(FlashKeyPage->Visible);
        FlashKeyPage->ShowProfile(1);
        ClearLog();
        dialogs.messages.clear();
        c.act();
        std::vector<std::string> told = MessageLines(dialogs);
        // The profile erase asks before it starts; its question lands in the same message list and
        // is dropped, so the one line left is the failure notice.
        if (!told.empty() && told.front().rfind("Erase mode", 0) == 0) told.erase(told.begin());  // the question
        EXPECT_EQ(told, std::vector<std::string>{NoAnswerLine("N4", c.notDone)});
        EXPECT_EQ(ExchangesAfterTheFailure(kb->Log()), 0);
        EXPECT_EQ(PagesShown(), 1);
        EXPECT_TRUE(OnlyHomeShows());
        EXPECT_FALSE(FlashKeyPage->Model->Loaded);  // read again when next opened
        EXPECT_TRUE(FlashKeyPage->Enabled);
        EXPECT_TRUE(FlashSettingsPage->Enabled);
    }
}
