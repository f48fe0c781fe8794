// The home page: creation, pictures, icon lists, settings file, counters.
#include "shell/app/Unit7.h"

#include <array>

#include "controls/HoverImage.h"
#include "device/FlashKeyboardLink.h"
#include "device/CommandMouseLink.h"
#include "device/HoltekKeyboardLink.h"
#include "home/DeviceChoice.h"
#include "shell/Startup.h"

TForm7* Form7 = nullptr;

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

// Every control is created in code with this form as owner, so the form frees them. Pictures are
// loaded later, in FormCreate, and the first detection is left to Timer1.
TForm7::TForm7(vcl::TComponent* owner) : TForm(owner) {
    using namespace vcl;
    Caption = "Form7";
    SetBounds(0, 0, 680, 842);
    Color = clBlack;
    Position = poScreenCenter;
    TransparentColor = true;
    TransparentColorValue = clFuchsia;
    // PaintDeviceTiles looks up TilePageMap[TilePage][tile] to find a tile's device, so the map
    // has to be filled before the first detection paints.
    home::FillTilePageMap(TilePageMap);

    Image11 = new TImage(this);
    Image11->SetBounds(0, 0, 680, 842);
    Image11->OnMouseDown = Method(this, &TForm7::Image11MouseDown);

    static const int columns[3] = {31, 240, 449};
    static const int rows[3] = {164, 373, 584};
    // Addresses of the members, not their values, so that the loop can store each new image in its
    // own field. Both arrays run in tile order 0..8; a swap in one alone would give a tile another
    // tile's click handler.
    TImage** tiles[9] = {&Image13, &Image14, &Image15, &Image16, &Image17, &Image18, &Image19, &Image110, &Image111};
    void (TForm7::*clicks[9])(TObject*) = {&TForm7::Image13Click, &TForm7::Image14Click, &TForm7::Image15Click,
                                           &TForm7::Image16Click, &TForm7::Image17Click, &TForm7::Image18Click,
                                           &TForm7::Image19Click, &TForm7::Image110Click, &TForm7::Image111Click};
    for (int t = 0; t < 9; ++t) {
        TImage* tile = *tiles[t] = new TImage(this);
        // Three tiles a row: tile 5 takes column 5 % 3 = 2 and row 5 / 3 = 1, so it sits at 449,
        // 373.
        tile->SetBounds(columns[t % 3], rows[t / 3], 200, 200);
        tile->Transparent = true;
        tile->Tag = t;
        tile->OnClick = Method(this, clicks[t]);
        tile->OnDblClick = Method(this, &TForm7::TileDblClick);
    }

    Label11 = new TLabel(this);
    Label11->SetBounds(449, 797, 200, 25);
    Label11->Caption = "O K";
    Label11->Transparent = true;
    Label11->Alignment = taCenter;
    Label11->Layout = tlCenter;
    Label11->Font->Name = "Tahoma";
    Label11->Font->Height = -15;
    Label11->Font->Color = clGray;
    Label11->OnClick = Method(this, &TForm7::Label11Click);
    Label11->OnMouseEnter = Method(this, &TForm7::Label11MouseEnter);
    Label11->OnMouseLeave = Method(this, &TForm7::Label11MouseLeave);

    // Makes one hover button with the two shared hover handlers. It sets no OnClick, so a caller
    // that wants a click adds it; Image122, Image123 and Image12 stay without one.
    auto hoverButton = [this](int x, int y, int w, int h) {
        THoverImage* b = new THoverImage(this);
        b->SetBounds(x, y, w, h);
        b->Transparent = true;
        b->OnMouseEnter = Method(this, &TForm7::HoverEnter);
        b->OnMouseLeave = Method(this, &TForm7::HoverLeave);
        return b;
    };
    Image112 = hoverButton(594, 4, 19, 19);
    Image112->OnClick = Method(this, &TForm7::Image112Click);
    Image113 = hoverButton(561, 4, 19, 19);
    Image113->OnClick = Method(this, &TForm7::Image113Click);
    Image122 = hoverButton(92, 4, 19, 19);
    Image123 = hoverButton(64, 4, 19, 19);
    Image12 = hoverButton(634, 77, 24, 24);
    Image121 = hoverButton(593, 77, 24, 24);
    Image121->OnClick = Method(this, &TForm7::Image121Click);
    Image118 = hoverButton(31, 40, 223, 59);
    Image118->OnClick = Method(this, &TForm7::Image118Click);

    Image145 = new TImage(this);
    Image145->SetBounds(256, 40, 152, 59);
    Image145->Transparent = true;

    Image115 = new TImage(this);
    Image115->SetBounds(654, 408, 21, 12);
    Image115->OnClick = Method(this, &TForm7::Image115Click);
    Image116 = new TImage(this);
    Image116->SetBounds(660, 429, 7, 7);
    Image117 = new TImage(this);
    Image117->SetBounds(654, 445, 21, 12);
    Image117->OnClick = Method(this, &TForm7::Image117Click);
    // Hidden until a detection has counted the devices; ShowArrows then decides which of the three
    // the tile page needs.
    for (TImage* arrow : {Image115, Image116, Image117}) {
        arrow->Transparent = true;
        arrow->Visible = false;
    }

    Label1 = new TLabel(this);
    Label1->SetBounds(0, 0, 0, 0);
    Label1->Visible = false;

    ImageList1 = new TImageList(this);
    ImageList1->Width = 50;
    ImageList1->Height = 50;
    ImageList2 = new TImageList(this);
    ImageList2->Width = IconSize;
    ImageList2->Height = IconSize;
    ImageList3 = new TImageList(this);
    ImageList3->Width = SmallIconSize;
    ImageList3->Height = SmallIconSize;

    // The timers start disabled, so none can fire before it is switched on. Timer1Timer turns its
    // own timer off before it detects, which makes the 10 ms interval a short delay, not a repeat.
    auto timer = [this](unsigned interval, void (TForm7::*handler)(TObject*)) {
        TTimer* t = new TTimer(this);
        t->Enabled = false;
        t->Interval = interval;
        t->OnTimer = Method(this, handler);
        return t;
    };
    Timer1 = timer(10, &TForm7::Timer1Timer);
    Timer2 = timer(10, &TForm7::Timer2Timer);
    Timer4 = timer(500, &TForm7::Timer4Timer);
    Timer5 = timer(5000, &TForm7::Timer5Timer);

    OnCreate = Method(this, &TForm7::FormCreate);
    OnShow = Method(this, &TForm7::FormShow);
}

