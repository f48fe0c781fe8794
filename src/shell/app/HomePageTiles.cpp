// The home page: tiles and selection, tile-page arrows, OK, the window's
// own buttons, web buttons and ShowCurrentPage.
#include "controls/HoverImage.h"
#include "home/DeviceChoice.h"
#include "pages/Pages.h"
#include "shell/Startup.h"
#include "shell/app/HomePage.h"
#include "shell/app/WebAddress.h"

namespace {

using platform::DevicePicture;

}  // namespace

// While the mouse page waits for a new detection, the home page's clicks
// only start it (RetryTimer, then DetectionTimer one second later).
bool THomePage::RetryPending() {
    if (!RedetectRequested) return false;
    RetryTimer->Enabled = true;
    return true;
}

void THomePage::TileClick(int t) {
    if (RetryPending()) return;
    const int d = TilePageMap[TilePage][t];
    if (d >= home::MaxDevices) return;
    const std::string m = Devices[d].ModelName;
    if (m.empty() || m == SelectedModelCaption->Caption()) return;
    Tile(t)->Picture->LoadFromFile(DevicePicture(m + "s.png"));
    for (int i = 0; i < home::TilesPerPage; ++i) {
        const int shown = TilePageMap[TilePage][i];
        if (shown < home::MaxDevices && Devices[shown].ModelName == SelectedModelCaption->Caption()) {
            Tile(i)->Picture->LoadFromFile(DevicePicture(Devices[shown].ModelName + ".png"));
            break;
        }
    }
    SelectedDevice = d;
    SelectedModelCaption->Caption = m;
    ModelBanner->Picture->LoadFromFile(DevicePicture(m + "b.png"));
    ClearLoadedFlags();
}

void THomePage::Tile0Click(vcl::TObject*) { TileClick(0); }
void THomePage::Tile1Click(vcl::TObject*) { TileClick(1); }
void THomePage::Tile2Click(vcl::TObject*) { TileClick(2); }
void THomePage::Tile3Click(vcl::TObject*) { TileClick(3); }
void THomePage::Tile4Click(vcl::TObject*) { TileClick(4); }
void THomePage::Tile5Click(vcl::TObject*) { TileClick(5); }
void THomePage::Tile6Click(vcl::TObject*) { TileClick(6); }
void THomePage::Tile7Click(vcl::TObject*) { TileClick(7); }
void THomePage::Tile8Click(vcl::TObject*) { TileClick(8); }

// A double click has delivered the tile's click already.
void THomePage::TileDblClick(vcl::TObject*) { OkClick(this); }

void THomePage::TilePageDownClick(vcl::TObject*) { TurnTilePage(true); }
void THomePage::TilePageUpClick(vcl::TObject*) { TurnTilePage(false); }

// The selection stays; its tile shows the plain picture after the turn.
void THomePage::TurnTilePage(bool down) {
    home::TileArrows arrows{TilePageUpArrow->Visible, TilePageDot->Visible, TilePageDownArrow->Visible};
    int page = TilePage;
    if (down)
        home::StepDown(page, ExtraTilePages, arrows);
    else
        home::StepUp(page, ExtraTilePages, arrows);
    TilePage = static_cast<uint8_t>(page);
    TilePageUpArrow->Visible = arrows.up;
    TilePageDownArrow->Visible = arrows.down;
    ClearTilePictures();
    for (int t = 0; t < home::TilesPerPage; ++t) PaintDeviceTiles(t);
}

