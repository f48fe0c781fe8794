/*
 * Builds the window where a Holtek keyboard's profiles, key functions and settings are chosen, and
 * fills it with texts, pictures and lists. The constructor makes the controls in stages (page,
 * picker, settings), then connects their events, and only then shows the first view, because the
 * later stages use pointers set by the earlier ones. FormCreate runs as the OnCreate handler and
 * loads what comes from disk: language texts, pictures, function names, icon strips and the cell
 * tables behind the three picker grids. Array position ties much of this together: profile, tile
 * and light mode numbers index parallel tables in several methods, so their orders must agree. The
 * remaining handlers cover moving, leaving, hiding and minimising the window.
 */
#include "keyboard/holtek/HoltekKeyPage.h"

#include <QImage>

#include "controls/BitmapSlider.h"
#include "controls/HoverImage.h"
#include "keyboard/core/HoltekFunctionBlocks.h"
#include "pages/contracts/HostWindow.h"
#include "pages/contracts/PageRegistry.h"
#include "shared/devices/ModelTable.h"
#include "shell/Startup.h"

// Starts null and is not set by the constructor below, so code that uses it before the form has
// been stored here finds no page.
THoltekKeyPage* HoltekKeyPage = nullptr;

namespace {

// TColor keeps red in the lowest byte: 0x6CEC splits into EC = 236 red, 6C = 108 green and 00
// blue, the reverse of the usual RRGGBB notation.
constexpr vcl::TColor kOrange = vcl::TColor(0x6CEC);  // RGB 236, 108, 0
constexpr int kIconTile = 90;
constexpr int kSmallIcon = 65;
// Passed as the count when "5.jpg" is cut: 110 icons are five full rows of 22. The count has to
// follow the picture if icons are added.
constexpr int kKeyIconCount = 110;
constexpr int kBasicIconCount = 28;  // "6.jpg"
constexpr int PanelTop = 14;         // the profile panels of the profile settings

// Rows three columns need for n entries.
int GridRows(int n) { return n <= 0 ? 0 : (n + 2) / 3; }

// Maps a grid position to a list index, column first, with -1 for a position past the end. For n =
// 5, cells[0][1] is 3, cells[1][1] is 4 and cells[2][1] is -1. The table takes 40 rows of three,
// so indexes from 120 up have no cell.
void FillCells(int cells[3][40], int n) {
    // Walks the whole table and not just n entries, so a refill with a shorter list leaves no old
    // index behind.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 40; ++r) cells[c][r] = r * 3 + c < n ? r * 3 + c : -1;
}

}  // namespace

// The order of the calls matters. WireEvents and the later steps read control pointers that the
// Create methods assign, and ShowView follows BuildViewTable. A new control has to be created
// before WireEvents refers to it.
THoltekKeyPage::THoltekKeyPage(vcl::TComponent* owner) : TForm(owner), ShownPage(15) {
    shell::Pages().Offer<pages::HoltekProfileReports>(this);
    using namespace vcl;
    Caption = "Form15";
    SetBounds(0, 0, 680, 842);
    Color = clBlack;
    Visible = false;
    CreateControls();
    CreatePicker();
    CreateSettings();
    CreatePickerPictures();
    WireEvents();
    BuildViewTable();
    ShowView(KeysView);
    OnCreate = Method(this, &THoltekKeyPage::FormCreate);
    OnShow = Method(this, &THoltekKeyPage::FormShow);
    OnMouseWheelDown = Method(this, &THoltekKeyPage::FormMouseWheelDown);
    OnMouseWheelUp = Method(this, &THoltekKeyPage::FormMouseWheelUp);
    shell::Pages().Offer<HoltekKeyboardMacroOwner>(this);
}

// Withdraws both roles offered in the constructor before anything is freed, so the registry no
// longer hands out this page while it goes away. The controls were created with an owner and are
// left to it; the two frames and the edit picture are deleted by hand.
THoltekKeyPage::~THoltekKeyPage() {
    shell::Pages().Withdraw<pages::HoltekProfileReports>(this);
    shell::Pages().Withdraw<HoltekKeyboardMacroOwner>(this);
    delete SelectedCellFrame;
    delete PlainCellFrame;
    delete EditSpotPicture;
}

