#pragma once
// The tray window: the program's main window, made first and never shown. It
// carries the tray icon with its Open and Exit menu (and brings the program
// back through it when asked, TrayRestoring), shows the home page once
// the event loop runs (HandOverTimer), loads the program's cursor, takes the
// raw keyboard and mouse input until a macro editor takes it over (routing
// the back button), tells of a settings file that could not be written,
// and ends the program from the tray menu's Exit, or when it is closed (the
// window system's close where the desktop has no notification area).
#include <string>

#include "pages/contracts/TrayRestoring.h"
#include "platform/vcl/Vcl.h"

class TTrayWindow : public vcl::TForm, public shell::TrayRestoring {
public:
    explicit TTrayWindow(vcl::TComponent* owner);
    ~TTrayWindow() override;

    void RestoreFromTray() override;

    vcl::TTrayIcon* TrayIcon;
    vcl::TPopupMenu* TrayMenu;
    vcl::TMenuItem* OpenItem;
    vcl::TMenuItem* ExitItem;
    vcl::TTimer* HandOverTimer;
    std::string UnsavedSettingsText;  // what the next MessageBox about settings says

    void FormCreate(vcl::TObject* Sender);
    void HandOverTick(vcl::TObject* Sender);
    void ShowHomePage(vcl::TObject* Sender);
    void TrayIconRestore(vcl::TObject* Sender);
    void TrayIconMinimize(vcl::TObject* Sender);
    void OpenClick(vcl::TObject* Sender);
    void ExitClick(vcl::TObject* Sender);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);

    // Aims the generic keyboard and mouse input at this window.
    void RegisterRawInput();
    void WndProc(vcl::TMessage& message) override;
};

extern TTrayWindow* TrayWindow;
