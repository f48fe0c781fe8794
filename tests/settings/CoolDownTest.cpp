// The VESPRIL's Cool Down Counter page: opening it, the two choosers, the
// key filters, the changed state, Enable with the settings file and the
// mouse's countdown mode, back and hover, and the exit with a counter on.
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <functional>

#include "SettingsFixture.h"
#include "platform/IniFile.h"
#include "shell/app/TrayWindow.h"
#include "support/UserFiles.h"

using testsupport::Click;
using testsupport::SettingsFixture;

namespace {

// Expected log for a step that must send the mouse nothing; naming it keeps those checks readable.
const std::vector<std::string> NoRequests;

class CoolDown : public SettingsFixture {
protected:
    // A VESPRIL with its Cool Down Counter page open.
    std::shared_ptr<sim::CommandMouse> OpenCounters() {
        // The mouse has to exist before detection looks for it, and the settings page has to be
        // open before the tile is clicked. The mouse is returned so that a test can read what
        // reached it.
        auto mouse = AddVespril();
        DetectAndOpen();
        MouseSettingsPage->CoolDownTileClick(nullptr);
        return mouse;
    }
    // The controls of counter k.
    static vcl::TLabel* Enable(int k) {
        // The pointers are read from MouseSettingsPage on each call, so nothing is kept from an
        // earlier page. The index is not checked: k must be 0, 1 or 2.
        return std::vector{MouseSettingsPage->Counter0Enable, MouseSettingsPage->Counter1Enable,
                           MouseSettingsPage->Counter2Enable}[size_t(k)];
    }
    static vcl::TImage* Marker(int k) {
        return std::vector{MouseSettingsPage->Counter0Marker, MouseSettingsPage->Counter1Marker,
                           MouseSettingsPage->Counter2Marker}[size_t(k)];
    }
    static vcl::TImage* Button(int k) {
        return std::vector{MouseSettingsPage->Counter0Button, MouseSettingsPage->Counter1Button,
                           MouseSettingsPage->Counter2Button}[size_t(k)];
    }
    static vcl::TEdit* Time(int k) {
        return std::vector{MouseSettingsPage->Counter0TimeBox, MouseSettingsPage->Counter1TimeBox,
                           MouseSettingsPage->Counter2TimeBox}[size_t(k)];
    }
    static vcl::TEdit* Text(int k) {
        return std::vector{MouseSettingsPage->Counter0TextBox, MouseSettingsPage->Counter1TextBox,
                           MouseSettingsPage->Counter2TextBox}[size_t(k)];
    }
    static vcl::TLabel* LineNumber(int k) {
        return std::vector{MouseSettingsPage->Counter0LineNumber, MouseSettingsPage->Counter1LineNumber,
                           MouseSettingsPage->Counter2LineNumber}[size_t(k)];
    }
    static vcl::TLabel* LineCaption(int k) {
        return std::vector{MouseSettingsPage->Counter0LineCaption, MouseSettingsPage->Counter1LineCaption,
                           MouseSettingsPage->Counter2LineCaption}[size_t(k)];
    }
    static vcl::TLabel* Line(int n) {
        // Lines count from 1 and the vector from 0, so Line(5) takes index 4, which is
        // ChooserLine5.
        return std::vector{MouseSettingsPage->ChooserLine1, MouseSettingsPage->ChooserLine2,
                           MouseSettingsPage->ChooserLine3, MouseSettingsPage->ChooserLine4,
                           MouseSettingsPage->ChooserLine5, MouseSettingsPage->ChooserLine6,
                           MouseSettingsPage->ChooserLine7}[size_t(n - 1)];
    }
    // The chooser picture of button n.
    static vcl::TImage* Offered(int n) {
        // The number in a picture's name is its place in the chooser, not the button it stands
        // for: button 7 is on ChooserPicture1 and button 10 on ChooserPicture4. Button 3 is not
        // offered, so at() throws for it instead of handing back a null picture.
        const std::map<int, vcl::TImage*> pictures = {
            {1, MouseSettingsPage->ChooserPicture0},  {7, MouseSettingsPage->ChooserPicture1},
            {5, MouseSettingsPage->ChooserPicture2},  {4, MouseSettingsPage->ChooserPicture3},
            {10, MouseSettingsPage->ChooserPicture4}, {6, MouseSettingsPage->ChooserPicture5},
            {2, MouseSettingsPage->ChooserPicture6},  {8, MouseSettingsPage->ChooserPicture7},
            {9, MouseSettingsPage->ChooserPicture8}};
        return pictures.at(n);
    }
    // Counter k takes trigger button n through the button chooser.
    static void PickButton(int k, int n) {
        // The first click opens the chooser for counter k and the second picks and closes it. No
        // chooser may be open beforehand, because the page ignores the first click then.
        Click(Button(k));
        Click(Offered(n));
    }
    // Sends a real key press, so the page's key handling runs as it does for a user; assigning
    // Text would go past the filter.
    static void Type(vcl::TEdit* edit, char32_t key) {
        const QString text = QString::fromUcs4(&key, 1);
        // Backspace needs its key code for the edit to delete with it. Other characters travel as
        // the event's text alone, with key code 0.
        QKeyEvent press(QEvent::KeyPress, key == 8 ? Qt::Key_Backspace : 0, Qt::NoModifier, text);
        QApplication::sendEvent(edit->Widget(), &press);
    }
    std::string SettingsFile() { return testsupport::ReadUserSettings("DeviceSetting.ini"); }
    // The lines of the file's "CD counter" section, in file order.
    std::vector<std::string> CounterSection() {
        // Opened anew on each call, so the lines are what the file holds now and not what an
        // earlier read kept.
        platform::IniFile file(testsupport::UserSettingsFile("DeviceSetting.ini"));
        std::vector<std::string> lines;
        for (const std::string& key : file.ReadSection("CD counter"))
            lines.push_back(key + "=" + file.ReadString("CD counter", key, ""));
        return lines;
    }
    // A picture file of one colour, as the shipped pictures are found.
    void WritePicture(const std::string& name, QRgb colour) {
        // The folder is made first, since QImage::save does not create missing directories.
        QDir().mkpath(QString::fromStdString(dir.Dir() + "Device/VESPRIL"));
        QImage image(150, 150, QImage::Format_RGB32);
        image.fill(colour);
        // ASSERT_TRUE returns from the function it stands in, so a failed save is recorded as a
        // failure but the calling test runs on.
        ASSERT_TRUE(image.save(QString::fromStdString(dir.Dir() + "Device/VESPRIL/" + name)));
    }
    // Samples the centre of a 150 x 150 picture. The alpha byte is forced to FF so that only the
    // colour decides: a pixel 0x00202020 and a pixel 0xFF202020 both compare equal to 0xFF202020.
    static QRgb Middle(vcl::TImage* image) { return image->Picture->Bitmap()->Image().pixel(75, 75) | 0xFF000000u; }

