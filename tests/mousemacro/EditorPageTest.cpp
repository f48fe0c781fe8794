// The mouse macro editor page: opening a slot, the list's editing and
// scrolling, loading the stored macro, SAVE, CLEAN, CANCEL and leaving.
#include "EditorFixture.h"
#include "support/DeviceFailure.h"
#include "support/IconFiles.h"
#include "mouse/core/ButtonFunctionCodes.h"
#include "platform/input/RawInput.h"
#include "platform/input/qt/RawInputWindow.h"
#include "pages/contracts/PageForms.h"
#include "support/NotificationArea.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>

using testsupport::Hex;
using testsupport::HexOf;
using namespace macro;

namespace {
// Each test presses the editor's own handlers, fires its timers by hand and then compares three
// places: the rows and fields of the visit, the button page's tables, and the emulated mouse's
// memory and log. Start must come first, because it plugs in the mouse and lays out the slot
// addresses that Store and Open use. A test that runs several models calls Stop before the next
// Start. Rows added through AddRows do not count as the user's change, so a test that wants SAVE
// to write sets Edited itself or goes through a handler that does.
struct Editor : testsupport::EditorFixture {};
}  // namespace

// ---- opening ----

TEST_F(Editor, AnEmptySlotShowsItsNumberAndTheHomeTileAndReadsNothing) {
    Start("DRAVOLK");
    Open(0);
    // The number shown is the slot index plus one, so slot 0 reads "1--Empty--".
    EXPECT_EQ(MouseMacroEditor->NameBox->GetText(), "1--Empty--");
    EXPECT_EQ(MouseMacroEditor->Edit().IconNumber, 1);
    EXPECT_FALSE(MouseMacroEditor->MacroLoadTimer->Enabled);
    EXPECT_FALSE(MouseMacroEditor->Edit().Edited);
    // Start clears the log as its last step, so an empty log here means that Open itself sent the
    // mouse no request.
    EXPECT_TRUE(backend.Log().Entries(sim::Op::SetFeature).empty());
}

// The stored icons 255 on TORQEN and 0 on DRAVOLK are not shown as they are: in slot 3 both come
// out as 4, one past the slot index, just as slot 0 comes out as 1 in the test above. The other
// values pass through unchanged. The name limit goes with the family, 10 characters on the
// memory-image models and 30 on the command ones, while recording of points is off for DRAVOLK
// alone among these models.
TEST_F(Editor, StoredIconsAndTheNameBoxFollowTheSlotAndTheModel) {
    struct Case {
        std::string model;
        int icon;
        int iconNumber;
        int nameLength;
        bool points;
        std::string recordDevice;
    };
    const Case cases[] = {
        {"TORQEN", 255, 4, 10, true, "Keyboard and Mouse and Point"},
        {"CORVANE Q3", 141, 141, 10, true, "Keyboard and Mouse and Point"},
        {"VESPRIL", 101, 101, 30, true, "Keyboard and Mouse and Point"},
        {"DRAVOLK", 0, 4, 30, false, "Keyboard and Mouse"},
        {"DRAVOLK", 17, 17, 30, false, "Keyboard and Mouse"},
    };
    for (const Case& c : cases) {
        Start(c.model);
        // The name is left empty on purpose: the icon is taken from the record even when the slot
        // has no name.
        ButtonPage->Macros[3] = {5, "", c.icon};
        Open(3);
        EXPECT_EQ(MouseMacroEditor->Edit().IconNumber, c.iconNumber) << c.model << " " << c.icon;
        EXPECT_EQ(MouseMacroEditor->NameBox->MaxLength, c.nameLength) << c.model;
        EXPECT_EQ(MouseMacroEditor->Edit().RecordPoints, c.points) << c.model;
        EXPECT_EQ(MouseMacroEditor->RecordDeviceCaption->Caption, c.recordDevice) << c.model;
        // Start asserts that exactly one device is present, so the mouse of this row has to be
        // gone before the next row plugs in its own.
        Stop();
    }
}

// Icons above 100 are entries of the picker's list: its built-in tiles,
// then the custom pictures.
TEST_F(Editor, IconsAbove100ShowThePickersPictures) {
    const testsupport::IconFiles files;  // every entry in a colour of its own
    Start("VESPRIL");
    MouseIconPicker = vcl::NewForm<TMouseIconPicker>();
    for (const int icon : {141, 101}) {
        ButtonPage->Macros[3] = {5, "", icon};
        Open(3);
        // One pixel well inside the picture is enough, because no two entries share a colour.
        const QRgb shown = MouseMacroEditor->IconButton->Picture->Bitmap()->Image().pixel(45, 45);
        // The list index is the icon minus 100, so 141 is entry 41 and 101 is entry 1. The second
        // check compares with the entry after it, 42 or 2, and so catches an index that is off by
        // one.
        EXPECT_EQ(shown, MouseIconPicker->LargeIcons->Image(icon - 100)->Image().pixel(45, 45)) << icon;
        EXPECT_NE(shown, MouseIconPicker->LargeIcons->Image(icon - 99)->Image().pixel(45, 45)) << icon;
        // Nothing was edited, so CANCEL leaves without a question and the next icon starts with a
        // fresh visit.
        MouseMacroEditor->CancelClick(nullptr);
    }
}

// Loading happens in two steps: Open fills in the name and arms the timer, and only the timer's
// handler reads the stream and fills the list. Both families must end with the same rows and run
// mode.
TEST_F(Editor, AStoredMacroLoadsWhenTheTimerFires) {
    for (const std::string model : {"TORQEN", "DRAVOLK"}) {
        Start(model);
        const bool image = memoryImage;
        // The command mouse keeps the run mode, 05, as the first byte of the stream. The
        // memory-image stream starts with the first row, so there the run mode can only come from
        // the page's record, which Store sets to 5 as well.
        Store(2, "FARM", 5, image ? Hex("83 04 88 64 84 04 00") : Hex("05 83 04 88 64 84 04 00"));
        Open(2);
        EXPECT_EQ(MouseMacroEditor->NameBox->GetText(), "FARM");
        // The list is still empty here, since the read waits for the timer.
        EXPECT_TRUE(Rows().empty());
        ASSERT_TRUE(testsupport::FireTimer(MouseMacroEditor->MacroLoadTimer));
        EXPECT_FALSE(MouseMacroEditor->MacroLoadTimer->Enabled);
        EXPECT_EQ(Rows(), (std::vector<std::string>{"Button Down A SC:4", "Delay time100ms", "Button Up A SC:4"}))
            << model;
        // The list box is checked apart from the edit's own rows, because the two are separate
        // copies that the editor has to keep equal.
        EXPECT_EQ(MouseMacroEditor->EventListBox->Items->Count, 3);
        // The index counts from run mode 4, so the stored 5 becomes index 1, captioned "Repeat".
        EXPECT_EQ(MouseMacroEditor->Edit().RunModeIndex, 1) << model;
        EXPECT_EQ(MouseMacroEditor->RunModeCaption->Caption, "Repeat");
        Stop();
    }
}

// ---- the list ----

