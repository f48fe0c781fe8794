// Moving around the button page and leaving it: the page arrows and the
// wheel, the view and grid tabs, home and SETTINGS, and the grid's hint.
#include <vector>

#include "ButtonsFixture.h"
#include "controls/BitmapSlider.h"
#include "mouse/settings/MouseSettingsPage.h"
#include "shell/app/TrayWindow.h"
#include "support/Ui.h"

using namespace testsupport;

namespace {

// Compares the page before and after a move as a whole: Slots takes a snapshot of place and
// visibility, and two snapshots are equal only when no slot control differs. It does not see
// pictures, so tests of the memory-image family look at file names too.
class Navigation : public ButtonsFixture {
protected:
    // Every slot control's place and visibility.
    struct Look {
        vcl::TRect place;
        bool visible;
        // Needed so that EXPECT_EQ can compare whole vectors of looks.
        bool operator==(const Look& o) const { return place == o.place && visible == o.visible; }
    };
    // Five entries a slot, in the order picture, icon, upper line, lower line, name label. Entry 5
    // * s + k is therefore control k of slot s; the tests index the snapshot this way, so a change
    // of order here has to be followed there.
    static std::vector<Look> Slots() {
        std::vector<Look> looks;
        for (int s = 0; s < 10; ++s)
            for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
                     ButtonPage->SlotPicture(s), ButtonPage->SlotIcon(s), ButtonPage->SlotUpperLine(s),
                     ButtonPage->SlotLowerLine(s), ButtonPage->SlotNameLabel(s)})
                looks.push_back({c->BoundsRect(), c->Visible});
        return looks;
    }
    static void Next() { ButtonPage->NextPageClick(nullptr); }
    static void Previous() { ButtonPage->PreviousPageClick(nullptr); }
    static void ExpectArrows(bool next, bool previous) {
        EXPECT_EQ(ButtonPage->NextPageArrow->Visible, next);
        EXPECT_EQ(ButtonPage->PreviousPageArrow->Visible, previous);
    }
};

}  // namespace

// A command model moves the slot controls themselves: on the second page each row takes the place
// of the row above, and the first row is hidden.
TEST_F(Navigation, TenCommandButtonsShiftByOneRowAndBack) {
    AddVespril();
    OpenPage();
    ASSERT_EQ(ButtonPage->LastButtonPage, 1);
    const std::vector<Look> first = Slots();
    Next();
    const std::vector<Look> second = Slots();
    EXPECT_EQ(ButtonPage->ShownButtonPage, 1);
    ExpectArrows(false, true);
    EXPECT_FALSE(ButtonPage->Slot0Picture->Visible);
    EXPECT_FALSE(ButtonPage->Slot0Cover->Visible);
    EXPECT_TRUE(ButtonPage->Slot9Picture->Visible);
    EXPECT_FALSE(ButtonPage->Slot9NameLabel->Visible);
    // Entry 5 * 6 is the picture of slot 6. Below, entry 5 * 3 + 4 is the name label of slot 3,
    // whose place slot 6 takes.
    EXPECT_EQ(ButtonPage->Slot9Picture->BoundsRect(), first[5 * 6].place);  // slot 9 where slot 6 was
    EXPECT_EQ(ButtonPage->Slot3Picture->BoundsRect(), first[0].place);      // slot 3 where slot 0 was
    EXPECT_EQ(ButtonPage->Slot6NameLabel->BoundsRect(), first[5 * 3 + 4].place);
    // On the last page a further step must not shift the controls again.
    Next();
    EXPECT_EQ(Slots(), second);
    Previous();
    EXPECT_EQ(Slots(), first);
    EXPECT_EQ(ButtonPage->ShownButtonPage, 0);
    ExpectArrows(true, false);
    // Going forward a second time gives the same places, so the shifts do not add up over a round
    // trip.
    Next();
    EXPECT_EQ(Slots(), second);
    // The tenth slot opens its own button.
    ButtonPage->Slot9Click(nullptr);
    // A moved slot keeps its number: the control shown where slot 6 was still edits button 9.
    EXPECT_EQ(ButtonPage->EditSlot, 9);
    EXPECT_TRUE(ButtonPage->GridPanel->Visible);
}

