// The keyboard macro editor page: opening a slot, leaving it, the name box
// and icon, and the event list's editing.
#include <QImage>
#include <QTimer>

#include "KbEditorFixture.h"
#include "keyboard/core/KeyboardMacroEstimate.h"
#include "pages/MacroEventList.h"
#include "pages/contracts/PageForms.h"

using macro::DelayRow;
using macro::KeyDownRow;
using macro::MouseRow;
using macro::PointRow;
using testsupport::FireTimer;

namespace {

// These tests work the editor page by calling its handlers and firing its timers directly, then
// read the controls and the state in Edit(). Open starts a visit for a slot and a keyboard kind,
// where kind 0 belongs to FlashKeyPage and kind 1 to HoltekKeyPage; BackClick ends it, after which
// HasEdit() is false and the owner page is shown. Adding an event takes two steps, a Drop that
// fixes the place and arms a capture, and an ApplyClick or captured input that makes the row.
// Answers to message boxes and picker clicks have to be queued before the call that waits for
// them.
class KbEditor : public testsupport::KbEditorFixture {};

// Draws one entry of an image list on a black 90 by 90 ground, so that its transparent parts have
// a known colour. The result is converted to RGB32 because two QImages of different formats do not
// compare equal; Shown converts to the same format.
QImage Tile(vcl::TImageList* list, int index) {
    vcl::TBitmap b;
    b.SetSize(90, 90);
    b.Canvas->Brush->Color = vcl::clBlack;
    b.Canvas->FillRect(vcl::TRect(0, 0, 90, 90));
    list->Draw(b.Canvas, 0, 0, index);
    return b.Image().convertToFormat(QImage::Format_RGB32);
}

QImage Shown() {
    return KeyboardMacroEditor->IconButton->Picture->Bitmap()->Image().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

TEST_F(KbEditor, OpeningShowsTheSlotsNameAndIconFromTheOwnersTable) {
    struct Case {
        const char* what;
        int kind, slot;
        const char* name;
        int icon;
        const char* shownName;
        bool loads;
        int iconNumber;
        bool fromPicker;  // the icon comes from the picker's list, else the home page's tiles
    };
    // A stored icon of 0, -1, 230 or 255 gives way to the slot's own number, slot + 1: slot 9 with
    // -1 shows icon 10. The numbers 100 and 101 are kept, and 101 is drawn from the picker's list
    // at index 101 - 100 = 1.
    const Case cases[] = {
        {"empty slot 0", 0, 0, "", 255, "1--Empty--", false, 1, false},
        {"named, flash", 0, 4, "FARM", 100, "FARM", true, 100, false},
        {"named, holtek", 1, 7, "RUN", 101, "RUN", true, 101, true},
        {"icon 0", 1, 2, "A", 0, "A", true, 3, false},
        {"icon -1", 0, 9, "", -1, "10--Empty--", false, 10, false},
        {"icon 230", 0, 5, "B", 230, "B", true, 6, false},
        {"icon 255", 1, 3, "", 255, "4--Empty--", false, 4, false},
    };
    for (const Case& c : cases) {
        Store(c.kind, c.slot, c.name, c.icon);
        Open(c.slot, c.kind);
        EXPECT_EQ(KeyboardMacroEditor->NameBox->GetText(), c.shownName) << c.what;
        EXPECT_EQ(KeyboardMacroEditor->MacroLoadTimer->Enabled, c.loads) << c.what;
        EXPECT_EQ(KeyboardMacroEditor->MacroLoadTimer->Interval, 100u) << c.what;
        EXPECT_EQ(KeyboardMacroEditor->Edit().IconNumber, c.iconNumber) << c.what;
        const QImage expected = c.fromPicker ? Tile(KeyboardIconPicker->LargeIcons, c.iconNumber - 100)
                                             : Tile(HomePage->LargeIcons, c.iconNumber);
        EXPECT_EQ(Shown(), expected) << c.what;
        // If the tiles all looked alike, the comparison above would pass for a wrong number too,
        // so the neighbouring tile has to differ.
        EXPECT_NE(Shown(), Tile(HomePage->LargeIcons, c.iconNumber + 1)) << c.what;
        EXPECT_EQ(KeyboardMacroEditor->Edit().Modified, 0) << c.what;
        // A named slot leaves its timer running. It is stopped here so that it cannot load this
        // slot during the next case or be taken for that case's own timer.
        KeyboardMacroEditor->MacroLoadTimer->Enabled = false;
    }
    // The test is on the name: a used slot without one is not read.
    Store(0, 8, "", 255, 1);
    Open(8);
    EXPECT_FALSE(KeyboardMacroEditor->MacroLoadTimer->Enabled);
    EXPECT_EQ(HomePage->CurrentPage, 10);
}

TEST_F(KbEditor, TextsComeFromTheFunctionFileOrTheDefaults) {
    Open(0);
    EXPECT_EQ(KeyboardMacroEditor->RunModeCaption->Caption(), "Run Once(Double click then change mode)");
    EXPECT_EQ(KeyboardMacroEditor->TimeModeCaption->Caption(), "Auto detect duration times");
    EXPECT_EQ(KeyboardMacroEditor->RecordSourceCaption->Caption(), "Keyboard and Mouse(include Point)");
    EXPECT_EQ(KeyboardMacroEditor->AddPointIcon->Hint(), "Add Point Location");
    EXPECT_EQ(KeyboardMacroEditor->NameBox->MaxLength, 11);

    // The file is written between two opens, and the second one picks it up. It leaves out the
    // record source text on purpose of the check below: a missing key falls back to its own
    // default while the other texts are still replaced.
    dir.Write("ICON" + shell::LanguageId + ".ini",
              "[MacroList2String]\nempty=-frei-\n[List1State]\n0=Einmal\n[Label2String]\nstring2=Auto\n"
              "[MacroList1String]\nTime=Pause\nMS=msek\n[Form2SingleAddHint]\nXY=Punkt\n");
    Open(2);
    // The slot's number is put in front of the file's text: slot 2 gives "3" followed by "-frei-".
    EXPECT_EQ(KeyboardMacroEditor->NameBox->GetText(), "3-frei-");
    EXPECT_EQ(KeyboardMacroEditor->RunModeCaption->Caption(), "Einmal");
    EXPECT_EQ(KeyboardMacroEditor->TimeModeCaption->Caption(), "Auto");
    EXPECT_EQ(KeyboardMacroEditor->AddPointIcon->Hint(), "Punkt");
    EXPECT_EQ(KeyboardMacroEditor->RecordSourceCaption->Caption(), "Keyboard and Mouse(include Point)");
    // The row's text is put together from the Time word, the number and the MS word, so rows made
    // after the open carry the new language too.
    EXPECT_EQ(DelayRow(T(), 20).text, "Pause20msek");
}

TEST_F(KbEditor, LeavingAsksForAModifiedMacroAndReturnsToTheOwner) {
    // Recording: only the box.
    Open(0, 1);
    KeyboardMacroEditor->Edit().Recording = true;
    KeyboardMacroEditor->BackClick(nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].Text, "Recording.....");
    EXPECT_EQ(dialogs.messages[0].Caption, "Warning");
    EXPECT_TRUE(KeyboardMacroEditor->Visible);
    KeyboardMacroEditor->Edit().Recording = false;

    // Modified, the delay panel open, No: all closed, the owner at the
    // editor's place.
    AddRows({DelayRow(T(), 5)});
    // It is the drop that marks the macro as modified; AddRows fills the list without a mark. The
    // drop also leaves the delay panel open, so one BackClick has to deal with both.
    Drop(KeyboardMacroEditor->AddDelayIcon, -1);
    ASSERT_TRUE(KeyboardMacroEditor->AddPanel->Visible);
    // The editor is moved away from where it opened, so the owner can only end up at 140, 60 by
    // taking over the editor's position.
    KeyboardMacroEditor->Left = 140;
    KeyboardMacroEditor->Top = 60;
    dialogs.messages.clear();
    dialogs.Answer(vcl::IDNO);
    KeyboardMacroEditor->BackClick(nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].Text, "Save and  exit?");
    EXPECT_FALSE(KeyboardMacroEditor->Visible);
    EXPECT_TRUE(HoltekKeyPage->Visible);
    EXPECT_EQ(HoltekKeyPage->Left, 140);
    EXPECT_EQ(HoltekKeyPage->Top, 60);
    EXPECT_FALSE(KeyboardMacroEditor->HasEdit());
    EXPECT_FALSE(KeyboardMacroEditor->AddPanel->Visible);
    EXPECT_FALSE(KeyboardMacroEditor->MacroLoadTimer->Enabled);

