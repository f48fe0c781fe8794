// The key page's function and macro picker, the macro browser and the
// page's navigation.
#include "FlashKbFixture.h"
#include "controls/BitmapSlider.h"
#include "shell/app/BackButtonRouting.h"
#include "pages/stubs/StubPage.h"
#include "support/NotificationArea.h"

using testsupport::FlashKbFixture;
using testsupport::Hex;
using testsupport::HexOf;

namespace {

class Picker : public FlashKbFixture {
protected:
    void SetUp() override {
        kb = AddN4();
        kb->LoadFlash(0x7F000, std::vector<uint8_t>(64 * 41, 0x01));
        PutMacro(4, "Four", 12);
        PutMacro(50, "Fifty", 30);
        PutKeyRecord(1, 0x7F000 + 64 * 7);       // key 1: function 7
        PutKeyRecord(2, 0x7F000 + 64 * 1);       // key 2: function 1 (row 0)
        PutKeyRecord(3, 0x19000 + 0x1000 * 50);  // key 3: macro 50
        FirstDetection();
        RunLoad();
        Settle();
        ClearLog();
        ASSERT_EQ(KBForm1->ActiveProfile, 1);
    }
    void OpenFor(int key) { KBForm1->KeyTileClick(KBForm1->KeyTile[key]); }
    // The centre of the cell holding item n in a grid scrolled to its top row.
    QPoint CellCentre(vcl::TDrawGrid* grid, int column, int row) {
        const vcl::TRect r = grid->CellRect(column, row);
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    size_t Writes() const { return Commands().size(); }
};

}  // namespace

TEST_F(Picker, OpeningShowsTheKeysOwnEntry) {
    struct Case {
        const char* name;
        int key;
        bool macros;
        int column, row, top, bound;
    } cases[] = {
        {"unassigned: the clear-key function, in the last three rows", 0, false, 1, 13, 11, 40},
        {"function 7", 1, false, 1, 2, 1, 7},
        {"function 1, row 0", 2, false, 1, 0, 0, 1},
        {"macro 50", 3, true, 2, 16, 15, 50},
    };
    for (const Case& c : cases) {
        OpenFor(c.key);
        ASSERT_TRUE(KBForm1->Panel2->Visible) << c.name;
        EXPECT_EQ(KBForm1->PickerGrid, c.macros ? 1 : 0) << c.name;
        vcl::TDrawGrid* grid = c.macros ? KBForm1->DrawGrid2 : KBForm1->DrawGrid1;
        const int* selection = c.macros ? KBForm1->MacroSelection : KBForm1->FunctionSelection;
        EXPECT_TRUE(grid->Visible) << c.name;
        EXPECT_EQ(selection[0], c.column) << c.name;
        EXPECT_EQ(selection[1], c.row) << c.name;
        EXPECT_EQ(grid->TopRow, c.top) << c.name;
        EXPECT_EQ(c.macros ? KBForm1->BoundMacro : KBForm1->BoundFunction, c.bound) << c.name;
        EXPECT_FALSE(KBForm1->Label9->Visible) << c.name;
        KBForm1->Image191Click(nullptr);
        EXPECT_FALSE(KBForm1->Panel2->Visible) << c.name;
        EXPECT_TRUE(KBForm1->Label9->Visible) << c.name;
    }
    // A macro key's BASIC grid has nothing highlighted.
    OpenFor(3);
    KBForm1->Label4Click(nullptr);
    EXPECT_EQ(KBForm1->FunctionSelection[0], -1);
    EXPECT_EQ(KBForm1->BoundFunction, -1);
}

TEST_F(Picker, SaveWritesOnlyANewChoice) {
    UseBusyWindow();
    // Nothing chosen, or the bound function chosen: nothing written, no highlight.
    for (bool chooseBound : {false, true}) {
        OpenFor(1);
        if (chooseBound) testsupport::Click(KBForm1->DrawGrid1, CellCentre(KBForm1->DrawGrid1, 1, 2));
        KBForm1->Label8Click(nullptr);
        EXPECT_EQ(Writes(), 0u) << chooseBound;
        EXPECT_FALSE(KBForm1->Panel2->Visible) << chooseBound;
        EXPECT_FALSE(KBForm1->Timer8->Enabled) << chooseBound;
        EXPECT_TRUE(testsupport::WaitFor([] { return shell::BusyIndicator::Count() == 0; })) << chooseBound;
    }
    // Another function: erase, record, redraw, highlight.
    OpenFor(1);
    testsupport::Click(KBForm1->DrawGrid1, CellCentre(KBForm1->DrawGrid1, 2, 2));  // function 8
    EXPECT_EQ(KBForm1->PickedFunction, 8);
    KBForm1->Label8Click(nullptr);
    EXPECT_EQ(CommandHeads(12), (std::vector<std::string>{"FF 4D 00 01 FF FF FF FF FF FF FF FF",
                                                          "FF 4C 00 00 10 00 05 00 00 07 F2 00"}));
    EXPECT_EQ(KBForm1->KeyCode[1], 8);
    EXPECT_TRUE(KBForm1->Timer8->Enabled);

    // A named macro by double click.
    ClearLog();
    OpenFor(0);
    KBForm1->Label5Click(nullptr);
    testsupport::DoubleClick(KBForm1->DrawGrid2, CellCentre(KBForm1->DrawGrid2, 1, 1));  // slot 4
    EXPECT_EQ(CommandHeads(12), (std::vector<std::string>{"FF 4D 00 00 FF FF FF FF FF FF FF FF",
                                                          "FF 4C 00 00 00 00 05 00 00 01 D0 00"}));
    EXPECT_EQ(KBForm1->KeyMacro[0], 4);
    EXPECT_EQ(KBForm1->KeyLine2[0]->Caption(), "Four");
}

TEST_F(Picker, AnUnnamedSlotWritesNothingButTheHighlightRuns) {
    OpenFor(0);
    KBForm1->Label5Click(nullptr);
    testsupport::Click(KBForm1->DrawGrid2, CellCentre(KBForm1->DrawGrid2, 1, 2));  // slot 7
    ASSERT_EQ(KBForm1->PickedMacro, 7);
    KBForm1->Label8Click(nullptr);
    EXPECT_EQ(Writes(), 0u);
    ASSERT_TRUE(KBForm1->Image163->Visible);
    EXPECT_EQ(KBForm1->Image163->Left, 157);
    EXPECT_EQ(KBForm1->Image163->Top, 264);
    for (int tick = 1; tick <= 13; ++tick) {
        KBForm1->Timer8->Tick();
        EXPECT_EQ(KBForm1->Image163->Height, 5 * tick);
        EXPECT_TRUE(KBForm1->Image163->Visible);
    }
    KBForm1->Timer8->Tick();
    EXPECT_FALSE(KBForm1->Image163->Visible);
    EXPECT_EQ(KBForm1->Image163->Height, 0);
    EXPECT_FALSE(KBForm1->Timer8->Enabled);
}

TEST_F(Picker, DefaultErasesTheKeyEvenWhenItIsUnassigned) {
    for (int key : {0, 3}) {
        ClearLog();
        OpenFor(key);
        KBForm1->Label62Click(nullptr);
        EXPECT_EQ(CommandHeads(4), (std::vector<std::string>{"FF 4D 00 0" + std::to_string(key)})) << key;
        EXPECT_EQ(KBForm1->KeyCode[key], 55);
        EXPECT_EQ(KBForm1->KeyMacro[key], 255);
        EXPECT_FALSE(KBForm1->Panel2->Visible);
    }
    EXPECT_TRUE(kb->SectorErased(3));
}

TEST_F(Picker, TheProfileEraseAsksThenErasesTheShownProfilesKeys) {
    KBForm1->Image155Click(nullptr);  // profile 3
    ClearLog();
    dialogs.Answer(vcl::IDNO);
    KBForm1->Label9->Click();
    EXPECT_EQ(Writes(), 0u);
    dialogs.Answer(vcl::IDYES);
    KBForm1->Label9->Click();
    EXPECT_EQ(CommandHeads(4), (std::vector<std::string>{"FF 4D 00 0A", "FF 4D 00 0B", "FF 4D 00 0C", "FF 4D 00 0D",
                                                         "FF 4D 00 0E"}));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].Text, "Erase mode 3 settings");

    KBForm1->Image154Click(nullptr);
    KBForm1->Label9->Click();
    EXPECT_EQ(dialogs.messages.back().Text, "Erase mode 2 settings");
    EXPECT_EQ(dialogs.messages.back().Caption, "Warning!");
    EXPECT_EQ(dialogs.messages.back().Flags & 0xF, vcl::MB_YESNO);
}

