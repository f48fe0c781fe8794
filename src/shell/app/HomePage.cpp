// The home page: creation, pictures, icon lists, settings file, counters.
#include "shell/app/HomePage.h"

#include <array>

#include "controls/HoverImage.h"
#include "device/CommandMouseLink.h"
#include "device/FlashKeyboardLink.h"
#include "device/HoltekKeyboardLink.h"
#include "home/DeviceChoice.h"
#include "shell/Startup.h"

// Builds the home window in two stages and serves the other pages through the interfaces it
// offers. The constructor makes the controls, icon lists and stopped timers, then offers the page
// to shell::Pages(); FormCreate, run through OnCreate, loads pictures, subscribes to USB notices
// and opens the settings file. Detection comes after both, because it reads the saved choice and
// paints the tiles. Other pages share the icon lists, which fill on use and are emptied whenever
// the home page shows. The destructor takes the offers back before it deletes the device links.
THomePage* HomePage = nullptr;

namespace {

constexpr int IconCount = 101;  // tiles of the icon strip
constexpr int IconSize = 90;
constexpr int SmallIconSize = 65;

// Web logo, window buttons, background, then the tile-page arrows and the
// page dot.
constexpr std::array<const char*, 11> SkinFiles = {
    "KAVRO-WEB-1.png",     "TOP-ICON-X-1.png",    "TOP-ICON---1.png",     "TOP-ICON-home-1.png",
    "TOP-ICON-back-1.png", "TOP-ICON-symc-1.png", "TOP-ICON-forum-1.png", "background.PNG",
    "PAGE-UP.png",         "PAGE-DOT.png",        "PAGE-DOWN.png"};

using platform::DevicePicture;

}  // namespace

