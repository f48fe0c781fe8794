// The function picker: opening it on a key, the entry it starts on, SAVE,
// DEFAULT, the save flash, scrolling and the macro browser.
#include "HoltekFixture.h"
#include "controls/BitmapSlider.h"
#include "support/DeviceFailure.h"

using namespace testsupport;
namespace hk = keyboard::holtek;

namespace {
// Fixture for the picker tests: it plants a key record in the simulated keyboard, loads the page
// on profile 2 and opens a tile, so the picker starts from a known slot. Tests then pick a grid
// cell by a simulated click, press SAVE or DEFAULT, and compare the commands sent, the keyboard's
// record and the page's own copy. Loops over cases destroy the pages after each pass, so that
// every case loads afresh.
class Picker : public HoltekPage {
public:
    // Opens the picker on key 0 in profile 2, the key holding `slot` there.
    void OpenOn(const std::string& slot, int key = 0) {
        // The slot at index 5 is a neighbour with a known value; a save in profile 2 must leave it
        // alone.
        w3->SetKeyRecord(key, Record({{1, slot}, {5, "84 22 05 FF FF FF FF FF"}}));
        w3->ReportProfileByte(1);
        OpenAndLoad();
        // A page shows nine tiles. The tile page is not turned here, so the clicked tile shows
        // `key` only for keys 0 to 8.
        HoltekKeyPage->TileClick(key % 9);
    }
    // Reads the keyboard's record, not the page's copy. Each profile has eight bytes, so p = 5
    // gives bytes 40 to 47.
    std::string Slot(int key, int p) const {
        const auto& r = w3->KeyRecord(key);
        return HexOf(std::vector<uint8_t>(r.begin() + 8 * p, r.begin() + 8 * p + 8));
    }
    // Picks the grid cell that holds `entry`, as a click on it does.
    void Pick(vcl::TDrawGrid* grid, int entry) {
        // Scrolls before asking for the cell, because CellRect depends on the top row. Entry 37 is
        // row 12, column 1, so the top row becomes 11; max keeps row 0 from giving -1.
        grid->TopRow = std::max(0, entry / 3 - 1);
        const vcl::TRect cell = grid->CellRect(entry % 3, entry / 3);
        // Twenty pixels in from the corner misses a macro cell's edit strip, so the click chooses
        // the entry and does not open the editor.
        Click(grid, QPoint(cell.Left + 20, cell.Top + 20));
    }
};
}  // namespace

TEST_F(Picker, ProfileOneAndTheEmptyTilesOpenNothing) {
    // No profile byte is set here, so the page comes up on profile 1, whose keys cannot be
    // assigned.
    OpenAndLoad();
    HoltekKeyPage->TileClick(0);
    EXPECT_FALSE(HoltekKeyPage->PickerPanel->Visible);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].Text, "Clean memory");  // the built-in default
    EXPECT_EQ(dialogs.messages[0].Caption, "Clean memory");

    HoltekKeyPage->ProfileTab2Click(nullptr);  // profile 3
    HoltekKeyPage->TilePageDownClick(nullptr);
    HoltekKeyPage->TilePageDownClick(nullptr);
    // Two pages down, tile t stands for key 18 + t. Tile 1 is key 19, the last one; tiles 2 to 8
    // have no key and must ignore the click.
    for (int t = 2; t < 9; ++t) {
        HoltekKeyPage->TileClick(t);
        EXPECT_FALSE(HoltekKeyPage->PickerPanel->Visible) << t;
    }
    HoltekKeyPage->TileClick(1);
    EXPECT_TRUE(HoltekKeyPage->PickerPanel->Visible);
    EXPECT_EQ(HoltekKeyPage->SelectedKey, 19);
}

