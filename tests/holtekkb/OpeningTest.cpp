// The page's one way in and one way out: whatever view, visit, route out or
// other keyboard came before, the page opened for the W3 shows what a fresh
// start on it shows.
#include <functional>

#include "HoltekFixture.h"
#include "support/DeviceFailure.h"
#include "support/LayoutCheck.h"
#include "support/PageState.h"
#include "support/RoundTrip.h"

using namespace testsupport;

namespace {

class Opening : public HoltekPage {
protected:
    // The page as the program shows it after starting anew with the
    // keyboards as they are now: opened and read.
    PageState FreshState() {
        StartAfresh();
        if (!HoltekKeyPage || !HoltekKeyPage->Visible) OpenFromHome("CORVANE W3");
        Load();
        return StateOf(HoltekKeyPage);
    }
    static bool Lit(vcl::TLabel* tab) {
        return tab->Font->Color() == vcl::RGB(236, 108, 0) || (tab->Font->Style() & vcl::fsBold);
    }
};

}  // namespace

// A Clean Memory the keyboard stops answering in the middle of: the user is
// told once and home shows; opened again, the page shows its keys (icons,
// DEFAULT, PROFILES), not the memory view it was left in.
TEST_F(Opening, AfterAFailedCleanMemoryThePageOpensOnItsKeys) {
    w3->ReportProfileByte(1);
    OpenAndLoad();
    HoltekKeyPage->SettingsTabClick(nullptr);
    HoltekKeyPage->MemorySettingsTileClick(nullptr);
    w3->AddRequestFault(
        sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::UnplugAfter, {0x00, 0x03, 0x90}, 30));
    dialogs.Answer(vcl::IDYES);
    HoltekKeyPage->CleanMemoryClick(nullptr);
    std::vector<std::string> told = MessageLines(dialogs);
    ASSERT_FALSE(told.empty());
    told.erase(told.begin());  // the question
    EXPECT_EQ(told, std::vector<std::string>{NoAnswerLine(
                        "CORVANE W3", "Its memory was not erased completely; please try Clean Memory again.")});
    EXPECT_EQ(ExchangesAfterTheFailure(w3->Log()), 0);
    EXPECT_EQ(PagesShown(), 1);
    EXPECT_TRUE(OnlyHomeShows());

    w3->ClearRequestFaults();
    w3->SetPlugged(true);
    HomePage->OkClick(nullptr);
    Load();
    ASSERT_TRUE(HoltekKeyPage->Loaded);
    EXPECT_FALSE(HoltekKeyPage->MemorySettingsCaption->Visible);
    EXPECT_FALSE(HoltekKeyPage->SettingsPanel->Visible);
    EXPECT_TRUE(HoltekKeyPage->ProfileDefaultButton->Visible);
    for (int t = 0; t < 9; ++t) {
        EXPECT_TRUE(HoltekKeyPage->TileIcon(t)->Visible) << t;
        EXPECT_FALSE(HoltekKeyPage->TileIcon(t)->Picture->Bitmap()->Image().isNull()) << t;
    }
    EXPECT_FALSE(Lit(HoltekKeyPage->SettingsTab));
    EXPECT_TRUE(Lit(HoltekKeyPage->ProfilesTab));
    const PageState reopened = StateOf(HoltekKeyPage);
    EXPECT_EQ(Lines(Differences(FreshState(), reopened)), "");
}

// A profile switched off stays without its tab when the page is opened
// again without being read again.
TEST_F(Opening, ADisabledProfileHasNoTabWhenThePageOpensAgain) {
    auto block = sim::HoltekKeyboard::FactoryProfileBlock();
    block[8 * 2] = 0x00;  // profile 3
    w3->SetProfileBlock(block);
    OpenAndLoad();
    EXPECT_FALSE(HoltekKeyPage->ProfileTab2->Visible);
    HoltekKeyPage->HomeClick(nullptr);
    w3->Log().Clear();
    HomePage->OkClick(nullptr);
    EXPECT_TRUE(HoltekKeyPage->Visible);
    EXPECT_FALSE(HoltekKeyPage->LoadTimer->Enabled);
    EXPECT_TRUE(w3->Log().Entries().empty());
    EXPECT_FALSE(HoltekKeyPage->ProfileTab2->Visible);
    for (int p : {0, 1, 3, 4, 5}) EXPECT_TRUE(HoltekKeyPage->ProfileTab(p)->Visible) << p;
    const PageState reopened = StateOf(HoltekKeyPage);
    EXPECT_EQ(Lines(Differences(FreshState(), reopened)), "");
}