TEST_F(Editor, DeleteAndUndo) {
    // One editor visit serves all three cases, so whatever a case leaves behind has to be reset at
    // the top of the loop.
    Start("DRAVOLK");
    Open(0);
    struct Case {
        const char* name;
        int rows;
        int select;
        std::vector<std::string> afterDelete;
        int selectedAfter;
        std::vector<std::string> afterUndo;
    };
    const Case cases[] = {
        {"the first of three", 3, 0, {"Delay time2ms", "Delay time3ms"}, 0,
         {"Delay time1ms", "Delay time2ms", "Delay time3ms"}},
        {"the last of three", 3, 2, {"Delay time1ms", "Delay time2ms"}, 1,
         {"Delay time1ms", "Delay time2ms", "Delay time3ms"}},
        {"the only one", 1, 0, {}, -1, {"Delay time1ms"}},
    };
    for (const Case& c : cases) {
        // This empties the list of the case before, but it also marks the visit as edited, which
        // is why the flag is cleared again once the rows are in.
        MouseMacroEditor->DeleteAllClick(nullptr);
        for (int i = 1; i <= c.rows; ++i) AddRows({DelayRow(T(), i)});
        MouseMacroEditor->Edit().Edited = false;
        MouseMacroEditor->EventListBox->ItemIndex = c.select;
        MouseMacroEditor->DeleteClick(nullptr);
        EXPECT_EQ(Rows(), c.afterDelete) << c.name;
        // The selection stays at the same index when a row has moved up into it, drops to the new
        // last row when the last one went (2 becomes 1), and is -1 when the list is empty.
        EXPECT_EQ(MouseMacroEditor->EventListBox->ItemIndex, c.selectedAfter) << c.name;
        EXPECT_TRUE(MouseMacroEditor->UndoCaption->Visible) << c.name;
        EXPECT_TRUE(MouseMacroEditor->Edit().Edited) << c.name;  // so SAVE writes it and CANCEL asks
        MouseMacroEditor->UndoClick(nullptr);
        EXPECT_EQ(Rows(), c.afterUndo) << c.name;
        // UNDO selects the restored row at its old index, not the row that was selected after the
        // delete.
        EXPECT_EQ(MouseMacroEditor->EventListBox->ItemIndex, c.select) << c.name;
        EXPECT_FALSE(MouseMacroEditor->UndoCaption->Visible) << c.name;
        // Each of these short delays takes two bytes, and the stream adds a run mode byte in front
        // and a zero at the end. Three rows give 2 + 2 * 3 = 8, which shows that UNDO also works
        // out the length again.
        EXPECT_EQ(MouseMacroEditor->Edit().StreamLength, 2 + 2 * c.rows) << c.name;
    }
}

// UNDO remembers one row and the index it was taken from. A DELETE without a selection removes
// nothing and leaves that memory as it is, but it still shows the UNDO caption, so the caption
// alone does not tell whether there is something to restore.
TEST_F(Editor, DeleteWithoutSelectionShowsUndoForTheLastRowRemembered) {
    Start("DRAVOLK");
    Open(0);
    AddRows({DelayRow(T(), 1), DelayRow(T(), 2), DelayRow(T(), 3)});
    MouseMacroEditor->EventListBox->ItemIndex = 1;
    // This takes "Delay time2ms" from index 1, and that pair is what UNDO holds until it is used.
    MouseMacroEditor->DeleteClick(nullptr);
    MouseMacroEditor->EventListBox->ItemIndex = -1;
    MouseMacroEditor->DeleteClick(nullptr);
    EXPECT_TRUE(MouseMacroEditor->UndoCaption->Visible);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Delay time1ms", "Delay time3ms"}));
    // UNDO brings back the row the last DELETE of a selected row took.
    MouseMacroEditor->UndoClick(nullptr);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Delay time1ms", "Delay time2ms", "Delay time3ms"}));
    MouseMacroEditor->EventListBox->ItemIndex = -1;
    // The caption shows once more although the remembered row has already been put back, and the
    // list keeps its three rows.
    MouseMacroEditor->DeleteClick(nullptr);
    EXPECT_TRUE(MouseMacroEditor->UndoCaption->Visible);
    EXPECT_EQ(Rows().size(), 3u);
    // Nothing to put back: the row was restored already.
    MouseMacroEditor->UndoClick(nullptr);
    EXPECT_EQ(Rows().size(), 3u);

    // UNDO after the list got shorter puts the row at its end.
    MouseMacroEditor->EventListBox->ItemIndex = 2;
    MouseMacroEditor->DeleteClick(nullptr);
    // The list is emptied directly and not through DELETE ALL, so the remembered row and its index
    // 2 survive. Index 2 is then past the end of an empty list, and the row goes in as the only
    // one.
    MouseMacroEditor->Edit().List.Clear();
    MouseMacroEditor->ShowRows(-1);
    MouseMacroEditor->UndoClick(nullptr);
    EXPECT_EQ(Rows(), std::vector<std::string>{"Delay time3ms"});
}

// With nine rows and six in view the list can scroll by up to three. UNDO puts the restored row,
// index 1, at the top, and the slider has to take the same value or it would no longer match the
// list.
TEST_F(Editor, UndoMovesListAndSliderTogether) {
    Start("DRAVOLK");
    Open(0);
    for (int i = 1; i <= 9; ++i) AddRows({DelayRow(T(), i)});
    ASSERT_EQ(MouseMacroEditor->EventListBox->TopIndex, 0);
    MouseMacroEditor->EventListBox->ItemIndex = 1;
    MouseMacroEditor->DeleteClick(nullptr);
    MouseMacroEditor->UndoClick(nullptr);
    EXPECT_EQ(MouseMacroEditor->EventListBox->ItemIndex, 1);
    EXPECT_EQ(MouseMacroEditor->ListSlider->GetValue(), 1);
    EXPECT_EQ(MouseMacroEditor->EventListBox->TopIndex, 1);
}

// Seven rows leave one below the view, so a single wheel notch down moves the list to its end at
// 1. When the seventh row goes, that offset is no longer valid: if it stayed, the first row would
// be hidden with no slider range left to bring it back.
TEST_F(Editor, AListThatFitsAgainShowsItsFirstRowWithTheSliderAtTheTop) {
    Start("DRAVOLK");
    Open(0);
    for (int i = 1; i <= 7; ++i) AddRows({DelayRow(T(), i)});
    testsupport::Wheel(MouseMacroEditor->EventListBox, -120);
    ASSERT_EQ(MouseMacroEditor->EventListBox->TopIndex, 1);
    ASSERT_EQ(MouseMacroEditor->ListSlider->GetValue(), 1);
    MouseMacroEditor->EventListBox->ItemIndex = 6;
    MouseMacroEditor->DeleteClick(nullptr);  // DELETE: six rows fit the list
    EXPECT_EQ(MouseMacroEditor->EventListBox->TopIndex, 0);
    EXPECT_EQ(MouseMacroEditor->ListSlider->GetValue(), 0);
}

// The slider's maximum is the number of rows minus the six in view and never below 0: 12 rows give
// 6, while 6 rows and an empty list both give 0.
TEST_F(Editor, TheSliderCoversTheRowsBelowTheSixShown) {
    Start("DRAVOLK");
    Open(0);
    struct Case {
        int rows;
        int max;
    };
    for (const Case& c : {Case{6, 0}, Case{7, 1}, Case{12, 6}, Case{0, 0}}) {
        MouseMacroEditor->DeleteAllClick(nullptr);
        for (int i = 0; i < c.rows; ++i) AddRows({MouseRow(T(), LD)});
        EXPECT_EQ(MouseMacroEditor->ListSlider->Max, c.max) << c.rows;
    }
}

