// The key page: construction, form set-up, the page's own pictures,
// navigation between pages and the hover looks.
#include "keyboard/flash/FlashKeyPage.h"

#include "controls/BitmapSlider.h"
#include "controls/HoverImage.h"
#include "controls/PagePictures.h"
#include "pages/DeviceFailure.h"
#include "keyboard/PageLooks.h"
#include "keyboard/flash/FlashKeyPageMacroOwner.h"
#include "pages/contracts/HostWindow.h"
#include "pages/contracts/FlashSettingsOpening.h"
#include "pages/contracts/PageRegistry.h"
#include "shell/Startup.h"
#include "shell/app/WebAddress.h"

TFlashKeyPage* FlashKeyPage = nullptr;

using kbpages::DevicePicture;
using kbpages::SetPicture;

namespace {

// Red is the lowest byte: 236 + 108 * 256 = 27884.
constexpr vcl::TColor ActiveColour = vcl::RGB(236, 108, 0);  // 27884
constexpr vcl::TColor InactiveColour = vcl::RGB(128, 128, 128);

// Tiles, icons and both text lines stand at the same place for a G-key in
// every profile.
struct KeyPlace {
    int tileLeft, tileTop, iconLeft, iconTop, line1Left, line1Top, line2Left, line2Top;
};
// Indexed by k % KeysPerProfile, in form pixels: three tiles in the upper row, two in the lower. A
// tile is 200 wide, so the first ends at 231 and the next starts at 240, nine pixels on.
constexpr KeyPlace KeyPlaces[kb::KeysPerProfile] = {
    {31, 164, 157, 264, 31, 330, 31, 347},   {240, 164, 365, 264, 240, 330, 240, 346},
    {449, 164, 574, 264, 450, 330, 450, 346}, {31, 373, 157, 473, 31, 539, 31, 555},
    {240, 373, 365, 473, 240, 539, 240, 555},
};
constexpr int ProfileTabLefts[kb::ProfileCount] = {11, 143, 275, 407, 539};  // side by side, 132 wide

}  // namespace

