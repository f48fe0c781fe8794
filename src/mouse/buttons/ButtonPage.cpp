// The mouse button page: construction, skin and layout, texts, showing the
// page and moving the borderless window.
#include "mouse/buttons/ButtonPage.h"

#include "controls/BitmapSlider.h"
#include "controls/HoverImage.h"
#include "pages/contracts/HostWindow.h"
#include "pages/contracts/PageRegistry.h"
#include "shell/Startup.h"

// Builds and skins the mouse button page. The constructor makes the controls at fixed pixel places
// and offers the page in the registry. FormCreate later loads the pictures, makes the sliders,
// reads the texts and puts up the profile view. Slot and tab controls are separate named fields,
// and the indexed accessors at the end let loops treat them as arrays once creation has filled
// them. Reading the mouse is left to LoadTimer, which stays off until StartReading enables it.
TButtonPage* ButtonPage = nullptr;

namespace {

// Left edges of the slot pictures. They are 200 wide, so a step of 209 leaves a gap of 9 pixels.
constexpr int SlotColumns[3] = {31, 240, 449};
// Top edges of the slot rows. The last step is 211 rather than 209, so the gap above the third row
// is 11 pixels.
constexpr int SlotRows[3] = {164, 373, 584};
constexpr vcl::TColor TabGrey = vcl::RGB(128, 128, 128);

using platform::DevicePicture;

}  // namespace

// After construction the page has its controls but no skin, texts or sliders; those wait for
// FormCreate, and the three grid sliders and the X and Y sliders stay null until then.
TButtonPage::TButtonPage(vcl::TComponent* owner) : TForm(owner), ShownPage(2) {
    using namespace vcl;
    Caption = "Form2";
    SetBounds(0, 0, 680, 842);
    Color = clBlack;
    TransparentColor = true;
    // Fuchsia is the see-through colour of the window, so anything painted in exactly that colour
    // becomes a hole in the page.
    TransparentColorValue = clFuchsia;
    ShowHint = true;
    CreateControls();
    LoadTimer = new TTimer(this);
    // Off at first: StartReading enables it, and the tick then comes from the message loop about 5
    // ms later, after StartReading has returned.
    LoadTimer->Enabled = false;
    LoadTimer->Interval = 5;
    LoadTimer->OnTimer = Method(this, &TButtonPage::LoadTick);
    OnCreate = Method(this, &TButtonPage::FormCreate);
    OnShow = Method(this, &TButtonPage::FormShow);
    // Offered last, so that whoever finds the page through the registry gets one whose controls
    // exist. Each interface is offered separately and needs its own Withdraw in the destructor.
    shell::Pages().Offer<mouse::MouseModel>(this);
    shell::Pages().Offer<MouseButtonsShowing>(this);
}

// Takes back both offers, in the reverse order, so the registry does not keep pointers to a
// destroyed page.
TButtonPage::~TButtonPage() {
    shell::Pages().Withdraw<MouseButtonsShowing>(this);
    shell::Pages().Withdraw<mouse::MouseModel>(this);
}