// With a single page the wheel and both arrow handlers must leave everything in place, although
// the handlers are called directly here and not through a visible arrow.
TEST_F(Navigation, NineCommandButtonsHaveOnePage) {
    AddDravolk();
    OpenPage();
    ASSERT_EQ(ButtonPage->LastButtonPage, 0);
    const std::vector<Look> first = Slots();
    bool handled = false;
    ButtonPage->FormMouseWheelDown(nullptr, {}, {}, handled);
    Next();
    Previous();
    EXPECT_EQ(Slots(), first);
    EXPECT_EQ(ButtonPage->ShownButtonPage, 0);
    // Leaving the edit page brings the arrows back only where there is a page to go to, so with
    // nine buttons both stay hidden.
    ButtonPage->Slot0Click(nullptr);
    ButtonPage->EditCancelClick(nullptr);
    ExpectArrows(false, false);
}

// This family keeps its slot controls and gives them other buttons. The move goes from page 0 to
// page 3 at once, and slot 0 then shows the picture of section 9, three buttons for each page
// number.
TEST_F(Navigation, MemoryImagePagesMoveByWholeScreens) {
    AddCorvane();
    OpenPage();
    ASSERT_EQ(ButtonPage->LastButtonPage, 3);
    // Kept to prove that the way back restores the picture and not just the page number.
    const std::string page0 = ButtonPage->Slot0Picture->Picture->FileName();
    bool handled = false;
    ButtonPage->FormMouseWheelDown(nullptr, {}, {}, handled);
    EXPECT_EQ(ButtonPage->ShownButtonPage, 3);
    ExpectArrows(false, true);
    EXPECT_EQ(ButtonPage->Slot0Picture->Picture->FileName(),
              DevicePicture("CORVANE Q3\\" + shell::LanguageIni().ReadString("CORVANE Q3-9", "Text", "") + ".png"));
    Next();
    EXPECT_EQ(ButtonPage->ShownButtonPage, 3);
    ButtonPage->FormMouseWheelUp(nullptr, {}, {}, handled);
    EXPECT_EQ(ButtonPage->ShownButtonPage, 0);
    ExpectArrows(true, false);
    EXPECT_EQ(ButtonPage->Slot0Picture->Picture->FileName(), page0);

    // With the edit page or the macro list open the wheel leaves the page alone.
    ButtonPage->Slot0Click(nullptr);
    ButtonPage->FormMouseWheelDown(nullptr, {}, {}, handled);
    EXPECT_EQ(ButtonPage->ShownButtonPage, 0);
    ButtonPage->MacroTabClick(nullptr);
    ButtonPage->FormMouseWheelDown(nullptr, {}, {}, handled);
    EXPECT_EQ(ButtonPage->ShownButtonPage, 0);
}

// The edit page hides arrows and track without forgetting the page. Each way out has to bring back
// the arrows of page 1, not those of the first page.
TEST_F(Navigation, TheArrowsShowTheLastPageAfterCancelAndProfiles) {
    AddTorqen();
    OpenPage();
    ASSERT_EQ(ButtonPage->LastButtonPage, 1);
    Next();
    EXPECT_EQ(ButtonPage->ShownButtonPage, 1);
    ExpectArrows(false, true);
    // The rounds build on each other: every exit must leave the profiles view in order, or the
    // next click on slot 0 starts from a wrong state.
    for (void (TButtonPage::*leave)(vcl::TObject*) :
         {&TButtonPage::EditCancelClick, &TButtonPage::ProfilesTabClick, &TButtonPage::BackClick}) {
        ButtonPage->Slot0Click(nullptr);
        ExpectArrows(false, false);
        EXPECT_FALSE(ButtonPage->PageScrollTrack->Visible);
        (ButtonPage->*leave)(nullptr);
        ExpectArrows(false, true);
        EXPECT_TRUE(ButtonPage->PageScrollTrack->Visible);
        EXPECT_FALSE(ButtonPage->GridPanel->Visible);
        EXPECT_EQ(ButtonPage->Breadcrumb->Caption(), "\\PROFILES\\");
    }
}

// Both families are run because they turn pages differently: shifted controls have to return to
// their places, and replaced buttons to the first ones.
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
        // Without this the test would pass on a page that had never moved.
        ASSERT_NE(ButtonPage->ShownButtonPage, 0);
        Reopen();
        EXPECT_EQ(ButtonPage->ShownButtonPage, 0);
        ExpectArrows(true, false);
        EXPECT_EQ(Slots(), first);
    }
}

