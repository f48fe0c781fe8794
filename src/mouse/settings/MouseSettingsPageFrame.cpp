// The mouse settings page: creation, tiles, back, tabs, title bar, hover.
#include "controls/BitmapSlider.h"
#include "controls/HoverImage.h"
#include "mouse/core/MouseDriver.h"
#include "mouse/core/SettingsRules.h"
#include "mouse/settings/MouseSettingsPage.h"
#include "mouse/settings/MouseSettingsPageParts.h"
#include "pages/DeviceFailure.h"
#include "pages/contracts/DetectedDevices.h"
#include "pages/contracts/HostWindow.h"
#include "pages/contracts/MouseButtonsShowing.h"
#include "pages/contracts/PageRegistry.h"
#include "shared/devices/ModelTable.h"
#include "shell/Startup.h"
#include "shell/app/WebAddress.h"

// Builds the mouse settings window and moves it between a grid of tiles and one shared panel,
// SubPage, that holds the sub-pages. The constructor makes the controls, largely hidden;
// FormCreate then adds pictures, sliders and texts and ends by showing the tile view. PageType
// remembers which sub-page is open, 0 being the grid, and ReturnToTiles is the common way out for
// the back button, the CANCEL and SETTINGS labels, the home button and the change to the button
// page. Many handlers first test whether the ID-connect notice is visible and do nothing while it
// is. Steps that can fail hand back an ActionOutcome, which the click handlers pass to
// pages::EndAction.
TMouseSettingsPage* MouseSettingsPage = nullptr;

namespace settingsparts {

// Makes a label in the page's common style; callers change alignment, colour or visibility
// afterwards. The font height is negative because Windows then takes it as the height of the
// characters themselves, without the internal leading a positive height would include.
vcl::TLabel* NewText(vcl::TWinControl* parent, int x, int y, int w, int h, int pixels, vcl::TTextLayout layout) {
    auto* label = new vcl::TLabel(parent);
    label->SetBounds(x, y, w, h);
    label->Transparent = true;
    label->Layout = layout;
    label->Font->Name = "Tahoma";
    label->Font->Height = -pixels;
    label->Font->Color = vcl::clWhite;
    return label;
}

// Gives back an image with a place but no picture. Whoever calls it loads a file later or paints
// into its bitmap.
vcl::TImage* NewPicture(vcl::TWinControl* parent, int x, int y, int w, int h, bool transparent) {
    auto* image = new vcl::TImage(parent);
    image->SetBounds(x, y, w, h);
    image->Transparent = transparent;
    return image;
}

// Draws a flat button face straight into the image's bitmap, so the image must have its final size
// before the call. An empty text leaves only the filled, framed face.
void PaintFace(vcl::TImage* image, vcl::TColor back, vcl::TColor ink, const std::string& text) {
    using namespace vcl;
    TBitmap* face = image->Picture->Bitmap();
    const int w = image->Width, h = image->Height;
    face->SetSize(w, h);
    face->Canvas->Brush->Color = back;
    face->Canvas->FillRect(Rect(0, 0, w, h));
    if (!text.empty()) {
        face->Canvas->Font->Name = "Tahoma";
        face->Canvas->Font->Height = -15;
        face->Canvas->Font->Style = fsBold;
        face->Canvas->Font->Color = ink;
        // Centred by halving the space left over: on a face 200 wide, a text 60 wide starts at 70.
        // A text wider than the face gives a negative start and is cut at both ends.
        face->Canvas->TextOut((w - face->Canvas->TextWidth(text)) / 2, (h - face->Canvas->TextHeight(text)) / 2, text);
    }
    // FrameRect draws with the brush, not the pen, so the brush changes colour only after the
    // fill. The frame comes last so that neither the fill nor a long text covers it.
    face->Canvas->Brush->Color = Highlight;
    face->Canvas->FrameRect(Rect(0, 0, w, h));
}

}  // namespace settingsparts

namespace {

using settingsparts::NewPicture;
using settingsparts::NewText;
using platform::DevicePicture;

}  // namespace