    // The next open has no panel and an empty list; unmodified leaves ask nothing.
    Open(1, 0);
    EXPECT_FALSE(KeyboardMacroEditor->AddPanel->Visible);
    EXPECT_TRUE(KeyboardMacroEditor->EventListBox->Visible);
    dialogs.messages.clear();
    KeyboardMacroEditor->BackClick(nullptr);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(FlashKeyPage->Visible);
}

TEST_F(KbEditor, LeavingWithinTheLoadsWaitStopsTheLoad) {
    // The name is what starts the load timer. If it kept running after BackClick, its tick would
    // find a page with no edit to load into.
    Store(0, 2, "NAMED", 3);
    Open(2);
    ASSERT_TRUE(KeyboardMacroEditor->MacroLoadTimer->Enabled);
    KeyboardMacroEditor->BackClick(nullptr);
    EXPECT_FALSE(KeyboardMacroEditor->MacroLoadTimer->Enabled);
}

TEST_F(KbEditor, TheTabsLeaveAndRunTheOwnersHandlers) {
    // Flash keyboard: PROFILES closes the key page's picker, SETTINGS opens
    // its settings page.
    Open(0, 0);
    // The panel is opened by hand so that its closing shows that the owner's own tab handler ran,
    // and not just that the editor went away.
    FlashKeyPage->PickerPanel->Visible = true;
    KeyboardMacroEditor->ProfilesTabClick(nullptr);
    EXPECT_FALSE(KeyboardMacroEditor->Visible);
    EXPECT_FALSE(FlashKeyPage->PickerPanel->Visible);

    // Holtek keyboard: PROFILES leaves the browser for the profile view.
    Open(0, 1);
    HoltekKeyPage->MacroBrowseMode = true;
    HoltekKeyPage->PickerPanel->Visible = true;
    KeyboardMacroEditor->ProfilesTabClick(nullptr);
    EXPECT_FALSE(KeyboardMacroEditor->Visible);
    EXPECT_FALSE(HoltekKeyPage->PickerPanel->Visible);

    // MACRO is the Background action alone.
    Open(0, 1);
    // The call goes through the tab's OnClick property, so it also checks that a handler is
    // assigned to the tab.
    KeyboardMacroEditor->MacroTab->OnClick(KeyboardMacroEditor->MacroTab);
    EXPECT_FALSE(KeyboardMacroEditor->Visible);
    EXPECT_TRUE(HoltekKeyPage->Visible);
}