// A drop on a row puts the dragged row at that index, and a drop below the rows moves it to the
// end. The selection follows the row in the first kind of drop and is cleared in the second.
TEST_F(Editor, RowsMoveByDraggingWithinTheList) {
    Start("DRAVOLK");
    Open(0);
    struct Case {
        const char* name;
        int selected;
        int dropOn;  // row under the drop, -1: below the last row
        std::vector<std::string> rows;
        int selectedAfter;
    };
    const Case cases[] = {
        {"second below the last", 1, -1, {"Delay time1ms", "Delay time3ms", "Delay time4ms", "Delay time2ms"}, -1},
        {"third onto the first", 2, 0, {"Delay time3ms", "Delay time1ms", "Delay time2ms", "Delay time4ms"}, 0},
        {"nothing selected", -1, 0, {"Delay time1ms", "Delay time2ms", "Delay time3ms", "Delay time4ms"}, 0},
    };
    for (const Case& c : cases) {
        MouseMacroEditor->DeleteAllClick(nullptr);
        AddRows({DelayRow(T(), 1), DelayRow(T(), 2), DelayRow(T(), 3), DelayRow(T(), 4)});
        MouseMacroEditor->EventListBox->ItemIndex = c.selected;
        // DELETE ALL has set the flag, so it is cleared here to let the last check of the loop see
        // only what the drop does.
        MouseMacroEditor->Edit().Edited = false;
        // Rows are 58 pixels high, so adding 20 lands inside the wanted row: row 2 is pressed at y
        // = 136. Four rows end at 232, which makes 262 and 300 points below the list's last row.
        const QPoint from = c.selected >= 0 ? QPoint(50, 58 * c.selected + 20) : QPoint(50, 300);
        const QPoint to = c.dropOn >= 0 ? QPoint(50, 58 * c.dropOn + 20) : QPoint(50, 58 * 4 + 30);
        // A press on a row selects it; the press below the rows keeps none.
        testsupport::Drag(MouseMacroEditor->EventListBox, from, MouseMacroEditor->EventListBox, to);
        // For the case without a selection the drop handler is called directly, with the selection
        // and the dragged index both set to -1. It has to leave the order and the Edited flag
        // alone.
        if (c.selected < 0) {
            MouseMacroEditor->EventListBox->ItemIndex = -1;
            MouseMacroEditor->Edit().DraggedIndex = -1;
            MouseMacroEditor->EventListBoxDragDrop(MouseMacroEditor->EventListBox, MouseMacroEditor->EventListBox,
                                                   to.x(), to.y());
        }
        EXPECT_EQ(Rows(), c.rows) << c.name;
        // The list box must show the new order too, not only the edit's rows.
        EXPECT_EQ(MouseMacroEditor->EventListBox->Items->List(), c.rows) << c.name;
        if (c.selected >= 0) EXPECT_EQ(MouseMacroEditor->EventListBox->ItemIndex, c.selectedAfter) << c.name;
        EXPECT_EQ(MouseMacroEditor->Edit().Edited, c.selected >= 0) << c.name;
    }
}

// The press scrolls one row itself and starts the timer at the long interval. The first tick
// scrolls again and shortens the interval, which gives the usual delay before a held arrow
// repeats.
TEST_F(Editor, TheArrowsScrollAtOnceThenEvery100MsAfter500) {
    Start("DRAVOLK");
    Open(0);
    // Twenty rows leave fourteen below the view, so no step in this test runs into the end of the
    // list.
    for (int i = 0; i < 20; ++i) AddRows({MouseRow(T(), LD)});
    testsupport::Press(MouseMacroEditor->ListDownArrow, {5, 5});
    EXPECT_EQ(MouseMacroEditor->EventListBox->TopIndex, 1);
    EXPECT_EQ(MouseMacroEditor->ListArrowTimer->Interval, 500u);
    ASSERT_TRUE(testsupport::FireTimer(MouseMacroEditor->ListArrowTimer));
    EXPECT_EQ(MouseMacroEditor->EventListBox->TopIndex, 2);
    EXPECT_EQ(MouseMacroEditor->ListArrowTimer->Interval, 100u);
    // The slider has to move with the arrows, or the next drag would start from an old position.
    EXPECT_EQ(MouseMacroEditor->ListSlider->GetValue(), 2);
    testsupport::Release(MouseMacroEditor->ListDownArrow, {5, 5});
    // Without this stop the list would go on scrolling after the button is up.
    EXPECT_FALSE(MouseMacroEditor->ListArrowTimer->Enabled);
    // The up arrow goes through the same steps from position 2: the press gives 1 and the tick
    // gives 0.
    testsupport::Press(MouseMacroEditor->ListUpArrow, {5, 5});
    EXPECT_EQ(MouseMacroEditor->EventListBox->TopIndex, 1);
    ASSERT_TRUE(testsupport::FireTimer(MouseMacroEditor->ListArrowTimer));
    EXPECT_EQ(MouseMacroEditor->EventListBox->TopIndex, 0);
}

// ---- SAVE ----

TEST_F(Editor, SaveNamesAnUnnamedMacroAndUpperCasesTheName) {
    // A name of blanks or the empty slot's own text is replaced by "Macro--" and the slot number
    // counted from one, so slot 11 gives "Macro--12". A typed name is stored in upper case.
    struct Case {
        std::string typed;
        std::string stored;
    };
    // The empty slot's text counts as no name.
    for (const Case& c : {Case{"   ", "Macro--12"}, Case{"abc", "ABC"}, Case{"12--Empty--", "Macro--12"}}) {
        for (const std::string model : {"TORQEN", "DRAVOLK"}) {
            Start(model);
            Open(11);
            AddRows({MouseRow(T(), LD), MouseRow(T(), LU)});
            MouseMacroEditor->NameBox->Text = c.typed;
            // AddRows does not count as a change by the user, and SAVE writes nothing for an
            // unchanged macro.
            MouseMacroEditor->Edit().Edited = true;
            MouseMacroEditor->SaveClick(nullptr);
            EXPECT_EQ(ButtonPage->Macros[11].Name, c.stored) << model;
            EXPECT_FALSE(MouseMacroEditor->Visible) << model;
            // Rows gives an empty list once the editor holds no visit, so this also shows that a
            // successful SAVE ends the visit.
            EXPECT_TRUE(Rows().empty()) << model;
            Stop();
        }
    }
}

