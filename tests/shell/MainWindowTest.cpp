// The hidden main window: the start-up hand-over, the tray menu's Open and
// Exit (with a scripted message box and emulated mice), and the back button.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "device/CommandMouseLink.h"
#include "support/AllPages.h"
#include "platform/Paths.h"
#include "platform/hid/Hid.h"
#include "platform/input/qt/RawInputWindow.h"
#include "shell/Startup.h"
#include "controls/HoverImage.h"
#include "shell/app/SingleInstance.h"
#include "shell/DeviceDrivers.h"
#include "shell/app/TrayWindow.h"
#include "sim/CommandMouse.h"
#include "sim/MemoryImageMouse.h"
#include "sim/SimBackend.h"
#include "support/DialogScript.h"
#include "support/NotificationArea.h"
#include "support/ProgramFiles.h"
#include "support/RunningApplication.h"
#include "support/TempDir.h"
#include "support/Ui.h"
#include "support/UserFiles.h"

namespace {

using input::RawInputRecord;

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        exeDir_ = platform::ExeDir();
        std::filesystem::copy_file(exeDir_ + "Devices.ini", dir_ / "Devices.ini");
        testsupport::LinkProgramPictures(dir_);
        platform::SetExeDir(dir_.Dir());
        shell::SecondInstanceCount = 0;
        // Made as the program makes them: the tray window is the main window.
        vcl::Application->CreateForm(TrayWindow);
        ASSERT_EQ(vcl::Application->MainForm(), TrayWindow);
        HomePage = vcl::NewForm<THomePage>();
    }
    void TearDown() override {
        for (vcl::TForm** page :
             {reinterpret_cast<vcl::TForm**>(&TrayWindow), reinterpret_cast<vcl::TForm**>(&HomePage),
              reinterpret_cast<vcl::TForm**>(&ButtonPage), reinterpret_cast<vcl::TForm**>(&MouseSettingsPage),
              reinterpret_cast<vcl::TForm**>(&MouseMacroEditor), reinterpret_cast<vcl::TForm**>(&MouseIconPicker),
              reinterpret_cast<vcl::TForm**>(&HoltekKeyPage), reinterpret_cast<vcl::TForm**>(&KeyboardMacroEditor),
              reinterpret_cast<vcl::TForm**>(&KeyboardIconPicker), reinterpret_cast<vcl::TForm**>(&FlashKeyPage),
              reinterpret_cast<vcl::TForm**>(&FlashSettingsPage)}) {
            delete *page;
            *page = nullptr;
        }
        platform::SetExeDir(exeDir_);
    }

    // A detection that finds the given mouse, named as the home page names it.
    template <class Mouse>
    std::shared_ptr<Mouse> DetectMouse(const char* model) {
        auto mouse = backend_.Add(std::make_shared<Mouse>());
        HomePage->MouseDevice = new device::CommandMouseLink();
        EXPECT_EQ(HomePage->MouseDevice->Transport.DeviceCount, 1);
        HomePage->Devices[0].ModelName = model;
        // The driver the detection makes for the mouse it names.
        HomePage->MouseDrivers.push_back(shell::MakeMouseDriver(model, *HomePage->MouseDevice, 0));
        return mouse;
    }
    size_t RequestsSent() { return backend_.Log().Entries(sim::Op::SetFeature).size(); }

    std::string exeDir_;
    testsupport::TempDir dir_;
    sim::SimBackend backend_;
    hid::ScopedBackend scoped_{backend_};
    testsupport::DialogScript dialogs_;
    testsupport::RunningApplication running_;
};

TEST_F(MainWindowTest, FirstTimerTickHandsOverToTheHomePage) {
    EXPECT_FALSE(TrayWindow->Visible);
    EXPECT_EQ(TrayWindow->TrayIcon->Hint(), "KAVRO");
    EXPECT_TRUE(TrayWindow->TrayIcon->Visible);
    ASSERT_EQ(TrayWindow->TrayMenu->Items->Count(), 2);
    EXPECT_EQ((*TrayWindow->TrayMenu->Items)[0]->Caption, "Open");
    EXPECT_EQ((*TrayWindow->TrayMenu->Items)[1]->Caption, "Exit");
    EXPECT_EQ(input::RawInputWindow(), TrayWindow);
    EXPECT_FALSE(HomePage->Visible);

    ASSERT_TRUE(TrayWindow->HandOverTimer->Tick());
    EXPECT_FALSE(TrayWindow->HandOverTimer->Enabled);
    EXPECT_FALSE(TrayWindow->Visible);
    EXPECT_TRUE(HomePage->Visible);
    EXPECT_TRUE(HomePage->DetectionTimer->Enabled);
    EXPECT_EQ(HomePage->DetectionTimer->Interval(), 10u);
    EXPECT_TRUE(dialogs_.messages.empty());
}

