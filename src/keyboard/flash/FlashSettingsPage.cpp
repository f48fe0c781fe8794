// The keyboard settings page: construction, the pictures stored with the
// page, navigation and the hover looks.
#include "keyboard/flash/FlashSettingsPage.h"

#include <QImage>
#include <QPainter>

#include "controls/HoverImage.h"
#include "keyboard/PageLooks.h"
#include "pages/DeviceFailure.h"
#include "pages/contracts/HostWindow.h"
#include "pages/contracts/FlashKeysOpening.h"
#include "pages/contracts/PageRegistry.h"
#include "shared/devices/ModelTable.h"
#include "shell/Startup.h"
#include "shell/app/BusyIndicator.h"
#include "shell/app/WebAddress.h"

// The constructor does not set this pointer, so it can still be null while a page already exists.
TFlashSettingsPage* FlashSettingsPage = nullptr;

using kbpages::DevicePicture;
using kbpages::SetPicture;

namespace {

// Marks the tab of the page on screen and fills the Clean Memory bar.
constexpr vcl::TColor ActiveColour = vcl::RGB(236, 108, 0);
// HoverLeave puts captions back to this colour, so a caption that lights up under the mouse has to
// be created in it as well.
constexpr vcl::TColor InactiveColour = vcl::RGB(128, 128, 128);

// A disabled profile's picture is covered by a dark hatch.
QImage DisabledOverlay() {
    // The alpha channel is needed because the profile's picture has to show through: black at 170
    // of 255 lets about a third of it pass.
    QImage image(110, 110, QImage::Format_ARGB32);
    image.fill(QColor(0, 0, 0, 170));
    QPainter p(&image);
    p.setPen(QPen(QColor(90, 90, 90, 200), 2));
    // The strokes rise from the bottom edge to the top edge at 45 degrees. Starting at d = -110
    // covers the upper left half too: the first line only touches the corner (0, 0), and the last,
    // d = 100, cuts the lower right corner.
    for (int d = -110; d < 110; d += 14) p.drawLine(d, 110, d + 110, 0);
    return image;
}

QImage SwitchBackground() {
    QImage image(110, 30, QImage::Format_ARGB32);
    // A new QImage has undefined pixels. Clearing them keeps the corners outside the rounded
    // rectangle see-through.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(QColor(34, 34, 34));
    // The half-pixel offset centres the one-pixel outline on pixel rows, so it runs from 0.5 to
    // 109.5 and no side is cut off by the 110 x 30 image.
    p.drawRoundedRect(QRectF(0.5, 0.5, 109, 29), 8, 8);
    return image;
}

// Left edges of the five profile columns, 130 apart: 110 for the picture and a gap of 20. The last
// column ends at 655, which leaves the same margin of 25 on both sides of the 680 wide page.
constexpr int ProfileLefts[5] = {25, 155, 285, 415, 545};
// The sub-pages' pictures and what follows them stand below the rule their
// backgrounds draw, which so runs whole.
constexpr int PicturesTop = 150;

}  // namespace

