// The key page's function and macro picker, the macro browser and the
// page's navigation.
#include "FlashKbFixture.h"
#include "controls/BitmapSlider.h"
#include "shell/app/BackButtonRouting.h"
#include "support/NotificationArea.h"

using testsupport::FlashKbFixture;
using testsupport::Hex;
using testsupport::HexOf;

namespace {

// Works the key page of an emulated N4 whose flash already holds a function table, two named
// macros and three key records. SetUp lets the page read all of it once and then empties the
// command log, so a test starts on a loaded page with profile 1 showing. From there a test opens
// the picker for one key, or the macro browser, and acts through clicks in the grids or direct
// calls of the page's handlers. It then checks the controls, the model or the commands that
// reached the keyboard.
class Picker : public FlashKbFixture {
protected:
    void SetUp() override {
        kb = AddN4();
        // The load writes the function table first when its probe finds it missing. These 41
        // blocks of 64 bytes make the table stand, so the load only reads.
        kb->LoadFlash(0x7F000, std::vector<uint8_t>(64 * 41, 0x01));
        PutMacro(4, "Four", 12);
        PutMacro(50, "Fifty", 30);
        // A key's record is a pointer: 0x7F000 + 64 * n means function n, 0x19000 + 0x1000 * n
        // means macro slot n, so macro 50 lies at 0x4B000. The records must be in flash before the
        // detection and load below, which is when the page reads them.
        PutKeyRecord(1, 0x7F000 + 64 * 7);       // key 1: function 7
        PutKeyRecord(2, 0x7F000 + 64 * 1);       // key 2: function 1 (row 0)
        PutKeyRecord(3, 0x19000 + 0x1000 * 50);  // key 3: macro 50
        FirstDetection();
        RunLoad();
        // Takes the keyboard's answer to the load's status request now, so that it does not arrive
        // in the middle of a test. The log is emptied after it, and the tests count commands from
        // zero.
        Settle();
        ClearLog();
        ASSERT_EQ(FlashKeyPage->Model->ActiveProfile, 1);
    }
    // Keys are numbered from 0 across all profiles, five to a profile, so keys 0 to 4 belong to
    // profile 1, the one showing after SetUp. Opening the picker sends nothing to the keyboard.
    void OpenFor(int key) { FlashKeyPage->KeyTileClick(FlashKeyPage->KeyTile[key]); }
    // The centre of the cell holding item n in a grid scrolled to its top row.
    QPoint CellCentre(vcl::TDrawGrid* grid, int column, int row) {
        // The rectangle depends on the grid's scroll position, so a test that needs another row in
        // view sets TopRow before asking for the centre.
        const vcl::TRect r = grid->CellRect(column, row);
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    // Counts every logged command, reads as well as erases and writes. An expected 0 therefore
    // means that nothing at all was sent since the last ClearLog.
    size_t Writes() const { return Commands().size(); }
};

}  // namespace

// Both grids have three columns, so item n sits in row n / 3, column n % 3: function 7 in row 2,
// column 1, and macro 50 in row 16, column 2. The grid scrolls to put that row in the middle of
// the three shown, giving top rows 1 and 15. The ends limit this: row 0 keeps top row 0, and row
// 13 of the function grid's 14 gets 11, not 12.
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
        ASSERT_TRUE(FlashKeyPage->PickerPanel->Visible) << c.name;
        EXPECT_EQ(FlashKeyPage->PickerGrid, c.macros ? 1 : 0) << c.name;
        vcl::TDrawGrid* grid = c.macros ? FlashKeyPage->MacroGrid : FlashKeyPage->FunctionGrid;
        const int* selection = c.macros ? FlashKeyPage->MacroSelection : FlashKeyPage->FunctionSelection;
        EXPECT_TRUE(grid->Visible) << c.name;
        EXPECT_EQ(selection[0], c.column) << c.name;
        EXPECT_EQ(selection[1], c.row) << c.name;
        EXPECT_EQ(grid->TopRow, c.top) << c.name;
        // The bound entry is what the key holds already, kept apart from what the user picks, so
        // that a save can tell a new choice from the old one. An unassigned key has code 55 in the
        // model but counts here as bound to function 40.
        EXPECT_EQ(c.macros ? FlashKeyPage->BoundMacro : FlashKeyPage->BoundFunction, c.bound) << c.name;
        EXPECT_FALSE(FlashKeyPage->ProfileDefaultButton->Visible) << c.name;
        FlashKeyPage->BackClick(nullptr);
        EXPECT_FALSE(FlashKeyPage->PickerPanel->Visible) << c.name;
        EXPECT_TRUE(FlashKeyPage->ProfileDefaultButton->Visible) << c.name;
    }
    // A macro key's BASIC grid has nothing highlighted.
    OpenFor(3);
    FlashKeyPage->FunctionGridTabClick(nullptr);
    // Minus one stands for no entry, because 0 is itself a valid column and item number.
    EXPECT_EQ(FlashKeyPage->FunctionSelection[0], -1);
    EXPECT_EQ(FlashKeyPage->BoundFunction, -1);
}