    platform::VirtualClock clock;
    // Must stay below clock: members are destroyed in reverse order, so useClock goes first and
    // never outlives the clock it was given.
    platform::ScopedClock useClock{clock};
};

// The expected name of a button picture. The backslashes matter, because it is compared as text;
// WritePicture uses forward slashes only to create the files.
std::string ButtonFile(const std::string& name) { return platform::ExeDir() + "Device\\VESPRIL\\" + name; }

TEST_F(CoolDown, OpeningIsIgnoredUnderTheConnectNoticeAndOnOtherModels) {
    // The order of adding gives the index that Open takes: 0 is the DRAVOLK, 1 the VESPRIL.
    AddDravolk();
    AddVespril();
    Detect();
    Open(0);
    MouseSettingsPage->CoolDownTileClick(nullptr);
    EXPECT_FALSE(MouseSettingsPage->CoolDownPage->Visible);

    Open(1);
    MouseSettingsPage->IdConnectNotice->Visible = true;
    MouseSettingsPage->CoolDownTileClick(nullptr);
    EXPECT_FALSE(MouseSettingsPage->CoolDownPage->Visible);
    // The same click now opens the page, which shows that the notice alone held it back a moment
    // ago.
    MouseSettingsPage->IdConnectNotice->Visible = false;
    MouseSettingsPage->CoolDownTileClick(nullptr);
    EXPECT_TRUE(MouseSettingsPage->CoolDownPage->Visible);
}

// The page stays open over home; a mouse of another model opens its own
// settings without it.
TEST_F(CoolDown, AnotherModelsFirstReadClosesThePage) {
    AddDravolk();
    AddVespril();
    Detect();
    Open(1);
    MouseSettingsPage->CoolDownTileClick(nullptr);
    // Opens the line chooser too, so the test also covers a chooser left open when the other
    // model's settings appear.
    Click(LineCaption(0));
    MouseSettingsPage->HomeClick(nullptr);  // home
    MouseSettingsPage->Loaded = 0;              // as the home page does for another device
    Open(0);
    ASSERT_EQ(Model(), "DRAVOLK");
    EXPECT_FALSE(MouseSettingsPage->CoolDownPage->Visible);
    EXPECT_FALSE(MouseSettingsPage->CounterChooser->Visible);
}

TEST_F(CoolDown, OpeningShowsTheStoredCounters) {
    Language("[CDcounterFont]\nCD2=SECOND\nCD=TIME\nCDHint=seconds\nFlick=FLICKER\nCDButtonHint=pick\n");
    AddVespril();
    DetectAndOpen();
    HomePage->Countdowns[1] = Struct_CDcounter{3, 1, 0, 90, "GO", 7, 0};
    HomePage->CountdownEnabled[1] = 1;
    MouseSettingsPage->CoolDownTileClick(nullptr);

    EXPECT_EQ(MouseSettingsPage->CoolDownPage->Left, 3);
    EXPECT_EQ(MouseSettingsPage->CoolDownPage->Top, 30);
    EXPECT_EQ(MouseSettingsPage->CoolDownPage->Width, 620);
    EXPECT_EQ(MouseSettingsPage->CoolDownPage->Height, 675);
    EXPECT_EQ(File(MouseSettingsPage->CoolDownBackground), DevicePicture("CDbackGround.png"));
    EXPECT_EQ(File(MouseSettingsPage->ChooserPicture1), ButtonFile("CD_07.png"));
    EXPECT_EQ(File(MouseSettingsPage->ChooserPicture4), ButtonFile("CD_10.png"));
    EXPECT_EQ(MouseSettingsPage->Counter1Heading->Caption, "SECOND");
    EXPECT_EQ(MouseSettingsPage->Counter0Heading->Caption, "");  // every text defaults to empty
    EXPECT_EQ(MouseSettingsPage->Counter2TimeCaption->Caption, "TIME");
    EXPECT_EQ(MouseSettingsPage->Counter2TimeCaption->Hint, "seconds");
    EXPECT_EQ(MouseSettingsPage->Counter2Flicker->Caption, "FLICKER");
    EXPECT_EQ(MouseSettingsPage->Counter2Button->Hint, "pick");

    struct Want {
        const char* enable;
        bool marker;
        const char* time;
        const char* text;
        const char* line;
        const char* button;
        const char* invert;
    } want[3] = {{"DISABLE", false, "0", "", "0", "CD_00.png", "nhook.png"},
                 {"ENABLE", true, "90", "GO", "3", "CD_07.png", "hook.png"},
                 {"DISABLE", false, "0", "", "0", "CD_00.png", "nhook.png"}};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Enable(k)->Caption, want[k].enable);
        EXPECT_EQ(Marker(k)->Visible, want[k].marker);
        EXPECT_EQ(Time(k)->Text, want[k].time);
        EXPECT_EQ(Text(k)->Text, want[k].text);
        EXPECT_EQ(LineNumber(k)->Caption, want[k].line);
        EXPECT_EQ(File(Button(k)), ButtonFile(want[k].button));
    }
    EXPECT_EQ(File(MouseSettingsPage->Counter1InvertCheck), DevicePicture("hook.png"));
    EXPECT_EQ(File(MouseSettingsPage->Counter1FlickerCheck), DevicePicture("nhook.png"));
    // The page keeps copies of the button and the options. Clicks change these copies, and the
    // stored counter follows only at Enable; the line is the exception and is stored as soon as it
    // is picked.
    EXPECT_EQ(MouseSettingsPage->CounterButtons[1], 7);
    EXPECT_EQ(MouseSettingsPage->CounterInvert[1], 1);
    // Filling the page changed no counter, and the opening ran to its end.
    EXPECT_EQ(HomePage->CountdownEnabled[1], 1);
    EXPECT_EQ(MouseSettingsPage->CounterPageFilling, 0);
    ASSERT_TRUE(MouseSettingsPage->PickedButtonPicture);
    EXPECT_EQ(int(MouseSettingsPage->PickedButtonPicture->Width), 150);
    EXPECT_TRUE(Sent().empty());
}