// Builds every control in code. The texts and most pictures come later: FormCreate loads what is
// the same for all models, ShowView and the load what depends on the model.
TFlashSettingsPage::TFlashSettingsPage(vcl::TComponent* owner) : TForm(owner), ShownPage(6) {
    shell::Pages().Offer<pages::FlashSettingsReports>(this);
    using namespace vcl;
    Caption = "Form6";
    SetBounds(0, 0, 680, 842);
    Color = clBlack;
    TransparentColor = true;
    TransparentColorValue = clFuchsia;

    Background = new TImage(this);
    Background->SetBounds(0, 0, 680, 842);
    Background->OnMouseDown = Method(this, &TFlashSettingsPage::BackgroundMouseDown);

    // Makes a title bar picture button without a picture. FormCreate gives each one its normal
    // look by calling HoverLeave on it.
    auto hoverButton = [this](int x, int y, int w, int h) {
        THoverImage* b = new THoverImage(this);
        b->SetBounds(x, y, w, h);
        b->Transparent = true;
        b->OnMouseEnter = Method(this, &TFlashSettingsPage::HoverEnter);
        b->OnMouseLeave = Method(this, &TFlashSettingsPage::HoverLeave);
        return b;
    };
    BackButton = hoverButton(64, 4, 19, 19);
    BackButton->OnClick = Method(this, &TFlashSettingsPage::BackClick);
    HomeButton = hoverButton(92, 4, 19, 19);
    HomeButton->OnClick = Method(this, &TFlashSettingsPage::HomeClick);
    MinimiseButton = hoverButton(561, 4, 19, 19);
    MinimiseButton->OnClick = Method(this, &TFlashSettingsPage::MinimiseClick);
    CloseButton = hoverButton(594, 4, 19, 19);
    CloseButton->OnClick = Method(this, &TFlashSettingsPage::CloseClick);
    WebLogo = hoverButton(31, 40, 223, 59);
    WebLogo->OnClick = Method(this, &TFlashSettingsPage::WebLogoClick);
    ForumButton = hoverButton(593, 77, 24, 24);
    ForumButton->OnClick = Method(this, &TFlashSettingsPage::ForumClick);
    SyncButton = hoverButton(634, 77, 24, 24);
    ModelBanner = new TImage(this);
    ModelBanner->SetBounds(256, 40, 152, 59);
    ModelBanner->Transparent = true;

    // Makes a caption owned by the page but placed in parent, whose corner x and y count from.
    // With hover set, the caption takes part in HoverEnter and HoverLeave; unless Underlines names
    // it, leaving it turns it InactiveColour and plain, whatever colour is passed here.
    auto label = [this](TWinControl* parent, int x, int y, int w, int h, TColor colour, bool hover) {
        TLabel* l = new TLabel(this);
        l->Parent = parent;
        l->SetBounds(x, y, w, h);
        l->Transparent = true;
        l->Alignment = taCenter;
        l->Layout = tlCenter;
        l->Font->Name = "Tahoma";
        // A negative height asks for the size of the characters themselves, without the font's
        // internal leading.
        l->Font->Height = -15;
        l->Font->Color = colour;
        if (hover) {
            l->OnMouseEnter = Method(this, &TFlashSettingsPage::HoverEnter);
            l->OnMouseLeave = Method(this, &TFlashSettingsPage::HoverLeave);
        }
        return l;
    };
    ModelCaption = label(this, 420, 60, 150, 22, clWhite, false);
    Breadcrumb = label(this, 31, 108, 250, 24, InactiveColour, false);
    Breadcrumb->Alignment = taLeftJustify;
    // The caption lies over the background and would swallow the mouse press, so it starts the
    // window move itself.
    Breadcrumb->OnMouseDown = Method(this, &TFlashSettingsPage::BackgroundMouseDown);
    ProfilesTab = label(this, kbpages::ProfilesTabLeft, 108, 85, 24, InactiveColour, true);
    ProfilesTab->OnClick = Method(this, &TFlashSettingsPage::ProfilesTabClick);
    MacroTab = label(this, kbpages::MacroTabLeft, 108, 65, 24, InactiveColour, true);
    MacroTab->Caption = "MACRO";
    MacroTab->OnClick = Method(this, &TFlashSettingsPage::MacroTabClick);
    SettingsTab = label(this, kbpages::SettingsTabLeft, 108, 85, 24, ActiveColour, true);
    SettingsTab->Font->Style = fsBold;

    ProfileSettingsTile = new TImage(this);
    ProfileSettingsTile->SetBounds(31, 164, 200, 200);
    ProfileSettingsTile->OnClick = Method(this, &TFlashSettingsPage::ProfileSettingsTileClick);
    ProfileSettingsCaption = label(this, 31, 366, 200, 22, clWhite, false);
    MemorySettingsTile = new TImage(this);
    MemorySettingsTile->SetBounds(240, 164, 200, 200);
    MemorySettingsTile->OnClick = Method(this, &TFlashSettingsPage::MemorySettingsTileClick);
    MemorySettingsCaption = label(this, 240, 366, 200, 22, clWhite, false);

    // The sub-pages lie over the tiles.
    SubPagePanel = new TPanel(this);
    // The children's coordinates count from this panel's corner: PicturesTop, 150, is 310 on the
    // page, and the button row at 620 is 780.
    SubPagePanel->SetBounds(0, 160, 680, 662);
    SubPagePanel->Color = clBlack;
    SubPagePanel->Visible = false;
    SubPageBackground = new TImage(SubPagePanel);
    SubPageBackground->SetBounds(0, 0, 680, 662);
    for (int p = 0; p < 5; ++p) {
        ProfilePicture[p] = new TImage(SubPagePanel);
        ProfilePicture[p]->SetBounds(ProfileLefts[p], PicturesTop, 110, 110);
        // Created after the picture at the same place, so that the hatch lies on top of it. The
        // switch caption follows its background for the same reason.
        ProfileOverlay[p] = new TImage(SubPagePanel);
        ProfileOverlay[p]->SetBounds(ProfileLefts[p], PicturesTop, 110, 110);
        SwitchBack[p] = new TImage(SubPagePanel);
        SwitchBack[p]->SetBounds(ProfileLefts[p], PicturesTop + 125, 110, 30);
        ProfileSwitch[p] = label(SubPagePanel, ProfileLefts[p], PicturesTop + 125, 110, 30, clWhite, true);
        // ProfileSwitchClick reads the profile number back from the tag. It counts from 1, while
        // the arrays here count from 0.
        ProfileSwitch[p]->Tag = p + 1;
        ProfileSwitch[p]->OnClick = Method(this, &TFlashSettingsPage::ProfileSwitchClick);
    }
    LedSwitchBack = new TImage(SubPagePanel);
    LedSwitchBack->SetBounds(25, PicturesTop + 195, 110, 30);
    LedSwitch = label(SubPagePanel, 25, PicturesTop + 195, 110, 30, clWhite, false);
    LedSwitch->OnClick = Method(this, &TFlashSettingsPage::LedSwitchClick);
    LedSwitchCaption = label(SubPagePanel, 145, PicturesTop + 195, 300, 30, clWhite, false);
    LedSwitchCaption->Alignment = taLeftJustify;
    LedSwitchCaption->Caption = "All profile's led";
    LedSwitchCaption->OnClick = Method(this, &TFlashSettingsPage::LedSwitchClick);
    MemoryPicture = new TImage(SubPagePanel);
    MemoryPicture->SetBounds(240, PicturesTop, 200, 200);
    CleanMemoryButton = label(SubPagePanel, 190, PicturesTop + 215, 300, 30, vcl::clWhite, false);
    CleanMemoryButton->OnClick = Method(this, &TFlashSettingsPage::CleanMemoryClick);
    CleanMemoryHint = label(SubPagePanel, 90, PicturesTop + 255, 500, 30, InactiveColour, false);
    SaveButton = label(SubPagePanel, 31, 620, 200, 25, InactiveColour, true);
    SaveButton->OnClick = Method(this, &TFlashSettingsPage::SaveClick);
    DefaultButton = label(SubPagePanel, 240, 620, 200, 25, InactiveColour, true);
    DefaultButton->OnClick = Method(this, &TFlashSettingsPage::DefaultClick);
    SubPageBackButton = label(SubPagePanel, 449, 620, 200, 25, InactiveColour, true);
    SubPageBackButton->Caption = "BACK";
    SubPageBackButton->OnClick = Method(this, &TFlashSettingsPage::SubPageBackClick);
    CleanProgress = new TProgressBar(SubPagePanel);
    CleanProgress->SetBounds(620, PicturesTop, 20, 400);
    CleanProgress->Orientation = pbVertical;
    CleanProgress->BarColor = ActiveColour;
    CleanProgress->Visible = false;

    // Timers are created stopped, since an enabled one would start an exchange with the keyboard
    // before the page is opened.
    auto timer = [this](unsigned interval, void (TFlashSettingsPage::*handler)(TObject*)) {
        TTimer* t = new TTimer(this);
        t->Enabled = false;
        t->Interval = interval;
        t->OnTimer = Method(this, handler);
        return t;
    };
    // Fires once per opening: LoadTick switches it off first thing.
    LoadTimer = timer(100, &TFlashSettingsPage::LoadTick);
    // ProfileWaitTick gives up at its 21st tick, so the page waits about 10.5 seconds at most for
    // the keyboard to name its profile.
    ProfileWaitTimer = timer(500, &TFlashSettingsPage::ProfileWaitTick);
    CleanMemoryTimer = timer(50, &TFlashSettingsPage::CleanMemoryTick);

    OnCreate = Method(this, &TFlashSettingsPage::FormCreate);
    OnShow = Method(this, &TFlashSettingsPage::FormShow);
    // Has to follow the creation of all controls, because the table takes their pointers as they
    // are at this moment.
    BuildViewTable();
    ShowView(TilesView);
    // Offered last: OpenFlashSettings and ShowProfileColour use the controls and the view table
    // straight away.
    shell::Pages().Offer<FlashSettingsOpening>(this);
    shell::Pages().Offer<FlashProfileColourShowing>(this);
}