// Makes and wires the controls; their pictures and language texts follow in FormCreate. The view
// table stores pointers to the controls, so it can be built only after the last of them exists,
// and ShowView needs the finished table.
TFlashKeyPage::TFlashKeyPage(vcl::TComponent* owner) : TForm(owner), ShownPage(9) {
    shell::Pages().Offer<pages::FlashKeyProfileReports>(this);
    using namespace vcl;
    Caption = "Miraxk";
    macroOwner_ = std::make_unique<FlashKeyPageMacroOwner>(*this);
    SetBounds(0, 0, 680, 842);
    Color = clBlack;
    TransparentColor = true;
    TransparentColorValue = clFuchsia;
    for (auto& column : FunctionCells)
        for (int& cell : column) cell = -1;
    for (auto& column : MacroCells)
        for (int& cell : column) cell = -1;

    Background = new TImage(this);
    Background->SetBounds(0, 0, 680, 842);
    Background->OnMouseDown = Method(this, &TFlashKeyPage::BackgroundMouseDown);

    // A button made here needs its own entry in SwapTitlePicture. Without one, hovering does
    // nothing: the handlers then look for a label, find none and return.
    auto hoverButton = [this](int x, int y, int w, int h) {
        THoverImage* b = new THoverImage(this);
        b->SetBounds(x, y, w, h);
        b->Transparent = true;
        b->OnMouseEnter = Method(this, &TFlashKeyPage::HoverEnter);
        b->OnMouseLeave = Method(this, &TFlashKeyPage::HoverLeave);
        return b;
    };
    BackButton = hoverButton(64, 4, 19, 19);
    BackButton->OnClick = Method(this, &TFlashKeyPage::BackClick);
    HomeButton = hoverButton(92, 4, 19, 19);
    HomeButton->OnClick = Method(this, &TFlashKeyPage::HomeClick);
    MinimiseButton = hoverButton(561, 4, 19, 19);
    MinimiseButton->OnClick = Method(this, &TFlashKeyPage::MinimiseClick);
    CloseButton = hoverButton(594, 4, 19, 19);
    CloseButton->OnClick = Method(this, &TFlashKeyPage::CloseClick);
    WebLogo = hoverButton(31, 40, 223, 59);
    WebLogo->OnClick = Method(this, &TFlashKeyPage::WebLogoClick);
    ForumButton = hoverButton(593, 77, 24, 24);
    ForumButton->OnClick = Method(this, &TFlashKeyPage::ForumClick);
    SyncButton = hoverButton(634, 77, 24, 24);

    ModelBanner = new TImage(this);
    ModelBanner->SetBounds(256, 40, 152, 59);
    ModelBanner->Transparent = true;

    auto label = [this](TWinControl* parent, int x, int y, int w, int h, TColor colour) {
        TLabel* l = new TLabel(this);
        l->Parent = parent;
        l->SetBounds(x, y, w, h);
        l->Transparent = true;
        l->Alignment = taCenter;
        l->Layout = tlCenter;
        l->Font->Name = "Tahoma";
        // A negative height measures the characters alone, without the leading above them.
        l->Font->Height = -15;
        l->Font->Color = colour;
        return l;
    };
    auto tabLabel = [&](int x, int y, int w) {
        TLabel* l = label(this, x, y, w, 24, InactiveColour);
        l->OnMouseEnter = Method(this, &TFlashKeyPage::HoverEnter);
        l->OnMouseLeave = Method(this, &TFlashKeyPage::HoverLeave);
        return l;
    };
    ModelCaption = label(this, 420, 60, 150, 22, clWhite);
    Breadcrumb = label(this, 31, 108, 250, 24, InactiveColour);
    Breadcrumb->Alignment = taLeftJustify;
    // The breadcrumb lies over the background and would swallow the mouse; handing the press on
    // lets the window be dragged there as well.
    Breadcrumb->OnMouseDown = Method(this, &TFlashKeyPage::BackgroundMouseDown);
    ProfilesTab = tabLabel(kbpages::ProfilesTabLeft, 108, 85);
    ProfilesTab->OnClick = Method(this, &TFlashKeyPage::ProfilesTabClick);
    MacroTab = tabLabel(kbpages::MacroTabLeft, 108, 65);
    MacroTab->Caption = "MACRO";
    MacroTab->OnClick = Method(this, &TFlashKeyPage::MacroTabClick);
    SettingsTab = tabLabel(kbpages::SettingsTabLeft, 108, 85);
    SettingsTab->OnClick = Method(this, &TFlashKeyPage::SettingsTabClick);
    LoginCaption = label(this, 420, 82, 160, 20, clWhite);
    LoginCaption->Visible = false;  // no login here
    SetTabLook(ProfilesTab, true);

    // The keys of all profiles are made at once and lie on top of each other; the view table lets
    // only one profile's set show. With five keys per profile, k = 7 takes place 2 and belongs to
    // profile 2.
    for (int k = 0; k < kb::KeyCount; ++k) {
        const KeyPlace& place = KeyPlaces[k % kb::KeysPerProfile];
        THoverImage* tile = KeyTile[k] = new THoverImage(this);
        tile->SetBounds(place.tileLeft, place.tileTop, 200, 200);
        tile->Transparent = true;
        tile->Tag = k;
        tile->OnClick = Method(this, &TFlashKeyPage::KeyTileClick);
        THoverImage* icon = KeyIcon[k] = new THoverImage(this);
        icon->SetBounds(place.iconLeft, place.iconTop, 65, 65);
        // The icon lies inside its tile (157 to 222 within 31 to 231 for the first key), so it
        // carries the same Tag and handler: a click on either one means the same key.
        icon->Tag = k;
        icon->OnClick = Method(this, &TFlashKeyPage::KeyTileClick);
        KeyLine1[k] = label(this, place.line1Left, place.line1Top, 200, 17, clWhite);
        KeyLine2[k] = label(this, place.line2Left, place.line2Top, 200, 17, clWhite);
        for (TLabel* line : {KeyLine1[k], KeyLine2[k]}) {
            line->Font->Height = -13;
            line->Font->Style = fsBold;
        }
    }
    // The tabs are separate fields with separate handlers, joined here by position. Both arrays
    // must keep the same order, or a tab would open another profile.
    THoverImage** tabs[kb::ProfileCount] = {&ProfileTab1, &ProfileTab2, &ProfileTab3, &ProfileTab4, &ProfileTab5};
    void (TFlashKeyPage::*tabClicks[kb::ProfileCount])(TObject*) = {
        &TFlashKeyPage::ProfileTab1Click, &TFlashKeyPage::ProfileTab2Click, &TFlashKeyPage::ProfileTab3Click,
        &TFlashKeyPage::ProfileTab4Click, &TFlashKeyPage::ProfileTab5Click};
    for (int p = 0; p < kb::ProfileCount; ++p) {
        THoverImage* tab = *tabs[p] = new THoverImage(this);
        tab->SetBounds(ProfileTabLefts[p], 138, 132, 20);
        tab->OnClick = Method(this, tabClicks[p]);
    }
    IconScratch = new TImage(this);
    IconScratch->SetBounds(0, 0, 90, 90);
    IconScratch->Visible = false;

    FunctionNameList = new TListBox(this);
    FunctionNameList->SetBounds(0, 0, 10, 10);
    FunctionNameList->ItemHeight = 58;
    FunctionNameList->Visible = false;
    // The sizes of both lists must agree with the tile sizes FormCreate cuts the strips into: 65
    // here and 90 below.
    SmallFunctionIcons = new TImageList(this);
    SmallFunctionIcons->Width = 65;
    SmallFunctionIcons->Height = 65;
    FunctionIcons = new TImageList(this);
    FunctionIcons->Width = 90;
    FunctionIcons->Height = 90;

    // The picker and the commands below the tiles.
    PickerPanel = new TPanel(this);
    PickerPanel->SetBounds(31, 164, 619, 620);
    PickerPanel->Color = clBlack;
    PickerPanel->Visible = false;
    FunctionGrid = new TDrawGrid(PickerPanel);
    MacroGrid = new TDrawGrid(PickerPanel);
    // Three columns of 196 fill the width of 588 exactly, and three rows the height.
    for (TDrawGrid* grid : {FunctionGrid, MacroGrid}) {
        grid->SetBounds(5, 27, 588, 588);
        grid->ColCount = 3;
        grid->DefaultColWidth = 196;
        grid->DefaultRowHeight = 196;
        grid->Color = clBlack;
        // Leaves the painting of the cells to the OnDrawCell handlers below.
        grid->DefaultDrawing = false;
        grid->Visible = false;
    }
    FunctionGrid->OnDrawCell = Method(this, &TFlashKeyPage::FunctionGridDrawCell);
    MacroGrid->OnDrawCell = Method(this, &TFlashKeyPage::MacroGridDrawCell);
    FunctionGrid->OnMouseDown = Method(this, &TFlashKeyPage::FunctionGridMouseDown);
    MacroGrid->OnMouseDown = Method(this, &TFlashKeyPage::MacroGridMouseDown);
    FunctionGrid->OnDblClick = Method(this, &TFlashKeyPage::FunctionGridDblClick);
    MacroGrid->OnDblClick = Method(this, &TFlashKeyPage::MacroGridDblClick);
    FunctionGrid->OnMouseWheelDown = Method(this, &TFlashKeyPage::FunctionGridMouseWheelDown);
    FunctionGrid->OnMouseWheelUp = Method(this, &TFlashKeyPage::FunctionGridMouseWheelUp);
    MacroGrid->OnMouseWheelDown = Method(this, &TFlashKeyPage::MacroGridMouseWheelDown);
    MacroGrid->OnMouseWheelUp = Method(this, &TFlashKeyPage::MacroGridMouseWheelUp);
    // Labels that act as buttons. The parent sets the height: 25 on the form, 22 in the picker,
    // where the tabs start at 2 and end at 24, just above the grids at 27.
    auto command = [&](TWinControl* parent, int x, int y, int w, void (TFlashKeyPage::*click)(TObject*)) {
        TLabel* l = label(parent, x, y, w, parent == this ? 25 : 22, InactiveColour);
        l->OnClick = Method(this, click);
        l->OnMouseEnter = Method(this, &TFlashKeyPage::HoverEnter);
        l->OnMouseLeave = Method(this, &TFlashKeyPage::HoverLeave);
        return l;
    };
    FunctionGridTab = command(PickerPanel, 5, 2, 120, &TFlashKeyPage::FunctionGridTabClick);
    MacroGridTab = command(PickerPanel, 130, 2, 120, &TFlashKeyPage::MacroGridTabClick);
    GridUpArrow = new THoverImage(PickerPanel);
    GridUpArrow->SetBounds(593, 27, 22, 21);
    GridUpArrow->OnMouseDown = Method(this, &TFlashKeyPage::GridUpArrowMouseDown);
    GridUpArrow->OnMouseUp = Method(this, &TFlashKeyPage::ArrowMouseUp);
    GridDownArrow = new THoverImage(PickerPanel);
    GridDownArrow->SetBounds(593, 594, 22, 21);
    GridDownArrow->OnMouseDown = Method(this, &TFlashKeyPage::GridDownArrowMouseDown);
    GridDownArrow->OnMouseUp = Method(this, &TFlashKeyPage::ArrowMouseUp);
    TBitmapSlider** bars[2] = {&FunctionScrollBar, &MacroScrollBar};
    void (TFlashKeyPage::*changes[2])(TObject*) = {&TFlashKeyPage::FunctionScrollChanged,
                                                   &TFlashKeyPage::MacroScrollChanged};
    // Both bars stand in the same place, each for its own grid; the view table shows the bar
    // together with the grid it belongs to.
    for (int i = 0; i < 2; ++i) {
        TBitmapSlider* bar = *bars[i] = new TBitmapSlider(PickerPanel);
        bar->Parent = PickerPanel;
        // The bar fills the gap between the arrows: the upper one ends at 27 + 21 = 48, and 48 +
        // 546 = 594 is where the lower one starts.
        bar->SetGeometry(593, 48, 22, 546, 593, 48, 20, 50, true, clFuchsia, true);
        bar->SetRange(0, 1, false);
        bar->OnChange = Method(this, changes[i]);
        bar->Visible = false;
    }
    SaveButton = command(this, 31, 797, 200, &TFlashKeyPage::SaveClick);
    DefaultButton = command(this, 240, 797, 200, &TFlashKeyPage::DefaultClick);
    DefaultButton->Caption = "DEFAULT";
    CancelButton = command(this, 449, 797, 200, &TFlashKeyPage::CancelClick);
    CancelButton->Caption = "CANCEL";
    // Shares its place with CancelButton. That works because the view table shows this one in the
    // keys view and the other in the picker and the browser, never both.
    ProfileDefaultButton = command(this, 449, 797, 200, &TFlashKeyPage::ProfileDefaultClick);
    for (TLabel* l : {SaveButton, DefaultButton, CancelButton}) l->Visible = false;
    ProfileDefaultButton->Visible = false;
    SelectedCellFrame = new TImage(this);
    PlainCellFrame = new TImage(this);
    EditSpotPicture = new TImage(this);
    for (TImage* stored : {SelectedCellFrame, PlainCellFrame, EditSpotPicture}) stored->Visible = false;
    SaveFlash = new TImage(this);
    SaveFlash->SetBounds(0, 0, 65, 0);
    SaveFlash->Visible = false;

    auto timer = [this](unsigned interval, void (TFlashKeyPage::*handler)(TObject*)) {
        TTimer* t = new TTimer(this);
        // Switched off before the interval and the handler are set, so a timer runs only once some
        // method starts it.
        t->Enabled = false;
        t->Interval = interval;
        t->OnTimer = Method(this, handler);
        return t;
    };
    LoadEndTimer = timer(50, &TFlashKeyPage::LoadEndTick);
    MacroDirectoryTimer = timer(50, &TFlashKeyPage::MacroDirectoryTick);
    LoadStartTimer = timer(200, &TFlashKeyPage::LoadStartTick);
    KeyRecordTimer = timer(50, &TFlashKeyPage::KeyRecordTick);
    FunctionTableTimer = timer(200, &TFlashKeyPage::FunctionTableTick);
    GridArrowTimer = timer(800, &TFlashKeyPage::GridArrowTick);
    SaveFlashTimer = timer(30, &TFlashKeyPage::SaveFlashTick);

    OnCreate = Method(this, &TFlashKeyPage::FormCreate);
    OnShow = Method(this, &TFlashKeyPage::FormShow);
    BuildViewTable();
    ShowView(KeysView);
    // Comes last, so whoever asks the registry for this page finds it with its controls and its
    // first view in place.
    shell::Pages().Offer<FlashKeysOpening>(this);
}

