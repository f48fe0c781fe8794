// The mouse macro editor's recording and single events: raw input injected
// through the input layer into the opened editor, on the virtual clock,
// with the default texts.
#include "EditorFixture.h"

#include "platform/input/RawInput.h"
#include "platform/input/qt/RawInputWindow.h"

using input::RawInputRecord;
using testsupport::HexOf;
using namespace macro;

namespace {

constexpr uint32_t Down = input::kWmKeyDown;
constexpr uint32_t Up = input::kWmKeyUp;

// One raw keyboard report. In flags, 1 marks a release, 2 the E0 prefix and 4 the E1 prefix, so
// the same make code can stand for different keys.
struct KeyIn {
    uint16_t make, flags, vkey;
    uint32_t message;
};
constexpr KeyIn ADown{0x1E, 0, 65, Down}, AUp{0x1E, 1, 65, Up};

// Drives the opened editor along two separate paths: Key and Button inject raw reports, which the
// recorder sees, while testsupport::Click works the window's controls. A real click travels both
// ways, so a test that needs both must send both, as ClickStop does.
struct Recorder : testsupport::EditorFixture {
    // The editor of slot 0, opened and shown, in the time mode asked for.
    void OpenEditor(const std::string& model, int timeMode = 0) {
        Start(model);
        Open(0);
        // Set directly rather than through TimeModeButton, because a click that reaches mode 2
        // also opens the input panel.
        MouseMacroEditor->Edit().TimeMode = timeMode;
    }
    void Key(const KeyIn& k) { input::DeliverRawInput(RawInputRecord::Key(k.make, k.flags, k.vkey, k.message)); }
    void Keys(std::initializer_list<KeyIn> keys) {
        for (const KeyIn& k : keys) Key(k);
    }
    void Button(uint16_t flags, int16_t data = 0, int dx = 0, int dy = 0) {
        input::DeliverRawInput(RawInputRecord::MouseReport(flags, data, dx, dy));
    }
    void StartRecording() {
        testsupport::Click(MouseMacroEditor->StartRecordButton);
        // A failed ASSERT leaves this helper but not the test that called it, so the checks after
        // it still run.
        ASSERT_TRUE(MouseMacroEditor->Edit().Recording);
    }
    // The click on Stop, as the recorder sees it and then the button.
    void ClickStop() {
        // The raw press and release come first, while the recording still runs, so they can leave
        // rows of their own that the Stop button then has to take off.
        Button(input::kLeftDown);
        Button(input::kLeftUp);
        testsupport::Click(MouseMacroEditor->StopRecordButton);
    }
    // A palette picture dragged onto row `row` of the list (past the last
    // row for row >= the count).
    void DropOnRow(vcl::TImage* picture, int row) {
        // List rows are 58 pixels high and the drop aims at the middle of one: row 1 gives y = 58
        // + 29 = 87.
        testsupport::Drag(picture, testsupport::Centre(picture), MouseMacroEditor->EventListBox,
                          QPoint(100, row * 58 + 29));
    }
    std::string Text(int event) const { return T().MouseEventTexts[static_cast<size_t>(event)]; }
};

// ---- keys ----

TEST_F(Recorder, KeysAreRecordedWithTheirNameAndUsage) {
    struct Case {
        const char* name;
        std::vector<KeyIn> keys;
        std::vector<std::string> rows;
        bool pauseStops = true;
    };
    // Make code, prefix and virtual key decide together. 0x53 with the E0 flag is Delete, usage
    // 76; without it and with virtual key 110 it is the keypad period, usage 99; with virtual key
    // 65 the two disagree and no row is made. Repeated presses of a held key give one row until
    // its release.
    const Case cases[] = {
        {"a held key", {ADown, ADown, ADown, AUp}, {"Button Down A SC:4", "Button Up A SC:4"}},
        {"left then right Ctrl",
         {{0x1D, 0, 17, Down}, {0x1D, 2, 17, Down}},
         {"Button Down Ctrl SC:224", "Button Down Right Ctrl SC:228"}},
        {"Pause with the rule off", {{0x1D, 4, 19, Down}}, {"Button Down Pause SC:72"}, false},
        {"Volume Up, named by its virtual key", {{0x30, 2, 175, Down}}, {"Button Down Volume Up SC:233"}},
        {"Delete", {{0x53, 2, 46, Down}}, {"Button Down Delete SC:76"}},
        {"keypad period", {{0x53, 0, 110, Down}}, {"Button Down Num Del SC:99"}},
        {"keypad period with another virtual key", {{0x53, 0, 65, Down}}, {}},
        {"F13", {{0x64, 0, 124, Down}}, {"Button Down F13 SC:0"}},
        {"Alt held: the system messages", {{0x38, 0, 18, 260}, {0x1F, 0, 83, 261}},
         {"Button Down Alt SC:226", "Button Up S SC:22"}},
        {"no virtual key", {{0x1E, 0, 255, Down}}, {}},
    };
    for (const Case& c : cases) {
        OpenEditor("DRAVOLK");
        // Set before the start, since with the rule on the Pause case would end the recording
        // instead of giving a row.
        MouseMacroEditor->Edit().PauseKeyStops = c.pauseStops;
        StartRecording();
        for (const KeyIn& k : c.keys) Key(k);
        EXPECT_EQ(Rows(), c.rows) << c.name;
        // The newest row is selected as it is recorded; with no rows the index is -1.
        EXPECT_EQ(MouseMacroEditor->EventListBox->ItemIndex, static_cast<int>(c.rows.size()) - 1) << c.name;
        Stop();
    }
}

TEST_F(Recorder, PauseWithTheRuleOnEndsTheRecordingAndShowsDelete) {
    OpenEditor("DRAVOLK");
    StartRecording();
    EXPECT_FALSE(MouseMacroEditor->DeleteCaption->Visible);
    Key(ADown);
    // Make code 0x1D with the E1 flag and virtual key 19 is Pause. It ends the recording and
    // leaves no row itself, so the list still ends with the A before it.
    Key({0x1D, 4, 19, Down});
    EXPECT_FALSE(MouseMacroEditor->Edit().Recording);
    EXPECT_EQ(Rows(), std::vector<std::string>{"Button Down A SC:4"});
    EXPECT_TRUE(MouseMacroEditor->DeleteCaption->Visible);
    EXPECT_TRUE(MouseMacroEditor->DeleteAllButton->Visible);
    EXPECT_TRUE(MouseMacroEditor->StartRecordButton->Visible);
    EXPECT_FALSE(MouseMacroEditor->StopRecordButton->Enabled);
    EXPECT_TRUE(MouseMacroEditor->Edit().Edited);
    Key(AUp);  // no longer recorded
    EXPECT_EQ(Rows().size(), 1u);
}

// ---- recording ----

TEST_F(Recorder, DelaysFollowTheTimeMode) {
    OpenEditor("DRAVOLK", 1);
    StartRecording();
    Key(ADown);
    clock.advance(100);
    Key(AUp);
    // The fraction is cut and not rounded: 250.7 ms gives a row of 250.
    clock.advance(250.7);
    Button(input::kRightDown);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Button Down A SC:4", "Delay time100ms", "Button Up A SC:4",
                                                "Delay time250ms", Text(RD)}));
    Stop();

    OpenEditor("DRAVOLK", 0);
    StartRecording();
    Keys({ADown, AUp});
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Button Down A SC:4", "Button Up A SC:4"}));
}