// Tells the view table which controls belong to which view. A condition given with an entry is a
// further demand, so a change in what it reads reaches the screen only with another ShowView.
void TFlashSettingsPage::BuildViewTable() {
    using pages::Bit;
    const pages::ViewSet tiles = Bit(TilesView), profiles = Bit(ProfileSettingsView),
                         memory = Bit(MemorySettingsView), subPages = profiles | memory;
    views_.Add({Background, ModelBanner, ModelCaption, ProfilesTab, MacroTab, SettingsTab, Breadcrumb, CloseButton,
                MinimiseButton, HomeButton, BackButton, WebLogo, ForumButton, SyncButton},
               pages::EveryView);
    views_.Add({ProfileSettingsTile, ProfileSettingsCaption}, tiles, pages::EveryFamily,
               [this] { return HasProfileSettings(); });
    views_.Add({MemorySettingsTile, MemorySettingsCaption}, tiles);
    views_.Add({SubPagePanel, SubPageBackground, SubPageBackButton}, subPages);
    for (int p = 0; p < 5; ++p) {
        views_.Add({ProfilePicture[p], ProfileSwitch[p], SwitchBack[p]}, profiles);
        // The index is captured by value because the condition is called long after this loop has
        // ended. SwitchProfile calls ShowView again after a flip so that the hatch follows the new
        // state.
        views_.Add({ProfileOverlay[p]}, profiles, pages::EveryFamily, [this, p] { return !Model->ProfileEnabled[p]; });
    }
    views_.Add({LedSwitchBack, LedSwitch, LedSwitchCaption, SaveButton, DefaultButton}, profiles);
    views_.Add({MemoryPicture, CleanMemoryButton, CleanMemoryHint}, memory);
    // The running timer is what makes the bar visible. CleanMemoryClick therefore starts it before
    // calling ShowView, and CleanMemoryTick stops it before the last ShowView, which hides the bar
    // again.
    views_.Add({CleanProgress}, memory, pages::EveryFamily, [this] { return CleanMemoryTimer->Enabled(); });
}