// The page's three views and the controls each shows, in one table. The
// keys of the shown profile stay under the picker and the browser.
void TFlashKeyPage::BuildViewTable() {
    using pages::Bit;
    // The conditions are functions that look at the page when they are run, not when the table is
    // built. After a change to ShownProfile, PickerGrid or the like, the controls follow only when
    // the views are shown again.
    const pages::ViewSet keys = Bit(KeysView), picker = Bit(PickerView), browser = Bit(BrowserView);
    views_.Add({Background, ModelBanner, WebLogo, ForumButton, SyncButton, HomeButton, MinimiseButton, CloseButton,
                BackButton, ModelCaption, ProfilesTab, Breadcrumb, SettingsTab, MacroTab},
               pages::EveryView);
    // Pictures the page only draws from, and the login it does not have.
    views_.Add({LoginCaption, IconScratch, FunctionNameList, SelectedCellFrame, PlainCellFrame, EditSpotPicture}, 0);
    for (int k = 0; k < kb::KeyCount; ++k) {
        // Profiles count from 1: keys 0 to 4 give 1 and keys 5 to 9 give 2. A ShownProfile of 0
        // therefore matches no key and hides them all.
        const int profile = k / kb::KeysPerProfile + 1;
        auto shown = [this, profile] { return ShownProfile == profile; };
        views_.Add({KeyTile[k], KeyIcon[k], KeyLine2[k]}, pages::EveryView, pages::EveryFamily, shown);
        // The first line only holds the name of a function with a second line.
        views_.Add({KeyLine1[k]}, pages::EveryView, pages::EveryFamily,
                   [this, k, shown] { return shown() && !KeyLine1[k]->Caption().empty(); });
    }
    // Here p counts from 1 for ProfileTab, while ProfileEnabled is indexed from 0, hence the p -
    // 1.
    for (int p = 1; p <= kb::ProfileCount; ++p)
        views_.Add({ProfileTab(p)}, keys | picker, pages::EveryFamily,
                   [this, p] { return Model->ProfileEnabled[p - 1]; });
    // The profile erase stands once the keyboard is being read.
    views_.Add({ProfileDefaultButton}, keys, pages::EveryFamily, [this] { return Model->Loaded; });
    // Tied to the timer, so the highlight cannot stay on the page after its timer has stopped.
    views_.Add({SaveFlash}, keys, pages::EveryFamily, [this] { return SaveFlashTimer->Enabled(); });
    views_.Add({PickerPanel, CancelButton, GridUpArrow, GridDownArrow}, picker | browser);
    views_.Add({FunctionGridTab, MacroGridTab, SaveButton, DefaultButton}, picker);
    views_.Add({FunctionGrid, FunctionScrollBar}, picker, pages::EveryFamily, [this] { return PickerGrid == 0; });
    views_.Add({MacroGrid, MacroScrollBar}, picker, pages::EveryFamily, [this] { return PickerGrid == 1; });
    // A second entry for the same controls: in the browser the macro grid stands whatever
    // PickerGrid says, while in the picker it depends on it.
    views_.Add({MacroGrid, MacroScrollBar}, browser);
}