// On this family the macro is spread over two places in the mouse: the stream without its run
// mode, and a 16-byte record with the run mode, icon and name. The page's tables and its used mark
// must agree with both.
TEST_F(Editor, SaveOnAMemoryImageMouseWritesStreamRecordAndMark) {
    Start("TORQEN");
    Open(1);
    AddRows({KeyDownRow(T(), "A", 4), DelayRow(T(), 300), KeyUpRow(T(), "A", 4)});
    MouseMacroEditor->Edit().RunModeIndex = 2;
    MouseMacroEditor->Edit().IconNumber = 120;
    MouseMacroEditor->NameBox->Text = "Abc";
    MouseMacroEditor->Edit().Edited = true;
    // The value -5 is only a marker: any redraw of the slots replaces it, so finding it afterwards
    // would mean that the page was not drawn again.
    ButtonPage->Profiles[0].Assignment[0] = -5;  // button 0 sits in the first slot
    MouseMacroEditor->SaveClick(nullptr);
    // The delay of 300 does not fit one byte, so it is stored as 2C 01, low byte first, after 89.
    // A delay of 100 takes 88 and a single byte, as in the loading test.
    EXPECT_EQ(HexOf(MemoryAt(ButtonPage->MacroDataAddress[1], 8)), "83 04 89 2C 01 84 04 00");
    // The record reads run mode 6, from index 2 plus 4, then icon 120 as 78, then "ABC" in upper
    // case, with zeros up to its 16 bytes.
    EXPECT_EQ(HexOf(MemoryAt(ButtonPage->MacroInfoAddress[1], 16)), "06 78 41 42 43 00 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(ButtonPage->Macros[1].RunMode, 6);
    EXPECT_EQ(ButtonPage->Macros[1].Icon, 120);
    // Slot 1 is bit 1 of the first byte, hence the mask 0x02.
    EXPECT_TRUE(ButtonPage->MacroUsedBitmap[0] & 0x02);
    EXPECT_NE(ButtonPage->Profiles[0].Assignment[0], -5) << "the button page is drawn again";
    EXPECT_TRUE(ButtonPage->Visible);
}

// Here the stream carries the run mode itself, and the 31-byte record holds the name from byte 0
// and the icon at byte 30. The order of the writes matters as well as the contents, so the test
// looks at the log and not only at the memory.
TEST_F(Editor, SaveOnACommandMouseWritesStreamThenIconThenName) {
    Start("DRAVOLK");
    Open(1);
    AddRows({MouseRow(T(), LD), MouseRow(T(), LU)});
    MouseMacroEditor->Edit().RunModeIndex = 1;
    MouseMacroEditor->Edit().IconNumber = 7;
    MouseMacroEditor->NameBox->Text = "ABC";
    MouseMacroEditor->Edit().Edited = true;
    ButtonPage->ButtonTotal = 1;
    ButtonPage->Profiles[0].MapAddress[0] = -1;  // button 0 on its own function
    ButtonPage->Profiles[0].Assignment[0] = -5;
    MouseMacroEditor->SaveClick(nullptr);
    // The first byte is the run mode, 05 from index 1 plus 4, followed by one byte for each mouse
    // row and the closing zero.
    EXPECT_EQ(HexOf(MemoryAt(ButtonPage->MacroDataAddress[1], 4)), "05 21 41 00");
    EXPECT_EQ(ButtonPage->Macros[1].RunMode, 5);
    const auto writes = Writes();
    // The stream, the icon byte, then the name's run.
    ASSERT_GE(writes.size(), 3u);
    const int info = ButtonPage->MacroInfoAddress[1];
    size_t icon = 0, name = 0;
    // Writes are told apart by their start address: the record's base is the name and base plus 30
    // is the icon. Should an address be written more than once, the last write counts.
    for (size_t i = 0; i < writes.size(); ++i) {
        if (writes[i].address == info + 30) icon = i;
        if (writes[i].address == info) name = i;
    }
    EXPECT_LT(icon, name);
    EXPECT_EQ(HexOf(MemoryAt(info, 4)), "41 42 43 00");
    // This also covers the case that no icon write was found, where the index would have stayed at
    // 0 and still passed the order check.
    EXPECT_EQ(MemoryAt(info + 30, 1)[0], 7);
    EXPECT_EQ(ButtonPage->Profiles[0].Assignment[0], 0) << "the button page's slots are painted again";
    EXPECT_TRUE(ButtonPage->IsMacroUsed(1));
}

// A SAVE whose first, middle or last exchange the mouse does not take, or
// after which it is pulled out, on both families: nothing is written after
// it, the user is told once, the home page shows, the slot keeps what the
// mouse's record holds, and the slot reads again once the mouse is back.
TEST_F(Editor, ASaveTheMouseDoesNotTakeSaysSoAndLeavesTheSlotAsTheMouseHasIt) {
    // The slot starts with an old macro that mouse and page agree on, and is then edited but not
    // yet saved. Every round of the loops below builds this state afresh, because an interrupted
    // SAVE may leave the mouse half written.
    const auto setUp = [this](const std::string& model) {
        Start(model);
        Store(1, "OLD", 4, memoryImage ? Hex("83 04 84 04 00") : Hex("04 83 04 84 04 00"));
        // Its record in the mouse too: run mode and icon, then the name.
        const std::vector<uint8_t> record = memoryImage ? Hex("04 00 4F 4C 44 00") : Hex("4F 4C 44 00");
        if (memoryImage) imageMouse->Load(ButtonPage->MacroInfoAddress[1], record);
        else commandMouse->Load(ButtonPage->MacroInfoAddress[1], record);
        OpenAndLoad(1);
        // Forty rows make the stream long enough for the SAVE to take many exchanges, so that a
        // middle one really falls inside the writing. The check for more than 10 guards this.
        std::vector<EventRow> rows;
        for (int i = 0; i < 40; ++i) rows.push_back(DelayRow(T(), 100 + i));
        AddRows(rows);
        MouseMacroEditor->NameBox->Text = "NEW";
        MouseMacroEditor->Edit().Edited = true;
        // The load has sent requests of its own. Clearing the log last leaves only the exchanges
        // of SAVE to be counted.
        ClearLog();
    };
    // The name the mouse's record holds for slot 1.
    const auto heldName = [this] {
        // The name starts at byte 2 of the memory-image record, behind run mode and icon, and at
        // byte 0 of the command record. It is cut at the first zero.
        const int info = ButtonPage->MacroInfoAddress[1];
        const std::vector<uint8_t> r = memoryImage ? MemoryAt(info + 2, 14) : MemoryAt(info, 30);
        return std::string(r.begin(), std::find(r.begin(), r.end(), 0));
    };
    for (const std::string model : {"TORQEN", "VESPRIL"}) {
        // A first SAVE with nothing in its way tells how many exchanges this model needs. That
        // number then gives the places where the later ones are broken off, so the test needs no
        // fixed counts for each family.
        setUp(model);
        MouseMacroEditor->SaveClick(nullptr);
        const int sets = int(backend.Log().Entries(sim::Op::SetFeature).size());
        ASSERT_GT(sets, 10) << model;
        Stop();
        // With 20 exchanges, for example, this would break the 1st, the 10th and the 20th.
        for (const int nth : {1, sets / 2, sets})
            for (const sim::FaultAction how : {sim::FaultAction::Fail, sim::FaultAction::UnplugAfter}) {
                SCOPED_TRACE(model + ", exchange " + std::to_string(nth) +
                             (how == sim::FaultAction::Fail ? ", not taken" : ", unplugged"));
                setUp(model);
                // Both emulated mice share the emulator base, which lets the rest of the loop
                // treat them alike.
                sim::Emulator& mouse = memoryImage ? static_cast<sim::Emulator&>(*imageMouse) : *commandMouse;
                // The fault is added after the setup, so loading the old macro goes through and
                // only the SAVE is hit.
                mouse.AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, how, {}, nth));
                dialogs.messages.clear();
                MouseMacroEditor->SaveClick(nullptr);
                EXPECT_FALSE(testsupport::AskedToEnd());
                EXPECT_EQ(testsupport::MessageLines(dialogs),
                          std::vector<std::string>{testsupport::StopLine(
                              how == sim::FaultAction::Fail, model,
                              "The macro save is incomplete: please save it again.")});
                // The families write with different reports, so each needs its own test for what
                // counts as a write in the log.
                const auto isWrite =
                    memoryImage ? testsupport::IsMemoryImageMouseWrite : testsupport::IsCommandMouseWrite;
                EXPECT_EQ(testsupport::WritesAfterTheFailure(backend.Log(), isWrite), 0);
                EXPECT_TRUE(testsupport::OnlyHomeShows());
                // How far the SAVE got depends on which exchange broke, so the page's name is
                // compared with the mouse's record and not with a fixed text. Only for the first
                // exchange is it certain that the old name is still there.
                EXPECT_EQ(ButtonPage->Macros[1].Name, heldName());
                if (nth == 1) EXPECT_EQ(ButtonPage->Macros[1].Name, "OLD");

                // Back again, the slot reads what the mouse holds.
                mouse.ClearRequestFaults();
                // The mouse is plugged in again for both kinds of failure. The slot must then load
                // without a message, which shows that the failed SAVE has not left the link or the
                // editor unusable.
                mouse.SetPlugged(true);
                dialogs.messages.clear();
                OpenAndLoad(1);
                EXPECT_TRUE(dialogs.messages.empty());
                // Exact rows can be expected only when the very first exchange was refused,
                // because nothing of the new stream had reached the mouse then. After a later
                // break the stream may be part new and part old.
                if (nth == 1 && how == sim::FaultAction::Fail)
                    EXPECT_EQ(Rows(), std::vector<std::string>({"Button Down A SC:4", "Button Up A SC:4"}));
                Stop();
            }
    }
}

// A slot the mouse does not give, or a mouse pulled out while it is read:
// the editor shows no half macro; the user is told and the home page shows.
TEST_F(Editor, AMacroTheMouseDoesNotGiveIsNotShownHalf) {
    // Both families are tried with a refused exchange and with an unplugged mouse, since the
    // user's message differs between the two.
    for (const std::string model : {"TORQEN", "VESPRIL"})
        for (const sim::FaultAction how : {sim::FaultAction::Fail, sim::FaultAction::UnplugAfter}) {
            SCOPED_TRACE(model + (how == sim::FaultAction::Fail ? ", not taken" : ", unplugged"));
            Start(model);
            Store(2, "FARM", 5, memoryImage ? Hex("83 04 88 64 84 04 00") : Hex("05 83 04 88 64 84 04 00"));
            sim::Emulator& mouse = memoryImage ? static_cast<sim::Emulator&>(*imageMouse) : *commandMouse;
            // The third exchange is chosen so that the read has already begun when it breaks. Open
            // sends nothing to the mouse, so the count is used up by the load.
            mouse.AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, how, {}, 3));
            dialogs.messages.clear();
            OpenAndLoad(2);
            // Whatever had arrived before the break must not show up as rows: a partial list could
            // be saved over the whole macro in the mouse.
            EXPECT_TRUE(Rows().empty());
            EXPECT_EQ(testsupport::MessageLines(dialogs),
                      std::vector<std::string>{testsupport::StopLine(how == sim::FaultAction::Fail, model,
                                                                     "The macro was not read.")});
            EXPECT_TRUE(testsupport::OnlyHomeShows());
            EXPECT_FALSE(testsupport::AskedToEnd());
            Stop();
        }
}

