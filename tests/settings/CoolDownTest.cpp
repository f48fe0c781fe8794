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

const std::vector<std::string> NoRequests;

class CoolDown : public SettingsFixture {
protected:
    // A VESPRIL with its Cool Down Counter page open.
    std::shared_ptr<sim::CommandMouse> OpenCounters() {
        auto mouse = AddVespril();
        DetectAndOpen();
        Form8->Image19Click(nullptr);
        return mouse;
    }
    // The controls of counter k.
    static vcl::TLabel* Enable(int k) { return std::vector{Form8->Label75, Form8->Label76, Form8->Label77}[size_t(k)]; }
    static vcl::TImage* Marker(int k) { return std::vector{Form8->Image171, Form8->Image191, Form8->Image192}[size_t(k)]; }
    static vcl::TImage* Button(int k) { return std::vector{Form8->Image169, Form8->Image172, Form8->Image173}[size_t(k)]; }
    static vcl::TEdit* Time(int k) { return std::vector{Form8->Edit14, Form8->Edit15, Form8->Edit16}[size_t(k)]; }
    static vcl::TEdit* Text(int k) { return std::vector{Form8->Edit17, Form8->Edit18, Form8->Edit19}[size_t(k)]; }
    static vcl::TLabel* LineNumber(int k) { return std::vector{Form8->Label84, Form8->Label89, Form8->Label90}[size_t(k)]; }
    static vcl::TLabel* LineCaption(int k) { return std::vector{Form8->Label70, Form8->Label87, Form8->Label88}[size_t(k)]; }
    static vcl::TLabel* Line(int n) {
        return std::vector{Form8->Label95, Form8->Label96, Form8->Label97, Form8->Label98,
                           Form8->Label99, Form8->Label100, Form8->Label101}[size_t(n - 1)];
    }
    // The chooser picture of button n.
    static vcl::TImage* Offered(int n) {
        const std::map<int, vcl::TImage*> pictures = {
            {1, Form8->Image175}, {7, Form8->Image176}, {5, Form8->Image177}, {4, Form8->Image178}, {10, Form8->Image179},
            {6, Form8->Image180}, {2, Form8->Image181}, {8, Form8->Image182}, {9, Form8->Image183}};
        return pictures.at(n);
    }
    // Counter k takes trigger button n through the button chooser.
    static void PickButton(int k, int n) {
        Click(Button(k));
        Click(Offered(n));
    }
    static void Type(vcl::TEdit* edit, char32_t key) {
        const QString text = QString::fromUcs4(&key, 1);
        QKeyEvent press(QEvent::KeyPress, key == 8 ? Qt::Key_Backspace : 0, Qt::NoModifier, text);
        QApplication::sendEvent(edit->Widget(), &press);
    }
    std::string SettingsFile() { return testsupport::ReadUserSettings("DeviceSetting.ini"); }
    // The lines of the file's "CD counter" section, in file order.
    std::vector<std::string> CounterSection() {
        platform::IniFile file(testsupport::UserSettingsFile("DeviceSetting.ini"));
        std::vector<std::string> lines;
        for (const std::string& key : file.ReadSection("CD counter"))
            lines.push_back(key + "=" + file.ReadString("CD counter", key, ""));
        return lines;
    }
    // A picture file of one colour, as the shipped pictures are found.
    void WritePicture(const std::string& name, QRgb colour) {
        QDir().mkpath(QString::fromStdString(dir.Dir() + "Device/VESPRIL"));
        QImage image(150, 150, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(QString::fromStdString(dir.Dir() + "Device/VESPRIL/" + name)));
    }
    static QRgb Middle(vcl::TImage* image) { return image->Picture->Bitmap()->Image().pixel(75, 75) | 0xFF000000u; }

    platform::VirtualClock clock;
    platform::ScopedClock useClock{clock};
};

std::string ButtonFile(const std::string& name) { return platform::ExeDir() + "Device\\VESPRIL\\" + name; }

TEST_F(CoolDown, OpeningIsIgnoredUnderTheConnectNoticeAndOnOtherModels) {
    AddDravolk();
    AddVespril();
    Detect();
    Open(0);
    Form8->Image19Click(nullptr);
    EXPECT_FALSE(Form8->Panel2->Visible);

    Open(1);
    Form8->Panel4->Visible = true;
    Form8->Image19Click(nullptr);
    EXPECT_FALSE(Form8->Panel2->Visible);
    Form8->Panel4->Visible = false;
    Form8->Image19Click(nullptr);
    EXPECT_TRUE(Form8->Panel2->Visible);
}