// Changes view, browse mode, tab looks and visible controls together, so they cannot drift apart.
// The profiles tab counts as active in the picker too, because the picker belongs to a profile's
// key. The settings tab never does, since clicking it leads to another page.
void TFlashKeyPage::ShowView(FlashKeyView view) {
    View = view;
    MacroBrowseMode = view == BrowserView;
    SetTabLook(ProfilesTab, view != BrowserView);
    SetTabLook(MacroTab, view == BrowserView);
    SetTabLook(SettingsTab, false);
    views_.Show(view, 0);
}

// Puts back the fields only: -1 stands for no choice, 0 in PickerGrid for the function grid. The
// controls are not touched, so TakeDevice and Leave both follow up with ShowView.
void TFlashKeyPage::ForgetPicks() {
    PickerKey = 0;
    PickerGrid = 0;
    PickedFunction = PickedMacro = -1;
    BoundFunction = BoundMacro = -1;
    FunctionSelection[0] = FunctionSelection[1] = -1;
    MacroSelection[0] = MacroSelection[1] = -1;
    MacroBrowseMode = false;
}

TFlashKeyPage::~TFlashKeyPage() {
    Model->Keyboard.reset();  // the page took the driver; a page made later takes it again
    // The registry outlives the page; an offer left behind would lead others to a destroyed
    // object. Both offers made in the constructor are taken back.
    shell::Pages().Withdraw<pages::FlashKeyProfileReports>(this);
    shell::Pages().Withdraw<FlashKeysOpening>(this);
}

