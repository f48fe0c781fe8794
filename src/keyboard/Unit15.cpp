/*
 * Builds the keyboard page and handles its window-level actions. The constructor creates the main
 * controls, the picker panel and the settings panel, then connects their events; FormCreate later
 * fills them with pictures, language texts, function lists and sliders. That order matters,
 * because the wiring dereferences the controls and FormCreate uses the hover table that the wiring
 * fills. The tiles, the picker and the settings share one window area, so the panels start hidden
 * and going home first cancels whichever is open. Tables indexed by tile, profile or light mode
 * tie the unevenly numbered controls to their positions and handlers.
 */
#include "keyboard/Unit15.h"

#include <QImage>

#include "controls/BitmapSlider.h"
#include "controls/HoverImage.h"
#include "keyboard/core/HoltekFunctionBlocks.h"
#include "shell/Startup.h"
#include "shell/app/HomePage.h"

TForm15* Form15 = nullptr;

namespace {

// TColor keeps red in its lowest byte: 0x6CEC is red 0xEC (236), green 0x6C (108) and blue 0.
constexpr vcl::TColor kOrange = vcl::TColor(0x6CEC);  // RGB 236, 108, 0
constexpr int kIconTile = 90;
constexpr int kSmallIcon = 65;
constexpr int kKeyIconCount = 110;
constexpr int kBasicIconCount = 28;  // "6.jpg"

// Rows three columns need for n entries.
int GridRows(int n) { return n <= 0 ? 0 : (n + 2) / 3; }

// Numbers the cells row by row and marks those past the last entry with -1. With n = 28, row 9
// holds entry 27 in column 0 and -1 in columns 1 and 2. The table has 3 x 40 cells, so entries
// from 120 up would get no cell.
void FillCells(int cells[3][40], int n) {
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 40; ++r) cells[c][r] = r * 3 + c < n ? r * 3 + c : -1;
}

}  // namespace

// The four Create calls must come before WireEvents, which dereferences the controls they make.
// Nothing is loaded from disk in this body; pictures and texts are left to FormCreate.
TForm15::TForm15(vcl::TComponent* owner) : TForm(owner) {
    using namespace vcl;
    Caption = "Form15";
    SetBounds(0, 0, 680, 842);
    Color = clBlack;
    Visible = false;
    for (auto& m : Macros) m = Vexa_Struct_Macro{};
    // A record marked unread is neither drawn nor written back, so the zeroed start values cannot
    // pass for something the keyboard gave.
    for (auto& r : KeyRecords) keyboard::holtek::MarkUnread(r);
    CreateControls();
    CreatePicker();
    CreateSettings();
    CreatePickerPictures();
    WireEvents();
    OnCreate = Method(this, &TForm15::FormCreate);
    OnShow = Method(this, &TForm15::FormShow);
    OnMouseWheelDown = Method(this, &TForm15::FormMouseWheelDown);
    OnMouseWheelUp = Method(this, &TForm15::FormMouseWheelUp);
}

// These three are plain TBitmap objects, not components, so no owner frees them as it does the
// controls.
TForm15::~TForm15() {
    delete Image132;
    delete Image133;
    delete Image146;
}