// Makes the page's controls and gives most of them their first places. The control fields declared
// without an initialiser hold no usable value before this has run, so nothing may touch them, or
// call the slot and tab accessors, earlier.
void TButtonPage::CreateControls() {
    using namespace vcl;
    Background = new TImage(this);
    Background->SetBounds(0, 0, 680, 842);
    Background->OnMouseDown = Method(this, &TButtonPage::BackgroundMouseDown);
    Breadcrumb = new TLabel(this);
    Breadcrumb->Transparent = true;
    Breadcrumb->Font->Color = clWhite;
    // The label lies over the background and takes the mouse press itself, so it needs the same
    // handler for the window to be draggable there too.
    Breadcrumb->OnMouseDown = Method(this, &TButtonPage::BackgroundMouseDown);
    auto button = [this](int x, int y, int w, int h) {
        auto* b = new THoverImage(this);
        b->SetBounds(x, y, w, h);
        b->Transparent = true;
        return b;
    };
    BackButton = button(64, 4, 19, 19);
    BackButton->OnClick = Method(this, &TButtonPage::BackClick);
    HomeButton = button(92, 4, 19, 19);
    MinimiseButton = button(561, 4, 19, 19);
    CloseButton = button(594, 4, 19, 19);
    WebLogo = button(31, 40, 223, 59);
    ForumButton = button(593, 77, 24, 24);
    SyncButton = button(634, 77, 24, 24);
    SpareTitlePicture = new TImage(this);
    MouseBanner = new TImage(this);
    MouseBanner->SetBounds(440, 40, 152, 59);  // between the device caption and the forum button
    MouseBanner->Transparent = true;
    // Makes a centred caption in the grey of a tab that is not current; callers recolour the
    // exceptions afterwards.
    auto tab = [this](int x, int y, int w) {
        auto* l = new TLabel(this);
        l->SetBounds(x, y, w, 20);
        l->Transparent = true;
        l->Alignment = taCenter;
        l->Font->Color = TabGrey;
        l->Font->Size = 11;
        return l;
    };
    ModelCaption = tab(240, 68, 200);
    ModelCaption->Font->Color = clWhite;
    ProfilesTab = tab(31, 116, 200);
    // Orange and bold mark the current tab. PROFILES starts that way because the page opens on the
    // profile view.
    ProfilesTab->Font->Color = RGB(236, 108, 0);
    ProfilesTab->Font->Style = fsBold;
    MacroTab = tab(240, 116, 200);
    SettingsTab = tab(449, 116, 200);
    ProfileDefaultButton = tab(449, 796, 200);
    ProfileTab0 = new TImage(this);
    ProfileTab1 = new TImage(this);
    ProfileTab2 = new TImage(this);
    ProfileTab3 = new TImage(this);
    ProfileTab4 = new TImage(this);
    static const int tabX[5] = {11, 143, 275, 407, 539};  // side by side, 132 wide
    // Click handlers by tab index. This table, tabX and ProfileTab() each hold five entries, so a
    // change of ImageProfileCount has to be carried through all of them.
    void (TButtonPage::*tabClicks[5])(TObject*) = {&TButtonPage::ProfileTab0Click, &TButtonPage::ProfileTab1Click,
                                                   &TButtonPage::ProfileTab2Click, &TButtonPage::ProfileTab3Click,
                                                   &TButtonPage::ProfileTab4Click};
    for (int p = 0; p < mouse::ImageProfileCount; ++p) {
        ProfileTab(p)->SetBounds(tabX[p], 138, 132, 20);
        ProfileTab(p)->Transparent = true;
        ProfileTab(p)->OnClick = Method(this, tabClicks[p]);
    }
    CreateSlots();
    NextPageArrow = new TImage(this);
    NextPageArrow->SetBounds(654, 462, 18, 30);
    PreviousPageArrow = new TImage(this);
    PreviousPageArrow->SetBounds(654, 371, 18, 30);
    NextPageArrow->Visible = false;
    PreviousPageArrow->Visible = false;
    PageScrollTrack = new TImage(this);
    // The track spans both arrows: it starts at 371 with the previous arrow and ends at 371 + 121
    // = 492, where the next arrow (462 + 30) ends as well.
    PageScrollTrack->SetBounds(654, 371, 18, 121);
    PageScrollTrack->Visible = false;
    // The track goes behind the arrows it overlaps, and then the background goes behind the track.
    // With the two calls swapped, the track would end up behind the window-sized background and
    // could not be seen.
    PageScrollTrack->SendToBack();
    Background->SendToBack();
    CreateEditPage();
    CreateParameterPanel();
}