// Also called with the current view to redraw it after a switch has changed.
void TFlashSettingsPage::ShowView(FlashSettingsView view) {
    // CloseSubPage reads this to tell Memory Settings, which has nothing to write, from Profile
    // Settings.
    View = view;
    // Without Profile Settings, Memory Settings takes the first place.
    const int memoryLeft = HasProfileSettings() ? 240 : 4;
    MemorySettingsTile->Left = memoryLeft;
    MemorySettingsCaption->Left = memoryLeft;
    if (view == ProfileSettingsView) {
        // Loaded at each showing, as the picture lies in the model's own folder and another model
        // may have been taken since.
        SubPageBackground->Picture->LoadFromFile(platform::ExeDir() + "Device\\" + ModelName + "\\" + "pbk.png");
        ShowProfileSwitches();
    } else if (view == MemorySettingsView) {
        SubPageBackground->Picture->LoadFromFile(platform::ExeDir() + "Device\\" + ModelName + "\\" + "bigmem.PNG");
        CleanMemoryHint->Caption =
            shell::LanguageIni().ReadString("ButtonHint", "Hintclean", "Clean all macros in memory");
    }
    views_.Show(view, 0);
}

void TFlashSettingsPage::TakeDevice(int slot, const std::string& model) {
    DeviceSlot = slot;
    // Set before ShowView, which falls back on this name to decide whether the Profile Settings
    // tile is shown when no paired model is known.
    ModelName = model;
    ModelCaption->Caption = model;
    ShowView(TilesView);
}