// Makes the controls that lie directly on the page, the icon lists and the timers. Local helpers
// carry the shared look, so a change in one of them reaches each control it makes. Most texts and
// pictures are still missing afterwards and come from FormCreate.
void THoltekKeyPage::CreateControls() {
    using namespace vcl;
    auto image = [this](TWinControl* parent, int x, int y, int w, int h) {
        TImage* i = new TImage(this);
        i->Parent = parent;
        i->SetBounds(x, y, w, h);
        i->Transparent = true;
        return i;
    };
    auto button = [this](int x, int y, int w, int h) {
        THoverImage* b = new THoverImage(this);
        b->SetBounds(x, y, w, h);
        b->Transparent = true;
        return b;
    };
    // Font height is negative on purpose: in the VCL that gives the character height in pixels,
    // while a positive value would include the leading above the letters.
    auto label = [this](TWinControl* parent, int x, int y, int w, int h) {
        TLabel* l = new TLabel(this);
        l->Parent = parent;
        l->SetBounds(x, y, w, h);
        l->Transparent = true;
        l->Font->Name = "Tahoma";
        l->Font->Height = -15;
        l->Font->Color = clGray;
        return l;
    };

    Background = image(this, 0, 0, 680, 842);
    Background->OnMouseDown = Method(this, &THoltekKeyPage::BackgroundMouseDown);
    WebLogo = button(31, 40, 223, 59);
    HomeButton = button(92, 4, 19, 19);
    HomeButton->OnClick = Method(this, &THoltekKeyPage::HomeClick);
    BackButton = button(64, 4, 19, 19);
    BackButton->OnClick = Method(this, &THoltekKeyPage::BackClick);
    BackButton->OnMouseEnter = Method(this, &THoltekKeyPage::BackButtonMouseEnter);
    BackButton->OnMouseLeave = Method(this, &THoltekKeyPage::BackButtonMouseLeave);
    CloseButton = button(594, 4, 19, 19);
    CloseButton->OnClick = Method(this, &THoltekKeyPage::CloseClick);
    MinimiseButton = button(561, 4, 19, 19);
    MinimiseButton->OnClick = Method(this, &THoltekKeyPage::MinimiseClick);
    ForumButton = button(593, 77, 24, 24);
    SyncButton = button(634, 77, 24, 24);
    ModelBanner = image(this, 256, 40, 152, 59);

    ModelCaption = label(this, 431, 55, 220, 22);  // its text clear of the forum button below
    ModelCaption->Alignment = taRightJustify;
    ProfilesTab = label(this, 31, 104, 140, 22);
    MacroTab = label(this, 181, 104, 140, 22);
    SettingsTab = label(this, 331, 104, 140, 22);
    MacroTab->Caption = "MACRO";
    // This label and LoginCaption get no size and are hidden, so they exist as valid objects
    // without taking any room in the layout.
    Breadcrumb = label(this, 0, 0, 0, 0);
    Breadcrumb->Visible = false;
    LoginCaption = label(this, 0, 0, 0, 0);
    LoginCaption->Visible = false;

    // Profile tabs 1..6, 96x26 each, in one row above the tiles.
    TImage** tabs[6] = {&ProfileTab0, &ProfileTab1, &ProfileTab2, &ProfileTab3, &ProfileTab4, &ProfileTab5};
    // A click handler receives only the sender, not a profile number, so each tab gets its own
    // method. The order must match the tabs table, as both are read with the same p.
    void (THoltekKeyPage::*tabClicks[6])(TObject*) = {
        &THoltekKeyPage::ProfileTab0Click, &THoltekKeyPage::ProfileTab1Click, &THoltekKeyPage::ProfileTab2Click,
        &THoltekKeyPage::ProfileTab3Click, &THoltekKeyPage::ProfileTab4Click, &THoltekKeyPage::ProfileTab5Click};
    // The step of 104 is 96 pixels of tab and 8 of gap. The last tab starts at 31 + 104 * 5 = 551
    // and ends at 647, inside the 680 pixel window. CreateSettings repeats the formula for its
    // columns.
    for (int p = 0; p < 6; ++p) {
        *tabs[p] = image(this, 31 + 104 * p, 132, 96, 26);
        (*tabs[p])->OnClick = Method(this, tabClicks[p]);
    }

    // Left edges of the three tile columns, 209 apart: 200 for the tile and 9 for the gap. The
    // same edges place the settings tiles and default buttons further down.
    static const int columns[3] = {31, 240, 449};
    static const int rows[3] = {164, 373, 584};
    // Each icon starts 125 pixels right of its tile's left edge (156 - 31). At 65 pixels wide it
    // ends 10 pixels before the tile does, and clear of the captions, which stop at x + 122.
    static const int iconX[3] = {156, 365, 574};
    static const int iconY[3] = {264, 473, 683};
    // Tables of pointers to the named members let one loop create and store the nine tiles. Entry
    // t must be tile t in each table, since the tag and the click handler are chosen by that
    // number too.
    TImage** pictures[9] = {&Tile0Picture, &Tile1Picture, &Tile2Picture, &Tile3Picture, &Tile4Picture,
                            &Tile5Picture, &Tile6Picture, &Tile7Picture, &Tile8Picture};
    TImage** icons[9] = {&Tile0Icon, &Tile1Icon, &Tile2Icon, &Tile3Icon, &Tile4Icon,
                         &Tile5Icon, &Tile6Icon, &Tile7Icon, &Tile8Icon};
    TLabel** captions[9] = {&Tile0Caption, &Tile1Caption, &Tile2Caption, &Tile3Caption, &Tile4Caption,
                            &Tile5Caption, &Tile6Caption, &Tile7Caption, &Tile8Caption};
    TLabel** captions2[9] = {&Tile0SecondCaption, &Tile1SecondCaption, &Tile2SecondCaption,
                             &Tile3SecondCaption, &Tile4SecondCaption, &Tile5SecondCaption,
                             &Tile6SecondCaption, &Tile7SecondCaption, &Tile8SecondCaption};
    // Tiles are numbered row by row: t = 5 gives column 5 % 3 = 2 and row 5 / 3 = 1, so its
    // picture goes to 449, 373.
    for (int t = 0; t < 9; ++t) {
        const int x = columns[t % 3], y = rows[t / 3];
        *pictures[t] = image(this, x, y, 200, 200);
        *icons[t] = image(this, iconX[t % 3], iconY[t / 3], kSmallIcon, kSmallIcon);
        *captions[t] = label(this, x + 10, y + 112, 112, 20);
        *captions2[t] = label(this, x + 10, y + 136, 112, 20);
        // Overrides the helper's grey, larger font, because these captions lie on the tile picture
        // in a strip only 112 pixels wide.
        for (TLabel* l : {*captions[t], *captions2[t]}) {
            l->Font->Color = clWhite;
            l->Font->Height = -12;
        }
        (*pictures[t])->Tag = t;
        (*icons[t])->Tag = t;
    }

    // The tile page arrows and their track, within the window's width.
    TilePageUpArrow = button(650, 371, 30, 18);
    TilePageUpArrow->OnClick = Method(this, &THoltekKeyPage::TilePageUpClick);
    TilePageDownArrow = button(650, 462, 30, 18);
    TilePageDownArrow->OnClick = Method(this, &THoltekKeyPage::TilePageDownClick);
    // Fills the gap between the arrows exactly: the upper one ends at 371 + 18 = 389 and the lower
    // one starts at 389 + 73 = 462. Moving an arrow means resizing the track.
    TileArrowTrack = image(this, 660, 389, 10, 73);
    IconScratch = image(this, 0, 0, kIconTile, kIconTile);
    IconScratch->Visible = false;
    // Begins with no height and hidden, so nothing of it can be seen until its height and
    // visibility are changed.
    SaveFlash = image(this, 0, 0, kSmallIcon, 0);
    SaveFlash->Visible = false;

    ProfileDefaultButton = label(this, 449, 797, 200, 25);
    ProfileDefaultButton->Alignment = taCenter;
    AllProfilesDefaultButton = label(this, 240, 797, 200, 25);
    AllProfilesDefaultButton->Visible = false;
    // The two settings tiles take the same places as tiles 0 and 1, so they start hidden and must
    // not be shown together with the key tiles.
    ProfileSettingsTile = image(this, 31, 164, 200, 200);
    ProfileSettingsTile->Visible = false;
    MemorySettingsTile = image(this, 240, 164, 200, 200);
    MemorySettingsTile->Visible = false;
    ProfileSettingsCaption = label(this, 31, 370, 200, 22);
    ProfileSettingsCaption->Alignment = taCenter;
    ProfileSettingsCaption->Visible = false;
    MemorySettingsCaption = label(this, 240, 370, 200, 22);
    MemorySettingsCaption->Alignment = taCenter;
    MemorySettingsCaption->Visible = false;

    // Each icon set exists in two sizes, 65 and 90 pixels. The lists stay empty here; FormCreate
    // tells them how to fill themselves.
    SmallKeyIcons = new TImageList(this);
    SmallKeyIcons->Width = SmallKeyIcons->Height = kSmallIcon;
    KeyIcons = new TImageList(this);
    KeyIcons->Width = KeyIcons->Height = kIconTile;
    BasicIcons = new TImageList(this);
    BasicIcons->Width = BasicIcons->Height = kIconTile;
    SmallBasicIcons = new TImageList(this);
    SmallBasicIcons->Width = SmallBasicIcons->Height = kSmallIcon;

    // Timers are created stopped, so no tick can arrive while the form is still being built. A
    // null handler leaves OnTimer unset, and WireEvents supplies it for those three timers.
    auto timer = [this](unsigned interval, void (THoltekKeyPage::*handler)(TObject*)) {
        TTimer* t = new TTimer(this);
        t->Enabled = false;
        t->Interval = interval;
        if (handler) t->OnTimer = Method(this, handler);
        return t;
    };
    LoadTimer = timer(30, &THoltekKeyPage::LoadTick);
    FunctionUploadTimer = timer(20, &THoltekKeyPage::FunctionUploadTick);
    ProfileResetTimer = timer(100, nullptr);
    GridArrowTimer = timer(800, nullptr);
    SaveFlashTimer = timer(30, nullptr);
}