THomePage::THomePage(vcl::TComponent* owner) : TForm(owner) {
    using namespace vcl;
    Caption = "Form7";
    SetBounds(0, 0, 680, 842);
    Color = clBlack;
    Position = poScreenCenter;
    TransparentColor = true;
    TransparentColorValue = clFuchsia;
    // PaintDeviceTiles looks up the device entry for a tile page and tile in this table, so it has
    // to be filled before the first detection.
    home::FillTilePageMap(TilePageMap);

    Background = new TImage(this);
    Background->SetBounds(0, 0, 680, 842);
    Background->OnMouseDown = Method(this, &THomePage::BackgroundMouseDown);

    static const int columns[3] = {31, 240, 449};
    static const int rows[3] = {164, 373, 584};
    // Addresses of the members, so that the loop below can assign each one; clicks has to keep the
    // same order.
    TImage** tiles[9] = {&Tile0, &Tile1, &Tile2, &Tile3, &Tile4, &Tile5, &Tile6, &Tile7, &Tile8};
    void (THomePage::*clicks[9])(TObject*) = {&THomePage::Tile0Click, &THomePage::Tile1Click, &THomePage::Tile2Click,
                                           &THomePage::Tile3Click, &THomePage::Tile4Click, &THomePage::Tile5Click,
                                           &THomePage::Tile6Click, &THomePage::Tile7Click, &THomePage::Tile8Click};
    for (int t = 0; t < 9; ++t) {
        TImage* tile = *tiles[t] = new TImage(this);
        // The column is the remainder and the row the quotient of t by 3: tile 5 gets column 2 and
        // row 1, so it lands at 449, 373.
        tile->SetBounds(columns[t % 3], rows[t / 3], 200, 200);
        tile->Transparent = true;
        tile->Tag = t;
        tile->OnClick = Method(this, clicks[t]);
        tile->OnDblClick = Method(this, &THomePage::TileDblClick);
    }

    OkButton = new TLabel(this);
    OkButton->SetBounds(449, 797, 200, 25);
    OkButton->Caption = "O K";
    OkButton->Transparent = true;
    OkButton->Alignment = taCenter;
    OkButton->Layout = tlCenter;
    OkButton->Font->Name = "Tahoma";
    OkButton->Font->Height = -15;
    OkButton->Font->Color = clGray;
    OkButton->OnClick = Method(this, &THomePage::OkClick);
    OkButton->OnMouseEnter = Method(this, &THomePage::OkButtonMouseEnter);
    OkButton->OnMouseLeave = Method(this, &THomePage::OkButtonMouseLeave);

    // Gives each window button the same enter and leave handlers. The click is left to the caller,
    // and the home, back and sync buttons get none.
    auto hoverButton = [this](int x, int y, int w, int h) {
        THoverImage* b = new THoverImage(this);
        b->SetBounds(x, y, w, h);
        b->Transparent = true;
        b->OnMouseEnter = Method(this, &THomePage::HoverEnter);
        b->OnMouseLeave = Method(this, &THomePage::HoverLeave);
        return b;
    };
    CloseButton = hoverButton(594, 4, 19, 19);
    CloseButton->OnClick = Method(this, &THomePage::CloseClick);
    MinimiseButton = hoverButton(561, 4, 19, 19);
    MinimiseButton->OnClick = Method(this, &THomePage::MinimiseClick);
    HomeButton = hoverButton(92, 4, 19, 19);
    BackButton = hoverButton(64, 4, 19, 19);
    SyncButton = hoverButton(634, 77, 24, 24);
    ForumButton = hoverButton(593, 77, 24, 24);
    ForumButton->OnClick = Method(this, &THomePage::ForumClick);
    WebLogo = hoverButton(31, 40, 223, 59);
    WebLogo->OnClick = Method(this, &THomePage::WebLogoClick);

    ModelBanner = new TImage(this);
    ModelBanner->SetBounds(256, 40, 152, 59);
    ModelBanner->Transparent = true;

    TilePageUpArrow = new TImage(this);
    TilePageUpArrow->SetBounds(654, 408, 21, 12);
    TilePageUpArrow->OnClick = Method(this, &THomePage::TilePageUpClick);
    TilePageDot = new TImage(this);
    TilePageDot->SetBounds(660, 429, 7, 7);
    TilePageDownArrow = new TImage(this);
    TilePageDownArrow->SetBounds(654, 445, 21, 12);
    TilePageDownArrow->OnClick = Method(this, &THomePage::TilePageDownClick);
    for (TImage* arrow : {TilePageUpArrow, TilePageDot, TilePageDownArrow}) {
        arrow->Transparent = true;
        // Hidden until a detection has counted the devices; ShowArrows then decides which of the
        // three appear.
        arrow->Visible = false;
    }

    SelectedModelCaption = new TLabel(this);
    SelectedModelCaption->SetBounds(0, 0, 0, 0);
    SelectedModelCaption->Visible = false;

    EventIcons = new TImageList(this);
    EventIcons->Width = 50;
    EventIcons->Height = 50;
    LargeIcons = new TImageList(this);
    LargeIcons->Width = IconSize;
    LargeIcons->Height = IconSize;
    SmallIcons = new TImageList(this);
    SmallIcons->Width = SmallIconSize;
    SmallIcons->Height = SmallIconSize;

    auto timer = [this](unsigned interval, void (THomePage::*handler)(TObject*)) {
        TTimer* t = new TTimer(this);
        // Each timer starts stopped, since its handler needs state set up later: ShowHomeAndDetect
        // or ResumeDetection starts the first detection, a USB change starts DeviceChangeTimer,
        // and a re-detection starts BusyCloseTimer.
        t->Enabled = false;
        t->Interval = interval;
        t->OnTimer = Method(this, handler);
        return t;
    };
    DetectionTimer = timer(10, &THomePage::DetectionTick);
    RetryTimer = timer(10, &THomePage::RetryTick);
    DeviceChangeTimer = timer(500, &THomePage::DeviceChangeTick);
    BusyCloseTimer = timer(5000, &THomePage::BusyCloseTick);

    OnCreate = Method(this, &THomePage::FormCreate);
    OnShow = Method(this, &THomePage::FormShow);

    // Offered last, when the controls and lists that these interfaces hand out exist. An interface
    // added here needs its Withdraw in the destructor, or the registry would keep a pointer to a
    // destroyed page.
    shell::Pages().Offer<shell::HostWindow>(this);
    shell::Pages().Offer<shell::IconLists>(this);
    shell::Pages().Offer<shell::DetectedDevices>(this);
    shell::Pages().Offer<shell::CoolDownState>(this);
    shell::Pages().Offer<shell::DeviceDetecting>(this);
    shell::Pages().Offer<shell::HoltekProfilesMark>(this);
}

THomePage::~THomePage() {
    shell::Pages().Withdraw<shell::HostWindow>(this);
    shell::Pages().Withdraw<shell::IconLists>(this);
    shell::Pages().Withdraw<shell::DetectedDevices>(this);
    shell::Pages().Withdraw<shell::CoolDownState>(this);
    shell::Pages().Withdraw<shell::DeviceDetecting>(this);
    shell::Pages().Withdraw<shell::HoltekProfilesMark>(this);
    // Notices must stop before the page goes, because OnDeviceNotice works on its members and
    // timer.
    hid::UnsubscribeDeviceNotices(this);
    DeleteDeviceObjects();
}

vcl::TImage* THomePage::Tile(int t) const {
    vcl::TImage* const tiles[9] = {Tile0, Tile1, Tile2, Tile3, Tile4, Tile5, Tile6, Tile7, Tile8};
    // Anything outside 0..8 gives null, which PaintDeviceTiles tests before it draws.
    return t >= 0 && t < 9 ? tiles[t] : nullptr;
}

