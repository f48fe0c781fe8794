// Opening a slot's edit page, its grids, the parameter panel and the key
// capture, the macro browser's EDIT spot and the grids' scrolling.
#include "ButtonsFixture.h"
#include "controls/BitmapSlider.h"
#include "mouse/Unit1.h"
#include "support/Ui.h"

using namespace testsupport;

namespace {

class EditPage : public ButtonsFixture {
protected:
    void Key(vcl::WORD vk) {
        vcl::WORD key = vk;
        Form2->Edit1KeyDown(nullptr, key, {});
    }
};

}  // namespace

TEST_F(EditPage, SlotsFollowTheHandAndEmptySlotsDoNotOpen) {
    AddDravolk();
    OpenPage();
    struct Case {
        int leftHanded;
        void (TForm2::*click)(vcl::TObject*);
        int editSlot;
    } cases[] = {
        {1, &TForm2::Image130Click, 2}, {1, &TForm2::Image131Click, 0}, {1, &TForm2::Image137Click, 1},
        {0, &TForm2::Image130Click, 0}, {0, &TForm2::Image131Click, 2}, {0, &TForm2::Image136Click, 8},
    };
    for (const Case& c : cases) {
        Form2->LeftHanded = c.leftHanded;
        (Form2->*c.click)(nullptr);
        EXPECT_EQ(Form2->EditSlot, c.editSlot) << c.leftHanded << "/" << c.editSlot;
        EXPECT_TRUE(Form2->Panel2->Visible);
        EXPECT_TRUE(Form2->Label39->Visible);  // SAVE serves command models too
        EXPECT_FALSE(Form2->Label41->Visible);  // no KEY MAPPING on the DRAVOLK
        Form2->Label48Click(nullptr);
        EXPECT_FALSE(Form2->Panel2->Visible);
    }
    Restart();
    AddCorvane();
    OpenPage();
    Form2->ButtonPage = 3;  // slots 7 and 8 of the last page have no button
    Form2->Image138Click(nullptr);
    EXPECT_FALSE(Form2->Panel2->Visible);
    EXPECT_FALSE(Form2->EditPageOpen);
}

TEST_F(EditPage, AMemoryImageButtonOpensOnTheTabItsSlotShowsWithItsCellSelected) {
    auto mouse = AddCorvane();
    LoadRecord(*mouse, 3, {5, 0x01, 0x2E, 0});  // slot 0: left Ctrl + equals
    LoadRecord(*mouse, 4, {5, 0x02, 0x14, 0});  // slot 1: left Shift + Q
    LoadRecord(*mouse, 5, {5, 0x10, 0x2D, 0});  // slot 2: right Ctrl + minus, shown as Ctrl + minus
    OpenPage();
    struct Case {
        void (TForm2::*click)(vcl::TObject*);
        vcl::TDrawGrid* TForm2::*grid;
        int opening, row, col;
        const char* button;  // the breadcrumb names it
    } cases[] = {
        {&TForm2::Image130Click, &TForm2::DrawGrid1, 29, 9, 2, "Side 1"},
        {&TForm2::Image137Click, &TForm2::DrawGrid3, 65, 21, 2, "Side 2"},
        {&TForm2::Image131Click, &TForm2::DrawGrid1, 28, 9, 1, "Side 3"},
    };
    for (const Case& c : cases) {
        (Form2->*c.click)(nullptr);
        vcl::TDrawGrid* grid = Form2->*c.grid;
        EXPECT_TRUE(grid->Visible) << c.opening;
        const bool basic = grid == Form2->DrawGrid1;
        EXPECT_EQ(basic ? Form2->OpeningFunction : Form2->OpeningKey, c.opening);
        const int* cell = basic ? Form2->FunctionGridCell : Form2->KeyGridCell;
        EXPECT_EQ(cell[0], c.row) << c.opening;
        EXPECT_EQ(cell[1], c.col) << c.opening;
        EXPECT_EQ(grid->TopRow, c.row - 1) << c.opening;
        EXPECT_EQ(grid->Row, c.row) << c.opening;
        EXPECT_EQ(grid->Col, c.col) << c.opening;
        EXPECT_EQ(Form2->SelectedFunction, -1);
        EXPECT_EQ(Form2->SelectedKey, -1);
        EXPECT_EQ(Form2->Label34->Caption(), "\\PROFILES\\" + std::string(c.button) + "\\" +
                                                 (Form2->*(basic ? &TForm2::Label21 : &TForm2::Label41))->Caption());
        Form2->Label48Click(nullptr);
    }
    EXPECT_EQ(Form2->CapturedKey, 0x14);
}

