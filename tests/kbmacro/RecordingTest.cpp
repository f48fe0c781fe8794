// The keyboard macro editor's recording: raw input injected through the
// input layer into the opened editor, on the virtual clock, with the
// default texts and the pointer at (100, 200).
#include "KbEditorFixture.h"
#include "platform/input/RawInput.h"
#include "support/Ui.h"

using input::RawInputRecord;
using macro::DelayRow;
using macro::KeyDownRow;
using macro::MouseRow;
using macro::PointRow;

namespace {

constexpr uint32_t Down = input::kWmKeyDown;
constexpr uint32_t Up = input::kWmKeyUp;

// One step of a scenario: a key report, a mouse report or a wait.
struct Step {
    enum Kind { Key, Mouse, Wait } kind;
    uint16_t a = 0, b = 0, c = 0;  // key: make, flags, virtual key; mouse: button flags, mouse flags
    int32_t d = 0;                 // key: message; mouse: button data; wait: ms
    int32_t dx = 0, dy = 0;
};
Step K(uint16_t make, uint16_t flags, uint16_t vkey, uint32_t message) {
    return {Step::Key, make, flags, vkey, static_cast<int32_t>(message)};
}
Step M(uint16_t buttons, int16_t data = 0, int32_t dx = 0, int32_t dy = 0) {
    return {Step::Mouse, buttons, input::kMoveRelative, 0, data, dx, dy};
}
Step W(int ms) { return {Step::Wait, 0, 0, 0, ms}; }

const Step ADown = K(0x1E, 0, 65, Down), AUp = K(0x1E, 1, 65, Up);
const Step ShiftDown = K(0x2A, 0, 16, Down), ShiftUp = K(0x2A, 1, 16, Up);
const Step PauseDown = K(0x1D, 4, 19, Down);
const Step LeftDown = M(input::kLeftDown), LeftUp = M(input::kLeftUp);

const char* const LD = "Mouse Button Down Left";
const char* const LU = "Mouse Button Up Left";

struct KbRecorder : testsupport::KbEditorFixture {
    KbRecorder() { screen.SetCursorPos(100, 200); }

    void Run(const Step& s) {
        switch (s.kind) {
            case Step::Key:
                input::DeliverRawInput(RawInputRecord::Key(s.a, s.b, s.c, static_cast<uint32_t>(s.d)));
                break;
            case Step::Mouse: {
                RawInputRecord r = RawInputRecord::MouseReport(s.a, static_cast<int16_t>(s.d), s.dx, s.dy);
                r.Mouse.Flags = s.b;
                input::DeliverRawInput(r);
                break;
            }
            case Step::Wait: clock.advance(s.d); break;
        }
    }
    void Run(const std::vector<Step>& steps) {
        for (const Step& s : steps) Run(s);
    }
    // Opens slot 0 of the kind with the options asked for.
    void OpenWith(int source, int timeMode, int kind = 0) {
        Open(0, kind);
        while (KeyboardMacroEditor->Edit().RecordSource != source) KeyboardMacroEditor->RecordSourceClick(nullptr);
        KeyboardMacroEditor->Edit().TimeMode = timeMode;
    }
    // ... and starts recording.
    void StartRecording(int source = 0, int timeMode = 1, int kind = 0) {
        OpenWith(source, timeMode, kind);
        testsupport::Click(KeyboardMacroEditor->StartRecordButton);
        ASSERT_TRUE(KeyboardMacroEditor->Edit().Recording);
    }
    void ClickStop() { testsupport::Click(KeyboardMacroEditor->StopRecordButton); }
    // The recording stopped, with Start Record and the delete buttons Background.
    static void ExpectStopped(const std::string& what) {
        EXPECT_FALSE(KeyboardMacroEditor->Edit().Recording) << what;
        EXPECT_TRUE(KeyboardMacroEditor->StartRecordButton->Visible) << what;
        EXPECT_TRUE(KeyboardMacroEditor->StartRecordCaption->Visible) << what;
        EXPECT_FALSE(KeyboardMacroEditor->StopRecordButton->Visible) << what;
        EXPECT_FALSE(KeyboardMacroEditor->StopRecordCaption->Visible) << what;
        EXPECT_TRUE(KeyboardMacroEditor->DeleteButton->Visible) << what;
        EXPECT_TRUE(KeyboardMacroEditor->DeleteAllButton->Visible) << what;
        EXPECT_TRUE(KeyboardMacroEditor->MinimiseButton->Enabled) << what;
        EXPECT_EQ(KeyboardMacroEditor->Edit().Modified, 1) << what;
    }
};

}  // namespace

