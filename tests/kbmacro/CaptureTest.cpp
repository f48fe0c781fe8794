// The keyboard macro editor's single-event capture, the option buttons and
// the Background button: raw input injected through the input layer into the
// opened editor, with the default texts and the pointer at (100, 200).
#include "KbEditorFixture.h"
#include "keyboard/core/KeyboardMacroEstimate.h"
#include "platform/input/RawInput.h"
#include "platform/input/qt/RawInputWindow.h"
#include "support/Ui.h"

using input::RawInputRecord;
using macro::DelayRow;
using macro::KeyDownRow;
using macro::MouseRow;

namespace {

// The flags follow Windows raw input: 0 is a press, 1 a release, and 2 marks the E0 prefix of an
// extended key. The message is passed separately, so a test can pair the two as it needs, for
// example a system press of Alt with flags 0.
void Key(uint16_t make, uint16_t flags, uint16_t vkey, uint32_t message) {
    input::DeliverRawInput(RawInputRecord::Key(make, flags, vkey, message));
}
// The data argument carries the wheel travel, where 120 is one notch; dx and dy are relative
// motion. A call with buttons 0 is therefore a pure move.
void Mouse(uint16_t buttons, int16_t data = 0, int dx = 0, int dy = 0) {
    input::DeliverRawInput(RawInputRecord::MouseReport(buttons, data, dx, dy));
}

struct KbCapture : testsupport::KbEditorFixture {
    // Points are read from this faked pointer, so the position turns up in recorded rows as
    // "X:100,Y:200" unless a test moves it.
    KbCapture() { screen.SetCursorPos(100, 200); }
    // Slot 0 opened with ten delay rows, 1 to 10 ms.
    void OpenTenRows() {
        Open(0);
        std::vector<macro::EventRow> rows;
        // The row at index i reads i + 1 ms, so a delay text tells where a row stood before an
        // insertion. After one at index 3, the old row 3, "Delay time4ms", must be found at index
        // 4.
        for (int ms = 1; ms <= 10; ++ms) rows.push_back(DelayRow(T(), ms));
        AddRows(rows);
    }
    // Mode 0 means that no capture waits. The other values name the awaited input; the tests below
    // meet 3 for a mouse release and 7 for a point.
    static bool Armed() { return KeyboardMacroEditor->Edit().CaptureMode != 0; }
    // The capture completed: panel closed, list Background, selection at index.
    static void ExpectCompleted(int index, const std::string& what) {
        EXPECT_EQ(KeyboardMacroEditor->Edit().CaptureMode, 0) << what;
        EXPECT_FALSE(KeyboardMacroEditor->AddPanel->Visible) << what;
        EXPECT_TRUE(KeyboardMacroEditor->EventListBox->Visible) << what;
        EXPECT_EQ(KeyboardMacroEditor->EventListBox->ItemIndex, index) << what;
        // The stored size has to equal a fresh estimate over the rows, so a capture that changes
        // the list without updating the size fails here.
        EXPECT_EQ(KeyboardMacroEditor->Edit().MacroSize, kb::EstimateMacroSize(KeyboardMacroEditor->Edit().List.Rows())) << what;
    }
};

}  // namespace

