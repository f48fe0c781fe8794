// The mouse settings page: creation, tiles, back, tabs, title bar, hover.
#include "controls/BitmapSlider.h"
#include "controls/HoverImage.h"
#include "device/CommandMouseLink.h"
#include "mouse/buttons/ButtonPage.h"
#include "mouse/Unit8.h"
#include "mouse/Unit8Parts.h"
#include "mouse/core/SettingsRules.h"
#include "pages/DeviceFailure.h"
#include "shell/Startup.h"
#include "shell/app/HomePage.h"
#include "shell/app/WebAddress.h"

// Null until the code that creates the form stores it here; the constructor does not set it.
TForm8* Form8 = nullptr;

namespace form8 {

// Makes a white Tahoma label on the given parent, with coordinates counted from the parent's
// corner. The parent goes to the label's constructor, and callers just keep the pointer without
// deleting it.
vcl::TLabel* NewText(vcl::TWinControl* parent, int x, int y, int w, int h, int pixels, vcl::TTextLayout layout) {
    auto* label = new vcl::TLabel(parent);
    label->SetBounds(x, y, w, h);
    label->Transparent = true;
    label->Layout = layout;
    label->Font->Name = "Tahoma";
    // A negative height asks for the size of the characters themselves; a positive one would
    // include the internal leading and give smaller letters.
    label->Font->Height = -pixels;
    label->Font->Color = vcl::clWhite;
    return label;
}

// The picture starts empty: callers load a file into it or paint its bitmap, as PaintFace does.
vcl::TImage* NewPicture(vcl::TWinControl* parent, int x, int y, int w, int h, bool transparent) {
    auto* image = new vcl::TImage(parent);
    image->SetBounds(x, y, w, h);
    image->Transparent = transparent;
    return image;
}

void PaintFace(vcl::TImage* image, vcl::TColor back, vcl::TColor ink, const std::string& text) {
    using namespace vcl;
    TBitmap* face = image->Picture->Bitmap();
    // The size comes from the control, so its bounds must be set before painting.
    const int w = image->Width, h = image->Height;
    face->SetSize(w, h);
    face->Canvas->Brush->Color = back;
    face->Canvas->FillRect(Rect(0, 0, w, h));
    if (!text.empty()) {
        face->Canvas->Font->Name = "Tahoma";
        face->Canvas->Font->Height = -15;
        face->Canvas->Font->Style = fsBold;
        face->Canvas->Font->Color = ink;
        // Centres the text by halving the spare room: a text 90 wide on a face 150 wide starts at
        // 30.
        face->Canvas->TextOut((w - face->Canvas->TextWidth(text)) / 2, (h - face->Canvas->TextHeight(text)) / 2, text);
    }
    // FrameRect draws with the brush, so the brush changes colour here. The frame comes last, or
    // the fill would cover it.
    face->Canvas->Brush->Color = Highlight;
    face->Canvas->FrameRect(Rect(0, 0, w, h));
}

}  // namespace form8

namespace {

using form8::NewPicture;
using form8::NewText;
using platform::DevicePicture;

}  // namespace

