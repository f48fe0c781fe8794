/*
 * Builds a plain black home page and answers the window messages that bring the program back on
 * screen. Showing it records 7 as the current page, and a restore goes through the tray icon on
 * Form14 when that icon is visible.
 */
#include "pages/stubs/StubHome.h"

#include "shell/Startup.h"
#include "shell/app/SingleInstance.h"
#include "shell/app/Unit14.h"

TForm7* Form7 = nullptr;

TForm7::TForm7(vcl::TComponent* owner) : TForm(owner) {
    using namespace vcl;
    SetBounds(0, 0, 680, 842);
    Color = clBlack;
    Position = poScreenCenter;
    Label1 = new TLabel(this);
    Label1->SetBounds(0, 380, 680, 60);
    Label1->Caption = "KAVRO";
    Label1->Font->Color = RGB(236, 108, 0);
    Label1->Font->Size = 32;
    Label1->Alignment = taCenter;
    Timer1 = new TTimer(this);
    Timer1->Enabled = false;
    Timer1->Interval = 10;
    Timer1->OnTimer = Method(this, &TForm7::Timer1Timer);
    OnShow = Method(this, &TForm7::FormShow);
}

void TForm7::FormShow(vcl::TObject*) { CurrentPage = 7; }

void TForm7::Timer1Timer(vcl::TObject*) {
    // Stopped first, so each enabling gives one tick.
    Timer1->Enabled = false;
    RedetectRequested = 0;
}

void TForm7::ShowCurrentPage() { Show(); }

void TForm7::WndProc(vcl::TMessage& message) {
    if (message.Msg == shell::MsgRestoreFromTray && Form14 && Form14->TrayIcon1->Visible) Form14->TrayIcon1->Restore();
    if (message.Msg == shell::MsgSecondInstance) {
        // A page already on screen skips the tray restore but is still counted and brought to the
        // front.
        if (!Visible && Form14 && Form14->TrayIcon1->Visible) Form14->TrayIcon1->Restore();
        ++shell::SecondInstanceCount;
        vcl::Application->BringToFront();
    }
    TForm::WndProc(message);
}