TEST_F(Recorder, SameDelayTimeIsTypedIntoThePanelAndRecordedBetweenEvents) {
    OpenEditor("DRAVOLK", 1);
    // From mode 1 one click leads to mode 2, which opens the panel to ask for the fixed delay.
    // CaptureMode stays 0, which sets this use of the panel apart from a delay dropped on the
    // list, where it is 1. Apply therefore changes the setting and its caption but adds no row.
    testsupport::Click(MouseMacroEditor->TimeModeButton);
    ASSERT_EQ(MouseMacroEditor->Edit().TimeMode, 2);
    EXPECT_TRUE(MouseMacroEditor->InputPanel->Visible);
    EXPECT_EQ(MouseMacroEditor->InputPrompt->Caption, "Delay time ms (input 1 to 65535)");
    EXPECT_EQ(MouseMacroEditor->Edit().CaptureMode, 0);
    MouseMacroEditor->DelayBox->Text = "30";
    testsupport::Click(MouseMacroEditor->ApplyButton);
    EXPECT_FALSE(MouseMacroEditor->InputPanel->Visible);
    EXPECT_EQ(MouseMacroEditor->TimeModeCaption->Caption, "Same Delay time 30 ms");
    EXPECT_TRUE(Rows().empty());

    StartRecording();
    Key(ADown);
    // The measured gap plays no part in mode 2: 1000 ms here and 0 ms before the left press both
    // give 30.
    clock.advance(1000);
    Key(AUp);
    Button(input::kLeftDown);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Button Down A SC:4", "Delay time30ms", "Button Up A SC:4",
                                                "Delay time30ms", Text(LD)}));

    // While recording, the time mode stays.
    testsupport::Click(MouseMacroEditor->TimeModeButton);
    EXPECT_EQ(MouseMacroEditor->Edit().TimeMode, 2);
    EXPECT_FALSE(MouseMacroEditor->InputPanel->Visible);
}