// Builds the controls of the page and its sub-pages, mostly hidden, and connects their events.
// Skin pictures, sliders and translated texts follow in FormCreate, which relies on the controls
// made here.
TForm8::TForm8(vcl::TComponent* owner) : TForm(owner) {
    using namespace vcl;
    Caption = "Form8";
    SetBounds(0, 0, 680, 842);
    Color = clBlack;
    // Fuchsia parts of the window are not drawn, which lets the skin have a shape other than a
    // rectangle.
    TransparentColor = true;
    TransparentColorValue = clFuchsia;

    // Made first so that the later pictures and labels lie above it. It also serves as the handle
    // for dragging the window.
    Image11 = NewPicture(this, 0, 0, 680, 842);
    Image11->OnMouseDown = Method(this, &TForm8::Image11MouseDown);

    // HoverEnter and HoverLeave look the control up in HoverPicture, so a new button made here
    // needs an entry there to change its picture.
    auto hoverButton = [this](int x, int y, int w, int h) {
        THoverImage* b = new THoverImage(this);
        b->SetBounds(x, y, w, h);
        b->Transparent = true;
        b->OnMouseEnter = Method(this, &TForm8::HoverEnter);
        b->OnMouseLeave = Method(this, &TForm8::HoverLeave);
        return b;
    };
    Image112 = hoverButton(594, 4, 19, 19);
    Image112->OnClick = Method(this, &TForm8::Image112Click);
    Image113 = hoverButton(561, 4, 19, 19);
    Image113->OnClick = Method(this, &TForm8::Image113Click);
    Image114 = hoverButton(92, 4, 19, 19);
    Image114->OnClick = Method(this, &TForm8::Image114Click);
    Image116 = hoverButton(64, 4, 19, 19);
    Image116->OnClick = Method(this, &TForm8::Image116Click);
    Image12 = hoverButton(634, 77, 24, 24);
    Image190 = hoverButton(593, 77, 24, 24);
    Image190->OnClick = Method(this, &TForm8::Image190Click);
    Image1104 = hoverButton(31, 40, 223, 59);
    Image1104->OnClick = Method(this, &TForm8::Image1104Click);
    Image1105 = NewPicture(this, 256, 40, 152, 59);

    // A grey caption that lights up under the pointer: the tabs and the
    // buttons under the sub-pages.
    auto button = [this](int x, int y, int h, int pixels, const char* text, void (TForm8::*click)(TObject*)) {
        TLabel* label = NewText(this, x, y, 200, h, pixels);
        label->Caption = text;
        label->Alignment = taCenter;
        label->Layout = tlCenter;
        label->Font->Color = clGray;
        label->OnClick = Method(this, click);
        label->OnMouseEnter = Method(this, &TForm8::TextEnter);
        label->OnMouseLeave = Method(this, &TForm8::TextLeave);
        return label;
    };
    // The tabs stand where the button page has its own.
    auto tab = [&](int x, const char* text, void (TForm8::*click)(TObject*)) { return button(x, 116, 20, 16, text, click); };
    Label62 = tab(31, "PROFILES", &TForm8::Label62Click);
    Label102 = tab(240, "MACRO", &TForm8::Label102Click);
    Label12 = tab(449, "SETTINGS", &TForm8::Label12Click);
    // The highlight colour marks the tab on screen. TextLeave would turn it grey, which is why its
    // two hover events are cleared.
    Label12->Font->Color = form8::Highlight;
    Label12->OnMouseEnter = nullptr;  // the tab on screen does not light up
    Label12->OnMouseLeave = nullptr;

    // Tiles fill a three by three grid: tile t stands in column t % 3 and row t / 3. For t = 5
    // that is column 2, row 1, at 449, 373.
    static const int columns[3] = {31, 240, 449};
    static const int rows[3] = {164, 373, 584};
    TImage** tiles[9] = {&Image13, &Image14, &Image15, &Image16, &Image17, &Image18, &Image19, &Image110, &Image111};
    void (TForm8::*clicks[8])(TObject*) = {&TForm8::Image13Click, &TForm8::Image14Click, &TForm8::Image15Click,
                                           &TForm8::Image16Click, &TForm8::Image17Click, &TForm8::Image18Click,
                                           &TForm8::Image19Click, &TForm8::Image110Click};
    TLabel** names[8] = {&Label2, &Label3, &Label4, &Label5, &Label6, &Label7, &Label8, &Label9};
    for (int t = 0; t < 9; ++t) {
        TImage* tile = *tiles[t] = NewPicture(this, columns[t % 3], rows[t / 3], 200, 200);
        // The ninth tile is a picture without click or name. The loop must leave here, because
        // clicks and names have eight entries.
        if (t == 8) break;
        tile->OnClick = Method(this, clicks[t]);
        // The name lies on the lower part of its 200 high tile and stays hidden until it is
        // wanted.
        TLabel* name = *names[t] = NewText(this, columns[t % 3], rows[t / 3] + 156, 200, 20);
        name->Alignment = taCenter;
        name->Visible = false;
    }
    TLabel** seconds[3] = {&Label13, &Label14, &Label15};
    static const int secondTiles[3] = {1, 3, 4};  // tiles 2, 4 and 5
    for (int k = 0; k < 3; ++k) {
        const int t = secondTiles[k];
        // Stands 20 below the tile's name. For t = 3 that is column 0, row 1, so x is 31 and y is
        // 373 + 176 = 549.
        TLabel* line = *seconds[k] = NewText(this, columns[t % 3], rows[t / 3] + 176, 200, 20, 13);
        line->Alignment = taCenter;
        line->Font->Color = form8::Highlight;
        line->Visible = false;
    }

    // The same captions as the tabs, but hidden at first, since they belong under a sub-page and
    // not under the tile grid.
    auto bottom = [&](int x, const char* text, void (TForm8::*click)(TObject*)) {
        TLabel* label = button(x, 797, 25, 15, text, click);
        label->Visible = false;
        return label;
    };
    Label31 = bottom(31, "SAVE", &TForm8::Label31Click);
    Label32 = bottom(240, "DEFAULT", &TForm8::Label32Click);
    Label103 = bottom(449, "CANCEL", &TForm8::Label103Click);

    Label1 = NewText(this, 0, 0, 0, 0);
    Label1->Visible = false;

    Panel1 = new TPanel(this);
    Panel1->Color = clBlack;
    Panel1->Visible = false;
    // The first child of Panel1, so the sub-page controls made later lie above this background.
    Image117 = NewPicture(Panel1, 0, 0, 620, 675);
    Image117->Visible = false;
    // These must exist before the Create calls at the end of the constructor; CreateCoolDownPage
    // puts its controls in Panel2 and Panel3.
    for (TPanel** panel : {&Panel2, &Panel3, &Panel4}) {
        *panel = new TPanel(this);
        (*panel)->Visible = false;
    }

    Timer1 = new TTimer(this);
    // Stays idle after creation until other code enables it.
    Timer1->Enabled = false;
    Timer1->Interval = 200;
    Timer1->OnTimer = Method(this, &TForm8::Timer1Timer);

    // ---- DPI page ----
    static const int stageTops[4] = {4, 163, 319, 477};
    static const int stageLefts[4] = {0, 0, 0, 2};
    TLabel** stageLabels[4] = {&Label22, &Label23, &Label24, &Label25};
    for (int k = 0; k < 4; ++k) {
        TLabel* label = *stageLabels[k] = NewText(Panel1, stageLefts[k], stageTops[k], 137, 29, 17);
        label->Caption = "DPI" + std::to_string(k + 1);
        label->Alignment = taCenter;
        label->Layout = tlCenter;
        label->Font->Color = clGray;
        label->OnClick = Method(this, &TForm8::StageLabelClick);
        label->OnMouseEnter = Method(this, &TForm8::BoldEnter);
        label->OnMouseLeave = Method(this, &TForm8::BoldLeave);
        label->Visible = false;
    }
    // Two values per stage, the upper one first. From the second stage on the higher-numbered
    // label is the upper one: Label51 at 175, Label50 at 230. Go by this table, not by the names.
    struct ValuePlace {
        TLabel** label;
        int x, y;
    } values[8] = {{&Label20, 433, 16},  {&Label21, 433, 74},  {&Label51, 433, 175}, {&Label50, 433, 230},
                   {&Label53, 433, 328}, {&Label52, 433, 385}, {&Label55, 433, 480}, {&Label54, 433, 536}};
    for (const ValuePlace& v : values) {
        *v.label = NewText(Panel1, v.x, v.y, 160, 24);
        (*v.label)->Visible = false;
    }
    // Index k is the stage, as for the stage labels above and DpiSliders in FormCreate.
    static const int lockTops[4] = {56, 211, 368, 520};
    TImage** locks[4] = {&Image119, &Image145, &Image146, &Image147};
    for (int k = 0; k < 4; ++k) {
        *locks[k] = NewPicture(Panel1, 164, lockTops[k], 20, 20);
        (*locks[k])->OnClick = Method(this, &TForm8::LockClick);
        (*locks[k])->Visible = false;
    }

    // ---- report rate and wheel ----
    Label16 = NewText(Panel1, 85, 495, 250, 24);
    // The report rate and wheel labels overlap on Panel1, for example Label16 at 495 and Label28
    // at 500. They must not be shown together, which is why each page has its own control list.
    Label17 = NewText(Panel1, 357, 495, 200, 24);
    Label26 = NewText(Panel1, 87, 504, 400, 24);
    Label27 = NewText(Panel1, 50, 582, 300, 18, 13);
    Label28 = NewText(Panel1, 50, 500, 440, 24);
    Label29 = NewText(Panel1, 500, 500, 119, 24, 13);
    Label30 = NewText(Panel1, 361, 582, 250, 18, 13);
    for (TLabel* l : {Label16, Label17, Label26, Label27, Label28, Label29, Label30}) l->Visible = false;

    // ---- profile page: five columns ----
    TEdit** edits[5] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5};
    TImage** colours[5] = {&Image120, &Image121, &Image122, &Image123, &Image124};
    TImage** veils[5] = {&Image118, &Image148, &Image149, &Image150, &Image151};
    // The arrays run in parallel with p as the profile, and the image numbers are not consecutive:
    // Image126 is the first entry of backs, so ticks goes from Image125 to Image127.
    TImage** ticks[5] = {&Image125, &Image127, &Image128, &Image129, &Image130};
    TImage** backs[5] = {&Image126, &Image131, &Image132, &Image133, &Image134};
    TLabel** enables[5] = {&Label36, &Label37, &Label38, &Label39, &Label40};
    TLabel** changes[5] = {&Label41, &Label42, &Label43, &Label44, &Label45};
    for (int p = 0; p < 5; ++p) {
        // Columns are 112 wide with a gap of 10. The last starts at 6 + 122 * 4 = 494 and ends at
        // 606, inside Panel1's 619.
        const int x = 6 + 122 * p;
        TEdit* edit = *edits[p] = new TEdit(Panel1);
        edit->SetBounds(x, 40, 112, 24);
        edit->MaxLength = 12;
        edit->Color = clBlack;
        edit->Font->Color = clWhite;
        edit->OnKeyDown = Method(this, &TForm8::NameKeyDown);
        edit->OnKeyPress = Method(this, &TForm8::NameKeyPress);
        *colours[p] = NewPicture(Panel1, x, 80, 112, 200);
        // The veil covers exactly the colour picture and is made after it, so showing it hides the
        // colour beneath.
        TImage* veil = *veils[p] = NewPicture(Panel1, x, 80, 112, 200);
        veil->Picture->Bitmap()->SetSize(112, 200);
        veil->Picture->Bitmap()->Canvas->Brush->Color = TColor(0x202020);
        veil->Picture->Bitmap()->Canvas->FillRect(Rect(0, 0, 112, 200));
        // A bitmap of a single colour drawn transparent would vanish, as that colour would be
        // taken for the see-through one.
        veil->Transparent = false;
        *ticks[p] = NewPicture(Panel1, x, 300, 24, 24);
        (*ticks[p])->OnClick = Method(this, &TForm8::EnableClick);
        TLabel* enable = *enables[p] = NewText(Panel1, x + 28, 300, 84, 24);
        enable->Layout = tlCenter;
        enable->Font->Color = clGray;
        enable->OnClick = Method(this, &TForm8::EnableClick);
        enable->OnMouseEnter = Method(this, &TForm8::TextEnter);
        enable->OnMouseLeave = Method(this, &TForm8::TextLeave);
        *backs[p] = NewPicture(Panel1, x, 345, 112, 30);
        // Shares its rectangle with the back picture and is made after it, so the text lies on
        // top.
        TLabel* change = *changes[p] = NewText(Panel1, x, 345, 112, 30, 12);
        change->Alignment = taCenter;
        change->Layout = tlCenter;
        change->OnClick = Method(this, &TForm8::ColourChangeClick);
        change->OnMouseEnter = Method(this, &TForm8::BoldEnter);
        change->OnMouseLeave = Method(this, &TForm8::BoldLeave);
        // The list type is spelled out because the entries are pointers to different control
        // classes; TControl is the base they share. A control added to the columns belongs here
        // and in ProfilePageControls().
        for (TControl* c : std::initializer_list<TControl*>{edit, *colours[p], veil, *ticks[p], enable, *backs[p], change})
            c->Visible = false;
    }
    Label66 = NewText(Panel1, 40, 420, 300, 24);
    Label66->Layout = tlCenter;
    Label66->Font->Color = clGray;
    Label66->OnClick = Method(this, &TForm8::Label66Click);
    Label66->OnMouseEnter = Method(this, &TForm8::TextEnter);
    Label66->OnMouseLeave = Method(this, &TForm8::TextLeave);
    Label66->Visible = false;
    // The picture and Label66 have the same click handler, so either one works the option.
    Image1103 = NewPicture(Panel1, 10, 420, 24, 24);
    Image1103->OnClick = Method(this, &TForm8::Label66Click);
    Image1103->Visible = false;
    // The ten-colour palette, shown left to right in this order.
    TImage** palette[10] = {&Image135, &Image139, &Image143, &Image142, &Image137,
                            &Image138, &Image141, &Image136, &Image140, &Image144};
    // Ten fields of 52 at a distance of 60: the last starts at 552 and ends at 604.
    for (int i = 0; i < 10; ++i) {
        *palette[i] = NewPicture(Panel1, 12 + 60 * i, 520, 52, 52);
        (*palette[i])->OnClick = Method(this, &TForm8::TenColourClick);
        (*palette[i])->Visible = false;
    }
    // The VESPRIL's seven colours on the ten colours' row: lower down the
    // sub-page would cut them.
    Image157 = NewPicture(Panel1, 96, 520, 420, 52);
    Image157->Visible = false;
    TImage** seven[7] = {&Image158, &Image159, &Image160, &Image161, &Image162, &Image163, &Image164};
    // The fields start with Image157 at 96, and the last ends at 96 + 360 + 52 = 508, within that
    // picture's right edge at 516.
    for (int k = 0; k < 7; ++k) {
        *seven[k] = NewPicture(Panel1, 96 + 60 * k, 520, 52, 52);
        (*seven[k])->OnClick = Method(this, &TForm8::SevenColourClick);
        (*seven[k])->Visible = false;
    }

    // These calls need the panels made above. They must also run before FormCreate, which uses
    // what they make: Image184, for instance, comes from CreateCoolDownPage.
    CreateLogoEditor();
    CreateMemoryPage();
    CreateCoolDownPage();
    CreateIdConnectNotice();

    // Attached last, when the controls that the two handlers use exist.
    OnCreate = Method(this, &TForm8::FormCreate);
    OnShow = Method(this, &TForm8::FormShow);
}

