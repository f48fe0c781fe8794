// The ways out of the button page and back into it: the SETTINGS tab closes
// the edit page without a write, an exchange that fails inside an action
// ends the whole action at home, the user is told of a SAVE the mouse did
// not take over the edit page as it was, and the page opened for a mouse of
// the other family after any visit shows what a fresh start shows.
#include <functional>
#include <memory>

#include "ButtonsFixture.h"
#include "controls/BitmapSlider.h"
#include "mouse/settings/MouseSettingsPage.h"
#include "support/DeviceFailure.h"
#include "support/PageState.h"

using namespace testsupport;

namespace {

class WaysOut : public ButtonsFixture {};

// What the page is at the moment the user is told of a failure.
class SeenAtTheMessage final : public vcl::DialogService {
public:
    SeenAtTheMessage() : previous_(Install(this)) {}
    ~SeenAtTheMessage() override { Install(previous_); }
    int ShowMessageBox(const vcl::MessageRequest& request) override {
        told.push_back(request.Text + " / " + request.Caption);
        breadcrumb = ButtonPage->Breadcrumb->Caption();
        editPage = ButtonPage->Visible && ButtonPage->GridPanel->Visible;
        return vcl::IDOK;
    }
    bool ShowFileDialog(const vcl::FileRequest&, std::string&) override { return false; }
    std::vector<std::string> told;
    std::string breadcrumb;
    bool editPage = false;

private:
    vcl::DialogService* previous_;
};

}  // namespace

// The tab only hides the edit page: a command mouse is not sent its profile
// again (the mouse here would refuse it), and the settings page alone shows.
TEST_F(WaysOut, TheSettingsTabClosesTheEditPageWithoutAWrite) {
    for (const char* model : {"DRAVOLK", "VESPRIL"}) {
        SCOPED_TRACE(model);
        Restart();
        dialogs.messages.clear();
        auto mouse = AddModel(model);
        OpenPage();
        ButtonPage->Slot1Click(nullptr);
        ASSERT_TRUE(ButtonPage->GridPanel->Visible);
        mouse->AddRequestFault(
            sim::RequestFault::Always(sim::Op::SetFeature, sim::FaultAction::Fail, {0x00, 0x01, 0x88}));
        backend.Log().Clear();
        ButtonPage->SettingsTabClick(nullptr);
        EXPECT_EQ(SetsStartingWith({0x00, 0x01, 0x88}), 0);
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_TRUE(MouseSettingsPage->Visible);
        EXPECT_EQ(PagesShown(), 1);
        EXPECT_FALSE(ButtonPage->GridPanel->Visible);
        EXPECT_FALSE(ButtonPage->EditPageOpen);
    }
}

// A step that fails inside an action started by one click ends the action
// there: the user is told once, nothing more goes to the mouse, and only the
// home page shows, with the button page left on its profile view.
TEST_F(WaysOut, AStepThatFailsEndsTheWholeActionAtHome) {
    struct Case {
        const char* what;
        std::function<void()> before;
        std::vector<uint8_t> refused;
        void (TButtonPage::*click)(vcl::TObject*);
        const char* notDone;
    } cases[] = {
        {"SETTINGS, the mouse's profile not read",
         [] {
             MouseSettingsPage->Loaded = 1;
             MouseSettingsPage->LoadTimer->Enabled = false;
         },
         {0x00, 0x01, 0x08}, &TButtonPage::SettingsTabClick, "Its settings were not read."},
        {"MACRO, the edit page's profile not sent back", [] { ButtonPage->Slot1Click(nullptr); },
         {0x00, 0x01, 0x88}, &TButtonPage::MacroTabClick, TButtonPage::NotInEffectText},
        {"home, the macro list's profile not sent back", [] { ButtonPage->MacroTabClick(nullptr); },
         {0x00, 0x01, 0x88}, &TButtonPage::HomeClick, TButtonPage::NotInEffectText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        dialogs.messages.clear();
        auto mouse = AddDravolk();
        OpenPage();
        c.before();
        mouse->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail, c.refused));
        backend.Log().Clear();
        (ButtonPage->*c.click)(nullptr);
        EXPECT_EQ(MessageLines(dialogs), std::vector<std::string>{RefusedLine("DRAVOLK", c.notDone)});
        EXPECT_EQ(ExchangesAfterTheFailure(backend.Log()), 0);
        EXPECT_EQ(PagesShown(), 1);
        EXPECT_TRUE(OnlyHomeShows());
        EXPECT_EQ(ButtonPage->View, TButtonPage::ProfileView);
        EXPECT_FALSE(ButtonPage->EditPageOpen);
    }
}

// A SAVE the mouse did not take: while the user is told, the edit page is
// still the one the user saved from, with its own breadcrumb.
TEST_F(WaysOut, TheUserIsToldOfARefusedSaveOverTheEditPageAsItWas) {
    struct Case {
        const char* model;
        void (TButtonPage::*slot)(vcl::TObject*);
        sim::RequestFault fault;
    } cases[] = {
        {"CORVANE Q3", &TButtonPage::Slot0Click, sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail)},
        {"DRAVOLK", &TButtonPage::Slot2Click,
         sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Unanswered, {0x00, 0x01, 0x85})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        Restart();
        auto mouse = AddModel(c.model);
        OpenPage();
        (ButtonPage->*c.slot)(nullptr);
        ButtonPage->FunctionGridSlider->SetValue(1);
        ClickCell(ButtonPage->FunctionGrid, 0, 2);
        ASSERT_NE(ButtonPage->SelectedFunction, ButtonPage->OpeningFunction);
        const std::string breadcrumb = ButtonPage->Breadcrumb->Caption();
        ASSERT_EQ(breadcrumb, "\\PROFILES\\" + ButtonPage->SlotCaption + "\\BASIC");
        mouse->AddRequestFault(c.fault);
        backend.Log().Clear();
        SeenAtTheMessage seen;
        ButtonPage->SaveClick(nullptr);
        EXPECT_EQ(seen.told,
                  std::vector<std::string>{StopLine(Refuses(c.fault), c.model, "The button was not changed.")});
        EXPECT_EQ(seen.breadcrumb, breadcrumb);
        EXPECT_TRUE(seen.editPage);
        EXPECT_EQ(ExchangesAfterTheFailure(backend.Log()), 0);
        EXPECT_EQ(PagesShown(), 1);
        EXPECT_TRUE(OnlyHomeShows());
    }
}