// Common end of the load, the wait for the profile and Clean Memory, and harmless when none of
// them runs. OpenFlashSettings and CleanMemoryClick disable the page, so each way out of what they
// start must come through here or the page stays deaf to input.
void TFlashSettingsPage::StopTimers() {
    for (vcl::TTimer* t : {LoadTimer, ProfileWaitTimer, CleanMemoryTimer}) t->Enabled = false;
    if (BusyWindow) shell::BusyIndicator::Close(BusyWindow);
    // Zero means that no indicator is open; the reset keeps a second call from closing the same
    // one again.
    BusyWindow = 0;
    Enabled = true;
}

void TFlashSettingsPage::Leave() {
    // Comes first so that no tick can talk to the keyboard or change the view while the page is
    // being put away.
    StopTimers();
    // Switches not written are dropped: the page shows what the keyboard
    // holds when it is next opened.
    if (Model->SettingsChanged) {
        // The model is shared with the key page and outlives this visit. With the flag left set,
        // the next CloseSubPage would write switches nobody had touched.
        Model->TakeStored();
        Model->SettingsChanged = false;
    }
    // The page may be hidden with the mouse still on a tab, so the hover look is taken off here
    // instead of waiting for a leave event.
    for (vcl::TLabel* tab : {ProfilesTab, MacroTab, SettingsTab}) HoverLeave(tab);
    ShowView(TilesView);
    Hide();
}

void TFlashSettingsPage::TakeProfile(int profile, const std::string& model) {
    // ProfileWaitTick looks at this value on each tick, so a valid profile stored here is what
    // ends the wait after opening.
    Model->ActiveProfile = profile;
    // A hidden page loads no picture; ProfileWaitTick shows the colour after the next opening.
    if (Visible) ShowProfileColour(model, profile);
}

TFlashSettingsPage::~TFlashSettingsPage() {
    // Each contract offered in the constructor is withdrawn, so that no one is handed a pointer to
    // a destroyed page.
    shell::Pages().Withdraw<pages::FlashSettingsReports>(this);
    shell::Pages().Withdraw<FlashSettingsOpening>(this);
    shell::Pages().Withdraw<FlashProfileColourShowing>(this);
}

void TFlashSettingsPage::OpenFlashSettings(int left, int top) {
    Left = left;
    Top = top;
    ShowView(TilesView);
    Show();
    // The page takes no input until its load ends.
    Enabled = false;
    // The exchange runs from the timer, 100 ms later, which gives the window time to appear.
    // LoadTick then reads the configuration and starts ProfileWaitTimer, and the end of that wait
    // enables the page again.
    LoadTimer->Enabled = true;
}