// A drop on row 3 arms the capture of its icon; reports that do not fit
// change nothing, the first that fits goes in at row 3.
TEST_F(KbCapture, ADroppedIconTakesTheFirstFittingInputAtItsRow) {
    struct Case {
        const char* what;
        vcl::TImage* TKeyboardMacroEditor::*icon;
        std::function<void()> misfits;
        std::function<void()> fit;
        const char* row;
        // True where arming the capture greys the record button until the capture completes. That
        // holds for the two mouse icons; the key icons leave the button usable throughout.
        bool enablesRecord;
    };
    // The row's direction comes from the dropped icon and not from the message: the key up icon
    // turns a plain press of A into "Button Up A SC:4". The SC number is not the make code that
    // was sent either, since make 0x1E gives 4 and make 0x1F gives 22.
    const Case cases[] = {
        {"button down", &TKeyboardMacroEditor::AddMouseDownIcon,
         [] {
             // A move without a button change, then a release, then a key: none of them is the
             // button press that this icon waits for.
             Mouse(0, 0, 5, 5);
             Mouse(input::kLeftUp);
             Key(0x1E, 0, 65, input::kWmKeyDown);
         },
         [] { Mouse(input::kRightDown); }, "Mouse Button Down Right", true},
        {"button up", &TKeyboardMacroEditor::AddMouseUpIcon, [] { Mouse(input::kButton5Down); },
         [] { Mouse(input::kButton4Up); }, "Mouse Button Up Thumb  1", true},
        {"key down takes Alt's system press", &TKeyboardMacroEditor::AddKeyDownIcon,
         [] {
             Key(0x38, 1, 18, input::kWmKeyUp);
             // Virtual key 255 stands for no real key, so this report must be passed over although
             // its message is a key press.
             Key(0x1E, 0, 255, input::kWmKeyDown);
             Mouse(input::kLeftDown);
         },
         [] { Key(0x38, 0, 18, input::kWmSysKeyDown); }, "Button Down Alt SC:226", false},
        {"key up refuses a system press, takes a plain one", &TKeyboardMacroEditor::AddKeyUpIcon,
         [] { Key(0x38, 0, 18, input::kWmSysKeyDown); }, [] { Key(0x1E, 0, 65, input::kWmKeyDown); },
         "Button Up A SC:4", false},
        {"key up of a system release", &TKeyboardMacroEditor::AddKeyUpIcon, [] {},
         [] { Key(0x1F, 1, 83, input::kWmSysKeyUp); }, "Button Up S SC:22", false},
        {"key down of a media key", &TKeyboardMacroEditor::AddKeyDownIcon, [] {},
         [] { Key(0x20, 2, 173, input::kWmKeyDown); }, "Button Down Volume Mute SC:226", false},
    };
    for (const Case& c : cases) {
        OpenTenRows();
        // The drop only arms the capture and inserts nothing yet, which is why the count is still
        // 10 after the misfits.
        Drop(KeyboardMacroEditor->*c.icon, 3);
        ASSERT_TRUE(Armed()) << c.what;
        EXPECT_EQ(KeyboardMacroEditor->StartRecordButton->Enabled, !c.enablesRecord) << c.what;
        c.misfits();
        EXPECT_TRUE(Armed()) << c.what;
        EXPECT_EQ(KeyboardMacroEditor->Edit().List.Count(), 10) << c.what;
        c.fit();
        ASSERT_EQ(KeyboardMacroEditor->Edit().List.Count(), 11) << c.what;
        EXPECT_EQ(Rows()[3], c.row) << c.what;
        EXPECT_EQ(Rows()[4], "Delay time4ms") << c.what;
        ExpectCompleted(3, c.what);
        EXPECT_TRUE(KeyboardMacroEditor->StartRecordButton->Enabled) << c.what;
        // The scroll bar follows the longer list.
        EXPECT_EQ(KeyboardMacroEditor->ListScrollBar->Max, 5) << c.what;
        // This is the very input that completed the first case, so a capture left armed there
        // would add a twelfth row.
        Mouse(input::kRightDown);
        EXPECT_EQ(KeyboardMacroEditor->Edit().List.Count(), 11) << c.what << ": a completed capture takes nothing more";
        // Empties the list so that the next case's counts of 10 and 11 start from its own ten
        // rows.
        KeyboardMacroEditor->DeleteAllClick(nullptr);
    }
}