TEST_F(Picker, SaveWritesOnlyANewChoice) {
    UseBusyWindow();
    // Nothing chosen, or the bound function chosen: nothing written, no highlight.
    for (bool chooseBound : {false, true}) {
        OpenFor(1);
        // Item 2 * 3 + 1 = 7, the function key 1 already has. Row 2 can be clicked because opening
        // the picker for this key scrolled the grid to top row 1.
        if (chooseBound) testsupport::Click(FlashKeyPage->FunctionGrid, CellCentre(FlashKeyPage->FunctionGrid, 1, 2));
        FlashKeyPage->SaveClick(nullptr);
        EXPECT_EQ(Writes(), 0u) << chooseBound;
        EXPECT_FALSE(FlashKeyPage->PickerPanel->Visible) << chooseBound;
        EXPECT_FALSE(FlashKeyPage->SaveFlashTimer->Enabled) << chooseBound;
        // A save that writes nothing must still close its busy window. The count may take a moment
        // to fall, so it is waited for.
        EXPECT_TRUE(testsupport::WaitFor([] { return shell::BusyIndicator::Count() == 0; })) << chooseBound;
    }
    // Another function: erase, record, redraw, highlight.
    OpenFor(1);
    testsupport::Click(FlashKeyPage->FunctionGrid, CellCentre(FlashKeyPage->FunctionGrid, 2, 2));  // function 8
    EXPECT_EQ(FlashKeyPage->PickedFunction, 8);
    FlashKeyPage->SaveClick(nullptr);
    // The key's sector is erased before its record is written, since flash has to be erased before
    // it can take new data. Key 1 has sector 1, address 00 10 00, and the last three bytes are the
    // new pointer: 0x7F000 + 64 * 8 = 0x7F200.
    EXPECT_EQ(CommandHeads(12), (std::vector<std::string>{"FF 4D 00 01 FF FF FF FF FF FF FF FF",
                                                          "FF 4C 00 00 10 00 05 00 00 07 F2 00"}));
    EXPECT_EQ(FlashKeyPage->Model->KeyCode[1], 8);
    EXPECT_TRUE(FlashKeyPage->SaveFlashTimer->Enabled);

    // A named macro by double click.
    ClearLog();
    OpenFor(0);
    FlashKeyPage->MacroGridTabClick(nullptr);
    // The double click picks and saves in one go, without SaveClick. The pointer written below is
    // 0x19000 + 0x1000 * 4 = 0x1D000.
    testsupport::DoubleClick(FlashKeyPage->MacroGrid, CellCentre(FlashKeyPage->MacroGrid, 1, 1));  // slot 4
    EXPECT_EQ(CommandHeads(12), (std::vector<std::string>{"FF 4D 00 00 FF FF FF FF FF FF FF FF",
                                                          "FF 4C 00 00 00 00 05 00 00 01 D0 00"}));
    EXPECT_EQ(FlashKeyPage->Model->KeyMacro[0], 4);
    EXPECT_EQ(FlashKeyPage->KeyLine2[0]->Caption(), "Four");
}

