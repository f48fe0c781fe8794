#include "shell/app/TrayWindow.h"

#include "pages/contracts/CoolDownState.h"
#include "pages/contracts/DetectedDevices.h"
#include "pages/contracts/DeviceDetecting.h"
#include "pages/contracts/HostWindow.h"
#include "pages/contracts/ShownPage.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/UserSettings.h"
#include "platform/input/qt/RawInputWindow.h"
#include "shared/devices/ModelTable.h"
#include "shell/DeviceDrivers.h"
#include "shell/FileNotices.h"
#include "shell/Startup.h"
#include "shell/app/BackButtonRouting.h"
#include "shell/app/BusyIndicator.h"

TTrayWindow* TrayWindow = nullptr;

namespace {

// Posted to the tray window when a settings file could not be written: the
// user is told once the handler that wrote has returned.
constexpr unsigned MsgTellUnsavedSettings = vcl::WM_USER + 1;

// The countdown's mouse, when the detection named it and its model takes
// the countdown commands.
bool TakesCountdownCommands(const shell::DetectedDevices& detected, int mouse) {
    return devices::ModelNamed(detected.ModelAt(mouse)).mouse.countdownCommands;  // none outside the table
}

bool PageHoldsTrayMenu() {
    for (pages::ShownPage* page : shell::ShownPages().AllMade())
        if (page->HoldsTrayMenu()) return true;
    return false;
}

}  // namespace

TTrayWindow::TTrayWindow(vcl::TComponent* owner) : TForm(owner) {
    using namespace vcl;
    Caption = "Form14";
    TrayMenu = new TPopupMenu(this);
    OpenItem = new TMenuItem(this);
    OpenItem->Caption = "Open";
    OpenItem->OnClick = Method(this, &TTrayWindow::OpenClick);
    ExitItem = new TMenuItem(this);
    ExitItem->Caption = "Exit";
    ExitItem->OnClick = Method(this, &TTrayWindow::ExitClick);
    TrayMenu->Items->Add(OpenItem);
    TrayMenu->Items->Add(ExitItem);
    TrayIcon = new TTrayIcon(this);
    TrayIcon->Hint = "KAVRO";
    TrayIcon->PopupMenu = TrayMenu;
    TrayIcon->OnRestore = Method(this, &TTrayWindow::TrayIconRestore);
    TrayIcon->OnMinimize = Method(this, &TTrayWindow::TrayIconMinimize);
    TrayIcon->Visible = true;
    HandOverTimer = new TTimer(this);
    HandOverTimer->Enabled = false;
    HandOverTimer->Interval = 1;
    HandOverTimer->OnTimer = Method(this, &TTrayWindow::HandOverTick);
    OnCreate = Method(this, &TTrayWindow::FormCreate);
    OnClose = Method(this, &TTrayWindow::FormClose);
    shell::Pages().Offer<shell::TrayRestoring>(this);
}

TTrayWindow::~TTrayWindow() {
    platform::SetSettingsWriteTeller(nullptr);
    shell::Pages().Withdraw<shell::TrayRestoring>(this);
}

void TTrayWindow::RestoreFromTray() {
    if (TrayIcon->Visible) TrayIcon->Restore();
}

void TTrayWindow::FormCreate(vcl::TObject*) {
    DoubleBuffered = true;
    Width = 0;
    Height = 0;
    vcl::Screen->Cursors[4] = vcl::LoadCursorFromFile(platform::ExeDir() + "cursor.cur");
    Cursor = 4;
    RegisterRawInput();
    // A settings file that cannot be written is said once this run.
    platform::SetSettingsWriteTeller([this](const std::string& file, const std::string& reason) {
        UnsavedSettingsText = shell::UnsavedSettingsMessage(file, reason);
        vcl::PostMessage(this, MsgTellUnsavedSettings, 0, 0);
    });
    HandOverTimer->Enabled = true;
}

void TTrayWindow::HandOverTick(vcl::TObject*) {
    HandOverTimer->Enabled = false;
    // Without its pictures every page is black: the user learns why once,
    // before the first page shows.
    const std::vector<std::string> missing = shell::MissingPictureFolders();
    if (!missing.empty())
        vcl::MessageBox(this, shell::MissingPictureFoldersMessage(missing), "Error", vcl::MB_OK | vcl::MB_ICONERROR);
    ShowHomePage(this);
}

void TTrayWindow::ShowHomePage(vcl::TObject*) {
    Hide();
    if (shell::DeviceDetecting* detection = shell::Detecting()) detection->ShowHomeAndDetect();
}

void TTrayWindow::TrayIconRestore(vcl::TObject*) {
    if (shell::HostWindow* host = shell::Host()) host->ShowPageOnScreen();
}

// The tray icon takes the program off the task bar when it minimises; the
// pages share one window here, which the icon's Minimize already hides, so
// there is no separate application window to bring back.
void TTrayWindow::TrayIconMinimize(vcl::TObject*) {}

void TTrayWindow::OpenClick(vcl::TObject*) {
    if (PageHoldsTrayMenu()) return;
    shell::HostWindow* host = shell::Host();
    if (!host) return;
    if (host->RedetectAsked()) host->SetPageOnScreen(shell::page::Home);
    host->ShowPageOnScreen();
    if (host->RedetectAsked())
        if (shell::DeviceDetecting* detection = shell::Detecting()) detection->ResumeDetection();
}

void TTrayWindow::ExitClick(vcl::TObject*) {
    if (PageHoldsTrayMenu()) return;
    shell::CoolDownState* coolDown = shell::CoolDown();
    if (coolDown && (coolDown->CounterOn(0) || coolDown->CounterOn(1) || coolDown->CounterOn(2))) {
        if (vcl::MessageBox(this, shell::CountdownCloseQuestion(), "Waring", vcl::MB_YESNO) != vcl::IDYES) return;
    }
    const shell::DetectedDevices* devices = shell::Detected();
    if (devices && coolDown && TakesCountdownCommands(*devices, coolDown->CountdownMouse()))
        if (mouse::MouseDriver* mouse = devices->MouseDriverAt(coolDown->CountdownMouse()))
            shell::EndCountdown(*mouse, coolDown->CountdownOnNewScreen());
    // Written only when the user has the file (or an earlier version left
    // it beside the executable); never made.
    const platform::UserFile download = platform::UserFileOf(platform::UserFolder::Settings, "MyMacro\\download.ini");
    if (download.Exists())
        platform::IniFile(download).WriteInteger("downloadlist", "newcount", shell::SecondInstanceCount);
    shell::BusyIndicator::CloseAll();
    vcl::Application->Terminate();
}

// Closing the main window, which the window system's close of the page on
// screen does where the desktop has no notification area, is the Exit: it
// asks what Exit asks and ends the program itself.
void TTrayWindow::FormClose(vcl::TObject*, vcl::TCloseAction& Action) {
    Action = vcl::caNone;
    ExitClick(this);
}

void TTrayWindow::RegisterRawInput() { input::RegisterRawInputWindow(this); }

void TTrayWindow::WndProc(vcl::TMessage& message) {
    if (message.Msg == MsgTellUnsavedSettings) {
        vcl::MessageBox(nullptr, UnsavedSettingsText, "Warning", vcl::MB_OK | vcl::MB_ICONWARNING);
        return;
    }
    if (message.Msg == vcl::WM_INPUT) {
        if (const input::RawInputRecord* record = input::GetRawInputData(message.LParam))
            shell::RouteBackButton(*record, this);
    }
    TForm::WndProc(message);
}