TEST_F(Picker, OpensOnTheGridAndEntryTheKeyHolds) {
    // `entry` counts cells row by row, three to a row, and `top` is the row above the entry's,
    // kept within the grid. Entry 86 is row 28, so top is 27. Entry 95 is row 31, but the 32 rows
    // with three in view stop at 29. Macro 99 is row 33 and stops at 31.
    struct Case {
        const char* slot;
        const char* grid;
        int entry;
        int top;
    } cases[] = {
        {"FF FF FF FF FF FF FF FF", "keys", 0, 0},
        {"84 22 5A FF FF FF FF FF", "keys", 2, 0},   // row 0
        {"84 22 5E FF FF FF FF FF", "keys", 6, 1},   // row 2
        {"84 22 51 FF FF FF FF FF", "keys", 86, 27},  // row 28
        {"84 30 FF FF FF FF FF FF", "keys", 89, 28},  // row 29
        {"84 12 FF FF FF FF FF FF", "keys", 92, 29},  // row 30
        {"84 20 FF FF FF FF FF FF", "keys", 95, 29},  // row 31
        {"00 00 07 F0 40 00 00 00", "basic", 1, 0},
        {"00 00 07 F1 00 00 00 00", "basic", 4, 0},
        {"00 00 02 50 00 00 00 00", "macros", 37, 11},
        {"00 00 06 30 00 00 00 00", "macros", 99, 31},
    };
    Language(12);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        OpenOn(c.slot);
        ASSERT_TRUE(HoltekKeyPage->PickerPanel->Visible);
        vcl::TDrawGrid* grid = std::string(c.grid) == "keys"    ? HoltekKeyPage->KeyMapGrid
                               : std::string(c.grid) == "basic" ? HoltekKeyPage->BasicGrid
                                                                : HoltekKeyPage->MacroGrid;
        EXPECT_TRUE(grid->Visible);
        int current = grid == HoltekKeyPage->KeyMapGrid   ? HoltekKeyPage->KeyMapCurrent
                      : grid == HoltekKeyPage->BasicGrid ? HoltekKeyPage->BasicCurrent
                                                  : HoltekKeyPage->MacroCurrent;
        EXPECT_EQ(current, c.entry);
        EXPECT_EQ(grid->TopRow(), c.top);
        // The key grid also keeps its selection as a row and a column, and has a slider. Both have
        // to agree with the entry: 86 is row 28, column 2.
        if (grid == HoltekKeyPage->KeyMapGrid) {
            EXPECT_EQ(HoltekKeyPage->KeyMapSelRow * 3 + HoltekKeyPage->KeyMapSelCol, c.entry);
            EXPECT_EQ(HoltekKeyPage->KeyMapSlider->GetValue(), c.top);
        }
        // Without this the next pass would meet a page already loaded with the previous record.
        TearDownPages();
    }
}