// Two separate conditions hold SAVE back: an unchanged visit, and a page that has no device. The
// second half sets Edited, so there only NoDevice can be the reason.
TEST_F(Editor, SaveWithoutChangesOrWithoutAMouseWritesNothing) {
    Start("DRAVOLK");
    Store(0, "OLD", 4, Hex("04 21 00"));
    OpenAndLoad(0);
    ClearLog();
    // The rows were loaded and not edited, so the visit is unchanged even though the list is not
    // empty.
    MouseMacroEditor->SaveClick(nullptr);
    EXPECT_TRUE(Writes().empty());
    EXPECT_EQ(ButtonPage->Macros[0].Name, "OLD");

    Open(0);
    AddRows({MouseRow(T(), RD)});
    MouseMacroEditor->Edit().Edited = true;
    ButtonPage->NoDevice = 1;
    ClearLog();
    MouseMacroEditor->SaveClick(nullptr);
    // Not only writes but requests of any kind must be missing from the log without a device.
    EXPECT_TRUE(backend.Log().Entries(sim::Op::SetFeature).empty());
}

// DELETE ALL is the user's edit: SAVE then deletes the stored macro.
TEST_F(Editor, DeleteAllByTheUserIsSavedAsADeletion) {
    // An empty list is saved as a deletion only if the Edited flag is set, and DELETE ALL sets it.
    // The next test has the same empty list without the flag and must come out the other way.
    Start("DRAVOLK");
    Store(4, "GONE", 4, Hex("04 21 41 00"));
    ASSERT_TRUE(ButtonPage->SetMacroUsed(4, true));
    OpenAndLoad(4);
    ASSERT_EQ(Rows().size(), 2u);
    // Filling the list from the mouse is not a change, so the flag checked after DELETE ALL can
    // only come from that click.
    EXPECT_FALSE(MouseMacroEditor->Edit().Edited);
    MouseMacroEditor->DeleteAllClick(nullptr);
    EXPECT_TRUE(MouseMacroEditor->Edit().Edited);
    MouseMacroEditor->SaveClick(nullptr);
    // Seven bytes cover the stored stream of four and a little beyond it, so no rest of the old
    // macro is left to be read.
    EXPECT_EQ(MemoryAt(ButtonPage->MacroDataAddress[4], 7), std::vector<uint8_t>(7, 0));
    EXPECT_EQ(ButtonPage->Macros[4].Name, "");
    EXPECT_FALSE(ButtonPage->IsMacroUsed(4));
}

// A slot whose read-back found nothing keeps its macro: only the user
// empties a list on purpose.
TEST_F(Editor, AnEmptyReadBackIsNotSavedAsADeletion) {
    Start("TORQEN");
    Store(0, "KEEP", 4, Hex("21 41 00"));
    Open(0);
    // The mouse refuses to hand over its answers only during the load. It works again before SAVE,
    // so a missing write is the editor's decision and not the mouse's refusal.
    imageMouse->FaultsOf().getFails = true;  // the read-back gets nothing
    ASSERT_TRUE(testsupport::FireTimer(MouseMacroEditor->MacroLoadTimer));
    imageMouse->FaultsOf().getFails = false;
    ASSERT_TRUE(Rows().empty());
    ClearLog();
    // The list is empty but the visit is unchanged, so SAVE must leave stream and name alone.
    MouseMacroEditor->SaveClick(nullptr);
    EXPECT_TRUE(Writes().empty());
    EXPECT_EQ(ButtonPage->Macros[0].Name, "KEEP");
    EXPECT_EQ(HexOf(MemoryAt(ButtonPage->MacroDataAddress[0], 3)), "21 41 00");
}

// Nine one-byte rows with the run mode byte and the closing zero make 11 bytes, one more than the
// slot's 10. The length has to be checked before the first write, and the list stays so that the
// user can shorten it.
TEST_F(Editor, AMacroLongerThanTheSlotIsRefusedAndTheEditorStays) {
    Start("DRAVOLK");
    ButtonPage->MacroDataSize = 10;
    Open(0);
    for (int i = 0; i < 9; ++i) AddRows({MouseRow(T(), LD)});
    MouseMacroEditor->Edit().Edited = true;
    MouseMacroEditor->SaveClick(nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].Caption, "Warning");
    EXPECT_TRUE(MouseMacroEditor->Visible);
    EXPECT_EQ(Rows().size(), 9u);
    EXPECT_TRUE(Writes().empty());
}

// ---- CLEAN ----

TEST_F(Editor, CleanOnAMemoryImageMouseGivesTheMacrosButtonsTheirDefaults) {
    // A button that runs a macro holds the macro's address in its record. Once the macro is gone
    // that address leads to zeroed memory, so CLEAN has to look through the profiles and give such
    // buttons their own function back.
    Start("TORQEN");
    Store(4, "GONE", 4, Hex("21 41 00"));
    const int address = ButtonPage->MacroDataAddress[4];
    // The record stores the address low byte first. Slot 4 lies at 0x1000 + 448 * 4 = 0x1700, so
    // lo is 0x00 and hi is 0x17.
    const uint8_t lo = address & 0xFF, hi = address >> 8;
    // Records of type 8 and 9 with this address both count as running the macro. The address alone
    // does not decide: the record of type 5 in profile 1 has the same two bytes and must stay.
    ButtonPage->Profiles[2].ButtonRecord[3] = {8, lo, hi, 0};
    ButtonPage->Profiles[2].ButtonRecord[7] = {9, lo, hi, 0};
    ButtonPage->Profiles[1].ButtonRecord[5] = {5, lo, hi, 0};  // a key record with the same bytes
    ASSERT_TRUE(ButtonPage->SetMacroUsed(4, true));
    OpenAndLoad(4);
    ClearLog();
    MouseMacroEditor->CleanClick(nullptr);

    // The default of a button is the record of the code with its own index, so button 3 gets code
    // 3 and button 7 gets code 7.
    EXPECT_EQ(ButtonPage->Profiles[2].ButtonRecord[3], *mouse::ButtonRecordOfCode(3));
    EXPECT_EQ(ButtonPage->Profiles[2].ButtonRecord[7], *mouse::ButtonRecordOfCode(7));
    EXPECT_EQ(ButtonPage->Profiles[1].ButtonRecord[5], (mouse::ButtonRecord{5, lo, hi, 0}));
    // Profile 2 alone is written, once.
    EXPECT_EQ(imageMouse->Commits(sim::MemoryImageMouse::Commit::Buttons), 1);
    EXPECT_EQ(imageMouse->ButtonRecord(2, 3), *mouse::ButtonRecordOfCode(3));
    EXPECT_EQ(MemoryAt(address, 16), std::vector<uint8_t>(16, 0));
    EXPECT_EQ(MemoryAt(ButtonPage->MacroInfoAddress[4], 16), std::vector<uint8_t>(16, 0));
    EXPECT_EQ(ButtonPage->Macros[4].Name, "");
    EXPECT_EQ(ButtonPage->Macros[4].RunMode, 0);
    // Slot 4 is bit 4 of the first byte, hence the mask 0x10.
    EXPECT_FALSE(ButtonPage->MacroUsedBitmap[0] & 0x10);
    EXPECT_TRUE(ButtonPage->Visible);
}