TEST_F(KbRecorder, RecordedInputGivesItsRows) {
    struct Case {
        const char* what;
        int source, timeMode;
        std::vector<Step> steps;
        std::vector<std::string> rows;
        bool pauseStops = true;
        bool stillRecording = true;
    };
    const Case cases[] = {
        {"A pressed and released, delays measured", 0, 1, {ADown, W(120), AUp},
         {"Button Down A SC:4", "Delay time120ms", "Button Up A SC:4"}},
        {"A held until it repeats", 0, 0, {ADown, ADown, ADown, AUp}, {"Button Down A SC:4", "Button Up A SC:4"}},
        {"left Shift held", 0, 0, {ShiftDown, ShiftDown, ShiftDown, ShiftUp},
         {"Button Down Shift SC:225", "Button Up Shift SC:225"}},
        {"a Shift release whose press was not seen", 0, 0, {ShiftUp}, {}},
        {"A twice", 0, 0, {ADown, AUp, ADown, AUp},
         {"Button Down A SC:4", "Button Up A SC:4", "Button Down A SC:4", "Button Up A SC:4"}},
        {"left and right Ctrl share the make code", 0, 0,
         {K(0x1D, 0, 17, Down), K(0x1D, 2, 17, Down), K(0x1D, 2, 17, Down)},
         {"Button Down Ctrl SC:224", "Button Down Right Ctrl SC:228"}},
        {"media and system keys", 0, 0, {K(0x20, 2, 173, Down), K(0x38, 0, 18, 260), K(0x1F, 0, 83, 261)},
         {"Button Down Volume Mute SC:226", "Button Down Alt SC:226", "Button Up S SC:22"}},
        {"a key message of neither side", 0, 0, {K(0x1E, 0, 65, 0)}, {"A SC:4"}},
        {"no virtual key", 0, 0, {K(0x1E, 0, 255, Down)}, {}},
        {"keypad . with another virtual key: its delay only", 0, 1, {ADown, W(5), K(0x53, 0, 65, Down)},
         {"Button Down A SC:4", "Delay time5ms"}},
        {"a left click after a key, with points and delays", 0, 1,
         {ADown, W(50), M(input::kLeftDown, 0, 3, -2), W(80), LeftUp},
         {"Button Down A SC:4", "Delay time50ms", "X:103,Y:198", LD, "Delay time80ms", "X:100,Y:200", LU}},
        {"a left click, no points, no delays", 1, 0, {LeftDown, W(80), LeftUp}, {LD, LU}},
        {"a notch towards the user", 0, 1, {ADown, W(10), M(input::kWheel, -120), M(input::kWheel, 240)},
         {"Button Down A SC:4", "Delay time10ms", "X:100,Y:200", "Mouse Wheel Down"}},
        {"a notch away, mouse only without points", 4, 0, {M(input::kWheel, 120)}, {"Mouse Wheel Up"}},
        {"a horizontal tilt is no notch", 0, 0, {M(input::kHWheel, 120), M(input::kHWheel, -120)}, {}},
        {"two buttons in one report, motion alone", 0, 0,
         {M(input::kLeftDown | input::kRightDown), M(0, 0, 40, 40)}, {}},
        {"thumb buttons", 1, 0, {M(input::kButton4Down), M(input::kButton5Down), M(input::kButton5Up)},
         {"Mouse Button Down Thumb 1", "Mouse Button Down Thumb 2 ", "Mouse Button Up Thumb  2 "}},
        {"a release whose press came before the recording", 1, 0, {M(input::kRightUp), LeftUp, LeftDown},
         {LD}},
        {"keyboard only: clicks are not recorded", 2, 0, {LeftDown, LeftUp, ADown}, {"Button Down A SC:4"}},
        {"mouse only: keys are not recorded", 3, 0, {ADown, LeftDown}, {"X:100,Y:200", LD}},
        {"Pause with the option on", 0, 0, {ADown, PauseDown, AUp}, {"Button Down A SC:4"}, true, false},
        {"Pause with the option off", 0, 0, {PauseDown}, {"Button Down Pause SC:72"}, false},
        {"Pause with a mouse-only source", 3, 0, {PauseDown}, {}},
        {"a gap past the longest delay", 0, 1, {ADown, W(70000), AUp},
         {"Button Down A SC:4", "Delay time65535ms", "Button Up A SC:4"}},
    };
    for (const Case& c : cases) {
        StartRecording(c.source, c.timeMode);
        KeyboardMacroEditor->Edit().PauseKeyStops = c.pauseStops;
        Run(c.steps);
        EXPECT_EQ(Rows(), c.rows) << c.what;
        EXPECT_EQ(KeyboardMacroEditor->EventListBox->ItemIndex, static_cast<int>(c.rows.size()) - 1) << c.what;
        EXPECT_EQ(KeyboardMacroEditor->Edit().Recording, c.stillRecording) << c.what;
        if (!c.stillRecording) ExpectStopped(c.what);
        if (KeyboardMacroEditor->Edit().Recording) ClickStop();
        KeyboardMacroEditor->DeleteAllClick(nullptr);
        KeyboardMacroEditor->Edit().Modified = 0;
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(KbRecorder, FixedTimeModePutsTheFixedDelayInEveryDelayRow) {
    StartRecording(1, 2);
    KeyboardMacroEditor->Edit().FixedDelay = 50;
    Run({ADown, W(7), AUp, W(300), LeftDown, W(1), LeftUp});
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Button Down A SC:4", "Delay time50ms", "Button Up A SC:4",
                                                "Delay time50ms", LD, "Delay time50ms", LU}));
}

