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
        return {Form2->Label21, Form2->Label22, Form2->Label39, Form2->Label40, Form2->Label48};
    }
    static std::vector<vcl::TControl*> SlotControls() {
        std::vector<vcl::TControl*> controls;
        for (int s = 0; s < 9; ++s)
            for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{Form2->SlotPicture(s), Form2->SlotIcon(s),
                                                                          Form2->SlotUpperLine(s), Form2->SlotLowerLine(s)})
                controls.push_back(c);
        return controls;
    }
    static std::vector<vcl::TControl*> ProfileTabs() {
        std::vector<vcl::TControl*> tabs;
        for (int p = 0; p < 5; ++p) tabs.push_back(Form2->ProfileTab(p));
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
        EXPECT_FALSE(Form2->Label41->Visible);
        EXPECT_FALSE(Form2->Label49->Visible);
        EXPECT_FALSE(Form2->Panel2->Visible);
        EXPECT_TRUE(Form2->Label36->Visible);
        EXPECT_EQ(Shown(SlotControls()), All(SlotControls(), true));
        EXPECT_EQ(Shown(ProfileTabs()), "11111");
        EXPECT_EQ(Form2->Image126->Visible, model != "DRAVOLK");  // one page only
    }
    void ExpectEditPage(const std::string& model) {
        EXPECT_EQ(Shown(EditPageControls()), All(EditPageControls(), true));
        EXPECT_EQ(Form2->Label41->Visible, HasKeyMapping(model));
        EXPECT_FALSE(Form2->Label49->Visible);
        EXPECT_FALSE(Form2->Label36->Visible);
        EXPECT_EQ(Shown(SlotControls()), All(SlotControls(), false));
        EXPECT_EQ(Shown({Form2->Image126, Form2->Image127, Form2->Image154}), "000");
    }
    void ExpectMacroList() {
        EXPECT_EQ(Shown(EditPageControls()), All(EditPageControls(), false));
        EXPECT_FALSE(Form2->Label41->Visible);
        EXPECT_TRUE(Form2->Label49->Visible);
        EXPECT_FALSE(Form2->Label36->Visible);
        EXPECT_EQ(Shown({Form2->DrawGrid1, Form2->DrawGrid2, Form2->DrawGrid3}), "010");
        EXPECT_EQ(Shown({Form2->FunctionGridSlider, Form2->MacroGridSlider, Form2->KeyGridSlider}), "010");
        EXPECT_EQ(Shown(SlotControls()), All(SlotControls(), false));
        EXPECT_EQ(Shown(ProfileTabs()), "00000");
        EXPECT_EQ(Shown({Form2->Image126, Form2->Image127, Form2->Image154}), "000");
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
        Form2->Label47Click(nullptr);  // MACRO
        ExpectMacroList();
        Form2->Label38Click(nullptr);  // PROFILES
        ExpectProfileView(model);
        Form2->Image131Click(nullptr);  // the third slot's edit page
        ExpectEditPage(model);
        Form2->Label47Click(nullptr);  // MACRO straight from the edit page
        ExpectMacroList();
        Form2->Image130Click(nullptr);
        Form2->Label48Click(nullptr);  // its CANCEL
        ExpectProfileView(model);
        Form2->Image130Click(nullptr);
        Form2->Image120Click(nullptr);  // back
        ExpectProfileView(model);
        // The macro editor opened from the macro list and left again.
        Form2->Label47Click(nullptr);
        DoubleClick(Form2->DrawGrid2, CellCentre(Form2->DrawGrid2, 0, 0));
        ASSERT_TRUE(Form1->Visible);
        Form1->Label18Click(nullptr);  // its CANCEL
        ASSERT_TRUE(Form2->Visible);
        ExpectMacroList();
        Form2->Label38Click(nullptr);
        // The grid tabs stand apart, laid out for the model.
        Form2->Image130Click(nullptr);
        std::vector<vcl::TControl*> tabs = {Form2->Label21, Form2->Label22};
        if (HasKeyMapping(model)) tabs.push_back(Form2->Label41);
        for (size_t a = 0; a < tabs.size(); ++a)
            for (size_t b = a + 1; b < tabs.size(); ++b) {
                const vcl::TRect x = tabs[a]->BoundsRect(), y = tabs[b]->BoundsRect();
                EXPECT_TRUE(x.Right <= y.Left || y.Right <= x.Left) << tabs[a]->Left << " and " << tabs[b]->Left;
            }
        Form2->Label48Click(nullptr);
    }
}

TEST_F(Views, TheCommandModelsSecondPageShowsItsSlotsInEveryView) {
    AddVespril();
    OpenPage();
    Form2->Image126Click(nullptr);  // next page: slots 3 to 9
    EXPECT_EQ(Shown({Form2->Image130, Form2->Image118, Form2->Image125, Form2->Image111}), "0011");
    Form2->Label47Click(nullptr);
    EXPECT_EQ(Shown({Form2->Image125, Form2->Image111, Form2->Label33, Form2->Label10}), "0000");
    Form2->Label38Click(nullptr);
    EXPECT_EQ(Shown({Form2->Image130, Form2->Image118, Form2->Image125, Form2->Image111}), "0011");
    EXPECT_EQ(Shown({Form2->Image126, Form2->Image127}), "01");
}

TEST_F(Views, AGridDoubleClickOutsideTheEditPageWritesNothing) {
    auto mouse = AddVespril();
    OpenPage();
    Form2->Label47Click(nullptr);  // MACRO: the macro browser
    ASSERT_FALSE(Form2->Label41->Visible);
    const auto before = mouse->Memory();
    backend.Log().Clear();
    // Even should KEY MAPPING's or a grid's handler be reached here, the key
    // or function grid does not open and a double click stores nothing.
    Form2->Label41Click(nullptr);
    EXPECT_FALSE(Form2->DrawGrid3->Visible);
    ExpectMacroList();
    Form2->DrawGrid3DblClick(nullptr);
    Form2->DrawGrid1DblClick(nullptr);
    Form2->Label39Click(nullptr);
    Form2->Label40Click(nullptr);
    EXPECT_EQ(SetsStartingWith({}), 0);
    EXPECT_EQ(mouse->Memory(), before);
    ExpectMacroList();

    // On the profile view after a SAVE the same.
    Form2->Label38Click(nullptr);
    Form2->Image130Click(nullptr);
    Form2->Label39Click(nullptr);
    backend.Log().Clear();
    Form2->DrawGrid1DblClick(nullptr);
    EXPECT_EQ(SetsStartingWith({}), 0);
    ExpectProfileView("VESPRIL");
}

TEST_F(Views, TheBreadcrumbNamesTheOpenedButtonOfTheModelOnScreen) {
    AddVespril();
    AddTorqen();
    struct Case {
        const char* model;
        void (TForm2::*slot)(vcl::TObject*);
        bool nextPage;
        const char* name;
    } cases[] = {
        {"VESPRIL", &TForm2::Image137Click, false, "WC"},
        {"TORQEN", &TForm2::Image133Click, false, "Back"},
        {"TORQEN", &TForm2::Image135Click, false, "Tilt left"},
        {"TORQEN", &TForm2::Image134Click, true, "Profile button"},
        {"VESPRIL", &TForm2::Image136Click, false, "TR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenModel(c.model);
        if (c.nextPage) Form2->Image126Click(nullptr);
        (Form2->*c.slot)(nullptr);
        EXPECT_EQ(Form2->Label34->Caption(), "\\PROFILES\\" + std::string(c.name) + "\\BASIC");
        Form2->Label48Click(nullptr);
        if (c.nextPage) Form2->Image127Click(nullptr);
    }
}