void TForm8::FormCreate(vcl::TObject*) {
    using namespace vcl;
    // 1. size: the constructor.
    // 2. skin pictures
    Image1104->Picture->LoadFromFile(DevicePicture("KAVRO-WEB-1.png"));
    // These files end in "-1", the resting look. HoverLeave loads the same names again, so a
    // renamed picture must be changed in HoverPicture too.
    Image11->Picture->LoadFromFile(DevicePicture("background.png"));
    Image116->Picture->LoadFromFile(DevicePicture("TOP-ICON-back-1.png"));
    Image114->Picture->LoadFromFile(DevicePicture("TOP-ICON-home-1.png"));
    Image113->Picture->LoadFromFile(DevicePicture("TOP-ICON---1.png"));
    Image112->Picture->LoadFromFile(DevicePicture("TOP-ICON-X-1.png"));
    Image12->Picture->LoadFromFile(DevicePicture("TOP-ICON-symc-1.png"));
    Image190->Picture->LoadFromFile(DevicePicture("TOP-ICON-forum-1.png"));
    Image184->Picture->LoadFromFile(DevicePicture("TOP-ICON-back-1.png"));
    // 3. the sub-page panel
    Panel1->SetBounds(31, 164, 619, 620);
    // 4. the thirteen sliders, all in Panel1, hidden
    auto slider = [this](int x, int y, int w, int lo, int hi, void (TForm8::*change)(TObject*)) {
        // The range is set before OnChange is connected, so a change raised by setting it reaches
        // no handler while the page is still being built.
        auto* s = new TBitmapSlider(Panel1);
        s->SetGeometry(x, y, w, 12, x, y, 29, 12, true, clFuchsia, false);
        // The slider's pictures lie directly in the Device folder and are shared by the models,
        // unlike the tile pictures from ModelFolder().
        s->LoadTrackBitmap(platform::ExeDir() + "Device" + "\\Rscrollbar.bmp");
        s->LoadThumbBitmap(platform::ExeDir() + "Device" + "\\Rthumb.bmp");
        s->SetRange(lo, hi, false);
        s->OnChange = Method(this, change);
        s->Visible = false;
        return s;
    };
    LogoDensitySlider = slider(88, 272, 445, 1, 255, &TForm8::LogoDensitySliderChange);
    ReportRateSlider = slider(87, 535, 445, 1, 8, &TForm8::ReportRateSliderChange);
    static const int dpiLefts[4] = {191, 191, 194, 194};
    static const int dpiTops[4][2] = {{50, 106}, {204, 260}, {364, 420}, {520, 575}};
    // The first index is the stage, the second the axis, 0 for X and 1 for Y. Stage 2 has its X
    // slider at 204 and its Y slider at 260.
    for (int k = 0; k < 4; ++k) {
        DpiSliders[k][0] = slider(dpiLefts[k], dpiTops[k][0], 401, 0, 1, &TForm8::DpiXSliderChange);
        DpiSliders[k][1] = slider(dpiLefts[k], dpiTops[k][1], 401, 0, 1, &TForm8::DpiYSliderChange);
    }
    // Takes the same place as the report rate slider. That works because the two are in separate
    // page lists and are not meant to show together.
    WheelLinesSlider = slider(87, 535, 445, 1, 99, &TForm8::WheelLinesSliderChange);
    WheelLightSlider = slider(87, 542, 445, 0, 15, &TForm8::WheelLightSliderChange);
    SideScrollSlider = slider(87, 600, 445, 1, 40, &TForm8::SideScrollSliderChange);
    // 5. cursors
    Cursor = 4;
    Panel1->Cursor = 4;
    Panel2->Cursor = 4;
    Panel3->Cursor = 4;
    // Cursor numbers are slots of Screen->Cursors, so slot 5 has to be loaded before DrawGrid1
    // takes that number.
    Screen->Cursors[5] = LoadCursorFromFile(platform::ExeDir() + "pen.cur");
    DrawGrid1->Cursor = 5;
    // 6. texts
    platform::IniFile& texts = shell::LanguageIni();
    // The last argument is the text used when the language file lacks the key.
    Label62->Caption = texts.ReadString("title", "2", "PROFILES");
    Label12->Caption = texts.ReadString("title", "3", "SETTINGS");
    for (TLabel* change : {Label41, Label42, Label43, Label44, Label45})
        change->Caption = texts.ReadString("SET1", "3", "CHANGE COLOR");
    // The cool down page also uses these two texts as state, comparing its Enable captions with
    // them. A language file must give two different texts.
    EnableText = texts.ReadString("SET1", "1", "ENABLE");
    DisableText = texts.ReadString("SET1", "2", "DISABLE");
    DpiStageText = texts.ReadString("SET1", "5", "DPI STAGE:");
    Label31->Caption = texts.ReadString("SD", "1", "SAVE");
    Label32->Caption = texts.ReadString("SD", "2", "DEFAULT");
    Label16->Caption = texts.ReadString("ButtonHint", "rep", "REPORT RATE");
    PaintPalettes();
    BuildViewTable();
    // Comes last, once the sliders, the texts and the view table are in place.
    ShowView(TileView);
}