// The page stays open over home; a mouse of another model opens its own
// settings without it.
TEST_F(CoolDown, AnotherModelsFirstReadClosesThePage) {
    AddDravolk();
    AddVespril();
    Detect();
    Open(1);
    Form8->Image19Click(nullptr);
    Click(LineCaption(0));
    Form8->Image114Click(nullptr);  // home
    Form8->Loaded = 0;              // as the home page does for another device
    Open(0);
    ASSERT_EQ(Model(), "DRAVOLK");
    EXPECT_FALSE(Form8->Panel2->Visible);
    EXPECT_FALSE(Form8->Panel3->Visible);
}

TEST_F(CoolDown, OpeningShowsTheStoredCounters) {
    Language("[CDcounterFont]\nCD2=SECOND\nCD=TIME\nCDHint=seconds\nFlick=FLICKER\nCDButtonHint=pick\n");
    AddVespril();
    DetectAndOpen();
    HomePage->Countdowns[1] = Struct_CDcounter{3, 1, 0, 90, "GO", 7, 0};
    HomePage->CountdownEnabled[1] = 1;
    Form8->Image19Click(nullptr);

    EXPECT_EQ(Form8->Panel2->Left, 3);
    EXPECT_EQ(Form8->Panel2->Top, 30);
    EXPECT_EQ(Form8->Panel2->Width, 620);
    EXPECT_EQ(Form8->Panel2->Height, 675);
    EXPECT_EQ(File(Form8->Image167), DevicePicture("CDbackGround.png"));
    EXPECT_EQ(File(Form8->Image176), ButtonFile("CD_07.png"));
    EXPECT_EQ(File(Form8->Image179), ButtonFile("CD_10.png"));
    EXPECT_EQ(Form8->Label92->Caption, "SECOND");
    EXPECT_EQ(Form8->Label91->Caption, "");  // every text defaults to empty
    EXPECT_EQ(Form8->Label79->Caption, "TIME");
    EXPECT_EQ(Form8->Label79->Hint, "seconds");
    EXPECT_EQ(Form8->Label86->Caption, "FLICKER");
    EXPECT_EQ(Form8->Image173->Hint, "pick");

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
    EXPECT_EQ(File(Form8->Image195), DevicePicture("hook.png"));
    EXPECT_EQ(File(Form8->Image196), DevicePicture("nhook.png"));
    EXPECT_EQ(Form8->CounterButtons[1], 7);
    EXPECT_EQ(Form8->CounterInvert[1], 1);
    // Filling the page changed no counter, and the opening ran to its end.
    EXPECT_EQ(HomePage->CountdownEnabled[1], 1);
    EXPECT_EQ(Form8->CounterPageFilling, 0);
    ASSERT_TRUE(Form8->PickedButtonPicture);
    EXPECT_EQ(int(Form8->PickedButtonPicture->Width), 150);
    EXPECT_TRUE(Sent().empty());
}

// A counter with no button shows "CD_00.png"; picking one draws the picked
// picture on the counter, which keeps it until an Enable stores it.
TEST_F(CoolDown, PickingAButtonForACounterWithNoneStored) {
    WritePicture("CD_00.png", 0xFF202020);
    WritePicture("CD_07.png", 0xFF3060C0);
    WritePicture("CD_01.png", 0xFFC06030);
    OpenCounters();
    EXPECT_EQ(Middle(Form8->Image172), 0xFF202020u);

    Click(Form8->Image172);
    EXPECT_TRUE(Form8->Panel3->Visible);
    EXPECT_EQ(Form8->Panel3->Left, 80);
    EXPECT_EQ(Form8->Panel3->Top, 64);
    EXPECT_EQ(Form8->Panel3->Width, 470);
    EXPECT_EQ(Form8->ChooserMode, 4);
    EXPECT_TRUE(Form8->Image176->Visible);
    EXPECT_EQ(Form8->Image179->Left, 160);
    EXPECT_EQ(Form8->Image179->Top, 160);
    EXPECT_FALSE(Line(1)->Visible);

    Click(Form8->Image176);
    EXPECT_FALSE(Form8->Panel3->Visible);
    EXPECT_FALSE(Form8->Image176->Visible);
    EXPECT_EQ(Form8->CounterButtons[1], 7);
    EXPECT_EQ(Middle(Form8->Image172), 0xFF3060C0u);
    EXPECT_EQ(HomePage->Countdowns[1].Button, 0);

    PickButton(1, 1);
    EXPECT_EQ(Middle(Form8->Image172), 0xFFC06030u);
    EXPECT_EQ(Form8->CounterButtons[1], 1);
    EXPECT_EQ(Middle(Form8->Image169), 0xFF202020u);  // the other counters keep theirs
}

