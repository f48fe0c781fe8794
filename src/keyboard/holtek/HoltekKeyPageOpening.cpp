// The holtek keyboard's page as the window opens it for a keyboard, sends it
// out, and hands it the keyboard's profile reports.
#include "keyboard/core/HoltekKeyboardDriver.h"
#include "keyboard/holtek/HoltekKeyPage.h"
#include "pages/contracts/DetectedKeyboards.h"
#include "pages/contracts/HoltekProfilesMark.h"
#include "shell/Startup.h"
#include "shell/app/BusyIndicator.h"

void THoltekKeyPage::TakeDevice(int slot, const std::string& model) {
    if (const shell::DetectedKeyboards* keyboards = shell::Keyboards()) driver_ = keyboards->HoltekKeyboard();
    DeviceSlot = slot;
    ModelName = model;
    ModelCaption->Caption = model;
    Breadcrumb->Caption = shell::LanguageIni().ReadString("title", "2", "PROFILES") + "\\...";
    ForgetPicks();
    EditedProfiles = Profiles;
    ProfileSettingsChanged = false;
    TilePage = 0;
    ShowEnabledProfileTabs();
    ClearTileIcons();
    if (Loaded) {
        LoadTilePictures();
        DrawProfileTabPictures();
        ShowKeyTiles();
    }
    ShowView(KeysView);
    // The profile tabs are drawn afresh once the page shows.
    if (shell::HoltekProfilesMark* mark = shell::HoltekProfiles()) mark->MarkHoltekProfiles(true);
}

void THoltekKeyPage::StartReading() {
    // No control takes a click until the keyboard is read.
    Enabled = false;
    LoadTimer->Enabled = true;
}

void THoltekKeyPage::Leave() {
    if (LoadTimer->Enabled || FunctionUploadTimer->Enabled || LoadBusy) {
        StopLoad();
        Loaded = false;
    }
    // A reset asked for but not begun is not begun.
    for (vcl::TTimer* t : {ProfileResetTimer, GridArrowTimer, SaveFlashTimer}) t->Enabled = false;
    SaveFlash->Height = 0;
    Enabled = true;
    cleaning_ = false;
    ForgetPicks();
    EditedProfiles = Profiles;
    ProfileSettingsChanged = false;
    TilePage = 0;
    ShowEnabledProfileTabs();
    ShowView(KeysView);
    Hide();
}

void THoltekKeyPage::TakeProfile(int profile) {
    ActiveProfile = profile;
    ClearTileIcons();
    UpdateProfileTabs();
    ShowKeyTiles();
}