// Makes the panel where a function is picked for a key: three grids in one place, their tabs, the
// scroll parts and the command labels. Positions are relative to the panel, not to the window.
void THoltekKeyPage::CreatePicker() {
    using namespace vcl;
    PickerPanel = new TPanel(this);
    // Starts at 160, just below the profile tabs, which end at 132 + 26 = 158. The open panel
    // therefore covers the key tiles but leaves the tabs in reach.
    PickerPanel->SetBounds(0, 160, 680, 662);
    PickerPanel->Color = clBlack;
    PickerPanel->Visible = false;
    PickerBackground = new TImage(PickerPanel);
    PickerBackground->SetBounds(0, 0, 680, 662);
    PickerBackground->OnMouseDown = Method(this, &THoltekKeyPage::PickerBackgroundMouseDown);

    // Three columns and three rows of 196 fill the 588 pixels exactly, so nine cells show at once;
    // FormCreate's slider range counts on those three rows. Default drawing is off, which leaves
    // the cell contents to the OnDrawCell handlers. The grids overlap completely and so start
    // hidden.
    auto grid = [this] {
        TDrawGrid* g = new TDrawGrid(PickerPanel);
        g->SetBounds(37, 26, 588, 588);
        g->ColCount = 3;
        g->DefaultColWidth = 196;
        g->DefaultRowHeight = 196;
        g->Color = clBlack;
        g->DefaultDrawing = false;
        g->Visible = false;
        return g;
    };
    BasicGrid = grid();
    MacroGrid = grid();
    KeyMapGrid = grid();

    // The x values 37, 233 and 429 passed to this helper are the left edges of the grid columns,
    // which centres each tab and command over one column.
    auto label = [this](int x, int y) {
        TLabel* l = new TLabel(PickerPanel);
        l->SetBounds(x, y, 196, 22);
        l->Transparent = true;
        l->Alignment = taCenter;
        l->Font->Name = "Tahoma";
        l->Font->Height = -15;
        l->Font->Color = clGray;
        return l;
    };
    BasicGridTab = label(37, 2);
    KeyMapGridTab = label(233, 2);
    MacroGridTab = label(429, 2);
    DefaultButton = label(37, 625);
    SaveButton = label(233, 625);
    CancelButton = label(429, 625);
    CancelButton->Caption = "CANCEL";


    GridUpArrow = new THoverImage(PickerPanel);
    GridUpArrow->SetBounds(625, 26, 22, 18);
    GridDownArrow = new THoverImage(PickerPanel);
    GridDownArrow->SetBounds(625, 595, 22, 18);

    // The sliders share the strip right of the grids, at 37 + 588 = 625, and run from 47 to 595,
    // where the down arrow begins. Each grid has its own slider, because ranges differ with the
    // length of the lists.
    auto slider = [this] {
        TBitmapSlider* s = new TBitmapSlider(PickerPanel);
        s->SetGeometry(625, 47, 22, 548, 625, 47, 20, 50, true, clFuchsia, true);
        s->Visible = false;
        return s;
    };
    KeyMapSlider = slider();
    BasicSlider = slider();
    MacroSlider = slider();
}