TEST_F(CoolDown, TheLineChooserOffersFourLinesAndStoresThePickAtOnce) {
    OpenCounters();
    Click(LineCaption(1));
    EXPECT_TRUE(Form8->Panel3->Visible);
    EXPECT_EQ(Form8->Panel3->Left, 110);
    EXPECT_EQ(Form8->Panel3->Top, 136);
    EXPECT_EQ(Form8->Panel3->Width, 403);
    EXPECT_EQ(Form8->Panel3->Height, 324);
    EXPECT_EQ(Form8->ChooserMode, 1);
    EXPECT_TRUE(Form8->Image174->Visible);
    for (int n = 1; n <= 7; ++n) {
        EXPECT_EQ(Line(n)->Visible, n % 2 == 1) << n;
        EXPECT_EQ(Line(n)->Caption, "Line  " + std::to_string(n));
        EXPECT_EQ(Line(n)->Font->Color, vcl::clWhite) << n;  // no line chosen yet
    }
    // While it is open the page's other actions wait.
    Click(Button(0));
    EXPECT_EQ(Form8->ChooserMode, 1);
    EXPECT_FALSE(Offered(4)->Visible);
    Click(Form8->Label71);
    EXPECT_EQ(Form8->CounterInvert[0], 0);
    Click(Form8->Image184);
    EXPECT_TRUE(Form8->Panel2->Visible);

    Click(Line(5));
    EXPECT_EQ(HomePage->Countdowns[1].Line, 5);
    EXPECT_EQ(LineNumber(1)->Caption, "5");
    EXPECT_FALSE(Form8->Panel3->Visible);
    EXPECT_FALSE(Form8->Image174->Visible);
    EXPECT_FALSE(Line(5)->Visible);

    // Opened again from the line number: the chosen line stands out.
    Click(LineNumber(1));
    EXPECT_TRUE(Form8->Panel3->Visible);
    EXPECT_EQ(Line(5)->Font->Color, vcl::clYellow);
    EXPECT_EQ(Line(1)->Font->Color, vcl::clWhite);
    Click(Line(1));
    EXPECT_EQ(HomePage->Countdowns[1].Line, 1);
}

TEST_F(CoolDown, KeyFiltersDropWhatTheFieldsDoNotTake) {
    OpenCounters();
    Time(0)->Clear();
    for (char32_t key : {U'1', U'-', U'+', U'a', U'2', U'3', U'\b', U'4'}) Type(Time(0), key);
    EXPECT_EQ(Time(0)->Text, "124");
    Text(0)->Clear();
    for (char32_t key : {U't', U'!', U'-', U'I', U' ', U'9', U'.'}) Type(Text(0), key);
    EXPECT_EQ(Text(0)->Text, "tI 9");

    // While the chooser is open a key passes as it is and changes nothing else.
    PickButton(0, 2);
    Click(Enable(0));
    ASSERT_EQ(Enable(0)->Caption, "ENABLE");
    Click(LineCaption(2));
    Type(Time(0), U'-');
    EXPECT_EQ(Time(0)->Text, "124-");
    EXPECT_EQ(Enable(0)->Caption, "ENABLE");
    EXPECT_EQ(HomePage->CountdownEnabled[0], 1);
}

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
        {"Invert", [] { Click(Form8->Label71); }},
        {"Invert's check", [] { Click(Form8->Image193); }},
        {"Flicker", [] { Click(Form8->Label74); }},
        {"Flicker's check", [] { Click(Form8->Image194); }},
    };
    OpenCounters();
    PickButton(0, 6);
    Click(LineCaption(0));
    Click(Line(3));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (Enable(0)->Caption != "ENABLE") Click(Enable(0));
        ASSERT_EQ(HomePage->CountdownEnabled[0], 1);
        ASSERT_TRUE(Marker(0)->Visible);
        const std::string file = SettingsFile();
        ClearLog();
        c.change();
        EXPECT_EQ(Enable(0)->Caption, "DISABLE");
        EXPECT_EQ(Enable(0)->Font->Color, vcl::clYellow);
        EXPECT_FALSE(Marker(0)->Visible);
        EXPECT_EQ(HomePage->CountdownEnabled[0], 0);
        EXPECT_TRUE(SentInOrder(NoRequests));
        EXPECT_EQ(SettingsFile(), file);
    }
    // The options took effect on the page only; the stored ones follow at the next Enable.
    EXPECT_EQ(Form8->CounterInvert[0], 0);
    Click(Form8->Label71);
    EXPECT_EQ(File(Form8->Image193), DevicePicture("hook.png"));
    EXPECT_EQ(HomePage->Countdowns[0].Invert, 0);
    Click(Enable(0));
    EXPECT_EQ(HomePage->Countdowns[0].Invert, 1);
    EXPECT_EQ(Enable(0)->Font->Color, vcl::clWhite);
}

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
        Time(2)->Text = c.time;
        Text(2)->Text = c.text;
        Click(Enable(2));  // enabling and disabling both store
        EXPECT_EQ(Time(2)->Text, c.shownTime);
        EXPECT_EQ(Text(2)->Text, c.shownText);
        EXPECT_EQ(HomePage->Countdowns[2].Seconds, c.seconds);
        EXPECT_EQ(HomePage->Countdowns[2].Text, c.shownText);
        platform::IniFile file(testsupport::UserSettingsFile("DeviceSetting.ini"));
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
    Click(Form8->Label85);  // Flicker
    Click(Enable(1));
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