TEST_F(Recorder, MouseReportsMakeEventsAndPointsPrecedeThem) {
    OpenEditor("TORQEN");
    screen.SetCursorPos(400, 300);
    StartRecording();
    Button(input::kLeftDown, 0, 3, -2);
    Button(input::kLeftUp);
    Button(0, 0, 10, 10);                      // motion alone
    Button(input::kWheel, 240);                // a fine wheel's two notches at once
    Button(input::kLeftDown | input::kRightDown);  // two transitions
    Button(input::kHWheel, 120);               // a tilt
    // The four reports after the release leave neither an event nor a point: a point row is
    // written just for a report that makes an event.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"X:403,Y:298", Text(LD), "X:400,Y:300", Text(LU)}));
    Stop();

    OpenEditor("DRAVOLK");
    StartRecording();
    Button(input::kWheel, 120);
    Button(input::kWheel, -120);
    // Button 4 is also the back button. During a recording its press and release become rows, and
    // the editor has to stay open.
    Button(input::kButton4Down);
    Button(input::kButton4Up);
    Button(input::kButton5Down);
    EXPECT_EQ(Rows(), (std::vector<std::string>{Text(WU), Text(WD), Text(B4D), "Mouse Button Up Thumb  1", Text(B5D)}));
    EXPECT_TRUE(MouseMacroEditor->Visible);  // the back button was recorded, not obeyed
}

TEST_F(Recorder, TheBackButtonLeavesTheEditorWhenNothingIsRecorded) {
    OpenEditor("DRAVOLK");
    // The press alone does nothing; the editor closes on the release. It adds no row on the way
    // out.
    Button(input::kButton4Down);
    EXPECT_TRUE(MouseMacroEditor->Visible);
    Button(input::kButton4Up);
    EXPECT_FALSE(MouseMacroEditor->Visible);
    EXPECT_TRUE(ButtonPage->Visible);
    EXPECT_TRUE(Rows().empty());
}

TEST_F(Recorder, TheEditorTakesTheInputEachTimeItOpensAndKeepsItWhileHidden) {
    Start("DRAVOLK");
    input::RegisterRawInputWindow(HomePage);  // as the notification-area window does at start
    Open(0);
    EXPECT_EQ(input::RawInputWindow(), MouseMacroEditor);
    // Cancel hides the editor without handing the raw input back, so the registration is still the
    // editor's afterwards.
    MouseMacroEditor->CancelClick(nullptr);
    ASSERT_FALSE(MouseMacroEditor->Visible);
    EXPECT_EQ(input::RawInputWindow(), MouseMacroEditor);
    // The last window to register gets the input. Putting HomePage back in front shows that the
    // second opening registers the editor anew and does not rely on the first.
    input::RegisterRawInputWindow(HomePage);
    Open(0);
    EXPECT_EQ(input::RawInputWindow(), MouseMacroEditor);
}

TEST_F(Recorder, TheRecordDeviceChoosesWhatIsRecorded) {
    struct Step {
        std::string caption;
        bool points, keys, mouse;
    };
    struct Case {
        std::string model;
        std::vector<Step> cycle;  // from the opening choice, one click each
    };
    // The last step of each cycle repeats the first one, to show that the choice wraps round. The
    // page with points has five choices and the other three.
    const Case cases[] = {
        {"CORVANE Q3",
         {{"Keyboard and Mouse and Point", true, true, true},
          {"Keyboard and Mouse", false, true, true},
          {"Mouse and Point", true, false, true},
          {"Mouse only", false, false, true},
          {"Keyboard only", false, true, false},
          {"Keyboard and Mouse and Point", true, true, true}}},
        {"DRAVOLK",
         {{"Keyboard and Mouse", false, true, true},
          {"Keyboard only", false, true, false},
          {"Mouse only", false, false, true},
          {"Keyboard and Mouse", false, true, true}}},
    };
    for (const Case& c : cases) {
        OpenEditor(c.model);
        for (size_t i = 0; i < c.cycle.size(); ++i) {
            const Step& s = c.cycle[i];
            SCOPED_TRACE(c.model + " choice " + std::to_string(i));
            // The first step checks the choice the editor opens with, so it is not clicked.
            if (i > 0) testsupport::Click(MouseMacroEditor->RecordDeviceButton);
            EXPECT_EQ(MouseMacroEditor->RecordDeviceCaption->Caption, s.caption);
            EXPECT_EQ(MouseMacroEditor->Edit().RecordPoints, s.points);
            // Each choice starts from an empty list. The rows, the list box and the stream length
            // are brought back together, since otherwise the length would still count rows of the
            // step before.
            MouseMacroEditor->Edit().List.Clear();
            MouseMacroEditor->ShowRows(-1);
            mouse::UpdateStreamLength(MouseMacroEditor->Edit());
            StartRecording();
            Key(ADown);
            Button(input::kMiddleDown);
            Key({0x30, 0, 66, Down});  // another key, so that the next A is not a repeat
            // The expected rows are built in the order of the input: A, then the point and the
            // middle press it belongs to, then B. A choice without the mouse drops the point as
            // well, as a point is recorded with a mouse event and not by itself.
            std::vector<std::string> expected;
            if (s.keys) expected.push_back("Button Down A SC:4");
            if (s.mouse && s.points) expected.push_back("X:0,Y:0");
            if (s.mouse) expected.push_back(Text(MD));
            if (s.keys) expected.push_back("Button Down B SC:5");
            EXPECT_EQ(Rows(), expected);
            // Ends the recording the way the Pause key does, without a click on Stop, so no rows
            // are taken off as that click's own.
            MouseMacroEditor->StopRecordingByPauseKey();
        }
        Stop();
    }
}