// Makes two sub-pages on one panel, the profile settings and the memory cleaning. Their controls
// overlap (the clean strip at y 90 crosses the profile panels, which reach y 134), so the helpers
// create everything hidden and only one set may be shown at a time.
void THoltekKeyPage::CreateSettings() {
    using namespace vcl;
    SettingsPanel = new TPanel(this);
    SettingsPanel->SetBounds(0, 160, 680, 662);
    SettingsPanel->Color = clBlack;
    SettingsPanel->Visible = false;
    SettingsBackground = new TImage(SettingsPanel);
    SettingsBackground->SetBounds(0, 0, 680, 662);
    auto image = [this](int x, int y, int w, int h) {
        TImage* i = new TImage(SettingsPanel);
        i->SetBounds(x, y, w, h);
        i->Visible = false;
        return i;
    };
    auto label = [this](int x, int y, int w) {
        TLabel* l = new TLabel(SettingsPanel);
        l->SetBounds(x, y, w, 22);
        l->Transparent = true;
        l->Font->Name = "Tahoma";
        l->Font->Height = -15;
        l->Font->Color = clGray;
        l->Visible = false;
        return l;
    };
    TImage** panels[6] = {&Profile0Picture, &Profile1Picture, &Profile2Picture,
                          &Profile3Picture, &Profile4Picture, &Profile5Picture};
    TImage** boxes[6] = {&Profile0EnableBox, &Profile1EnableBox, &Profile2EnableBox,
                         &Profile3EnableBox, &Profile4EnableBox, &Profile5EnableBox};
    TLabel** boxCaptions[6] = {&Profile0EnableCaption, &Profile1EnableCaption, &Profile2EnableCaption,
                               &Profile3EnableCaption, &Profile4EnableCaption, &Profile5EnableCaption};
    TImage** covers[6] = {&Profile0Cover, &Profile1Cover, &Profile2Cover,
                          &Profile3Cover, &Profile4Cover, &Profile5Cover};
    // The first index is the light mode: breathing, brightness, off. FormCreate's modeTexts and
    // the modes table in WireEvents follow the same order, so a change here has to be made in
    // those places as well.
    TImage** lights[3][6] = {{&Profile0BreathingBox, &Profile1BreathingBox, &Profile2BreathingBox,
                              &Profile3BreathingBox, &Profile4BreathingBox, &Profile5BreathingBox},
                             {&Profile0BrightnessBox, &Profile1BrightnessBox, &Profile2BrightnessBox,
                              &Profile3BrightnessBox, &Profile4BrightnessBox, &Profile5BrightnessBox},
                             {&Profile0LightOffBox, &Profile1LightOffBox, &Profile2LightOffBox, &Profile3LightOffBox,
                              &Profile4LightOffBox, &Profile5LightOffBox}};
    TLabel** lightCaptions[3][6] = {
        {&Profile0BreathingCaption, &Profile1BreathingCaption, &Profile2BreathingCaption, &Profile3BreathingCaption,
         &Profile4BreathingCaption, &Profile5BreathingCaption},
        {&Profile0BrightnessCaption, &Profile1BrightnessCaption, &Profile2BrightnessCaption, &Profile3BrightnessCaption,
         &Profile4BrightnessCaption, &Profile5BrightnessCaption},
        {&Profile0LightOffCaption, &Profile1LightOffCaption, &Profile2LightOffCaption, &Profile3LightOffCaption,
         &Profile4LightOffCaption, &Profile5LightOffCaption}};
    // A grey veil over the panel of a profile that is off.
    QImage veil(96, 120, QImage::Format_ARGB32);
    // An alpha of 170 out of 255 lets one third of the picture underneath show through, so a
    // covered panel is darkened but can still be recognised.
    veil.fill(QColor(0, 0, 0, 170));
    for (int p = 0; p < 6; ++p) {
        // Same formula as the profile tabs, so each settings column stands under the tab of its
        // profile. A box and its caption fill the column: 24 + 72 = 96 pixels.
        const int x = 31 + 104 * p;
        // Above the rule of the sub-page's background, which runs whole
        // below them.
        *panels[p] = image(x, PanelTop, 96, 120);
        *covers[p] = image(x, PanelTop, 96, 120);
        (*covers[p])->Picture->Bitmap()->SetImage(veil);
        *boxes[p] = image(x, 176, 20, 20);
        *boxCaptions[p] = label(x + 24, 176, 72);
        // The rows are 30 pixels apart, which leaves room for captions 28 high: the first runs
        // from 214 to 242 and the next starts at 244.
        for (int mode = 0; mode < 3; ++mode) {
            *lights[mode][p] = image(x, 216 + 30 * mode, 20, 20);
            // Two lines where a mode's name is longer than its column.
            TLabel* caption = *lightCaptions[mode][p] = label(x + 24, 214 + 30 * mode, 72);
            caption->Font->Height = -11;
            caption->WordWrap = true;
            caption->Height = 28;
        }
        (*boxCaptions[p])->Font->Height = -11;
    }
    SettingsSaveButton = label(233, 625, 196);
    SettingsDefaultButton = label(37, 625, 196);
    SettingsCancelButton = label(429, 625, 196);
    SettingsCancelButton->Caption = "CANCEL";
    // The label helper hides whatever it makes. Cancel is switched on again here, while Save and
    // Default stay hidden for now.
    SettingsCancelButton->Visible = true;

    CleanMemoryHint = label(60, 150, 480);  // below the rule of the sub-page's background
    CleanMemoryStrip = image(60, 90, 115, 20);
    QImage strip(115, 20, QImage::Format_ARGB32);
    strip.fill(QColor(70, 70, 70));
    CleanMemoryStrip->Picture->Bitmap()->SetImage(strip);
    // Lies on top of the strip, which serves as its background. WireEvents gives both the same
    // click handler, so it does not matter which of the two receives the click.
    CleanMemoryButton = label(60, 90, 115);
    CleanMemoryButton->Alignment = taCenter;
    CleanProgress = new TProgressBar(SettingsPanel);
    CleanProgress->SetBounds(560, 88, 25, 209);
    CleanProgress->Orientation = pbVertical;
    CleanProgress->Visible = false;
    DropDownPanel = new TPanel(this);
    DropDownPanel->Visible = false;
}