TEST_F(KbEditor, TheSystemsCloseCommandIsIgnored) {
    Open(0);
    // Windows sends this message for Alt+F4 and for Close in the window menu. The page is to be
    // left through BackClick, which asks about changes and brings the owner back.
    vcl::TMessage close{vcl::WM_SYSCOMMAND, vcl::SC_CLOSE, 0, 0};
    KeyboardMacroEditor->WndProc(close);
    EXPECT_TRUE(KeyboardMacroEditor->Visible);
}

TEST_F(KbEditor, APickedIconIsItsSlotPlus100AndMarksTheMacro) {
    Open(3);
    bool editorHidden = false;
    // IconClick does not return until the picker is closed, so the picker's clicks are queued
    // beforehand and run from the event loop while it waits. Whether the editor is hidden can also
    // be seen only from in there, since it is visible again by the time IconClick returns.
    QTimer::singleShot(0, [&] {
        editorHidden = !KeyboardMacroEditor->Visible;
        KeyboardIconPicker->SlotClick(12);
        KeyboardIconPicker->SaveClick();
    });
    KeyboardMacroEditor->IconClick(nullptr);
    EXPECT_TRUE(editorHidden) << "the editor hides behind the picker";
    EXPECT_EQ(KeyboardMacroEditor->Edit().IconNumber, 112);
    EXPECT_EQ(KeyboardMacroEditor->Edit().Modified, 1);
    EXPECT_EQ(Shown(), Tile(KeyboardIconPicker->LargeIcons, 12));
    EXPECT_TRUE(KeyboardMacroEditor->Visible);

    // Back out of the picker: icon and mark stay.
    KeyboardMacroEditor->Edit().Modified = 0;
    QTimer::singleShot(0, [] { KeyboardIconPicker->BackClick(); });
    KeyboardMacroEditor->IconClick(nullptr);
    EXPECT_EQ(KeyboardMacroEditor->Edit().IconNumber, 112);
    EXPECT_EQ(KeyboardMacroEditor->Edit().Modified, 0);

    // A device change while the picker is up sends every page out by its
    // way out: the picker closes, and the editor, whose visit has ended, is
    // not shown again.
    QTimer::singleShot(0, [] {
        using namespace shell::page;
        shell::LeaveShownPages({KeyboardMacros, KeyboardIcons, FlashKeys, HoltekKeys});
    });
    // When this call gets control back from the picker, the edit it started with is gone. It must
    // notice that before it stores an icon or shows the editor, which is why both the visibility
    // and HasEdit() are checked.
    KeyboardMacroEditor->IconClick(nullptr);
    EXPECT_FALSE(KeyboardMacroEditor->Visible);
    EXPECT_FALSE(KeyboardIconPicker->Visible);
    EXPECT_FALSE(KeyboardMacroEditor->HasEdit());
}

TEST_F(KbEditor, TheNameBoxKeepsLettersDigitsAndBlanksAndMarksEveryKey) {
    Open(0);
    KeyboardMacroEditor->NameBox->Text = "";
    // Of the seven keys, the hyphen, the underscore and the accented letter are dropped, which
    // leaves "Az7 " with its trailing blank. Letters here are therefore the plain ones, not
    // everything Unicode counts as a letter.
    for (char32_t ch : {U'A', U'-', U'_', U'z', U'7', U' ', U'\u00E9'}) Type(KeyboardMacroEditor->NameBox, ch);
    EXPECT_EQ(KeyboardMacroEditor->NameBox->GetText(), "Az7 ");
    EXPECT_EQ(KeyboardMacroEditor->Edit().Modified, 1);

    // Opening the slot again gives a fresh edit without the mark, so the next key alone is
    // responsible for it.
    Open(0);
    EXPECT_EQ(KeyboardMacroEditor->Edit().Modified, 0);
    Type(KeyboardMacroEditor->NameBox, U'-');
    EXPECT_EQ(KeyboardMacroEditor->Edit().Modified, 1) << "a dropped key still marks the macro";
    KeyboardMacroEditor->NameBox->Text = "";
    // The keys run from a to l. The box holds 11 characters, so the l finds no room.
    for (int i = 0; i < 12; ++i) Type(KeyboardMacroEditor->NameBox, U'a' + char32_t(i));
    EXPECT_EQ(KeyboardMacroEditor->NameBox->GetText(), "abcdefghijk") << "a twelfth character is refused";
}