// Makes the controls and ties their events, but loads no skin pictures and makes no sliders; those
// wait for FormCreate. Code that touches DpiSliders or the other sliders must therefore run after
// OnCreate.
TMouseSettingsPage::TMouseSettingsPage(vcl::TComponent* owner) : TForm(owner), ShownPage(8) {
    using namespace vcl;
    Caption = "Form8";
    SetBounds(0, 0, 680, 842);
    Color = clBlack;
    // Fuchsia pixels of the window become see-through, so a skin picture can give it a shape other
    // than a rectangle. Nothing meant to be seen may use that exact colour.
    TransparentColor = true;
    TransparentColorValue = clFuchsia;

    Background = NewPicture(this, 0, 0, 680, 842);
    Background->OnMouseDown = Method(this, &TMouseSettingsPage::BackgroundMouseDown);

    // The picture buttons share one pair of hover handlers, which tell them apart by Sender. A
    // button added here also needs an entry in HoverPicture, or its picture stays the same under
    // the pointer.
    auto hoverButton = [this](int x, int y, int w, int h) {
        THoverImage* b = new THoverImage(this);
        b->SetBounds(x, y, w, h);
        b->Transparent = true;
        b->OnMouseEnter = Method(this, &TMouseSettingsPage::HoverEnter);
        b->OnMouseLeave = Method(this, &TMouseSettingsPage::HoverLeave);
        return b;
    };
    CloseButton = hoverButton(594, 4, 19, 19);
    CloseButton->OnClick = Method(this, &TMouseSettingsPage::CloseClick);
    MinimiseButton = hoverButton(561, 4, 19, 19);
    MinimiseButton->OnClick = Method(this, &TMouseSettingsPage::MinimiseClick);
    HomeButton = hoverButton(92, 4, 19, 19);
    HomeButton->OnClick = Method(this, &TMouseSettingsPage::HomeClick);
    BackButton = hoverButton(64, 4, 19, 19);
    BackButton->OnClick = Method(this, &TMouseSettingsPage::BackClick);
    SyncButton = hoverButton(634, 77, 24, 24);
    ForumButton = hoverButton(593, 77, 24, 24);
    ForumButton->OnClick = Method(this, &TMouseSettingsPage::ForumClick);
    WebLogo = hoverButton(31, 40, 223, 59);
    WebLogo->OnClick = Method(this, &TMouseSettingsPage::WebLogoClick);
    MouseBanner = NewPicture(this, 256, 40, 152, 59);

    // A grey caption that lights up under the pointer: the tabs and the
    // buttons under the sub-pages.
    auto button = [this](int x, int y, int h, int pixels, const char* text,
                         void (TMouseSettingsPage::*click)(TObject*)) {
        // The width of 200 fits the three columns at 31, 240 and 449 that the tabs, the tiles and
        // the bottom buttons have in common, so centred captions line up from top to bottom.
        TLabel* label = NewText(this, x, y, 200, h, pixels);
        label->Caption = text;
        label->Alignment = taCenter;
        label->Layout = tlCenter;
        label->Font->Color = clGray;
        label->OnClick = Method(this, click);
        label->OnMouseEnter = Method(this, &TMouseSettingsPage::TextEnter);
        label->OnMouseLeave = Method(this, &TMouseSettingsPage::TextLeave);
        return label;
    };
    // The tabs stand where the button page has its own.
    auto tab = [&](int x, const char* text, void (TMouseSettingsPage::*click)(TObject*)) {
        return button(x, 116, 20, 16, text, click);
    };
    ProfilesTab = tab(31, "PROFILES", &TMouseSettingsPage::ProfilesTabClick);
    MacroTab = tab(240, "MACRO", &TMouseSettingsPage::MacroTabClick);
    SettingsTab = tab(449, "SETTINGS", &TMouseSettingsPage::SettingsTabClick);
    // The highlight colour stays only because the hover handlers are taken off below: TextLeave
    // would set the caption to grey as soon as the pointer left it.
    SettingsTab->Font->Color = settingsparts::Highlight;
    SettingsTab->OnMouseEnter = nullptr;  // the tab on screen does not light up
    SettingsTab->OnMouseLeave = nullptr;

    static const int columns[3] = {31, 240, 449};
    static const int rows[3] = {164, 373, 584};
    // Addresses of the fields in reading order, left to right and then down. The position in this
    // table fixes the place on the grid and also pairs each tile with its entry in clicks and
    // names, so the three tables must keep the same order.
    TImage** tiles[9] = {&ProfileTile, &DpiTile,      &WheelTile,     &ReportRateTile, &Tile5,
                         &Tile6,       &CoolDownTile, &IdConnectTile, &EmptyTile};
    void (TMouseSettingsPage::*clicks[8])(TObject*) = {
        &TMouseSettingsPage::ProfileTileClick,  &TMouseSettingsPage::DpiTileClick,
        &TMouseSettingsPage::WheelTileClick,    &TMouseSettingsPage::ReportRateTileClick,
        &TMouseSettingsPage::Tile5Click,        &TMouseSettingsPage::Tile6Click,
        &TMouseSettingsPage::CoolDownTileClick, &TMouseSettingsPage::IdConnectTileClick};
    TLabel** names[8] = {&ProfileTileCaption, &DpiTileCaption, &WheelTileCaption,    &ReportRateTileCaption,
                         &Tile5Caption,       &Tile6Caption,   &CoolDownTileCaption, &IdConnectTileCaption};
    // The remainder picks the column and the quotient the row: t = 5 gives column 449 and row 373,
    // the right end of the middle row.
    for (int t = 0; t < 9; ++t) {
        TImage* tile = *tiles[t] = NewPicture(this, columns[t % 3], rows[t / 3], 200, 200);
        // The ninth tile is a picture only. The loop must stop here, because clicks and names have
        // eight entries and index 8 would read past their end.
        if (t == 8) break;
        tile->OnClick = Method(this, clicks[t]);
        TLabel* name = *names[t] = NewText(this, columns[t % 3], rows[t / 3] + 156, 200, 20);
        name->Alignment = taCenter;
        name->Visible = false;
    }
    TLabel** seconds[3] = {&DpiTileStage, &ReportRateTileValue, &Tile5SecondLine};
    // Zero-based grid positions. The second line sits 176 below the tile's top, directly under the
    // name, which starts at 156 and is 20 high; for t = 4 that is column 240 and 373 + 176 = 549.
    static const int secondTiles[3] = {1, 3, 4};  // tiles 2, 4 and 5
    for (int k = 0; k < 3; ++k) {
        const int t = secondTiles[k];
        TLabel* line = *seconds[k] = NewText(this, columns[t % 3], rows[t / 3] + 176, 200, 20, 13);
        line->Alignment = taCenter;
        line->Font->Color = settingsparts::Highlight;
        line->Visible = false;
    }

    // Starts from the same grey label as the tabs but hidden, since these buttons belong to
    // sub-pages and the window opens on the grid.
    auto bottom = [&](int x, const char* text, void (TMouseSettingsPage::*click)(TObject*)) {
        TLabel* label = button(x, 797, 25, 15, text, click);
        label->Visible = false;
        return label;
    };
    SaveButton = bottom(31, "SAVE", &TMouseSettingsPage::SaveClick);
    DefaultButton = bottom(240, "DEFAULT", &TMouseSettingsPage::DefaultClick);
    CancelButton = bottom(449, "CANCEL", &TMouseSettingsPage::CancelClick);

    ModelCaption = NewText(this, 0, 0, 0, 0);
    ModelCaption->Visible = false;

    // The panel is the parent of the sub-page controls, so their coordinates count from its corner
    // and not from the window's. Its background picture is made first so that the controls made
    // after it lie on top.
    SubPage = new TPanel(this);
    SubPage->Color = clBlack;
    SubPage->Visible = false;
    SubPageBackground = NewPicture(SubPage, 0, 0, 620, 675);
    SubPageBackground->Visible = false;
    for (TPanel** panel : {&CoolDownPage, &CounterChooser, &IdConnectNotice}) {
        *panel = new TPanel(this);
        (*panel)->Visible = false;
    }

    LoadTimer = new TTimer(this);
    // Stays off until ShowSettingsAt finds the page not loaded yet; from then on LoadTick runs
    // every 200 ms while the timer is enabled.
    LoadTimer->Enabled = false;
    LoadTimer->Interval = 200;
    LoadTimer->OnTimer = Method(this, &TMouseSettingsPage::LoadTick);

    // ---- DPI page ----
    static const int stageTops[4] = {4, 163, 319, 477};
    static const int stageLefts[4] = {0, 0, 0, 2};
    TLabel** stageLabels[4] = {&Stage0Caption, &Stage1Caption, &Stage2Caption, &Stage3Caption};
    // The stage index runs from 0 while the caption runs from 1, so stage 0 reads DPI1.
    // StageOfControl finds the index again by comparing these labels, the locks and the sliders
    // with Sender.
    for (int k = 0; k < 4; ++k) {
        TLabel* label = *stageLabels[k] = NewText(SubPage, stageLefts[k], stageTops[k], 137, 29, 17);
        label->Caption = "DPI" + std::to_string(k + 1);
        label->Alignment = taCenter;
        label->Layout = tlCenter;
        label->Font->Color = clGray;
        label->OnClick = Method(this, &TMouseSettingsPage::StageLabelClick);
        label->OnMouseEnter = Method(this, &TMouseSettingsPage::BoldEnter);
        label->OnMouseLeave = Method(this, &TMouseSettingsPage::BoldLeave);
        label->Visible = false;
    }
    // Each entry pairs a field with its place, X before Y for each stage. All eight labels have
    // the same left edge, so the X and Y values form one column beside the sliders.
    struct ValuePlace {
        TLabel** label;
        int x, y;
    } values[8] = {{&Stage0XValue, 433, 16},  {&Stage0YValue, 433, 74},  {&Stage1XValue, 433, 175},
                   {&Stage1YValue, 433, 230}, {&Stage2XValue, 433, 328}, {&Stage2YValue, 433, 385},
                   {&Stage3XValue, 433, 480}, {&Stage3YValue, 433, 536}};
    for (const ValuePlace& v : values) {
        *v.label = NewText(SubPage, v.x, v.y, 160, 24);
        (*v.label)->Visible = false;
    }
    static const int lockTops[4] = {56, 211, 368, 520};
    TImage** locks[4] = {&Stage0Lock, &Stage1Lock, &Stage2Lock, &Stage3Lock};
    for (int k = 0; k < 4; ++k) {
        *locks[k] = NewPicture(SubPage, 164, lockTops[k], 20, 20);
        (*locks[k])->OnClick = Method(this, &TMouseSettingsPage::LockClick);
        (*locks[k])->Visible = false;
    }

    // ---- report rate and wheel ----
    ReportRateCaption = NewText(SubPage, 85, 495, 250, 24);
    // The report rate, light and wheel texts overlap, with tops at 495, 500 and 504 in the same
    // panel. They can share the space only while a view shows one group at a time, which is why
    // they all start hidden.
    ReportRateValue = NewText(SubPage, 357, 495, 200, 24);
    LightSliderCaption = NewText(SubPage, 87, 504, 400, 24);
    SideScrollPrompt = NewText(SubPage, 50, 582, 300, 18, 13);
    WheelPrompt = NewText(SubPage, 50, 500, 440, 24);
    WheelLinesValue = NewText(SubPage, 500, 500, 119, 24, 13);
    SideScrollValue = NewText(SubPage, 361, 582, 250, 18, 13);
    for (TLabel* l : {ReportRateCaption, ReportRateValue, LightSliderCaption, SideScrollPrompt, WheelPrompt,
                      WheelLinesValue, SideScrollValue})
        l->Visible = false;

    // ---- profile page: five columns ----
    TEdit** edits[5] = {&Profile0NameBox, &Profile1NameBox, &Profile2NameBox, &Profile3NameBox, &Profile4NameBox};
    TImage** colours[5] = {&Profile0Colour, &Profile1Colour, &Profile2Colour, &Profile3Colour, &Profile4Colour};
    TImage** veils[5] = {&Profile0Veil, &Profile1Veil, &Profile2Veil, &Profile3Veil, &Profile4Veil};
    TImage** ticks[5] = {&Profile0EnableTick, &Profile1EnableTick, &Profile2EnableTick, &Profile3EnableTick,
                         &Profile4EnableTick};
    TImage** backs[5] = {&Profile0ColourChangeBack, &Profile1ColourChangeBack, &Profile2ColourChangeBack,
                         &Profile3ColourChangeBack, &Profile4ColourChangeBack};
    TLabel** enables[5] = {&Profile0EnableCaption, &Profile1EnableCaption, &Profile2EnableCaption,
                           &Profile3EnableCaption, &Profile4EnableCaption};
    TLabel** changes[5] = {&Profile0ColourChange, &Profile1ColourChange, &Profile2ColourChange, &Profile3ColourChange,
                           &Profile4ColourChange};
    for (int p = 0; p < 5; ++p) {
        // Columns are 112 wide with a gap of 10: p = 0 starts at 6 and p = 4 at 494, which ends at
        // 606 and so still fits the panel's width of 619.
        const int x = 6 + 122 * p;
        TEdit* edit = *edits[p] = new TEdit(SubPage);
        edit->SetBounds(x, 40, 112, 24);
        edit->MaxLength = 12;
        edit->Color = clBlack;
        edit->Font->Color = clWhite;
        edit->OnKeyDown = Method(this, &TMouseSettingsPage::NameKeyDown);
        edit->OnKeyPress = Method(this, &TMouseSettingsPage::NameKeyPress);
        *colours[p] = NewPicture(SubPage, x, 80, 112, 200);
        // Covers exactly the same rectangle as the profile's colour picture and is made after it,
        // so showing the veil hides the colour and hiding the veil uncovers it again.
        TImage* veil = *veils[p] = NewPicture(SubPage, x, 80, 112, 200);
        // The bitmap needs its size before the fill, because a new bitmap is empty and has no
        // pixels to paint.
        veil->Picture->Bitmap()->SetSize(112, 200);
        veil->Picture->Bitmap()->Canvas->Brush->Color = TColor(0x202020);
        veil->Picture->Bitmap()->Canvas->FillRect(Rect(0, 0, 112, 200));
        // The veil is one solid colour. Drawn as transparent, a bitmap takes one of its own pixels
        // as the see-through colour, and here that would make the whole veil vanish.
        veil->Transparent = false;
        *ticks[p] = NewPicture(SubPage, x, 300, 24, 24);
        (*ticks[p])->OnClick = Method(this, &TMouseSettingsPage::EnableClick);
        TLabel* enable = *enables[p] = NewText(SubPage, x + 28, 300, 84, 24);
        enable->Layout = tlCenter;
        enable->Font->Color = clGray;
        enable->OnClick = Method(this, &TMouseSettingsPage::EnableClick);
        enable->OnMouseEnter = Method(this, &TMouseSettingsPage::TextEnter);
        enable->OnMouseLeave = Method(this, &TMouseSettingsPage::TextLeave);
        *backs[p] = NewPicture(SubPage, x, 345, 112, 30);
        // Lies on the same rectangle as the background picture made just before it, so the caption
        // reads as the text of a button. The click belongs to the label on top.
        TLabel* change = *changes[p] = NewText(SubPage, x, 345, 112, 30, 12);
        change->Alignment = taCenter;
        change->Layout = tlCenter;
        change->OnClick = Method(this, &TMouseSettingsPage::ColourChangeClick);
        change->OnMouseEnter = Method(this, &TMouseSettingsPage::BoldEnter);
        change->OnMouseLeave = Method(this, &TMouseSettingsPage::BoldLeave);
        for (TControl* c :
             std::initializer_list<TControl*>{edit, *colours[p], veil, *ticks[p], enable, *backs[p], change})
            c->Visible = false;
    }
    BreathingSwitch = NewText(SubPage, 40, 420, 300, 24);
    BreathingSwitch->Layout = tlCenter;
    BreathingSwitch->Font->Color = clGray;
    BreathingSwitch->OnClick = Method(this, &TMouseSettingsPage::BreathingClick);
    BreathingSwitch->OnMouseEnter = Method(this, &TMouseSettingsPage::TextEnter);
    BreathingSwitch->OnMouseLeave = Method(this, &TMouseSettingsPage::TextLeave);
    BreathingSwitch->Visible = false;
    BreathingTick = NewPicture(SubPage, 10, 420, 24, 24);
    BreathingTick->OnClick = Method(this, &TMouseSettingsPage::BreathingClick);
    BreathingTick->Visible = false;
    // The ten-colour palette, shown left to right in this order.
    TImage** palette[10] = {&TenColour0, &TenColour4, &TenColour8, &TenColour7, &TenColour2,
                            &TenColour3, &TenColour6, &TenColour1, &TenColour5, &TenColour9};
    // The squares step by 60 with a width of 52: the first starts at 12 and the last at 552,
    // ending at 604 inside the panel. The index here is the place on screen, not the number in the
    // field's name.
    for (int i = 0; i < 10; ++i) {
        *palette[i] = NewPicture(SubPage, 12 + 60 * i, 520, 52, 52);
        (*palette[i])->OnClick = Method(this, &TMouseSettingsPage::TenColourClick);
        (*palette[i])->Visible = false;
    }
    // The VESPRIL's seven colours on the ten colours' row: lower down the
    // sub-page would cut them.
    SevenColourStrip = NewPicture(SubPage, 96, 520, 420, 52);
    // This strip and the seven squares use the row of the ten-colour palette, so the two sets must
    // not be visible together. The squares run from 96 to 508, within the strip's 96 to 516.
    SevenColourStrip->Visible = false;
    TImage** seven[7] = {&SevenColour0, &SevenColour1, &SevenColour2, &SevenColour3,
                         &SevenColour4, &SevenColour5, &SevenColour6};
    for (int k = 0; k < 7; ++k) {
        *seven[k] = NewPicture(SubPage, 96 + 60 * k, 520, 52, 52);
        (*seven[k])->OnClick = Method(this, &TMouseSettingsPage::SevenColourClick);
        (*seven[k])->Visible = false;
    }

    CreateLogoEditor();
    CreateMemoryPage();
    CreateCoolDownPage();
    CreateIdConnectNotice();

    OnCreate = Method(this, &TMouseSettingsPage::FormCreate);
    OnShow = Method(this, &TMouseSettingsPage::FormShow);
    // Offered last, so that a page that asks the registry for this one finds its controls already
    // made.
    shell::Pages().Offer<MouseSettingsShowing>(this);
}