// The point's boxes follow the pointer on every report; the first button
// change or key press puts it.
TEST_F(KbCapture, APointFollowsThePointerAndGoesInAtTheFirstClickOrKeyPress) {
    // The first round ends the capture with a click, the second with a key press; the steps before
    // that are the same.
    for (bool byKey : {false, true}) {
        OpenTenRows();
        Drop(KeyboardMacroEditor->AddPointIcon, 2);
        ASSERT_EQ(KeyboardMacroEditor->Edit().CaptureMode, 7);
        EXPECT_FALSE(KeyboardMacroEditor->StartRecordButton->Enabled);
        screen.SetCursorPos(640, 480);
        // The boxes are refreshed when a report arrives, but with the pointer's position: a motion
        // of 3, 4 has to show 640, 480.
        Mouse(0, 0, 3, 4);
        EXPECT_EQ(KeyboardMacroEditor->PointXBox->GetText(), "X:640");
        EXPECT_EQ(KeyboardMacroEditor->PointYBox->GetText(), "Y:480");
        screen.SetCursorPos(641, 482);
        Mouse(0, 0, 1, 2);
        // A key release is no press, so it must leave the point capture armed and the list at ten
        // rows.
        Key(0x1E, 1, 65, input::kWmKeyUp);
        EXPECT_EQ(KeyboardMacroEditor->PointXBox->GetText(), "X:641");
        EXPECT_EQ(KeyboardMacroEditor->PointYBox->GetText(), "Y:482");
        ASSERT_EQ(KeyboardMacroEditor->Edit().List.Count(), 10) << byKey;
        // The click carries a motion of 9, 9. Adding it to the pointer would give 650, 491, so the
        // expected "X:641,Y:482" shows that the motion is ignored.
        if (byKey) Key(0x1E, 0, 65, input::kWmKeyDown);
        else Mouse(input::kLeftDown, 0, 9, 9);
        ASSERT_EQ(KeyboardMacroEditor->Edit().List.Count(), 11) << byKey;
        EXPECT_EQ(Rows()[2], "X:641,Y:482") << byKey << ": the pointer, not the report's motion";
        ExpectCompleted(2, byKey ? "key" : "click");
        EXPECT_FALSE(KeyboardMacroEditor->PointXBox->Visible);
        EXPECT_FALSE(KeyboardMacroEditor->PointYBox->Visible);
        EXPECT_TRUE(KeyboardMacroEditor->StartRecordButton->Enabled);
        KeyboardMacroEditor->DeleteAllClick(nullptr);
    }
}

// Double-clicked rows are replaced; a mouse release is armed 300 ms later,
// and until then the double click's own release is not taken.
TEST_F(KbCapture, ADoubleClickedRowIsReplacedByTheCapturedInput) {
    Open(0);
    // Indexes 0 to 2 hold one row of each kind to be replaced: a key press, a mouse release and a
    // wheel step. The delay at index 3 stays as it is.
    AddRows({KeyDownRow(T(), "A", 4), MouseRow(T(), macro::LU), MouseRow(T(), macro::WD), DelayRow(T(), 1)});

    // The double-click handler works on the selected row, so the selection has to be set before it
    // is called.
    KeyboardMacroEditor->EventListBox->ItemIndex = 1;
    KeyboardMacroEditor->EventListBoxDblClick(nullptr);
    // The capture mode is still 0 while the timer runs, so this release finds nothing armed and
    // the row keeps its text.
    Mouse(input::kLeftUp);
    EXPECT_EQ(Rows()[1], "Mouse Button Up Left");
    EXPECT_FALSE(Armed());
    // Firing the timer stands in for the wait. It has to switch itself off, or it would arm the
    // capture again after the row has been replaced.
    ASSERT_TRUE(testsupport::FireTimer(KeyboardMacroEditor->ReleaseCaptureTimer));
    EXPECT_FALSE(KeyboardMacroEditor->ReleaseCaptureTimer->Enabled);
    EXPECT_EQ(KeyboardMacroEditor->Edit().CaptureMode, 3);
    // The press does not fit a release capture; only the release that follows replaces the row.
    Mouse(input::kRightDown);
    Mouse(input::kRightUp);
    EXPECT_EQ(Rows()[1], "Mouse Button Up Right");
    ExpectCompleted(1, "mouse up");

    KeyboardMacroEditor->EventListBox->ItemIndex = 2;
    KeyboardMacroEditor->EventListBoxDblClick(nullptr);
    // Neither report fits: 240 is two notches at once, and the second one comes from the
    // horizontal wheel. Only a single vertical notch of 120 is taken, and its sign makes the old
    // wheel-down row a wheel-up row.
    Mouse(input::kWheel, 240);
    Mouse(input::kHWheel, 120);
    EXPECT_TRUE(Armed()) << "no notch of the vertical wheel";
    Mouse(input::kWheel, 120);
    EXPECT_EQ(Rows()[2], "Mouse Wheel Up");
    ExpectCompleted(2, "wheel");

    KeyboardMacroEditor->EventListBox->ItemIndex = 0;
    KeyboardMacroEditor->EventListBoxDblClick(nullptr);
    // A key row is armed by the double click itself, with no timer to fire first.
    Key(0x30, 0, 66, input::kWmKeyDown);
    EXPECT_EQ(Rows()[0], "Button Down B SC:5");
    ExpectCompleted(0, "key down");
    EXPECT_EQ(KeyboardMacroEditor->Edit().List.Count(), 4);
    // A replace flag left set would make the next dropped icon overwrite the selected row instead
    // of inserting a new one.
    EXPECT_FALSE(KeyboardMacroEditor->Edit().ReplaceSelected);
}