// A counter with no button shows "CD_00.png"; picking one draws the picked
// picture on the counter, which keeps it until an Enable stores it.
TEST_F(CoolDown, PickingAButtonForACounterWithNoneStored) {
    // Three clearly different colours let one pixel tell which picture a button shows. The files
    // are written before the page opens, since opening already draws "CD_00.png".
    WritePicture("CD_00.png", 0xFF202020);
    WritePicture("CD_07.png", 0xFF3060C0);
    WritePicture("CD_01.png", 0xFFC06030);
    OpenCounters();
    EXPECT_EQ(Middle(MouseSettingsPage->Counter1Button), 0xFF202020u);

    Click(MouseSettingsPage->Counter1Button);
    EXPECT_TRUE(MouseSettingsPage->CounterChooser->Visible);
    EXPECT_EQ(MouseSettingsPage->CounterChooser->Left, 80);
    EXPECT_EQ(MouseSettingsPage->CounterChooser->Top, 64);
    EXPECT_EQ(MouseSettingsPage->CounterChooser->Width, 470);
    // The picture and line choosers share one panel, and ChooserMode records how it was opened: 4
    // from counter 1's button here, 1 from the same counter's line caption in the next test.
    EXPECT_EQ(MouseSettingsPage->ChooserMode, 4);
    EXPECT_TRUE(MouseSettingsPage->ChooserPicture1->Visible);
    EXPECT_EQ(MouseSettingsPage->ChooserPicture4->Left, 160);
    EXPECT_EQ(MouseSettingsPage->ChooserPicture4->Top, 160);
    EXPECT_FALSE(Line(1)->Visible);

    Click(MouseSettingsPage->ChooserPicture1);
    EXPECT_FALSE(MouseSettingsPage->CounterChooser->Visible);
    EXPECT_FALSE(MouseSettingsPage->ChooserPicture1->Visible);
    EXPECT_EQ(MouseSettingsPage->CounterButtons[1], 7);
    EXPECT_EQ(Middle(MouseSettingsPage->Counter1Button), 0xFF3060C0u);
    EXPECT_EQ(HomePage->Countdowns[1].Button, 0);

    // A second pick starts from a button already chosen, so the new picture has to replace the
    // drawn one and not just fill an empty place.
    PickButton(1, 1);
    EXPECT_EQ(Middle(MouseSettingsPage->Counter1Button), 0xFFC06030u);
    EXPECT_EQ(MouseSettingsPage->CounterButtons[1], 1);
    EXPECT_EQ(Middle(MouseSettingsPage->Counter0Button), 0xFF202020u);  // the other counters keep theirs
}

