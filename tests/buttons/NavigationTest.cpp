// Moving around the button page and leaving it: the page arrows and the
// wheel, the view and grid tabs, home and SETTINGS, and the grid's hint.
#include <vector>

#include "ButtonsFixture.h"
#include "controls/BitmapSlider.h"
#include "mouse/Unit8.h"
#include "shell/app/TrayWindow.h"
#include "support/Ui.h"

using namespace testsupport;

namespace {

class Navigation : public ButtonsFixture {
protected:
    // Every slot control's place and visibility.
    struct Look {
        vcl::TRect place;
        bool visible;
        bool operator==(const Look& o) const { return place == o.place && visible == o.visible; }
    };
    static std::vector<Look> Slots() {
        std::vector<Look> looks;
        for (int s = 0; s < 10; ++s)
            for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{Form2->SlotPicture(s), Form2->SlotIcon(s),
                                                                          Form2->SlotUpperLine(s), Form2->SlotLowerLine(s),
                                                                          Form2->SlotNameLabel(s)})
                looks.push_back({c->BoundsRect(), c->Visible});
        return looks;
    }
    static void Next() { Form2->Image126Click(nullptr); }
    static void Previous() { Form2->Image127Click(nullptr); }
    static void ExpectArrows(bool next, bool previous) {
        EXPECT_EQ(Form2->Image126->Visible, next);
        EXPECT_EQ(Form2->Image127->Visible, previous);
    }
};

}  // namespace

TEST_F(Navigation, TenCommandButtonsShiftByOneRowAndBack) {
    AddVespril();
    OpenPage();
    ASSERT_EQ(Form2->LastButtonPage, 1);
    const std::vector<Look> first = Slots();
    Next();
    const std::vector<Look> second = Slots();
    EXPECT_EQ(Form2->ButtonPage, 1);
    ExpectArrows(false, true);
    EXPECT_FALSE(Form2->Image130->Visible);
    EXPECT_FALSE(Form2->Image118->Visible);
    EXPECT_TRUE(Form2->Image125->Visible);
    EXPECT_FALSE(Form2->Label20->Visible);
    EXPECT_EQ(Form2->Image125->BoundsRect(), first[5 * 6].place);  // slot 9 where slot 6 was
    EXPECT_EQ(Form2->Image133->BoundsRect(), first[0].place);      // slot 3 where slot 0 was
    EXPECT_EQ(Form2->Label17->BoundsRect(), first[5 * 3 + 4].place);
    Next();
    EXPECT_EQ(Slots(), second);
    Previous();
    EXPECT_EQ(Slots(), first);
    EXPECT_EQ(Form2->ButtonPage, 0);
    ExpectArrows(true, false);
    Next();
    EXPECT_EQ(Slots(), second);
    // The tenth slot opens its own button.
    Form2->Image125Click(nullptr);
    EXPECT_EQ(Form2->EditSlot, 9);
    EXPECT_TRUE(Form2->Panel2->Visible);
}

TEST_F(Navigation, NineCommandButtonsHaveOnePage) {
    AddDravolk();
    OpenPage();
    ASSERT_EQ(Form2->LastButtonPage, 0);
    const std::vector<Look> first = Slots();
    bool handled = false;
    Form2->FormMouseWheelDown(nullptr, {}, {}, handled);
    Next();
    Previous();
    EXPECT_EQ(Slots(), first);
    EXPECT_EQ(Form2->ButtonPage, 0);
    Form2->Image130Click(nullptr);
    Form2->Label48Click(nullptr);
    ExpectArrows(false, false);
}

TEST_F(Navigation, MemoryImagePagesMoveByWholeScreens) {
    AddCorvane();
    OpenPage();
    ASSERT_EQ(Form2->LastButtonPage, 3);
    const std::string page0 = Form2->Image130->Picture->FileName();
    bool handled = false;
    Form2->FormMouseWheelDown(nullptr, {}, {}, handled);
    EXPECT_EQ(Form2->ButtonPage, 3);
    ExpectArrows(false, true);
    EXPECT_EQ(Form2->Image130->Picture->FileName(), DevicePicture("CORVANE Q3\\" + shell::LanguageIni().ReadString("CORVANE Q3-9", "Text", "") + ".png"));
    Next();
    EXPECT_EQ(Form2->ButtonPage, 3);
    Form2->FormMouseWheelUp(nullptr, {}, {}, handled);
    EXPECT_EQ(Form2->ButtonPage, 0);
    ExpectArrows(true, false);
    EXPECT_EQ(Form2->Image130->Picture->FileName(), page0);

    // With the edit page or the macro list open the wheel leaves the page alone.
    Form2->Image130Click(nullptr);
    Form2->FormMouseWheelDown(nullptr, {}, {}, handled);
    EXPECT_EQ(Form2->ButtonPage, 0);
    Form2->Label47Click(nullptr);
    Form2->FormMouseWheelDown(nullptr, {}, {}, handled);
    EXPECT_EQ(Form2->ButtonPage, 0);
}