namespace {

class RoundTrip : public Opening {
protected:
    RoundTrip() {
        n4->LoadFlash(0x7F000, std::vector<uint8_t>(64 * 41, 0x01));  // its function table stands
    }
    void OpenW3() {
        if (!HoltekKeyPage || !HoltekKeyPage->Visible) ASSERT_TRUE(OpenFromHome("CORVANE W3"));
        Load();
        ASSERT_TRUE(HoltekKeyPage->Loaded);
    }
    // Every view the page has, each changed a little, back on the keys.
    void VisitEveryView() {
        THoltekKeyPage* page = HoltekKeyPage;
        page->TilePageDownClick(nullptr);
        page->TilePageDownClick(nullptr);
        page->ProfileTab2Click(nullptr);
        page->TilePageUpClick(nullptr);
        page->Tile1Click(nullptr);
        for (vcl::TLabel* tab : {page->BasicGridTab, page->MacroGridTab, page->KeyMapGridTab}) tab->OnClick(tab);
        Click(page->KeyMapGrid, QPoint(300, 100));
        page->CancelClick(nullptr);
        page->MacroTabClick(nullptr);
        page->MacroGrid->TopRow = 4;
        page->SettingsTabClick(nullptr);
        page->ProfileSettingsTileClick(nullptr);
        page->EnableClick(3);
        page->LightModeClick(1, 0x00);
        page->SettingsCancelClick(nullptr);
        page->MemorySettingsTileClick(nullptr);
        page->SettingsCancelClick(nullptr);
        page->ProfilesTabClick(nullptr);
    }

    std::shared_ptr<sim::FlashKeyboard> n4 = AddN4();
};

}  // namespace

// Every view changed, the page left by each route, the N4's page opened in
// between: the W3's page opened again shows what a fresh start shows.
TEST_F(RoundTrip, EveryRouteOutLeavesThePageAsAFreshStartShowsIt) {
    const PageUnderTest page{[this] { StartAfresh(); },
                             [this] { OpenW3(); },
                             [this] { VisitEveryView(); },
                             [] { HoltekKeyPage->HomeClick(nullptr); },
                             [this] {
                                 ASSERT_TRUE(OpenFromHome("N4"));
                                 ASSERT_TRUE(RunFlashKeyLoad(clock));
                                 FlashKeyPage->HomeClick(nullptr);
                             },
                             [] { return HoltekKeyPage; },
                             [] {
                                 const THoltekKeyPage* p = HoltekKeyPage;
                                 return "tile page " + std::to_string(p->TilePage) + ", profile " +
                                        std::to_string(p->ActiveProfile) + ", view " + std::to_string(p->View) +
                                        (p->MacroBrowseMode ? ", browsing" : "") +
                                        (p->ProfileSettingsChanged ? ", edited" : "") +
                                        (p->EditedProfiles[2].Enabled != p->Profiles[2].Enabled ||
                                                 p->EditedProfiles[4].Enabled != p->Profiles[4].Enabled
                                             ? ", edits kept"
                                             : "");
                             }};
    ExpectEveryRouteLeavesThePageAsAFreshStart(
        page, {
                  {"CANCEL",
                   [this] {
                       HoltekKeyPage->Tile3Click(nullptr);
                       HoltekKeyPage->BasicGridTabClick(nullptr);
                       HoltekKeyPage->CancelClick(nullptr);
                       HoltekKeyPage->HomeClick(nullptr);
                   }},
                  {"back",
                   [this] {
                       HoltekKeyPage->SettingsTabClick(nullptr);
                       HoltekKeyPage->ProfileSettingsTileClick(nullptr);
                       HoltekKeyPage->EnableClick(2);
                       HoltekKeyPage->BackClick(nullptr);
                       HoltekKeyPage->HomeClick(nullptr);
                   }},
                  {"home",
                   [this] {
                       HoltekKeyPage->SettingsTabClick(nullptr);
                       HoltekKeyPage->MemorySettingsTileClick(nullptr);
                       HoltekKeyPage->HomeClick(nullptr);
                   }},
                  {"tab",
                   [this] {
                       HoltekKeyPage->MacroTabClick(nullptr);
                       HoltekKeyPage->SettingsTabClick(nullptr);
                       HoltekKeyPage->HomeClick(nullptr);
                   }},
                  {"unplug",
                   [this] {
                       HoltekKeyPage->TilePageDownClick(nullptr);
                       HoltekKeyPage->Tile2Click(nullptr);
                       Unplug(w3);
                       PlugIn(w3);
                   }},
                  {"failure",
                   [this] {
                       HoltekKeyPage->SettingsTabClick(nullptr);
                       HoltekKeyPage->ProfileSettingsTileClick(nullptr);
                       HoltekKeyPage->EnableClick(4);
                       w3->AddRequestFault(
                           sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail, {0x00, 0x01, 0xC2}));
                       HoltekKeyPage->SettingsSaveClick(nullptr);
                       w3->ClearRequestFaults();
                   }},
              });
}