TEST_F(EditPage, TheKeyCaptureTakesLettersDigitsFunctionKeysAndTheKeypad) {
    auto mouse = AddCorvane();
    LoadRecord(*mouse, 3, {5, 0x02, 0x14, 0});
    OpenPage();
    Form2->Image130Click(nullptr);
    ClickCell(Form2->DrawGrid3, 2, 21);  // the same cell again: the capture opens
    ASSERT_TRUE(Form2->Panel3->Visible);
    EXPECT_TRUE(Form2->Edit1->Visible);
    EXPECT_EQ(Form2->Edit1->Text(), "A");
    EXPECT_EQ(Form2->CapturedKey, 0x04);
    EXPECT_FALSE(Form2->DrawGrid3->Enabled);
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
    for (const Case& c : cases) {
        Key(c.vk);
        EXPECT_EQ(Form2->Edit1->Text(), c.text) << c.vk;
        EXPECT_EQ(Form2->CapturedKey, c.usage) << c.vk;
    }
    Form2->Label50Click(nullptr);
    EXPECT_EQ(Form2->ModifierKeys[0], 0x14);
    EXPECT_FALSE(Form2->Panel3->Visible);
    EXPECT_TRUE(Form2->DrawGrid3->Enabled);
    EXPECT_TRUE(Form2->KeyGridSlider->Visible);
}

TEST_F(EditPage, TheXYPanelShowsAndKeepsItsValues) {
    AddCorvane();
    OpenPage();
    Form2->Image130Click(nullptr);
    Form2->FunctionGridSlider->SetValue(3);  // rows 3 to 5 in view
    Form2->XSlider->SetValue(0);
    ClickCell(Form2->DrawGrid1, 1, 4);  // item 13
    ASSERT_TRUE(Form2->Panel3->Visible);
    EXPECT_TRUE(Form2->XSlider->Visible);
    EXPECT_FALSE(Form2->YSlider->Visible);  // locked
    EXPECT_TRUE(Form2->RadioButton1->Checked);
    EXPECT_TRUE(Form2->Label52->Visible);
    EXPECT_EQ(Form2->Label46->Caption(), "Y:50");
    EXPECT_FALSE(Form2->FunctionGridSlider->Visible);
    EXPECT_FALSE(Form2->DrawGrid1->Enabled);
    // Refused while the panel is open: back, SAVE, DEFAULT and the arrows.
    Form2->Image120Click(nullptr);
    Form2->Label39Click(nullptr);
    Form2->Label40Click(nullptr);
    EXPECT_TRUE(Form2->EditPageOpen);
    Form2->RadioButton3->Checked = true;  // WHEEL
    Form2->Label50Click(nullptr);
    EXPECT_EQ(Form2->XYValues[0][0], 1);
    EXPECT_EQ(Form2->XYValues[0][1], 1);
    EXPECT_EQ(Form2->XYMouseKey, 4);
    EXPECT_FALSE(Form2->Panel3->Visible);
    EXPECT_TRUE(Form2->DrawGrid1->Enabled);

    // Unlocked, item 14 takes X and Y apart and keeps the mouse key.
    ClickCell(Form2->DrawGrid1, 2, 4);
    EXPECT_FALSE(Form2->Label52->Visible);
    Form2->Image153Click(nullptr);
    EXPECT_TRUE(Form2->YSlider->Visible);
    EXPECT_EQ(Form2->Image153->Picture->FileName(), DevicePicture("unlock.bmp"));
    Form2->XSlider->SetValue(2);
    Form2->YSlider->SetValue(4);
    EXPECT_EQ(Form2->Label45->Caption(), "X:150");
    EXPECT_EQ(Form2->Label46->Caption(), "Y:250");
    Form2->Label50Click(nullptr);
    EXPECT_EQ(Form2->XYValues[1][0], 3);
    EXPECT_EQ(Form2->XYValues[1][1], 5);
    EXPECT_EQ(Form2->XYMouseKey, 4);
    Form2->Image153Click(nullptr);
    EXPECT_FALSE(Form2->YSlider->Visible);
    EXPECT_EQ(Form2->YSlider->GetValue(), 2);

    // The close picture stores nothing; item 9 shows the information text,
    // which BASIC closes.
    ClickCell(Form2->DrawGrid1, 1, 4);
    Form2->XSlider->SetValue(7);
    Form2->Image152Click(nullptr);
    EXPECT_EQ(Form2->XYValues[0][0], 1);
    EXPECT_TRUE(Form2->DrawGrid1->Enabled);
    ClickCell(Form2->DrawGrid1, 0, 3);
    EXPECT_TRUE(Form2->Panel3->Visible);
    EXPECT_TRUE(Form2->Label51->Visible);
    EXPECT_FALSE(Form2->XSlider->Visible);
    Form2->Label21Click(nullptr);
    EXPECT_FALSE(Form2->Panel3->Visible);
    // Over the X/Y values BASIC does nothing.
    Form2->FunctionGridSlider->SetValue(3);
    ClickCell(Form2->DrawGrid1, 1, 4);
    Form2->Label34->Caption = "unchanged";
    Form2->Label21Click(nullptr);
    EXPECT_TRUE(Form2->Panel3->Visible);
    EXPECT_EQ(Form2->Label34->Caption(), "unchanged");
}

