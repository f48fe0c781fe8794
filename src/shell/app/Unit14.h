#pragma once
// The main window: created first, never shown. It carries the tray icon
// with its Open and Exit menu, hands over to the home page once the event
// loop runs, loads the program's cursor, takes the raw keyboard and mouse
// input until a macro editor takes it over (routing the back button), and
// ends the program from the tray menu's Exit.
#include "platform/vcl/Vcl.h"

class TForm14 : public vcl::TForm {
public:
    explicit TForm14(vcl::TComponent* owner);

    vcl::TTrayIcon* TrayIcon1;
    vcl::TPopupMenu* PopupMenu1;
    vcl::TMenuItem* Open1;
    vcl::TMenuItem* Exit1;
    vcl::TTimer* Timer2;

    void FormCreate(vcl::TObject* Sender);
    void Timer2Timer(vcl::TObject* Sender);
    void Label5Click(vcl::TObject* Sender);
    void TrayIcon1Restore(vcl::TObject* Sender);
    void TrayIcon1Minimize(vcl::TObject* Sender);
    void Open1Click(vcl::TObject* Sender);
    void Exit1Click(vcl::TObject* Sender);

    // Aims the generic keyboard and mouse input at this window.
    void RegisterRawInput();
    void WndProc(vcl::TMessage& message) override;
};

extern TForm14* Form14;
