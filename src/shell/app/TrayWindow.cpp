#include "shell/app/TrayWindow.h"

#include "device/CommandMouseLink.h"
#include "mouse/core/MousePageData.h"
#include "pages/contracts/ShownPage.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/input/qt/RawInputWindow.h"
#include "shell/Startup.h"
#include "shell/app/BackButtonRouting.h"
#include "shell/app/BusyIndicator.h"
#include "shell/app/HomePage.h"

TTrayWindow* TrayWindow = nullptr;

namespace {

// The countdown and display commands belong to the command models' dialect;
// a memory-image mouse (or one the detection could not name) would read
// them as requests of its own family, so they go to command models only.
bool TakesCountdownCommands(int mouse) {
    if (mouse < 0 || mouse >= home::MaxDevices) return false;
    const std::string& model = HomePage->Devices[mouse].ModelName;
    return !model.empty() && !mouse::IsMemoryImageModel(model);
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
}

void TTrayWindow::FormCreate(vcl::TObject*) {
    DoubleBuffered = true;
    Width = 0;
    Height = 0;
    vcl::Screen->Cursors[4] = vcl::LoadCursorFromFile(platform::ExeDir() + "cursor.cur");
    Cursor = 4;
    RegisterRawInput();
    HandOverTimer->Enabled = true;
}

void TTrayWindow::HandOverTick(vcl::TObject*) {
    HandOverTimer->Enabled = false;
    ShowHomePage(this);
}

void TTrayWindow::ShowHomePage(vcl::TObject*) {
    Hide();
    HomePage->Show();
    HomePage->DetectionTimer->Interval = 10;
    HomePage->DetectionTimer->Enabled = true;
}

void TTrayWindow::TrayIconRestore(vcl::TObject*) { HomePage->ShowCurrentPage(); }

// The tray icon takes the program off the task bar when it minimises; the
// pages share one window here, which the icon's Minimize already hides, so
// there is no separate application window to bring back.
void TTrayWindow::TrayIconMinimize(vcl::TObject*) {}

void TTrayWindow::OpenClick(vcl::TObject*) {
    if (PageHoldsTrayMenu()) return;
    if (HomePage->RedetectRequested) HomePage->CurrentPage = 7;
    HomePage->ShowCurrentPage();
    if (HomePage->RedetectRequested) HomePage->DetectionTimer->Enabled = true;
}

void TTrayWindow::ExitClick(vcl::TObject*) {
    if (PageHoldsTrayMenu()) return;
    if (HomePage->CountdownEnabled[0] || HomePage->CountdownEnabled[1] || HomePage->CountdownEnabled[2]) {
        if (vcl::MessageBox(this, shell::CountdownCloseQuestion(), "Waring", vcl::MB_YESNO) != vcl::IDYES) return;
    }
    if (HomePage->MouseDevice && TakesCountdownCommands(HomePage->CountdownDevice)) {
        HomePage->MouseDevice->SetCountdownMode(HomePage->CountdownDevice, 0);
        platform::Sleep(10);
        if (HomePage->CountdownNewScreen) HomePage->MouseDevice->SendDisplayCommand(HomePage->CountdownDevice, 11);
    }
    // Written only when the user has the file (or an earlier version left
    // it beside the executable); never made.
    const platform::UserFile download = platform::UserFileOf(platform::UserFolder::Settings, "MyMacro\\download.ini");
    if (download.Exists())
        platform::IniFile(download).WriteInteger("downloadlist", "newcount", shell::SecondInstanceCount);
    shell::BusyIndicator::CloseAll();
    vcl::Application->Terminate();
}

void TTrayWindow::RegisterRawInput() { input::RegisterRawInputWindow(this); }

void TTrayWindow::WndProc(vcl::TMessage& message) {
    if (message.Msg == vcl::WM_INPUT) {
        if (const input::RawInputRecord* record = input::GetRawInputData(message.LParam))
            shell::RouteBackButton(*record, this);
    }
    TForm::WndProc(message);
}
