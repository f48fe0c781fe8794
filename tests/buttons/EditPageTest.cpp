// Opening a slot's edit page, its grids, the parameter panel and the key
// capture, the macro browser's EDIT spot and the grids' scrolling.
#include "ButtonsFixture.h"
#include "controls/BitmapSlider.h"
#include "mouse/macro/MouseMacroEditor.h"
#include "support/Ui.h"

using namespace testsupport;

namespace {

// Adds a shortcut for key presses to the shared fixture.
class EditPage : public ButtonsFixture {
protected:
    // Calls the page's handler directly, without keyboard focus. The key is copied into a local
    // variable because a VCL key handler takes it by reference and may change it.
    void Key(vcl::WORD vk) {
        vcl::WORD key = vk;
        ButtonPage->KeyCaptureKeyDown(nullptr, key, {});
    }
};

}  // namespace

// For a left-handed mouse slots 0 and 2 trade places while slot 1 stays; otherwise the slot
// clicked is the slot edited.
TEST_F(EditPage, SlotsFollowTheHandAndEmptySlotsDoNotOpen) {
    AddDravolk();
    OpenPage();
    struct Case {
        int leftHanded;
        void (TButtonPage::*click)(vcl::TObject*);
        int editSlot;
    } cases[] = {
        {1, &TButtonPage::Slot0Click, 2}, {1, &TButtonPage::Slot2Click, 0}, {1, &TButtonPage::Slot1Click, 1},
        {0, &TButtonPage::Slot0Click, 0}, {0, &TButtonPage::Slot2Click, 2}, {0, &TButtonPage::Slot8Click, 8},
    };
    for (const Case& c : cases) {
        // Set before the click, because the click handler turns the slot pressed into EditSlot by
        // this value.
        ButtonPage->LeftHanded = c.leftHanded;
        (ButtonPage->*c.click)(nullptr);
        EXPECT_EQ(ButtonPage->EditSlot, c.editSlot) << c.leftHanded << "/" << c.editSlot;
        EXPECT_TRUE(ButtonPage->GridPanel->Visible);
        EXPECT_TRUE(ButtonPage->SaveButton->Visible);  // SAVE serves command models too
        EXPECT_FALSE(ButtonPage->KeyGridTab->Visible);  // no KEY MAPPING on the DRAVOLK
        // Closes the edit page so that the next row opens it from the button view again.
        ButtonPage->EditCancelClick(nullptr);
        EXPECT_FALSE(ButtonPage->GridPanel->Visible);
    }
    // Restart deletes the forms, so ButtonPage points to a new page after OpenPage and no earlier
    // form pointer may be used.
    Restart();
    AddCorvane();
    OpenPage();
    ButtonPage->ShownButtonPage = 3;  // slots 7 and 8 of the last page have no button
    ButtonPage->Slot7Click(nullptr);
    EXPECT_FALSE(ButtonPage->GridPanel->Visible);
    EXPECT_FALSE(ButtonPage->EditPageOpen);
}