TEST_F(Picker, SaveWritesTheChosenEntryIntoTheSlot) {
    // The slot held before ends in 5A as a marker. Basic functions and macros keep that last byte,
    // while a key entry replaces all eight bytes. `macro` is 255 for entries that are not macros.
    struct Case {
        const char* grid;
        int entry;
        const char* slot;  // what profile 2 of key 0 holds afterwards
        int kind, macro;
    } cases[] = {
        {"keys", 0, "FF FF FF FF FF FF FF FF", 0, 255},
        {"keys", 25, "84 22 04 FF FF FF FF FF", 1, 255},
        {"keys", 93, "84 14 FF FF FF FF FF FF", 1, 255},
        {"basic", 2, "00 00 07 F0 80 00 00 5A", 4, 255},
        {"macros", 20, "00 00 01 40 00 00 00 5A", 2, 20},
        {"macros", 99, "00 00 06 30 00 00 00 5A", 2, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.grid) + " " + std::to_string(c.entry));
        // Only a macro with a name can be chosen, so 20 and 99 get theirs before the page loads.
        w3->LoadMemory(0xFF0000 + 16 * 20, {0x03, 'T', 'w', 'e', 'n', 't', 'y', 0});
        w3->LoadMemory(0xFF0000 + 16 * 99, {0x04, 'L', 'a', 's', 't', 0});
        // The third and fourth bytes hold 16 times the macro number: 0x0250 is 592, which is 16 *
        // 37. The macro names above lie at the same spacing.
        OpenOn("00 00 02 50 00 00 00 5A");  // macro 37
        vcl::TDrawGrid* grid = std::string(c.grid) == "keys"    ? HoltekKeyPage->KeyMapGrid
                               : std::string(c.grid) == "basic" ? HoltekKeyPage->BasicGrid
                                                                : HoltekKeyPage->MacroGrid;
        // The picker opens on the macro grid because the key holds a macro, so only the other two
        // grids need their tab clicked first.
        if (grid == HoltekKeyPage->KeyMapGrid) HoltekKeyPage->KeyMapGridTabClick(nullptr);
        if (grid == HoltekKeyPage->BasicGrid) HoltekKeyPage->BasicGridTabClick(nullptr);
        Pick(grid, c.entry);
        // Counted after the pick, so that what follows is SAVE's traffic alone: one write command
        // and nothing else.
        const size_t before = CommandCount();
        HoltekKeyPage->SaveClick(nullptr);
        EXPECT_EQ(Commands(before), (std::vector<std::string>{"02 D0 00 FF FF FF FF"}));
        EXPECT_EQ(Slot(0, 1), c.slot);
        EXPECT_EQ(Slot(0, 5), "84 22 05 FF FF FF FF FF");  // other profiles as they were
        // The page's own copy has to follow the write too. The + 1 picks profile 2 among the
        // per-profile bytes.
        EXPECT_EQ(HoltekKeyPage->KeyRecords[0][hk::KindByte + 1], c.kind);
        EXPECT_EQ(HoltekKeyPage->KeyRecords[0][hk::MacroByte + 1], c.macro);
        EXPECT_FALSE(HoltekKeyPage->PickerPanel->Visible);
        EXPECT_TRUE(HoltekKeyPage->SaveFlash->Visible);
        // The flash lies over the icon of the key just saved.
        EXPECT_EQ(HoltekKeyPage->SaveFlash->Left(), HoltekKeyPage->Tile0Icon->Left());
        TearDownPages();
    }
}

TEST_F(Picker, NothingIsWrittenWithoutANewChoice) {
    struct Case {
        const char* name;
        // A plain function pointer cannot capture the test, so the fixture comes in as an
        // argument. Calling Pick through a Picker& is also why the fixture's helpers are public.
        void (*act)(Picker&);
    } cases[] = {
        {"no choice", [](Picker&) {}},
        {"the entry held", [](Picker& t) { t.Pick(HoltekKeyPage->MacroGrid, 37); }},
        {"an unnamed macro", [](Picker& t) { t.Pick(HoltekKeyPage->MacroGrid, 40); }},
    };
    // None of these counts as a change: 37 is the macro the slot already holds, and 40 has no
    // name. SAVE must then send nothing and show no flash.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenOn("00 00 02 50 00 00 00 5A");
        ASSERT_TRUE(HoltekKeyPage->MacroGrid->Visible);
        c.act(*this);
        const size_t before = CommandCount();
        HoltekKeyPage->SaveClick(nullptr);
        EXPECT_EQ(CommandCount(), before);
        EXPECT_FALSE(HoltekKeyPage->SaveFlash->Visible);
        EXPECT_FALSE(HoltekKeyPage->SaveFlashTimer->Enabled);
        TearDownPages();
    }
}

TEST_F(Picker, AnotherKeyStartsOnItsOwnEntry) {
    // Set before OpenOn, because the load there reads the records.
    w3->SetKeyRecord(1, Record({{1, "84 22 06 FF FF FF FF FF"}}));  // C
    OpenOn("84 22 04 FF FF FF FF FF");                                // A
    Pick(HoltekKeyPage->KeyMapGrid, 25);  // the entry held
    HoltekKeyPage->SaveClick(nullptr);
    HoltekKeyPage->TileClick(1);
    // Key 1 holds 06, two codes after key 0's 04, so its entry is 25 + 2 = 27.
    EXPECT_EQ(HoltekKeyPage->KeyMapCurrent, 27);
    EXPECT_EQ(HoltekKeyPage->KeyMapSelRow * 3 + HoltekKeyPage->KeyMapSelCol, 27);
    // -1 means no new choice. A choice left over from key 0 could be written to key 1 by the next
    // SAVE.
    EXPECT_EQ(HoltekKeyPage->KeyMapChoice, -1);
}