// Connects the controls to their handlers and fills the hover picture table. It must run after the
// three Create methods, because the tables below copy the control pointers as they are at this
// moment.
void THoltekKeyPage::WireEvents() {
    using namespace vcl;
    void (THoltekKeyPage::*tileClicks[9])(TObject*) = {&THoltekKeyPage::Tile0Click, &THoltekKeyPage::Tile1Click,
                                                &THoltekKeyPage::Tile2Click, &THoltekKeyPage::Tile3Click,
                                                &THoltekKeyPage::Tile4Click, &THoltekKeyPage::Tile5Click,
                                                &THoltekKeyPage::Tile6Click, &THoltekKeyPage::Tile7Click,
                                                &THoltekKeyPage::Tile8Click};
    // The icon covers part of its tile, so both get the same handler; otherwise a click on the
    // icon would not reach the tile.
    for (int t = 0; t < 9; ++t) {
        TilePicture(t)->OnClick = Method(this, tileClicks[t]);
        TileIcon(t)->OnClick = Method(this, tileClicks[t]);
    }
    BasicGrid->OnDrawCell = Method(this, &THoltekKeyPage::BasicGridDrawCell);
    MacroGrid->OnDrawCell = Method(this, &THoltekKeyPage::MacroGridDrawCell);
    KeyMapGrid->OnDrawCell = Method(this, &THoltekKeyPage::KeyMapGridDrawCell);
    // Drawing differs from grid to grid, but mouse and wheel input goes to shared handlers, which
    // have to tell the grids apart by the sender.
    for (TDrawGrid* g : {BasicGrid, MacroGrid, KeyMapGrid}) {
        g->OnMouseDown = Method(this, &THoltekKeyPage::DrawGridMouseDown);
        g->OnDblClick = Method(this, &THoltekKeyPage::DrawGridDblClick);
        g->OnMouseWheelDown = Method(this, &THoltekKeyPage::DrawGridMouseWheelDown);
        g->OnMouseWheelUp = Method(this, &THoltekKeyPage::DrawGridMouseWheelUp);
    }
    // Press and release are connected separately, not as one click, so the code can tell an arrow
    // that is held down from one that was let go. Both arrows share the release handler.
    GridUpArrow->OnMouseDown = Method(this, &THoltekKeyPage::GridUpArrowMouseDown);
    GridDownArrow->OnMouseDown = Method(this, &THoltekKeyPage::GridDownArrowMouseDown);
    GridUpArrow->OnMouseUp = Method(this, &THoltekKeyPage::ArrowMouseUp);
    GridDownArrow->OnMouseUp = Method(this, &THoltekKeyPage::ArrowMouseUp);
    // These three timers were created without a handler. They are still stopped, so connecting
    // them this late loses no tick.
    ProfileResetTimer->OnTimer = Method(this, &THoltekKeyPage::ProfileResetTick);
    GridArrowTimer->OnTimer = Method(this, &THoltekKeyPage::GridArrowTick);
    SaveFlashTimer->OnTimer = Method(this, &THoltekKeyPage::SaveFlashTick);

    BasicGridTab->OnClick = Method(this, &THoltekKeyPage::BasicGridTabClick);
    KeyMapGridTab->OnClick = Method(this, &THoltekKeyPage::KeyMapGridTabClick);
    MacroGridTab->OnClick = Method(this, &THoltekKeyPage::MacroGridTabClick);
    SaveButton->OnClick = Method(this, &THoltekKeyPage::SaveClick);
    DefaultButton->OnClick = Method(this, &THoltekKeyPage::DefaultClick);
    CancelButton->OnClick = Method(this, &THoltekKeyPage::CancelClick);
    ProfileDefaultButton->OnClick = Method(this, &THoltekKeyPage::ProfileDefaultClick);
    CleanMemoryButton->OnClick = Method(this, &THoltekKeyPage::CleanMemoryClick);
    CleanMemoryStrip->OnClick = Method(this, &THoltekKeyPage::CleanMemoryClick);
    SettingsCancelButton->OnClick = Method(this, &THoltekKeyPage::SettingsCancelClick);
    SettingsSaveButton->OnClick = Method(this, &THoltekKeyPage::SettingsSaveClick);
    SettingsDefaultButton->OnClick = Method(this, &THoltekKeyPage::SettingsDefaultClick);
    ProfilesTab->OnClick = Method(this, &THoltekKeyPage::ProfilesTabClick);
    SettingsTab->OnClick = Method(this, &THoltekKeyPage::SettingsTabClick);
    MacroTab->OnClick = Method(this, &THoltekKeyPage::MacroTabClick);
    ProfileSettingsTile->OnClick = Method(this, &THoltekKeyPage::ProfileSettingsTileClick);
    MemorySettingsTile->OnClick = Method(this, &THoltekKeyPage::MemorySettingsTileClick);
    WebLogo->OnClick = Method(this, &THoltekKeyPage::WebLogoClick);
    ForumButton->OnClick = Method(this, &THoltekKeyPage::ForumClick);

    TControl* enables[6][2] = {{Profile0EnableBox, Profile0EnableCaption}, {Profile1EnableBox, Profile1EnableCaption},
                               {Profile2EnableBox, Profile2EnableCaption}, {Profile3EnableBox, Profile3EnableCaption},
                               {Profile4EnableBox, Profile4EnableCaption}, {Profile5EnableBox, Profile5EnableCaption}};
    // One byte per light mode, in the order of the settings rows, handed to LightModeClick. The
    // table is static because the click lambdas read it long after this method has returned.
    static constexpr uint8_t modes[3] = {0xFF, 0xCC, 0x00};
    for (int p = 0; p < 6; ++p) {
        // The profile number is captured by value; a reference to the loop variable would be
        // dangling by the time someone clicks. Box and caption act alike, which makes the text
        // clickable too.
        for (TControl* c : enables[p]) c->OnClick = [this, p](TObject*) { EnableClick(p); };
        for (int mode = 0; mode < 3; ++mode)
            for (TControl* c : std::initializer_list<TControl*>{LightPicture(p, mode), LightLabel(p, mode)})
                c->OnClick = [this, p, mode](TObject*) { LightModeClick(p, modes[mode]); };
    }

    // The % marks where the state number goes in the file name: FormCreate loads
    // "TOP-ICON-home-1.png" for the home button at rest. One pair of handlers can thus serve all
    // these buttons, looking up the name by control.
    const std::pair<TImage*, const char*> buttons[] = {
        {WebLogo, "KAVRO-WEB-%.png"},      {ForumButton, "TOP-ICON-forum-%.png"}, {MinimiseButton, "TOP-ICON---%.png"},
        {CloseButton, "TOP-ICON-X-%.png"}, {HomeButton, "TOP-ICON-home-%.png"},   {SyncButton, "TOP-ICON-symc-%.png"},
        {TilePageUpArrow, "BAR-%-up.png"}, {TilePageDownArrow, "BAR-%-down.png"}};
    for (const auto& [b, name] : buttons) {
        hoverPictures_[b] = name;
        b->OnMouseEnter = Method(this, &THoltekKeyPage::ButtonEnter);
        b->OnMouseLeave = Method(this, &THoltekKeyPage::ButtonLeave);
    }
    for (TLabel* l : {SaveButton, DefaultButton, CancelButton, SettingsSaveButton, SettingsDefaultButton,
                      SettingsCancelButton, ProfileDefaultButton, AllProfilesDefaultButton}) {
        l->OnMouseEnter = Method(this, &THoltekKeyPage::LabelEnter);
        l->OnMouseLeave = Method(this, &THoltekKeyPage::LabelLeave);
    }
    for (TLabel* l : {ProfilesTab, SettingsTab, MacroTab, BasicGridTab, KeyMapGridTab, MacroGridTab}) {
        l->OnMouseEnter = Method(this, &THoltekKeyPage::TabEnter);
        l->OnMouseLeave = Method(this, &THoltekKeyPage::TabLeave);
    }
}