namespace {

// The fields the page shows its views by.
std::string Describe(const TButtonPage* p) {
    return "view " + std::to_string(int(p->View)) + ", edit " + std::to_string(p->EditPageOpen) + ", macro mode " +
           std::to_string(p->MacroAssignMode) + ", screen " + std::to_string(p->ShownButtonPage) + "/" +
           std::to_string(p->LastButtonPage) + ", profile " + std::to_string(p->ActiveProfile) + ", capture " +
           std::to_string(p->KeyCaptureMode) + (p->LoadTimer->Enabled ? ", load pending" : "") +
           (p->ProfileResetTimer->Enabled ? ", reset pending" : "") +
           (p->WipeTimer->Enabled ? ", wipe running" : "");
}

}  // namespace

class ButtonPageRoundTrip : public WaysOut {
protected:
    // Every view of the page on the mouse shown: a profile, the edit page
    // with its tabs (and the X/Y panel where the family has one), the macro
    // list, the next screen of slots; it ends on the edit page with another
    // function chosen and not saved.
    void Tour(const std::string& model) {
        ButtonPage->ProfileTab1Click(nullptr);
        ButtonPage->Slot0Click(nullptr);
        ASSERT_TRUE(ButtonPage->GridPanel->Visible);
        if (model != "DRAVOLK") ButtonPage->KeyGridTabClick(nullptr);
        ButtonPage->MacroGridTabClick(nullptr);
        ButtonPage->FunctionGridTabClick(nullptr);
        if (MemoryImage(model)) {
            OpenXYPanel();
            ButtonPage->ParameterCloseClick(nullptr);
        }
        ButtonPage->EditCancelClick(nullptr);
        ButtonPage->MacroTabClick(nullptr);
        ButtonPage->MacroListCancelClick(nullptr);
        ButtonPage->NextPageClick(nullptr);
        ASSERT_NE(ButtonPage->ShownButtonPage, 0);
        // A button of that screen.
        for (auto slot : {&TButtonPage::Slot3Click, &TButtonPage::Slot4Click, &TButtonPage::Slot5Click,
                          &TButtonPage::Slot6Click, &TButtonPage::Slot7Click, &TButtonPage::Slot8Click})
            if (!ButtonPage->GridPanel->Visible) (ButtonPage->*slot)(nullptr);
        ASSERT_TRUE(ButtonPage->GridPanel->Visible);
        ButtonPage->FunctionGridSlider->SetValue(1);
        ClickCell(ButtonPage->FunctionGrid, 0, 2);
        ASSERT_NE(ButtonPage->SelectedFunction, ButtonPage->OpeningFunction);
    }
    void OpenXYPanel() {
        ButtonPage->FunctionGridSlider->SetValue(3);
        ClickCell(ButtonPage->FunctionGrid, 1, 4);
        ASSERT_TRUE(ButtonPage->ParameterPanel->Visible);
    }
    void LeaveBy(Route route, const std::string& model, const std::shared_ptr<sim::Emulator>& mouse) {
        switch (route) {
            case Route::Cancel:
                ButtonPage->EditCancelClick(nullptr);
                ButtonPage->HomeClick(nullptr);
                break;
            case Route::Back:
                ButtonPage->BackClick(nullptr);
                ButtonPage->HomeClick(nullptr);
                break;
            case Route::Home:
                if (MemoryImage(model)) OpenXYPanel();
                ButtonPage->HomeClick(nullptr);
                break;
            case Route::Tab:
                if (MemoryImage(model)) OpenXYPanel();
                ButtonPage->SettingsTabClick(nullptr);
                ASSERT_TRUE(FireTimer(MouseSettingsPage->LoadTimer));
                MouseSettingsPage->HomeClick(nullptr);
                break;
            case Route::Unplug:
                if (MemoryImage(model)) OpenXYPanel();
                Unplug(mouse);
                break;
            case Route::Failure:
                mouse->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail));
                ButtonPage->SaveClick(nullptr);
                EXPECT_EQ(dialogs.messages.size(), 1u);
                break;
        }
        ASSERT_TRUE(OnlyHomeShows());
    }
};

TEST_F(ButtonPageRoundTrip, AfterAnyVisitTheOtherFamilysMouseShowsAsAfterAFreshStart) {
    const std::pair<std::string, std::string> pairs[] = {{"CORVANE Q3", "VESPRIL"}, {"VESPRIL", "TORQEN"}};
    for (const auto& [first, other] : pairs)
        ExpectEveryRouteLeavesNothing<TButtonPage>(
            ButtonPage, first, other, [this](const std::string& model) { OpenModel(model); },
            [this, model = first](Route route, const std::shared_ptr<sim::Emulator>& mouse) {
                Tour(model);
                LeaveBy(route, model, mouse);
            },
            Describe);
}