// The mapping here is a flag and an address for each button, and CLEAN clears the flag wherever
// the address is exactly the macro's start. The page shows one profile, but the search has to
// reach the others too.
TEST_F(Editor, CleanOnACommandMouseClearsTheMacrosButtonsInEveryProfile) {
    Start("DRAVOLK");
    Store(4, "GONE", 4, Hex("04 21 41 00"));
    const int address = ButtonPage->MacroDataAddress[4];
    ButtonPage->Profiles[0].MapFlag[2] = 128;
    ButtonPage->Profiles[0].MapAddress[2] = address;
    ButtonPage->Profiles[3].MapFlag[5] = 128;
    ButtonPage->Profiles[3].MapAddress[5] = address;
    ButtonPage->Profiles[3].MapFlag[6] = 128;
    // This address lies one byte past the macro's start, so the mapping is not this macro's and
    // keeps its flag of 128.
    ButtonPage->Profiles[3].MapAddress[6] = address + 1;
    OpenAndLoad(4);
    ClearLog();
    MouseMacroEditor->CleanClick(nullptr);
    EXPECT_EQ(MemoryAt(address, 7), std::vector<uint8_t>(7, 0));
    EXPECT_EQ(MemoryAt(ButtonPage->MacroInfoAddress[4], 7), std::vector<uint8_t>(7, 0));
    EXPECT_EQ(ButtonPage->Profiles[0].MapFlag[2], 0);
    EXPECT_EQ(ButtonPage->Profiles[3].MapFlag[5], 0);
    EXPECT_EQ(ButtonPage->Profiles[3].MapFlag[6], 128);
    EXPECT_FALSE(ButtonPage->IsMacroUsed(4));
}

// ---- CANCEL and leaving ----

TEST_F(Editor, CancelAsksAfterAChangeAndNoDiscardsIt) {
    Start("DRAVOLK");
    Open(0);
    AddRows({MouseRow(T(), LD)});
    MouseMacroEditor->Edit().Edited = true;
    // The answer has to be queued before the click, because the question is asked and answered
    // inside CancelClick.
    dialogs.Answer(vcl::IDNO);
    MouseMacroEditor->CancelClick(nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].Text, "Save and exit?");
    EXPECT_EQ(dialogs.messages[0].Caption, "Warning");
    EXPECT_TRUE(Writes().empty());
    EXPECT_FALSE(MouseMacroEditor->Visible);
    EXPECT_TRUE(ButtonPage->Visible);
    // The discarded row is gone with the visit, and the log shows that it did not reach the mouse.
    EXPECT_TRUE(Rows().empty());
}

// The fourth button released while "Save and exit?" is open asks nothing
// more: the first answer decides, the second is never asked for.
TEST_F(Editor, ABackActionWhileTheLeavingQuestionIsOpenAsksNothing) {
    // The release of the fourth button is sent in as raw input, the way a real mouse would deliver
    // it, so the editor's own handling of the back button is tested and not just its click
    // handler.
    const auto backButton = [] { input::DeliverRawInput(input::RawInputRecord::MouseReport(input::kButton4Up)); };
    struct Case {
        const char* name;
        // The two answers are opposites in both rows. If a second question were asked, its answer
        // would lead to the other outcome and show in the mouse's memory.
        int first, second;
    } cases[] = {{"No, then Yes", vcl::IDNO, vcl::IDYES}, {"Yes, then No", vcl::IDYES, vcl::IDNO}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start("DRAVOLK");
        Store(2, "FARM", 5, Hex("05 83 04 88 64 84 04 00"));
        ASSERT_TRUE(ButtonPage->SetMacroUsed(2, true));
        OpenAndLoad(2);
        const int address = ButtonPage->MacroDataAddress[2];
        const std::vector<uint8_t> stored = MemoryAt(address, 8);
        // Changing the run mode is a real edit, so leaving has to ask, and after a Yes it changes
        // just the first byte of the stream.
        testsupport::Click(MouseMacroEditor->RunModeButton);  // the next run mode
        ClearLog();
        testsupport::DialogScript script;
        // The back button is pressed again from within the open question, which is the moment when
        // a second leaving could start inside the first.
        script.Answer(c.first).Answer(c.second).WhileAsking(backButton);
        backButton();
        // One message only: the second answer must still be waiting at the end.
        EXPECT_EQ(testsupport::MessageLines(script), std::vector<std::string>{"Save and exit? / Warning"});
        if (c.first == vcl::IDNO) {
            EXPECT_TRUE(Writes().empty());
            EXPECT_EQ(MemoryAt(address, 8), stored);
        } else {
            // After Yes the run mode byte must differ from the stored one, while the seven bytes
            // behind it stay the same, so the SAVE went through whole and once.
            EXPECT_NE(MemoryAt(address, 1), std::vector<uint8_t>{stored[0]}) << "the run mode";
            EXPECT_EQ(HexOf(MemoryAt(address + 1, 7)), "83 04 88 64 84 04 00");
        }
        EXPECT_EQ(ButtonPage->Macros[2].Name, "FARM");
        EXPECT_TRUE(ButtonPage->IsMacroUsed(2));
        EXPECT_FALSE(MouseMacroEditor->Visible);
        EXPECT_TRUE(ButtonPage->Visible);
        Stop();
    }
}

// The recording check comes before anything else: the edit is unsaved, yet CANCEL shows the
// recording warning and not "Save and exit?". Row and page stay, so the recording can go on.
TEST_F(Editor, WhileRecordingSaveAndCancelOnlyWarn) {
    Start("DRAVOLK");
    Open(0);
    AddRows({MouseRow(T(), LD)});
    MouseMacroEditor->Edit().Edited = true;
    MouseMacroEditor->Edit().Recording = true;
    MouseMacroEditor->SaveClick(nullptr);
    MouseMacroEditor->CancelClick(nullptr);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    for (const auto& m : dialogs.messages) {
        EXPECT_EQ(m.Text, "Recording.....");
        EXPECT_EQ(m.Caption, "Warning");
    }
    EXPECT_TRUE(MouseMacroEditor->Visible);
    EXPECT_EQ(Rows().size(), 1u);
}

// A load still pending when the editor is left would fill the list of the
// next slot opened.
TEST_F(Editor, LeavingStopsAPendingLoad) {
    Start("DRAVOLK");
    Store(0, "FIRST", 4, Hex("04 21 00"));
    // Open arms the timer but does not fire it, so the read of slot 0 is still to come when the
    // editor is left.
    Open(0);
    MouseMacroEditor->BackClick(nullptr);
    EXPECT_FALSE(MouseMacroEditor->MacroLoadTimer->Enabled);
    // FireTimer gives false for a timer that is not enabled, which shows that the load cannot run
    // late.
    EXPECT_FALSE(testsupport::FireTimer(MouseMacroEditor->MacroLoadTimer));
    Open(1);
    EXPECT_TRUE(Rows().empty());
}

// The handlers are called through member pointers so that all four ways out share the same checks.
// No visit here has changes, so CANCEL asks nothing on the way.
TEST_F(Editor, TabsAndBackGoThroughCancel) {
    Start("DRAVOLK");
    // SETTINGS needs this page to exist. As a local object it is deleted at the end of the test,
    // before the fixture takes down the other pages.
    const testsupport::SettingsPage settingsPage;
    struct Case {
        const char* name;
        void (TMouseMacroEditor::*click)(vcl::TObject*);
        bool settings;  // the settings page is shown instead of the button page
    };
    const Case cases[] = {
        {"back", &TMouseMacroEditor::BackClick, false},
        {"MACRO", &TMouseMacroEditor::MacroTabClick, false},
        {"PROFILES", &TMouseMacroEditor::ProfilesTabClick, false},
        {"SETTINGS", &TMouseMacroEditor::SettingsTabClick, true},
    };
    for (const Case& c : cases) {
        Open(0);
        ButtonPage->MacroListCancelButton->Visible = true;  // as the macro list left it
        (MouseMacroEditor->*c.click)(nullptr);
        EXPECT_FALSE(MouseMacroEditor->Visible) << c.name;
        EXPECT_EQ(ButtonPage->Visible, !c.settings) << c.name;
        EXPECT_EQ(MouseSettingsPage->Visible, c.settings) << c.name;
        // PROFILES leaves the macro list for the profile view.
        if (c.click == &TMouseMacroEditor::ProfilesTabClick) {
            // The button was made visible at the top of the loop, so it can only be hidden here
            // because PROFILES closed the macro list.
            EXPECT_FALSE(ButtonPage->MacroListCancelButton->Visible);
        }
        // The pages are put back for the next row, which would otherwise find the settings page
        // still shown by this one.
        MouseSettingsPage->Hide();
        ButtonPage->Show();
    }
}