void TForm8::FormShow(vcl::TObject*) {
    // Set on each showing and not once at creation, because the form is hidden and shown again as
    // the user moves between pages.
    if (HomePage) HomePage->CurrentPage = 8;
}

// ---- the mouse ----

device::CommandMouseLink* TForm8::Mouse() const { return HomePage ? HomePage->MouseDevice : nullptr; }

// The common ending of a failed exchange. The busy state and the progress bar are cleared before
// the message goes out, so the page is already back at rest. The argument says what was not done.
void TForm8::MouseDidNotAnswer(const std::string& notDone) {
    MemoryBusy = 0;
    ProgressBar1->Visible = false;
    pages::DeviceDidNotAnswer(this, ModelName, notDone);
}

std::string TForm8::Path() const {
    device::CommandMouseLink* mouse = Mouse();
    // An empty result means there is no usable mouse. The slot test keeps DevicePath from being
    // indexed outside 0 to MaxMice - 1.
    if (!mouse || DeviceSlot < 0 || DeviceSlot >= device::MaxMice) return {};
    return mouse->Transport.DevicePath[DeviceSlot];
}

// Worked out from ModelName at each call, so the answers follow when the form is given another
// model.
bool TForm8::MemoryImage() const { return mouse::IsMemoryImageModel(ModelName); }
bool TForm8::Vespril() const { return mouse::IsVesprilModel(ModelName); }