std::string THoltekKeyPage::DevicePicture(const std::string& name) const { return platform::DevicePicture(name); }

// Takes the folder name from the text of the model caption, so that caption is data as well as
// display. Pictures are found only while it holds the name of a folder under Device; a translated
// or decorated text would break the path.
std::string THoltekKeyPage::ModelPicture(const std::string& name) const {
    return platform::ExeDir() + "Device\\" + ModelCaption->Caption() + "\\" + name;
}

// Loads what the constructor left out. Texts come first, then the function lists, then the grids
// and sliders, whose sizes depend on the list lengths. The last argument of each ReadString is the
// text used when the language file lacks the key.
void THoltekKeyPage::FormCreate(vcl::TObject*) {
    using namespace vcl;
    platform::IniFile& ini = shell::LanguageIni();
    const std::string exe = platform::ExeDir();
    // The page is made before a keyboard is chosen: its lists and profile
    // pictures are those of the family's model.
    const devices::Model* holtek = devices::FirstOf(devices::Family::HoltekKeyboard);
    // A model table without this family gives a null pointer, so the name is read only after the
    // check.
    const std::string family = holtek ? holtek->name : "";

    WebLogo->Picture->LoadFromFile(DevicePicture("KAVRO-WEB-1.png"));
    BackButton->Picture->LoadFromFile(DevicePicture("TOP-ICON-back-1.png"));
    HomeButton->Picture->LoadFromFile(DevicePicture("TOP-ICON-home-1.png"));
    CloseButton->Picture->LoadFromFile(DevicePicture("TOP-ICON-X-1.png"));
    MinimiseButton->Picture->LoadFromFile(DevicePicture("TOP-ICON---1.png"));
    Background->Picture->LoadFromFile(DevicePicture("background.png"));
    PickerBackground->Picture->LoadFromFile(DevicePicture("background8.png"));
    MemorySettingsTile->Picture->LoadFromFile(DevicePicture("mem.png"));
    // Mouse-leave also sets the resting picture, so it is called here for the first load. It needs
    // the names WireEvents stored in hoverPictures_.
    for (TImage* b : std::initializer_list<TImage*>{ForumButton, SyncButton, TilePageUpArrow, TilePageDownArrow})
        ButtonLeave(b);
    // Ordered by profile number: entry p becomes the panel picture of profile p.
    static const char* const panelPictures[6] = {"1-blue.jpg", "1-yellowgreen.jpg", "1-red.jpg",
                                                 "1-purple.jpg", "1-sblue.jpg", "1-black.jpg"};
    TImage* panels[6] = {Profile0Picture, Profile1Picture, Profile2Picture,
                         Profile3Picture, Profile4Picture, Profile5Picture};
    for (int p = 0; p < 6; ++p)
        panels[p]->Picture->LoadFromFile(exe + "Device\\" + family + "\\" + panelPictures[p]);
    ProfilesTab->Font->Color = kOrange;
    ModelCaption->Font->Color = clGray;

    // Only a general title for now. It is not a model folder, so the panel pictures above build
    // their path from the family name and not through ModelPicture.
    ModelCaption->Caption = ini.ReadString("title", "1", "DEVICE");
    ProfilesTab->Caption = ini.ReadString("title", "2", "PROFILES");
    SettingsTab->Caption = ini.ReadString("title", "3", "SETTINGS");
    ProfileSettingsCaption->Caption = ini.ReadString("ButtonHint", "PMode", "Profile Settings");
    BasicGridTab->Caption = ini.ReadString("mode", "1", "BASIC");
    MacroGridTab->Caption = ini.ReadString("mode", "2", "MACROS");
    KeyMapGridTab->Caption = ini.ReadString("keymapping", "1", "KEY MAPPING");
    SettingsSaveButton->Caption = ini.ReadString("SD", "1", "SAVE");
    // Copied from the settings button instead of read again, so the two Save labels cannot differ.
    // The Default label below is handled the same way.
    SaveButton->Caption = SettingsSaveButton->Caption();
    SettingsDefaultButton->Caption = ini.ReadString("SD", "2", "DEFAULT");
    DefaultButton->Caption = SettingsDefaultButton->Caption();
    ProfileDefaultButton->Caption = ini.ReadString("default", "1", "DEFAULT");
    AllProfilesDefaultButton->Caption = ini.ReadString("default", "2", "DEFAULT ALL");
    MemorySettingsCaption->Caption = ini.ReadString("ButtonHint", "Name", "Memory Settings");
    CleanMemoryButton->Caption = ini.ReadString("ButtonHint", "CleanA", "Clean memory");
    CleanMemoryHint->Caption = ini.ReadString("ButtonHint", "Hintclean", "Clean all macros in memory");
    const std::string enable = ini.ReadString("SET1", "1", "ENABLE");
    const std::string modeTexts[3] = {ini.ReadString("SET1", "4", "Breathing effect"),
                                      ini.ReadString("SET1", "6", "Brightness"), ini.ReadString("SET1", "7", "Off")};
    for (TLabel* l : {Profile0EnableCaption, Profile1EnableCaption, Profile2EnableCaption, Profile3EnableCaption,
                      Profile4EnableCaption, Profile5EnableCaption})
        l->Caption = enable;
    for (int p = 0; p < 6; ++p)
        for (int mode = 0; mode < 3; ++mode) LightLabel(p, mode)->Caption = modeTexts[mode];
    FixedProfileText = ini.ReadString("Hint", "1", "Clean memory");
    FixedProfileCaption = ini.ReadString("Hint", "2", "Clean memory");
    EmptyMacroText = ini.ReadString("MacroList2String", "empty", "--Empty--");
    EditText = ini.ReadString("ButtonHint", "EDIT", "Edit");
    // The function area holds 64 blocks: a longer list would upload past it.
    BasicFunctionCount = keyboard::holtek::ClampFunctionCount(ini.ReadInteger(family + "-List", "Total", 0));
    // Emptied first because the loop appends; without this a second run would add the names again
    // behind the old ones.
    BasicNames.clear();
    BasicSubtitles.clear();
    // Both lists get an entry for each i, blank if the key is missing. Skipping a missing key
    // would shift later names away from the indexes held in the cell table.
    for (int i = 0; i < BasicFunctionCount; ++i) {
        BasicNames.push_back(ini.ReadString(family + "-List", std::to_string(i), ""));
        BasicSubtitles.push_back(ini.ReadString(family + "-List2", std::to_string(i), ""));
    }
    KeyFunctionNames.clear();
    for (int i = 0; i < keyboard::holtek::KeyListSize; ++i)
        KeyFunctionNames.push_back(ini.ReadString(family + "-List3", std::to_string(i), ""));

    // The icon lists are cut when the page first draws them, and again
    // after the page was hidden. "5.jpg" holds the key-list icons in rows
    // of 22, taken row by row.
    auto cut = [](const std::string& file, int count) {
        // File and count are captured by value because the list calls this later, after FormCreate
        // and its local strings are gone.
        return [file, count](TImageList& list) {
            TBitmap strip;
            strip.LoadFromFile(file);
            list.AddStrip(&strip, kIconTile, kIconTile, count);
        };
    };
    // The large and the small list are cut from the same picture, hence the same 90 pixel tile for
    // both, although the small list is set to 65 pixels.
    for (TImageList* list : {BasicIcons, SmallBasicIcons})
        list->FillWhenUsed(cut(exe + "ICON2\\6.jpg", kBasicIconCount));
    for (TImageList* list : {KeyIcons, SmallKeyIcons}) list->FillWhenUsed(cut(exe + "ICON2\\5.jpg", kKeyIconCount));

    // Row counts and cell tables must come from the same lengths. With 28 functions GridRows gives
    // (28 + 2) / 3 = 10 rows, and FillCells puts 27 in the first cell of the last row and -1 in
    // the other two.
    KeyMapGrid->RowCount = GridRows(keyboard::holtek::KeyListSize);
    BasicGrid->RowCount = GridRows(BasicFunctionCount);
    MacroGrid->RowCount = GridRows(keyboard::holtek::MacroSlots);
    FillCells(KeyMapCells, keyboard::holtek::KeyListSize);
    FillCells(BasicCells, BasicFunctionCount);
    FillCells(MacroCells, keyboard::holtek::MacroSlots);

    for (TDrawGrid* grid : {KeyMapGrid, BasicGrid, MacroGrid}) {
        TBitmapSlider* s = PartsOf(grid).slider;
        s->LoadTrackBitmap(exe + "Device\\scrollbar.bmp");
        s->LoadThumbBitmap(exe + "Device\\thumb.bmp");
        // Three rows are visible at once, so the slider stands for the top row: 10 rows give a
        // range of 0 to 7. The max keeps the end from going below 0 when the list has fewer than
        // three rows.
        s->SetRange(0, std::max(0, grid->RowCount() - 3), false);
    }
    // Connected after the ranges are set, so preparing the sliders does not already call the
    // scroll handlers.
    KeyMapSlider->OnChange = Method(this, &THoltekKeyPage::KeyMapSliderChanged);
    BasicSlider->OnChange = Method(this, &THoltekKeyPage::BasicSliderChanged);
    MacroSlider->OnChange = Method(this, &THoltekKeyPage::MacroSliderChanged);

    FunctionFile = std::make_unique<platform::IniFile>(exe + "Basicmem.ini");

    // A slot number in the screen's cursor table, not a cursor handle. The VCL's built-in cursors
    // use zero and negative numbers, so a positive one does not replace any of them.
    const TCursor hand = 4;
    Screen->Cursors[hand] = LoadCursorFromFile(exe + "cursor.cur");
    for (TControl* c : std::initializer_list<TControl*>{this, PickerPanel, DropDownPanel, SettingsPanel, BasicGrid,
                                                        MacroGrid, KeyMapGrid})
        c->Cursor = hand;
}