// The keypad "." with a virtual key of neither of its meanings makes no
// row; the capture completes all the same.
TEST_F(KbCapture, AKeyWithoutARowCompletesTheCaptureEmpty) {
    OpenTenRows();
    Drop(KeyboardMacroEditor->AddKeyDownIcon, 4);
    // Make code 0x53 belongs to the keypad ".", but 65 is the virtual key of A. The capture ends
    // at index 4 with the ten rows untouched.
    Key(0x53, 0, 65, input::kWmKeyDown);
    EXPECT_EQ(KeyboardMacroEditor->Edit().List.Count(), 10);
    ExpectCompleted(4, "insert");

    // The new row lands behind the ten delays, at index 10, and is the one selected for the
    // replacement.
    AddRows({KeyDownRow(T(), "A", 4)});
    KeyboardMacroEditor->EventListBox->ItemIndex = 10;
    KeyboardMacroEditor->EventListBoxDblClick(nullptr);
    Key(0x53, 0, 65, input::kWmKeyDown);
    EXPECT_EQ(Rows()[10], "Button Down A SC:4");
    ExpectCompleted(10, "replace");
    // The flag has to be cleared even though nothing was replaced, or it would carry over to the
    // next capture.
    EXPECT_FALSE(KeyboardMacroEditor->Edit().ReplaceSelected);
}

// An armed capture takes the input a running recording would have taken;
// the recording goes on after it.
TEST_F(KbCapture, ACaptureArmedWhileRecordingTakesTheInputFirst) {
    Open(0);
    // Time mode 0 records no delays, so the final comparison sees key rows only.
    KeyboardMacroEditor->Edit().TimeMode = 0;
    testsupport::Click(KeyboardMacroEditor->StartRecordButton);
    Key(0x1E, 0, 65, input::kWmKeyDown);
    KeyboardMacroEditor->EventListBox->ItemIndex = 0;
    KeyboardMacroEditor->EventListBoxDblClick(nullptr);
    // The press of B replaces the recorded A at row 0 and is not recorded as well, which would
    // have made three rows. Its release finds no capture armed, so the recording appends it.
    Key(0x30, 0, 66, input::kWmKeyDown);
    Key(0x30, 1, 66, input::kWmKeyUp);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Button Down B SC:5", "Button Up B SC:5"}));
}