TEST_F(Picker, TheSaveFlashGrowsThirteenTicksAndGoes) {
    OpenOn("84 22 04 FF FF FF FF FF");
    HoltekKeyPage->DefaultClick(nullptr);  // DEFAULT writes even a slot that is... any slot
    ASSERT_TRUE(HoltekKeyPage->SaveFlashTimer->Enabled);
    // Each tick adds 5 pixels, up to 65 at the thirteenth. The fourteenth hides the flash, stops
    // the timer and sets the height back to 0, ready for the next save.
    for (int tick = 1; tick <= 13; ++tick) {
        FireTimer(HoltekKeyPage->SaveFlashTimer);
        EXPECT_EQ(HoltekKeyPage->SaveFlash->Height(), 5 * tick);
        EXPECT_TRUE(HoltekKeyPage->SaveFlash->Visible);
    }
    FireTimer(HoltekKeyPage->SaveFlashTimer);
    EXPECT_FALSE(HoltekKeyPage->SaveFlash->Visible);
    EXPECT_FALSE(HoltekKeyPage->SaveFlashTimer->Enabled);
    EXPECT_EQ(HoltekKeyPage->SaveFlash->Height(), 0);
}

TEST_F(Picker, DefaultWritesEvenADefaultSlot) {
    OpenOn("FF FF FF FF FF FF FF FF");
    // Unlike SAVE, DEFAULT does not compare with what the slot holds: a slot already all FF is
    // sent again.
    const size_t before = CommandCount();
    HoltekKeyPage->DefaultClick(nullptr);
    EXPECT_EQ(CountOf("02 D0 00", before), 1u);
    EXPECT_EQ(Slot(0, 1), "FF FF FF FF FF FF FF FF");
}