// An unnamed slot differs from having no new choice: the pick is accepted and the highlight plays,
// but no command goes out and the key keeps its record.
TEST_F(Picker, AnUnnamedSlotWritesNothingButTheHighlightRuns) {
    OpenFor(0);
    FlashKeyPage->MacroGridTabClick(nullptr);
    testsupport::Click(FlashKeyPage->MacroGrid, CellCentre(FlashKeyPage->MacroGrid, 1, 2));  // slot 7
    ASSERT_EQ(FlashKeyPage->PickedMacro, 7);
    FlashKeyPage->SaveClick(nullptr);
    EXPECT_EQ(Writes(), 0u);
    ASSERT_TRUE(FlashKeyPage->SaveFlash->Visible);
    EXPECT_EQ(FlashKeyPage->SaveFlash->Left, 157);
    EXPECT_EQ(FlashKeyPage->SaveFlash->Top, 264);
    // The highlight grows by 5 a tick, up to 65 on the thirteenth. The fourteenth tick hides it,
    // resets its height to 0 for the next save and stops the timer.
    for (int tick = 1; tick <= 13; ++tick) {
        FlashKeyPage->SaveFlashTimer->Tick();
        EXPECT_EQ(FlashKeyPage->SaveFlash->Height, 5 * tick);
        EXPECT_TRUE(FlashKeyPage->SaveFlash->Visible);
    }
    FlashKeyPage->SaveFlashTimer->Tick();
    EXPECT_FALSE(FlashKeyPage->SaveFlash->Visible);
    EXPECT_EQ(FlashKeyPage->SaveFlash->Height, 0);
    EXPECT_FALSE(FlashKeyPage->SaveFlashTimer->Enabled);
}

TEST_F(Picker, DefaultErasesTheKeyEvenWhenItIsUnassigned) {
    // Key 0 has no record and key 3 holds macro 50. Both get the same single sector erase and end
    // with code 55 and macro 255, the model's values for an unassigned key.
    for (int key : {0, 3}) {
        ClearLog();
        OpenFor(key);
        FlashKeyPage->DefaultClick(nullptr);
        EXPECT_EQ(CommandHeads(4), (std::vector<std::string>{"FF 4D 00 0" + std::to_string(key)})) << key;
        EXPECT_EQ(FlashKeyPage->Model->KeyCode[key], 55);
        EXPECT_EQ(FlashKeyPage->Model->KeyMacro[key], 255);
        EXPECT_FALSE(FlashKeyPage->PickerPanel->Visible);
    }
    EXPECT_TRUE(kb->SectorErased(3));
}

TEST_F(Picker, TheProfileEraseAsksThenErasesTheShownProfilesKeys) {
    FlashKeyPage->ProfileTab3Click(nullptr);  // profile 3
    ClearLog();
    // Refusing the question must leave the flash alone. The message still counts, which is why two
    // are expected after the second click.
    dialogs.Answer(vcl::IDNO);
    FlashKeyPage->ProfileDefaultButton->Click();
    EXPECT_EQ(Writes(), 0u);
    dialogs.Answer(vcl::IDYES);
    FlashKeyPage->ProfileDefaultButton->Click();
    // Profile p owns the five keys from (p - 1) * 5, so profile 3 has keys 10 to 14, sectors 0A to
    // 0E. Each is erased by its own command.
    EXPECT_EQ(CommandHeads(4), (std::vector<std::string>{"FF 4D 00 0A", "FF 4D 00 0B", "FF 4D 00 0C", "FF 4D 00 0D",
                                                         "FF 4D 00 0E"}));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].Text, "Erase mode 3 settings");

    FlashKeyPage->ProfileTab2Click(nullptr);
    FlashKeyPage->ProfileDefaultButton->Click();
    EXPECT_EQ(dialogs.messages.back().Text, "Erase mode 2 settings");
    EXPECT_EQ(dialogs.messages.back().Caption, "Warning!");
    // The low four bits of the message box flags hold the button set. Masking them keeps the icon
    // and other bits out of the comparison.
    EXPECT_EQ(dialogs.messages.back().Flags & 0xF, vcl::MB_YESNO);
}