TEST_F(EditPage, AMemoryImageButtonOpensOnTheTabItsSlotShowsWithItsCellSelected) {
    auto mouse = AddCorvane();
    // Buttons 3, 4 and 5 are slots 0, 1 and 2 here. The records must be in the mouse before
    // OpenPage, whose initialisation reads them.
    LoadRecord(*mouse, 3, {5, 0x01, 0x2E, 0});  // slot 0: left Ctrl + equals
    LoadRecord(*mouse, 4, {5, 0x02, 0x14, 0});  // slot 1: left Shift + Q
    LoadRecord(*mouse, 5, {5, 0x10, 0x2D, 0});  // slot 2: right Ctrl + minus, shown as Ctrl + minus
    OpenPage();
    struct Case {
        void (TButtonPage::*click)(vcl::TObject*);
        vcl::TDrawGrid* TButtonPage::*grid;
        // Row and column follow from the item at three cells a row: 29 = 9 * 3 + 2, 65 = 21 * 3 +
        // 2 and 28 = 9 * 3 + 1.
        int opening, row, col;
        const char* button;  // the breadcrumb names it
    } cases[] = {
        {&TButtonPage::Slot0Click, &TButtonPage::FunctionGrid, 29, 9, 2, "Side 1"},
        {&TButtonPage::Slot1Click, &TButtonPage::KeyGrid, 65, 21, 2, "Side 2"},
        {&TButtonPage::Slot2Click, &TButtonPage::FunctionGrid, 28, 9, 1, "Side 3"},
    };
    for (const Case& c : cases) {
        (ButtonPage->*c.click)(nullptr);
        vcl::TDrawGrid* grid = ButtonPage->*c.grid;
        EXPECT_TRUE(grid->Visible) << c.opening;
        // One loop body serves both grids; this flag picks the matching opening item, cell and tab
        // caption.
        const bool basic = grid == ButtonPage->FunctionGrid;
        EXPECT_EQ(basic ? ButtonPage->OpeningFunction : ButtonPage->OpeningKey, c.opening);
        const int* cell = basic ? ButtonPage->FunctionGridCell : ButtonPage->KeyGridCell;
        EXPECT_EQ(cell[0], c.row) << c.opening;
        EXPECT_EQ(cell[1], c.col) << c.opening;
        // The opening cell is put in the middle of the three rows in view, so item 29 in row 9
        // gives a top row of 8.
        EXPECT_EQ(grid->TopRow, c.row - 1) << c.opening;
        EXPECT_EQ(grid->Row, c.row) << c.opening;
        EXPECT_EQ(grid->Col, c.col) << c.opening;
        // Opening marks a cell but makes no choice: the item is kept in OpeningFunction or
        // OpeningKey, and both selections stay at -1 until the user picks something.
        EXPECT_EQ(ButtonPage->SelectedFunction, -1);
        EXPECT_EQ(ButtonPage->SelectedKey, -1);
        EXPECT_EQ(ButtonPage->Breadcrumb->Caption(),
                  "\\PROFILES\\" + std::string(c.button) + "\\" +
                      (ButtonPage->*(basic ? &TButtonPage::FunctionGridTab : &TButtonPage::KeyGridTab))->Caption());
        ButtonPage->EditCancelClick(nullptr);
    }
    // Left over from slot 1, whose record held Q. Slot 2 opened on a function and did not touch
    // the captured key.
    EXPECT_EQ(ButtonPage->CapturedKey, 0x14);
}

TEST_F(EditPage, TheKeyCaptureTakesLettersDigitsFunctionKeysAndTheKeypad) {
    auto mouse = AddCorvane();
    // Left Shift + Q again, so slot 0 opens with key item 65 at column 2, row 21 already marked.
    LoadRecord(*mouse, 3, {5, 0x02, 0x14, 0});
    OpenPage();
    ButtonPage->Slot0Click(nullptr);
    ClickCell(ButtonPage->KeyGrid, 2, 21);  // the same cell again: the capture opens
    ASSERT_TRUE(ButtonPage->ParameterPanel->Visible);
    EXPECT_TRUE(ButtonPage->KeyCaptureBox->Visible);
    // The capture starts from A, usage 0x04, even though the record holds Q.
    EXPECT_EQ(ButtonPage->KeyCaptureBox->Text(), "A");
    EXPECT_EQ(ButtonPage->CapturedKey, 0x04);
    // The grid stays disabled while the panel is open, so no other cell can be chosen under it; OK
    // enables it again.
    EXPECT_FALSE(ButtonPage->KeyGrid->Enabled);
    struct Case {
        vcl::WORD vk;
        const char* text;
        int usage;
    } cases[] = {
        {'Q', "Q", 0x14},        {'0', "0", 0x27},          {'7', "7", 0x24},
        {vcl::VK_F12, "F12", 0x45}, {vcl::VK_NUMPAD0, "num 0", 0x62}, {vcl::VK_NUMPAD0 + 5, "num 5", 0x5D},
        {vcl::VK_TAB, "num 5", 0x5D}, {vcl::VK_SPACE, "num 5", 0x5D}, {vcl::VK_LEFT, "num 5", 0x5D},
        {'Q', "Q", 0x14},
    };
    // The rows build on each other: Tab, Space and the left arrow are swallowed, so they must
    // still show num 5, usage 0x5D, from the row before them. The final Q is the key that OK then
    // stores.
    for (const Case& c : cases) {
        Key(c.vk);
        EXPECT_EQ(ButtonPage->KeyCaptureBox->Text(), c.text) << c.vk;
        EXPECT_EQ(ButtonPage->CapturedKey, c.usage) << c.vk;
    }
    ButtonPage->OkClick(nullptr);
    // Item 65 is the first combination with a captured key, so OK puts its key into entry 0.
    EXPECT_EQ(ButtonPage->ModifierKeys[0], 0x14);
    EXPECT_FALSE(ButtonPage->ParameterPanel->Visible);
    EXPECT_TRUE(ButtonPage->KeyGrid->Enabled);
    EXPECT_TRUE(ButtonPage->KeyGridSlider->Visible);
}