TEST_F(KbEditor, RowsGetTheirIconWeightAndShownText) {
    Open(0);
    struct Case {
        const char* text;
        int icon;
        int weight;
    };
    const Case cases[] = {
        {"Mouse Button Down Left", 3, 6}, {"Mouse Button Up Thumb  1", 4, 6}, {"Mouse Wheel Up", 5, 6},
        {"Button Up Multi-Media", 2, 3},  {"Button Down A SC:4", 1, 3},       {"Button Down Volume Up SC:233", 1, 3},
        {"X:640,Y:512", 6, 6},            {"Delay time120ms", 0, 3},          {"nothing at all", 0, 0},
    };
    for (const Case& c : cases) {
        const macro::EventRow row = macro::ClassifyRow(T(), c.text, macro::SearchOrder::KeyboardEditor);
        EXPECT_EQ(pages::MacroRowIcon(row), c.icon) << c.text;
        // A list costs 1 before it has any row, and the row's weight is added to that: a single
        // delay gives 1 + 3 = 4, and a text that fits no kind adds nothing and leaves 1.
        EXPECT_EQ(kb::EstimateMacroSize({row}), 1 + c.weight) << c.text;
        EXPECT_EQ(row.text.find(T().CheckDownText), std::string::npos) << c.text << " would be drawn on grey";
    }
    // The scan code stays in the row's text, where "SC:4" is needed to tell the key, but the list
    // shows only what stands before it, including the blank.
    EXPECT_EQ(pages::MacroRowShownText(KeyDownRow(T(), "A", 4)), "Button Down A ");

    EXPECT_EQ(KeyboardMacroEditor->Edit().MacroSize, 1);
    AddRows({DelayRow(T(), 50), MouseRow(T(), macro::LD), MouseRow(T(), macro::LU)});
    // The 1 is counted once for the whole list: 1 + 3 + 6 + 6 = 16.
    EXPECT_EQ(KeyboardMacroEditor->Edit().MacroSize, 16);
    EXPECT_EQ(KeyboardMacroEditor->SizeEstimateCaption->Caption(), "16");
}

TEST_F(KbEditor, TheKeyRowIsDrawnWithItsNameBesideTheKeyDownIcon) {
    Open(0);
    AddRows({KeyDownRow(T(), "A", 4), MouseRow(T(), macro::LD)});
    // Selecting the second row leaves the key row in its unselected look, so one grab shows both
    // backgrounds.
    KeyboardMacroEditor->EventListBox->ItemIndex = 1;
    const QImage list = testsupport::Grab(KeyboardMacroEditor->EventListBox);
    vcl::TBitmap icon;
    ASSERT_TRUE(HomePage->EventIcons->GetBitmap(1, &icon));
    const QImage expected = icon.Image().convertToFormat(QImage::Format_RGB32);
    // Rows are 58 pixels high and the icon is centred in them: an icon 30 high would start at (58
    // - 30) / 2 = 14. A change of the row height has to be followed here and in the second row's
    // pixel below.
    const int top = (58 - icon.Height) / 2;
    EXPECT_EQ(list.copy(4, top, icon.Width, icon.Height).convertToFormat(QImage::Format_RGB32), expected);
    // Unselected rows are black inside their grey frame; the selected one blue.
    EXPECT_EQ(QColor(list.pixel(390, 10)).rgb() & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(QColor(list.pixel(390, 58 + 10)).rgb() & 0xFFFFFF, 0x307EB8u);
    testsupport::Screenshot(KeyboardMacroEditor, "keyboard-macro-editor-rows");
}

TEST_F(KbEditor, ApplyMakesADelayRowWithinItsLimits) {
    struct Case {
        int timeMode;
        const char* typed;
        const char* row;  // "": no row added
        int fixedDelay;
        const char* timeCaption;
    };
    // Values outside 1 to 65535 are pulled to the nearer limit, while an entry within them keeps
    // its typed form, so "007" stays "007". The last case is in the fixed time mode, where the
    // value also becomes FixedDelay and shows in the caption; in mode 1 FixedDelay keeps the 1 set
    // below.
    const Case cases[] = {
        {1, "0", "Delay time1ms", 1, "Auto detect duration times"},
        {1, "70000", "Delay time65535ms", 1, "Auto detect duration times"},
        {1, "007", "Delay time007ms", 1, "Auto detect duration times"},
        {2, "70000", "Delay time65535ms", 65535, "Fix Times 65535 ms"},
    };
    for (const Case& c : cases) {
        Open(0);
        KeyboardMacroEditor->Edit().TimeMode = c.timeMode;
        KeyboardMacroEditor->Edit().FixedDelay = 1;
        Drop(KeyboardMacroEditor->AddDelayIcon, -1);
        ASSERT_TRUE(KeyboardMacroEditor->AddPanel->Visible) << c.typed;
        EXPECT_EQ(KeyboardMacroEditor->Edit().CaptureMode, 1);
        EXPECT_EQ(KeyboardMacroEditor->AddPanelPrompt->Caption(), "Delay time ms (input 1 to 65535)");
        EXPECT_EQ(KeyboardMacroEditor->DelayBox->GetText(), "1");
        KeyboardMacroEditor->DelayBox->Text = c.typed;
        KeyboardMacroEditor->ApplyClick(nullptr);
        EXPECT_EQ(Rows(), std::vector<std::string>{c.row}) << c.typed;
        EXPECT_EQ(KeyboardMacroEditor->Edit().FixedDelay, c.fixedDelay) << c.typed;
        EXPECT_EQ(KeyboardMacroEditor->TimeModeCaption->Caption(), c.timeCaption) << c.typed;
        EXPECT_FALSE(KeyboardMacroEditor->AddPanel->Visible);
        EXPECT_TRUE(KeyboardMacroEditor->EventListBox->Visible);
        EXPECT_EQ(KeyboardMacroEditor->Edit().CaptureMode, 0);
        // One delay row was added to an empty list: 1 + 3.
        EXPECT_EQ(KeyboardMacroEditor->Edit().MacroSize, 4);
        KeyboardMacroEditor->BackClick(nullptr);
    }

    // An empty entry: the platform's message, the panel stays.
    Open(0);
    Drop(KeyboardMacroEditor->AddDelayIcon, -1);
    KeyboardMacroEditor->DelayBox->Text = "";
    // The loop above leaves modified macros, and each BackClick adds a question to the list. It is
    // emptied so that the count of 1 below is the entry's own message.
    dialogs.messages.clear();
    KeyboardMacroEditor->ApplyClick(nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].Text, "'' is not a valid integer value");
    EXPECT_TRUE(KeyboardMacroEditor->AddPanel->Visible);
    EXPECT_TRUE(Rows().empty());

    // Only digits and backspace reach the entry.
    KeyboardMacroEditor->DelayBox->Text = "";
    // The x and the hyphen never reach the box. Without the hyphen a negative delay cannot be
    // typed, and zero is left to ApplyClick to raise to 1.
    for (char32_t ch : {U'1', U'x', U'-', U'2'}) Type(KeyboardMacroEditor->DelayBox, ch);
    EXPECT_EQ(KeyboardMacroEditor->DelayBox->GetText(), "12");
}

