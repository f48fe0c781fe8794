// What every page does when its device stops answering, seen from the home
// page: the device pages give way to the home page, which reads the devices
// again when a page is next opened; unless the device-change rule went
// home (or to the notification area) while the message was up.
#include "pages/DeviceFailure.h"
#include "support/DeviceFailure.h"
#include "support/HomeFixture.h"

using testsupport::HomeFixture;

namespace {

class DeviceFailure : public HomeFixture {
protected:
    // The mouse page on screen, read.
    std::shared_ptr<sim::CommandMouse> OpenMousePage() {
        auto mouse = AddMouse();
        FirstDetection();
        EXPECT_TRUE(ButtonPage && ButtonPage->Visible);
        ButtonPage->Loaded = 1;
        MouseSettingsPage->Loaded = 1;
        return mouse;
    }
};

// Runs the home page's debounce from inside the message box, as the event
// loop would while the box waits for its answer.
class RuleWhileTheMessageIsUp final : public vcl::DialogService {
public:
    RuleWhileTheMessageIsUp() : previous_(Install(this)) {}
    ~RuleWhileTheMessageIsUp() override { Install(previous_); }
    int ShowMessageBox(const vcl::MessageRequest&) override {
        ++shown;
        for (int tick = 0; tick < 5; ++tick) testsupport::FireTimer(HomePage->DeviceChangeTimer);
        devicesWhileUp = HomePage->DeviceTotal;
        pageWhileUp = ButtonPage->Visible;
        return vcl::IDOK;
    }
    bool ShowFileDialog(const vcl::FileRequest&, std::string&) override { return false; }
    int shown = 0;
    int devicesWhileUp = -1;
    bool pageWhileUp = false;

private:
    vcl::DialogService* previous_;
};

}  // namespace

TEST_F(DeviceFailure, ThePagesGiveWayToTheHomePageWhichReadsAgainWhenAPageOpens) {
    OpenMousePage();
    ButtonPage->Left = 120;
    ButtonPage->Top = 80;
    pages::DeviceDidNotAnswer(ButtonPage, "VESPRIL", "The button was not changed.");
    EXPECT_EQ(testsupport::MessageLines(dialogs),
              std::vector<std::string>{"The VESPRIL did not answer. The button was not changed. / Warning"});
    EXPECT_TRUE(testsupport::OnlyHomeShows());
    EXPECT_EQ(HomePage->CurrentPage, 7);
    EXPECT_EQ(HomePage->Left, 120);
    EXPECT_EQ(HomePage->Top, 80);
    EXPECT_EQ(ButtonPage->Loaded, 0);
    EXPECT_EQ(MouseSettingsPage->Loaded, 0);
    EXPECT_FALSE(testsupport::AskedToEnd());
}

// The message names the device ("device" when its name is not known). With
// no device page on screen (the window in the notification area) the
// failure brings nothing up in its place.
TEST_F(DeviceFailure, WithNoDevicePageOnScreenTheHomePageStaysAway) {
    struct Case {
        const char* device;
        const char* notDone;
        const char* told;
    } cases[] = {
        {"VESPRIL", "The button was not changed.", "The VESPRIL did not answer. The button was not changed. / Warning"},
        {"", "", "The device did not answer. / Warning"},
    };
    OpenMousePage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.told);
        ButtonPage->Hide();
        HomePage->Hide();
        dialogs.messages.clear();
        pages::DeviceDidNotAnswer(nullptr, c.device, c.notDone);
        EXPECT_EQ(testsupport::MessageLines(dialogs), std::vector<std::string>{c.told});
        EXPECT_FALSE(HomePage->Visible);
        EXPECT_FALSE(ButtonPage->Visible);
        EXPECT_FALSE(testsupport::AskedToEnd());
    }
}

// A device pulled out while the message is up is counted when it has been
// answered: the box is never taken away under the user.
TEST_F(DeviceFailure, ADeviceChangeWhileTheMessageIsUpIsSettledAfterTheAnswer) {
    auto mouse = OpenMousePage();
    mouse->SetPlugged(false);
    backend.Remove(mouse);
    backend.Announce(mouse, hid::DeviceChange::Removal);
    ASSERT_GT(HomePage->DeviceChangeCount, 0);
    RuleWhileTheMessageIsUp rule;
    pages::DeviceDidNotAnswer(ButtonPage, "VESPRIL", "The button was not changed.");
    EXPECT_EQ(rule.shown, 1);
    EXPECT_EQ(rule.devicesWhileUp, 1);
    EXPECT_TRUE(rule.pageWhileUp);
    EXPECT_TRUE(testsupport::OnlyHomeShows());
    for (int tick = 0; tick < 5; ++tick) testsupport::FireTimer(HomePage->DeviceChangeTimer);
    EXPECT_TRUE(testsupport::OnlyHomeShows());
    EXPECT_EQ(HomePage->CurrentPage, 7);
    EXPECT_EQ(HomePage->DeviceTotal, 0);
}