TEST_F(CoolDown, TheLineChooserOffersFourLinesAndStoresThePickAtOnce) {
    OpenCounters();
    Click(LineCaption(1));
    EXPECT_TRUE(MouseSettingsPage->CounterChooser->Visible);
    EXPECT_EQ(MouseSettingsPage->CounterChooser->Left, 110);
    EXPECT_EQ(MouseSettingsPage->CounterChooser->Top, 136);
    EXPECT_EQ(MouseSettingsPage->CounterChooser->Width, 403);
    EXPECT_EQ(MouseSettingsPage->CounterChooser->Height, 324);
    EXPECT_EQ(MouseSettingsPage->ChooserMode, 1);
    EXPECT_TRUE(MouseSettingsPage->ChooserBackground->Visible);
    for (int n = 1; n <= 7; ++n) {
        EXPECT_EQ(Line(n)->Visible, n % 2 == 1) << n;
        EXPECT_EQ(Line(n)->Caption, "Line  " + std::to_string(n));
        EXPECT_EQ(Line(n)->Font->Color, vcl::clWhite) << n;  // no line chosen yet
    }
    // While it is open the page's other actions wait.
    Click(Button(0));
    // Still 1: the click on counter 0's button neither turned the panel into the picture chooser
    // nor moved it to another counter.
    EXPECT_EQ(MouseSettingsPage->ChooserMode, 1);
    EXPECT_FALSE(Offered(4)->Visible);
    Click(MouseSettingsPage->Counter0Invert);
    EXPECT_EQ(MouseSettingsPage->CounterInvert[0], 0);
    Click(MouseSettingsPage->CoolDownBackButton);
    EXPECT_TRUE(MouseSettingsPage->CoolDownPage->Visible);

    Click(Line(5));
    // The pick reaches the home page without an Enable, unlike a picked button.
    EXPECT_EQ(HomePage->Countdowns[1].Line, 5);
    EXPECT_EQ(LineNumber(1)->Caption, "5");
    EXPECT_FALSE(MouseSettingsPage->CounterChooser->Visible);
    EXPECT_FALSE(MouseSettingsPage->ChooserBackground->Visible);
    EXPECT_FALSE(Line(5)->Visible);

    // Opened again from the line number: the chosen line stands out.
    Click(LineNumber(1));
    EXPECT_TRUE(MouseSettingsPage->CounterChooser->Visible);
    EXPECT_EQ(Line(5)->Font->Color, vcl::clYellow);
    EXPECT_EQ(Line(1)->Font->Color, vcl::clWhite);
    Click(Line(1));
    EXPECT_EQ(HomePage->Countdowns[1].Line, 1);
}

TEST_F(CoolDown, KeyFiltersDropWhatTheFieldsDoNotTake) {
    OpenCounters();
    // A new counter shows "0", and typed digits would be added to it.
    Time(0)->Clear();
    // Passing keys build 1, 12, 123; the backspace takes the 3 away and the 4 makes "124". The
    // minus, the plus and the letter leave no trace.
    for (char32_t key : {U'1', U'-', U'+', U'a', U'2', U'3', U'\b', U'4'}) Type(Time(0), key);
    EXPECT_EQ(Time(0)->Text, "124");
    Text(0)->Clear();
    for (char32_t key : {U't', U'!', U'-', U'I', U' ', U'9', U'.'}) Type(Text(0), key);
    // The small t stays small, because upper-casing waits for Enable. Only the exclamation mark,
    // the minus and the full stop are dropped.
    EXPECT_EQ(Text(0)->Text, "tI 9");

    // While the chooser is open a key passes as it is and changes nothing else.
    PickButton(0, 2);
    Click(Enable(0));
    ASSERT_EQ(Enable(0)->Caption, "ENABLE");
    // The chooser belongs to counter 2 while the key goes to counter 0, which shows that an open
    // chooser holds back the whole page and not just its own counter.
    Click(LineCaption(2));
    Type(Time(0), U'-');
    EXPECT_EQ(Time(0)->Text, "124-");
    EXPECT_EQ(Enable(0)->Caption, "ENABLE");
    EXPECT_EQ(HomePage->CountdownEnabled[0], 1);
}