TEST_F(CoolDown, ACounterWithoutAButtonCanBeNeitherEnabledNorDisabled) {
    OpenCounters();
    Click(Enable(0));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].Text, "Please select a button!");
    EXPECT_EQ(dialogs.messages[0].Caption, "Waring");
    EXPECT_EQ(dialogs.messages[0].Flags & 0xF, vcl::MB_OK);
    EXPECT_EQ(Enable(0)->Caption, "DISABLE");

    // A counter enabled elsewhere with no button: the page will not disable it either.
    HomePage->CountdownEnabled[0] = 1;
    Form8->Image19Click(nullptr);
    ASSERT_EQ(Enable(0)->Caption, "ENABLE");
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
    PickButton(0, 1);
    PickButton(1, 2);
    ClearLog();
    clock.clearSleeps();

    Click(Enable(0));  // the first on: mode 1
    EXPECT_TRUE(SentInOrder({"00 01 0F 01", "00 01 0F 00 01"}));
    EXPECT_EQ(mouse->Countdown(), 1);
    EXPECT_EQ(HomePage->CountdownModeOn, 1);

    ClearLog();
    Click(Enable(1));  // the mouse reports 1 already
    EXPECT_TRUE(SentInOrder({"00 01 0F 01"}));
    ClearLog();
    Click(Enable(0));  // one is still on
    EXPECT_TRUE(SentInOrder({"00 01 0F 01"}));

    ClearLog();
    clock.clearSleeps();
    Click(Enable(1));  // the last off: mode 0, then the display cleared
    EXPECT_TRUE(SentInOrder({"00 01 0F 01", "00 01 0F 00 00", "00 01 0E 0B"}));
    EXPECT_EQ(mouse->Countdown(), 0);
    EXPECT_EQ(mouse->LastDisplayCommand(), 11);
    EXPECT_EQ(HomePage->CountdownModeOn, 0);
    const std::vector<int> sleeps = clock.sleeps();
    EXPECT_NE(std::find(sleeps.begin(), sleeps.end(), 1), sleeps.end());
}