// Ends in a backslash, so callers can append a file name directly.
std::string TForm8::ModelFolder() const { return platform::ExeDir() + "Device\\" + ModelName + "\\"; }

// The section depends on the model and on n, so one key can hold a different value for each model.
std::string TForm8::SetText(int n, const char* key, const char* fallback) const {
    return shell::LanguageIni().ReadString(mouse::SetSection(ModelName, n), key, fallback);
}

// The language file supplies just the file name; the folder is the model's own. The fallback is
// therefore a file name too.
void TForm8::LoadTilePicture(vcl::TImage* tile, int set, const char* key, const char* fallback) {
    tile->Picture->LoadFromFile(ModelFolder() + SetText(set, key, fallback));
}

// ---- tiles of the later sub-pages ----

void TForm8::Image17Click(vcl::TObject*) {
    if (Panel4->Visible) return;
    // The same tile leads to a different function per model. VESPRIL is tested first, and models
    // that match neither test switch handedness in place without opening a sub-page.
    if (Vespril()) OpenLogoEditor();
    else if (MemoryImage()) OpenMemoryPage(ModelFolder() + "bigmem.png");
    else ToggleHandedness();
}

void TForm8::Image18Click(vcl::TObject*) {
    if (Panel4->Visible) return;
    // For models with a memory image the memory page sits on the previous tile, so this one is
    // free for the head light page.
    if (MemoryImage()) OpenHeadLightPage();
    else OpenMemoryPage(ModelFolder() + "pbk.png");
}