// ---- a full macro ----

// A macro with no room for the next event ends the recording, whatever the
// Pause rule, and says so. It ends on whole events: a press whose release
// does not fit comes off, with its delay and point, and no event runs past
// the slot.
TEST_F(Recorder, AFullMacroEndsTheRecordingOnWholeEventsAndSaysSo) {
    OpenEditor("TORQEN", 1);
    // A small slot is set after opening, so that a few clicks fill it.
    ButtonPage->MacroDataSize = 32;
    StartRecording();
    // Clicks with points and delays of two operand bytes: the second
    // click's release has no room.
    for (int i = 0; i < 4 && MouseMacroEditor->Edit().Recording; ++i) {
        // The time before the first press gives no row, because there is no earlier event to
        // measure from; the 300 ms before the release do.
        clock.advance(300);
        Button(i % 2 ? input::kLeftUp : input::kLeftDown);
    }
    EXPECT_FALSE(MouseMacroEditor->Edit().Recording);
    // The second press had been recorded with its delay and point, but its release found no room.
    // All three rows come off, so the macro ends with the first click's release and leaves no
    // button held down.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"X:0,Y:0", Text(LD), "Delay time300ms", "X:0,Y:0", Text(LU)}));
    EXPECT_EQ(MouseMacroEditor->Edit().StreamLength, 17);
    EXPECT_EQ(testsupport::MessageLines(dialogs),
              std::vector<std::string>{"The macro is full. / Warning"});
    EXPECT_TRUE(MouseMacroEditor->StartRecordButton->Visible);
    EXPECT_TRUE(MouseMacroEditor->DeleteCaption->Visible);
    EXPECT_TRUE(MouseMacroEditor->Edit().Edited);
    Key(ADown);  // no longer recorded
    EXPECT_EQ(Rows().size(), 5u);

    // Start on a full macro records nothing: it says so.
    dialogs.messages.clear();
    // The five rows left take 17 bytes. With the slot cut to 20, three bytes remain, which is too
    // few to begin a recording.
    ButtonPage->MacroDataSize = 20;
    testsupport::Click(MouseMacroEditor->StartRecordButton);
    EXPECT_FALSE(MouseMacroEditor->Edit().Recording);
    EXPECT_EQ(testsupport::MessageLines(dialogs),
              std::vector<std::string>{"The macro is full. / Warning"});
}

TEST_F(Recorder, AFullMacroWithThePauseRuleOffEndsTheRecordingAndIsSaved) {
    OpenEditor("DRAVOLK");
    ButtonPage->MacroDataSize = 12;
    // With the rule off the Pause key no longer ends the recording, so it is the lack of room that
    // has to end it here.
    testsupport::Click(MouseMacroEditor->PauseKeySwitch);
    ASSERT_FALSE(MouseMacroEditor->Edit().PauseKeyStops);
    EXPECT_EQ(MouseMacroEditor->PauseKeyCaption->Caption, "No Press Pause Key to Stop Recording");
    StartRecording();
    // Six pairs are more than the slot holds; the loop ends as soon as the editor stops recording.
    // The release sent after the press that filled the slot arrives too late and is ignored.
    for (int i = 0; i < 6 && MouseMacroEditor->Edit().Recording; ++i) Keys({ADown, AUp});
    EXPECT_FALSE(MouseMacroEditor->Edit().Recording);
    EXPECT_TRUE(MouseMacroEditor->StartRecordButton->Visible);
    EXPECT_FALSE(MouseMacroEditor->StopRecordButton->Visible);
    EXPECT_TRUE(MouseMacroEditor->DeleteCaption->Visible);
    EXPECT_TRUE(MouseMacroEditor->Edit().Edited);
    // The second A filled the macro as it went down: it came off.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Button Down A SC:4", "Button Up A SC:4"}));
    // Saving after a forced end writes whole events: the bytes read back from the mouse hold one
    // press and one release of A, as the two rows do.
    MouseMacroEditor->SaveClick(nullptr);
    EXPECT_EQ(HexOf(MemoryAt(ButtonPage->MacroDataAddress[0], 6)), "04 83 04 84 04 00");
}

// ---- Stop ----