// Takes the page out of the registry before its members go, so that a later lookup cannot hand out
// a pointer to a destroyed window.
TMouseSettingsPage::~TMouseSettingsPage() { shell::Pages().Withdraw<MouseSettingsShowing>(this); }

// Prefers the model in the registry and falls back to the page's own copy, so callers always get a
// usable reference. The choice is made anew on each call: values written to the own copy are not
// carried over when a registered model appears later.
mouse::MouseModel& TMouseSettingsPage::Model() {
    mouse::MouseModel* model = shell::Pages().Made<mouse::MouseModel>();
    return model ? *model : ownModel_;
}

// Null while no button page is registered. The two tab handlers and ReturnToTiles test for that
// before they use it.
MouseButtonsShowing* TMouseSettingsPage::Buttons() { return shell::Pages().Made<MouseButtonsShowing>(); }

// Returns true if the page was already loaded. Otherwise it returns false and starts the timer, so
// the window is on screen first and the loading follows from timer ticks, not inside this call.
bool TMouseSettingsPage::ShowSettingsAt(int left, int top) {
    Left = left;
    Top = top;
    Show();
    if (Loaded != 0) return true;
    LoadTimer->Enabled = true;
    return false;
}

// Finishes what the constructor began, in a fixed order: the sliders come before the view table is
// built, and the tile view is shown last, when the controls and their texts are there.
void TMouseSettingsPage::FormCreate(vcl::TObject*) {
    using namespace vcl;
    // 1. size: the constructor.
    // 2. skin pictures
    WebLogo->Picture->LoadFromFile(DevicePicture("KAVRO-WEB-1.png"));
    // The names ending in -1 are the resting pictures. HoverLeave loads the same files again, so a
    // renamed picture must change here and in HoverPicture together.
    Background->Picture->LoadFromFile(DevicePicture("background.png"));
    BackButton->Picture->LoadFromFile(DevicePicture("TOP-ICON-back-1.png"));
    HomeButton->Picture->LoadFromFile(DevicePicture("TOP-ICON-home-1.png"));
    MinimiseButton->Picture->LoadFromFile(DevicePicture("TOP-ICON---1.png"));
    CloseButton->Picture->LoadFromFile(DevicePicture("TOP-ICON-X-1.png"));
    SyncButton->Picture->LoadFromFile(DevicePicture("TOP-ICON-symc-1.png"));
    ForumButton->Picture->LoadFromFile(DevicePicture("TOP-ICON-forum-1.png"));
    CoolDownBackButton->Picture->LoadFromFile(DevicePicture("TOP-ICON-back-1.png"));
    // 3. the sub-page panel
    SubPage->SetBounds(31, 164, 619, 620);
    // 4. the thirteen sliders, all in SubPage, hidden
    auto slider = [this](int x, int y, int w, int lo, int hi, void (TMouseSettingsPage::*change)(TObject*)) {
        auto* s = new TBitmapSlider(SubPage);
        s->SetGeometry(x, y, w, 12, x, y, 29, 12, true, clFuchsia, false);
        s->LoadTrackBitmap(platform::ExeDir() + "Device" + "\\Rscrollbar.bmp");
        s->LoadThumbBitmap(platform::ExeDir() + "Device" + "\\Rthumb.bmp");
        s->SetRange(lo, hi, false);
        // Tied only after the range is set, so the starting range cannot run a change handler
        // while the page is still being built.
        s->OnChange = Method(this, change);
        s->Visible = false;
        return s;
    };
    LogoDensitySlider = slider(88, 272, 445, 1, 255, &TMouseSettingsPage::LogoDensitySliderChange);
    ReportRateSlider = slider(87, 535, 445, 1, 8, &TMouseSettingsPage::ReportRateSliderChange);
    static const int dpiLefts[4] = {191, 191, 194, 194};
    static const int dpiTops[4][2] = {{50, 106}, {204, 260}, {364, 420}, {520, 575}};
    // Index 0 of each pair is X and index 1 is Y, and the DPI handlers rely on that. The range 0
    // to 1 is only a start: DpiTileClick sets 1 to the real top once it knows the current stage's
    // step.
    for (int k = 0; k < 4; ++k) {
        DpiSliders[k][0] = slider(dpiLefts[k], dpiTops[k][0], 401, 0, 1, &TMouseSettingsPage::DpiXSliderChange);
        DpiSliders[k][1] = slider(dpiLefts[k], dpiTops[k][1], 401, 0, 1, &TMouseSettingsPage::DpiYSliderChange);
    }
    WheelLinesSlider = slider(87, 535, 445, 1, 99, &TMouseSettingsPage::WheelLinesSliderChange);
    WheelLightSlider = slider(87, 542, 445, 0, 15, &TMouseSettingsPage::WheelLightSliderChange);
    SideScrollSlider = slider(87, 600, 445, 1, 40, &TMouseSettingsPage::SideScrollSliderChange);
    // 5. cursors
    Cursor = 4;
    SubPage->Cursor = 4;
    CoolDownPage->Cursor = 4;
    CounterChooser->Cursor = 4;
    // The slot is filled from the file before LogoGrid is given its number. Screen cursors belong
    // to the whole program, so no other page may use slot 5 for a different cursor.
    Screen->Cursors[5] = LoadCursorFromFile(platform::ExeDir() + "pen.cur");
    LogoGrid->Cursor = 5;
    // 6. texts
    platform::IniFile& texts = shell::LanguageIni();
    ProfilesTab->Caption = texts.ReadString("title", "2", "PROFILES");
    SettingsTab->Caption = texts.ReadString("title", "3", "SETTINGS");
    for (TLabel* change :
         {Profile0ColourChange, Profile1ColourChange, Profile2ColourChange, Profile3ColourChange, Profile4ColourChange})
        change->Caption = texts.ReadString("SET1", "3", "CHANGE COLOR");
    // These three are kept as strings and not put on a control here, unlike the captions around
    // them.
    EnableText = texts.ReadString("SET1", "1", "ENABLE");
    DisableText = texts.ReadString("SET1", "2", "DISABLE");
    DpiStageText = texts.ReadString("SET1", "5", "DPI STAGE:");
    SaveButton->Caption = texts.ReadString("SD", "1", "SAVE");
    DefaultButton->Caption = texts.ReadString("SD", "2", "DEFAULT");
    ReportRateCaption->Caption = texts.ReadString("ButtonHint", "rep", "REPORT RATE");
    PaintPalettes();
    BuildViewTable();
    ShowView(TileView);
}