// Fills the fifty separate slot fields in one loop through tables of their addresses: pictures[3]
// is the address of Slot3Picture, so storing through it sets that field. A new kind of slot
// control needs its own table here and its own accessor. Name labels start hidden.
void TButtonPage::CreateSlots() {
    using namespace vcl;
    TImage** pictures[10] = {&Slot0Picture, &Slot1Picture, &Slot2Picture, &Slot3Picture, &Slot4Picture,
                             &Slot5Picture, &Slot6Picture, &Slot7Picture, &Slot8Picture, &Slot9Picture};
    TImage** icons[10] = {&Slot0Icon, &Slot1Icon, &Slot2Icon, &Slot3Icon, &Slot4Icon,
                          &Slot5Icon, &Slot6Icon, &Slot7Icon, &Slot8Icon, &Slot9Icon};
    TLabel** upper[10] = {&Slot0UpperLine, &Slot1UpperLine, &Slot2UpperLine, &Slot3UpperLine, &Slot4UpperLine,
                          &Slot5UpperLine, &Slot6UpperLine, &Slot7UpperLine, &Slot8UpperLine, &Slot9UpperLine};
    TLabel** lower[10] = {&Slot0LowerLine, &Slot1LowerLine, &Slot2LowerLine, &Slot3LowerLine, &Slot4LowerLine,
                          &Slot5LowerLine, &Slot6LowerLine, &Slot7LowerLine, &Slot8LowerLine, &Slot9LowerLine};
    TLabel** names[10] = {&Slot0NameLabel, &Slot1NameLabel, &Slot2NameLabel, &Slot3NameLabel, &Slot4NameLabel,
                          &Slot5NameLabel, &Slot6NameLabel, &Slot7NameLabel, &Slot8NameLabel, &Slot9NameLabel};
    for (int s = 0; s < 10; ++s) {
        *pictures[s] = new TImage(this);
        (*pictures[s])->Transparent = true;
        *icons[s] = new TImage(this);
        (*icons[s])->Transparent = true;
        for (TLabel** line : {upper[s], lower[s]}) {
            *line = new TLabel(this);
            (*line)->Transparent = true;
            (*line)->Alignment = taCenter;
            (*line)->Font->Color = clWhite;
        }
        *names[s] = new TLabel(this);
        (*names[s])->Visible = false;
        (*names[s])->Transparent = true;
        (*names[s])->Font->Color = clWhite;
    }
    // The two covers have the same rectangles as the pictures of slots 0 and 2, so moving either
    // slot means moving its cover too.
    Slot0Cover = new TImage(this);
    Slot0Cover->SetBounds(31, 164, 200, 200);
    Slot0Cover->Transparent = true;
    Slot2Cover = new TImage(this);
    Slot2Cover->SetBounds(449, 164, 200, 200);
    Slot2Cover->Transparent = true;
    IconScratch = new TImage(this);
    IconScratch->SetBounds(0, 0, 90, 90);
    IconScratch->Visible = false;
    WipePicture = new TImage(this);
    WipePicture->Visible = false;
    // Has to follow the loop, because LaySlotsOut reaches the controls through the accessors,
    // which read the fields just filled.
    LaySlotsOut();
}