// Leaving with a double-clicked release still waiting for ReleaseCaptureTimer arms
// nothing: the next drop inserts.
TEST_F(KbCapture, ADropAfterLeavingWithAPendingReleaseCaptureInserts) {
    Open(0);
    AddRows({MouseRow(T(), macro::LU), DelayRow(T(), 1)});
    KeyboardMacroEditor->EventListBox->ItemIndex = 0;
    KeyboardMacroEditor->EventListBoxDblClick(nullptr);
    // Queues the answer No for the question that leaving with unsaved rows brings up.
    dialogs.Answer(vcl::IDNO);
    KeyboardMacroEditor->BackClick(nullptr);
    EXPECT_FALSE(testsupport::FireTimer(KeyboardMacroEditor->ReleaseCaptureTimer));

    Open(0);
    AddRows({MouseRow(T(), macro::LU), DelayRow(T(), 1)});
    KeyboardMacroEditor->EventListBox->ItemIndex = 0;
    // Row 0 is selected and the drop is at 1. Had the earlier double click left its replace flag
    // set, the release would overwrite the selected row and leave two rows instead of three.
    Drop(KeyboardMacroEditor->AddMouseUpIcon, 1);
    Mouse(input::kRightUp);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Mouse Button Up Left", "Mouse Button Up Right", "Delay time1ms"}));
}

// ---- options ----

namespace {
std::string FileOf(vcl::TImage* image) {
    const std::string path = image->Picture->FileName();
    // Without a separator find_last_of returns npos, and npos + 1 wraps to 0, so a bare file name
    // comes back whole and an empty path stays empty.
    return path.substr(path.find_last_of("/\\") + 1);
}
}  // namespace