// The clock counts from boot: delays keep their length where its reading
// passes 2^31 ms, and further on.
TEST_F(KbRecorder, DelaysAcrossTheClocksThirtyTwoBitMarkKeepTheirLength) {
    for (double mark : {2147483648.0, 4294967296.0}) {
        StartRecording(0, 1);
        clock.advance(mark - 4 - clock.nowMs());
        Run({ADown, W(10), AUp});
        EXPECT_EQ(Rows(), (std::vector<std::string>{"Button Down A SC:4", "Delay time10ms", "Button Up A SC:4"}))
            << mark;
        ClickStop();
        KeyboardMacroEditor->DeleteAllClick(nullptr);
    }
}

// A report of absolute motion carries a position, not a distance: its point
// is the pointer's.
TEST_F(KbRecorder, AnAbsoluteReportAddsNoMotionToItsPoint) {
    StartRecording(0, 0);
    RawInputRecord r = RawInputRecord::MouseReport(input::kLeftDown, 0, 30000, 12000);
    r.Mouse.Flags = input::kMoveAbsolute;
    input::DeliverRawInput(r);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"X:100,Y:200", LD}));
}

// The raw input comes apart from the window's clicks: the release of the
// click on Start may reach the recording after it began. However late it
// comes, it gives no row, and the next delay is timed from the event before.
TEST_F(KbRecorder, TheReleaseOfTheStartClickIsNotRecordedHoweverLateItComes) {
    struct Case {
        const char* what;
        std::vector<macro::EventRow> before;  // in the list before the recording
        std::vector<Step> steps;              // after the click on Start
        std::vector<std::string> rows;
    };
    const std::vector<macro::EventRow> press = {PointRow(5, 6), MouseRow(T(), macro::LD)};
    const Case cases[] = {
        {"straight after Start", {}, {LeftUp, W(10), ADown}, {"Button Down A SC:4"}},
        {"after a key", {}, {ADown, W(30), LeftUp, W(5), AUp},
         {"Button Down A SC:4", "Delay time35ms", "Button Up A SC:4"}},
        {"before a click of the user's", {}, {LeftUp, W(20), LeftDown, W(40), LeftUp},
         {"X:100,Y:200", LD, "Delay time40ms", "X:100,Y:200", LU}},
        {"after a press the list held before", press, {LeftUp}, {"X:5,Y:6", LD}},
    };
    for (const Case& c : cases) {
        OpenWith(0, 1);
        AddRows(c.before);
        Run(LeftDown);  // the click on Start is pressed before it reaches the window
        testsupport::Click(KeyboardMacroEditor->StartRecordButton);
        ASSERT_TRUE(KeyboardMacroEditor->Edit().Recording) << c.what;
        Run(c.steps);
        EXPECT_EQ(Rows(), c.rows) << c.what;
        KeyboardMacroEditor->StopRecordingOnPause();
        KeyboardMacroEditor->DeleteAllClick(nullptr);
    }
}