// Each case starts from an enabled counter 0. What disables it is the action, not a new value: a
// dropped key and a repeated pick count as well.
TEST_F(CoolDown, EveryChangeOnThePageMarksTheCounterChanged) {
    struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a digit in the time", [] { Type(Time(0), U'5'); }},
        {"a dropped key in the time", [] { Type(Time(0), U'-'); }},
        {"a key in the text", [] { Type(Text(0), U'x'); }},
        {"the same line picked again", [] { Click(LineCaption(0)); Click(Line(3)); }},
        {"the same button picked again", [] { PickButton(0, 6); }},
        {"Invert", [] { Click(MouseSettingsPage->Counter0Invert); }},
        {"Invert's check", [] { Click(MouseSettingsPage->Counter0InvertCheck); }},
        {"Flicker", [] { Click(MouseSettingsPage->Counter0Flicker); }},
        {"Flicker's check", [] { Click(MouseSettingsPage->Counter0FlickerCheck); }},
    };
    // The table above holds lambdas, so its widgets are looked up only when a case runs, after
    // this line has opened the page.
    OpenCounters();
    PickButton(0, 6);
    Click(LineCaption(0));
    Click(Line(3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before left the counter disabled, so it is enabled again here. That Enable also
        // stores whatever the last case changed on the page.
        if (Enable(0)->Caption != "ENABLE") Click(Enable(0));
        ASSERT_EQ(HomePage->CountdownEnabled[0], 1);
        ASSERT_TRUE(Marker(0)->Visible);
        // Taken after the Enable, so it holds the enabled state. Finding the file unchanged later
        // means that the change cleared the flag in memory only.
        const std::string file = SettingsFile();
        ClearLog();
        c.change();
        EXPECT_EQ(Enable(0)->Caption, "DISABLE");
        EXPECT_EQ(Enable(0)->Font->Color, vcl::clYellow);
        EXPECT_FALSE(Marker(0)->Visible);
        EXPECT_EQ(HomePage->CountdownEnabled[0], 0);
        // No request goes out even though no counter is enabled any more; the mouse's mode is
        // looked at only on a click on Enable.
        EXPECT_TRUE(SentInOrder(NoRequests));
        EXPECT_EQ(SettingsFile(), file);
    }
    // The options took effect on the page only; the stored ones follow at the next Enable.
    EXPECT_EQ(MouseSettingsPage->CounterInvert[0], 0);
    Click(MouseSettingsPage->Counter0Invert);
    EXPECT_EQ(File(MouseSettingsPage->Counter0InvertCheck), DevicePicture("hook.png"));
    // The two Invert cases took the page's value from 0 to 1 and back to 0, and the Enable of a
    // later case stored that 0. The click just above changed only the page's copy, so the stored
    // value turns 1 after the next Enable.
    EXPECT_EQ(HomePage->Countdowns[0].Invert, 0);
    Click(Enable(0));
    EXPECT_EQ(HomePage->Countdowns[0].Invert, 1);
    EXPECT_EQ(Enable(0)->Font->Color, vcl::clWhite);
}

// The correction shows in the field as well as in the stored value, so page, home page and file
// agree: "2500" becomes 1800 in all three, and an empty time becomes 1.
TEST_F(CoolDown, EnableCorrectsTheTimeAndTheTextBeforeStoringThem) {
    struct Case {
        const char* time;
        const char* text;
        const char* shownTime;
        int seconds;
        const char* shownText;
    } cases[] = {
        {"0", "times up", "1", 1, "TIMES UP"},
        {"2500", "Go", "1800", 1800, "GO"},
        {"", "", "1", 1, ""},
        {"75", "a1 b2", "75", 75, "A1 B2"},
    };
    OpenCounters();
    PickButton(2, 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        // Assigned, not typed: no key press reaches the page, so the field keeps exactly this
        // value until the click.
        Time(2)->Text = c.time;
        Text(2)->Text = c.text;
        Click(Enable(2));  // enabling and disabling both store
        EXPECT_EQ(Time(2)->Text, c.shownTime);
        EXPECT_EQ(Text(2)->Text, c.shownText);
        EXPECT_EQ(HomePage->Countdowns[2].Seconds, c.seconds);
        EXPECT_EQ(HomePage->Countdowns[2].Text, c.shownText);
        platform::IniFile file(testsupport::UserSettingsFile("DeviceSetting.ini"));
        // The defaults -1 and "?" match no case, so a missing key fails the check. With an empty
        // default the case with the empty text would pass without anything written.
        EXPECT_EQ(file.ReadInteger("CD counter", "CDtime2", -1), c.seconds);
        EXPECT_EQ(file.ReadString("CD counter", "TimeUPText2", "?"), c.shownText);
    }
}