void TFlashKeyPage::TakeDevice(int slot, const std::string& model) {
    Model->DeviceSlot = slot;
    Model->ModelName = model;
    ModelCaption->Caption = model;
    // The model name is part of the file name, with a b behind it, so it has to be spelled as the
    // picture in the Device folder is.
    ModelBanner->Picture->LoadFromFile(platform::ExeDir() + "Device" + "\\" + model + "b.png");
    ForgetPicks();
    // Before the keyboard is read no profile is known; 0 keeps the tiles hidden until then. It
    // must be set before ShowView, which decides by it which keys appear.
    ShownProfile = Model->Loaded ? Model->ActiveProfile : 0;
    if (Model->Loaded) DrawProfileTabs();
    ShowView(KeysView);
}

// Only arms the timer and returns; LoadStartTick comes 200 ms later. If the page is left before
// the reading is over, Leave makes it accept clicks again.
void TFlashKeyPage::StartReading() {
    // No control takes a click until the keyboard is read.
    Enabled = false;
    LoadStartTimer->Enabled = true;
}

void TFlashKeyPage::Leave() {
    const bool loading = loadRunning_;
    // All timers stop before the load is aborted, so no later tick can carry on with a load that
    // has been given up.
    for (vcl::TTimer* t : {LoadStartTimer, FunctionTableTimer, MacroDirectoryTimer, KeyRecordTimer, LoadEndTimer,
                           GridArrowTimer, SaveFlashTimer})
        t->Enabled = false;
    if (loading) AbortLoad();
    CloseBusy();
    // Undoes StartReading. Otherwise a page left during a load would come back without taking any
    // click.
    Enabled = true;
    ForgetPicks();
    // A command hidden under the mouse may get no leave event and would still be lit when the page
    // returns, so its resting look is set here by hand.
    for (vcl::TLabel* l : {SaveButton, DefaultButton, CancelButton, ProfileDefaultButton}) HoverLeave(l);
    ShowView(KeysView);
    Hide();
}