TEST_F(KbRecorder, ShiftHeldAcrossANewStartRecordsNothingOnRelease) {
    StartRecording(0, 0);
    Run(ShiftDown);
    ClickStop();
    KeyboardMacroEditor->DeleteAllClick(nullptr);
    testsupport::Click(KeyboardMacroEditor->StartRecordButton);
    Run({ShiftUp, ADown});
    EXPECT_EQ(Rows(), std::vector<std::string>{"Button Down A SC:4"});
}

// The click on Stop Record is recorded before Stop runs, press and release
// or the press alone; Stop takes those rows off, and never a row the
// recording did not append.
TEST_F(KbRecorder, StopTakesOffTheStopClickAndOnlyRowsThisRecordingAppended) {
    struct Case {
        const char* what;
        int source, timeMode;
        std::vector<Step> steps;  // the Stop click included
        std::vector<std::string> kept;
    };
    const Step a = ADown;
    const Case cases[] = {
        {"press and release, with delays and points", 0, 1, {a, W(40), LeftDown, W(90), LeftUp},
         {"Button Down A SC:4"}},
        {"the press alone", 0, 1, {a, W(40), LeftDown}, {"Button Down A SC:4"}},
        {"no points, no delays", 1, 0, {a, LeftDown, LeftUp}, {"Button Down A SC:4"}},
        {"the user's own click before it", 0, 1, {a, W(5), LeftDown, W(7), LeftUp, W(40), LeftDown, W(90), LeftUp},
         {"Button Down A SC:4", "Delay time5ms", "X:100,Y:200", LD, "Delay time7ms", "X:100,Y:200", LU}},
        {"keyboard only, nothing recorded", 2, 1, {LeftDown, LeftUp}, {}},
    };
    const std::vector<std::string> earlier = {"X:5,Y:6", LD, "Delay time9ms", "X:5,Y:6", LU};
    for (const Case& c : cases) {
        OpenWith(c.source, c.timeMode);
        AddRows({PointRow(5, 6), MouseRow(T(), macro::LD), DelayRow(T(), 9), PointRow(5, 6),
                 MouseRow(T(), macro::LU)});
        testsupport::Click(KeyboardMacroEditor->StartRecordButton);
        Run(c.steps);
        ClickStop();
        std::vector<std::string> rows = earlier;
        rows.insert(rows.end(), c.kept.begin(), c.kept.end());
        EXPECT_EQ(Rows(), rows) << c.what;
        ExpectStopped(c.what);
        EXPECT_EQ(KeyboardMacroEditor->EventListBox->ItemIndex, KeyboardMacroEditor->Edit().List.Count() - 1) << c.what;
        KeyboardMacroEditor->DeleteAllClick(nullptr);
    }
}