void TMouseSettingsPage::FormShow(vcl::TObject*) {
    // Tells the host which page is showing, with the same number 8 that the constructor gives
    // ShownPage. Without a host the step is skipped.
    if (shell::Host()) shell::Host()->SetPageOnScreen(8);
}

// ---- the mouse ----

mouse::MouseDriver* TMouseSettingsPage::Driver() const {
    // Looked up on each call and not stored, and null while there is no detection or no driver for
    // the slot. Every caller must test the result before use, as the DPI handlers do.
    return shell::Detected() ? shell::Detected()->MouseDriverAt(DeviceSlot) : nullptr;
}

// Adds the model's name to a failed device outcome, so the message can say which mouse, what was
// not done and why.
pages::ActionOutcome TMouseSettingsPage::Stopped(const std::string& notDone, const mouse::DeviceOutcome& why) const {
    return pages::ActionOutcome::Stopped(ModelName, notDone, why);
}

pages::ActionOutcome TMouseSettingsPage::AnsweredSince(const mouse::AnswerWatch& watch,
                                                       const std::string& notDone) const {
    // Turns what the watch has gathered into a page outcome: a default ActionOutcome counts as
    // success, anything else becomes a stop with the given text.
    const mouse::DeviceOutcome answered = watch.Outcome();
    return answered ? pages::ActionOutcome() : Stopped(notDone, answered);
}