TEST_F(Navigation, TheArrowsShowTheLastPageAfterCancelAndProfiles) {
    AddTorqen();
    OpenPage();
    ASSERT_EQ(Form2->LastButtonPage, 1);
    Next();
    EXPECT_EQ(Form2->ButtonPage, 1);
    ExpectArrows(false, true);
    for (void (TForm2::*leave)(vcl::TObject*) : {&TForm2::Label48Click, &TForm2::Label38Click, &TForm2::Image120Click}) {
        Form2->Image130Click(nullptr);
        ExpectArrows(false, false);
        EXPECT_FALSE(Form2->Image154->Visible);
        (Form2->*leave)(nullptr);
        ExpectArrows(false, true);
        EXPECT_TRUE(Form2->Image154->Visible);
        EXPECT_FALSE(Form2->Panel2->Visible);
        EXPECT_EQ(Form2->Label34->Caption(), "\\PROFILES\\");
    }
}

TEST_F(Navigation, AMouseReadAgainStartsOnItsFirstScreen) {
    for (bool vespril : {false, true}) {
        SCOPED_TRACE(vespril ? "VESPRIL" : "CORVANE Q3");
        Restart();
        if (vespril)
            AddVespril();
        else
            AddCorvane();
        OpenPage();
        const std::vector<Look> first = Slots();
        Next();
        ASSERT_NE(Form2->ButtonPage, 0);
        Reopen();
        EXPECT_EQ(Form2->ButtonPage, 0);
        ExpectArrows(true, false);
        EXPECT_EQ(Slots(), first);
    }
}

TEST_F(Navigation, HomeEndsTheEditPageFirst) {
    AddCorvane();
    OpenPage();
    Form2->Left = 50;
    Form2->Top = 20;
    Form2->Image130Click(nullptr);
    ASSERT_TRUE(Form2->Label48->Visible);
    Form2->Image143Click(nullptr);
    EXPECT_FALSE(Form2->Label48->Visible);
    EXPECT_TRUE(Form2->Label38->Visible);
    EXPECT_EQ(Form2->Label34->Caption(), "\\PROFILES\\");
    EXPECT_FALSE(Form2->EditPageOpen);
    EXPECT_FALSE(Form2->Visible);
    EXPECT_TRUE(HomePage->Visible);
    EXPECT_EQ(HomePage->Left, 50);
    EXPECT_EQ(HomePage->Top, 20);
}

// Home and SETTINGS close the X/Y panel first: the program, hidden to the
// tray, can still be ended from there. (One leave a run: the tray's Exit ends
// the application for good.)
struct LeaveBy {
    const char* what;
    void (TForm2::*leave)(vcl::TObject*);
    bool settings;
};
class LeavingWithThePanelOpen : public Navigation, public ::testing::WithParamInterface<LeaveBy> {};

TEST_P(LeavingWithThePanelOpen, ClosesItSoTheTrayCanEndTheProgram) {
    AddCorvane();
    OpenPage();
    TrayWindow = vcl::NewForm<TTrayWindow>();
    Form2->Image130Click(nullptr);
    Form2->FunctionGridSlider->SetValue(3);
    ClickCell(Form2->DrawGrid1, 1, 4);
    ASSERT_TRUE(Form2->Panel3->Visible);
    const uint8_t x = Form2->XYValues[0][0];
    Form2->XSlider->SetValue(6);
    (Form2->*GetParam().leave)(nullptr);
    EXPECT_FALSE(Form2->Panel3->Visible);
    EXPECT_EQ(Form2->XYValues[0][0], x);  // nothing stored
    EXPECT_FALSE(Form2->Visible);
    EXPECT_TRUE(GetParam().settings ? Form8->Visible : HomePage->Visible);
    TrayWindow->ExitClick(nullptr);
    EXPECT_TRUE(vcl::Application->Terminated());
    delete TrayWindow;
    TrayWindow = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Buttons, LeavingWithThePanelOpen,
                         ::testing::Values(LeaveBy{"home", &TForm2::Image143Click, false},
                                           LeaveBy{"settings", &TForm2::Label23Click, true}),
                         [](const ::testing::TestParamInfo<LeaveBy>& info) { return std::string(info.param.what); });