// Panel1's background for a sub-page; the opener then shows its view.
void TForm8::OpenSubPage(const std::string& background, int width, int height) {
    Image117->SetBounds(0, 0, width, height);
    // An empty name keeps the picture that is already loaded.
    if (!background.empty()) Image117->Picture->LoadFromFile(background);
}

// ---- back ----

std::vector<vcl::TControl*> TForm8::ProfilePageControls() const {
    // Must cover what the constructor makes for this page: seven controls for each of the five
    // profiles plus Label66 and its tick, 37 together. The colour palettes are not part of it.
    return {Image1103, Label66,  Image120, Image121, Image122, Image123, Image124, Image118, Image148,
            Image149,  Image150, Image151, Image125, Image126, Image127, Image128, Image129, Image130,
            Image131,  Image132, Image133, Image134, Edit1,    Edit2,    Edit3,    Edit4,    Edit5,
            Label41,   Label42,  Label43,  Label44,  Label45,  Label36,  Label37,  Label38,  Label39,
            Label40};
}

std::vector<vcl::TControl*> TForm8::DpiPageControls() const {
    // Eight sliders, which exist from FormCreate on, followed by the four locks, four stage labels
    // and eight value labels. Called earlier, it would pick up slider pointers that are not set
    // yet.
    std::vector<vcl::TControl*> controls;
    for (auto& pair : DpiSliders)
        for (vcl::TBitmapSlider* s : pair) controls.push_back(s);
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
             Image119, Image145, Image146, Image147, Label22, Label23, Label24, Label25, Label20, Label21, Label50,
             Label51, Label52, Label53, Label54, Label55})
        controls.push_back(c);
    return controls;
}