// Must have run before RunDetection, which dereferences DeviceSettings when the saved choice no
// longer fits.
void THomePage::FormCreate(vcl::TObject*) {
    using namespace vcl;
    // 1. size and places come from the constructor.
    // 2. pictures, each decoded when the page first draws it
    TImage* const shows[SkinFiles.size()] = {WebLogo, CloseButton, MinimiseButton, HomeButton, BackButton, SyncButton,
                                             ForumButton, Background,  TilePageUpArrow, TilePageDot, TilePageDownArrow};
    // Controls and files are paired by position alone, so both arrays must change together: index
    // 7, for example, is Background with background.PNG.
    for (size_t i = 0; i < SkinFiles.size(); ++i) shows[i]->Picture->LoadFromFile(DevicePicture(SkinFiles[i]));

    // 3. the icon strip: 101 tiles of 90 x 90 side by side, kept at 90 x 90
    // and shrunk to 65 x 65; entry n is the strip's tile n + 1. The other
    // pages draw these lists, not this one, so they are cut when a page
    // first asks for them rather than before the home page shows.
    const std::string strip = platform::ExeDir() + "ICON2" + "\\" + "1.jpg";
    for (TImageList* list : {LargeIcons, SmallIcons}) {
        // The path is captured by value because the function runs after FormCreate has returned.
        // It can also run again after a Release, so it has to load the strip afresh each time.
        list->FillWhenUsed([strip](TImageList& icons) {
            TBitmap tiles;
            tiles.LoadFromFile(strip);
            icons.AddStrip(&tiles, IconSize, IconSize, IconCount);
        });
    }
    // The macro editors' seven event pictures.
    EventIcons->FillWhenUsed([](TImageList& icons) {
        TBitmap events;
        events.LoadFromFile(DevicePicture("EventIcons.png"));
        icons.AddStrip(&events, 50, 50, 7);
    });

    // 4. the program's cursor
    Screen->Cursors[4] = LoadCursorFromFile(platform::ExeDir() + "cursor.cur");
    // Refers to the slot filled just above, so the cursor has to be loaded first.
    Cursor = 4;

    // 5. arrivals and removals of USB devices
    hid::SubscribeDeviceNotices(hid::DeviceClass::UsbDevice, this);

    // 6.
    CurrentPage = 7;

    // 7. the remembered choice
    DeviceSettings = std::make_unique<platform::IniFile>(
        platform::UserFileOf(platform::UserFolder::Settings, home::DeviceSettingsFileName));
    home::SavedChoice saved = home::ReadSavedChoice(*DeviceSettings);
    // These copies outlive the local value: each detection rebuilds a SavedChoice from them and
    // checks it against the devices found.
    SavedTotal = saved.Total;
    SavedModel = saved.Model;
    SavedIndex = saved.Index;

    // 8. texts
    platform::IniFile& texts = shell::LanguageIni();
    // The last argument is the text used when the language file has no such entry. RunDetection
    // puts this same caption back when it drops the selection.
    SelectedModelCaption->Caption = texts.ReadString("title", "1", "MODEL");
    NoDeviceText = texts.ReadString("Message", "1", "Please select a device!");
    HintText = texts.ReadString("Message", "2", "Hint....");
}

void THomePage::FormShow(vcl::TObject*) {
    // Set on every show, not just the first, so that PageOnScreen is right again after another
    // page has put its own number here.
    CurrentPage = 7;
    // Only the other pages draw the icon lists: here they give back their
    // pictures until a page draws them again.
    for (vcl::TImageList* list : {EventIcons, LargeIcons, SmallIcons}) list->Release();
}

void THomePage::BackgroundMouseDown(vcl::TObject*, vcl::TMouseButton Button, vcl::TShiftState, int, int) {
    // Other buttons must not start a window move.
    if (Button != vcl::mbLeft) return;
    BeginMove();
    vcl::Application->ProcessMessages();
}

void THomePage::MapCountdownButtons() {
    // Goes through all three counters, whether or not CountdownEnabled has them switched on.
    for (Struct_CDcounter& counter : Countdowns)
        counter.ButtonMask = home::CountdownButtonMask(counter.Button, counter.ButtonMask);
}

void THomePage::MoveHost(int left, int top) {
    Left = left;
    Top = top;
}

void THomePage::ShowHome(int left, int top) {
    // Moved before it is shown, so the window does not appear at its old place and then jump.
    MoveHost(left, top);
    Show();
}

void THomePage::AskRedetect() {
    // Raised before Show, so code that runs during the showing already sees the request. It stays
    // set until RunDetection clears it.
    RedetectRequested = 1;
    Show();
}

void THomePage::ShowHomeAndDetect() {
    Show();
    // Detection goes through the timer rather than a direct call, so this method returns at once
    // and the window can appear first. DetectionTick stops the timer again, which makes this a
    // single run.
    DetectionTimer->Interval = 10;
    DetectionTimer->Enabled = true;
}

std::string THomePage::ModelAt(int entry) const {
    // An empty string means either an entry out of range or one without a device, as RunDetection
    // clears the names before it fills them; callers cannot tell the two apart.
    return entry >= 0 && entry < home::MaxDevices ? Devices[entry].ModelName : std::string();
}