// Creates the main window's controls, the image lists and the timers. The tables below hold
// addresses of members, so a loop can create a control and store it in its named field in one
// step.
void TForm15::CreateControls() {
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

    // Made first and as large as the window, so the controls created after it lie in front and
    // only the bare background starts a drag.
    Image11 = image(this, 0, 0, 680, 842);
    Image11->OnMouseDown = Method(this, &TForm15::Image11MouseDown);
    Image13 = button(31, 40, 223, 59);
    Image12 = button(92, 4, 19, 19);
    Image12->OnClick = Method(this, &TForm15::Image12Click);
    Image131 = button(64, 4, 19, 19);
    // The back button gets its own hover handlers here, which is why it has no entry in the hover
    // table of WireEvents.
    Image131->OnClick = Method(this, &TForm15::Image131Click);
    Image131->OnMouseEnter = Method(this, &TForm15::Image131MouseEnter);
    Image131->OnMouseLeave = Method(this, &TForm15::Image131MouseLeave);
    Image112 = button(594, 4, 19, 19);
    Image112->OnClick = Method(this, &TForm15::Image112Click);
    Image113 = button(561, 4, 19, 19);
    Image113->OnClick = Method(this, &TForm15::Image113Click);
    Image116 = button(593, 77, 24, 24);
    Image166 = button(634, 77, 24, 24);
    Image114 = image(this, 256, 40, 152, 59);

    Label1 = label(this, 431, 55, 220, 22);  // its text clear of the forum button below
    Label1->Alignment = taRightJustify;
    Label11 = label(this, 31, 104, 140, 22);
    Label59 = label(this, 181, 104, 140, 22);
    Label12 = label(this, 331, 104, 140, 22);
    Label59->Caption = "MACRO";
    Label25 = label(this, 0, 0, 0, 0);
    Label25->Visible = false;
    Label61 = label(this, 0, 0, 0, 0);
    Label61->Visible = false;

    // Profile tabs 1..6, 96x26 each, in one row above the tiles.
    TImage** tabs[6] = {&Image153, &Image154, &Image155, &Image156, &Image157, &Image158};
    // Each tab keeps a handler of its own, so this table must stay in the same profile order as
    // the one above.
    void (TForm15::*tabClicks[6])(TObject*) = {&TForm15::Image153Click, &TForm15::Image154Click,
                                               &TForm15::Image155Click, &TForm15::Image156Click,
                                               &TForm15::Image157Click, &TForm15::Image158Click};
    for (int p = 0; p < 6; ++p) {
        *tabs[p] = image(this, 31 + 104 * p, 132, 96, 26);
        (*tabs[p])->OnClick = Method(this, tabClicks[p]);
    }

    // Tiles run left to right, then down. Each icon sits 10 px inside its tile's right edge: tile
    // 5 is column 2, row 1, so its picture starts at 449, 373 and its icon at 574, 473, ending at
    // 639 where the tile ends at 649.
    static const int columns[3] = {31, 240, 449};
    static const int rows[3] = {164, 373, 584};
    static const int iconX[3] = {156, 365, 574};
    static const int iconY[3] = {264, 473, 683};
    // The order of these four tables defines the tile number; the control names skip numbers and
    // cannot be used to work it out. Entry t must belong to the same tile in all four.
    TImage** pictures[9] = {&Image14, &Image15, &Image16, &Image17, &Image18, &Image19, &Image110, &Image111, &Image115};
    TImage** icons[9] = {&Image119, &Image120, &Image121, &Image122, &Image123, &Image124, &Image125, &Image128, &Image129};
    TLabel** captions[9] = {&Label2, &Label3, &Label4, &Label5, &Label6, &Label7, &Label9, &Label10, &Label13};
    TLabel** captions2[9] = {&Label14, &Label15, &Label16, &Label17, &Label18, &Label19, &Label20, &Label23, &Label24};
    for (int t = 0; t < 9; ++t) {
        const int x = columns[t % 3], y = rows[t / 3];
        *pictures[t] = image(this, x, y, 200, 200);
        *icons[t] = image(this, iconX[t % 3], iconY[t / 3], kSmallIcon, kSmallIcon);
        *captions[t] = label(this, x + 10, y + 112, 112, 20);
        *captions2[t] = label(this, x + 10, y + 136, 112, 20);
        // Overrides the grey, larger font that the label helper gives, because tile captions are
        // drawn over a picture.
        for (TLabel* l : {*captions[t], *captions2[t]}) {
            l->Font->Color = clWhite;
            l->Font->Height = -12;
        }
        (*pictures[t])->Tag = t;
        (*icons[t])->Tag = t;
    }

    // The tile page arrows and their track, within the window's width.
    Image127 = button(650, 371, 30, 18);
    Image127->OnClick = Method(this, &TForm15::Image127Click);
    Image126 = button(650, 462, 30, 18);
    Image126->OnClick = Method(this, &TForm15::Image126Click);
    // Fills the gap between the arrows exactly: the upper one ends at 371 + 18 = 389 and the lower
    // one starts at 389 + 73 = 462. Moving an arrow means resizing the track.
    Image117 = image(this, 660, 389, 10, 73);
    Image135 = image(this, 0, 0, kIconTile, kIconTile);
    Image135->Visible = false;
    Image150 = image(this, 0, 0, kSmallIcon, 0);
    Image150->Visible = false;

    Label26 = label(this, 449, 797, 200, 25);
    Label26->Alignment = taCenter;
    Label60 = label(this, 240, 797, 200, 25);
    Label60->Visible = false;
    // The two settings menu tiles take the places of key tiles 0 and 1, so they start hidden and
    // the two sets must not be shown together.
    Image118 = image(this, 31, 164, 200, 200);
    Image118->Visible = false;
    Image190 = image(this, 240, 164, 200, 200);
    Image190->Visible = false;
    Label54 = label(this, 31, 370, 200, 22);
    Label54->Alignment = taCenter;
    Label54->Visible = false;
    Label55 = label(this, 240, 370, 200, 22);
    Label55->Alignment = taCenter;
    Label55->Visible = false;

    // Lists 1 and 4 hold 65 px entries for the tile icons' size, lists 2 and 3 hold 90 px ones.
    // FormCreate fills each pair from one strip file, so an index means the same icon in both
    // sizes.
    ImageList1 = new TImageList(this);
    ImageList1->Width = ImageList1->Height = kSmallIcon;
    ImageList2 = new TImageList(this);
    ImageList2->Width = ImageList2->Height = kIconTile;
    ImageList3 = new TImageList(this);
    ImageList3->Width = ImageList3->Height = kIconTile;
    ImageList4 = new TImageList(this);
    ImageList4->Width = ImageList4->Height = kSmallIcon;

    // Timers start disabled. A null handler is accepted because Timer4, Timer5 and Timer6 get
    // theirs in WireEvents.
    auto timer = [this](unsigned interval, void (TForm15::*handler)(TObject*)) {
        TTimer* t = new TTimer(this);
        t->Enabled = false;
        t->Interval = interval;
        if (handler) t->OnTimer = Method(this, handler);
        return t;
    };
    Timer1 = timer(30, &TForm15::Timer1Timer);
    Timer3 = timer(20, &TForm15::Timer3Timer);
    Timer4 = timer(100, nullptr);
    Timer5 = timer(800, nullptr);
    Timer6 = timer(30, nullptr);
}