bool TMouseSettingsPage::MemoryImage() const { return mouse::IsMemoryImageModel(ModelName); }
const devices::Model& TMouseSettingsPage::ModelRow() const { return devices::ModelNamed(ModelName); }

// Ends with a backslash, so callers append a file name directly.
std::string TMouseSettingsPage::ModelFolder() const { return platform::ExeDir() + "Device\\" + ModelName + "\\"; }

// The section depends on both the model and n, so two models can have different texts under the
// same key.
std::string TMouseSettingsPage::SetText(int n, const char* key, const char* fallback) const {
    return shell::LanguageIni().ReadString(mouse::SetSection(ModelName, n), key, fallback);
}

void TMouseSettingsPage::LoadTilePicture(vcl::TImage* tile, int set, const char* key, const char* fallback) {
    // The text read here is a file name, not a caption: the language file decides which picture a
    // tile shows, with the fallback used if the key is absent. The file must lie in the model's
    // own folder.
    tile->Picture->LoadFromFile(ModelFolder() + SetText(set, key, fallback));
}

// ---- tiles of the later sub-pages ----

void TMouseSettingsPage::Tile5Click(vcl::TObject*) {
    if (IdConnectNotice->Visible) return;
    // The order matters: a model with a display gets the logo editor even if it is also a
    // memory-image model. Only a model that is neither has its handedness toggled by this tile.
    if (ModelRow().mouse.display) pages::EndAction(this, OpenLogoEditor());
    else if (MemoryImage()) OpenMemoryPage(ModelFolder() + "bigmem.png", 5);
    else pages::EndAction(this, ToggleHandedness());
}