// Slider positions count from 0 while stored values count from 1, and the caption shows fifty
// times the stored value: position 0 is stored as 1 and shown as 50, position 4 is stored as 5 and
// shown as 250.
TEST_F(EditPage, TheXYPanelShowsAndKeepsItsValues) {
    AddCorvane();
    OpenPage();
    ButtonPage->Slot0Click(nullptr);
    // The click below needs its cell on screen: item 13 is in row 4, column 1, as 4 * 3 + 1 = 13.
    ButtonPage->FunctionGridSlider->SetValue(3);  // rows 3 to 5 in view
    ButtonPage->XSlider->SetValue(0);
    ClickCell(ButtonPage->FunctionGrid, 1, 4);  // item 13
    ASSERT_TRUE(ButtonPage->ParameterPanel->Visible);
    EXPECT_TRUE(ButtonPage->XSlider->Visible);
    EXPECT_FALSE(ButtonPage->YSlider->Visible);  // locked
    EXPECT_TRUE(ButtonPage->MouseKeyNone->Checked);
    EXPECT_TRUE(ButtonPage->MouseKeyCaption->Visible);
    // Y has no visible slider yet, but its caption already follows X through the lock.
    EXPECT_EQ(ButtonPage->YValueText->Caption(), "Y:50");
    EXPECT_FALSE(ButtonPage->FunctionGridSlider->Visible);
    EXPECT_FALSE(ButtonPage->FunctionGrid->Enabled);
    // Refused while the panel is open: back, SAVE, DEFAULT and the arrows.
    ButtonPage->BackClick(nullptr);
    ButtonPage->SaveClick(nullptr);
    ButtonPage->DefaultClick(nullptr);
    // The edit page is still open, so neither back nor SAVE left it while the panel was waiting
    // for an answer.
    EXPECT_TRUE(ButtonPage->EditPageOpen);
    ButtonPage->MouseKeyWheel->Checked = true;  // WHEEL
    ButtonPage->OkClick(nullptr);
    EXPECT_EQ(ButtonPage->XYValues[0][0], 1);
    // Only X was set; the lock makes OK store the same value for Y.
    EXPECT_EQ(ButtonPage->XYValues[0][1], 1);
    EXPECT_EQ(ButtonPage->XYMouseKey, 4);
    EXPECT_FALSE(ButtonPage->ParameterPanel->Visible);
    EXPECT_TRUE(ButtonPage->FunctionGrid->Enabled);

    // Unlocked, item 14 takes X and Y apart and keeps the mouse key.
    ClickCell(ButtonPage->FunctionGrid, 2, 4);
    EXPECT_FALSE(ButtonPage->MouseKeyCaption->Visible);
    ButtonPage->XYLockClick(nullptr);
    EXPECT_TRUE(ButtonPage->YSlider->Visible);
    EXPECT_EQ(ButtonPage->XYLockButton->Picture->FileName(), DevicePicture("unlock.bmp"));
    ButtonPage->XSlider->SetValue(2);
    ButtonPage->YSlider->SetValue(4);
    EXPECT_EQ(ButtonPage->XValueText->Caption(), "X:150");
    EXPECT_EQ(ButtonPage->YValueText->Caption(), "Y:250");
    ButtonPage->OkClick(nullptr);
    // Item 14 has its own pair, so the values of item 13 in pair 0 stay as they were, which the
    // close check further down relies on.
    EXPECT_EQ(ButtonPage->XYValues[1][0], 3);
    EXPECT_EQ(ButtonPage->XYValues[1][1], 5);
    EXPECT_EQ(ButtonPage->XYMouseKey, 4);
    ButtonPage->XYLockClick(nullptr);
    EXPECT_FALSE(ButtonPage->YSlider->Visible);
    // Locking again pulls Y from position 4 to that of X, which is 2.
    EXPECT_EQ(ButtonPage->YSlider->GetValue(), 2);

    // The close picture stores nothing; item 9 shows the information text,
    // which BASIC closes.
    ClickCell(ButtonPage->FunctionGrid, 1, 4);
    // Position 7 would be stored as 8, so the 1 found after closing proves that the change was
    // dropped.
    ButtonPage->XSlider->SetValue(7);
    ButtonPage->ParameterCloseClick(nullptr);
    EXPECT_EQ(ButtonPage->XYValues[0][0], 1);
    EXPECT_TRUE(ButtonPage->FunctionGrid->Enabled);
    ClickCell(ButtonPage->FunctionGrid, 0, 3);
    EXPECT_TRUE(ButtonPage->ParameterPanel->Visible);
    EXPECT_TRUE(ButtonPage->InformationText->Visible);
    EXPECT_FALSE(ButtonPage->XSlider->Visible);
    ButtonPage->FunctionGridTabClick(nullptr);
    EXPECT_FALSE(ButtonPage->ParameterPanel->Visible);
    // Over the X/Y values BASIC does nothing.
    ButtonPage->FunctionGridSlider->SetValue(3);
    ClickCell(ButtonPage->FunctionGrid, 1, 4);
    // A marker text: if the BASIC click were handled, the breadcrumb would be written anew and the
    // marker lost.
    ButtonPage->Breadcrumb->Caption = "unchanged";
    ButtonPage->FunctionGridTabClick(nullptr);
    EXPECT_TRUE(ButtonPage->ParameterPanel->Visible);
    EXPECT_EQ(ButtonPage->Breadcrumb->Caption(), "unchanged");
}