// Picture folders gone from the program's files (a damaged install) are told
// once, by their paths, before the first page shows without its pictures.
TEST_F(MainWindowTest, MissingPictureFoldersAreToldOnceByTheirPathsAtTheHandOver) {
    std::filesystem::remove(dir_ / "Device");
    std::filesystem::remove(dir_ / "ICON2");
    ASSERT_TRUE(TrayWindow->HandOverTimer->Tick());
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0].Text, "These folders of the program's pictures are missing:\n" + dir_.Dir() +
                                             "Device\n" + dir_.Dir() + "ICON2\n"
                                             "The pages show without them until the program is installed again.");
    EXPECT_EQ(dialogs_.messages[0].Caption, "Error");
    EXPECT_TRUE(HomePage->Visible);
}

TEST_F(MainWindowTest, OpenShowsTheCurrentPageAndStartsARequestedDetection) {
    ButtonPage = vcl::NewForm<TButtonPage>();
    ButtonPage->ParameterPanel->Visible = true;  // the mouse page's parameter panel
    TrayWindow->OpenItem->Click();
    EXPECT_FALSE(HomePage->Visible);

    ButtonPage->ParameterPanel->Visible = false;
    TrayWindow->OpenItem->Click();
    EXPECT_TRUE(HomePage->Visible);
    EXPECT_FALSE(HomePage->DetectionTimer->Enabled);

    HomePage->Hide();
    HomePage->CurrentPage = 2;
    HomePage->RedetectRequested = 1;
    TrayWindow->OpenItem->Click();
    EXPECT_EQ(HomePage->CurrentPage, 7);
    EXPECT_TRUE(HomePage->Visible);
    EXPECT_TRUE(HomePage->DetectionTimer->Enabled);
}

TEST_F(MainWindowTest, ExitAsksWhileACounterRunsAndSwitchesTheCountdownOff) {
    auto mouse = DetectMouse<sim::CommandMouse>("VESPRIL");
    HomePage->MouseDevice->SetCountdownMode(0, 1);
    ASSERT_EQ(mouse->Countdown(), 1);
    testsupport::WriteUserSettings("MyMacro/download.ini", "[downloadlist]\nnewcount=7\nother=1\n");
    shell::SecondInstanceCount = 3;
    HomePage->CountdownEnabled[1] = 1;
    HomePage->CountdownNewScreen = 1;
    dir_.Write("Mappingdefault.ini", "[check]\n1=1\n[CDcounterFont]\nCloseHine=Counters stop now\n");
    shell::OpenLanguage(1033);

    // The parameter panel of the mouse page blocks Exit altogether.
    ButtonPage = vcl::NewForm<TButtonPage>();
    ButtonPage->ParameterPanel->Visible = true;
    size_t before = RequestsSent();
    TrayWindow->ExitItem->Click();
    EXPECT_TRUE(dialogs_.messages.empty());
    ButtonPage->ParameterPanel->Visible = false;

    // No keeps the program running and sends nothing.
    dialogs_.Answer(vcl::IDNO);
    TrayWindow->ExitItem->Click();
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0].Text, "Counters stop now");
    EXPECT_EQ(dialogs_.messages[0].Caption, "Waring");
    EXPECT_EQ(dialogs_.messages[0].Flags & 0xF, vcl::MB_YESNO);
    EXPECT_EQ(dialogs_.messages[0].Owner, TrayWindow);
    EXPECT_EQ(RequestsSent(), before);
    EXPECT_EQ(mouse->Countdown(), 1);
    EXPECT_NE(testsupport::ReadUserSettings("MyMacro/download.ini").find("newcount=7"), std::string::npos);
    EXPECT_FALSE(vcl::Application->Terminated());

    // Yes: countdown off, the display cleared, the count written, the end.
    dialogs_.Answer(vcl::IDYES);
    TrayWindow->ExitItem->Click();
    EXPECT_EQ(dialogs_.messages.size(), 2u);
    EXPECT_EQ(mouse->Countdown(), 0);
    EXPECT_EQ(mouse->LastDisplayCommand(), 11);
    EXPECT_EQ(testsupport::ReadUserSettings("MyMacro/download.ini"), "[downloadlist]\nnewcount=3\nother=1\n");
    EXPECT_TRUE(vcl::Application->Terminated());
    shell::OpenLanguage(0);
}