void TMouseSettingsPage::Tile6Click(vcl::TObject*) {
    if (IdConnectNotice->Visible) return;
    if (MemoryImage()) pages::EndAction(this, OpenHeadLightPage());
    else OpenMemoryPage(ModelFolder() + "pbk.png", 6);
}

// SubPage's background for a sub-page; the opener then shows its view.
void TMouseSettingsPage::OpenSubPage(const std::string& background, int width, int height) {
    SubPageBackground->SetBounds(0, 0, width, height);
    // An empty name keeps the picture loaded before; the DPI page opens this way and sets only the
    // size.
    if (!background.empty()) SubPageBackground->Picture->LoadFromFile(background);
}

// ---- back ----

void TMouseSettingsPage::BackClick(vcl::TObject*) { pages::EndAction(this, ReturnToTiles()); }

// Closes the open sub-page and brings the tiles up to date. With the notice visible it changes
// nothing, yet the empty outcome still counts as success for the caller.
pages::ActionOutcome TMouseSettingsPage::ReturnToTiles() {
    if (IdConnectNotice->Visible) return {};
    // Saved first because PageType is cleared before the switch that needs to know which page was
    // left.
    const int left = PageType;
    // The grid first: what the sub-page leaves behind refreshes the tiles.
    PageType = 0;
    // Leaving the profile page also closes its palette. If PaletteOpen stayed 1, CloseClick and
    // MinimiseClick would go on refusing.
    if (left == 1) {
        PaletteProfile = 99;
        PaletteOpen = 0;
    }
    ShowView(TileView);
    switch (left) {
        case 1:
            ShowProfileColour(Model().ActiveProfile);
            // The button page's tabs follow the enabled profiles. A failure here goes back to the
            // caller, but the grid is already showing by then.
            if (Buttons()) return Buttons()->ShowEnabledProfileTabs();
            break;
        case 2: ShowDpiStage(Model().DpiStage); break;
        case 4:
            // A divisor of 0 or less leaves the tile's old text in place.
            if (ReportDivisor > 0) ReportRateTileValue->Caption = mouse::RateText(ReportDivisor);
            break;
        default: break;
    }
    return {};
}