// The model takes the new profile in either case; show decides only whether the page draws it as
// well.
void TFlashKeyPage::TakeProfile(int profile, bool show) {
    Model->ActiveProfile = profile;
    if (show) ShowProfile(profile);
}

void TFlashKeyPage::FormCreate(vcl::TObject*) {
    using namespace vcl;
    SetBounds(GetLeft(), GetTop(), 680, 842);
    Background->Picture->LoadFromFile(DevicePicture("background.png"));
    WebLogo->Picture->LoadFromFile(DevicePicture("KAVRO-WEB-1.png"));
    // Called here without any mouse movement: HoverLeave loads a button's resting picture, which
    // is how these buttons get their first one. WebLogo has its picture loaded directly above.
    HoverLeave(HomeButton);
    HoverLeave(MinimiseButton);
    HoverLeave(CloseButton);
    HoverLeave(BackButton);
    HoverLeave(ForumButton);
    HoverLeave(SyncButton);

    // The function icons: 41 tiles of 90 x 90 and 56 of 65 x 65 side by
    // side, cut when the page first draws them.
    auto cut = [](const std::string& file, int size, int count) {
        // Captured by value, because the image list keeps this function and runs it after
        // FormCreate has returned. 41 tiles of 90 take a strip 3690 pixels wide, 56 tiles of 65
        // one of 3640.
        return [file, size, count](TImageList& list) {
            TBitmap strip;
            strip.LoadFromFile(file);
            list.AddStrip(&strip, size, size, count);
        };
    };
    FunctionIcons->FillWhenUsed(cut(platform::ExeDir() + "ICON2" + "\\" + "2.jpg", 90, 41));
    SmallFunctionIcons->FillWhenUsed(cut(platform::ExeDir() + "ICON2" + "\\" + "3.jpg", 65, 56));

    platform::IniFile& texts = shell::LanguageIni();
    // The last argument is the text used when the language file has no such entry.
    EditHintText = texts.ReadString("ButtonHint", "EDIT", "Edit");
    // A placeholder until TakeDevice puts the model's name here.
    ModelCaption->Caption = texts.ReadString("title", "1", "DEVICE");
    ProfilesTab->Caption = texts.ReadString("title", "2", "PROFILES");
    SettingsTab->Caption = texts.ReadString("title", "3", "SETTINGS");
    Breadcrumb->Caption = "\\" + texts.ReadString("title", "2", "PROFILES") + "\\...";
    FunctionGridTab->Caption = texts.ReadString("mode", "1", "BASIC");
    MacroGridTab->Caption = texts.ReadString("mode", "2", "MACROS");
    SaveButton->Caption = texts.ReadString("SD", "1", "SAVE");
    ProfileDefaultButton->Caption = texts.ReadString("default", "1", "DEFAULT");

    // The pictures stored with the page: the selection frames, the EDIT
    // strip, the save highlight and the scroll arrows.
    SetPicture(SelectedCellFrame, controls::CellFrame(true));
    SetPicture(PlainCellFrame, controls::CellFrame(false));
    SetPicture(EditSpotPicture, controls::EditSpot());
    SetPicture(SaveFlash, controls::SlotHighlight());
    SetPicture(GridUpArrow, controls::GridArrow(true));
    SetPicture(GridDownArrow, controls::GridArrow(false));

    ShownProfile = 0;
    ShowView(View);
    for (vcl::TBitmapSlider* bar : {FunctionScrollBar, MacroScrollBar}) {
        bar->LoadTrackBitmap(platform::ExeDir() + "Device" + "\\scrollbar.bmp");
        bar->LoadThumbBitmap(platform::ExeDir() + "Device" + "\\thumb.bmp");
    }
    Cursor = 4;
    PickerPanel->Cursor = 4;
    FunctionGrid->Cursor = 4;
    MacroGrid->Cursor = 4;
}

