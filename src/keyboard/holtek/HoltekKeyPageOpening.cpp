// The holtek keyboard's page as the window opens it for a keyboard and hands
// it the keyboard's profile reports.
#include "keyboard/holtek/HoltekKeyPage.h"
#include "pages/contracts/HoltekProfilesMark.h"
#include "shell/Startup.h"

// Opened from home, the page starts on its PROFILES view.
void THoltekKeyPage::TakeDevice(int slot, const std::string& model) {
    DeviceSlot = slot;
    ModelName = model;
    ModelCaption->Caption = model;
    ProfilesTab->Font->Color = vcl::TColor(0x6CEC);
    SettingsTab->Font->Color = vcl::clGray;
    MacroTab->Font->Color = vcl::clGray;
    for (vcl::TImage* tab : {ProfileTab0, ProfileTab1, ProfileTab2, ProfileTab3, ProfileTab4, ProfileTab5})
        tab->Visible = true;
    for (vcl::TLabel* key : {Tile0Caption, Tile1Caption, Tile2Caption, Tile3Caption, Tile4Caption, Tile5Caption,
                             Tile6Caption, Tile7Caption, Tile8Caption, Tile0SecondCaption, Tile1SecondCaption,
                             Tile2SecondCaption, Tile3SecondCaption, Tile4SecondCaption, Tile5SecondCaption,
                             Tile6SecondCaption, Tile7SecondCaption, Tile8SecondCaption})
        key->Visible = true;
    ProfileSettingsTile->Visible = false;
    MemorySettingsTile->Visible = false;
    ProfileSettingsCaption->Visible = false;
    Breadcrumb->Caption = shell::LanguageIni().ReadString("title", "2", "PROFILES") + "\\...";
    // The profile tabs are drawn afresh once the page shows.
    if (shell::HoltekProfilesMark* mark = shell::HoltekProfiles()) mark->MarkHoltekProfiles(true);
}

void THoltekKeyPage::TakeProfile(int profile) {
    ActiveProfile = profile;
    for (vcl::TImage* key : {Tile0Icon, Tile1Icon, Tile2Icon, Tile3Icon, Tile4Icon, Tile5Icon, Tile6Icon, Tile7Icon,
                             Tile8Icon})
        key->Picture->Clear();
    UpdateProfileTabs();
    ShowKeyTiles();
}