// The slots' first places: a three by three grid, the tenth slot hidden
// below it until the command models' page arrows scroll it in.
void TButtonPage::LaySlotsOut() {
    // Some tables have an entry for each slot instead of each row or column because the places
    // differ by a pixel here and there, such as lower lines at 347 and 346 in the first row.
    static const int upperX[9] = {31, 240, 450, 31, 240, 450, 31, 240, 449};
    static const int upperY[3] = {330, 539, 750};
    static const int lowerY[9] = {347, 346, 346, 555, 555, 555, 766, 766, 766};
    static const int iconX[9] = {156, 365, 574, 157, 365, 574, 157, 365, 574};
    static const int iconY[3] = {264, 472, 683};
    for (int s = 0; s < 9; ++s) {
        // Column is s % 3 and row is s / 3. Slot 5 gives column 2, row 1: picture at 449, 373,
        // icon at 574, 472, upper line at 450, 539 and lower line at 450, 555, all within the
        // picture's 200 pixels.
        const int x = SlotColumns[s % 3], y = SlotRows[s / 3];
        SlotPicture(s)->SetBounds(x, y, 200, 200);
        SlotIcon(s)->SetBounds(iconX[s], iconY[s / 3], 65, 65);
        SlotUpperLine(s)->SetBounds(upperX[s], upperY[s / 3], 200, 16);
        SlotLowerLine(s)->SetBounds(upperX[s], lowerY[s], 200, 16);
    }
    Slot0NameLabel->SetBounds(8, 84, 200, 16);
    Slot1NameLabel->SetBounds(216, 84, 200, 16);
    Slot2NameLabel->SetBounds(424, 84, 200, 16);
    static const int nameX[3] = {8, 216, 424};
    // Slots 3 to 5 take the height 296 and slots 6 to 8 take 508; slot 7, for example, lands at
    // 216, 508.
    for (int s = 3; s < 9; ++s) SlotNameLabel(s)->SetBounds(nameX[s % 3], s < 6 ? 296 : 508, 200, 16);
    Slot9Picture->SetBounds(240, 795, 200, 200);
    Slot9Icon->SetBounds(365, 895, 65, 65);
    Slot9UpperLine->SetBounds(240, 961, 200, 16);
    Slot9LowerLine->SetBounds(240, 977, 200, 16);
    Slot9NameLabel->SetBounds(216, 720, 200, 16);
    // The name label is missing from this list because CreateSlots has already hidden it.
    for (vcl::TControl* c :
         std::initializer_list<vcl::TControl*>{Slot9Picture, Slot9Icon, Slot9UpperLine, Slot9LowerLine})
        c->Visible = false;
}

// Makes the edit page's grids, its bottom buttons, the parameter panel and the icon lists, with
// the panels, grids and bottom buttons hidden until a view or an action shows them.
void TButtonPage::CreateEditPage() {
    using namespace vcl;
    GridPanel = new TPanel(this);
    GridPanel->SetBounds(31, 164, 619, 620);
    GridPanel->Color = clBlack;
    GridPanel->Visible = false;
    GridPanelBackground = new TImage(GridPanel);
    GridPanelBackground->SetBounds(0, 0, 619, 620);
    auto tab = [this](int x) {
        auto* l = new TLabel(GridPanel);
        l->SetBounds(x, 4, 180, 20);
        l->Transparent = true;
        l->Alignment = taCenter;
        l->Font->Color = TabGrey;
        l->Font->Size = 11;
        return l;
    };
    FunctionGridTab = tab(0);
    KeyGridTab = tab(208);
    MacroGridTab = tab(420);
    FunctionGrid = new TDrawGrid(GridPanel);
    MacroGrid = new TDrawGrid(GridPanel);
    KeyGrid = new TDrawGrid(GridPanel);
    // The three grids share one rectangle, so two shown together would cover each other. Three
    // columns of 196 fill the width of 588, and the same height has room for three rows; further
    // rows are reached by scrolling.
    for (TDrawGrid* g : {FunctionGrid, MacroGrid, KeyGrid}) {
        g->SetBounds(5, 27, 588, 588);
        g->ColCount = 3;
        g->RowCount = 0;
        g->DefaultColWidth = 196;
        g->DefaultRowHeight = 196;
        g->Color = clBlack;
        g->Visible = false;
    }
    // These labels belong to the form and not to GridPanel, since they lie at 796, below the
    // panel's bottom edge at 164 + 620 = 784.
    auto bottom = [this](int x) {
        auto* l = new TLabel(this);
        l->SetBounds(x, 796, 200, 20);
        l->Transparent = true;
        l->Alignment = taCenter;
        l->Font->Color = TabGrey;
        l->Font->Size = 11;
        l->Visible = false;
        return l;
    };
    DefaultButton = bottom(31);
    SaveButton = bottom(240);
    // Both CANCEL labels and ProfileDefaultButton occupy the same place, so showing one means
    // hiding the other two.
    EditCancelButton = bottom(449);
    MacroListCancelButton = bottom(449);

    ParameterPanel = new TPanel(this);
    ParameterPanel->SetBounds(90, 380, 500, 160);
    ParameterPanel->Color = RGB(24, 24, 24);
    ParameterPanel->Visible = false;
    XValueText = new TLabel(ParameterPanel);
    YValueText = new TLabel(ParameterPanel);
    InformationText = new TLabel(ParameterPanel);
    for (TLabel* l : {XValueText, YValueText, InformationText}) {
        l->Transparent = true;
        l->Font->Color = clWhite;
    }
    InformationText->SetBounds(10, 80, 480, 60);
    InformationText->WordWrap = true;
    InformationText->Visible = false;
    KeyCaptureBox = new TEdit(ParameterPanel);
    KeyCaptureBox->SetBounds(420, 40, 70, 24);
    // The box holds a single character.
    KeyCaptureBox->MaxLength = 1;

    auto list = [this](int size) {
        auto* l = new TImageList(this);
        l->Width = size;
        l->Height = size;
        return l;
    };
    FunctionIcons = list(90);
    // The small lists match the 65 by 65 slot icons set in LaySlotsOut; changing one size means
    // changing the other.
    SmallFunctionIcons = list(65);
    KeyIcons = list(90);
    SmallKeyIcons = list(65);
}