TEST_F(Recorder, StopTakesOffTheRowsOfItsOwnClickOnly) {
    struct Case {
        const char* name;
        std::string model;
        int timeMode;
        int recordDevice;
        std::vector<EventRow> before;  // in the list before the recording
        std::vector<KeyIn> keys;       // recorded, 200 ms apart
        bool stopClickRecorded;
        std::vector<std::string> rows;
    };
    // The rows in the cases take their texts from T(), so a mouse is started to build them and
    // stopped before the loop opens an editor for each case.
    Start("DRAVOLK");
    const EventRow ld = MouseRow(T(), LD), lu = MouseRow(T(), LU), delay = DelayRow(T(), 40);
    const std::string a = "Button Down A SC:4", aUp = "Button Up A SC:4";
    // The click on Stop leaves a different number of rows in each setting: delays add some in mode
    // 1, points add some on the TORQEN page, and with keyboard only it leaves none. Rows from
    // before the recording that look just like such a click, a left press and release, must stay,
    // so the end of the list alone cannot tell what to remove.
    const Case cases[] = {
        {"delays on", "DRAVOLK", 1, 0, {}, {ADown, AUp}, true, {a, "Delay time200ms", aUp}},
        {"points", "TORQEN", 1, 0, {}, {ADown}, true, {a}},
        {"time mode 0 and points", "TORQEN", 0, 0, {}, {ADown}, true, {a}},
        {"four rows, no recorded click", "DRAVOLK", 1, 0, {ld, delay, lu, delay}, {}, false,
         {Text(LD), "Delay time40ms", Text(LU), "Delay time40ms"}},
        {"time mode 0, no recorded click", "DRAVOLK", 0, 0, {ld, lu}, {}, false, {Text(LD), Text(LU)}},
        {"keyboard only", "DRAVOLK", 1, 1, {ld, lu}, {ADown}, true, {Text(LD), Text(LU), a}},
        {"keyboard only, with points", "CORVANE Q3", 1, 4, {ld, lu}, {ADown}, true, {Text(LD), Text(LU), a}},
    };
    Stop();
    for (const Case& c : cases) {
        OpenEditor(c.model, c.timeMode);
        AddRows(c.before);
        // The rows were put in by hand, so the length is counted again before Start weighs it
        // against the slot's room.
        mouse::UpdateStreamLength(MouseMacroEditor->Edit());
        // recordDevice is a number of clicks and not a fixed choice: keyboard only is one click
        // away on DRAVOLK but four on CORVANE Q3.
        for (int i = 0; i < c.recordDevice; ++i) testsupport::Click(MouseMacroEditor->RecordDeviceButton);
        StartRecording();
        for (const KeyIn& k : c.keys) {
            Key(k);
            // The clock also moves on after the last key, so in mode 1 the Stop click brings a
            // delay of 200 ms before its press, which has to come off with it.
            clock.advance(200);
        }
        if (c.stopClickRecorded) {
            ClickStop();
        } else {
            testsupport::Click(MouseMacroEditor->StopRecordButton);
        }
        EXPECT_FALSE(MouseMacroEditor->Edit().Recording) << c.name;
        EXPECT_EQ(Rows(), c.rows) << c.name;
        // Also expected of the cases in which nothing was recorded: starting and stopping is
        // enough to mark the macro edited.
        EXPECT_TRUE(MouseMacroEditor->Edit().Edited) << c.name;
        EXPECT_TRUE(MouseMacroEditor->DeleteAllCaption->Visible) << c.name;
        Stop();
    }
}

TEST_F(Recorder, AReleaseThatArrivesAfterStopIsNotRecorded) {
    OpenEditor("DRAVOLK", 1);
    StartRecording();
    Key(ADown);
    clock.advance(200);
    // The press of the Stop click is recorded with a delay of 200 ms before it. Stop has to remove
    // both although the release has not come yet, and the late release must then not be taken for
    // a new event.
    Button(input::kLeftDown);
    testsupport::Click(MouseMacroEditor->StopRecordButton);
    Button(input::kLeftUp);
    EXPECT_EQ(Rows(), std::vector<std::string>{"Button Down A SC:4"});
}

// The raw input comes apart from the window's clicks: the release of the
// click on Start may reach the recording after it began. It gives no row,
// and the delay runs on from the event before it.
TEST_F(Recorder, TheReleaseOfTheStartClickIsNotRecorded) {
    OpenEditor("DRAVOLK", 1);
    Button(input::kLeftDown);  // the click on Start is pressed before it reaches the window
    StartRecording();
    Key(ADown);
    clock.advance(30);
    // This release belongs to a press from before the recording. Were it to restart the timing,
    // the delay below would be 5 ms and not 30 + 5 = 35.
    Button(input::kLeftUp);
    clock.advance(5);
    Key(AUp);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Button Down A SC:4", "Delay time35ms", "Button Up A SC:4"}));
}

TEST_F(Recorder, StartAppendsToTheListAndRefusesARawMacro) {
    OpenEditor("DRAVOLK");
    EXPECT_EQ(MouseMacroEditor->NameBox->GetText(), "1--Empty--");
    AddRows({MouseRow(T(), LD)});
    StartRecording();
    // Starting gives an empty slot a proper name: slot 0 turns from its placeholder text into
    // Macro1.
    EXPECT_EQ(MouseMacroEditor->NameBox->GetText(), "Macro1");
    Key(ADown);
    EXPECT_EQ(Rows(), (std::vector<std::string>{Text(LD), "Button Down A SC:4"}));
    Stop();

    OpenEditor("DRAVOLK");
    // A row of raw bytes marks a macro that cannot be taken as events, so Start leaves it alone
    // and no recording begins.
    AddRows({SpecialRow(T(), {0x21, 0x41})});
    testsupport::Click(MouseMacroEditor->StartRecordButton);
    EXPECT_FALSE(MouseMacroEditor->Edit().Recording);
}