TEST_F(KbEditor, DropsAddAtTheRowUnderThePointer) {
    struct Case {
        const char* what;
        int rows;
        int dropOn;  // -1: below the last row
        int insertIndex;
    };
    // A drop below the rows takes the row count as its place, 3 for three rows and 0 for none. A
    // drop on row 2 takes 2, so the new row goes in front of it and the old one moves to 3.
    const Case cases[] = {
        {"below the last row", 3, -1, 3},
        {"on an empty list", 0, -1, 0},
        {"on row 2", 4, 2, 2},
    };
    for (const Case& c : cases) {
        Open(0);
        for (int i = 0; i < c.rows; ++i) AddRows({DelayRow(T(), i + 1)});
        Drop(KeyboardMacroEditor->AddDelayIcon, c.dropOn);
        // The place is stored by the drop and used only when ApplyClick makes the row, so it has
        // to survive the time the panel is open.
        EXPECT_EQ(KeyboardMacroEditor->Edit().InsertIndex, c.insertIndex) << c.what;
        EXPECT_EQ(KeyboardMacroEditor->Edit().Modified, 1) << c.what;
        KeyboardMacroEditor->DelayBox->Text = "99";
        KeyboardMacroEditor->ApplyClick(nullptr);
        ASSERT_EQ(KeyboardMacroEditor->Edit().List.Count(), c.rows + 1) << c.what;
        EXPECT_EQ(Rows()[size_t(c.insertIndex)], "Delay time99ms") << c.what;
        EXPECT_EQ(KeyboardMacroEditor->EventListBox->ItemIndex, c.insertIndex) << c.what;
        KeyboardMacroEditor->BackClick(nullptr);
        dialogs.Answer(vcl::IDNO);
    }

    // Each add icon opens its panel and arms its capture.
    struct Icon {
        vcl::TImage* TKeyboardMacroEditor::*icon;
        int mode;
        const char* prompt;
        bool startRecordEnabled;
    };
    const Icon icons[] = {
        {&TKeyboardMacroEditor::AddMouseDownIcon, 2, "Mouse Button Input", false},
        {&TKeyboardMacroEditor::AddMouseUpIcon, 3, "Mouse Button Input", false},
        {&TKeyboardMacroEditor::AddKeyDownIcon, 4, "Keyboard Button Input", true},
        {&TKeyboardMacroEditor::AddKeyUpIcon, 5, "Keyboard Button Input", true},
    };
    for (const Icon& i : icons) {
        Open(0);
        Drop(KeyboardMacroEditor->*i.icon, -1);
        EXPECT_EQ(KeyboardMacroEditor->Edit().CaptureMode, i.mode);
        EXPECT_EQ(KeyboardMacroEditor->AddPanelPrompt->Caption(), i.prompt);
        EXPECT_FALSE(KeyboardMacroEditor->DelayBox->Visible);
        EXPECT_FALSE(KeyboardMacroEditor->ApplyButton->Visible);
        EXPECT_FALSE(KeyboardMacroEditor->EventListBox->Visible);
        EXPECT_EQ(KeyboardMacroEditor->StartRecordButton->Enabled, i.startRecordEnabled);
        // A second drop is refused while the capture is armed.
        bool accept = true;
        KeyboardMacroEditor->EventListBoxDragOver(KeyboardMacroEditor->EventListBox, KeyboardMacroEditor->AddDelayIcon,
                                                  5, 5, vcl::dsDragMove, accept);
        EXPECT_FALSE(accept);
        dialogs.Answer(vcl::IDNO);
        KeyboardMacroEditor->BackClick(nullptr);
        // The mouse captures switch this button off. Leaving has to switch it on again, or the
        // next visit would open without a way to record.
        EXPECT_TRUE(KeyboardMacroEditor->StartRecordButton->Enabled);
    }
    Open(0);
    // The cursor is placed before the drop because the point boxes are filled from its position at
    // that moment.
    screen.SetCursorPos(640, 512);
    Drop(KeyboardMacroEditor->AddPointIcon, -1);
    EXPECT_EQ(KeyboardMacroEditor->Edit().CaptureMode, 7);
    EXPECT_EQ(KeyboardMacroEditor->PointXBox->GetText(), "X:640");
    EXPECT_EQ(KeyboardMacroEditor->PointYBox->GetText(), "Y:512");
}