// The seven keys of the counter, in order, and the trigger masks, whether
// the click enables the counter or disables it.
TEST_F(CoolDown, EnableAndDisableWriteTheCountersSevenKeys) {
    OpenCounters();
    PickButton(1, 4);
    Time(1)->Text = "30";
    Click(MouseSettingsPage->Counter1Flicker);  // Flicker
    Click(Enable(1));
    // Each key ends in the counter's number, and the bare number is the enabled flag. Time 30,
    // Flicker and button 4 were set above; the line, Invert and the text keep their defaults. On
    // disabling, only the first entry changes, from "1=1" to "1=0".
    EXPECT_EQ(CounterSection(), (std::vector<std::string>{"1=1", "CDtime1=30", "Inverse1=0", "Flicker1=1",
                                                         "ShowLineNumber1=0", "TimeUPText1=", "Button1=4"}));
    EXPECT_EQ(HomePage->Countdowns[1].Line, 0);  // never chosen
    EXPECT_EQ(HomePage->Countdowns[1].Button, 4);
    EXPECT_EQ(HomePage->Countdowns[1].ButtonMask, 0xCC);

    Click(Enable(1));
    EXPECT_EQ(Enable(1)->Caption, "DISABLE");
    EXPECT_EQ(HomePage->CountdownEnabled[1], 0);
    EXPECT_EQ(CounterSection(), (std::vector<std::string>{"1=0", "CDtime1=30", "Inverse1=0", "Flicker1=1",
                                                         "ShowLineNumber1=0", "TimeUPText1=", "Button1=4"}));
    EXPECT_EQ(SettingsFile().find("CleanScreen"), std::string::npos);
}

// Button 0 means that none is chosen. The refusal comes before anything is stored or sent, so
// caption, flag, file and request log stay as they were.
TEST_F(CoolDown, ACounterWithoutAButtonCanBeNeitherEnabledNorDisabled) {
    OpenCounters();
    Click(Enable(0));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].Text, "Please select a button!");
    EXPECT_EQ(dialogs.messages[0].Caption, "Waring");
    // The low four bits of message box flags choose the buttons; masking leaves out the icon and
    // other options.
    EXPECT_EQ(dialogs.messages[0].Flags & 0xF, vcl::MB_OK);
    EXPECT_EQ(Enable(0)->Caption, "DISABLE");

    // A counter enabled elsewhere with no button: the page will not disable it either.
    HomePage->CountdownEnabled[0] = 1;
    // Opening the page again fills it from the home page, which is how the flag set above gets to
    // the caption.
    MouseSettingsPage->CoolDownTileClick(nullptr);
    ASSERT_EQ(Enable(0)->Caption, "ENABLE");
    // Set after the page was opened, and the next message already uses it, in place of the
    // built-in text seen in the first message.
    Language("[CDcounterFont]\nEnableHint=Choose a button\n");
    Click(Enable(0));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].Text, "Choose a button");
    EXPECT_EQ(Enable(0)->Caption, "ENABLE");
    EXPECT_EQ(HomePage->CountdownEnabled[0], 1);
    EXPECT_TRUE(SentInOrder(NoRequests));
    EXPECT_TRUE(CounterSection().empty());
}