// ---- modes ----

TEST_F(Recorder, TheRunModeCyclesAndMarksTheMacroEdited) {
    OpenEditor("DRAVOLK");
    const char* texts[] = {"Repeat", "Repeat & Release Stop", "Run Once"};
    for (int i = 0; i < 3; ++i) {
        testsupport::Click(MouseMacroEditor->RunModeCaption);
        // The editor opens in mode 0, so the clicks lead through 1 and 2 back to 0; texts[i] is
        // the caption after click i + 1.
        EXPECT_EQ(MouseMacroEditor->Edit().RunModeIndex, (i + 1) % 3);
        EXPECT_EQ(MouseMacroEditor->RunModeCaption->Caption, texts[i]);
    }
    EXPECT_TRUE(MouseMacroEditor->Edit().Edited);
    // Also while recording.
    StartRecording();
    // The button does the same as the caption clicked above. The cycle had come back to 0, so this
    // click gives 1.
    testsupport::Click(MouseMacroEditor->RunModeButton);
    EXPECT_EQ(MouseMacroEditor->Edit().RunModeIndex, 1);
}

TEST_F(Recorder, ThePauseSwitchTogglesItsTexts) {
    OpenEditor("DRAVOLK");
    // Caption and switch work the same setting, which is on when the editor opens; each click also
    // changes the text and the hint.
    testsupport::Click(MouseMacroEditor->PauseKeyCaption);
    EXPECT_FALSE(MouseMacroEditor->Edit().PauseKeyStops);
    EXPECT_EQ(MouseMacroEditor->PauseKeyCaption->Hint, "No Press Pause Key to Stop Recording");
    testsupport::Click(MouseMacroEditor->PauseKeySwitch);
    EXPECT_TRUE(MouseMacroEditor->Edit().PauseKeyStops);
    EXPECT_EQ(MouseMacroEditor->PauseKeyCaption->Caption, "Press Pause Key to Stop Recording");
}

// ---- single events ----

TEST_F(Recorder, APaletteDropCapturesTheNextFittingInputAtItsPlace) {
    struct Case {
        const char* name;
        int picture;   // 3 .. 5: ButtonPressPaletteItem .. WheelPaletteItem minus 12
        int rowsBefore;
        int dropRow;
        std::function<void(Recorder&)> input;
        int at;  // where the row lands
        std::string row;
    };
    // Input that does not fit the capture leaves it waiting, and the first that fits completes it.
    // A drop on the second of three rows lands there, at index 1, while a drop on the first row
    // lands at the end: at 3 with three rows, at 1 with one. A key release capture is completed by
    // the key going down and still writes a release row.
    const Case cases[] = {
        {"key press on the second of three", 3, 3, 1, [](Recorder& r) { r.Key(ADown); }, 1, "Button Down A SC:4"},
        {"key release completes at the press", 4, 3, 0, [](Recorder& r) { r.Key(ADown); }, 3, "Button Up A SC:4"},
        {"a key during a button capture waits",
         1, 1, 0,
         [](Recorder& r) {
             r.Key(ADown);
             EXPECT_EQ(MouseMacroEditor->Edit().CaptureMode, 2);
             EXPECT_FALSE(MouseMacroEditor->StartRecordButton->Enabled);
             r.Button(input::kRightDown);
         },
         1, "Mouse Button Down Right"},
        {"a release and a press during a wheel capture wait",
         5, 0, 0,
         [](Recorder& r) {
             r.Button(input::kLeftUp);
             r.Button(input::kLeftDown);
             r.Button(input::kWheel, 240);
             r.Button(input::kWheel, -120);
         },
         0, "Mouse Wheel Down"},
        {"a button release on the first of three", 2, 3, 0, [](Recorder& r) { r.Button(input::kButton5Up); }, 3,
         "Mouse Button Up Thumb  2 "},
    };
    for (const Case& c : cases) {
        OpenEditor("DRAVOLK");
        // The filler rows carry different delays, 1 ms, 2 ms and so on, so that they cannot be
        // mistaken for one another or for the captured row.
        for (int i = 0; i < c.rowsBefore; ++i) AddRows({DelayRow(T(), i + 1)});
        mouse::UpdateStreamLength(MouseMacroEditor->Edit());
        // Case::picture is the index into this array: 0 is the delay, 1 and 2 are button press and
        // release, 3 and 4 key press and release, 5 the wheel.
        vcl::TImage* palette[6] = {MouseMacroEditor->DelayPaletteItem,         MouseMacroEditor->ButtonPressPaletteItem,
                                   MouseMacroEditor->ButtonReleasePaletteItem, MouseMacroEditor->KeyPressPaletteItem,
                                   MouseMacroEditor->KeyReleasePaletteItem,    MouseMacroEditor->WheelPaletteItem};
        DropOnRow(palette[c.picture], c.dropRow);
        EXPECT_TRUE(MouseMacroEditor->InputPanel->Visible) << c.name;
        c.input(*this);
        // An ASSERT, because the next line indexes the rows with c.at and would read past the end
        // if the capture had added none.
        ASSERT_EQ(static_cast<int>(Rows().size()), c.rowsBefore + 1) << c.name;
        EXPECT_EQ(Rows()[static_cast<size_t>(c.at)], c.row) << c.name;
        EXPECT_EQ(MouseMacroEditor->EventListBox->ItemIndex, c.at) << c.name;
        EXPECT_EQ(MouseMacroEditor->Edit().CaptureMode, 0) << c.name;
        EXPECT_FALSE(MouseMacroEditor->InputPanel->Visible) << c.name;
        EXPECT_TRUE(MouseMacroEditor->StartRecordButton->Enabled) << c.name;
        EXPECT_TRUE(MouseMacroEditor->Edit().Edited) << c.name;
        Stop();
    }
}