// The window system's close (Alt+F4, a dock's Quit) of the page on screen:
// with a notification area the program goes there; without one it is the
// tray menu's Exit, which asks while a counter runs.
TEST_F(MainWindowTest, TheWindowSystemsCloseIsTheExitWhereThereIsNoNotificationArea) {
    HomePage->CountdownEnabled[1] = 1;
    for (bool area : {true, false}) {
        const testsupport::ScopedNotificationArea scoped(area);
        HomePage->Show();
        if (!area) dialogs_.Answer(vcl::IDNO);
        vcl::Application->HostWindow()->close();
        EXPECT_EQ(dialogs_.messages.size(), area ? 0u : 1u) << area;
        EXPECT_EQ(HomePage->Visible, !area) << area;
        EXPECT_EQ(vcl::Application->HostWindow()->isVisible(), !area) << area;
        EXPECT_FALSE(vcl::Application->Terminated()) << area;
    }
    ASSERT_TRUE(HomePage->Visible);
    dialogs_.Answer(vcl::IDYES);
    vcl::Application->HostWindow()->close();
    EXPECT_EQ(dialogs_.messages.size(), 2u);
    EXPECT_TRUE(vcl::Application->Terminated());
}

TEST_F(MainWindowTest, ExitWithoutCountersSendsOnlyTheCountdownOff) {
    auto mouse = DetectMouse<sim::CommandMouse>("DRAVOLK");
    HomePage->MouseDevice->SetCountdownMode(0, 1);
    TrayWindow->ExitItem->Click();
    EXPECT_TRUE(dialogs_.messages.empty());
    EXPECT_EQ(mouse->Countdown(), 0);
    EXPECT_EQ(mouse->LastDisplayCommand(), -1);
    // The file is written only when it exists.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "MyMacro"));
    EXPECT_FALSE(std::filesystem::exists(testsupport::UserSettingsFile("MyMacro")));
}

TEST_F(MainWindowTest, ExitSendsNoCommandModelRequestToAMemoryImageMouse) {
    DetectMouse<sim::MemoryImageMouse>("CORVANE Q3");
    HomePage->CountdownNewScreen = 1;
    // The file an earlier version kept beside the program is carried into
    // the user's own and left as it was.
    dir_.Write("MyMacro/download.ini", "[downloadlist]\nother=1\n");
    size_t before = RequestsSent();
    TrayWindow->ExitItem->Click();
    EXPECT_EQ(RequestsSent(), before);
    EXPECT_EQ(testsupport::ReadUserSettings("MyMacro/download.ini"), "[downloadlist]\nother=1\nnewcount=0\n");
    EXPECT_EQ(dir_.Read("MyMacro/download.ini"), "[downloadlist]\nother=1\n");
}

// The ways back from the notification area or the task bar.
struct RestoreWay {
    const char* name;
    void (*restore)();
};
const RestoreWay kRestoreWays[] = {
    {"tray double click", [] { TrayWindow->TrayIcon->DblClick(); }},
    {"tray Open", [] { TrayWindow->OpenItem->Click(); }},
    {"second start", [] { vcl::PostMessage(HomePage, shell::MsgRestoreFromTray, 0, 0); testsupport::ProcessPosted(); }},
};

TEST_F(MainWindowTest, AMinimisedWindowComesBackOnItsPageEachWay) {
    QWidget* host = vcl::Application->HostWindow();
    ButtonPage = vcl::NewForm<TButtonPage>();
    for (const RestoreWay& way : kRestoreWays) {
        for (vcl::TForm* page : {static_cast<vcl::TForm*>(HomePage), static_cast<vcl::TForm*>(ButtonPage)}) {
            const std::string row = std::string(way.name) + " / " + page->Caption();
            page->Show();
            HomePage->MinimiseButton->Click();  // the minimise icon is on the home page; pages share the window
            ASSERT_TRUE(host->isMinimized()) << row;
            way.restore();
            EXPECT_TRUE(host->isVisible()) << row;
            EXPECT_FALSE(host->isMinimized()) << row;
            EXPECT_TRUE(page->IsTopPage()) << row;
            page->Hide();
        }
    }
}