// A macro grown past 2800 bytes ends the recording for either keyboard as
// the Pause key does: the rows stay and are marked for SAVE, Start Record is
// Background, further input is not recorded, and the user is told. It ends on
// whole events: a press whose release no longer fits comes off, with the
// delay and point recorded before it.
TEST_F(KbRecorder, AFullMacroEndsTheRecordingOnWholeEvents) {
    const Step BDown = K(0x30, 0, 66, Down), BUp = K(0x30, 1, 66, Up), CDown = K(0x2E, 0, 67, Down);
    const Step CtrlDown = K(0x1D, 0, 17, Down);
    struct Case {
        const char* what;
        int timeMode;
        int before;  // rows in the list before: 1 + 3 x before bytes
        std::vector<Step> steps;
        std::vector<std::string> recorded;  // the rows the recording kept
        int size;
    };
    const Case cases[] = {
        {"a release passes 2800: its pair is whole", 0, 932, {BDown, BUp},
         {"Button Down B SC:5", "Button Up B SC:5"}, 2803},
        {"a press passes 2800: it comes off", 0, 931, {BDown, BUp, CDown},
         {"Button Down B SC:5", "Button Up B SC:5"}, 2800},
        {"a click passes 2800 with Ctrl held: both presses come off", 1, 925,
         {CtrlDown, W(5), BDown, W(5), BUp, W(5), LeftDown},
         {"Delay time5ms", "Button Down B SC:5", "Delay time5ms", "Button Up B SC:5"}, 2788},
    };
    const std::string full = "The macro is full. / Warning";
    for (int kind : {0, 1})
        for (const Case& c : cases) {
            const std::string what = std::string(kind == 0 ? "flash keyboard, " : "holtek keyboard, ") + c.what;
            OpenWith(0, c.timeMode, kind);
            AddRows(std::vector<macro::EventRow>(static_cast<size_t>(c.before), KeyDownRow(T(), "A", 4)));
            KeyboardMacroEditor->Edit().Modified = 0;
            testsupport::Click(KeyboardMacroEditor->StartRecordButton);
            for (const Step& s : c.steps) {
                EXPECT_TRUE(KeyboardMacroEditor->Edit().Recording) << what;
                Run(s);
            }
            ExpectStopped(what);
            std::vector<std::string> rows = Rows();
            rows.erase(rows.begin(), rows.begin() + c.before);
            EXPECT_EQ(rows, c.recorded) << what;
            EXPECT_EQ(KeyboardMacroEditor->Edit().MacroSize, c.size) << what;
            EXPECT_EQ(testsupport::MessageLines(dialogs), std::vector<std::string>{full}) << what;
            Run({ADown, LeftDown});
            EXPECT_EQ(KeyboardMacroEditor->Edit().List.Count(), c.before + static_cast<int>(c.recorded.size())) << what;
            dialogs.messages.clear();
            dialogs.Answer(vcl::IDNO);
            KeyboardMacroEditor->BackClick(nullptr);
            EXPECT_EQ(testsupport::MessageLines(dialogs), std::vector<std::string>{"Save and  exit? / Warning"})
                << what;
            dialogs.messages.clear();
        }

    // Start on a full macro records nothing: it says so.
    OpenWith(0, 1);
    AddRows(std::vector<macro::EventRow>(934, KeyDownRow(T(), "A", 4)));
    testsupport::Click(KeyboardMacroEditor->StartRecordButton);
    EXPECT_FALSE(KeyboardMacroEditor->Edit().Recording);
    EXPECT_EQ(testsupport::MessageLines(dialogs), std::vector<std::string>{full});
}