TEST_F(Navigation, HomeEndsTheEditPageFirst) {
    AddCorvane();
    OpenPage();
    // A place unlike the default shows that the home page opens where the button page stood.
    ButtonPage->Left = 50;
    ButtonPage->Top = 20;
    ButtonPage->Slot0Click(nullptr);
    ASSERT_TRUE(ButtonPage->EditCancelButton->Visible);
    ButtonPage->HomeClick(nullptr);
    EXPECT_FALSE(ButtonPage->EditCancelButton->Visible);
    EXPECT_TRUE(ButtonPage->ProfilesTab->Visible);
    EXPECT_EQ(ButtonPage->Breadcrumb->Caption(), "\\PROFILES\\");
    EXPECT_FALSE(ButtonPage->EditPageOpen);
    EXPECT_FALSE(ButtonPage->Visible);
    EXPECT_TRUE(HomePage->Visible);
    EXPECT_EQ(HomePage->Left, 50);
    EXPECT_EQ(HomePage->Top, 20);
}

// Home and SETTINGS close the X/Y panel first: the program, hidden to the
// tray, can still be ended from there. (One leave a run: the tray's Exit ends
// the application for good.)
struct LeaveBy {
    // One way of leaving: the handler to call and which page must show afterwards, SETTINGS or
    // home. The text names the test.
    const char* what;
    void (TButtonPage::*leave)(vcl::TObject*);
    bool settings;
};
class LeavingWithThePanelOpen : public Navigation, public ::testing::WithParamInterface<LeaveBy> {};

TEST_P(LeavingWithThePanelOpen, ClosesItSoTheTrayCanEndTheProgram) {
    AddCorvane();
    OpenPage();
    // The tray window is a global the fixture does not set up here, so the test creates it and at
    // the end deletes it and clears the pointer, which would otherwise dangle.
    TrayWindow = vcl::NewForm<TTrayWindow>();
    ButtonPage->Slot0Click(nullptr);
    // The slider scrolls row 4 into view before the click. Column 1 of row 4 is item 4 * 3 + 1 =
    // 13, the X/Y function that opens the parameter panel.
    ButtonPage->FunctionGridSlider->SetValue(3);
    ClickCell(ButtonPage->FunctionGrid, 1, 4);
    ASSERT_TRUE(ButtonPage->ParameterPanel->Visible);
    // The stored value is noted before the slider moves; leaving must drop the slider's value like
    // a cancel.
    const uint8_t x = ButtonPage->XYValues[0][0];
    ButtonPage->XSlider->SetValue(6);
    (ButtonPage->*GetParam().leave)(nullptr);
    EXPECT_FALSE(ButtonPage->ParameterPanel->Visible);
    EXPECT_EQ(ButtonPage->XYValues[0][0], x);  // nothing stored
    EXPECT_FALSE(ButtonPage->Visible);
    EXPECT_TRUE(GetParam().settings ? MouseSettingsPage->Visible : HomePage->Visible);
    TrayWindow->ExitClick(nullptr);
    EXPECT_TRUE(vcl::Application->Terminated());
    delete TrayWindow;
    TrayWindow = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Buttons, LeavingWithThePanelOpen,
                         ::testing::Values(LeaveBy{"home", &TButtonPage::HomeClick, false},
                                           LeaveBy{"settings", &TButtonPage::SettingsTabClick, true}),
                         [](const ::testing::TestParamInfo<LeaveBy>& info) { return std::string(info.param.what); });

// A settings page not yet loaded gets its timer started and reads the mouse by itself later. A
// loaded one keeps the timer off, and for a command model the click itself refreshes the hand's
// text.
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
        // Set after the page has opened, so the button page's own reading cannot have seen it.
        if (dravolk) dravolk->SetSettingsByte(0x80);  // left-handed
        ASSERT_NE(MouseSettingsPage, nullptr);
        // The state is forced by hand: the timer is off and the text empty, so whatever is found
        // afterwards comes from the click.
        MouseSettingsPage->Loaded = c.loaded;
        MouseSettingsPage->LoadTimer->Enabled = false;
        MouseSettingsPage->Tile5SecondLine->Caption = "";  // the hand's text
        ButtonPage->Slot0Click(nullptr);
        ButtonPage->SettingsTabClick(nullptr);
        EXPECT_FALSE(ButtonPage->Visible);
        EXPECT_TRUE(MouseSettingsPage->Visible);
        EXPECT_FALSE(ButtonPage->GridPanel->Visible);
        EXPECT_EQ(MouseSettingsPage->LoadTimer->Enabled, c.loaded == 0);
        // Only the loaded command model has text here; in the other two cases it stays empty.
        EXPECT_EQ(MouseSettingsPage->Tile5SecondLine->Caption().empty(), c.memory || c.loaded == 0);
    }
}