TEST_F(CoolDown, TheCountdownModeFollowsTheEnables) {
    auto mouse = OpenCounters();
    // Both buttons are picked before the log is cleared, so the log below holds only what the
    // Enable clicks send.
    PickButton(0, 1);
    PickButton(1, 2);
    ClearLog();
    clock.clearSleeps();

    Click(Enable(0));  // the first on: mode 1
    // The first request reads the mode and the second sets it. The mouse was at 0 and a counter is
    // now on, so the values differ and 1 is written. Later clicks repeat the read, and write only
    // when the answer differs from what the counters need.
    EXPECT_TRUE(SentInOrder({"00 01 0F 01", "00 01 0F 00 01"}));
    EXPECT_EQ(mouse->Countdown(), 1);
    EXPECT_EQ(HomePage->CountdownModeOn, 1);

    ClearLog();
    Click(Enable(1));  // the mouse reports 1 already
    EXPECT_TRUE(SentInOrder({"00 01 0F 01"}));
    ClearLog();
    Click(Enable(0));  // one is still on
    // Counter 1 still needs the mode, so the mouse's 1 is right and the read is not followed by a
    // write.
    EXPECT_TRUE(SentInOrder({"00 01 0F 01"}));

    ClearLog();
    clock.clearSleeps();
    Click(Enable(1));  // the last off: mode 0, then the display cleared
    EXPECT_TRUE(SentInOrder({"00 01 0F 01", "00 01 0F 00 00", "00 01 0E 0B"}));
    EXPECT_EQ(mouse->Countdown(), 0);
    EXPECT_EQ(mouse->LastDisplayCommand(), 11);
    EXPECT_EQ(HomePage->CountdownModeOn, 0);
    const std::vector<int> sleeps = clock.sleeps();
    // Looks for a recorded sleep of 1 anywhere in the list; its place among the requests is not
    // checked.
    EXPECT_NE(std::find(sleeps.begin(), sleeps.end(), 1), sleeps.end());
}

// An Enable has two effects, and only one needs the mouse: the counter is stored in either case,
// while the mode stays untouched when it cannot be read.
TEST_F(CoolDown, WithoutAnAnsweringMouseNoCountdownCommandIsSent) {
    struct Case {
        const char* what;
        std::function<void(sim::CommandMouse&)> lose;
    } cases[] = {
        {"the mode request fails",
         [](sim::CommandMouse& m) {
             // The fault matches on the three leading bytes that reading and setting the mode
             // share, and it fails every such request, so a retry would not get through.
             m.AddRequestFault(
                 sim::RequestFault::Always(sim::Op::SetFeature, sim::FaultAction::Fail, {0x00, 0x01, 0x0F}));
         }},
        {"no mouse object",
         [](sim::CommandMouse&) {
             delete HomePage->MouseDevice;
             HomePage->MouseDevice = nullptr;
             ButtonPage->Driver = nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a clean state, since the one before has broken or deleted its
        // mouse.
        Reset();
        auto mouse = OpenCounters();
        PickButton(0, 5);
        // The mouse is lost only after the page is open and the button picked, as detection needs
        // one that answers.
        c.lose(*mouse);
        ClearLog();
        Click(Enable(0));
        // -1 stands for a mode that could not be read. It counts neither as off nor as on, so no
        // switch follows.
        EXPECT_EQ(HomePage->CountdownModeOn, -1);
        EXPECT_EQ(mouse->Countdown(), 0);
        EXPECT_EQ(HomePage->CountdownEnabled[0], 1);  // stored all the same
        EXPECT_EQ(HomePage->Countdowns[0].Button, 5);
        // These bytes begin the request that sets the mode, whichever value follows, so neither
        // switching on nor switching off was tried.
        EXPECT_TRUE(Sent("00 01 0F 00").empty());
    }
}

// The counters switch the mode of the page's own mouse; the exit switches
// it off on that mouse, also when another command mouse comes first.
TEST_F(CoolDown, ExitSwitchesTheCountdownOffOnTheCountersMouse) {
    auto dravolk = AddDravolk();
    auto vespril = AddVespril();
    Detect();
    Open(1);
    ASSERT_EQ(Model(), "VESPRIL");
    // The first mouse gets the mode by hand, outside the page. If the exit switched off the wrong
    // device, or every device, this 1 would be gone at the end.
    HomePage->MouseDevice->SetCountdownMode(0, 1);
    ASSERT_EQ(dravolk->Countdown(), 1);
    MouseSettingsPage->CoolDownTileClick(nullptr);
    PickButton(2, 8);
    Click(Enable(2));
    ASSERT_EQ(vespril->Countdown(), 1);
    // The index of the mouse the counters run on is kept here; 1 is the VESPRIL, the second one
    // added.
    EXPECT_EQ(HomePage->CountdownDevice, 1);

    TrayWindow = vcl::NewForm<TTrayWindow>();
    // Queued before the click, because the exit asks its question while the click is still being
    // handled.
    dialogs.Answer(vcl::IDYES);
    TrayWindow->ExitItem->Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].Text, "CD counter will be closed!");
    EXPECT_EQ(dialogs.messages[0].Caption, "Waring");
    EXPECT_EQ(vespril->Countdown(), 0);
    EXPECT_EQ(dravolk->Countdown(), 1);
    // No display command was sent, unlike when the last counter is disabled on the page, where
    // command 11 follows the switch to mode 0.
    EXPECT_EQ(vespril->LastDisplayCommand(), -1);  // the counters have no screen of their own
    EXPECT_TRUE(vcl::Application->Terminated());
    delete TrayWindow;
    // TrayWindow is shared by name beyond this test, so it must not keep pointing at the deleted
    // window.
    TrayWindow = nullptr;
}