TEST_F(Picker, TheBrowserOpensTheEditorForASlot) {
    KBForm1->Left = 120;
    KBForm1->Top = 80;
    OpenFor(3);  // key 3 holds macro 50
    KBForm1->Image191Click(nullptr);
    KBForm1->Label64Click(nullptr);
    ASSERT_TRUE(KBForm1->MacroBrowseMode);
    EXPECT_TRUE(KBForm1->DrawGrid2->Visible);
    EXPECT_FALSE(KBForm1->Label4->Visible);
    EXPECT_FALSE(KBForm1->Image153->Visible);
    EXPECT_TRUE(KBForm1->Label63->Visible);

    // EDIT: strictly inside 48..148 across and the strip's 20 rows down.
    KBForm1->MacroTextHeight = 16;
    KBForm1->DrawGrid2->TopRow = 0;
    const vcl::TRect cell = KBForm1->DrawGrid2->CellRect(1, 1);  // slot 4
    const int top = cell.Top + 78 + 16 + 51;
    struct Case {
        int x, y;
        bool opens;
    } cases[] = {
        {cell.Left + 49, top + 1, true}, {cell.Left + 147, top + 19, true}, {cell.Left + 48, top + 10, false},
        {cell.Left + 148, top + 10, false}, {cell.Left + 98, top, false},    {cell.Left + 98, top + 20, false},
    };
    for (const Case& c : cases) {
        stubs::StubCalls().clear();
        testsupport::Click(KBForm1->DrawGrid2, QPoint(c.x, c.y));
        EXPECT_EQ(KBForm2->Visible, c.opens) << c.x - cell.Left << "/" << c.y - top;
        if (KBForm2->Visible) {
            EXPECT_EQ(KBForm2->MacroSlot, 4);
            EXPECT_EQ(KBForm2->DeviceKind, 0);
            EXPECT_EQ(KBForm2->Left, 120);
            EXPECT_EQ(KBForm2->Top, 80);
            EXPECT_EQ(KBForm2->Edit2->GetText(), KBForm1->Macros[4].Name.empty() ? "5--Empty--" : KBForm1->Macros[4].Name);
            EXPECT_FALSE(KBForm1->Visible);
            // The editor's back action: the browser again.
            KBForm2->Image133Click(nullptr);
            EXPECT_TRUE(KBForm1->Visible);
            EXPECT_TRUE(KBForm1->Panel2->Visible);
            EXPECT_TRUE(KBForm1->MacroBrowseMode);
        }
    }

    // A double click on an empty cell: the last slot clicked.
    testsupport::Click(KBForm1->DrawGrid2, CellCentre(KBForm1->DrawGrid2, 2, 0));  // slot 2
    KBForm1->DrawGrid2->TopRow = 31;
    testsupport::DoubleClick(KBForm1->DrawGrid2, CellCentre(KBForm1->DrawGrid2, 2, 33));  // empty
    EXPECT_TRUE(KBForm2->Visible);
    EXPECT_EQ(KBForm2->MacroSlot, 2);
}