TEST_F(KbCapture, OptionButtonsStepThroughTheirValuesWithCaptionAndPicture) {
    Open(0);
    struct Option {
        const char* what;
        vcl::TImage* TKeyboardMacroEditor::*button;
        vcl::TLabel* TKeyboardMacroEditor::*caption;
        // The steps make one full turn from the state a freshly opened slot has, so the last entry
        // is the starting value and the option ends where it began. Several record sources share a
        // picture, and only the caption tells those apart.
        std::vector<std::pair<std::string, std::string>> steps;  // caption, picture after each click
        bool marksModified;
    };
    const Option options[] = {
        {"run mode", &TKeyboardMacroEditor::RunModeButton, &TKeyboardMacroEditor::RunModeCaption,
         {{"Repeat(Double click then change mode)", "mode2.bmp"},
          {"Repeat & Release Stop(Double click then change mode)", "mode3.bmp"},
          {"Run Once(Double click then change mode)", "mode1.bmp"}},
         true},
        {"record source", &TKeyboardMacroEditor::RecordSourceButton, &TKeyboardMacroEditor::RecordSourceCaption,
         {{"Keyboard and Mouse(No Point)", "km1.bmp"},
          {"Keyboard Only", "km2.bmp"},
          {"Mouse Only(include Point)", "km3.bmp"},
          {"Mouse Only(No Point)", "km3.bmp"},
          {"Keyboard and Mouse(include Point)", "km1.bmp"}},
         false},
        {"Pause key", &TKeyboardMacroEditor::PauseKeySwitch, &TKeyboardMacroEditor::PauseKeyCaption,
         {{"No Press Pause Key to Stop Recording", "pau1.bmp"}, {"Press Pause Key to Stop Recording", "pau.bmp"}},
         false},
    };
    for (const Option& o : options) {
        for (size_t i = 0; i < o.steps.size(); ++i) {
            // Reset before each click, so that the check below sees what this one click did to the
            // flag.
            KeyboardMacroEditor->Edit().Modified = 0;
            // The click goes to the caption while the picture is checked on the button, which
            // shows that the caption steps the option too.
            testsupport::Click(KeyboardMacroEditor->*o.caption);
            EXPECT_EQ((KeyboardMacroEditor->*o.caption)->Caption(), o.steps[i].first) << o.what << " " << i;
            EXPECT_EQ(FileOf(KeyboardMacroEditor->*o.button), o.steps[i].second) << o.what << " " << i;
            EXPECT_EQ(KeyboardMacroEditor->Edit().Modified, o.marksModified ? 1 : 0) << o.what << " " << i;
        }
    }
    EXPECT_EQ(KeyboardMacroEditor->Edit().RunMode, 0);

    // Points go with the sources 0 and 3 only.
    const bool points[5] = {false, false, true, false, true};
    // The table left the source at 0, so the five clicks pass through 1, 2, 3, 4 and back to 0.
    for (bool p : points) {
        KeyboardMacroEditor->RecordSourceClick(nullptr);
        EXPECT_EQ(KeyboardMacroEditor->Edit().RecordPoints, p) << KeyboardMacroEditor->Edit().RecordSource;
    }
    KeyboardMacroEditor->PauseKeyClick(nullptr);
    EXPECT_FALSE(KeyboardMacroEditor->Edit().PauseKeyStops);
    EXPECT_EQ(KeyboardMacroEditor->PauseKeyCaption->Hint, "No Press Pause Key to Stop Recording");

    // Time mode: the fixed delay is asked for in the panel, and a click
    // while it is open is its APPLY. Every change marks the macro. Until
    // APPLY the caption shows no delay, not one left by a macro opened before.
    KeyboardMacroEditor->Edit().Modified = 0;
    // Stands for a delay left over from another macro. Neither the caption nor the box may show
    // the 6: the caption has no number and the box starts at "1".
    KeyboardMacroEditor->Edit().FixedDelay = 6;
    testsupport::Click(KeyboardMacroEditor->TimeModeButton);
    EXPECT_EQ(KeyboardMacroEditor->Edit().TimeMode, 2);
    EXPECT_EQ(KeyboardMacroEditor->TimeModeCaption->Caption(), "Fix Times");
    EXPECT_EQ(KeyboardMacroEditor->Edit().Modified, 1);
    EXPECT_TRUE(KeyboardMacroEditor->AddPanel->Visible);
    EXPECT_EQ(KeyboardMacroEditor->AddPanelPrompt->Caption(), "Delay time ms (input 1 to 65535)");
    EXPECT_EQ(KeyboardMacroEditor->DelayBox->GetText(), "1");
    // The panel is the one that captures use, but here it only asks for a number, so input must
    // not be taken as a row.
    EXPECT_EQ(KeyboardMacroEditor->Edit().CaptureMode, 0);
    KeyboardMacroEditor->RunModeClick(nullptr);
    KeyboardMacroEditor->RecordSourceClick(nullptr);
    EXPECT_EQ(KeyboardMacroEditor->Edit().RunMode, 0) << "refused while the panel is open";
    EXPECT_EQ(KeyboardMacroEditor->Edit().RecordSource, 0) << "refused while the panel is open";
    KeyboardMacroEditor->DelayBox->Text = "50";
    // With the panel open this click applies the 50 and keeps mode 2. The next click, with the
    // panel closed, moves on to mode 0, and the one after that to mode 1.
    testsupport::Click(KeyboardMacroEditor->TimeModeCaption);
    EXPECT_EQ(KeyboardMacroEditor->Edit().TimeMode, 2);
    EXPECT_EQ(KeyboardMacroEditor->Edit().FixedDelay, 50);
    EXPECT_EQ(KeyboardMacroEditor->TimeModeCaption->Caption(), "Fix Times 50 ms");
    EXPECT_FALSE(KeyboardMacroEditor->AddPanel->Visible);
    EXPECT_TRUE(KeyboardMacroEditor->Edit().List.Empty()) << "the fixed delay is no row";
    KeyboardMacroEditor->Edit().Modified = 0;
    testsupport::Click(KeyboardMacroEditor->TimeModeButton);
    EXPECT_EQ(KeyboardMacroEditor->Edit().TimeMode, 0);
    EXPECT_EQ(KeyboardMacroEditor->TimeModeCaption->Caption(), "No duration times");
    EXPECT_EQ(KeyboardMacroEditor->Edit().Modified, 1);
    testsupport::Click(KeyboardMacroEditor->TimeModeButton);
    EXPECT_EQ(KeyboardMacroEditor->Edit().TimeMode, 1);
    EXPECT_EQ(KeyboardMacroEditor->TimeModeCaption->Caption(), "Auto detect duration times");

    // Opening a slot sets every option Background.
    KeyboardMacroEditor->RunModeClick(nullptr);
    KeyboardMacroEditor->RecordSourceClick(nullptr);
    // Run mode and source were just stepped to 1, and the pause key was switched off earlier, so
    // the reset has real changes to undo.
    Open(1);
    EXPECT_EQ(KeyboardMacroEditor->Edit().RunMode, 0);
    EXPECT_EQ(KeyboardMacroEditor->Edit().TimeMode, 1);
    EXPECT_EQ(KeyboardMacroEditor->Edit().RecordSource, 0);
    EXPECT_TRUE(KeyboardMacroEditor->Edit().RecordPoints);
    EXPECT_TRUE(KeyboardMacroEditor->Edit().PauseKeyStops);
    EXPECT_EQ(FileOf(KeyboardMacroEditor->PauseKeySwitch), "pau.bmp");
}

