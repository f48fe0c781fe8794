// The home page: tiles and selection, tile-page arrows, OK, the window's
// own buttons, web buttons and ShowCurrentPage.
#include "controls/HoverImage.h"
#include "home/DeviceChoice.h"
#include "shared/devices/ModelTable.h"
#include "shell/Startup.h"
#include "shell/app/HomePage.h"
#include "pages/contracts/PageForms.h"
#include "shell/app/WebAddress.h"

namespace {

using platform::DevicePicture;

}  // namespace

// While the mouse page waits for a new detection, the home page's clicks
// only start it (RetryTimer, then DetectionTimer one second later).
bool THomePage::RetryPending() {
    // The flag is only read here, so while it stays set every click that asks is swallowed:
    // callers must return at once on true.
    if (!RedetectRequested) return false;
    RetryTimer->Enabled = true;
    return true;
}

// The nine tile handlers end up here with their position; the slot in Devices comes from the map
// of the current tile page, so the same tile means another device after a page turn.
void THomePage::TileClick(int t) {
    if (RetryPending()) return;
    const int d = TilePageMap[TilePage][t];
    // A map entry of MaxDevices or more stands for a tile without a device; the test must come
    // before Devices is indexed.
    if (d >= home::MaxDevices) return;
    const std::string m = Devices[d].ModelName;
    // A second click on the model already selected stops here, so it reloads no picture and leaves
    // the loaded flags alone.
    if (m.empty() || m == SelectedModelCaption->Caption()) return;
    // Picture files are named by model and suffix: for a model "X", "Xs.png" is the selected tile,
    // "X.png" the plain one and "Xb.png" the banner.
    Tile(t)->Picture->LoadFromFile(DevicePicture(m + "s.png"));
    // The caption still names the previous model, which is how its tile is found and set back to
    // plain; this loop must therefore run before the caption changes. If that model is on another
    // tile page, nothing matches and nothing needs resetting.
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
    // The step works on copies of the page number and the arrows' visibility; afterwards the page,
    // the up arrow and the down arrow are written back, while the dot is only passed in.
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
    // A slot outside 0 to MaxDevices - 1 means no selection; this also guards the array access
    // below.
    if (SelectedDevice < 0 || SelectedDevice >= home::MaxDevices) {
        vcl::MessageBox(this, NoDeviceText, HintText, vcl::MB_OK);
        return;
    }
    const Struct_Device& e = Devices[SelectedDevice];
    const std::string m = e.ModelName;

    // Keyboard pages are given the device's UnitIndex, mouse pages its slot in Devices. With slot
    // 3 selected and a UnitIndex of 1, a keyboard page takes 1 and a mouse page takes 3.
    switch (devices::ModelNamed(m).opens) {
        case devices::Opens::FlashKeyboardPages:
            OpenDevicePage(shell::page::FlashKeys, shell::page::FlashSettings, e.UnitIndex, m);
            return;
        case devices::Opens::HoltekKeyboardPage: OpenDevicePage(shell::page::HoltekKeys, 0, e.UnitIndex, m); return;
        case devices::Opens::MousePages:
            OpenDevicePage(shell::page::MouseButtons, shell::page::MouseSettings, SelectedDevice, m);
            return;
        // Only this case reaches the message below; the others return once their page is opened.
        case devices::Opens::Nothing: break;
    }
    vcl::MessageBox(this, "Not ready yet!", "Warning", vcl::MB_OK);
}

// The family's first page in the window's place, for the device in `slot`;
// `second`, when not 0, is the family page that takes the device too.
void THomePage::OpenDevicePage(int number, int second, int slot, const std::string& model) {
    // Without the page, nothing is remembered and the home page stays as it is.
    pages::ShownPage* page = shell::ShownPages().Find(number);
    if (!page) return;
    // The choice is stored by SelectedDevice, not by slot, which for keyboards is a different
    // number.
    home::RememberChoice(*DeviceSettings, model, SelectedDevice, DeviceTotal);
    vcl::TForm* form = shell::FormOf(page);
    form->Left = Left;
    form->Top = Top;
    // The page gets its device before it is shown and before reading starts, so neither runs with
    // the previous device.
    page->TakeDevice(slot, model);
    if (pages::ShownPage* other = second ? shell::ShownPages().Find(second) : nullptr) other->TakeDevice(slot, model);
    // ShowCurrentPage goes by this number, so a later restore brings back the device page rather
    // than the hidden home page.
    CurrentPage = static_cast<uint8_t>(number);
    form->Show();
    Hide();
    // A page that has already read is not made to read again on reopening.
    if (!page->HasRead()) page->StartReading();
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
    // Switched off first so that one request gives one tick; otherwise the timer would keep firing
    // and restarting the detection.
    RetryTimer->Enabled = false;
    DetectionTimer->Interval = 1000;
    DetectionTimer->Enabled = true;
}

void THomePage::ShowCurrentPage() {
    // Home is this very form and needs no lookup; for other numbers, a page that is not made gives
    // null, and the return below then leaves the application unrestored.
    vcl::TForm* page = CurrentPage == shell::page::Home ? this : shell::FormOf(shell::ShownPages().Made(CurrentPage));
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
    // Each name ends in the dash before the digit, so the close button's hover file is
    // "TOP-ICON-X-2.png". In the minimise name the middle dash is part of the name itself.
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
    // The cast is unchecked: it relies on HoverPicture naming only THoverImage controls, so a
    // control of another type must not be added there. Senders it does not know are ignored.
    if (const char* name = HoverPicture(this, Sender))
        static_cast<vcl::THoverImage*>(Sender)->Picture->LoadFromFile(DevicePicture(std::string(name) + "2.png"));
}

void THomePage::HoverLeave(vcl::TObject* Sender) {
    if (const char* name = HoverPicture(this, Sender))
        static_cast<vcl::THoverImage*>(Sender)->Picture->LoadFromFile(DevicePicture(std::string(name) + "1.png"));
}