TEST_F(Picker, TheBrowserOpensTheEditorForASlot) {
    // An unusual page position, so that the check on the editor below proves it opens where the
    // page stood.
    FlashKeyPage->Left = 120;
    FlashKeyPage->Top = 80;
    OpenFor(3);  // key 3 holds macro 50
    FlashKeyPage->BackClick(nullptr);
    FlashKeyPage->MacroTabClick(nullptr);
    ASSERT_TRUE(FlashKeyPage->MacroBrowseMode);
    EXPECT_TRUE(FlashKeyPage->MacroGrid->Visible);
    EXPECT_FALSE(FlashKeyPage->FunctionGridTab->Visible);
    EXPECT_FALSE(FlashKeyPage->ProfileTab1->Visible);
    EXPECT_TRUE(FlashKeyPage->CancelButton->Visible);

    // EDIT: strictly inside 48..148 across and the strip's 20 rows down.
    FlashKeyPage->MacroTextHeight = 16;
    // Opening key 3 left the grid at row 15. Slot 4 is in row 1, which has to be in view before
    // its rectangle is taken.
    FlashKeyPage->MacroGrid->TopRow = 0;
    const vcl::TRect cell = FlashKeyPage->MacroGrid->CellRect(1, 1);  // slot 4
    const int top = cell.Top + 78 + 16 + 51;
    struct Case {
        int x, y;
        bool opens;
    } cases[] = {
        {cell.Left + 49, top + 1, true}, {cell.Left + 147, top + 19, true}, {cell.Left + 48, top + 10, false},
        {cell.Left + 148, top + 10, false}, {cell.Left + 98, top, false},    {cell.Left + 98, top + 20, false},
    };
    for (const Case& c : cases) {
        // The borders themselves do not count: 49 and 147 across open the editor, 48 and 148 do
        // not, and the same holds for 0 and 20 down.
        testsupport::Click(FlashKeyPage->MacroGrid, QPoint(c.x, c.y));
        EXPECT_EQ(KeyboardMacroEditor->Visible, c.opens) << c.x - cell.Left << "/" << c.y - top;
        if (KeyboardMacroEditor->Visible) {
            EXPECT_EQ(KeyboardMacroEditor->Edit().MacroSlot, 4);
            EXPECT_EQ(KeyboardMacroEditor->Edit().DeviceKind, 0);
            EXPECT_EQ(KeyboardMacroEditor->Left, 120);
            EXPECT_EQ(KeyboardMacroEditor->Top, 80);
            EXPECT_EQ(KeyboardMacroEditor->NameBox->GetText(),
                      FlashKeyPage->Model->Macros[4].Name.empty() ? "5--Empty--" : FlashKeyPage->Model->Macros[4].Name);
            EXPECT_FALSE(FlashKeyPage->Visible);
            // The editor's back action: the browser again.
            KeyboardMacroEditor->BackClick(nullptr);
            EXPECT_TRUE(FlashKeyPage->Visible);
            EXPECT_TRUE(FlashKeyPage->PickerPanel->Visible);
            EXPECT_TRUE(FlashKeyPage->MacroBrowseMode);
        }
    }

    // A double click on an empty cell: the last slot clicked.
    testsupport::Click(FlashKeyPage->MacroGrid, CellCentre(FlashKeyPage->MacroGrid, 2, 0));  // slot 2
    // Rows 31 to 33 are the last three. Cell (2, 33) would be item 101, past the last slot, so the
    // double click finds no slot of its own and the editor opens for slot 2, picked by the click
    // before.
    FlashKeyPage->MacroGrid->TopRow = 31;
    testsupport::DoubleClick(FlashKeyPage->MacroGrid, CellCentre(FlashKeyPage->MacroGrid, 2, 33));  // empty
    EXPECT_TRUE(KeyboardMacroEditor->Visible);
    EXPECT_EQ(KeyboardMacroEditor->Edit().MacroSlot, 2);
}