void TFlashSettingsPage::FormCreate(vcl::TObject*) {
    // Keeps the position and sets only the size.
    SetBounds(GetLeft(), GetTop(), 680, 842);
    platform::IniFile& texts = shell::LanguageIni();
    ModelCaption->Caption = texts.ReadString("title", "1", "DEVICE");
    ProfilesTab->Caption = texts.ReadString("title", "2", "PROFILES");
    SettingsTab->Caption = texts.ReadString("title", "3", "SETTINGS");
    Breadcrumb->Caption = "\\" + texts.ReadString("title", "3", "SETTINGS") + "\\...";
    MemorySettingsCaption->Caption = texts.ReadString("ButtonHint", "Name", "Memory Settings");
    ProfileSettingsCaption->Caption = texts.ReadString("ButtonHint", "PMode", "Profile Settings");
    // Both words are kept because ShowProfileSwitches swaps them on the captions each time the
    // switches are shown.
    EnableText = texts.ReadString("SET1", "1", "ENABLE");
    DisableText = texts.ReadString("SET1", "2", "DISABLE");
    CleanMemoryButton->Caption = texts.ReadString("ButtonHint", "CleanA", "Clean memory");
    SaveButton->Caption = texts.ReadString("SD", "1", "SAVE");
    DefaultButton->Caption = texts.ReadString("SD", "2", "DEFAULT");

    Background->Picture->LoadFromFile(DevicePicture("background.png"));
    MemorySettingsTile->Picture->LoadFromFile(platform::ExeDir() + "Device\\" + "mem.png");
    MemoryPicture->Picture->LoadFromFile(platform::ExeDir() + "Device\\" + "mem.png");
    for (vcl::THoverImage* b : {BackButton, HomeButton, MinimiseButton, CloseButton, WebLogo, ForumButton, SyncButton})
        HoverLeave(b);
    for (int p = 0; p < 5; ++p) {
        // Drawn once here; from then on the view table only shows or hides these images.
        SetPicture(ProfileOverlay[p], DisabledOverlay());
        SetPicture(SwitchBack[p], SwitchBackground());
    }
    SetPicture(LedSwitchBack, SwitchBackground());
    Cursor = 4;
    SubPagePanel->Cursor = 4;
}

void TFlashSettingsPage::FormShow(vcl::TObject*) {
    // The same page number as the constructor gives to ShownPage; the two have to agree.
    if (shell::Host()) shell::Host()->SetPageOnScreen(6);
}

void TFlashSettingsPage::BackgroundMouseDown(vcl::TObject*, vcl::TMouseButton Button, vcl::TShiftState, int, int) {
    if (Button == vcl::mbLeft) BeginMove();
}

void TFlashSettingsPage::ShowProfileColour(const std::string& model, int profile) {
    // Ordered by profile, so profile 3 takes the third entry, red. ProfileSettingsTileClick lists
    // the large pictures in the same colour order.
    static const char* const colours[5] = {"\\purple.png", "\\yellowgreen.png", "\\red.png", "\\sblue.png",
                                           "\\yellow.png"};
    const devices::Model* row = devices::FindModel(model);
    // A profile outside 1 to 5 would index past the table, so the tile keeps its picture. A model
    // the table does not know passes and is looked up by its folder name.
    if ((row && !row->keyboard.profileSettings) || profile < 1 || profile > 5) return;
    ProfileSettingsTile->Picture->LoadFromFile(platform::ExeDir() + "Device\\" + model + colours[profile - 1]);
}

// PROFILES and MACRO: the key page takes this page's place; changes still
// pending on the sub-page are written first, and a write the keyboard does
// not take ends the action there.
namespace {

void ToKeyPage(TFlashSettingsPage* page, bool macroBrowser) {
    // Asked for before CloseSubPage, so that nothing is written when there is no key page to go
    // to.
    FlashKeysOpening* keys = shell::Pages().Made<FlashKeysOpening>();
    if (!keys) return;
    if (!pages::EndAction(page, page->CloseSubPage())) return;
    // The key page appears at this page's position before Leave hides this one, so there is no
    // moment without a window.
    keys->ShowFlashKeysAt(page->Left, page->Top);
    page->Leave();
    // Starts only after Leave has stopped this page's timers, so the two pages do not exchange
    // with the keyboard in turns.
    keys->ReadOrShowFlashKeys(macroBrowser);
}

}  // namespace