TEST_F(Recorder, TheDelayPanelClampsTheTypedValue) {
    struct Case {
        std::string typed, row;
    };
    // Values outside 1 to 65535 are replaced by the nearest limit. One inside keeps the text as
    // typed, leading zeros included, so 00050 is not turned into 50.
    const Case cases[] = {{"0", "Delay time1ms"}, {"70000", "Delay time65535ms"}, {"00050", "Delay time00050ms"}};
    for (const Case& c : cases) {
        OpenEditor("DRAVOLK");
        DropOnRow(MouseMacroEditor->DelayPaletteItem, 0);
        ASSERT_EQ(MouseMacroEditor->Edit().CaptureMode, 1);
        EXPECT_EQ(MouseMacroEditor->DelayBox->GetText(), "1");
        MouseMacroEditor->DelayBox->Text = c.typed;
        testsupport::Click(MouseMacroEditor->ApplyCaption);
        EXPECT_EQ(Rows(), std::vector<std::string>{c.row}) << c.typed;
        EXPECT_EQ(MouseMacroEditor->Edit().CaptureMode, 0);
        Stop();
    }
    // A box that holds no number keeps the panel open.
    OpenEditor("DRAVOLK");
    DropOnRow(MouseMacroEditor->DelayPaletteItem, 0);
    // With no number to clamp, Apply shows one message, adds no row and leaves the capture open,
    // so the user can type again.
    MouseMacroEditor->DelayBox->Text = "";
    testsupport::Click(MouseMacroEditor->ApplyButton);
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(MouseMacroEditor->InputPanel->Visible);
    EXPECT_EQ(MouseMacroEditor->Edit().CaptureMode, 1);
    EXPECT_TRUE(Rows().empty());
}

TEST_F(Recorder, DropsAreRefusedOnAFullListAndWhileRecording) {
    OpenEditor("DRAVOLK");
    ButtonPage->MacroDataSize = 10;
    AddRows({DelayRow(T(), 1), DelayRow(T(), 2), DelayRow(T(), 3)});
    mouse::UpdateStreamLength(MouseMacroEditor->Edit());
    // Guards the premise of the test: fewer than 5 of the 10 bytes are free, which counts as full
    // for a drop.
    ASSERT_GT(MouseMacroEditor->Edit().StreamLength, ButtonPage->MacroDataSize - 5);
    DropOnRow(MouseMacroEditor->KeyPressPaletteItem, 0);
    EXPECT_EQ(MouseMacroEditor->Edit().CaptureMode, 0);
    EXPECT_FALSE(MouseMacroEditor->InputPanel->Visible);

    // With the full size back there is room again, so the second refusal can come from the running
    // recording alone.
    ButtonPage->MacroDataSize = 432;
    StartRecording();
    DropOnRow(MouseMacroEditor->KeyPressPaletteItem, 0);
    EXPECT_EQ(MouseMacroEditor->Edit().CaptureMode, 0);
}