// A write the keyboard did not take leaves the tile showing the keyboard's
// record: read back, or, when the keyboard no longer answers, the record it
// gave before.
// A write the keyboard does not take ends the action there: nothing more is
// sent, the key shows what the keyboard gave before, and the page reads the
// keyboard again when it is next opened.
TEST_F(Picker, AFailedWriteShowsWhatTheKeyboardHolds) {
    // One fault hits the data after the command, the other takes the keyboard away right after the
    // command. The fault's bytes begin with a 00 that the logged command strings leave out.
    struct Case {
        const char* name;
        sim::RequestFault fault;
    } cases[] = {
        {"the record's write fails", sim::RequestFault::Once(sim::Op::Write, sim::FaultAction::Fail)},
        {"the keyboard is unplugged after the write command",
         sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::UnplugAfter, Hex("00 02 D0"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenOn("84 22 04 FF FF FF FF FF");
        // Taken before the pick, to show later that the tile's picture is unchanged.
        const QImage icon = HoltekKeyPage->Tile0Icon->Picture->Bitmap()->Image();
        Pick(HoltekKeyPage->KeyMapGrid, 30);
        // Added only now, so that loading and opening the picker run undisturbed.
        w3->AddRequestFault(c.fault);
        HoltekKeyPage->SaveClick(nullptr);
        EXPECT_EQ(ExchangesAfterTheFailure(w3->Log()), 0);
        EXPECT_EQ(PagesShown(), 1);
        // A page marked as not loaded reads the keyboard again at its next opening.
        EXPECT_FALSE(HoltekKeyPage->Loaded);
        EXPECT_EQ(Slot(0, 1), "84 22 04 FF FF FF FF FF");
        // Bytes 9 and 10 are the second and third of profile 2's slot, 8 * 1 + 1 and 8 * 1 + 2:
        // still the old 22 04.
        EXPECT_EQ(HoltekKeyPage->KeyRecords[0][9], 0x22);
        EXPECT_EQ(HoltekKeyPage->KeyRecords[0][10], 0x04);
        EXPECT_EQ(HoltekKeyPage->KeyRecords[0][hk::KindByte + 1], hk::KindKey);
        EXPECT_EQ(HoltekKeyPage->Tile0Caption->Caption(), "Key 25");
        EXPECT_EQ(HoltekKeyPage->Tile0Icon->Picture->Bitmap()->Image(), icon);
        EXPECT_FALSE(HoltekKeyPage->SaveFlash->Visible);
        EXPECT_EQ(MessageLines(dialogs),
                  std::vector<std::string>{NoAnswerLine("CORVANE W3", "The key was not changed.")});
        EXPECT_TRUE(OnlyHomeShows());
        TearDownPages();
        // The second case leaves the keyboard unplugged; it is plugged in again so that no later
        // opening finds it missing.
        w3->SetPlugged(true);
    }
}

TEST_F(Picker, ArrowsRepeatAfterAPauseAndStopAtTheEnds) {
    OpenOn("84 22 59 FF FF FF FF FF");  // entry 1, top row 0
    vcl::TDrawGrid* grid = HoltekKeyPage->KeyMapGrid;
    // The press itself moves one row and starts the timer with a long first wait. The first firing
    // moves another row and shortens the interval to 200.
    Press(HoltekKeyPage->GridDownArrow, QPoint(5, 5));
    EXPECT_EQ(grid->TopRow(), 1);
    EXPECT_EQ(HoltekKeyPage->GridArrowTimer->Interval(), 800u);
    FireTimer(HoltekKeyPage->GridArrowTimer);
    EXPECT_EQ(grid->TopRow(), 2);
    EXPECT_EQ(HoltekKeyPage->GridArrowTimer->Interval(), 200u);
    // More firings than there are rows left: from 2 it takes 27 to reach 29, and the other 13 must
    // change nothing.
    for (int i = 0; i < 40; ++i) FireTimer(HoltekKeyPage->GridArrowTimer);
    EXPECT_EQ(grid->TopRow(), 29);  // the last top row of 32 rows
    Release(HoltekKeyPage->GridDownArrow, QPoint(5, 5));
    EXPECT_FALSE(HoltekKeyPage->GridArrowTimer->Enabled);
    Press(HoltekKeyPage->GridUpArrow, QPoint(5, 5));
    for (int i = 0; i < 40; ++i) FireTimer(HoltekKeyPage->GridArrowTimer);
    EXPECT_EQ(grid->TopRow(), 0);
    Release(HoltekKeyPage->GridUpArrow, QPoint(5, 5));
}

TEST_F(Picker, AWheelStepMovesTheGridOnceAndTheSliderFollows) {
    OpenOn("84 22 59 FF FF FF FF FF");
    vcl::TDrawGrid* grid = HoltekKeyPage->KeyMapGrid;
    // One wheel notch is 120 on Windows; a negative value scrolls down.
    Wheel(grid, -120);
    EXPECT_EQ(grid->TopRow(), 1);
    EXPECT_EQ(HoltekKeyPage->KeyMapSlider->GetValue(), 1);
    EXPECT_FALSE(HoltekKeyPage->SliderEcho);
    Wheel(grid, 120);
    // The grid is already at its top, and the step must end there. Passed on to the page, it would
    // turn the tile page.
    Wheel(grid, 120);
    EXPECT_EQ(grid->TopRow(), 0);
    EXPECT_EQ(HoltekKeyPage->TilePage, 0) << "the page's own wheel is not reached";
}

TEST_F(Picker, TheMacroBrowserOpensTheEditorFromTheEditStrip) {
    w3->LoadMemory(0xFF0000 + 16 * 4, {0x05, 'F', 'i', 'v', 'e', 0});
    OpenAndLoad();
    HoltekKeyPage->MacroTabClick(nullptr);
    ASSERT_TRUE(HoltekKeyPage->MacroBrowseMode);
    vcl::TDrawGrid* grid = HoltekKeyPage->MacroGrid;
    ASSERT_TRUE(grid->Visible);
    Grab(grid);  // draws the cells, which measures the name
    // The strip's place depends on this height, which is measured while drawing; before that there
    // is nothing to aim at.
    const int h = HoltekKeyPage->MacroTextHeight;
    ASSERT_GT(h, 0);
    // Macro 4 sits in column 1, row 1; its strip spans x 98 +- 50 and y from
    // 78 + h + 51 for 20 pixels, inside the cell.
    const vcl::TRect cell = grid->CellRect(1, 1);
    const int stripTop = cell.Top + 78 + h + 51;
    // A hit has to be strictly inside the strip. From the cell's left, 48 misses and 49 hits; from
    // stripTop, 0 and 20 miss while 5 and 19 hit.
    struct Case {
        int x, y;
        bool opens;
    } cases[] = {{cell.Left + 98 - 50, stripTop + 5, false}, {cell.Left + 98 - 49, stripTop + 5, true},
                 {cell.Left + 98 + 49, stripTop + 19, true}, {cell.Left + 98, stripTop + 20, false},
                 {cell.Left + 98, stripTop, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x - cell.Left) + "," + std::to_string(c.y - cell.Top));
        // A hit swaps the page for the editor, so each case first brings the page back and clears
        // the selection.
        HoltekKeyPage->Show();
        KeyboardMacroEditor->Hide();
        HoltekKeyPage->MacroSelCol = HoltekKeyPage->MacroSelRow = -1;
        Click(grid, QPoint(c.x, c.y));
        EXPECT_EQ(KeyboardMacroEditor->Visible, c.opens);
        // The click chooses macro 4 whether or not it lands on the strip.
        EXPECT_EQ(HoltekKeyPage->MacroChoice, 4);
    }
    EXPECT_EQ(KeyboardMacroEditor->Edit().MacroSlot, 4);
    EXPECT_EQ(KeyboardMacroEditor->Edit().DeviceKind, 1);
    EXPECT_EQ(KeyboardMacroEditor->ModelBanner->Picture->FileName(), platform::ExeDir() + "Device\\CORVANE W3b.png");

    // The editor's back action returns to the browser.
    HoltekKeyPage->Hide();
    // The last case missed the strip and left the editor closed, so the state after an opening is
    // made by hand here.
    KeyboardMacroEditor->Show();
    KeyboardMacroEditor->BackClick(nullptr);
    EXPECT_TRUE(HoltekKeyPage->Visible);
    EXPECT_FALSE(KeyboardMacroEditor->Visible);
    EXPECT_TRUE(HoltekKeyPage->PickerPanel->Visible);
    EXPECT_TRUE(HoltekKeyPage->MacroBrowseMode);

    // The last row's empty cells: nothing, also for a double click.
    grid->TopRow = 31;
    const vcl::TRect empty = grid->CellRect(2, 33);
    HoltekKeyPage->MacroSelCol = HoltekKeyPage->MacroSelRow = -1;
    DoubleClick(grid, QPoint(empty.Left + 20, empty.Top + 20));
    EXPECT_TRUE(HoltekKeyPage->Visible);
    EXPECT_EQ(HoltekKeyPage->MacroSelRow, -1);

    // A double click on a macro opens it.
    const vcl::TRect last = grid->CellRect(0, 33);
    DoubleClick(grid, QPoint(last.Left + 20, last.Top + 20));
    EXPECT_TRUE(KeyboardMacroEditor->Visible);
    // Row 33, column 0 is 33 * 3 = 99. It has no name in this test: a macro need not have one to
    // be opened for editing.
    EXPECT_EQ(KeyboardMacroEditor->Edit().MacroSlot, 99);
}
