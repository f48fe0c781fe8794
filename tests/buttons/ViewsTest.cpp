// The button page's three views: each shows its own controls and none of
// another view or of the model shown before, and a button is written only
// from the edit page the user opened.
#include <string>
#include <vector>

#include "ButtonsFixture.h"
#include "controls/BitmapSlider.h"
#include "support/Ui.h"

using namespace testsupport;

namespace {

class Views : public ButtonsFixture {
protected:
    // The controls only the edit page shows (KEY MAPPING aside: not every
    // model has it).
    static std::vector<vcl::TControl*> EditPageControls() {
        return {ButtonPage->FunctionGridTab, ButtonPage->MacroGridTab, ButtonPage->SaveButton,
                ButtonPage->DefaultButton, ButtonPage->EditCancelButton};
    }
    static std::vector<vcl::TControl*> SlotControls() {
        std::vector<vcl::TControl*> controls;
        for (int s = 0; s < 9; ++s)
            for (vcl::TControl* c :
                 std::initializer_list<vcl::TControl*>{ButtonPage->SlotPicture(s), ButtonPage->SlotIcon(s),
                                                       ButtonPage->SlotUpperLine(s), ButtonPage->SlotLowerLine(s)})
                controls.push_back(c);
        return controls;
    }
    static std::vector<vcl::TControl*> ProfileTabs() {
        std::vector<vcl::TControl*> tabs;
        for (int p = 0; p < 5; ++p) tabs.push_back(ButtonPage->ProfileTab(p));
        return tabs;
    }
    // Which of the controls show, as "1" and "0" in their order.
    static std::string Shown(const std::vector<vcl::TControl*>& controls) {
        std::string shown;
        for (vcl::TControl* c : controls) shown += c->Visible ? '1' : '0';
        return shown;
    }
    static std::string All(const std::vector<vcl::TControl*>& controls, bool shown) {
        return std::string(controls.size(), shown ? '1' : '0');
    }
    static bool HasKeyMapping(const std::string& model) { return model != "DRAVOLK"; }

    // What each view shows and hides, for the page's model.
    void ExpectProfileView(const std::string& model) {
        EXPECT_EQ(Shown(EditPageControls()), All(EditPageControls(), false));
        EXPECT_FALSE(ButtonPage->KeyGridTab->Visible);
        EXPECT_FALSE(ButtonPage->MacroListCancelButton->Visible);
        EXPECT_FALSE(ButtonPage->GridPanel->Visible);
        EXPECT_TRUE(ButtonPage->ProfileDefaultButton->Visible);
        EXPECT_EQ(Shown(SlotControls()), All(SlotControls(), true));
        EXPECT_EQ(Shown(ProfileTabs()), "11111");
        EXPECT_EQ(ButtonPage->NextPageArrow->Visible, model != "DRAVOLK");  // one page only
    }
    void ExpectEditPage(const std::string& model) {
        EXPECT_EQ(Shown(EditPageControls()), All(EditPageControls(), true));
        EXPECT_EQ(ButtonPage->KeyGridTab->Visible, HasKeyMapping(model));
        EXPECT_FALSE(ButtonPage->MacroListCancelButton->Visible);
        EXPECT_FALSE(ButtonPage->ProfileDefaultButton->Visible);
        EXPECT_EQ(Shown(SlotControls()), All(SlotControls(), false));
        EXPECT_EQ(Shown({ButtonPage->NextPageArrow, ButtonPage->PreviousPageArrow, ButtonPage->PageScrollTrack}),
                  "000");
    }
    void ExpectMacroList() {
        EXPECT_EQ(Shown(EditPageControls()), All(EditPageControls(), false));
        EXPECT_FALSE(ButtonPage->KeyGridTab->Visible);
        EXPECT_TRUE(ButtonPage->MacroListCancelButton->Visible);
        EXPECT_FALSE(ButtonPage->ProfileDefaultButton->Visible);
        EXPECT_EQ(Shown({ButtonPage->FunctionGrid, ButtonPage->MacroGrid, ButtonPage->KeyGrid}), "010");
        EXPECT_EQ(Shown({ButtonPage->FunctionGridSlider, ButtonPage->MacroGridSlider, ButtonPage->KeyGridSlider}),
                  "010");
        EXPECT_EQ(Shown(SlotControls()), All(SlotControls(), false));
        EXPECT_EQ(Shown(ProfileTabs()), "00000");
        EXPECT_EQ(Shown({ButtonPage->NextPageArrow, ButtonPage->PreviousPageArrow, ButtonPage->PageScrollTrack}),
                  "000");
    }
};

}  // namespace