// On the grid this is harmless: PageType is already 0, so the tile view is shown again and the
// switch falls to its default.
void TMouseSettingsPage::SettingsTabClick(vcl::TObject* Sender) { BackClick(Sender); }
void TMouseSettingsPage::CancelClick(vcl::TObject* Sender) { BackClick(Sender); }

// ---- PROFILES and MACRO ----

// The button page in this page's place, which takes its way out: its
// buttons read again, then the tab's steps.
pages::ActionOutcome TMouseSettingsPage::OpenButtonPage(MouseButtonsShowing::Tab tab) {
    // An open sub-page is closed first, and a failure there ends the change before the host or the
    // button page is touched.
    if (SubPage->Visible)
        if (const pages::ActionOutcome back = ReturnToTiles(); !back) return back;
    if (shell::HostWindow* host = shell::Host()) host->MoveHost(Left, Top);
    // Not tested for null here, so a caller must have checked Buttons() first, as both tab
    // handlers do.
    MouseButtonsShowing* buttons = Buttons();
    // Everything that can fail comes before the button page is shown. If a step stops, this page
    // stays on screen and the outcome says why.
    if (const pages::ActionOutcome read = buttons->RefreshButtons(); !read) return read;
    if (const pages::ActionOutcome opened = buttons->OpenButtonsTab(tab); !opened) return opened;
    if (tab == MouseButtonsShowing::ProfilesTab)
        if (const pages::ActionOutcome tabs = buttons->ShowEnabledProfileTabs(); !tabs) return tabs;
    // The button page takes this window's position and appears before this one leaves, so the user
    // sees it change in place.
    buttons->ShowButtonsAt(Left, Top);
    Leave();
    return {};
}