// Reports page 15, the same number the constructor gives to ShownPage; the two must stay equal.
// Without a host there is nobody to tell, and the page still shows.
void THoltekKeyPage::FormShow(vcl::TObject*) {
    if (shell::Host()) shell::Host()->SetPageOnScreen(15);
}

// The home page is opened at this window's position before this page leaves, so the program seems
// to stay in place. Without a host it returns early and keeps this page open, since nothing would
// take its place.
void THoltekKeyPage::HomeClick(vcl::TObject*) {
    shell::HostWindow* host = shell::Host();
    if (!host) return;
    host->ShowHome(Left, Top);
    Leave();
}

// Closing only hides the page to the tray; it does not end the program.
void THoltekKeyPage::CloseClick(vcl::TObject*) { vcl::Application->HideToTray(this); }

void THoltekKeyPage::MinimiseClick(vcl::TObject*) { vcl::Application->Minimize(); }

// Lets the user move the window by its background, using the left button only. ProcessMessages
// then handles waiting messages at once, so other handlers may run before this one returns.
void THoltekKeyPage::BackgroundMouseDown(vcl::TObject*, vcl::TMouseButton Button, vcl::TShiftState, int, int) {
    if (Button != vcl::mbLeft) return;
    BeginMove();
    vcl::Application->ProcessMessages();
}

// The open picker covers the page background, so presses on its own background are passed on;
// otherwise the window could not be moved from there.
void THoltekKeyPage::PickerBackgroundMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift,
                                               int X, int Y) {
    BackgroundMouseDown(Sender, Button, Shift, X, Y);
}

// The back button is not in the hover picture table, so it has its own pair of handlers with full
// file names: 2 under the mouse, 1 at rest.
void THoltekKeyPage::BackButtonMouseEnter(vcl::TObject*) {
    BackButton->Picture->LoadFromFile(DevicePicture("TOP-ICON-back-2.png"));
}

// Must name the same picture FormCreate loads, or the button would look different after the mouse
// has passed over it once.
void THoltekKeyPage::BackButtonMouseLeave(vcl::TObject*) {
    BackButton->Picture->LoadFromFile(DevicePicture("TOP-ICON-back-1.png"));
}