std::vector<vcl::TControl*> TForm8::WheelPageControls() const {
    // Overlaps the report rate page on Panel1, so a view should use one of the two lists and not
    // both.
    return {WheelLinesSlider, SideScrollSlider, WheelLightSlider, Label26, Label27, Label28, Label29, Label30};
}

std::vector<vcl::TControl*> TForm8::RatePageControls() const { return {ReportRateSlider, Label16, Label17}; }

void TForm8::Image116Click(vcl::TObject*) {
    if (Panel4->Visible) return;
    // Remembered before PageType is cleared, because the switch below still has to know which page
    // is being left.
    const int left = PageType;
    // The grid first: what the sub-page leaves behind refreshes the tiles.
    PageType = 0;
    ShowView(TileView);
    switch (left) {
        case 1:
            // Takes the profile from the button page again, which drops whatever was selected here
            // without being applied. Without a button page it is profile 0.
            ActiveProfile = ButtonPage ? ButtonPage->ActiveProfile : 0;
            ShowProfileColour(ActiveProfile);
            if (ButtonPage) ButtonPage->ShowEnabledProfileTabs();
            // 99 matches none of the five profiles, so no profile keeps an open palette.
            PaletteProfile = 99;
            // Also releases the tray and minimise buttons, which do nothing while PaletteOpen is
            // 1.
            PaletteOpen = 0;
            break;
        case 2: ShowDpiStage(DpiStage); break;
        case 4:
            // Without a positive divisor there is no rate to show, and the tile keeps its text.
            if (ReportDivisor > 0) Label14->Caption = mouse::RateText(ReportDivisor);
            break;
        default: break;
    }
}

// The tab and CANCEL below are the same as going back: nothing is saved on the way.
void TForm8::Label12Click(vcl::TObject* Sender) { Image116Click(Sender); }
void TForm8::Label103Click(vcl::TObject* Sender) { Image116Click(Sender); }

// ---- PROFILES and MACRO ----

bool TForm8::RedrawButtonPage() {
    // Brings the other windows to this one's position so that changing pages does not make the
    // program jump. ButtonPage is used untested here, so callers must check it first. The result
    // is false when the mouse did not answer, and callers then stay on this page.
    ButtonPage->Left = Left;
    ButtonPage->Top = Top;
    if (HomePage) {
        HomePage->Left = ButtonPage->Left;
        HomePage->Top = ButtonPage->Top;
    }
    if (ButtonPage->Loaded == 1) {
        // LoadProfileTabs gives no result here, so failures are noticed by this count rising
        // between here and the test below.
        const int failed = device::MouseLink::FailedExchanges();
        ButtonPage->LoadProfileTabs();
        bool drawn = true;
        if (MemoryImage()) {
            ButtonPage->DrawMemoryModelPage(ButtonPage->ActiveProfile, ButtonPage->ShownButtonPage);
        } else {
            ButtonPage->EmptyPageHook();
            drawn = ButtonPage->DrawCommandModelButtons(ButtonPage->ActiveProfile);
        }
        if (!drawn || device::MouseLink::FailedExchanges() != failed) {
            MouseDidNotAnswer("Its buttons were not read.");
            return false;
        }
    } else {
        // A button page that is not loaded yet is left to its own timer, and this still counts as
        // success.
        ButtonPage->LoadTimer->Enabled = true;
    }
    return true;
}

void TForm8::Label62Click(vcl::TObject* Sender) {
    if (Panel4->Visible || !ButtonPage) return;
    // Goes through the back handler so that its clean-up for the sub-page runs before the pages
    // change.
    if (Panel1->Visible) Image116Click(Sender);
    if (!RedrawButtonPage()) return;
    ButtonPage->ProfilesTabClick(Sender);
    // The new window is shown before this one is hidden, so the program does not vanish from the
    // screen in between.
    ButtonPage->Show();
    ButtonPage->ShowEnabledProfileTabs();
    Hide();
}

