#include "shell/app/Unit14.h"

#include "device/CommandMouseLink.h"
#include "mouse/core/MousePageData.h"
#include "pages/Pages.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/input/qt/RawInputWindow.h"
#include "shell/Startup.h"
#include "shell/app/BackButtonRouting.h"
#include "shell/app/BusyIndicator.h"

TForm14* Form14 = nullptr;

namespace {

// The countdown and display commands belong to the command models' dialect;
// a memory-image mouse (or one the detection could not name) would read
// them as requests of its own family, so they go to command models only.
bool TakesCountdownCommands(int mouse) {
    if (mouse < 0 || mouse >= home::MaxDevices) return false;
    const std::string& model = Form7->Devices[mouse].ModelName;
    return !model.empty() && !mouse::IsMemoryImageModel(model);
}

bool ParameterPanelOpen() { return Form2 && Form2->Panel3->Visible; }

}  // namespace

TForm14::TForm14(vcl::TComponent* owner) : TForm(owner) {
    using namespace vcl;
    Caption = "Form14";
    PopupMenu1 = new TPopupMenu(this);
    Open1 = new TMenuItem(this);
    Open1->Caption = "Open";
    Open1->OnClick = Method(this, &TForm14::Open1Click);
    Exit1 = new TMenuItem(this);
    Exit1->Caption = "Exit";
    Exit1->OnClick = Method(this, &TForm14::Exit1Click);
    PopupMenu1->Items->Add(Open1);
    PopupMenu1->Items->Add(Exit1);
    TrayIcon1 = new TTrayIcon(this);
    TrayIcon1->Hint = "KAVRO";
    TrayIcon1->PopupMenu = PopupMenu1;
    TrayIcon1->OnRestore = Method(this, &TForm14::TrayIcon1Restore);
    TrayIcon1->OnMinimize = Method(this, &TForm14::TrayIcon1Minimize);
    TrayIcon1->Visible = true;
    Timer2 = new TTimer(this);
    Timer2->Enabled = false;
    Timer2->Interval = 1;
    Timer2->OnTimer = Method(this, &TForm14::Timer2Timer);
    OnCreate = Method(this, &TForm14::FormCreate);
}

void TForm14::FormCreate(vcl::TObject*) {
    DoubleBuffered = true;
    Width = 0;
    Height = 0;
    vcl::Screen->Cursors[4] = vcl::LoadCursorFromFile(platform::ExeDir() + "cursor.cur");
    Cursor = 4;
    RegisterRawInput();
    Timer2->Enabled = true;
}

void TForm14::Timer2Timer(vcl::TObject*) {
    Timer2->Enabled = false;
    Label5Click(this);
}

void TForm14::Label5Click(vcl::TObject*) {
    Hide();
    Form7->Show();
    Form7->Timer1->Interval = 10;
    Form7->Timer1->Enabled = true;
}

void TForm14::TrayIcon1Restore(vcl::TObject*) { Form7->ShowCurrentPage(); }

// The tray icon takes the program off the task bar when it minimises; the
// pages share one window here, which the icon's Minimize already hides, so
// there is no separate application window to bring back.
void TForm14::TrayIcon1Minimize(vcl::TObject*) {}

void TForm14::Open1Click(vcl::TObject*) {
    if (ParameterPanelOpen()) return;
    if (Form7->RedetectRequested) Form7->CurrentPage = 7;
    Form7->ShowCurrentPage();
    if (Form7->RedetectRequested) Form7->Timer1->Enabled = true;
}

void TForm14::Exit1Click(vcl::TObject*) {
    if (ParameterPanelOpen()) return;
    if (Form7->CountdownEnabled[0] || Form7->CountdownEnabled[1] || Form7->CountdownEnabled[2]) {
        if (vcl::MessageBox(this, shell::CountdownCloseQuestion(), "Waring", vcl::MB_YESNO) != vcl::IDYES) return;
    }
    if (Form7->Transmit && TakesCountdownCommands(Form7->CountdownDevice)) {
        Form7->Transmit->SetCountdownMode(Form7->CountdownDevice, 0);
        platform::Sleep(10);
        if (Form7->CountdownNewScreen) Form7->Transmit->SendDisplayCommand(Form7->CountdownDevice, 11);
    }
    // Written only when the user has the file (or an earlier version left
    // it beside the executable); never made.
    const platform::UserFile download = platform::UserFileOf(platform::UserFolder::Settings, "MyMacro\\download.ini");
    if (download.Exists())
        platform::IniFile(download).WriteInteger("downloadlist", "newcount", shell::SecondInstanceCount);
    shell::BusyIndicator::CloseAll();
    vcl::Application->Terminate();
}

void TForm14::RegisterRawInput() { input::RegisterRawInputWindow(this); }

void TForm14::WndProc(vcl::TMessage& message) {
    if (message.Msg == vcl::WM_INPUT) {
        if (const input::RawInputRecord* record = input::GetRawInputData(message.LParam))
            shell::RouteBackButton(*record, this);
    }
    TForm::WndProc(message);
}