// Reports the page under the same number the constructor gives ShownPage; the two must stay equal.
// Without a host window there is nobody to tell.
void TFlashKeyPage::FormShow(vcl::TObject*) {
    if (shell::Host()) shell::Host()->SetPageOnScreen(9);
}

// Lets the window be dragged by its background, with the left button only.
void TFlashKeyPage::BackgroundMouseDown(vcl::TObject*, vcl::TMouseButton Button, vcl::TShiftState, int, int) {
    if (Button == vcl::mbLeft) BeginMove();
}

void TFlashKeyPage::SetTabLook(vcl::TLabel* label, bool active) {
    // The colour is more than a look: the hover handlers recognise an active tab by it. A tab
    // coloured in any other way would lose its state at the next hover.
    label->Font->Color = active ? ActiveColour : InactiveColour;
    label->Font->Style = active ? vcl::fsBold : 0;
}

bool TFlashKeyPage::HaveDevice() const { return Model->HasKeyboard(); }

// True means the user has been told and the caller should stop; the message box holds the call
// until it is closed.
bool TFlashKeyPage::Refused() {
    if (!Model->Locked) return false;
    vcl::MessageBox(this, "Function disable", "Waring", vcl::MB_OK);
    return true;
}

// ---- navigation ----

void TFlashKeyPage::HomeClick(vcl::TObject*) {
    shell::HostWindow* host = shell::Host();
    if (!host) return;
    // The home page opens at this page's position before this one hides, so the window seems to
    // stay where it is. Without a host the page remains open.
    host->ShowHome(Left, Top);
    Leave();
}