TEST_F(Picker, TheBrowserHighlightsNoCell) {
    OpenFor(3);
    const QImage assign = FlashKeyPage->MacroGrid->Widget()->grab().toImage();
    FlashKeyPage->BackClick(nullptr);
    FlashKeyPage->MacroTabClick(nullptr);
    // The selection still points at slot 50's row while browsing. The missing glow therefore comes
    // from how the browser draws, not from a cleared selection.
    ASSERT_EQ(FlashKeyPage->MacroSelection[1], 16);
    const QImage browse = FlashKeyPage->MacroGrid->Widget()->grab().toImage();
    // The glow frame's colour at the edge of slot 50's cell.
    const vcl::TRect cell = FlashKeyPage->MacroGrid->CellRect(2, 16);
    // One cell rectangle is used to sample both pictures, which works only while the grid has the
    // same top row in both.
    auto glows = [&](const QImage& image) { return qRed(image.pixel(cell.Left + 1, cell.Top + 97)) > 150; };
    EXPECT_TRUE(glows(assign));
    EXPECT_FALSE(glows(browse));
}

TEST_F(Picker, AHeldArrowScrollsAtOnceThenAfter800MsThenEvery200Ms) {
    OpenFor(0);
    FlashKeyPage->MacroGridTabClick(nullptr);  // 34 rows: the top row stops at 31
    testsupport::Press(FlashKeyPage->GridDownArrow, QPoint(5, 5));
    EXPECT_EQ(FlashKeyPage->MacroGrid->TopRow, 1);
    EXPECT_EQ(FlashKeyPage->GridArrowTimer->Interval, 800u);
    ASSERT_TRUE(FlashKeyPage->GridArrowTimer->Enabled);
    FlashKeyPage->GridArrowTimer->Tick();
    EXPECT_EQ(FlashKeyPage->MacroGrid->TopRow, 2);
    EXPECT_EQ(FlashKeyPage->GridArrowTimer->Interval, 200u);
    // More ticks than there are rows left: from row 2, forty steps would reach 42, but with 34
    // rows and three in view the top row stops at 34 - 3 = 31.
    for (int i = 0; i < 40; ++i) FlashKeyPage->GridArrowTimer->Tick();
    EXPECT_EQ(FlashKeyPage->MacroGrid->TopRow, 31);
    testsupport::Release(FlashKeyPage->GridDownArrow, QPoint(5, 5));
    EXPECT_FALSE(FlashKeyPage->GridArrowTimer->Enabled);
    // A wheel step down at the last top row does nothing; up moves one.
    bool handled = false;
    FlashKeyPage->MacroGridMouseWheelDown(nullptr, 0, vcl::TPoint{}, handled);
    EXPECT_EQ(FlashKeyPage->MacroGrid->TopRow, 31);
    FlashKeyPage->MacroGridMouseWheelUp(nullptr, 0, vcl::TPoint{}, handled);
    EXPECT_EQ(FlashKeyPage->MacroGrid->TopRow, 30);
    EXPECT_EQ(FlashKeyPage->MacroScrollBar->GetValue(), 30);
}

// ---- navigation ----