// A click on a cell selects its macro wherever it lands, but the editor opens only when the click
// falls on the EDIT area below the macro's name.
TEST_F(EditPage, TheMacroBrowserOpensTheEditorOnlyFromItsEditSpot) {
    AddDravolk();
    OpenPage();
    ButtonPage->MacroTabClick(nullptr);
    ASSERT_TRUE(ButtonPage->MacroGrid->Visible);
    // The browser was opened from its tab and not for a button, so no macro is being assigned.
    EXPECT_FALSE(ButtonPage->MacroAssignMode);
    Grab(ButtonPage->MacroGrid);  // draws the cells: the text height is known
    // The EDIT spot lies below the text, so its position depends on this height; with 0 the clicks
    // below would be aimed at the wrong place.
    ASSERT_GT(ButtonPage->MacroCellTextHeight, 0);
    const vcl::TRect cell = ButtonPage->MacroGrid->CellRect(1, 0);
    const int centre = (cell.Left + cell.Right) / 2;
    // Ten pixels below the end of the text, which starts 129 pixels down the cell. The row above
    // the spot clicks exactly at the end of the text and must not open the editor.
    const int spot = cell.Top + 129 + ButtonPage->MacroCellTextHeight + 10;
    struct Case {
        const char* where;
        QPoint at;
        bool opens;
    } cases[] = {
        {"the icon", QPoint(centre, cell.Top + 78), false},
        {"left of the spot", QPoint(centre - 50, spot), false},
        {"above the spot", QPoint(centre, cell.Top + 129 + ButtonPage->MacroCellTextHeight), false},
        {"the spot", QPoint(centre + 40, spot), true},
    };
    // The opening row has to come last, because it hides the button page that the other rows click
    // on.
    for (const Case& c : cases) {
        Click(ButtonPage->MacroGrid, c.at);
        EXPECT_EQ(ButtonPage->SelectedMacro, 1) << c.where;
        EXPECT_EQ(MouseMacroEditor->Visible, c.opens) << c.where;
        EXPECT_EQ(ButtonPage->Visible, !c.opens) << c.where;
    }
    EXPECT_EQ(MouseMacroEditor->Edit().MacroSlot, 1);
    EXPECT_EQ(MouseMacroEditor->MouseBanner->Picture->FileName(),
              DevicePicture(ButtonPage->ModelCaption->Caption() + "b.png"));
    // The icon picker shows the same mouse as the editor, so both must have loaded the same
    // picture.
    EXPECT_EQ(MouseIconPicker->Device->Picture->FileName(), MouseMacroEditor->MouseBanner->Picture->FileName());

    // A double-click anywhere on a cell opens it.
    MouseMacroEditor->Hide();
    ButtonPage->Show();
    // The browser is opened anew so that the double-click meets a visible grid, as after a return
    // from the editor.
    ButtonPage->MacroTabClick(nullptr);
    DoubleClick(ButtonPage->MacroGrid, CellCentre(ButtonPage->MacroGrid, 2, 0));
    EXPECT_EQ(MouseMacroEditor->Edit().MacroSlot, 2);
    EXPECT_TRUE(MouseMacroEditor->Visible);
}

