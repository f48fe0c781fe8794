// The flash keyboard's pages opened and left: no control takes a click
// while the key page loads, and whatever view, visit, route out or other
// keyboard came before, each page opened for the N4 shows what a fresh start
// on it shows.
#include <functional>

#include "FlashKbFixture.h"
#include "support/DeviceFailure.h"
#include "support/LayoutCheck.h"
#include "support/PageState.h"
#include "support/RoundTrip.h"

using namespace testsupport;

namespace {

class FlashOpening : public FlashKbFixture {};

// The N4 beside a W3: home shows both, and the pages open from there.
class FlashRoundTrip : public FlashKbFixture {
protected:
    FlashRoundTrip() {
        kb = AddN4();
        kb->LoadFlash(0x7F000, std::vector<uint8_t>(64 * 41, 0x01));  // its function table stands
        PutMacro(2, "Two", 5);
        PutKeyRecord(0, 0x7F000 + 64 * 4);      // G1: "Volume" / "Up"
        PutKeyRecord(6, 0x19000 + 0x1000 * 2);  // profile 2's G2: macro 2
    }
    // The key page opened from home (or by the detection that remembers it)
    // and read, the keyboard's profile report taken.
    void OpenKeys() {
        if (!FlashKeyPage || !FlashKeyPage->Visible) ASSERT_TRUE(OpenFromHome("N4"));
        const bool reading = FlashKeyPage->LoadStartTimer->Enabled;
        ASSERT_TRUE(RunFlashKeyLoad(clock));
        if (reading) Settle();  // the keyboard's answer to the load's status request
        ASSERT_TRUE(FlashKeyPage->Visible);
    }
    void OpenSettingsPage() {
        OpenKeys();
        FlashKeyPage->SettingsTabClick(nullptr);
        RunFlashSettingsLoad(clock);
        Settle();
        ASSERT_TRUE(FlashSettingsPage->Visible);
    }
    // The W3's page opened and read, then home.
    void VisitTheW3() {
        ASSERT_TRUE(OpenFromHome("CORVANE W3"));
        RunHoltekLoad();
        ASSERT_TRUE(HoltekKeyPage->Loaded);
        HoltekKeyPage->HomeClick(nullptr);
    }
    // One of the N4's pages as the round trip takes it, the W3's page its
    // other device's.
    PageUnderTest Under(std::function<void()> open, std::function<void()> visit, std::function<void()> home,
                        std::function<vcl::TForm*()> form, std::function<std::string()> fields) {
        return {[this] { StartAfresh(); }, std::move(open), std::move(visit), std::move(home),
                [this] { VisitTheW3(); },  std::move(form), std::move(fields)};
    }
    // Every view of the key page, each changed a little, back on the keys.
    void VisitEveryKeyView() {
        TFlashKeyPage* page = FlashKeyPage;
        page->ProfileTab2Click(nullptr);
        page->KeyTileClick(page->KeyTile[6]);
        page->FunctionGridTabClick(nullptr);
        Click(page->FunctionGrid, QPoint(300, 100));
        page->MacroGridTabClick(nullptr);
        page->CancelClick(nullptr);
        page->MacroTabClick(nullptr);
        page->MacroGrid->TopRow = 5;
        page->ProfilesTabClick(nullptr);
        page->ProfileTab1Click(nullptr);
    }
    // Every view of the settings page, each changed a little (a switch not
    // written), back on its tiles.
    void VisitEverySettingsView() {
        TFlashSettingsPage* page = FlashSettingsPage;
        page->ProfileSettingsTileClick(nullptr);
        page->LedSwitchClick(nullptr);
        page->MemorySettingsTileClick(nullptr);
        page->SubPageBackClick(nullptr);
        page->ProfileSettingsTileClick(nullptr);
        page->ProfileSwitch[3]->Click();
    }

    std::shared_ptr<sim::HoltekKeyboard> w3 = AddW3();
};

}  // namespace

// The key page loads while the function table is written: a click where the
// home page's OK was (the profile erase) and on the other controls reaches
// nothing until the load ends, so no question comes that nobody asked for.
TEST_F(FlashOpening, NoControlTakesAClickWhileThePageLoads) {
    kb = AddN4();  // a blank function table: it is written first
    FirstDetection();
    ASSERT_TRUE(FlashKeyPage->Visible);
    auto clickEverything = [] {
        for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
                 FlashKeyPage->ProfileDefaultButton, FlashKeyPage->SettingsTab, FlashKeyPage->MacroTab,
                 FlashKeyPage->ProfileTab3, FlashKeyPage->KeyTile[0]})
            if (c->Visible) Click(c);
    };
    clickEverything();
    clock.advance(FlashKeyPage->LoadStartTimer->Interval);
    FlashKeyPage->LoadStartTimer->Tick();
    ASSERT_TRUE(FlashKeyPage->FunctionTableTimer->Enabled);
    ASSERT_TRUE(FlashKeyPage->ProfileDefaultButton->Visible);
    clickEverything();
    for (vcl::TTimer* step :
         {FlashKeyPage->FunctionTableTimer, FlashKeyPage->MacroDirectoryTimer, FlashKeyPage->KeyRecordTimer}) {
        while (step->Enabled && !FlashKeyPage->LoadEndTimer->Enabled) {
            clock.advance(step->Interval);
            step->Tick();
            if (step == FlashKeyPage->FunctionTableTimer) continue;
            clickEverything();
        }
    }
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(FlashKeyPage->Visible);
    EXPECT_FALSE(FlashKeyPage->PickerPanel->Visible);
    EXPECT_FALSE(FlashSettingsPage->Visible);

    // Read, the page takes its clicks again.
    RunLoad();
    Settle();
    dialogs.Answer(vcl::IDNO);
    Click(FlashKeyPage->ProfileDefaultButton);
    EXPECT_EQ(MessageLines(dialogs), std::vector<std::string>{"Erase mode 1 settings / Warning!"});
}