// Creates the function picker on a panel that starts just below the profile tabs, which end at 132
// + 26 = 158. Child positions count from the panel's corner, so a grid at y = 26 stands at 186 in
// the window.
void TForm15::CreatePicker() {
    using namespace vcl;
    Panel1 = new TPanel(this);
    Panel1->SetBounds(0, 160, 680, 662);
    Panel1->Color = clBlack;
    Panel1->Visible = false;
    Image130 = new TImage(Panel1);
    Image130->SetBounds(0, 0, 680, 662);
    // This background covers the window's own one while the panel is open, so it needs a handler
    // of its own for the window to stay movable.
    Image130->OnMouseDown = Method(this, &TForm15::Image130MouseDown);

    // The three grids lie on the same spot and are told apart by visibility. 588 is 3 x 196, so
    // exactly three rows show at a time; the slider range in FormCreate relies on that.
    auto grid = [this] {
        TDrawGrid* g = new TDrawGrid(Panel1);
        g->SetBounds(37, 26, 588, 588);
        g->ColCount = 3;
        g->DefaultColWidth = 196;
        g->DefaultRowHeight = 196;
        g->Color = clBlack;
        // The grid paints no cell content itself; what a cell shows comes from the OnDrawCell
        // handlers.
        g->DefaultDrawing = false;
        g->Visible = false;
        return g;
    };
    DrawGrid1 = grid();
    DrawGrid2 = grid();
    DrawGrid3 = grid();

    auto label = [this](int x, int y) {
        TLabel* l = new TLabel(Panel1);
        l->SetBounds(x, y, 196, 22);
        l->Transparent = true;
        l->Alignment = taCenter;
        l->Font->Name = "Tahoma";
        l->Font->Height = -15;
        l->Font->Color = clGray;
        return l;
    };
    // The captions line up with the grid columns: 37, 37 + 196 = 233 and 233 + 196 = 429.
    Label21 = label(37, 2);
    Label41 = label(233, 2);
    Label22 = label(429, 2);
    Label58 = label(37, 625);
    Label8 = label(233, 625);
    Label62 = label(429, 625);
    Label62->Caption = "CANCEL";


    // The arrows stand against the grid's right edge, 37 + 588 = 625. The sliders made in
    // FormCreate run between them, from 47 to 47 + 548 = 595, where the lower arrow begins.
    Image134 = new THoverImage(Panel1);
    Image134->SetBounds(625, 26, 22, 18);
    Image142 = new THoverImage(Panel1);
    Image142->SetBounds(625, 595, 22, 18);
}