TEST_F(KbEditor, RowsMoveByDraggingAndTheEstimateBoundsOnlyAdding) {
    Open(0);
    AddRows({DelayRow(T(), 1), DelayRow(T(), 2), DelayRow(T(), 3), DelayRow(T(), 4), DelayRow(T(), 5)});
    // The selected row is the one a drag carries, so the selection has to be set before the drag
    // starts.
    KeyboardMacroEditor->EventListBox->ItemIndex = 0;
    // The handler takes its drag object by reference, so it needs a real pointer variable to bind
    // to. The dereferenced unique_ptr supplies one that lives until the end of this statement.
    KeyboardMacroEditor->EventListBoxStartDrag(KeyboardMacroEditor->EventListBox,
                                               *std::make_unique<vcl::TDragObject*>(nullptr));
    Drop(KeyboardMacroEditor->EventListBox, -1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Delay time2ms", "Delay time3ms", "Delay time4ms", "Delay time5ms",
                                                "Delay time1ms"}));

    struct Case {
        int size;
        bool adds;
    };
    for (const Case c : {Case{2795, true}, Case{2796, false}}) {
        Open(0);
        KeyboardMacroEditor->DeleteAllClick(nullptr);
        AddRows({DelayRow(T(), 1), DelayRow(T(), 2)});
        // The estimate is set by hand, and only after the rows are in, because a change to the
        // list works it out anew. At 2795 a drop still opens the panel; at 2796 it no longer does.
        KeyboardMacroEditor->Edit().MacroSize = c.size;
        Drop(KeyboardMacroEditor->AddDelayIcon, -1);
        EXPECT_EQ(KeyboardMacroEditor->AddPanel->Visible, c.adds) << c.size;
        EXPECT_EQ(KeyboardMacroEditor->Edit().Modified, 1) << c.size;
        if (!c.adds) {
            KeyboardMacroEditor->EventListBox->ItemIndex = 1;
            KeyboardMacroEditor->EventListBoxStartDrag(KeyboardMacroEditor->EventListBox,
                                                       *std::make_unique<vcl::TDragObject*>(nullptr));
            // The drop's source is the list itself, so it moves a row and the estimate does not
            // grow. That is why a full macro can still be put in another order.
            Drop(KeyboardMacroEditor->EventListBox, 0);
            EXPECT_EQ(Rows(), (std::vector<std::string>{"Delay time2ms", "Delay time1ms"})) << "reordering still works";
        }
        dialogs.Answer(vcl::IDNO);
        KeyboardMacroEditor->BackClick(nullptr);
    }
}