// The button holds no macro number, just the start address of a stream. The click has to find the
// slot with that address, open the macro grid instead of the function grid and scroll to the
// macro.
TEST_F(Navigation, MacrosFindsTheMacroACommandButtonRuns) {
    auto mouse = AddDravolk();
    OpenPage();
    // Slot 1 runs the macro of slot 7.
    ButtonPage->Macros[7] = mouse::Struct_Macro{4, "Fire", 3};
    ButtonPage->Profiles[0].MapFlag[1] = 128;
    ButtonPage->Profiles[0].MapAddress[1] = ButtonPage->MacroDataAddress[7];
    // The profile was changed in the page's tables only, so the slots are drawn again before the
    // click.
    EXPECT_TRUE(ButtonPage->DrawCommandModelButtons(0).WentThrough());
    ButtonPage->Slot1Click(nullptr);
    EXPECT_TRUE(ButtonPage->MacroGrid->Visible);
    EXPECT_TRUE(ButtonPage->MacroAssignMode);
    EXPECT_EQ(ButtonPage->OpeningMacro, 7);
    // Macro 7 is 2 * 3 + 1, hence row 2 and column 1; MacroGridCell holds the row first. With row
    // 1 on top it is the second row in view, and the slider has to agree with TopRow.
    EXPECT_EQ(ButtonPage->MacroGridCell[0], 2);
    EXPECT_EQ(ButtonPage->MacroGridCell[1], 1);
    EXPECT_EQ(ButtonPage->MacroGrid->TopRow, 1);
    EXPECT_EQ(ButtonPage->MacroGrid->Row, 2);
    EXPECT_EQ(ButtonPage->MacroGrid->Col, 1);
    EXPECT_EQ(ButtonPage->MacroGridSlider->GetValue(), 1);
}

TEST_F(Navigation, TheVesprilHintFollowsTheCellUnderThePointer) {
    AddVespril();
    OpenPage();
    ButtonPage->Slot0Click(nullptr);
    ButtonPage->FunctionGridTabClick(nullptr);
    vcl::TDrawGrid* grid = ButtonPage->FunctionGrid;
    // CellRect gives a place on the screen, so row 0 has to be in view for the pointer position to
    // hit it.
    grid->TopRow = 0;
    const vcl::TRect cell = grid->CellRect(1, 0);
    ButtonPage->FunctionGridMouseMove(nullptr, {}, cell.Left + 10, cell.Top + 10);
    const std::string hint = ButtonPage->KeyNames[size_t(ButtonPage->FunctionCells[1][0])];
    EXPECT_EQ(grid->Hint(), hint);
    EXPECT_EQ(ButtonPage->HoverCell[0], 1);
    // A marker text: if the handler wrote the hint again while the pointer stays in the same cell,
    // this would be lost.
    grid->Hint = "kept";
    ButtonPage->FunctionGridMouseMove(nullptr, {}, cell.Left + 150, cell.Top + 150);  // the same cell
    EXPECT_EQ(grid->Hint(), "kept");
    // Five pixels past the right edge lies column 2 of the same row, and the hint has to change
    // with it.
    ButtonPage->FunctionGridMouseMove(nullptr, {}, cell.Right + 5, cell.Top + 10);
    EXPECT_EQ(grid->Hint(), ButtonPage->KeyNames[size_t(ButtonPage->FunctionCells[2][0])]);
}

TEST_F(Navigation, HoverLightsLabelsButKeepsTheCurrentTab) {
    AddDravolk();
    OpenPage();
    Enter(ButtonPage->SettingsTab);
    EXPECT_EQ(ButtonPage->SettingsTab->Font->Color, vcl::clWhite);
    EXPECT_EQ(ButtonPage->SettingsTab->Font->Style, vcl::fsBold);
    Leave(ButtonPage->SettingsTab);
    EXPECT_EQ(ButtonPage->SettingsTab->Font->Style, 0);
    // The current tab's colour is whatever the page gave it, so it is read instead of assumed;
    // entering must leave it alone.
    const vcl::TColor current = ButtonPage->ProfilesTab->Font->Color;
    Enter(ButtonPage->ProfilesTab);
    EXPECT_EQ(ButtonPage->ProfilesTab->Font->Color, current);
    // The arrow changes its picture where the labels change their font. With nine buttons it is
    // hidden, but its handlers still answer.
    Enter(ButtonPage->NextPageArrow);
    EXPECT_EQ(ButtonPage->NextPageArrow->Picture->FileName(), DevicePicture("BAR-2-down.png"));
    Leave(ButtonPage->NextPageArrow);
    EXPECT_EQ(ButtonPage->NextPageArrow->Picture->FileName(), DevicePicture("BAR-1-down.png"));
}