TEST_F(Picker, TheBrowserHighlightsNoCell) {
    OpenFor(3);
    const QImage assign = KBForm1->DrawGrid2->Widget()->grab().toImage();
    KBForm1->Image191Click(nullptr);
    KBForm1->Label64Click(nullptr);
    ASSERT_EQ(KBForm1->MacroSelection[1], 16);
    const QImage browse = KBForm1->DrawGrid2->Widget()->grab().toImage();
    // The glow frame's colour at the edge of slot 50's cell.
    const vcl::TRect cell = KBForm1->DrawGrid2->CellRect(2, 16);
    auto glows = [&](const QImage& image) { return qRed(image.pixel(cell.Left + 1, cell.Top + 97)) > 150; };
    EXPECT_TRUE(glows(assign));
    EXPECT_FALSE(glows(browse));
}

TEST_F(Picker, AHeldArrowScrollsAtOnceThenAfter800MsThenEvery200Ms) {
    OpenFor(0);
    KBForm1->Label5Click(nullptr);  // 34 rows: the top row stops at 31
    testsupport::Press(KBForm1->Image190, QPoint(5, 5));
    EXPECT_EQ(KBForm1->DrawGrid2->TopRow, 1);
    EXPECT_EQ(KBForm1->Timer6->Interval, 800u);
    ASSERT_TRUE(KBForm1->Timer6->Enabled);
    KBForm1->Timer6->Tick();
    EXPECT_EQ(KBForm1->DrawGrid2->TopRow, 2);
    EXPECT_EQ(KBForm1->Timer6->Interval, 200u);
    for (int i = 0; i < 40; ++i) KBForm1->Timer6->Tick();
    EXPECT_EQ(KBForm1->DrawGrid2->TopRow, 31);
    testsupport::Release(KBForm1->Image190, QPoint(5, 5));
    EXPECT_FALSE(KBForm1->Timer6->Enabled);
    // A wheel step down at the last top row does nothing; up moves one.
    bool handled = false;
    KBForm1->DrawGrid2MouseWheelDown(nullptr, 0, vcl::TPoint{}, handled);
    EXPECT_EQ(KBForm1->DrawGrid2->TopRow, 31);
    KBForm1->DrawGrid2MouseWheelUp(nullptr, 0, vcl::TPoint{}, handled);
    EXPECT_EQ(KBForm1->DrawGrid2->TopRow, 30);
    EXPECT_EQ(KBForm1->MacroScrollBar->GetValue(), 30);
}