TEST_F(Picker, SettingsClosesThePickerAndLoadsTheSettingsPage) {
    OpenFor(1);
    FlashKeyPage->SettingsTabClick(nullptr);
    EXPECT_FALSE(FlashKeyPage->PickerPanel->Visible);
    EXPECT_FALSE(FlashKeyPage->Visible);
    EXPECT_TRUE(FlashSettingsPage->Visible);
    EXPECT_TRUE(FlashSettingsPage->LoadTimer->Enabled);
    // The home page's record of the current page has to follow each switch: 6 while the settings
    // page shows, 9 once the key page is back.
    EXPECT_EQ(HomePage->CurrentPage, 6);
    // Back by the settings page's PROFILES tab: the picker stays closed.
    FlashSettingsPage->ProfilesTabClick(nullptr);
    EXPECT_TRUE(FlashKeyPage->Visible);
    EXPECT_FALSE(FlashKeyPage->PickerPanel->Visible);
    EXPECT_EQ(HomePage->CurrentPage, 9);
}

TEST_F(Picker, ProfilesClosesOnlyTheBrowser) {
    OpenFor(1);
    FlashKeyPage->ProfilesTabClick(nullptr);
    // The picker was opened for a key, not by the macro tab, so PROFILES leaves it open. Only in
    // browse mode, as below, does the same handler close the panel and bring the profile tabs
    // back.
    EXPECT_TRUE(FlashKeyPage->PickerPanel->Visible);
    FlashKeyPage->BackClick(nullptr);
    FlashKeyPage->MacroTabClick(nullptr);
    FlashKeyPage->ProfilesTabClick(nullptr);
    EXPECT_FALSE(FlashKeyPage->PickerPanel->Visible);
    EXPECT_TRUE(FlashKeyPage->ProfileTab1->Visible);
}

// HOME is a way out of the page: the picker closes with it. Closing to the
// notification area leaves the page as it is, to come back to.
TEST_F(Picker, HomeClosesThePickerAndCloseHidesThePageAsItIs) {
    // Must live until the end of the test: with a notification area present, CloseClick hides the
    // window instead of ending the program.
    const testsupport::ScopedNotificationArea notificationArea(true);
    OpenFor(1);
    FlashKeyPage->CloseClick(nullptr);
    EXPECT_FALSE(FlashKeyPage->Visible);
    EXPECT_FALSE(vcl::Application->HostWindow()->isVisible());
    HomePage->ShowCurrentPage();
    EXPECT_TRUE(FlashKeyPage->Visible);
    EXPECT_TRUE(FlashKeyPage->PickerPanel->Visible);

    FlashKeyPage->HomeClick(nullptr);
    EXPECT_TRUE(HomePage->Visible);
    EXPECT_FALSE(FlashKeyPage->Visible);
    EXPECT_FALSE(FlashKeyPage->PickerPanel->Visible);
    HomePage->OkClick(nullptr);
    EXPECT_TRUE(FlashKeyPage->Visible);
    EXPECT_FALSE(FlashKeyPage->PickerPanel->Visible);
    // Leaving through home and opening again sent no command, so the page came back from the model
    // it had already loaded.
    EXPECT_TRUE(Commands().empty());
}

TEST_F(Picker, TheBackButtonClosesOnlyOpenPanels) {
    // Closed panels: the back button changes nothing.
    shell::BackButtonRouting(nullptr);
    EXPECT_TRUE(FlashKeyPage->Visible);
    EXPECT_TRUE(FlashKeyPage->ProfileDefaultButton->Visible);
    OpenFor(1);
    // The routing gets no key page or panel from the caller. It acts on the page that is showing,
    // here the key page's picker and further down the settings page's sub-page.
    shell::BackButtonRouting(nullptr);
    EXPECT_FALSE(FlashKeyPage->PickerPanel->Visible);

    FlashKeyPage->SettingsTabClick(nullptr);
    FlashSettingsPage->ProfileSettingsTileClick(nullptr);
    ASSERT_TRUE(FlashSettingsPage->SubPagePanel->Visible);
    shell::BackButtonRouting(nullptr);
    EXPECT_FALSE(FlashSettingsPage->SubPagePanel->Visible);
    EXPECT_TRUE(Commands().empty());
}
