// Every action of the page that the keyboard stops answering in the middle
// of ends there: the user is told once what was not done, nothing more goes
// to the keyboard, and the home page alone is up.
#include <algorithm>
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

// The message says which it was: a keyboard that answered the status with
// the reply to another command did not take what was sent; one whose
// status did not go out did not answer. Either way the load stops at that
// exchange, nothing follows it, and home shows.
TEST_F(Failure, TheMessageTellsAKeyboardThatAnsweredWronglyFromOneThatDidNotAnswer) {
    const std::string notRead = "Its keys and macros were not read.";
    struct Case {
        const char* what;
        sim::RequestFault fault;
        const char* failedNote;  // the log's note on the exchange that failed; none: a failed request
        std::string line;
    } cases[] = {
        {"the status answered with a block read's reply",
         sim::RequestFault::Answer(Hex("00 00 B1"), Hex("00 03 92 FF 00 00 40")), "fault: wrong answer",
         "The CORVANE W3 did not take what was sent. " + notRead + " / Warning"},
        {"the status not taken", sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail, Hex("00 00 B1")),
         nullptr, NoAnswerLine("CORVANE W3", notRead)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDownPages();
        w3->AddRequestFault(c.fault);
        Open();
        Load();
        EXPECT_EQ(MessageLines(dialogs), std::vector<std::string>{c.line});
        EXPECT_FALSE(HoltekKeyPage->Loaded);
        EXPECT_EQ(PagesShown(), 1);
        EXPECT_TRUE(OnlyHomeShows());
        const std::vector<sim::LogEntry> log = w3->Log().Entries();
        const auto failed = std::find_if(log.begin(), log.end(), [&](const sim::LogEntry& e) {
            return c.failedNote ? e.note == c.failedNote : !e.ok;
        });
        ASSERT_NE(failed, log.end());
        EXPECT_EQ(std::count_if(failed + 1, log.end(), [](const sim::LogEntry& e) { return e.op != sim::Op::Note; }),
                  0);
    }
}