TEST_F(Navigation, SettingsCallsTheSettingsPageByFamily) {
    struct Case {
        const char* what;
        bool memory;
        int loaded;
    } cases[] = {{"not loaded", true, 0}, {"memory-image", true, 1}, {"command", false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        auto dravolk = c.memory ? nullptr : AddDravolk();
        if (c.memory) AddCorvane();
        OpenPage();
        if (dravolk) dravolk->SetSettingsByte(0x80);  // left-handed
        ASSERT_NE(Form8, nullptr);
        Form8->Loaded = c.loaded;
        Form8->Timer1->Enabled = false;
        Form8->Label15->Caption = "";  // the hand's text
        Form2->Image130Click(nullptr);
        Form2->Label23Click(nullptr);
        EXPECT_FALSE(Form2->Visible);
        EXPECT_TRUE(Form8->Visible);
        EXPECT_FALSE(Form2->Panel2->Visible);
        EXPECT_EQ(Form8->Timer1->Enabled, c.loaded == 0);
        EXPECT_EQ(Form8->Label15->Caption().empty(), c.memory || c.loaded == 0);
    }
}

TEST_F(Navigation, MacrosFindsTheMacroACommandButtonRuns) {
    auto mouse = AddDravolk();
    OpenPage();
    // Slot 1 runs the macro of slot 7.
    Form2->Macros[7] = mouse::Struct_Macro{4, "Fire", 3};
    Form2->Profiles[0].MapFlag[1] = 128;
    Form2->Profiles[0].MapAddress[1] = Form2->MacroDataAddress[7];
    Form2->DrawCommandModelButtons(0);
    Form2->Image137Click(nullptr);
    EXPECT_TRUE(Form2->DrawGrid2->Visible);
    EXPECT_TRUE(Form2->MacroAssignMode);
    EXPECT_EQ(Form2->OpeningMacro, 7);
    EXPECT_EQ(Form2->MacroGridCell[0], 2);
    EXPECT_EQ(Form2->MacroGridCell[1], 1);
    EXPECT_EQ(Form2->DrawGrid2->TopRow, 1);
    EXPECT_EQ(Form2->DrawGrid2->Row, 2);
    EXPECT_EQ(Form2->DrawGrid2->Col, 1);
    EXPECT_EQ(Form2->MacroGridSlider->GetValue(), 1);
}

TEST_F(Navigation, TheVesprilHintFollowsTheCellUnderThePointer) {
    AddVespril();
    OpenPage();
    Form2->Image130Click(nullptr);
    Form2->Label21Click(nullptr);
    vcl::TDrawGrid* grid = Form2->DrawGrid1;
    grid->TopRow = 0;
    const vcl::TRect cell = grid->CellRect(1, 0);
    Form2->DrawGrid1MouseMove(nullptr, {}, cell.Left + 10, cell.Top + 10);
    const std::string hint = Form2->KeyNames[size_t(Form2->FunctionCells[1][0])];
    EXPECT_EQ(grid->Hint(), hint);
    EXPECT_EQ(Form2->HoverCell[0], 1);
    grid->Hint = "kept";
    Form2->DrawGrid1MouseMove(nullptr, {}, cell.Left + 150, cell.Top + 150);  // the same cell
    EXPECT_EQ(grid->Hint(), "kept");
    Form2->DrawGrid1MouseMove(nullptr, {}, cell.Right + 5, cell.Top + 10);
    EXPECT_EQ(grid->Hint(), Form2->KeyNames[size_t(Form2->FunctionCells[2][0])]);
}

TEST_F(Navigation, HoverLightsLabelsButKeepsTheCurrentTab) {
    AddDravolk();
    OpenPage();
    Enter(Form2->Label23);
    EXPECT_EQ(Form2->Label23->Font->Color, vcl::clWhite);
    EXPECT_EQ(Form2->Label23->Font->Style, vcl::fsBold);
    Leave(Form2->Label23);
    EXPECT_EQ(Form2->Label23->Font->Style, 0);
    const vcl::TColor current = Form2->Label38->Font->Color;
    Enter(Form2->Label38);
    EXPECT_EQ(Form2->Label38->Font->Color, current);
    Enter(Form2->Image126);
    EXPECT_EQ(Form2->Image126->Picture->FileName(), DevicePicture("BAR-2-down.png"));
    Leave(Form2->Image126);
    EXPECT_EQ(Form2->Image126->Picture->FileName(), DevicePicture("BAR-1-down.png"));
}