void TMouseSettingsPage::ProfilesTabClick(vcl::TObject*) {
    if (IdConnectNotice->Visible || !Buttons()) return;
    pages::EndAction(this, OpenButtonPage(MouseButtonsShowing::ProfilesTab));
}

// The ID-connect notice does not hold MACRO back.
void TMouseSettingsPage::MacroTabClick(vcl::TObject*) {
    if (!Buttons()) return;
    pages::EndAction(this, OpenButtonPage(MouseButtonsShowing::MacroTab));
}

// ---- title bar and window ----

void TMouseSettingsPage::HomeClick(vcl::TObject*) {
    if (IdConnectNotice->Visible) return;
    // A failed return to the tiles is reported by EndAction, and its false result keeps the user
    // on this page instead of going home.
    if (SubPage->Visible && !pages::EndAction(this, ReturnToTiles())) return;
    if (shell::HostWindow* host = shell::Host()) host->ShowHome(Left, Top);
    Leave();
}

void TMouseSettingsPage::CloseClick(vcl::TObject*) {
    // Blocked while the notice, the counter chooser or the colour palette waits for an answer.
    // Otherwise the window goes to the tray and the program keeps running.
    if (IdConnectNotice->Visible || CounterChooser->Visible || PaletteOpen == 1) return;
    vcl::Application->HideToTray(this);
}

void TMouseSettingsPage::MinimiseClick(vcl::TObject*) {
    if (IdConnectNotice->Visible || CounterChooser->Visible || PaletteOpen == 1) return;
    vcl::Application->Minimize();
}

void TMouseSettingsPage::WebLogoClick(vcl::TObject*) { shell::OpenWebAddress(shell::WebAddress1); }
void TMouseSettingsPage::ForumClick(vcl::TObject*) { shell::OpenWebAddress(shell::WebAddress2); }

void TMouseSettingsPage::BackgroundMouseDown(vcl::TObject*, vcl::TMouseButton Button, vcl::TShiftState, int, int) {
    // The background picture fills the whole window, so a left press on any spot without another
    // control drags the window. Other buttons are ignored.
    if (Button != vcl::mbLeft) return;
    BeginMove();
    vcl::Application->ProcessMessages();
}

// ---- hover ----

namespace {

// The hover pictures: the "-1" name; the "-2" name differs only there.
const char* HoverPicture(const TMouseSettingsPage* f, const vcl::TObject* control) {
    // Each name stops after the hyphen and the handlers add the rest: TOP-ICON-back- becomes
    // TOP-ICON-back-2.png under the pointer and TOP-ICON-back-1.png at rest. An unlisted control
    // gives null, and its picture is left alone.
    if (control == f->BackButton) return "TOP-ICON-back-";
    if (control == f->MinimiseButton) return "TOP-ICON---";
    if (control == f->CloseButton) return "TOP-ICON-X-";
    if (control == f->SyncButton) return "TOP-ICON-symc-";
    if (control == f->ForumButton) return "TOP-ICON-forum-";
    if (control == f->HomeButton) return "TOP-ICON-home-";
    if (control == f->WebLogo) return "KAVRO-WEB-";
    return nullptr;
}

}  // namespace

void TMouseSettingsPage::HoverEnter(vcl::TObject* Sender) {
    // The cast is sound because a name comes back only for the controls listed in HoverPicture,
    // and those are all made as THoverImage by the constructor.
    if (const char* name = HoverPicture(this, Sender))
        static_cast<vcl::THoverImage*>(Sender)->Picture->LoadFromFile(DevicePicture(std::string(name) + "2.png"));
}

void TMouseSettingsPage::HoverLeave(vcl::TObject* Sender) {
    if (const char* name = HoverPicture(this, Sender))
        static_cast<vcl::THoverImage*>(Sender)->Picture->LoadFromFile(DevicePicture(std::string(name) + "1.png"));
}

// Sender is cast without a test, so this handler and the three below may be tied only to labels.
void TMouseSettingsPage::TextEnter(vcl::TObject* Sender) {
    auto* label = static_cast<vcl::TLabel*>(Sender);
    label->Font->Color = vcl::clWhite;
    label->Font->Style = vcl::fsBold;
}

void TMouseSettingsPage::TextLeave(vcl::TObject* Sender) {
    auto* label = static_cast<vcl::TLabel*>(Sender);
    // Sets grey whatever the colour was before, so this pair suits only labels that rest in grey.
    // One that must keep another colour needs BoldEnter and BoldLeave.
    label->Font->Color = vcl::clGray;
    label->Font->Style = 0;
}

// Changes only the weight, so the stage labels and the colour-change captions keep whatever colour
// they have at that moment.
void TMouseSettingsPage::BoldEnter(vcl::TObject* Sender) {
    static_cast<vcl::TLabel*>(Sender)->Font->Style = vcl::fsBold;
}
void TMouseSettingsPage::BoldLeave(vcl::TObject* Sender) { static_cast<vcl::TLabel*>(Sender)->Font->Style = 0; }