// Creates the profile settings and the memory sub-page on one panel in the same place as the
// picker. The helpers make everything hidden, because the two sub-pages overlap and each has to
// show only its own controls.
void TForm15::CreateSettings() {
    using namespace vcl;
    Panel3 = new TPanel(this);
    Panel3->SetBounds(0, 160, 680, 662);
    Panel3->Color = clBlack;
    Panel3->Visible = false;
    Image136 = new TImage(Panel3);
    Image136->SetBounds(0, 0, 680, 662);
    auto image = [this](int x, int y, int w, int h) {
        TImage* i = new TImage(Panel3);
        i->SetBounds(x, y, w, h);
        i->Visible = false;
        return i;
    };
    auto label = [this](int x, int y, int w) {
        TLabel* l = new TLabel(Panel3);
        l->SetBounds(x, y, w, 22);
        l->Transparent = true;
        l->Font->Name = "Tahoma";
        l->Font->Height = -15;
        l->Font->Color = clGray;
        l->Visible = false;
        return l;
    };
    TImage** panels[6] = {&Image138, &Image139, &Image140, &Image141, &Image143, &Image147};
    TImage** boxes[6] = {&Image162, &Image163, &Image164, &Image165, &Image167, &Image168};
    TLabel** boxCaptions[6] = {&Label36, &Label27, &Label28, &Label29, &Label30, &Label31};
    TImage** covers[6] = {&Image148, &Image149, &Image152, &Image159, &Image160, &Image161};
    // The first index is the light mode: 0 breathing, 1 brightness, 2 off. The control numbers do
    // not follow it, since the off row has lower numbers than the brightness row. The captions
    // below use the same order.
    TImage** lights[3][6] = {{&Image172, &Image173, &Image174, &Image175, &Image176, &Image177},
                             {&Image184, &Image185, &Image186, &Image187, &Image188, &Image189},
                             {&Image178, &Image179, &Image180, &Image181, &Image182, &Image183}};
    TLabel** lightCaptions[3][6] = {{&Label32, &Label33, &Label34, &Label35, &Label37, &Label38},
                                    {&Label46, &Label47, &Label48, &Label49, &Label50, &Label51},
                                    {&Label39, &Label40, &Label42, &Label43, &Label44, &Label45}};
    // A grey veil over the panel of a profile that is off.
    QImage veil(96, 120, QImage::Format_ARGB32);
    // Alpha 170 of 255 is about two thirds black, so the panel picture beneath stays visible but
    // dimmed.
    veil.fill(QColor(0, 0, 0, 170));
    for (int p = 0; p < 6; ++p) {
        // The same start and step as the profile tabs, so each column of settings stands under its
        // own tab.
        const int x = 31 + 104 * p;
        *panels[p] = image(x, 40, 96, 120);
        *covers[p] = image(x, 40, 96, 120);
        (*covers[p])->Picture->Bitmap()->SetImage(veil);
        *boxes[p] = image(x, 176, 20, 20);
        *boxCaptions[p] = label(x + 24, 176, 72);
        // Rows are 30 px apart, at 216, 246 and 276, which leaves 2 px between captions that are
        // 28 px high.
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
    // SAVE, DEFAULT and CANCEL have the same places as in the picker, so the buttons do not move
    // between the two panels.
    Label52 = label(233, 625, 196);
    Label53 = label(37, 625, 196);
    Label63 = label(429, 625, 196);
    Label63->Caption = "CANCEL";
    // The one caption switched on here, since the label helper leaves every label hidden.
    Label63->Visible = true;

    Label56 = label(60, 150, 480);  // below the rule of the sub-page's background
    // A plain grey strip that serves as the face of the clean-memory button. Label57 is made after
    // it at the same position so its text lies on top, and WireEvents gives both the same click
    // handler.
    Image191 = image(60, 90, 115, 20);
    QImage strip(115, 20, QImage::Format_ARGB32);
    strip.fill(QColor(70, 70, 70));
    Image191->Picture->Bitmap()->SetImage(strip);
    Label57 = label(60, 90, 115);
    Label57->Alignment = taCenter;
    ProgressBar1 = new TProgressBar(Panel3);
    ProgressBar1->SetBounds(560, 88, 25, 209);
    ProgressBar1->Orientation = pbVertical;
    ProgressBar1->Visible = false;
    Panel2 = new TPanel(this);
    Panel2->Visible = false;
}

// Connects the controls to their handlers and fills the hover table. It runs once, after all
// controls exist and before FormCreate, which already calls ButtonLeave.
void TForm15::WireEvents() {
    using namespace vcl;
    void (TForm15::*tileClicks[9])(TObject*) = {&TForm15::Image14Click, &TForm15::Image15Click,
                                                &TForm15::Image16Click, &TForm15::Image17Click,
                                                &TForm15::Image18Click, &TForm15::Image19Click,
                                                &TForm15::Image110Click, &TForm15::Image111Click,
                                                &TForm15::Image115Click};
    for (int t = 0; t < 9; ++t) {
        TilePicture(t)->OnClick = Method(this, tileClicks[t]);
        // The icon lies over part of the tile picture and takes the clicks there, so it needs the
        // same handler.
        TileIcon(t)->OnClick = Method(this, tileClicks[t]);
    }
    DrawGrid1->OnDrawCell = Method(this, &TForm15::DrawGrid1DrawCell);
    DrawGrid2->OnDrawCell = Method(this, &TForm15::DrawGrid2DrawCell);
    DrawGrid3->OnDrawCell = Method(this, &TForm15::DrawGrid3DrawCell);
    // The grids share their mouse handlers, which therefore have to find out which grid they are
    // serving; only the drawing differs for each one.
    for (TDrawGrid* g : {DrawGrid1, DrawGrid2, DrawGrid3}) {
        g->OnMouseDown = Method(this, &TForm15::DrawGridMouseDown);
        g->OnDblClick = Method(this, &TForm15::DrawGridDblClick);
        g->OnMouseWheelDown = Method(this, &TForm15::DrawGridMouseWheelDown);
        g->OnMouseWheelUp = Method(this, &TForm15::DrawGridMouseWheelUp);
    }
    Image134->OnMouseDown = Method(this, &TForm15::Image134MouseDown);
    Image142->OnMouseDown = Method(this, &TForm15::Image142MouseDown);
    Image134->OnMouseUp = Method(this, &TForm15::ArrowMouseUp);
    Image142->OnMouseUp = Method(this, &TForm15::ArrowMouseUp);
    Timer4->OnTimer = Method(this, &TForm15::Timer4Timer);
    Timer5->OnTimer = Method(this, &TForm15::Timer5Timer);
    Timer6->OnTimer = Method(this, &TForm15::Timer6Timer);

    Label21->OnClick = Method(this, &TForm15::Label21Click);
    Label41->OnClick = Method(this, &TForm15::Label41Click);
    Label22->OnClick = Method(this, &TForm15::Label22Click);
    Label8->OnClick = Method(this, &TForm15::Label8Click);
    Label58->OnClick = Method(this, &TForm15::Label58Click);
    Label62->OnClick = Method(this, &TForm15::Label62Click);
    Label26->OnClick = Method(this, &TForm15::Label26Click);
    Label57->OnClick = Method(this, &TForm15::Label57Click);
    Image191->OnClick = Method(this, &TForm15::Label57Click);
    Label63->OnClick = Method(this, &TForm15::Label63Click);
    Label52->OnClick = Method(this, &TForm15::Label52Click);
    Label53->OnClick = Method(this, &TForm15::Label53Click);
    Label11->OnClick = Method(this, &TForm15::Label11Click);
    Label12->OnClick = Method(this, &TForm15::Label12Click);
    Label59->OnClick = Method(this, &TForm15::Label59Click);
    Image118->OnClick = Method(this, &TForm15::Image118Click);
    Image190->OnClick = Method(this, &TForm15::Image190Click);
    Image13->OnClick = Method(this, &TForm15::Image13Click);
    Image116->OnClick = Method(this, &TForm15::Image116Click);

    TControl* enables[6][2] = {{Image162, Label36}, {Image163, Label27}, {Image164, Label28},
                               {Image165, Label29}, {Image167, Label30}, {Image168, Label31}};
    // Turns the row index into the light mode byte that LightModeClick expects: breathing 0xFF,
    // brightness 0xCC, off 0x00. Being static, the table outlives this method and the lambdas
    // below can use it without capturing it.
    static constexpr uint8_t modes[3] = {0xFF, 0xCC, 0x00};
    for (int p = 0; p < 6; ++p) {
        // The profile number is captured by value because the loop variable is gone by the time of
        // a click. Box and caption act alike. In the same way, a click on the brightness row of
        // the third column calls LightModeClick(2, 0xCC).
        for (TControl* c : enables[p]) c->OnClick = [this, p](TObject*) { EnableClick(p); };
        for (int mode = 0; mode < 3; ++mode)
            for (TControl* c : std::initializer_list<TControl*>{LightPicture(p, mode), LightLabel(p, mode)})
                c->OnClick = [this, p, mode](TObject*) { LightModeClick(p, modes[mode]); };
    }

    // The % in each name stands for the picture's state; FormCreate loads the same names with 1 in
    // its place as the resting pictures. A button added here needs a file for each state.
    const std::pair<TImage*, const char*> buttons[] = {
        {Image13, "KAVRO-WEB-%.png"},      {Image116, "TOP-ICON-forum-%.png"}, {Image113, "TOP-ICON---%.png"},
        {Image112, "TOP-ICON-X-%.png"},    {Image12, "TOP-ICON-home-%.png"},   {Image166, "TOP-ICON-symc-%.png"},
        {Image127, "BAR-%-up.png"},        {Image126, "BAR-%-down.png"}};
    for (const auto& [b, name] : buttons) {
        hoverPictures_[b] = name;
        b->OnMouseEnter = Method(this, &TForm15::ButtonEnter);
        b->OnMouseLeave = Method(this, &TForm15::ButtonLeave);
    }
    for (TLabel* l : {Label8, Label58, Label62, Label52, Label53, Label63, Label26, Label60}) {
        l->OnMouseEnter = Method(this, &TForm15::LabelEnter);
        l->OnMouseLeave = Method(this, &TForm15::LabelLeave);
    }
    for (TLabel* l : {Label11, Label12, Label59, Label21, Label41, Label22}) {
        l->OnMouseEnter = Method(this, &TForm15::TabEnter);
        l->OnMouseLeave = Method(this, &TForm15::TabLeave);
    }
}

// The platform:: qualifier is required: without it the name would find this member and the call
// would recurse without end.
std::string TForm15::DevicePicture(const std::string& name) const { return platform::DevicePicture(name); }

// The folder comes from the text of Label1, so that caption must be set before key pictures are
// loaded, and changing it changes where they are looked for.
std::string TForm15::ModelPicture(const std::string& name) const {
    return platform::ExeDir() + "Device\\" + Label1->Caption() + "\\" + name;
}

// Fills the finished controls. Texts come from the language file, with the last argument used when
// a key is absent. The function count has to be known before the name lists, row counts and cell
// tables, and the row counts before the sliders.
void TForm15::FormCreate(vcl::TObject*) {
    using namespace vcl;
    platform::IniFile& ini = shell::LanguageIni();
    const std::string exe = platform::ExeDir();

    Image13->Picture->LoadFromFile(DevicePicture("KAVRO-WEB-1.png"));
    Image131->Picture->LoadFromFile(DevicePicture("TOP-ICON-back-1.png"));
    Image12->Picture->LoadFromFile(DevicePicture("TOP-ICON-home-1.png"));
    Image112->Picture->LoadFromFile(DevicePicture("TOP-ICON-X-1.png"));
    Image113->Picture->LoadFromFile(DevicePicture("TOP-ICON---1.png"));
    Image11->Picture->LoadFromFile(DevicePicture("background.png"));
    Image130->Picture->LoadFromFile(DevicePicture("background8.png"));
    Image190->Picture->LoadFromFile(DevicePicture("mem.png"));
    // These four are not loaded by name above. Sending them through the leave handler gives them
    // their resting picture from the hover table.
    for (TImage* b : std::initializer_list<TImage*>{Image116, Image166, Image127, Image126}) ButtonLeave(b);
    static const char* const panelPictures[6] = {"1-blue.jpg", "1-yellowgreen.jpg", "1-red.jpg",
                                                 "1-purple.jpg", "1-sblue.jpg", "1-black.jpg"};
    // Must list the panels in the same profile order as CreateSettings, since entry p receives the
    // picture of profile p.
    TImage* panels[6] = {Image138, Image139, Image140, Image141, Image143, Image147};
    for (int p = 0; p < 6; ++p)
        panels[p]->Picture->LoadFromFile(exe + "Device\\CORVANE W3\\" + panelPictures[p]);
    // PROFILES is the tab the page starts on, so it begins in the active colour.
    Label11->Font->Color = kOrange;
    Label1->Font->Color = clGray;

    Label1->Caption = ini.ReadString("title", "1", "DEVICE");
    Label11->Caption = ini.ReadString("title", "2", "PROFILES");
    Label12->Caption = ini.ReadString("title", "3", "SETTINGS");
    Label54->Caption = ini.ReadString("ButtonHint", "PMode", "Profile Settings");
    Label21->Caption = ini.ReadString("mode", "1", "BASIC");
    Label22->Caption = ini.ReadString("mode", "2", "MACROS");
    Label41->Caption = ini.ReadString("keymapping", "1", "KEY MAPPING");
    Label52->Caption = ini.ReadString("SD", "1", "SAVE");
    // Copied from the settings panel's label so both SAVE captions agree; Label52 has to be set
    // first. Label58 depends on Label53 in the same way.
    Label8->Caption = Label52->Caption();
    Label53->Caption = ini.ReadString("SD", "2", "DEFAULT");
    Label58->Caption = Label53->Caption();
    Label26->Caption = ini.ReadString("default", "1", "DEFAULT");
    Label60->Caption = ini.ReadString("default", "2", "DEFAULT ALL");
    Label55->Caption = ini.ReadString("ButtonHint", "Name", "Memory Settings");
    Label57->Caption = ini.ReadString("ButtonHint", "CleanA", "Clean memory");
    Label56->Caption = ini.ReadString("ButtonHint", "Hintclean", "Clean all macros in memory");
    const std::string enable = ini.ReadString("SET1", "1", "ENABLE");
    // In light mode order, breathing, brightness, off, to match LightLabel's index; the keys 4, 6
    // and 7 are not consecutive.
    const std::string modeTexts[3] = {ini.ReadString("SET1", "4", "Breathing effect"),
                                      ini.ReadString("SET1", "6", "Brightness"), ini.ReadString("SET1", "7", "Off")};
    for (TLabel* l : {Label36, Label27, Label28, Label29, Label30, Label31}) l->Caption = enable;
    for (int p = 0; p < 6; ++p)
        for (int mode = 0; mode < 3; ++mode) LightLabel(p, mode)->Caption = modeTexts[mode];
    FixedProfileText = ini.ReadString("Hint", "1", "Clean memory");
    FixedProfileCaption = ini.ReadString("Hint", "2", "Clean memory");
    EmptyMacroText = ini.ReadString("MacroList2String", "empty", "--Empty--");
    EditText = ini.ReadString("ButtonHint", "EDIT", "Edit");
    // The function area holds 64 blocks: a longer list would upload past it.
    BasicFunctionCount = keyboard::holtek::ClampFunctionCount(ini.ReadInteger("CORVANE W3-List", "Total", 0));
    // Emptied first so that a second run does not append. A missing name is stored as an empty
    // string, which keeps position i equal to function number i in both lists.
    BasicNames.clear();
    BasicNames2.clear();
    for (int i = 0; i < BasicFunctionCount; ++i) {
        BasicNames.push_back(ini.ReadString("CORVANE W3-List", std::to_string(i), ""));
        BasicNames2.push_back(ini.ReadString("CORVANE W3-List2", std::to_string(i), ""));
    }
    KeyFunctionNames.clear();
    for (int i = 0; i < keyboard::holtek::KeyListSize; ++i)
        KeyFunctionNames.push_back(ini.ReadString("CORVANE W3-List3", std::to_string(i), ""));

    // The icon lists are cut when the page first draws them, and again
    // after the page was hidden. "5.jpg" holds the key-list icons in rows
    // of 22, taken row by row.
    auto cut = [](const std::string& file, int count) {
        // File name and count are captured by value because the filler runs long after this method
        // has returned. The strip is local, so each refill reads the file again.
        return [file, count](TImageList& list) {
            TBitmap strip;
            strip.LoadFromFile(file);
            list.AddStrip(&strip, kIconTile, kIconTile, count);
        };
    };
    for (TImageList* list : {ImageList3, ImageList4}) list->FillWhenUsed(cut(exe + "ICON2\\6.jpg", kBasicIconCount));
    // 110 icons in rows of 22 make five rows, so icon 22 is the first one of the second row. The
    // source cells are 90 px even for the 65 px list.
    for (TImageList* list : {ImageList2, ImageList1}) list->FillWhenUsed(cut(exe + "ICON2\\5.jpg", kKeyIconCount));

    // Row counts are rounded up to whole rows: 28 functions need (28 + 2) / 3 = 10. Each grid must
    // use the same entry count here as in its FillCells call below, or rows and cells disagree.
    DrawGrid3->RowCount = GridRows(keyboard::holtek::KeyListSize);
    DrawGrid1->RowCount = GridRows(BasicFunctionCount);
    DrawGrid2->RowCount = GridRows(keyboard::holtek::MacroSlots);
    FillCells(KeyMapCells, keyboard::holtek::KeyListSize);
    FillCells(BasicCells, BasicFunctionCount);
    FillCells(MacroCells, keyboard::holtek::MacroSlots);

    auto slider = [&](TDrawGrid* grid) {
        TBitmapSlider* s = new TBitmapSlider(Panel1);
        s->SetGeometry(625, 47, 22, 548, 625, 47, 20, 50, true, clFuchsia, true);
        s->LoadTrackBitmap(exe + "Device\\scrollbar.bmp");
        s->LoadThumbBitmap(exe + "Device\\thumb.bmp");
        // The slider position is the top visible row. Three rows fit, so 10 rows give the range 0
        // to 7; the max keeps a list of three rows or fewer at 0 instead of going negative.
        s->SetRange(0, std::max(0, grid->RowCount() - 3), false);
        s->Visible = false;
        return s;
    };
    KeyMapSlider = slider(DrawGrid3);
    BasicSlider = slider(DrawGrid1);
    MacroSlider = slider(DrawGrid2);
    // Attached only after the range is set, so the set-up above cannot reach the scroll handlers.
    KeyMapSlider->OnChange = Method(this, &TForm15::KeyMapSliderChanged);
    BasicSlider->OnChange = Method(this, &TForm15::BasicSliderChanged);
    MacroSlider->OnChange = Method(this, &TForm15::MacroSliderChanged);

    // Held by a member, so the file object stays available after this method returns.
    FunctionFile = std::make_unique<platform::IniFile>(exe + "Basicmem.ini");

    const TCursor hand = 4;
    // Screen is shared by the whole program: giving index 4 another cursor elsewhere would change
    // it on this page too.
    Screen->Cursors[hand] = LoadCursorFromFile(exe + "cursor.cur");
    for (TControl* c : std::initializer_list<TControl*>{this, Panel1, Panel2, Panel3, DrawGrid1, DrawGrid2, DrawGrid3})
        c->Cursor = hand;
}

// Records this page's number on the home page each time the window is shown; the home page may not
// exist yet.
void TForm15::FormShow(vcl::TObject*) {
    if (HomePage) HomePage->CurrentPage = 15;
}

// Cancels open work before leaving. Each test runs after the previous cancel, so a settings menu
// that a cancel brings back is still closed by the last one. Without a home page the method stops
// before Hide, since otherwise no window would be left to return to. The home page takes over this
// window's position and is shown before this one is hidden.
void TForm15::Image12Click(vcl::TObject*) {
    if (Panel1->Visible) Label62Click(this);
    if (Panel3->Visible) Label63Click(this);
    if (Image118->Visible) Label11Click(this);
    if (!HomePage) return;
    HomePage->Left = Left;
    HomePage->Top = Top;
    HomePage->Show();
    Hide();
}

// The X button sends the window to the notification area; it neither closes the form nor ends the
// program.
void TForm15::Image112Click(vcl::TObject*) { vcl::Application->HideToTray(this); }

void TForm15::Image113Click(vcl::TObject*) { vcl::Application->Minimize(); }

// Only the left button starts a window move. Sender and coordinates are ignored, so other
// backgrounds can forward their event here.
void TForm15::Image11MouseDown(vcl::TObject*, vcl::TMouseButton Button, vcl::TShiftState, int, int) {
    if (Button != vcl::mbLeft) return;
    BeginMove();
    vcl::Application->ProcessMessages();
}

void TForm15::Image130MouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) {
    Image11MouseDown(Sender, Button, Shift, X, Y);
}

// Picture 2 is the hover state and 1 the resting state. The resting name is also used in
// FormCreate, so a renamed file has to be changed in both places.
void TForm15::Image131MouseEnter(vcl::TObject*) { Image131->Picture->LoadFromFile(DevicePicture("TOP-ICON-back-2.png")); }

void TForm15::Image131MouseLeave(vcl::TObject*) { Image131->Picture->LoadFromFile(DevicePicture("TOP-ICON-back-1.png")); }