TEST_F(EditPage, TheMacroBrowserOpensTheEditorOnlyFromItsEditSpot) {
    AddDravolk();
    OpenPage();
    Form2->Label47Click(nullptr);
    ASSERT_TRUE(Form2->DrawGrid2->Visible);
    EXPECT_FALSE(Form2->MacroAssignMode);
    Grab(Form2->DrawGrid2);  // draws the cells: the text height is known
    ASSERT_GT(Form2->MacroCellTextHeight, 0);
    const vcl::TRect cell = Form2->DrawGrid2->CellRect(1, 0);
    const int centre = (cell.Left + cell.Right) / 2;
    const int spot = cell.Top + 129 + Form2->MacroCellTextHeight + 10;
    struct Case {
        const char* where;
        QPoint at;
        bool opens;
    } cases[] = {
        {"the icon", QPoint(centre, cell.Top + 78), false},
        {"left of the spot", QPoint(centre - 50, spot), false},
        {"above the spot", QPoint(centre, cell.Top + 129 + Form2->MacroCellTextHeight), false},
        {"the spot", QPoint(centre + 40, spot), true},
    };
    for (const Case& c : cases) {
        Click(Form2->DrawGrid2, c.at);
        EXPECT_EQ(Form2->SelectedMacro, 1) << c.where;
        EXPECT_EQ(Form1->Visible, c.opens) << c.where;
        EXPECT_EQ(Form2->Visible, !c.opens) << c.where;
    }
    EXPECT_EQ(Form1->MacroSlot, 1);
    EXPECT_EQ(Form1->Image145->Picture->FileName(), DevicePicture(Form2->Label35->Caption() + "b.png"));
    EXPECT_EQ(Form3->Image1102->Picture->FileName(), Form1->Image145->Picture->FileName());

    // A double-click anywhere on a cell opens it.
    Form1->Hide();
    Form2->Show();
    Form2->Label47Click(nullptr);
    DoubleClick(Form2->DrawGrid2, CellCentre(Form2->DrawGrid2, 2, 0));
    EXPECT_EQ(Form1->MacroSlot, 2);
    EXPECT_TRUE(Form1->Visible);
}

TEST_F(EditPage, GridsScrollByWheelBarAndArrows) {
    AddCorvane();
    OpenPage();
    Form2->Image130Click(nullptr);
    vcl::TDrawGrid* grid = Form2->DrawGrid1;
    ASSERT_EQ(grid->RowCount, 12);
    grid->TopRow = 0;
    for (int i = 0; i < 15; ++i) Wheel(grid, -120);
    EXPECT_EQ(grid->TopRow, 9);
    EXPECT_EQ(Form2->FunctionGridSlider->GetValue(), 9);
    Wheel(grid, 120);
    EXPECT_EQ(grid->TopRow, 8);
    // The bar moved by the user takes the grid along and selects its first cell.
    Form2->FunctionGridSlider->SetValue(3);
    EXPECT_EQ(grid->TopRow, 3);
    EXPECT_EQ(grid->Row, 3);
    EXPECT_EQ(grid->Col, 0);

    // An arrow steps at once, then repeats after 800 ms every 200 ms.
    Form2->Image142MouseDown(nullptr, vcl::mbLeft, {}, 0, 0);
    EXPECT_EQ(grid->TopRow, 4);
    EXPECT_EQ(Form2->Timer5->Interval, 800u);
    ASSERT_TRUE(FireTimer(Form2->Timer5));
    EXPECT_EQ(grid->TopRow, 5);
    EXPECT_EQ(Form2->Timer5->Interval, 200u);
    ASSERT_TRUE(FireTimer(Form2->Timer5));
    EXPECT_EQ(grid->TopRow, 6);
    Form2->Image142MouseUp(nullptr, vcl::mbLeft, {}, 0, 0);
    EXPECT_FALSE(Form2->Timer5->Enabled);
    Form2->Image129MouseDown(nullptr, vcl::mbLeft, {}, 0, 0);
    EXPECT_EQ(grid->TopRow, 5);
    Form2->Image129MouseUp(nullptr, vcl::mbLeft, {}, 0, 0);

    // Over the key grid the arrow steps once and does not repeat.
    Form2->Label41Click(nullptr);
    vcl::TDrawGrid* keys = Form2->DrawGrid3;
    Form2->Image142MouseDown(nullptr, vcl::mbLeft, {}, 0, 0);
    EXPECT_EQ(keys->TopRow, 1);
    FireTimer(Form2->Timer5);
    EXPECT_EQ(keys->TopRow, 1);
    Form2->Image142MouseUp(nullptr, vcl::mbLeft, {}, 0, 0);
    Wheel(keys, -120);
    EXPECT_EQ(keys->TopRow, 2);
    EXPECT_EQ(Form2->KeyGridSlider->GetValue(), 2);
}