// Grid and bar must stay in step whichever of them moves. Twelve rows with three in view let the
// top row run from 0 to 9.
TEST_F(EditPage, GridsScrollByWheelBarAndArrows) {
    AddCorvane();
    OpenPage();
    ButtonPage->Slot0Click(nullptr);
    vcl::TDrawGrid* grid = ButtonPage->FunctionGrid;
    ASSERT_EQ(grid->RowCount, 12);
    grid->TopRow = 0;
    // Fifteen notches are more than the nine rows there are to scroll, so this also checks that
    // the wheel stops at the end.
    for (int i = 0; i < 15; ++i) Wheel(grid, -120);
    EXPECT_EQ(grid->TopRow, 9);
    EXPECT_EQ(ButtonPage->FunctionGridSlider->GetValue(), 9);
    Wheel(grid, 120);
    EXPECT_EQ(grid->TopRow, 8);
    // The bar moved by the user takes the grid along and selects its first cell.
    ButtonPage->FunctionGridSlider->SetValue(3);
    EXPECT_EQ(grid->TopRow, 3);
    EXPECT_EQ(grid->Row, 3);
    EXPECT_EQ(grid->Col, 0);

    // An arrow steps at once, then repeats after 800 ms every 200 ms.
    ButtonPage->GridDownArrowMouseDown(nullptr, vcl::mbLeft, {}, 0, 0);
    EXPECT_EQ(grid->TopRow, 4);
    EXPECT_EQ(ButtonPage->GridArrowTimer->Interval, 800u);
    // The first tick steps the grid and also shortens the interval from 800 to 200 ms, so the long
    // wait applies only once per press.
    ASSERT_TRUE(FireTimer(ButtonPage->GridArrowTimer));
    EXPECT_EQ(grid->TopRow, 5);
    EXPECT_EQ(ButtonPage->GridArrowTimer->Interval, 200u);
    ASSERT_TRUE(FireTimer(ButtonPage->GridArrowTimer));
    EXPECT_EQ(grid->TopRow, 6);
    ButtonPage->GridDownArrowMouseUp(nullptr, vcl::mbLeft, {}, 0, 0);
    // Releasing the button must stop the timer, or the grid would go on scrolling by itself.
    EXPECT_FALSE(ButtonPage->GridArrowTimer->Enabled);
    ButtonPage->GridUpArrowMouseDown(nullptr, vcl::mbLeft, {}, 0, 0);
    EXPECT_EQ(grid->TopRow, 5);
    // Releases the up arrow too, so that no repeat is pending when the key grid takes over.
    ButtonPage->GridUpArrowMouseUp(nullptr, vcl::mbLeft, {}, 0, 0);

    // Over the key grid the arrow steps once and does not repeat.
    ButtonPage->KeyGridTabClick(nullptr);
    vcl::TDrawGrid* keys = ButtonPage->KeyGrid;
    ButtonPage->GridDownArrowMouseDown(nullptr, vcl::mbLeft, {}, 0, 0);
    EXPECT_EQ(keys->TopRow, 1);
    // The return value is ignored on purpose: whether or not the timer runs, the top row has to
    // stay at 1.
    FireTimer(ButtonPage->GridArrowTimer);
    EXPECT_EQ(keys->TopRow, 1);
    ButtonPage->GridDownArrowMouseUp(nullptr, vcl::mbLeft, {}, 0, 0);
    // The wheel still moves the key grid after the arrow is released, and its own bar follows from
    // 1 to 2.
    Wheel(keys, -120);
    EXPECT_EQ(keys->TopRow, 2);
    EXPECT_EQ(ButtonPage->KeyGridSlider->GetValue(), 2);
}