// Second half of the construction. It needs the controls from the constructor, and its later steps
// build on its earlier ones, ending with the first view.
void TButtonPage::FormCreate(vcl::TObject*) {
    using namespace vcl;
    DoubleBuffered = true;
    WebLogo->Picture->LoadFromFile(DevicePicture("KAVRO-WEB-1.png"));
    CloseButton->Picture->LoadFromFile(DevicePicture("TOP-ICON-X-1.png"));
    MinimiseButton->Picture->LoadFromFile(DevicePicture("TOP-ICON---1.png"));
    HomeButton->Picture->LoadFromFile(DevicePicture("TOP-ICON-home-1.png"));
    BackButton->Picture->LoadFromFile(DevicePicture("TOP-ICON-back-1.png"));
    SyncButton->Picture->LoadFromFile(DevicePicture("TOP-ICON-symc-1.png"));
    ForumButton->Picture->LoadFromFile(DevicePicture("TOP-ICON-forum-1.png"));
    Background->Picture->LoadFromFile(DevicePicture("background.png"));
    GridPanelBackground->Picture->LoadFromFile(DevicePicture("pbk.PNG"));
    // The size comes from the loaded picture, so this has to follow LoadFromFile.
    GridPanelBackground->SetBounds(0, 0, GridPanelBackground->Picture->Width, GridPanelBackground->Picture->Height);

    // The places set from here on override those given at creation. To move one of these controls
    // for good, change it here as well; ModelCaption, for instance, is made 20 high and becomes
    // 25.
    GridPanel->SetBounds(31, 164, 619, 620);
    SetBounds(Left, Top, 680, 842);
    Breadcrumb->SetBounds(116, 8, 277, 19);  // clear of the back and home buttons
    SpareTitlePicture->SetBounds(540, 4, 25, 25);
    ModelCaption->SetBounds(240, 68, 200, 25);
    ProfilesTab->SetBounds(31, 116, 200, 20);
    SettingsTab->SetBounds(449, 116, 200, 20);
    for (TDrawGrid* g : {FunctionGrid, MacroGrid, KeyGrid}) g->SetBounds(5, 27, 588, 588);
    // As wide as a slot icon but with no height, so nothing of the wipe shows until it is grown.
    WipePicture->SetBounds(WipePicture->Left, WipePicture->Top, 65, 0);
    for (TControl* c :
         std::initializer_list<TControl*>{Slot0Cover, Slot0Picture, Slot0Icon, Slot0UpperLine, Slot1Picture, Slot1Icon,
                                          Slot1UpperLine, Slot2Picture, Slot2Icon, Slot2Cover, Slot2UpperLine})
        c->Visible = true;
    for (TControl* c :
         std::initializer_list<TControl*>{Slot9Picture, Slot9Icon, Slot9LowerLine, Slot9UpperLine, Slot9NameLabel})
        c->Visible = false;
    ProfileDefaultButton->Font->Color = TabGrey;

    RegisterStatusReports();

    // Takes the field by reference so that the new slider is stored in the member itself. The
    // track starts at 593, exactly where the grids end (5 + 588), and the three sliders share that
    // place as their grids do.
    auto slider = [this](TBitmapSlider*& s) {
        s = new TBitmapSlider(GridPanel);
        s->SetGeometry(593, 48, 22, 546, 593, 48, 20, 50, true, clFuchsia, true);
        s->LoadTrackBitmap(DevicePicture("scrollbar.bmp"));
        s->LoadThumbBitmap(DevicePicture("thumb.bmp"));
        // A provisional range; SizeGrid sets the real one when a grid gets its items.
        s->SetRange(0, 1, true);
    };
    slider(FunctionGridSlider);
    slider(MacroGridSlider);
    slider(KeyGridSlider);

    ReadTexts();

    // VCL's built-in cursors have numbers of zero or below, so a positive one like this refers to
    // a cursor the application itself has to register.
    Cursor = static_cast<TCursor>(4);
    GridPanel->Cursor = static_cast<TCursor>(4);
    for (TDrawGrid* g : {FunctionGrid, MacroGrid, KeyGrid}) g->Cursor = static_cast<TCursor>(4);
    // These are settings of the Application object, in milliseconds, so they change hints on all
    // forms: shown almost at once and kept for up to a minute.
    Application->HintPause = 5;
    Application->HintHidePause = 60000;
    Application->HintShortPause = 0;

    auto valueSlider = [this](TBitmapSlider*& s, int y) {
        s = new TBitmapSlider(ParameterPanel);
        s->SetGeometry(100, y, 300, 12, 100, y, 29, 12, true, clFuchsia, false);
        s->LoadTrackBitmap(DevicePicture("Rscrollbar.bmp"));
        s->LoadThumbBitmap(DevicePicture("Rthumb.bmp"));
        s->SetRange(0, 1, false);
    };
    valueSlider(XSlider, 20);
    valueSlider(YSlider, 50);
    // The panel starts with the X slider alone.
    XSlider->Visible = true;
    YSlider->Visible = false;
    XValueText->SetBounds(10, 17, 80, 16);
    XValueText->Caption = "X:50";
    YValueText->SetBounds(10, 47, 80, 16);
    YValueText->Caption = "Y:50";
    WireEditPage();
    // The view table has to be built before ShowView, which sets the controls listed in it.
    // ShowView comes last so that its choice of visible controls overrides the settings made
    // above.
    BuildViewTable();
    ShowView(ProfileView);
}