TEST_F(KbEditor, DeleteKeepsOneRowForUndo) {
    // The only row: UNDO puts it Background at 0, selected.
    Open(0);
    AddRows({DelayRow(T(), 7)});
    KeyboardMacroEditor->EventListBox->ItemIndex = 0;
    KeyboardMacroEditor->DeleteClick(nullptr);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(KeyboardMacroEditor->EventListBox->ItemIndex, -1);
    EXPECT_TRUE(KeyboardMacroEditor->UndoCaption->Visible);
    EXPECT_TRUE(KeyboardMacroEditor->UndoButton->Visible);
    EXPECT_EQ(KeyboardMacroEditor->Edit().Modified, 1) << "a shortened macro is one to save";
    KeyboardMacroEditor->UndoClick(nullptr);
    EXPECT_EQ(Rows(), std::vector<std::string>{"Delay time7ms"});
    EXPECT_EQ(KeyboardMacroEditor->EventListBox->ItemIndex, 0);
    EXPECT_FALSE(KeyboardMacroEditor->UndoCaption->Visible);
    EXPECT_EQ(KeyboardMacroEditor->Edit().MacroSize, 4);

    // Two DELETEs, then UNDO: only the second comes Background.
    KeyboardMacroEditor->DeleteAllClick(nullptr);
    AddRows({DelayRow(T(), 1), DelayRow(T(), 2), DelayRow(T(), 3)});
    // Deleting row 0 removes the 1 ms delay and leaves 2 and 3; deleting row 1 then removes the 3
    // ms delay. UNDO has room for one row only, so 3 returns to index 1 and the first delay is
    // lost.
    KeyboardMacroEditor->EventListBox->ItemIndex = 0;
    KeyboardMacroEditor->DeleteClick(nullptr);
    KeyboardMacroEditor->EventListBox->ItemIndex = 1;
    KeyboardMacroEditor->DeleteClick(nullptr);
    KeyboardMacroEditor->UndoClick(nullptr);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Delay time2ms", "Delay time3ms"}));

    // DELETE, DELETE ALL, UNDO: the row comes Background at the end.
    KeyboardMacroEditor->DeleteAllClick(nullptr);
    AddRows({DelayRow(T(), 1), DelayRow(T(), 2), DelayRow(T(), 3)});
    KeyboardMacroEditor->EventListBox->ItemIndex = 2;
    KeyboardMacroEditor->DeleteClick(nullptr);
    KeyboardMacroEditor->DeleteAllClick(nullptr);
    EXPECT_TRUE(KeyboardMacroEditor->UndoCaption->Visible);
    AddRows({DelayRow(T(), 9)});
    // The kept row was deleted from index 2, but the list now has a single row. The index is past
    // its end, so the row is appended behind the 9 ms delay.
    KeyboardMacroEditor->UndoClick(nullptr);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Delay time9ms", "Delay time3ms"}));

    // DELETE with nothing selected removes nothing but offers UNDO.
    KeyboardMacroEditor->Edit().Modified = 0;
    KeyboardMacroEditor->EventListBox->ItemIndex = -1;
    KeyboardMacroEditor->DeleteClick(nullptr);
    EXPECT_EQ(KeyboardMacroEditor->Edit().List.Count(), 2);
    EXPECT_EQ(KeyboardMacroEditor->Edit().Modified, 0);
    EXPECT_TRUE(KeyboardMacroEditor->UndoCaption->Visible);

    // DELETE ALL resets the modes; the user's DELETE ALL marks the macro.
    KeyboardMacroEditor->Edit().RunMode = 2;
    KeyboardMacroEditor->Edit().TimeMode = 0;
    KeyboardMacroEditor->DeleteAllClick(nullptr);
    EXPECT_EQ(KeyboardMacroEditor->Edit().RunMode, 0);
    EXPECT_EQ(KeyboardMacroEditor->Edit().TimeMode, 1);
    EXPECT_EQ(KeyboardMacroEditor->RunModeCaption->Caption(), "Run Once(Double click then change mode)");
    EXPECT_EQ(KeyboardMacroEditor->Edit().Modified, 1);
}

TEST_F(KbEditor, ADoubleClickOpensThePanelOfTheRowsKind) {
    Open(0);
    AddRows({PointRow(640, 512), MouseRow(T(), macro::LU), KeyDownRow(T(), "A", 4), MouseRow(T(), macro::WD),
             DelayRow(T(), 30)});
    struct Case {
        int row;
        bool opens;
        int mode;
        const char* prompt;
    };
    // Row 0 is a point, which has no panel: nothing opens and the macro is not marked. Row 1, the
    // mouse release, is missing here because its capture is armed later than the others and is
    // checked on its own below.
    const Case cases[] = {
        {0, false, 0, ""},
        {2, true, 4, "Keyboard Button Input"},
        {3, true, 6, "Scroll Wheel Input"},
        {4, true, 1, "Delay time ms (input 1 to 65535)"},
    };
    for (const Case& c : cases) {
        KeyboardMacroEditor->Edit().Modified = 0;
        KeyboardMacroEditor->EventListBox->ItemIndex = c.row;
        KeyboardMacroEditor->EventListBoxDblClick(nullptr);
        EXPECT_EQ(KeyboardMacroEditor->AddPanel->Visible, c.opens) << c.row;
        EXPECT_EQ(KeyboardMacroEditor->Edit().CaptureMode, c.mode) << c.row;
        // This flag makes the coming input overwrite the selected row, where a drop would insert a
        // new one.
        EXPECT_EQ(KeyboardMacroEditor->Edit().ReplaceSelected, c.opens) << c.row;
        EXPECT_EQ(KeyboardMacroEditor->Edit().Modified, c.opens ? 1 : 0) << c.row;
        if (c.opens) EXPECT_EQ(KeyboardMacroEditor->AddPanelPrompt->Caption(), c.prompt) << c.row;
        if (c.mode == 1) {
            // The box starts from 1, not from the 30 ms of the row that was clicked.
            EXPECT_EQ(KeyboardMacroEditor->DelayBox->GetText(), "1");
            KeyboardMacroEditor->DelayBox->Text = "45";
            KeyboardMacroEditor->ApplyClick(nullptr);
            EXPECT_EQ(Rows()[4], "Delay time45ms") << "the double-clicked delay is replaced";
            EXPECT_EQ(KeyboardMacroEditor->Edit().List.Count(), 5);
        }
        // Most kinds leave their panel open with a capture armed, since no input follows. The page
        // is put back by hand so that the next double click starts from the plain list.
        KeyboardMacroEditor->SetAddPanelOpen(false);
        KeyboardMacroEditor->EventListBox->Visible = true;
        KeyboardMacroEditor->Edit().CaptureMode = 0;
        KeyboardMacroEditor->Edit().ReplaceSelected = false;
    }

    // A mouse release: the panel at once, its capture armed by ReleaseCaptureTimer.
    KeyboardMacroEditor->EventListBox->ItemIndex = 1;
    KeyboardMacroEditor->EventListBoxDblClick(nullptr);
    EXPECT_TRUE(KeyboardMacroEditor->AddPanel->Visible);
    EXPECT_EQ(KeyboardMacroEditor->AddPanelPrompt->Caption(), "Mouse Button Input");
    // A double click ends with a button release of its own. A mouse-up capture that was armed at
    // once could take that for the input, so arming waits for the timer while the panel is already
    // open.
    EXPECT_EQ(KeyboardMacroEditor->Edit().CaptureMode, 0);
    EXPECT_TRUE(KeyboardMacroEditor->ReleaseCaptureTimer->Enabled);
    EXPECT_EQ(KeyboardMacroEditor->ReleaseCaptureTimer->Interval, 300u);

    // Leaving closes it: nothing armed, no timer left to arm it later, and
    // the next drop inserts.
    dialogs.Answer(vcl::IDNO);
    KeyboardMacroEditor->BackClick(nullptr);
    EXPECT_FALSE(KeyboardMacroEditor->HasEdit());
    EXPECT_FALSE(KeyboardMacroEditor->ReleaseCaptureTimer->Enabled);
    EXPECT_FALSE(KeyboardMacroEditor->MacroLoadTimer->Enabled);
    Open(0);
    AddRows({DelayRow(T(), 1)});
    // A row is selected on purpose. Had ReplaceSelected outlived the earlier visit, ApplyClick
    // would overwrite this row and the list would hold one delay instead of two.
    KeyboardMacroEditor->EventListBox->ItemIndex = 0;
    Drop(KeyboardMacroEditor->AddDelayIcon, -1);
    KeyboardMacroEditor->DelayBox->Text = "2";
    KeyboardMacroEditor->ApplyClick(nullptr);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Delay time1ms", "Delay time2ms"}));
}