void THomePage::OkClick(vcl::TObject*) {
    if (RetryPending()) return;
    if (SelectedDevice < 0 || SelectedDevice >= home::MaxDevices) {
        vcl::MessageBox(this, NoDeviceText, HintText, vcl::MB_OK);
        return;
    }
    const Struct_Device& e = Devices[SelectedDevice];
    const std::string m = e.ModelName;
    auto remember = [&] { home::RememberChoice(*DeviceSettings, m, SelectedDevice, DeviceTotal); };

    if (m == "N4") {
        CreateKeyboardPages();
        remember();
        FlashKeyPage->Left = Left;
        FlashKeyPage->Top = Top;
        FlashKeyPage->DeviceSlot = e.UnitIndex;
        FlashKeyPage->ModelName = m;
        FlashKeyPage->ModelCaption->Caption = m;
        FlashKeyPage->Show();
        Hide();
        CurrentPage = 9;
        FlashSettingsPage->DeviceSlot = e.UnitIndex;
        FlashSettingsPage->ModelName = m;
        if (!FlashKeyPage->Loaded) FlashKeyPage->LoadStartTimer->Enabled = true;
        return;
    }
    if (m == "CORVANE W3") {
        CreateHoltekPages();
        remember();
        HoltekKeyPage->Left = Left;
        HoltekKeyPage->Top = Top;
        HoltekKeyPage->DeviceSlot = e.UnitIndex;
        HoltekKeyPage->ModelName = m;
        HoltekKeyPage->ModelCaption->Caption = m;
        // the page's PROFILES view
        HoltekKeyPage->ProfilesTab->Font->Color = vcl::TColor(0x6CEC);
        HoltekKeyPage->SettingsTab->Font->Color = vcl::clGray;
        HoltekKeyPage->MacroTab->Font->Color = vcl::clGray;
        for (vcl::TImage* tab : {HoltekKeyPage->ProfileTab0, HoltekKeyPage->ProfileTab1, HoltekKeyPage->ProfileTab2,
                                 HoltekKeyPage->ProfileTab3, HoltekKeyPage->ProfileTab4, HoltekKeyPage->ProfileTab5})
            tab->Visible = true;
        for (vcl::TLabel* key :
             {HoltekKeyPage->Tile0Caption, HoltekKeyPage->Tile1Caption, HoltekKeyPage->Tile2Caption,
              HoltekKeyPage->Tile3Caption, HoltekKeyPage->Tile4Caption, HoltekKeyPage->Tile5Caption,
              HoltekKeyPage->Tile6Caption, HoltekKeyPage->Tile7Caption, HoltekKeyPage->Tile8Caption,
              HoltekKeyPage->Tile0SecondCaption, HoltekKeyPage->Tile1SecondCaption, HoltekKeyPage->Tile2SecondCaption,
              HoltekKeyPage->Tile3SecondCaption, HoltekKeyPage->Tile4SecondCaption, HoltekKeyPage->Tile5SecondCaption,
              HoltekKeyPage->Tile6SecondCaption, HoltekKeyPage->Tile7SecondCaption, HoltekKeyPage->Tile8SecondCaption})
            key->Visible = true;
        HoltekKeyPage->ProfileSettingsTile->Visible = false;
        HoltekKeyPage->MemorySettingsTile->Visible = false;
        HoltekKeyPage->ProfileSettingsCaption->Visible = false;
        HoltekKeyPage->Breadcrumb->Caption = shell::LanguageIni().ReadString("title", "2", "PROFILES") + "\\...";
        CurrentPage = 15;
        HoltekProfilesChanged = 1;
        HoltekKeyPage->Show();
        Hide();
        if (!HoltekKeyPage->Loaded) HoltekKeyPage->LoadTimer->Enabled = true;
        return;
    }
    if (m == "TORQEN" || m == "CORVANE Q3" || m == "DRAVOLK" || m == "VESPRIL") {
        CreateMousePages();
        remember();
        ButtonPage->Left = Left;
        ButtonPage->Top = Top;
        ButtonPage->DeviceSlot = SelectedDevice;
        MouseSettingsPage->DeviceSlot = SelectedDevice;
        ButtonPage->ModelName = m;
        ButtonPage->ModelCaption->Caption = m;
        ButtonPage->Show();
        CurrentPage = 2;
        Hide();
        if (!ButtonPage->Loaded) ButtonPage->LoadTimer->Enabled = true;
        return;
    }
    vcl::MessageBox(this, "Not ready yet!", "Warning", vcl::MB_OK);
}

void THomePage::CloseClick(vcl::TObject*) {
    if (RetryPending()) return;
    vcl::Application->HideToTray(this);
}

void THomePage::MinimiseClick(vcl::TObject*) {
    if (RetryPending()) return;
    vcl::Application->Minimize();
}

void THomePage::WebLogoClick(vcl::TObject*) { shell::OpenWebAddress(shell::WebAddress1); }
void THomePage::ForumClick(vcl::TObject*) { shell::OpenWebAddress(shell::WebAddress2); }

void THomePage::RetryTick(vcl::TObject*) {
    RetryTimer->Enabled = false;
    DetectionTimer->Interval = 1000;
    DetectionTimer->Enabled = true;
}

void THomePage::ShowCurrentPage() {
    vcl::TForm* page = nullptr;
    switch (CurrentPage) {
        case 1: page = MouseMacroEditor; break;
        case 2: page = ButtonPage; break;
        case 3: page = MouseIconPicker; break;
        case 6: page = FlashSettingsPage; break;
        case 7: page = this; break;
        case 8: page = MouseSettingsPage; break;
        case 9: page = FlashKeyPage; break;
        case 10: page = KeyboardMacroEditor; break;
        case 11: page = KeyboardIconPicker; break;
        case 15: page = HoltekKeyPage; break;
        default: break;
    }
    if (!page) return;
    // A minimised page still counts as shown: it comes back all the same.
    if (!page->Visible) page->Show();
    vcl::Application->Restore();
}

void THomePage::OkButtonMouseEnter(vcl::TObject*) {
    OkButton->Font->Color = vcl::clWhite;
    OkButton->Font->Style = vcl::fsBold;
}

void THomePage::OkButtonMouseLeave(vcl::TObject*) {
    OkButton->Font->Color = vcl::clGray;
    OkButton->Font->Style = 0;
}

namespace {

// The hover pictures: the "-1" name; the "-2" name differs only there.
const char* HoverPicture(const THomePage* f, const vcl::TObject* control) {
    if (control == f->CloseButton) return "TOP-ICON-X-";
    if (control == f->MinimiseButton) return "TOP-ICON---";
    if (control == f->SyncButton) return "TOP-ICON-symc-";
    if (control == f->ForumButton) return "TOP-ICON-forum-";
    if (control == f->HomeButton) return "TOP-ICON-home-";
    if (control == f->BackButton) return "TOP-ICON-back-";
    if (control == f->WebLogo) return "KAVRO-WEB-";
    return nullptr;
}

}  // namespace

void THomePage::HoverEnter(vcl::TObject* Sender) {
    if (const char* name = HoverPicture(this, Sender))
        static_cast<vcl::THoverImage*>(Sender)->Picture->LoadFromFile(DevicePicture(std::string(name) + "2.png"));
}

void THomePage::HoverLeave(vcl::TObject* Sender) {
    if (const char* name = HoverPicture(this, Sender))
        static_cast<vcl::THoverImage*>(Sender)->Picture->LoadFromFile(DevicePicture(std::string(name) + "1.png"));
}