TEST_F(Recorder, ADoubleClickedReleaseIsReplacedByTheNextReleaseAfter300Ms) {
    OpenEditor("DRAVOLK");
    AddRows({MouseRow(T(), LD), MouseRow(T(), LU)});
    // The point lies in the middle of the second row, the left release. Its replacement is
    // captured by the next release, but a double click ends with a release too, so the capture may
    // not begin at once.
    testsupport::DoubleClick(MouseMacroEditor->EventListBox, QPoint(100, 58 + 29));
    ASSERT_EQ(MouseMacroEditor->EventListBox->ItemIndex, 1);
    EXPECT_TRUE(MouseMacroEditor->InputPanel->Visible);
    EXPECT_EQ(MouseMacroEditor->InputPrompt->Caption, "Mouse Button Input");
    Button(input::kLeftUp);  // the double click's own release
    EXPECT_EQ(Rows(), (std::vector<std::string>{Text(LD), Text(LU)}));
    clock.advance(300);
    // The timer is fired by hand once its time has passed on the virtual clock. Just then does the
    // capture enter mode 3, where a release replaces the row.
    ASSERT_TRUE(testsupport::FireTimer(MouseMacroEditor->ReleaseCaptureTimer));
    EXPECT_EQ(MouseMacroEditor->Edit().CaptureMode, 3);
    Button(input::kRightUp);
    EXPECT_EQ(Rows(), (std::vector<std::string>{Text(LD), Text(RU)}));
    EXPECT_FALSE(MouseMacroEditor->InputPanel->Visible);
    EXPECT_TRUE(MouseMacroEditor->DeleteAllButton->Enabled);
}

TEST_F(Recorder, ADoubleClickedKeyOrDelayIsEditedInPlace) {
    OpenEditor("DRAVOLK");
    AddRows({KeyDownRow(T(), "A", 4), DelayRow(T(), 5), PointRow(1, 2)});
    testsupport::DoubleClick(MouseMacroEditor->EventListBox, QPoint(100, 29));
    EXPECT_EQ(MouseMacroEditor->Edit().CaptureMode, 4);
    // The captured key takes the place of the row that was double clicked and is not inserted
    // beside it, so the count of rows stays at three.
    Key({0x30, 0, 66, Down});
    testsupport::DoubleClick(MouseMacroEditor->EventListBox, QPoint(100, 58 + 29));
    EXPECT_EQ(MouseMacroEditor->Edit().CaptureMode, 1);
    testsupport::TypeText(MouseMacroEditor, "77");  // the box has the focus, its "1" selected
    testsupport::Click(MouseMacroEditor->ApplyButton);
    testsupport::DoubleClick(MouseMacroEditor->EventListBox, QPoint(100, 2 * 58 + 29));
    EXPECT_EQ(MouseMacroEditor->Edit().CaptureMode, 0);  // points are not edited here
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Button Down B SC:5", "Delay time77ms", "X:1,Y:2"}));
}

TEST_F(Recorder, TheDelayBoxTakesDigitsOnly) {
    OpenEditor("DRAVOLK");
    for (char32_t typed : {U'7', U'\b', U'a', U'-', U' '}) {
        char32_t key = typed;
        // The handler gets the key by reference and sets it to 0 to refuse it. Backspace has to
        // pass, or a typed digit could not be taken back.
        MouseMacroEditor->DelayBoxKeyPress(nullptr, key);
        EXPECT_EQ(key, (typed == U'7' || typed == U'\b') ? typed : 0) << static_cast<int>(typed);
    }
}

}  // namespace

// ---- input from the X server ----

#ifdef KAVRO_HAVE_XINPUT2
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <poll.h>

#include "platform/input/x11/XInput2Source.h"
#include "support/Xvfb.h"

namespace {

// Runs the whole path from an X server to the rows. The events are injected over a connection of
// their own, and the XInput 2 source hands them to the window registered for raw input, which is
// the editor once it has been opened.
TEST_F(Recorder, KeysAndAClickSentToTheXServerAreRecorded) {
    if (!testsupport::Xvfb::Installed()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it)";
    testsupport::Xvfb server;
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
    auto source = input::XInput2Source::Open(server.Display().c_str());
    ASSERT_TRUE(source) << "no XInput 2 on " << server.Display();
    Display* injector = XOpenDisplay(server.Display().c_str());
    ASSERT_TRUE(injector);

    OpenEditor("DRAVOLK");
    StartRecording();
    // X key codes are the evdev codes plus 8: A is 0x1E = 30, so 38. In the X numbering button 3
    // is the right one.
    XTestFakeKeyEvent(injector, 38, True, 0);  // A
    XTestFakeKeyEvent(injector, 38, False, 0);
    XTestFakeButtonEvent(injector, 3, True, 0);  // right button
    XTestFakeButtonEvent(injector, 3, False, 0);
    // Xlib buffers requests, so without this the fake events could stay in the client; XSync sends
    // them and waits until the server has handled them.
    XSync(injector, False);
    const std::vector<std::string> expected = {"Button Down A SC:4", "Button Up A SC:4", Text(RD), Text(RU)};
    pollfd p{source->Fd(), POLLIN, 0};
    // The events may come in several batches, so the loop dispatches and waits in turn until the
    // rows are complete. At 100 rounds of up to 100 ms it gives up after about 10 seconds, and the
    // comparison below then fails instead of the test hanging.
    for (int rounds = 0; Rows().size() < expected.size() && rounds < 100; ++rounds) {
        source->Dispatch();  // to the registered window: the editor
        if (Rows().size() < expected.size()) poll(&p, 1, 100);
    }
    EXPECT_EQ(Rows(), expected);
    XCloseDisplay(injector);
}

}  // namespace
#endif