// Once the tray window is gone a second start's request finds no icon to
// bring the program back through, and leaves the window as it is.
TEST_F(MainWindowTest, ARestoreRequestAfterTheTrayWindowIsGoneLeavesTheWindowMinimised) {
    QWidget* host = vcl::Application->HostWindow();
    HomePage->Show();
    HomePage->MinimiseButton->Click();
    ASSERT_TRUE(host->isMinimized());
    delete TrayWindow;
    TrayWindow = nullptr;
    vcl::PostMessage(HomePage, shell::MsgRestoreFromTray, 0, 0);
    testsupport::ProcessPosted();
    EXPECT_TRUE(host->isMinimized());
    HomePage->Hide();
}

TEST_F(MainWindowTest, TheWindowIsTitledWithTheProgramOnEveryPage) {
    vcl::Application->Title = shell::kProgramTitle;
    QWidget* host = vcl::Application->HostWindow();
    HomePage->Show();
    EXPECT_EQ(host->windowTitle().toStdString(), "KAVOR MACRO");
    ButtonPage = vcl::NewForm<TButtonPage>();
    ButtonPage->Show();
    HomePage->Hide();
    ASSERT_TRUE(ButtonPage->IsTopPage());
    EXPECT_EQ(host->windowTitle().toStdString(), "KAVOR MACRO");
    ButtonPage->Hide();
}

input::RawInputRecord Mouse(uint16_t flags, int16_t data = 0) { return RawInputRecord::MouseReport(flags, data); }

TEST_F(MainWindowTest, BackButtonReleaseRoutesToTheVisiblePages) {
    MouseMacroEditor = vcl::NewForm<TMouseMacroEditor>();
    MouseIconPicker = vcl::NewForm<TMouseIconPicker>();
    FlashKeyPage = vcl::NewForm<TFlashKeyPage>();
    FlashSettingsPage = vcl::NewForm<TFlashSettingsPage>();
    ButtonPage = vcl::NewForm<TButtonPage>();
    ButtonPage->EditPageOpen = 1;  // hidden on a button's edit view: its back must not run
    MouseMacroEditor->OpenMacroSlot(0);
    MouseMacroEditor->Show();
    MouseIconPicker->Show();
    FlashKeyPage->Show();  // its picker is closed: row 8 is skipped
    FlashSettingsPage->Show();
    FlashSettingsPage->SubPagePanel->Visible = true;

    // A press, another transition with the release, wheel data, keys: nothing.
    const struct {
        const char* name;
        RawInputRecord record;
    } notBack[] = {{"press", Mouse(input::kButton4Down)},
                   {"release with a left press", Mouse(input::kButton4Up | input::kLeftDown)},
                   {"release with wheel data", Mouse(input::kButton4Up, 120)},
                   {"fifth button release", Mouse(input::kButton5Up)},
                   {"key", RawInputRecord::Key(0x1E, 0, 65, 256)}};
    for (const auto& r : notBack) {
        input::DeliverRawInput(r.record);
        EXPECT_TRUE(MouseMacroEditor->Visible) << r.name;
        EXPECT_TRUE(MouseIconPicker->Visible) << r.name;
        EXPECT_TRUE(FlashSettingsPage->SubPagePanel->Visible) << r.name;
    }

    ASSERT_TRUE(MouseIconPicker->Visible);
    input::DeliverRawInput(Mouse(input::kButton4Up));
    EXPECT_FALSE(MouseMacroEditor->Visible) << "the macro editor's back action left it";
    EXPECT_FALSE(MouseIconPicker->Visible) << "the icon picker's back action closed it";
    EXPECT_FALSE(FlashSettingsPage->SubPagePanel->Visible)
        << "the keyboard settings page's back action closed its sub-page";
    EXPECT_EQ(static_cast<int>(ButtonPage->EditPageOpen), 1) << "the hidden button page went back";

    // Once a macro editor has taken the input over, the main window routes
    // nothing: a release the editor captures as an event leaves the keyboard
    // settings page's sub-page open.
    FlashSettingsPage->SubPagePanel->Visible = true;
    MouseMacroEditor->OpenMacroSlot(0);
    MouseMacroEditor->Edit().CaptureMode = 3;  // a button release is the next event
    input::RegisterRawInputWindow(MouseMacroEditor);
    input::DeliverRawInput(Mouse(input::kButton4Up));
    EXPECT_TRUE(FlashSettingsPage->SubPagePanel->Visible) << "the release was routed, not captured";
    EXPECT_EQ(MouseMacroEditor->Edit().List.Texts(), std::vector<std::string>{"Mouse Button Up Thumb  1"});
}

}  // namespace