// Fetches captions and messages from the language file. The third argument of each ReadString is
// the text used when the entry is missing, so an incomplete language file still gives a readable
// page.
void TButtonPage::ReadTexts() {
    platform::IniFile& ini = shell::LanguageIni();
    ModelCaption->Caption = ini.ReadString("title", "1", "DEVICE");
    ProfilesTab->Caption = ini.ReadString("title", "2", "PROFILES");
    SettingsTab->Caption = ini.ReadString("title", "3", "SETTINGS");
    // Uses the same entry as the PROFILES tab, so the two agree in each language; with the
    // fallback it reads \PROFILES\... on screen.
    Breadcrumb->Caption = "\\" + ini.ReadString("title", "2", "PROFILES") + "\\...";
    InformationText->Caption = ini.ReadString("Message", "3", "....");
    ProfileDefaultButton->Caption = ini.ReadString("default", "1", "DEFAULT");
    FunctionGridTab->Caption = ini.ReadString("mode", "1", "BASIC");
    MacroGridTab->Caption = ini.ReadString("mode", "2", "MACROS");
    KeyGridTab->Caption = ini.ReadString("keymapping", "1", "KEY MAPPING");
    SaveButton->Caption = ini.ReadString("SD", "1", "SAVE");
    DefaultButton->Caption = ini.ReadString("SD", "2", "DEFAULT");
    // From here on the texts go into fields instead of controls, to be used later as hint and
    // messages.
    EditHint = ini.ReadString("ButtonHint", "EDIT", "Edit");
    NeedLeftClickText = ini.ReadString("MacroList1String", "Warning", "need one left-click");
    CannotSetText = ini.ReadString("MacroList1String", "Warning2", "can't set this");
    ScrollUpText = ini.ReadString("MacroList1String", "Warning3", "Scroll up");
    ResetWarningText = ini.ReadString("MacroList1String", "WW", "Warning!");
}