void TFlashSettingsPage::ProfilesTabClick(vcl::TObject*) { ToKeyPage(this, false); }
void TFlashSettingsPage::MacroTabClick(vcl::TObject*) { ToKeyPage(this, true); }

void TFlashSettingsPage::HomeClick(vcl::TObject*) {
    // A failed write ends the action here and the sub-page stays open with its switches, ready for
    // another try.
    if (SubPagePanel->Visible && !pages::EndAction(this, CloseSubPage())) return;
    shell::HostWindow* host = shell::Host();
    if (!host) return;
    host->ShowHome(Left, Top);
    Leave();
}

void TFlashSettingsPage::MinimiseClick(vcl::TObject*) { vcl::Application->Minimize(); }

// Leave is not called here, so this handler itself neither stops a timer nor drops pending
// switches.
void TFlashSettingsPage::CloseClick(vcl::TObject*) { vcl::Application->HideToTray(this); }

void TFlashSettingsPage::WebLogoClick(vcl::TObject*) { shell::OpenWebAddress(shell::WebAddress1); }
void TFlashSettingsPage::ForumClick(vcl::TObject*) { shell::OpenWebAddress(shell::WebAddress2); }

namespace {

// Returns true when sender is one of the title pictures, which tells the hover handlers that
// nothing is left to do.
bool SwapTitlePicture(TFlashSettingsPage* f, vcl::TObject* sender, bool over) {
    return kbpages::SwapHoverPicture({{f->HomeButton, "TOP-ICON-home-"},
                                      {f->BackButton, "TOP-ICON-back-"},
                                      {f->MinimiseButton, "TOP-ICON---"},
                                      {f->CloseButton, "TOP-ICON-X-"},
                                      {f->WebLogo, "KAVRO-WEB-"},
                                      {f->ForumButton, "TOP-ICON-forum-"},
                                      {f->SyncButton, "TOP-ICON-symc-"}},
                                     sender, over);
}

// Captions that light up, and those that are underlined instead.
bool Underlines(const TFlashSettingsPage* f, const vcl::TObject* control) {
    // These captions have a look of their own, orange and bold here and white for the switches.
    // HoverLeave would turn them grey and plain, so they only gain and lose an underline.
    if (control == f->SettingsTab) return true;
    for (vcl::TLabel* s : f->ProfileSwitch)
        if (control == s) return true;
    return false;
}

}  // namespace

void TFlashSettingsPage::HoverEnter(vcl::TObject* Sender) {
    if (SwapTitlePicture(this, Sender, true)) return;
    auto* label = dynamic_cast<vcl::TLabel*>(Sender);
    if (!label) return;
    if (Underlines(this, Sender)) {
        // Added to the present style, so the bold of SettingsTab survives.
        label->Font->Style = label->Font->Style | vcl::fsUnderline;
        return;
    }
    label->Font->Color = vcl::clWhite;
    label->Font->Style = vcl::fsBold;
}

// Besides the mouse event, FormCreate uses this to give the title buttons their first picture, and
// Leave to reset the tabs.
void TFlashSettingsPage::HoverLeave(vcl::TObject* Sender) {
    if (SwapTitlePicture(this, Sender, false)) return;
    auto* label = dynamic_cast<vcl::TLabel*>(Sender);
    if (!label) return;
    if (Underlines(this, Sender)) {
        // Clears the underline bit alone and leaves bold as it was.
        label->Font->Style = label->Font->Style & ~vcl::fsUnderline;
        return;
    }
    label->Font->Color = InactiveColour;
    label->Font->Style = 0;
}