void TFlashKeyPage::SettingsTabClick(vcl::TObject*) {
    FlashSettingsOpening* settings = shell::Pages().Made<FlashSettingsOpening>();
    // Without a settings page there is nothing to change to, so this page stays as it is, its
    // picks included.
    if (!settings) return;
    settings->OpenFlashSettings(Left, Top);
    Leave();
}

void TFlashKeyPage::ShowFlashKeysAt(int left, int top) {
    // Placed before it is shown, so the page does not flash up at its old position first.
    Left = left;
    Top = top;
    Show();
}

// The browser request counts only when the keyboard is already loaded; otherwise the call starts
// the reading and ends there. When loaded, the profile is drawn first and the browser opens over
// it.
void TFlashKeyPage::ReadOrShowFlashKeys(bool macroBrowser) {
    if (!Model->Loaded) {
        StartReading();
        return;
    }
    ShowProfile(static_cast<unsigned>(Model->ActiveProfile));
    if (macroBrowser) MacroTabClick(this);
}

void TFlashKeyPage::ProfilesTabClick(vcl::TObject*) {
    // Only the browser has somewhere to go back to from this tab; in the keys view and the picker
    // the click does nothing.
    if (View == BrowserView) BackClick(this);
}

void TFlashKeyPage::MinimiseClick(vcl::TObject*) { vcl::Application->Minimize(); }

void TFlashKeyPage::CloseClick(vcl::TObject*) { vcl::Application->HideToTray(this); }

void TFlashKeyPage::WebLogoClick(vcl::TObject*) { shell::OpenWebAddress(shell::WebAddress1); }
void TFlashKeyPage::ForumClick(vcl::TObject*) { shell::OpenWebAddress(shell::WebAddress2); }

namespace {

// Compares the sender with the seven picture buttons. The names are only the front part of a file
// name, and over chooses between the lit and the resting picture. True tells the hover handlers
// that the sender is dealt with.
bool SwapTitlePicture(TFlashKeyPage* f, vcl::TObject* sender, bool over) {
    return kbpages::SwapHoverPicture({{f->HomeButton, "TOP-ICON-home-"},
                                      {f->MinimiseButton, "TOP-ICON---"},
                                      {f->CloseButton, "TOP-ICON-X-"},
                                      {f->BackButton, "TOP-ICON-back-"},
                                      {f->WebLogo, "KAVRO-WEB-"},
                                      {f->ForumButton, "TOP-ICON-forum-"},
                                      {f->SyncButton, "TOP-ICON-symc-"}},
                                     sender, over);
}

}  // namespace

void TFlashKeyPage::HoverEnter(vcl::TObject* Sender) {
    if (SwapTitlePicture(this, Sender, true)) return;
    auto* label = dynamic_cast<vcl::TLabel*>(Sender);
    if (!label) return;
    // A tab in use keeps its look; commands always light up.
    const bool tab = label == ProfilesTab || label == MacroTab || label == FunctionGridTab || label == MacroGridTab;
    // The active colour is the test, so an active tab is neither whitened here nor greyed on
    // leaving. SettingsTab is not among the tabs because ShowView never makes it active.
    if (tab && label->Font->Color == ActiveColour) return;
    label->Font->Color = vcl::clWhite;
    label->Font->Style = vcl::fsBold;
}

// Serves as a reset as well as an event handler: FormCreate and Leave call it directly to put
// controls into their resting look.
void TFlashKeyPage::HoverLeave(vcl::TObject* Sender) {
    if (SwapTitlePicture(this, Sender, false)) return;
    auto* label = dynamic_cast<vcl::TLabel*>(Sender);
    if (!label) return;
    const bool tab = label == ProfilesTab || label == MacroTab || label == FunctionGridTab || label == MacroGridTab;
    // Matters after a click: a tab turns white on entering, ShowView gives it the active colour,
    // and the mouse then leaves. Without this line the tab just chosen would turn grey.
    if (tab && label->Font->Color == ActiveColour) return;
    SetTabLook(label, false);
}