// ---- navigation ----

TEST_F(Picker, SettingsClosesThePickerAndLoadsTheSettingsPage) {
    OpenFor(1);
    KBForm1->Label7Click(nullptr);
    EXPECT_FALSE(KBForm1->Panel2->Visible);
    EXPECT_FALSE(KBForm1->Visible);
    EXPECT_TRUE(Form6->Visible);
    EXPECT_TRUE(Form6->Timer1->Enabled);
    EXPECT_EQ(HomePage->CurrentPage, 6);
    // Back by the settings page's PROFILES tab: the picker stays closed.
    Form6->Label11Click(nullptr);
    EXPECT_TRUE(KBForm1->Visible);
    EXPECT_FALSE(KBForm1->Panel2->Visible);
    EXPECT_EQ(HomePage->CurrentPage, 9);
}

TEST_F(Picker, ProfilesClosesOnlyTheBrowser) {
    OpenFor(1);
    KBForm1->Label3Click(nullptr);
    EXPECT_TRUE(KBForm1->Panel2->Visible);
    KBForm1->Image191Click(nullptr);
    KBForm1->Label64Click(nullptr);
    KBForm1->Label3Click(nullptr);
    EXPECT_FALSE(KBForm1->Panel2->Visible);
    EXPECT_TRUE(KBForm1->Image153->Visible);
}

TEST_F(Picker, HomeLeavesThePickerOpenAndCloseHidesThePage) {
    const testsupport::ScopedNotificationArea notificationArea(true);
    OpenFor(1);
    KBForm1->Image152Click(nullptr);
    EXPECT_TRUE(HomePage->Visible);
    EXPECT_FALSE(KBForm1->Visible);
    HomePage->CurrentPage = 9;
    HomePage->Hide();
    HomePage->ShowCurrentPage();
    EXPECT_TRUE(KBForm1->Visible);
    EXPECT_TRUE(KBForm1->Panel2->Visible);

    KBForm1->Image168Click(nullptr);
    EXPECT_FALSE(KBForm1->Visible);
    EXPECT_FALSE(vcl::Application->HostWindow()->isVisible());
}

TEST_F(Picker, TheBackButtonClosesOnlyOpenPanels) {
    // Closed panels: the back button changes nothing.
    shell::BackButtonRouting(nullptr);
    EXPECT_TRUE(KBForm1->Visible);
    EXPECT_TRUE(KBForm1->Label9->Visible);
    OpenFor(1);
    shell::BackButtonRouting(nullptr);
    EXPECT_FALSE(KBForm1->Panel2->Visible);

    KBForm1->Label7Click(nullptr);
    Form6->Image13Click(nullptr);
    ASSERT_TRUE(Form6->Panel1->Visible);
    shell::BackButtonRouting(nullptr);
    EXPECT_FALSE(Form6->Panel1->Visible);
    EXPECT_TRUE(Commands().empty());
}
