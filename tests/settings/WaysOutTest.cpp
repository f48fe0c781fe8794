// The ways out of the settings page, reached as a user reaches it, through
// the home page and the button page: PROFILES that fails on the way ends at
// home alone.
#include <memory>
#include <vector>

#include "buttons/ButtonsFixture.h"
#include "controls/HoverImage.h"
#include "mouse/settings/MouseSettingsPage.h"
#include "shell/app/Companion.h"
#include "support/DeviceFailure.h"
#include "support/PageState.h"

using namespace testsupport;

namespace {

class WaysOut : public ButtonsFixture {
protected:
    WaysOut() {
        // The wheel page starts its companion program: here nothing starts.
        previousStarter_ = shell::SetCompanionStarter([](const std::string&, const std::vector<std::string>&) {
            return true;
        });
    }
    ~WaysOut() override { shell::SetCompanionStarter(previousStarter_); }

    std::shared_ptr<sim::Emulator> Add(const std::string& model) {
        if (model == "CORVANE Q3") return AddCorvane();
        if (model == "TORQEN") return AddTorqen();
        if (model == "DRAVOLK") return AddDravolk();
        return AddVespril();
    }
    // The settings page of the mouse of this model, as its button page's
    // SETTINGS tab opens it, read.
    void OpenSettings(const std::string& model) {
        OpenModel(model);
        ButtonPage->SettingsTabClick(nullptr);
        ASSERT_TRUE(MouseSettingsPage->Visible);
        if (MouseSettingsPage->LoadTimer->Enabled) {
            ASSERT_TRUE(FireTimer(MouseSettingsPage->LoadTimer));
        }
    }

private:
    shell::CompanionStarter previousStarter_;
};

}  // namespace

// PROFILES whose button page could not send the mouse its profile back: the
// user is told once, nothing more goes to the mouse, and home alone shows.
TEST_F(WaysOut, ProfilesThatFailsOnTheButtonPageEndsAtHomeAlone) {
    auto mouse = AddDravolk();
    OpenSettings("DRAVOLK");
    mouse->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail, {0x00, 0x01, 0x88}));
    backend.Log().Clear();
    dialogs.messages.clear();
    MouseSettingsPage->ProfilesTabClick(nullptr);
    EXPECT_EQ(MessageLines(dialogs), std::vector<std::string>{NoAnswerLine("DRAVOLK", TButtonPage::NotInEffectText)});
    EXPECT_EQ(ExchangesAfterTheFailure(backend.Log()), 0);
    EXPECT_EQ(PagesShown(), 1);
    EXPECT_TRUE(OnlyHomeShows());
}