TEST_F(CoolDown, ATextWithALineBreakWritesOneLine) {
    OpenCounters();
    PickButton(0, 10);
    Text(0)->Text = "TIMES\r\nUP";
    // Makes sure the edit kept the break. If it had removed it, the checks below would pass
    // without testing anything.
    ASSERT_NE(std::string(Text(0)->Text).find('\n'), std::string::npos);
    Click(Enable(0));
    const std::string file = SettingsFile();
    // Both characters of the break are dropped and no space takes their place, so "TIMES\r\nUP"
    // becomes "TIMESUP". A break left in would push "UP" onto a line of its own inside the
    // section.
    EXPECT_NE(file.find("\nTimeUPText0=TIMESUP\nButton0=10\n"), std::string::npos) << file;
    EXPECT_EQ(platform::IniFile(testsupport::UserSettingsFile("DeviceSetting.ini")).ReadSection("CD counter").size(),
              7u);
}

TEST_F(CoolDown, BackLeavesThePageAsItIs) {
    OpenCounters();
    Click(LineCaption(0));
    Click(Line(7));
    MouseSettingsPage->BackClick(nullptr);  // the settings page's back leaves this page open
    EXPECT_TRUE(MouseSettingsPage->CoolDownPage->Visible);
    Click(MouseSettingsPage->CoolDownBackButton);
    EXPECT_FALSE(MouseSettingsPage->CoolDownPage->Visible);
    EXPECT_FALSE(MouseSettingsPage->CounterChooser->Visible);
    EXPECT_EQ(HomePage->Countdowns[0].Line, 7);
    MouseSettingsPage->CoolDownTileClick(nullptr);
    // The page was filled again from the home page, so the 7 comes from the stored line and not
    // from a label left over.
    EXPECT_EQ(LineNumber(0)->Caption, "7");
}

TEST_F(CoolDown, HoveringMakesCaptionsBoldAndShowsWhatTheOptionsDo) {
    OpenCounters();
    // Built after the page is open, because the widget pointers are read right here. The control
    // under the mouse and the caption that turns bold can differ: hovering a check box marks the
    // caption beside it. A null illustration means that the control shows none.
    struct Case {
        vcl::TControl* over;
        vcl::TLabel* bold;
        vcl::TImage* shown;
        int top;
    } cases[] = {
        {MouseSettingsPage->Counter0Invert, MouseSettingsPage->Counter0Invert, MouseSettingsPage->InvertIllustration,
         0},
        {MouseSettingsPage->Counter1InvertCheck, MouseSettingsPage->Counter1Invert,
         MouseSettingsPage->InvertIllustration, 208},
        {MouseSettingsPage->Counter2Flicker, MouseSettingsPage->Counter2Flicker, MouseSettingsPage->FlickerIllustration,
         456},
        {MouseSettingsPage->Counter0FlickerCheck, MouseSettingsPage->Counter0Flicker,
         MouseSettingsPage->FlickerIllustration, 32},
        {MouseSettingsPage->Counter1Enable, MouseSettingsPage->Counter1Enable, nullptr, 0},
        {MouseSettingsPage->Counter2LineCaption, MouseSettingsPage->Counter2LineCaption, nullptr, 0},
    };
    for (const Case& c : cases) {
        // The pointer difference is the index of the case, which the trace prints when a check
        // fails.
        SCOPED_TRACE(&c - cases);
        testsupport::Enter(c.over);
        EXPECT_EQ(c.bold->Font->Style, vcl::fsBold);
        if (c.shown) {
            EXPECT_TRUE(c.shown->Visible);
            EXPECT_EQ(c.shown->Left, 464);
            // One illustration serves all three counters and is moved to the option hovered: the
            // left edge stays at 464 while the top goes from 32 for counter 0's Flicker to 456 for
            // counter 2's.
            EXPECT_EQ(c.shown->Top, c.top);
        }
        testsupport::Leave(c.over);
        EXPECT_EQ(c.bold->Font->Style, 0);
        if (c.shown) EXPECT_FALSE(c.shown->Visible);
    }
    EXPECT_EQ(File(MouseSettingsPage->CoolDownBackButton), DevicePicture("TOP-ICON-back-1.png"));
    testsupport::Enter(MouseSettingsPage->CoolDownBackButton);
    EXPECT_EQ(File(MouseSettingsPage->CoolDownBackButton), DevicePicture("arroww.bmp"));
    testsupport::Leave(MouseSettingsPage->CoolDownBackButton);
    // Leaving does not bring back the picture the button had at first: "TOP-ICON-back-1.png" shows
    // until the first hover, "arrow.bmp" after it.
    EXPECT_EQ(File(MouseSettingsPage->CoolDownBackButton), DevicePicture("arrow.bmp"));
}

}  // namespace