void TForm8::Label102Click(vcl::TObject* Sender) {
    if (!ButtonPage) return;
    // The same path as for PROFILES, ending on the macro tab and without refreshing the enabled
    // profile tabs.
    if (Panel1->Visible) Image116Click(Sender);
    if (!RedrawButtonPage()) return;
    ButtonPage->MacroTabClick(Sender);
    ButtonPage->Show();
    Hide();
}

// ---- title bar and window ----

void TForm8::Image114Click(vcl::TObject* Sender) {
    if (Panel4->Visible) return;
    // Returns to the tile grid first, so the settings page does not reopen later on a half-left
    // sub-page.
    if (Panel1->Visible) Image116Click(Sender);
    if (HomePage) {
        // The home page takes over this window's position, as the user may have dragged it since.
        HomePage->Top = Top;
        HomePage->Left = Left;
        HomePage->Show();
    }
    Hide();
}

void TForm8::Image112Click(vcl::TObject*) {
    if (Panel4->Visible || Panel3->Visible || PaletteOpen == 1) return;
    // Puts the form in the tray instead of closing it, so the program keeps running.
    vcl::Application->HideToTray(this);
}

void TForm8::Image113Click(vcl::TObject*) {
    if (Panel4->Visible || Panel3->Visible || PaletteOpen == 1) return;
    vcl::Application->Minimize();
}

void TForm8::Image1104Click(vcl::TObject*) { shell::OpenWebAddress(shell::WebAddress1); }
void TForm8::Image190Click(vcl::TObject*) { shell::OpenWebAddress(shell::WebAddress2); }

void TForm8::Image11MouseDown(vcl::TObject*, vcl::TMouseButton Button, vcl::TShiftState, int, int) {
    // Other mouse buttons do not drag the window.
    if (Button != vcl::mbLeft) return;
    BeginMove();
    vcl::Application->ProcessMessages();
}

// ---- hover ----

namespace {

// The hover pictures: the "-1" name; the "-2" name differs only there.
const char* HoverPicture(const TForm8* f, const vcl::TObject* control) {
    // Returns the common part of the two file names, to which the caller adds "2.png" or "1.png":
    // the tray button gives TOP-ICON-X-2.png under the pointer and TOP-ICON-X-1.png otherwise.
    if (control == f->Image116) return "TOP-ICON-back-";
    if (control == f->Image113) return "TOP-ICON---";
    if (control == f->Image112) return "TOP-ICON-X-";
    if (control == f->Image12) return "TOP-ICON-symc-";
    if (control == f->Image190) return "TOP-ICON-forum-";
    if (control == f->Image114) return "TOP-ICON-home-";
    if (control == f->Image1104) return "KAVRO-WEB-";
    // Null tells the handlers to leave the picture alone.
    return nullptr;
}

}  // namespace

void TForm8::HoverEnter(vcl::TObject* Sender) {
    // The cast holds because the controls HoverPicture knows are those that hoverButton made as
    // THoverImage. The cool down page's arrow is not among them; CounterHover looks after it.
    if (const char* name = HoverPicture(this, Sender))
        static_cast<vcl::THoverImage*>(Sender)->Picture->LoadFromFile(DevicePicture(std::string(name) + "2.png"));
}

void TForm8::HoverLeave(vcl::TObject* Sender) {
    if (const char* name = HoverPicture(this, Sender))
        static_cast<vcl::THoverImage*>(Sender)->Picture->LoadFromFile(DevicePicture(std::string(name) + "1.png"));
}

void TForm8::TextEnter(vcl::TObject* Sender) {
    // Connect this to labels only, since the sender is cast without a test.
    auto* label = static_cast<vcl::TLabel*>(Sender);
    label->Font->Color = vcl::clWhite;
    label->Font->Style = vcl::fsBold;
}

void TForm8::TextLeave(vcl::TObject* Sender) {
    auto* label = static_cast<vcl::TLabel*>(Sender);
    // Goes back to grey whatever the colour was before, so this pair suits labels whose resting
    // colour is grey. Others use BoldEnter and BoldLeave.
    label->Font->Color = vcl::clGray;
    label->Font->Style = 0;
}

// Changes the weight alone, so a label keeps a colour that was set to mark it.
void TForm8::BoldEnter(vcl::TObject* Sender) { static_cast<vcl::TLabel*>(Sender)->Font->Style = vcl::fsBold; }
void TForm8::BoldLeave(vcl::TObject* Sender) { static_cast<vcl::TLabel*>(Sender)->Font->Style = 0; }
