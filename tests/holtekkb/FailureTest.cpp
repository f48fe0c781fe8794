// Every action of the page that the keyboard stops answering in the middle
// of ends there: the user is told once what was not done, nothing more goes
// to the keyboard, and the home page alone is up.
#include <functional>

#include "HoltekFixture.h"
#include "support/DeviceFailure.h"

using namespace testsupport;

namespace {
using Failure = HoltekPage;
}  // namespace

TEST_F(Failure, AnActionTheKeyboardStopsAnsweringInEndsThere) {
    // The request that fails: the one a case sends next after refuse().
    auto refuse = [this](sim::FaultAction how, std::vector<uint8_t> leading) {
        w3->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, how, std::move(leading)));
    };
    using sim::FaultAction;
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* notDone;
        int readAgain = 0;  // an item that did not come is read once more at once
    } cases[] = {
        {"a profile tab",
         [&] {
             refuse(FaultAction::Fail, {0x00, 0x00, 0xB0});
             HoltekKeyPage->ProfileTab3Click(nullptr);
         },
         "The profile was not switched."},
        {"a key's DEFAULT",
         [&] {
             HoltekKeyPage->Tile4Click(nullptr);
             refuse(FaultAction::UnplugAfter, {0x00, 0x02, 0xD0});
             HoltekKeyPage->DefaultClick(nullptr);
         },
         THoltekKeyPage::KeyNotChangedText},
        {"SAVE that switches the active profile off",
         [&] {
             HoltekKeyPage->SettingsTabClick(nullptr);
             HoltekKeyPage->ProfileSettingsTileClick(nullptr);
             HoltekKeyPage->EnableClick(HoltekKeyPage->ActiveProfile);
             refuse(FaultAction::Fail, {0x00, 0x00, 0xB0});
             HoltekKeyPage->SettingsSaveClick(nullptr);
         },
         THoltekKeyPage::ProfilesNotSavedText},
        {"the profile settings read again",
         [&] {
             HoltekKeyPage->SettingsTabClick(nullptr);
             HoltekKeyPage->ProfilesRead = false;
             w3->AddRequestFault(
                 sim::RequestFault::Always(sim::Op::SetFeature, FaultAction::Unanswered, {0x00, 0x01, 0xC3}));
             HoltekKeyPage->ProfileSettingsTileClick(nullptr);
         },
         "Its profile settings were not read.", 1},
    };
    w3->ReportProfileByte(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDownPages();
        w3->SetPlugged(true);
        OpenAndLoad();
        dialogs.messages.clear();
        w3->Log().Clear();
        c.act();
        EXPECT_EQ(MessageLines(dialogs), std::vector<std::string>{NoAnswerLine("CORVANE W3", c.notDone)});
        EXPECT_EQ(ExchangesAfterTheFailure(w3->Log()), c.readAgain);
        EXPECT_EQ(PagesShown(), 1);
        EXPECT_TRUE(OnlyHomeShows());
        EXPECT_FALSE(HoltekKeyPage->Loaded);  // read again when next opened
        EXPECT_TRUE(HoltekKeyPage->Enabled);
    }
}