// Notices are stopped first, so that none reaches the form once its device objects are gone. The
// link objects have no vcl owner and are deleted by hand.
TForm7::~TForm7() {
    hid::UnsubscribeDeviceNotices(this);
    DeleteDeviceObjects();
}

// The order matches the constructor's tile loop. A number outside 0..8 gives null, which
// PaintDeviceTiles tests for before it loads a picture.
vcl::TImage* TForm7::Tile(int t) const {
    vcl::TImage* const tiles[9] = {Image13, Image14, Image15, Image16, Image17, Image18, Image19, Image110, Image111};
    return t >= 0 && t < 9 ? tiles[t] : nullptr;
}

void TForm7::FormCreate(vcl::TObject*) {
    using namespace vcl;
    // 1. size and places come from the constructor.
    // 2. pictures, each decoded when the page first draws it
    TImage* const shows[SkinFiles.size()] = {Image118, Image112, Image113, Image122, Image123, Image12,
                                             Image121, Image11,  Image115, Image116, Image117};
    // File and image are paired by position alone: entry 0 goes to Image118, entry 7, the
    // background, to Image11. A new file needs its image at the same index, since a missing one
    // would be a null pointer here.
    for (size_t i = 0; i < SkinFiles.size(); ++i) shows[i]->Picture->LoadFromFile(DevicePicture(SkinFiles[i]));

    // 3. the icon strip: 101 tiles of 90 x 90 side by side, kept at 90 x 90
    // and shrunk to 65 x 65; entry n is the strip's tile n + 1. The other
    // pages draw these lists, not this one, so they are cut when a page
    // first asks for them rather than before the home page shows.
    const std::string strip = platform::ExeDir() + "ICON2" + "\\" + "1.jpg";
    // The path is captured by value because the lambda runs after FormCreate has returned. Both
    // lists cut with IconSize, the tile size in the file: 101 tiles take 9090 pixels of width.
    // Only the lists' own Width and Height differ.
    for (TImageList* list : {ImageList2, ImageList3}) {
        list->FillWhenUsed([strip](TImageList& icons) {
            TBitmap tiles;
            tiles.LoadFromFile(strip);
            icons.AddStrip(&tiles, IconSize, IconSize, IconCount);
        });
    }
    // The macro editors' seven event pictures.
    ImageList1->FillWhenUsed([](TImageList& icons) {
        TBitmap events;
        events.LoadFromFile(DevicePicture("EventIcons.png"));
        icons.AddStrip(&events, 50, 50, 7);
    });

    // 4. the program's cursor
    Screen->Cursors[4] = LoadCursorFromFile(platform::ExeDir() + "cursor.cur");
    Cursor = 4;

    // 5. arrivals and removals of USB devices
    hid::SubscribeDeviceNotices(hid::DeviceClass::UsbDevice, this);

    // 6.
    CurrentPage = 7;

    // 7. the remembered choice
    DeviceSettings = std::make_unique<platform::IniFile>(
        platform::UserFileOf(platform::UserFolder::Settings, home::DeviceSettingsFileName));
    // Detection compares these values with the devices it finds and hands *DeviceSettings to
    // ForgetChoice when they do not match, so the file object and the saved choice must be in
    // place before it runs.
    home::SavedChoice saved = home::ReadSavedChoice(*DeviceSettings);
    SavedTotal = saved.Total;
    SavedModel = saved.Model;
    SavedIndex = saved.Index;

    // 8. texts
    platform::IniFile& texts = shell::LanguageIni();
    // The third argument is the text used when the language file lacks the entry. RunDetection
    // sets this caption again from the same entry, so a change of key or default belongs in both
    // places.
    Label1->Caption = texts.ReadString("title", "1", "MODEL");
    NoDeviceText = texts.ReadString("Message", "1", "Please select a device!");
    HintText = texts.ReadString("Message", "2", "Hint....");
}

void TForm7::FormShow(vcl::TObject*) {
    CurrentPage = 7;
    // Only the other pages draw the icon lists: here they give back their
    // pictures until a page draws them again.
    for (vcl::TImageList* list : {ImageList1, ImageList2, ImageList3}) list->Release();
}

void TForm7::Image11MouseDown(vcl::TObject*, vcl::TMouseButton Button, vcl::TShiftState, int, int) {
    if (Button != vcl::mbLeft) return;
    BeginMove();
    vcl::Application->ProcessMessages();
}

// The mask is stored, not worked out on reading, so this has to run again after a counter's Button
// changes. The present mask is passed in along with the button.
void TForm7::MapCountdownButtons() {
    for (Struct_CDcounter& counter : Countdowns)
        counter.ButtonMask = home::CountdownButtonMask(counter.Button, counter.ButtonMask);
}