// ---- the Background button ----

TEST_F(KbCapture, OpeningTakesTheRawInputOverEveryTime) {
    vcl::TForm* other = vcl::NewForm<vcl::TForm>();
    input::RegisterRawInputWindow(other);
    Open(0);
    EXPECT_EQ(input::RawInputWindow(), KeyboardMacroEditor);
    // Takes the input away a second time, to show that the editor registers on each opening and
    // not just on its first.
    input::RegisterRawInputWindow(other);
    Open(2);
    EXPECT_EQ(input::RawInputWindow(), KeyboardMacroEditor);
    // The form is deleted only once the editor holds the registration, so the input layer is not
    // left pointing at a dead window.
    delete other;
}

// The fourth button's release is a row while recording; otherwise it runs
// the Background actions of the pages on screen, also while the editor is hidden.
TEST_F(KbCapture, TheFourthButtonsReleaseIsRecordedWhileRecordingAndRoutedOtherwise) {
    Open(0);
    KeyboardMacroEditor->Edit().TimeMode = 0;
    testsupport::Click(KeyboardMacroEditor->StartRecordButton);
    // Source 0 includes points, so each button change is recorded as two rows, the pointer's
    // position first. A press and a release therefore make four rows.
    Mouse(input::kButton4Down);
    Mouse(input::kButton4Up);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"X:100,Y:200", "Mouse Button Down Thumb 1", "X:100,Y:200",
                                                "Mouse Button Up Thumb  1"}));
    EXPECT_TRUE(KeyboardMacroEditor->Visible);
    EXPECT_TRUE(dialogs.messages.empty()) << "the editor's own back action would refuse";
    // Recording has to end here, since otherwise the next release would become another row instead
    // of leaving the editor.
    testsupport::Click(KeyboardMacroEditor->StopRecordButton);

    // Not recording: the editor's own Background action leaves for the key page.
    dialogs.Answer(vcl::IDNO);
    Mouse(input::kButton4Up);
    EXPECT_FALSE(KeyboardMacroEditor->Visible);
    EXPECT_TRUE(FlashKeyPage->Visible);

    // Hidden, it still routes: the key page's open picker is cancelled.
    FlashKeyPage->PickerPanel->Visible = true;
    Mouse(input::kButton4Down);
    // Two changes in one report: the fourth button's flag is set, but not by itself, so the picker
    // must stay open.
    Mouse(input::kButton4Up | input::kLeftUp);
    EXPECT_TRUE(FlashKeyPage->PickerPanel->Visible) << "only the release alone is the back button";
    Mouse(input::kButton4Up);
    EXPECT_FALSE(FlashKeyPage->PickerPanel->Visible);
    // The queued No must have been consumed, so leaving the editor did ask its question.
    EXPECT_TRUE(dialogs.AllUsed());
}