TEST_F(CoolDown, WithoutAnAnsweringMouseNoCountdownCommandIsSent) {
    struct Case {
        const char* what;
        std::function<void(sim::CommandMouse&)> lose;
    } cases[] = {
        {"the mode request fails",
         [](sim::CommandMouse& m) {
             m.AddRequestFault(sim::RequestFault::Always(sim::Op::SetFeature, sim::FaultAction::Fail, {0x00, 0x01, 0x0F}));
         }},
        {"no mouse object", [](sim::CommandMouse&) {
             delete HomePage->MouseDevice;
             HomePage->MouseDevice = nullptr;
             ButtonPage->Transmit = nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        auto mouse = OpenCounters();
        PickButton(0, 5);
        c.lose(*mouse);
        ClearLog();
        Click(Enable(0));
        EXPECT_EQ(HomePage->CountdownModeOn, -1);
        EXPECT_EQ(mouse->Countdown(), 0);
        EXPECT_EQ(HomePage->CountdownEnabled[0], 1);  // stored all the same
        EXPECT_EQ(HomePage->Countdowns[0].Button, 5);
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
    HomePage->MouseDevice->SetCountdownMode(0, 1);
    ASSERT_EQ(dravolk->Countdown(), 1);
    Form8->Image19Click(nullptr);
    PickButton(2, 8);
    Click(Enable(2));
    ASSERT_EQ(vespril->Countdown(), 1);
    EXPECT_EQ(HomePage->CountdownDevice, 1);

    TrayWindow = vcl::NewForm<TTrayWindow>();
    dialogs.Answer(vcl::IDYES);
    TrayWindow->ExitItem->Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].Text, "CD counter will be closed!");
    EXPECT_EQ(dialogs.messages[0].Caption, "Waring");
    EXPECT_EQ(vespril->Countdown(), 0);
    EXPECT_EQ(dravolk->Countdown(), 1);
    EXPECT_EQ(vespril->LastDisplayCommand(), -1);  // the counters have no screen of their own
    EXPECT_TRUE(vcl::Application->Terminated());
    delete TrayWindow;
    TrayWindow = nullptr;
}

TEST_F(CoolDown, ATextWithALineBreakWritesOneLine) {
    OpenCounters();
    PickButton(0, 10);
    Text(0)->Text = "TIMES\r\nUP";
    ASSERT_NE(std::string(Text(0)->Text).find('\n'), std::string::npos);
    Click(Enable(0));
    const std::string file = SettingsFile();
    EXPECT_NE(file.find("\nTimeUPText0=TIMESUP\nButton0=10\n"), std::string::npos) << file;
    EXPECT_EQ(platform::IniFile(testsupport::UserSettingsFile("DeviceSetting.ini")).ReadSection("CD counter").size(), 7u);
}

TEST_F(CoolDown, BackLeavesThePageAsItIs) {
    OpenCounters();
    Click(LineCaption(0));
    Click(Line(7));
    Form8->Image116Click(nullptr);  // the settings page's back leaves this page open
    EXPECT_TRUE(Form8->Panel2->Visible);
    Click(Form8->Image184);
    EXPECT_FALSE(Form8->Panel2->Visible);
    EXPECT_FALSE(Form8->Panel3->Visible);
    EXPECT_EQ(HomePage->Countdowns[0].Line, 7);
    Form8->Image19Click(nullptr);
    EXPECT_EQ(LineNumber(0)->Caption, "7");
}

TEST_F(CoolDown, HoveringMakesCaptionsBoldAndShowsWhatTheOptionsDo) {
    OpenCounters();
    struct Case {
        vcl::TControl* over;
        vcl::TLabel* bold;
        vcl::TImage* shown;
        int top;
    } cases[] = {
        {Form8->Label71, Form8->Label71, Form8->Image189, 0},
        {Form8->Image195, Form8->Label82, Form8->Image189, 208},
        {Form8->Label86, Form8->Label86, Form8->Image188, 456},
        {Form8->Image194, Form8->Label74, Form8->Image188, 32},
        {Form8->Label76, Form8->Label76, nullptr, 0},
        {Form8->Label88, Form8->Label88, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        testsupport::Enter(c.over);
        EXPECT_EQ(c.bold->Font->Style, vcl::fsBold);
        if (c.shown) {
            EXPECT_TRUE(c.shown->Visible);
            EXPECT_EQ(c.shown->Left, 464);
            EXPECT_EQ(c.shown->Top, c.top);
        }
        testsupport::Leave(c.over);
        EXPECT_EQ(c.bold->Font->Style, 0);
        if (c.shown) EXPECT_FALSE(c.shown->Visible);
    }
    EXPECT_EQ(File(Form8->Image184), DevicePicture("TOP-ICON-back-1.png"));
    testsupport::Enter(Form8->Image184);
    EXPECT_EQ(File(Form8->Image184), DevicePicture("arroww.bmp"));
    testsupport::Leave(Form8->Image184);
    EXPECT_EQ(File(Form8->Image184), DevicePicture("arrow.bmp"));
}

}  // namespace