TEST_F(Editor, SettingsWhileRecordingKeepsTheEditorOnTop) {
    Start("DRAVOLK");
    const testsupport::SettingsPage settingsPage;
    Open(0);
    // Recording refuses the leaving, but the button page behind has already moved on to the
    // settings page by then. The editor must stay visible, since hiding it would leave a recording
    // running out of sight.
    MouseMacroEditor->Edit().Recording = true;
    MouseMacroEditor->SettingsTabClick(nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].Text, "Recording.....");
    EXPECT_TRUE(MouseSettingsPage->Visible);  // the button page went on to the settings page
    EXPECT_TRUE(MouseMacroEditor->Visible);
}

// Closing through the system menu or the window frame would go past the question about unsaved
// changes, so both are ignored. The Qt half runs only when there is a host window.
TEST_F(Editor, TheSystemsCloseDoesNothing) {
    Start("DRAVOLK");
    Open(0);
    MouseMacroEditor->Perform(vcl::WM_SYSCOMMAND, vcl::SC_CLOSE, 0);
    EXPECT_TRUE(MouseMacroEditor->Visible);
    if (QWidget* host = vcl::Application->HostWindow()) {
        QCloseEvent close;
        QApplication::sendEvent(host, &close);
        EXPECT_TRUE(MouseMacroEditor->Visible);
    }
}

TEST_F(Editor, TheShownEditorIsTheCurrentPage) {
    Start("DRAVOLK");
    // Any value other than 1 will do here, so that the change made by showing the editor can be
    // seen.
    HomePage->CurrentPage = 2;
    Open(0);
    EXPECT_EQ(HomePage->CurrentPage, 1);
}

// With the program's own pictures: the rows as the list draws them, for a
// look at the page.
TEST_F(Editor, ThePageWithItsPictures) {
    // This replaces the fixture's empty temporary folder by the program's real one, and it has to
    // happen before Start creates the pages that look for their pictures there. The fixture's
    // destructor sets the earlier folder again.
    platform::SetExeDir(QCoreApplication::applicationDirPath().toStdString() + "/");
    Start("VESPRIL");
    Store(2, "FARM RUN", 5, Hex("05 83 04 88 64 84 04 A0 AA 06 EC 05 21 89 E8 03 41 7F 00"), 17);
    OpenAndLoad(2);
    MouseMacroEditor->EventListBox->ItemIndex = 1;
    const std::string path = testsupport::Screenshot(MouseMacroEditor, "mouse-macro-editor");
    // Reading the file back shows that a usable image was written and not just that a path was
    // returned.
    const QImage shot(QString::fromStdString(path));
    ASSERT_FALSE(shot.isNull());
    // A key row shows its text up to " SC:", white on black.
    EXPECT_EQ(Rows()[0], "Button Down A SC:4");
    EXPECT_EQ(MouseMacroEditor->Background->Picture->FileName(), platform::ExeDir() + "Device\\background3.png");
}

// ---- IMPORT and EXPORT ----

TEST_F(Editor, ImportFillsTheListAndNamesAnEmptySlot) {
    Start("DRAVOLK");
    Open(2);
    // The file lists the stream in decimal, run mode and closing zero included: 131 is 83, 136 is
    // 88 and 132 is 84, the same macro the loading test reads from the mouse. The count of 8
    // covers all the numbers.
    const std::string file = dir.Write("in.ini", "[Macro]\ncount=8\n0=5\n1=131\n2=4\n3=136\n4=100\n5=132\n6=4\n7=0\n");
    dialogs.ChooseFile(file);
    MouseMacroEditor->ImportClick(nullptr);
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].Filter, "Ini File(*.ini)|*.ini");
    // IMPORT names an empty slot "Macro" and the slot number counted from one, so slot 2 gives
    // "Macro3". The dashes that SAVE puts into its own names are not used here.
    EXPECT_EQ(MouseMacroEditor->NameBox->GetText(), "Macro3");
    EXPECT_EQ(MouseMacroEditor->EventListBox->Items->List(),
              (std::vector<std::string>{"Button Down A SC:4", "Delay time100ms", "Button Up A SC:4"}));
    EXPECT_EQ(MouseMacroEditor->RunModeCaption->Caption, "Repeat");
    EXPECT_EQ(MouseMacroEditor->Edit().StreamLength, 8);
    EXPECT_TRUE(MouseMacroEditor->Edit().Edited);

    // A cancelled dialog counts as a change too.
    MouseMacroEditor->Edit().Edited = false;
    // The flag was cleared just before, so the cancelled dialog alone has set it. CANCEL would
    // then ask about saving although the list is the same.
    dialogs.CancelFile();
    MouseMacroEditor->ImportClick(nullptr);
    EXPECT_TRUE(MouseMacroEditor->Edit().Edited);
}

// A delay typed into the open panel is not yet part of the macro. Both buttons have to apply it
// and close the panel before the file dialog, or EXPORT would write a list without it.
TEST_F(Editor, ImportAndExportApplyAnOpenDelayPanelFirst) {
    const std::string in = dir.Write("in.ini", "[Macro]\ncount=3\n0=4\n1=33\n2=0\n");
    for (const bool fixed : {false, true})
        for (const bool import : {true, false}) {
            SCOPED_TRACE(std::string(fixed ? "Same Delay time" : "a delay") + (import ? ", IMPORT" : ", EXPORT"));
            Start("DRAVOLK");
            Open(2);
            AddRows({MouseRow(T(), LD)});
            if (fixed) {
                // TimeModeClick opens the panel for the one delay used throughout, whereas the
                // drag in the other branch opens it for a new row dropped below the first, at y =
                // 58 + 29.
                MouseMacroEditor->Edit().TimeMode = 1;
                MouseMacroEditor->TimeModeClick(nullptr);  // the time mode's panel
            } else {
                testsupport::Drag(MouseMacroEditor->DelayPaletteItem,
                                  testsupport::Centre(MouseMacroEditor->DelayPaletteItem),
                                  MouseMacroEditor->EventListBox, QPoint(100, 58 + 29));
            }
            ASSERT_TRUE(MouseMacroEditor->InputPanel->Visible);
            MouseMacroEditor->DelayBox->Text = "250";
            // The dialog script lives as long as the fixture and collects requests over all four
            // rounds, so only the increase by one is checked.
            const size_t asked = dialogs.fileRequests.size();
            dialogs.ChooseFile(import ? in : std::string(dir / "out.ini"));
            if (import) MouseMacroEditor->ImportClick(nullptr);
            else MouseMacroEditor->ExportClick(nullptr);
            EXPECT_FALSE(MouseMacroEditor->InputPanel->Visible);
            EXPECT_EQ(MouseMacroEditor->Edit().CaptureMode, 0);
            EXPECT_EQ(dialogs.fileRequests.size(), asked + 1);
            if (fixed) EXPECT_EQ(MouseMacroEditor->Edit().FixedDelay, 250);
            // IMPORT replaces the whole list, so the delay applied just before is no longer in it.
            // After an EXPORT the delay remains as the second row.
            if (import) EXPECT_EQ(Rows(), std::vector<std::string>{"Mouse Button Down Left"});
            else if (!fixed) EXPECT_EQ(Rows(), (std::vector<std::string>{"Mouse Button Down Left", "Delay time250ms"}));
            Stop();
        }
}

TEST_F(Editor, AFileWithoutAMacroIsRefusedAndChangesNothing) {
    Start("DRAVOLK");
    Open(2);
    AddRows({MouseRow(T(), LD)});
    MouseMacroEditor->NameBox->Text = "MINE";
    // The first text has no macro section and the second has one with a negative count. Both must
    // be turned down before the list or the name is touched.
    for (const std::string text : {"[Other]\nx=1\n", "[Macro]\ncount=-5\n0=4\n"}) {
        dialogs.ChooseFile(dir.Write("none.ini", text));
        MouseMacroEditor->ImportClick(nullptr);
        EXPECT_EQ(Rows(), std::vector<std::string>{"Mouse Button Down Left"}) << text;
        EXPECT_EQ(MouseMacroEditor->NameBox->GetText(), "MINE");
        // Unlike a cancelled dialog, a refused file does not count as a change.
        EXPECT_FALSE(MouseMacroEditor->Edit().Edited);
        ASSERT_FALSE(dialogs.messages.empty());
        EXPECT_EQ(dialogs.messages.back().Caption, "Warning");
    }
}