TEST_F(KbEditor, TheScrollBarFollowsAndTheArrowsRepeat) {
    Open(0);
    for (int i = 0; i < 7; ++i) AddRows({DelayRow(T(), i + 1)});
    EXPECT_EQ(KeyboardMacroEditor->ListScrollBar->Min, 0);
    // The maximum is the number of rows that do not fit: six are visible, so seven rows give 7 - 6
    // = 1.
    EXPECT_EQ(KeyboardMacroEditor->ListScrollBar->Max, 1);
    // With 20 rows there is enough below the window for the steps and the jump to 9 that follow.
    for (int i = 0; i < 13; ++i) AddRows({DelayRow(T(), 10)});

    testsupport::Press(KeyboardMacroEditor->ListDownArrow, {5, 5});
    EXPECT_EQ(KeyboardMacroEditor->EventListBox->TopIndex, 1) << "at once";
    EXPECT_EQ(KeyboardMacroEditor->ListArrowTimer->Interval, 500u);
    // FireTimer runs the tick without waiting. The first one comes after a longer pause and
    // shortens the interval from 500 to 100, so a brief press moves one row and a held one keeps
    // going.
    ASSERT_TRUE(FireTimer(KeyboardMacroEditor->ListArrowTimer));
    EXPECT_EQ(KeyboardMacroEditor->EventListBox->TopIndex, 2);
    EXPECT_EQ(KeyboardMacroEditor->ListArrowTimer->Interval, 100u);
    ASSERT_TRUE(FireTimer(KeyboardMacroEditor->ListArrowTimer));
    EXPECT_EQ(KeyboardMacroEditor->EventListBox->TopIndex, 3);
    EXPECT_EQ(KeyboardMacroEditor->ListScrollBar->GetValue(), 3);
    testsupport::Release(KeyboardMacroEditor->ListDownArrow, {5, 5});
    EXPECT_FALSE(KeyboardMacroEditor->ListArrowTimer->Enabled);

    testsupport::Press(KeyboardMacroEditor->ListUpArrow, {5, 5});
    EXPECT_EQ(KeyboardMacroEditor->EventListBox->TopIndex, 2);
    testsupport::Release(KeyboardMacroEditor->ListUpArrow, {5, 5});

    // Windows counts 120 as one notch of the wheel, and a negative value turns it towards the
    // user, which moves the list down.
    testsupport::Wheel(KeyboardMacroEditor->EventListBox, -120);
    EXPECT_EQ(KeyboardMacroEditor->EventListBox->TopIndex, 3) << "one notch, one row";
    testsupport::Wheel(KeyboardMacroEditor->EventListBox, 120);
    EXPECT_EQ(KeyboardMacroEditor->EventListBox->TopIndex, 2);

    // The link works in both directions: above, the bar followed the list, and here the list
    // follows the bar.
    KeyboardMacroEditor->ListScrollBar->SetValue(9);
    EXPECT_EQ(KeyboardMacroEditor->EventListBox->TopIndex, 9);
}