TEST_F(Views, EachViewShowsItsOwnControlsAcrossModels) {
    // One page for all four mice, in turn and back, as the home page opens them.
    AddVespril();
    AddCorvane();
    AddDravolk();
    AddTorqen();
    for (const char* model : {"VESPRIL", "CORVANE Q3", "DRAVOLK", "VESPRIL", "TORQEN", "CORVANE Q3"}) {
        SCOPED_TRACE(model);
        OpenModel(model);
        ExpectProfileView(model);
        ButtonPage->MacroTabClick(nullptr);  // MACRO
        ExpectMacroList();
        ButtonPage->ProfilesTabClick(nullptr);  // PROFILES
        ExpectProfileView(model);
        ButtonPage->Slot2Click(nullptr);  // the third slot's edit page
        ExpectEditPage(model);
        ButtonPage->MacroTabClick(nullptr);  // MACRO straight from the edit page
        ExpectMacroList();
        ButtonPage->Slot0Click(nullptr);
        ButtonPage->EditCancelClick(nullptr);  // its CANCEL
        ExpectProfileView(model);
        ButtonPage->Slot0Click(nullptr);
        ButtonPage->BackClick(nullptr);  // back
        ExpectProfileView(model);
        // The macro editor opened from the macro list and left again.
        ButtonPage->MacroTabClick(nullptr);
        DoubleClick(ButtonPage->MacroGrid, CellCentre(ButtonPage->MacroGrid, 0, 0));
        ASSERT_TRUE(MouseMacroEditor->Visible);
        MouseMacroEditor->CancelClick(nullptr);  // its CANCEL
        ASSERT_TRUE(ButtonPage->Visible);
        ExpectMacroList();
        ButtonPage->ProfilesTabClick(nullptr);
        // The grid tabs stand apart, laid out for the model.
        ButtonPage->Slot0Click(nullptr);
        std::vector<vcl::TControl*> tabs = {ButtonPage->FunctionGridTab, ButtonPage->MacroGridTab};
        if (HasKeyMapping(model)) tabs.push_back(ButtonPage->KeyGridTab);
        for (size_t a = 0; a < tabs.size(); ++a)
            for (size_t b = a + 1; b < tabs.size(); ++b) {
                const vcl::TRect x = tabs[a]->BoundsRect(), y = tabs[b]->BoundsRect();
                EXPECT_TRUE(x.Right <= y.Left || y.Right <= x.Left) << tabs[a]->Left << " and " << tabs[b]->Left;
            }
        ButtonPage->EditCancelClick(nullptr);
    }
}

TEST_F(Views, TheCommandModelsSecondPageShowsItsSlotsInEveryView) {
    AddVespril();
    OpenPage();
    ButtonPage->NextPageClick(nullptr);  // next page: slots 3 to 9
    EXPECT_EQ(
        Shown({ButtonPage->Slot0Picture, ButtonPage->Slot0Cover, ButtonPage->Slot9Picture, ButtonPage->Slot9Icon}),
        "0011");
    ButtonPage->MacroTabClick(nullptr);
    EXPECT_EQ(Shown({ButtonPage->Slot9Picture, ButtonPage->Slot9Icon, ButtonPage->Slot9UpperLine,
                     ButtonPage->Slot9LowerLine}),
              "0000");
    ButtonPage->ProfilesTabClick(nullptr);
    EXPECT_EQ(
        Shown({ButtonPage->Slot0Picture, ButtonPage->Slot0Cover, ButtonPage->Slot9Picture, ButtonPage->Slot9Icon}),
        "0011");
    EXPECT_EQ(Shown({ButtonPage->NextPageArrow, ButtonPage->PreviousPageArrow}), "01");
}

TEST_F(Views, AGridDoubleClickOutsideTheEditPageWritesNothing) {
    auto mouse = AddVespril();
    OpenPage();
    ButtonPage->MacroTabClick(nullptr);  // MACRO: the macro browser
    ASSERT_FALSE(ButtonPage->KeyGridTab->Visible);
    const auto before = mouse->Memory();
    backend.Log().Clear();
    // Even should KEY MAPPING's or a grid's handler be reached here, the key
    // or function grid does not open and a double click stores nothing.
    ButtonPage->KeyGridTabClick(nullptr);
    EXPECT_FALSE(ButtonPage->KeyGrid->Visible);
    ExpectMacroList();
    ButtonPage->KeyGridDblClick(nullptr);
    ButtonPage->FunctionGridDblClick(nullptr);
    ButtonPage->SaveClick(nullptr);
    ButtonPage->DefaultClick(nullptr);
    EXPECT_EQ(SetsStartingWith({}), 0);
    EXPECT_EQ(mouse->Memory(), before);
    ExpectMacroList();

    // On the profile view after a SAVE the same.
    ButtonPage->ProfilesTabClick(nullptr);
    ButtonPage->Slot0Click(nullptr);
    ButtonPage->SaveClick(nullptr);
    backend.Log().Clear();
    ButtonPage->FunctionGridDblClick(nullptr);
    EXPECT_EQ(SetsStartingWith({}), 0);
    ExpectProfileView("VESPRIL");
}

TEST_F(Views, AnotherMouseOpensWithoutTheButtonSavedOnTheMouseBefore) {
    AddVespril();
    AddTorqen();
    OpenModel("TORQEN");
    ButtonPage->Slot3Click(nullptr);
    ClickCell(ButtonPage->FunctionGrid, 1, 1);
    ButtonPage->SaveClick(nullptr);
    ASSERT_EQ(ButtonPage->Breadcrumb->Caption(), "\\PROFILES\\Back");
    OpenModel("VESPRIL");
    EXPECT_EQ(ButtonPage->Breadcrumb->Caption(), "\\PROFILES\\...");
}

TEST_F(Views, TheBreadcrumbNamesTheOpenedButtonOfTheModelOnScreen) {
    AddVespril();
    AddTorqen();
    struct Case {
        const char* model;
        void (TButtonPage::*slot)(vcl::TObject*);
        bool nextPage;
        const char* name;
    } cases[] = {
        {"VESPRIL", &TButtonPage::Slot1Click, false, "WC"},
        {"TORQEN", &TButtonPage::Slot3Click, false, "Back"},
        {"TORQEN", &TButtonPage::Slot5Click, false, "Tilt left"},
        {"TORQEN", &TButtonPage::Slot6Click, true, "Profile button"},
        {"VESPRIL", &TButtonPage::Slot8Click, false, "TR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenModel(c.model);
        if (c.nextPage) ButtonPage->NextPageClick(nullptr);
        (ButtonPage->*c.slot)(nullptr);
        EXPECT_EQ(ButtonPage->Breadcrumb->Caption(), "\\PROFILES\\" + std::string(c.name) + "\\BASIC");
        ButtonPage->EditCancelClick(nullptr);
        if (c.nextPage) ButtonPage->PreviousPageClick(nullptr);
    }
}