// Every view changed, the key page left by each route, opened again at once
// and after the W3's page: each time it shows what a fresh start shows.
TEST_F(FlashRoundTrip, EveryRouteOutOfTheKeyPageLeavesItAsAFreshStartShowsIt) {
    ExpectEveryRouteLeavesThePageAsAFreshStart(
        Under([this] { OpenKeys(); }, [this] { VisitEveryKeyView(); }, [] { FlashKeyPage->HomeClick(nullptr); },
              [] { return FlashKeyPage; },
              [] {
                  return "picker key " + std::to_string(FlashKeyPage->PickerKey) + ", macro " +
                         std::to_string(FlashKeyPage->PickedMacro) + ", view " + std::to_string(FlashKeyPage->View);
              }),
        {
            {"CANCEL",
             [] {
                 FlashKeyPage->KeyTileClick(FlashKeyPage->KeyTile[1]);
                 FlashKeyPage->CancelClick(nullptr);
                 FlashKeyPage->HomeClick(nullptr);
             }},
            {"back",
             [] {
                 FlashKeyPage->MacroTabClick(nullptr);
                 FlashKeyPage->BackClick(nullptr);
                 FlashKeyPage->HomeClick(nullptr);
             }},
            {"home",
             [] {
                 FlashKeyPage->KeyTileClick(FlashKeyPage->KeyTile[2]);
                 FlashKeyPage->MacroGridTabClick(nullptr);
                 FlashKeyPage->HomeClick(nullptr);
             }},
            {"tab",
             [this] {
                 FlashKeyPage->MacroTabClick(nullptr);
                 FlashKeyPage->SettingsTabClick(nullptr);
                 RunFlashSettingsLoad(clock);
                 FlashSettingsPage->HomeClick(nullptr);
             }},
            {"unplug",
             [this] {
                 FlashKeyPage->KeyTileClick(FlashKeyPage->KeyTile[0]);
                 Unplug(kb);
                 PlugIn(kb);
             }},
            {"failure",
             [this] {
                 FlashKeyPage->MacroTabClick(nullptr);
                 FlashKeyPage->BackClick(nullptr);
                 kb->AddRequestFault(sim::RequestFault::Once(sim::Op::SetOutput, sim::FaultAction::Fail));
                 FlashKeyPage->ProfileTab5Click(nullptr);
                 kb->ClearRequestFaults();
             }},
        });
}

// The same for the settings page: its sub-pages changed, left by each
// route; switches not written are gone when it opens again.
TEST_F(FlashRoundTrip, EveryRouteOutOfTheSettingsPageLeavesItAsAFreshStartShowsIt) {
    ExpectEveryRouteLeavesThePageAsAFreshStart(
        Under([this] { OpenSettingsPage(); }, [this] { VisitEverySettingsView(); },
              [] { FlashSettingsPage->HomeClick(nullptr); }, [] { return FlashSettingsPage; },
              [] {
                  return std::string(FlashSettingsPage->Model->SettingsChanged ? "changed" : "as written") + ", view " +
                         std::to_string(FlashSettingsPage->View);
              }),
        {
            {"CANCEL",
             [] {
                 FlashSettingsPage->MemorySettingsTileClick(nullptr);
                 FlashSettingsPage->SubPageBackClick(nullptr);
                 FlashSettingsPage->HomeClick(nullptr);
             }},
            {"back",
             [] {
                 FlashSettingsPage->BackClick(nullptr);
                 FlashSettingsPage->HomeClick(nullptr);
             }},
            {"home", [] { FlashSettingsPage->HomeClick(nullptr); }},
            {"tab",
             [] {
                 FlashSettingsPage->MemorySettingsTileClick(nullptr);
                 FlashSettingsPage->MacroTabClick(nullptr);
                 FlashKeyPage->HomeClick(nullptr);
             }},
            {"unplug",
             [this] {
                 Unplug(kb);
                 PlugIn(kb);
             }},
            {"failure",
             [this] {
                 kb->AddRequestFault(
                     sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail, Hex("00 FF 4E")));
                 FlashSettingsPage->SaveClick(nullptr);
                 kb->ClearRequestFaults();
             }},
        });
}