void TButtonPage::FormShow(vcl::TObject*) {
    // The number is the one given to ShownPage in the constructor, and the two must agree. The
    // host may be absent, hence the test.
    if (shell::Host()) shell::Host()->SetPageOnScreen(2);
    KeyCaptureBox->Alignment = vcl::taCenter;
}

// Lets the left button drag the window, which has no title bar of its own to drag.
void TButtonPage::BackgroundMouseDown(vcl::TObject*, vcl::TMouseButton Button, vcl::TShiftState, int, int) {
    if (Button != vcl::mbLeft) return;
    BeginMove();
    // Handles the messages waiting after the move. Other handlers of the page can run inside this
    // call, so code added after it must not assume unchanged state.
    vcl::Application->ProcessMessages();
}

// Gives slot s's picture, or null when s is outside 0 to 9, so callers with an unchecked index
// have to test the result. The table is rebuilt from the fields on each call and therefore follows
// their current values. The four accessors below work the same way.
vcl::TImage* TButtonPage::SlotPicture(int s) const {
    vcl::TImage* const all[10] = {Slot0Picture, Slot1Picture, Slot2Picture, Slot3Picture, Slot4Picture,
                                  Slot5Picture, Slot6Picture, Slot7Picture, Slot8Picture, Slot9Picture};
    return s >= 0 && s < 10 ? all[s] : nullptr;
}

vcl::TImage* TButtonPage::SlotIcon(int s) const {
    vcl::TImage* const all[10] = {Slot0Icon, Slot1Icon, Slot2Icon, Slot3Icon, Slot4Icon,
                                  Slot5Icon, Slot6Icon, Slot7Icon, Slot8Icon, Slot9Icon};
    return s >= 0 && s < 10 ? all[s] : nullptr;
}

vcl::TLabel* TButtonPage::SlotUpperLine(int s) const {
    vcl::TLabel* const all[10] = {Slot0UpperLine, Slot1UpperLine, Slot2UpperLine, Slot3UpperLine, Slot4UpperLine,
                                  Slot5UpperLine, Slot6UpperLine, Slot7UpperLine, Slot8UpperLine, Slot9UpperLine};
    return s >= 0 && s < 10 ? all[s] : nullptr;
}

vcl::TLabel* TButtonPage::SlotLowerLine(int s) const {
    vcl::TLabel* const all[10] = {Slot0LowerLine, Slot1LowerLine, Slot2LowerLine, Slot3LowerLine, Slot4LowerLine,
                                  Slot5LowerLine, Slot6LowerLine, Slot7LowerLine, Slot8LowerLine, Slot9LowerLine};
    return s >= 0 && s < 10 ? all[s] : nullptr;
}

vcl::TLabel* TButtonPage::SlotNameLabel(int s) const {
    vcl::TLabel* const all[10] = {Slot0NameLabel, Slot1NameLabel, Slot2NameLabel, Slot3NameLabel, Slot4NameLabel,
                                  Slot5NameLabel, Slot6NameLabel, Slot7NameLabel, Slot8NameLabel, Slot9NameLabel};
    return s >= 0 && s < 10 ? all[s] : nullptr;
}

// The same lookup for the profile tabs, with null outside 0 to 4.
vcl::TImage* TButtonPage::ProfileTab(int p) const {
    vcl::TImage* const all[5] = {ProfileTab0, ProfileTab1, ProfileTab2, ProfileTab3, ProfileTab4};
    return p >= 0 && p < 5 ? all[p] : nullptr;
}