TEST_F(Editor, ExportWritesTheListAndReportsAFailure) {
    Start("TORQEN");
    Open(0);
    // Nothing to export: no dialog.
    MouseMacroEditor->ExportClick(nullptr);
    EXPECT_TRUE(dialogs.fileRequests.empty());

    AddRows({MouseRow(T(), LD)});
    MouseMacroEditor->Edit().Recording = true;
    MouseMacroEditor->ExportClick(nullptr);
    EXPECT_TRUE(dialogs.fileRequests.empty());
    MouseMacroEditor->Edit().Recording = false;

    dialogs.ChooseFile(dir / "out.ini");
    MouseMacroEditor->ExportClick(nullptr);
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].FileName, "default.ini");
    // The file begins with run mode 4 although this mouse keeps it outside the stream, so files
    // have one layout for both families. The count is 3: run mode, one row (33 is 0x21) and the
    // closing zero.
    EXPECT_EQ(dir.Read("out.ini"), "[Macro]\ncount=3\n0=4\n1=33\n2=0\n");
    EXPECT_TRUE(dialogs.messages.empty());

    // Writing a file below "taken.ini" makes that name a folder, so the export cannot open it as a
    // file and has to report the failure.
    dir.Write("taken.ini/inside", "");
    dialogs.ChooseFile(dir / "taken.ini");
    MouseMacroEditor->ExportClick(nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].Caption, "Warning");
}

// A file with the SpecialMacro section is kept as raw bytes and shown as the single row "Special
// Function". SAVE must pass those bytes on as they are and not rebuild them from rows.
TEST_F(Editor, ARawMacroImportedOnACommandMouseIsSavedByteForByte) {
    Start("DRAVOLK");
    Open(0);
    dialogs.ChooseFile(dir.Write("raw.ini", "[Macro]\ncount=5\n0=5\n1=33\n2=193\n3=5\n4=0\n[SpecialMacro]\nindex=1\n"));
    MouseMacroEditor->ImportClick(nullptr);
    ASSERT_EQ(Rows(), std::vector<std::string>{"Special Function"});
    MouseMacroEditor->SaveClick(nullptr);
    EXPECT_EQ(HexOf(MemoryAt(ButtonPage->MacroDataAddress[0], 5)), "05 21 C1 05 00");
    // The page records run mode 4 here although the first byte of the raw stream is 5, so for such
    // a macro the two need not agree.
    EXPECT_EQ(ButtonPage->Macros[0].RunMode, 4);
    const int data = ButtonPage->MacroDataAddress[0];
    // Only writes inside the slot's data area are looked at, from its first address up to but not
    // including its end. Record and mark may be written in another way.
    for (const auto& w : Writes())
        if (w.address >= data && w.address < data + ButtonPage->MacroDataSize)
            EXPECT_EQ(w.kind, sim::MemoryWrite::Kind::Byte);
}

TEST_F(Editor, TheSideBackButtonClosesTheIconPickerAndLeavesTheEditor) {
    Start("DRAVOLK");
    MouseIconPicker = vcl::NewForm<TMouseIconPicker>();
    Open(0);
    // IconClick does not return until the picker is closed, so the action on the picker is queued
    // beforehand and runs from the picker's own event loop.
    QTimer::singleShot(0, [] {
        ASSERT_TRUE(MouseIconPicker->Visible);
        input::DeliverRawInput(input::RawInputRecord::MouseReport(input::kButton4Up));
    });
    MouseMacroEditor->IconClick(nullptr);
    // One release of the side button has to close both: the picker first and then the editor,
    // which must not be shown again when IconClick returns.
    EXPECT_FALSE(MouseIconPicker->Visible);
    EXPECT_FALSE(MouseMacroEditor->Visible);
    EXPECT_TRUE(ButtonPage->Visible);
    EXPECT_FALSE(MouseMacroEditor->HasEdit());  // nothing of the visit is kept

    // The picker's own back arrow goes back to the editor only.
    Open(0);
    QTimer::singleShot(0, [] { MouseIconPicker->BackClick(); });
    MouseMacroEditor->IconClick(nullptr);
    EXPECT_TRUE(MouseMacroEditor->Visible);
}

// The picker's slot 5 comes back as icon 105, the range above 100 that stands for entries of the
// picker's list.
TEST_F(Editor, APickedIconIsItsSlotPlus100AndACancelledPickerKeepsTheIcon) {
    Start("DRAVOLK");
    MouseIconPicker = vcl::NewForm<TMouseIconPicker>();
    Open(0);
    QTimer::singleShot(0, [] {
        MouseIconPicker->SlotClick(5);
        MouseIconPicker->SaveClick();
    });
    MouseMacroEditor->IconClick(nullptr);
    EXPECT_EQ(MouseMacroEditor->Edit().IconNumber, 105);
    EXPECT_TRUE(MouseMacroEditor->Edit().Edited);
    EXPECT_TRUE(MouseMacroEditor->Visible);

    // The first pick has set the flag, so it is cleared to show that a cancelled picker changes
    // neither the icon nor the flag.
    MouseMacroEditor->Edit().Edited = false;
    QTimer::singleShot(0, [] { MouseIconPicker->BackClick(); });
    MouseMacroEditor->IconClick(nullptr);
    EXPECT_EQ(MouseMacroEditor->Edit().IconNumber, 105);
    EXPECT_FALSE(MouseMacroEditor->Edit().Edited);
}

// A device change while the picker is up sends every page out by its way
// out: the picker closes, and the editor, whose visit has ended, is not
// shown again.
TEST_F(Editor, ADeviceChangeWhileThePickerIsUpLeavesTheEditorHidden) {
    Start("DRAVOLK");
    MouseIconPicker = vcl::NewForm<TMouseIconPicker>();
    Open(0);
    QTimer::singleShot(0, [] {
        using namespace shell::page;
        // The pages are left while IconClick is still waiting for the picker. When it returns, the
        // visit it belongs to is already over, so it must check for that before it shows the
        // editor or touches the visit's data.
        shell::LeaveShownPages({MouseMacros, MouseButtons, MouseIcons});
    });
    MouseMacroEditor->IconClick(nullptr);
    EXPECT_FALSE(MouseIconPicker->Visible);
    EXPECT_FALSE(MouseMacroEditor->Visible);
    EXPECT_FALSE(MouseMacroEditor->HasEdit());
}

TEST_F(Editor, ClosedToTheNotificationAreaTheEditorComesBackOnRestore) {
    // The close button hides the program only if there is a notification area to return from, so
    // the test provides one.
    const testsupport::ScopedNotificationArea notificationArea(true);
    Start("DRAVOLK");
    Open(2);
    ASSERT_EQ(HomePage->CurrentPage, 1);
    testsupport::Click(MouseMacroEditor->CloseButton);
    EXPECT_FALSE(MouseMacroEditor->Visible);
    if (QWidget* host = vcl::Application->HostWindow()) {
        EXPECT_FALSE(host->isVisible());
    }
    // Restoring goes by the home page's current page, which showing the editor had set to 1. The
    // editor must come back and not the button page, which shares the mouse's pages with it.
    HomePage->ShowCurrentPage();
    EXPECT_TRUE(MouseMacroEditor->Visible);
    EXPECT_FALSE(ButtonPage->Visible);
    // The visit survives being hidden this way, unlike leaving by CANCEL or the back button, so
    // the user returns to the same slot.
    EXPECT_EQ(MouseMacroEditor->Edit().MacroSlot, 2);
    if (QWidget* host = vcl::Application->HostWindow()) {
        EXPECT_TRUE(host->isVisible());
    }
}
