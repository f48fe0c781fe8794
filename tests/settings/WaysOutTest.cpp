// The ways out of the settings page and back into it, reached as a user
// reaches it, through the home page and the button page: the ID-connect
// notice belongs to the visit that showed it, PROFILES that fails on the
// way ends at home alone, and the page opened for a mouse of the other
// family after any visit shows what a fresh start shows.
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

// The notice shown on a VESPRIL's page and left through the MACRO tab (which
// it does not hold back) is not there when the page opens for another mouse,
// whose tiles and home act.
TEST_F(WaysOut, TheIdConnectNoticeStaysWithTheVisitThatShowedIt) {
    for (const char* other : {"CORVANE Q3", "DRAVOLK"}) {
        SCOPED_TRACE(other);
        Restart();
        AddVespril();
        AddModel(other);
        OpenSettings("VESPRIL");
        MouseSettingsPage->IdConnectTileClick(nullptr);
        ASSERT_TRUE(MouseSettingsPage->IdConnectNotice->Visible);
        MouseSettingsPage->MacroTabClick(nullptr);
        ASSERT_TRUE(ButtonPage->Visible);
        OpenSettings(other);
        EXPECT_FALSE(MouseSettingsPage->IdConnectNotice->Visible);
        MouseSettingsPage->ProfileTileClick(nullptr);
        EXPECT_EQ(MouseSettingsPage->PageType, 1);
        MouseSettingsPage->HomeClick(nullptr);
        EXPECT_TRUE(OnlyHomeShows());
    }
}

// PROFILES whose button page could not send the mouse its profile back: the
// user is told once, nothing more goes to the mouse, and home alone shows.
TEST_F(WaysOut, ProfilesThatFailsOnTheButtonPageEndsAtHomeAlone) {
    auto mouse = AddDravolk();
    OpenSettings("DRAVOLK");
    mouse->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail, {0x00, 0x01, 0x88}));
    backend.Log().Clear();
    dialogs.messages.clear();
    MouseSettingsPage->ProfilesTabClick(nullptr);
    EXPECT_EQ(MessageLines(dialogs), std::vector<std::string>{RefusedLine("DRAVOLK", TButtonPage::NotInEffectText)});
    EXPECT_EQ(ExchangesAfterTheFailure(backend.Log()), 0);
    EXPECT_EQ(PagesShown(), 1);
    EXPECT_TRUE(OnlyHomeShows());
}

namespace {

// The fields the page shows its views and panels by.
std::string FieldsOf(const TMouseSettingsPage* p) {
    return "page " + std::to_string(p->PageType) + ", view " + std::to_string(int(p->View)) + ", palette " +
           std::to_string(p->PaletteOpen) + "/" + std::to_string(p->PaletteProfile) + ", memory busy " +
           std::to_string(p->MemoryBusy) + ", importing " + std::to_string(p->LogoImporting) + ", timers " +
           std::to_string(p->LoadTimer->Enabled) + std::to_string(p->LogoLoadTimer->Enabled) +
           std::to_string(p->LogoUnpackTimer->Enabled) + std::to_string(p->LogoRedrawTimer->Enabled) +
           ", notice " + std::to_string(p->IdConnectNotice->Visible) + ", cool down " +
           std::to_string(p->CoolDownPage->Visible) + "/" + std::to_string(p->CounterChooser->Visible) +
           ", back " + std::to_string(p->BackButton->Enabled);
}

}  // namespace

class SettingsRoundTrip : public WaysOut {
protected:
    static bool Vespril(const std::string& model) { return model == "VESPRIL"; }
    // Every tile's sub-page and panel of the mouse shown, each left again.
    void Tour(const std::string& model) {
        TMouseSettingsPage* p = MouseSettingsPage;
        p->ProfileTileClick(nullptr);
        p->ColourChangeClick(p->Profile0ColourChange);
        ASSERT_EQ(p->PaletteOpen, 1);
        p->BackClick(nullptr);
        p->DpiTileClick(nullptr);
        p->BackClick(nullptr);
        p->WheelTileClick(nullptr);
        p->BackClick(nullptr);
        p->ReportRateTileClick(nullptr);
        p->BackClick(nullptr);
        p->Tile5Click(nullptr);  // the logo editor or the memory page
        if (Vespril(model)) {
            ASSERT_TRUE(FireTimer(p->LogoLoadTimer));
            ASSERT_TRUE(FireTimer(p->LogoUnpackTimer));
            if (p->LogoRedrawTimer->Enabled) FireTimer(p->LogoRedrawTimer);
        }
        p->BackClick(nullptr);
        p->Tile6Click(nullptr);  // the memory page or the head light
        p->BackClick(nullptr);
        if (!Vespril(model)) return;
        p->CoolDownTileClick(nullptr);
        ASSERT_TRUE(p->CoolDownPage->Visible);
        p->LineChooserClick(p->Counter0LineCaption);
        p->LineClick(p->ChooserLine3);
        p->CoolDownBackClick(nullptr);
        p->IdConnectTileClick(nullptr);
        ASSERT_TRUE(p->IdConnectNotice->Visible);
        p->IdConnectNoticeClick(nullptr);
    }
    void LeaveBy(Route route, const std::string& model, const std::shared_ptr<sim::Emulator>& mouse) {
        TMouseSettingsPage* p = MouseSettingsPage;
        switch (route) {
            case Route::Cancel:
                p->ProfileTileClick(nullptr);
                p->ColourChangeClick(p->Profile2ColourChange);
                p->CancelClick(nullptr);
                p->HomeClick(nullptr);
                break;
            case Route::Back:
                p->DpiTileClick(nullptr);
                p->BackClick(nullptr);
                p->HomeClick(nullptr);
                break;
            case Route::Home:
                if (Vespril(model)) {
                    p->CoolDownTileClick(nullptr);
                    p->LineChooserClick(p->Counter1LineCaption);
                    ASSERT_TRUE(p->CounterChooser->Visible);
                } else {
                    p->Tile6Click(nullptr);
                }
                p->HomeClick(nullptr);
                break;
            case Route::Tab:
                if (Vespril(model))
                    p->IdConnectTileClick(nullptr);
                else
                    p->Tile5Click(nullptr);
                p->MacroTabClick(nullptr);
                ASSERT_TRUE(ButtonPage->Visible);
                ButtonPage->HomeClick(nullptr);
                break;
            case Route::Unplug:
                if (Vespril(model))
                    p->Tile5Click(nullptr);  // the logo still to be read
                else
                    p->WheelTileClick(nullptr);
                Unplug(mouse);
                break;
            case Route::Failure:
                p->DpiTileClick(nullptr);
                mouse->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail));
                p->StageLabelClick(ButtonPage->DpiStage == 2 ? p->Stage0Caption : p->Stage2Caption);
                EXPECT_EQ(dialogs.messages.size(), 1u);
                break;
        }
        ASSERT_TRUE(OnlyHomeShows());
    }
};

TEST_F(SettingsRoundTrip, AfterAnyVisitTheOtherFamilysMouseShowsAsAfterAFreshStart) {
    const std::pair<std::string, std::string> pairs[] = {{"VESPRIL", "CORVANE Q3"}, {"CORVANE Q3", "VESPRIL"}};
    for (const auto& [first, other] : pairs)
        ExpectEveryRouteLeavesNothing<TMouseSettingsPage>(
            MouseSettingsPage, first, other, [this](const std::string& model) { OpenSettings(model); },
            [this, model = first](Route route, const std::shared_ptr<sim::Emulator>& mouse) {
                Tour(model);
                LeaveBy(route, model, mouse);
            },
            FieldsOf);
}
