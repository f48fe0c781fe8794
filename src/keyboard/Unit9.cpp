// The key page: construction, form set-up, the page's own pictures,
// navigation between pages and the hover looks.
#include "keyboard/Unit9.h"

#include "controls/BitmapSlider.h"
#include "controls/HoverImage.h"
#include "controls/PagePictures.h"
#include "keyboard/PageLooks.h"
#include "pages/Pages.h"
#include "shell/Startup.h"
#include "shell/app/WebAddress.h"

// Builds the key page entirely in code, moves between it and the home and settings pages, and
// gives its buttons and labels their hover looks. The constructor creates the controls, places
// them and wires their handlers; FormCreate then adds the pictures and the texts of the chosen
// language. Changing pages shows another existing form at the same position and hides this one.
// Whether a tab is in use is kept in its font colour, which both the click and the hover handlers
// read, so the colour is state and not just decoration.
TKBForm1* KBForm1 = nullptr;

using kbpages::DevicePicture;
using kbpages::SetPicture;

namespace {

// Comparisons with this value tell whether a tab is in use, so nothing else should paint a label
// in this colour.
constexpr vcl::TColor ActiveColour = vcl::RGB(236, 108, 0);  // 27884
constexpr vcl::TColor InactiveColour = vcl::RGB(128, 128, 128);

// Tiles, icons and both text lines stand at the same place for a G-key in
// every profile.
struct KeyPlace {
    int tileLeft, tileTop, iconLeft, iconTop, line1Left, line1Top, line2Left, line2Top;
};
// The numbers fit 200 x 200 tiles and 65 x 65 icons. In the first tile the icon ends at 264 + 65 =
// 329, the first text line starts at 330, and the second ends at 347 + 17 = 364, the bottom edge
// of the tile.
constexpr KeyPlace KeyPlaces[kb::KeysPerProfile] = {
    {31, 164, 157, 264, 31, 330, 31, 347},   {240, 164, 365, 264, 240, 330, 240, 346},
    {449, 164, 574, 264, 450, 330, 450, 346}, {31, 373, 157, 473, 31, 539, 31, 555},
    {240, 373, 365, 473, 240, 539, 240, 555},
};
// Each entry is the previous one plus 132: 11, 143, 275 and so on. The last tab ends at 671,
// inside the 680 wide form.
constexpr int ProfileTabLefts[kb::ProfileCount] = {11, 143, 275, 407, 539};  // side by side, 132 wide

}  // namespace

// Creates the controls with the form or Panel2 as owner, which in the VCL also frees them.
// Pictures and most captions are left to FormCreate.
TKBForm1::TKBForm1(vcl::TComponent* owner) : TForm(owner) {
    using namespace vcl;
    Caption = "Miraxk";
    SetBounds(0, 0, 680, 842);
    Color = clBlack;
    TransparentColor = true;
    TransparentColorValue = clFuchsia;
    // The key and cell tables get their start values before any control is made or handler wired,
    // so every handler finds them filled.
    for (int k = 0; k < kb::KeyCount; ++k) {
        KeyMacro[k] = 255;
        KeyKind[k] = 0;
        KeyCode[k] = kb::UnassignedKeyCode;
    }
    for (auto& column : FunctionCells)
        for (int& cell : column) cell = -1;
    for (auto& column : MacroCells)
        for (int& cell : column) cell = -1;

    background = new TImage(this);
    background->SetBounds(0, 0, 680, 842);
    background->OnMouseDown = Method(this, &TKBForm1::backgroundMouseDown);

    // The title buttons share one pair of hover handlers, which tell them apart by Sender. A
    // button made here still needs its own entry in SwapTitlePicture to change its picture.
    auto hoverButton = [this](int x, int y, int w, int h) {
        THoverImage* b = new THoverImage(this);
        b->SetBounds(x, y, w, h);
        b->Transparent = true;
        b->OnMouseEnter = Method(this, &TKBForm1::HoverEnter);
        b->OnMouseLeave = Method(this, &TKBForm1::HoverLeave);
        return b;
    };
    Image191 = hoverButton(64, 4, 19, 19);
    Image191->OnClick = Method(this, &TKBForm1::Image191Click);
    Image152 = hoverButton(92, 4, 19, 19);
    Image152->OnClick = Method(this, &TKBForm1::Image152Click);
    Image167 = hoverButton(561, 4, 19, 19);
    Image167->OnClick = Method(this, &TKBForm1::Image167Click);
    Image168 = hoverButton(594, 4, 19, 19);
    Image168->OnClick = Method(this, &TKBForm1::Image168Click);
    Image172 = hoverButton(31, 40, 223, 59);
    Image172->OnClick = Method(this, &TKBForm1::Image172Click);
    Image174 = hoverButton(593, 77, 24, 24);
    Image174->OnClick = Method(this, &TKBForm1::Image174Click);
    // This button gets no OnClick; it only reacts to hovering.
    Image175 = hoverButton(634, 77, 24, 24);

    Image173 = new TImage(this);
    Image173->SetBounds(256, 40, 152, 59);
    Image173->Transparent = true;

    // The form owns every label, but the parent is passed separately because it decides where the
    // label is drawn: x and y count from the form or from Panel2.
    auto label = [this](TWinControl* parent, int x, int y, int w, int h, TColor colour) {
        TLabel* l = new TLabel(this);
        l->Parent = parent;
        l->SetBounds(x, y, w, h);
        l->Transparent = true;
        l->Alignment = taCenter;
        l->Layout = tlCenter;
        l->Font->Name = "Tahoma";
        l->Font->Height = -15;
        l->Font->Color = colour;
        return l;
    };
    // Adds the hover handlers to a plain label. The tabs start out grey.
    auto tabLabel = [&](int x, int y, int w) {
        TLabel* l = label(this, x, y, w, 24, InactiveColour);
        l->OnMouseEnter = Method(this, &TKBForm1::HoverEnter);
        l->OnMouseLeave = Method(this, &TKBForm1::HoverLeave);
        return l;
    };
    Label2 = label(this, 420, 60, 150, 22, clWhite);
    Label6 = label(this, 31, 108, 250, 24, InactiveColour);
    Label6->Alignment = taLeftJustify;
    // The label lies over the background and would take the mouse press itself, so it gets the
    // same handler to keep the window movable from there.
    Label6->OnMouseDown = Method(this, &TKBForm1::backgroundMouseDown);
    Label3 = tabLabel(445, 108, 85);
    Label3->OnClick = Method(this, &TKBForm1::Label3Click);
    Label64 = tabLabel(530, 108, 65);
    Label64->Caption = "MACRO";
    Label64->OnClick = Method(this, &TKBForm1::Label64Click);
    Label7 = tabLabel(595, 108, 85);
    Label7->OnClick = Method(this, &TKBForm1::Label7Click);
    Label61 = label(this, 420, 82, 160, 20, clWhite);
    Label61->Visible = false;  // no login here
    // PROFILES is the tab of this page and starts as the one in use.
    SetTabLook(Label3, true);

    for (int k = 0; k < kb::KeyCount; ++k) {
        // The tiles of all profiles lie on top of each other, since only the position within the
        // profile picks the place. With five keys per profile, k = 7 gives 7 % 5 = 2, the tile at
        // 449, 164.
        const KeyPlace& place = KeyPlaces[k % kb::KeysPerProfile];
        THoverImage* tile = KeyTile[k] = new THoverImage(this);
        tile->SetBounds(place.tileLeft, place.tileTop, 200, 200);
        tile->Transparent = true;
        tile->Tag = k;
        tile->OnClick = Method(this, &TKBForm1::KeyTileClick);
        THoverImage* icon = KeyIcon[k] = new THoverImage(this);
        icon->SetBounds(place.iconLeft, place.iconTop, 65, 65);
        // The icon lies on its tile and catches clicks there, so it carries the same Tag and
        // handler: a click on either one means key k.
        icon->Tag = k;
        icon->OnClick = Method(this, &TKBForm1::KeyTileClick);
        KeyLine1[k] = label(this, place.line1Left, place.line1Top, 200, 17, clWhite);
        KeyLine2[k] = label(this, place.line2Left, place.line2Top, 200, 17, clWhite);
        for (TLabel* line : {KeyLine1[k], KeyLine2[k]}) {
            line->Font->Height = -13;
            line->Font->Style = fsBold;
        }
    }
    // The table holds the addresses of the fields, not their values, because the tabs do not exist
    // yet; the loop below creates each one and stores it through its address. Both tables must
    // keep the same order.
    THoverImage** tabs[kb::ProfileCount] = {&Image153, &Image154, &Image155, &Image156, &Image157};
    void (TKBForm1::*tabClicks[kb::ProfileCount])(TObject*) = {&TKBForm1::Image153Click, &TKBForm1::Image154Click,
                                                             &TKBForm1::Image155Click, &TKBForm1::Image156Click,
                                                             &TKBForm1::Image157Click};
    for (int p = 0; p < kb::ProfileCount; ++p) {
        THoverImage* tab = *tabs[p] = new THoverImage(this);
        tab->SetBounds(ProfileTabLefts[p], 138, 132, 20);
        tab->OnClick = Method(this, tabClicks[p]);
    }
    Image158 = new TImage(this);
    Image158->SetBounds(0, 0, 90, 90);
    Image158->Visible = false;

    ListBox1 = new TListBox(this);
    ListBox1->SetBounds(0, 0, 10, 10);
    ListBox1->ItemHeight = 58;
    ListBox1->Visible = false;
    ImageList1 = new TImageList(this);
    ImageList1->Width = 65;
    ImageList1->Height = 65;
    ImageList2 = new TImageList(this);
    ImageList2->Width = 90;
    ImageList2->Height = 90;

    // The picker and the commands below the tiles.
    Panel2 = new TPanel(this);
    Panel2->SetBounds(31, 164, 619, 620);
    Panel2->Color = clBlack;
    Panel2->Visible = false;
    // Both grids fill the same rectangle on the panel, so only one of them can usefully be visible
    // at a time; both start hidden.
    DrawGrid1 = new TDrawGrid(Panel2);
    DrawGrid2 = new TDrawGrid(Panel2);
    for (TDrawGrid* grid : {DrawGrid1, DrawGrid2}) {
        grid->SetBounds(5, 27, 588, 588);
        grid->ColCount = 3;
        // Three columns of 196 fill the width of 588 exactly, and the height shows three rows.
        grid->DefaultColWidth = 196;
        grid->DefaultRowHeight = 196;
        grid->Color = clBlack;
        // With default drawing off, the OnDrawCell handlers must paint the whole cell.
        grid->DefaultDrawing = false;
        grid->Visible = false;
    }
    DrawGrid1->OnDrawCell = Method(this, &TKBForm1::DrawGrid1DrawCell);
    DrawGrid2->OnDrawCell = Method(this, &TKBForm1::DrawGrid2DrawCell);
    DrawGrid1->OnMouseDown = Method(this, &TKBForm1::DrawGrid1MouseDown);
    DrawGrid2->OnMouseDown = Method(this, &TKBForm1::DrawGrid2MouseDown);
    DrawGrid1->OnDblClick = Method(this, &TKBForm1::DrawGrid1DblClick);
    DrawGrid2->OnDblClick = Method(this, &TKBForm1::DrawGrid2DblClick);
    DrawGrid1->OnMouseWheelDown = Method(this, &TKBForm1::DrawGrid1MouseWheelDown);
    DrawGrid1->OnMouseWheelUp = Method(this, &TKBForm1::DrawGrid1MouseWheelUp);
    DrawGrid2->OnMouseWheelDown = Method(this, &TKBForm1::DrawGrid2MouseWheelDown);
    DrawGrid2->OnMouseWheelUp = Method(this, &TKBForm1::DrawGrid2MouseWheelUp);
    // Makes a clickable label with the hover look, either below the tiles on the form or at the
    // top of the picker panel; the parent also chooses the height, 25 or 22.
    auto command = [&](TWinControl* parent, int x, int y, int w, void (TKBForm1::*click)(TObject*)) {
        TLabel* l = label(parent, x, y, w, parent == this ? 25 : 22, InactiveColour);
        l->OnClick = Method(this, click);
        l->OnMouseEnter = Method(this, &TKBForm1::HoverEnter);
        l->OnMouseLeave = Method(this, &TKBForm1::HoverLeave);
        return l;
    };
    Label4 = command(Panel2, 5, 2, 120, &TKBForm1::Label4Click);
    Label5 = command(Panel2, 130, 2, 120, &TKBForm1::Label5Click);
    // The arrows stand right beside the grids: 5 + 588 = 593. The lower one ends at 594 + 21 =
    // 615, level with the bottom of the grids at 27 + 588.
    Image189 = new THoverImage(Panel2);
    Image189->SetBounds(593, 27, 22, 21);
    Image189->OnMouseDown = Method(this, &TKBForm1::Image189MouseDown);
    Image189->OnMouseUp = Method(this, &TKBForm1::ArrowMouseUp);
    Image190 = new THoverImage(Panel2);
    Image190->SetBounds(593, 594, 22, 21);
    Image190->OnMouseDown = Method(this, &TKBForm1::Image190MouseDown);
    Image190->OnMouseUp = Method(this, &TKBForm1::ArrowMouseUp);
    Label8 = command(this, 31, 797, 200, &TKBForm1::Label8Click);
    Label62 = command(this, 240, 797, 200, &TKBForm1::Label62Click);
    Label62->Caption = "DEFAULT";
    Label63 = command(this, 449, 797, 200, &TKBForm1::Label63Click);
    Label63->Caption = "CANCEL";
    // This label has the same place as Label63, so the two must not be shown together.
    Label9 = command(this, 449, 797, 200, &TKBForm1::Label9Click);
    for (TLabel* l : {Label8, Label62, Label63}) l->Visible = false;
    Label9->Visible = false;
    // These images stay invisible; they only hold pictures that FormCreate puts into them.
    Image187 = new TImage(this);
    Image188 = new TImage(this);
    Image194 = new TImage(this);
    for (TImage* stored : {Image187, Image188, Image194}) stored->Visible = false;
    Image163 = new TImage(this);
    Image163->SetBounds(0, 0, 65, 0);
    Image163->Visible = false;

    // Each timer is switched off before its interval and handler are set, and stays off until
    // other code enables it, so building the page starts no work.
    auto timer = [this](unsigned interval, void (TKBForm1::*handler)(TObject*)) {
        TTimer* t = new TTimer(this);
        t->Enabled = false;
        t->Interval = interval;
        t->OnTimer = Method(this, handler);
        return t;
    };
    Timer1 = timer(50, &TKBForm1::Timer1Timer);
    Timer2 = timer(50, &TKBForm1::Timer2Timer);
    Timer3 = timer(200, &TKBForm1::Timer3Timer);
    Timer4 = timer(50, &TKBForm1::Timer4Timer);
    Timer5 = timer(200, &TKBForm1::Timer5Timer);
    Timer6 = timer(800, &TKBForm1::Timer6Timer);
    Timer8 = timer(30, &TKBForm1::Timer8Timer);

    // FormCreate works on the controls made above, so it must not run before all of them exist.
    OnCreate = Method(this, &TKBForm1::FormCreate);
    OnShow = Method(this, &TKBForm1::FormShow);
}

TKBForm1::~TKBForm1() = default;

void TKBForm1::FormCreate(vcl::TObject*) {
    using namespace vcl;
    // Keeps the position and sets only the size again.
    SetBounds(GetLeft(), GetTop(), 680, 842);
    background->Picture->LoadFromFile(DevicePicture("background.png"));
    Image172->Picture->LoadFromFile(DevicePicture("KAVRO-WEB-1.png"));
    // Calling the leave handler directly gives each button its resting picture, so the file names
    // stay in one place, SwapTitlePicture.
    HoverLeave(Image152);
    HoverLeave(Image167);
    HoverLeave(Image168);
    HoverLeave(Image191);
    HoverLeave(Image174);
    HoverLeave(Image175);

    // The function icons: 41 tiles of 90 x 90 and 56 of 65 x 65 side by
    // side, cut when the page first draws them.
    auto cut = [](const std::string& file, int size, int count) {
        // The values are captured by copy because this function runs later, when FormCreate and
        // its locals are gone.
        return [file, size, count](TImageList& list) {
            TBitmap strip;
            strip.LoadFromFile(file);
            list.AddStrip(&strip, size, size, count);
        };
    };
    // The strips have to match these sizes: 41 tiles of 90 make 3690 pixels in width, and 56 tiles
    // of 65 make 3640.
    ImageList2->FillWhenUsed(cut(platform::ExeDir() + "ICON2" + "\\" + "2.jpg", 90, 41));
    ImageList1->FillWhenUsed(cut(platform::ExeDir() + "ICON2" + "\\" + "3.jpg", 65, 56));

    platform::IniFile& texts = shell::LanguageIni();
    EditHintText = texts.ReadString("ButtonHint", "EDIT", "Edit");
    Label2->Caption = texts.ReadString("title", "1", "DEVICE");
    Label3->Caption = texts.ReadString("title", "2", "PROFILES");
    Label7->Caption = texts.ReadString("title", "3", "SETTINGS");
    // Shown as a path: with the text PROFILES the caption reads \PROFILES\...
    Label6->Caption = "\\" + texts.ReadString("title", "2", "PROFILES") + "\\...";
    Label4->Caption = texts.ReadString("mode", "1", "BASIC");
    Label5->Caption = texts.ReadString("mode", "2", "MACROS");
    Label8->Caption = texts.ReadString("SD", "1", "SAVE");
    Label9->Caption = texts.ReadString("default", "1", "DEFAULT");

    // The pictures stored with the page: the selection frames, the EDIT
    // strip, the save highlight and the scroll arrows.
    SetPicture(Image187, controls::CellFrame(true));
    SetPicture(Image188, controls::CellFrame(false));
    SetPicture(Image194, controls::EditSpot());
    SetPicture(Image163, controls::SlotHighlight());
    SetPicture(Image189, controls::GridArrow(true));
    SetPicture(Image190, controls::GridArrow(false));

    HideKeyTiles();
    Cursor = 4;
    Panel2->Cursor = 4;
    DrawGrid1->Cursor = 4;
    DrawGrid2->Cursor = 4;
}

// Noted at every show and not once at creation, because navigation hides and shows the same form
// again and again.
void TKBForm1::FormShow(vcl::TObject*) {
    if (HomePage) HomePage->CurrentPage = 9;
}

void TKBForm1::backgroundMouseDown(vcl::TObject*, vcl::TMouseButton Button, vcl::TShiftState, int, int) {
    if (Button == vcl::mbLeft) BeginMove();
}

// Sets colour and weight together. Since the colour records which tab is in use, passing true or
// false also changes that state.
void TKBForm1::SetTabLook(vcl::TLabel* label, bool active) {
    label->Font->Color = active ? ActiveColour : InactiveColour;
    label->Font->Style = active ? vcl::fsBold : 0;
}

bool TKBForm1::HaveDevice() const { return Device != nullptr; }

// The lock belongs to the settings page, whose ReadConfiguration takes it from the configuration
// block. Without that form nothing counts as locked.
bool TKBForm1::Refused() {
    if (!Form6 || !Form6->Locked) return false;
    vcl::MessageBox(this, "Function disable", "Waring", vcl::MB_OK);
    return true;
}

// ---- navigation ----

void TKBForm1::Image152Click(vcl::TObject*) {
    if (!HomePage) return;
    // The position is copied before the other form appears, so the pages seem to change within one
    // window. Showing it before hiding this one avoids a moment with no window.
    HomePage->Left = Left;
    HomePage->Top = Top;
    HomePage->Show();
    Hide();
}

void TKBForm1::Label7Click(vcl::TObject*) {
    // An open picker is closed through the back button's handler first, so the page is not left
    // with it open.
    if (Panel2->Visible) Image191Click(this);
    if (!Form6) return;
    Form6->Left = Left;
    Form6->Top = Top;
    Form6->Show();
    Hide();
    // The timer runs the settings page's load, TForm6::Timer1Timer, once per visit. It starts
    // after Show, so the page is already up when the exchanges with the keyboard begin. DeviceSlot
    // and ModelName are not passed here, so Form6 must already hold them.
    Form6->Timer1->Enabled = true;
}

void TKBForm1::Label3Click(vcl::TObject*) {
    // The tab in use ignores clicks; the colour is the only record of that.
    if (Label3->Font->Color == ActiveColour) return;
    SetTabLook(Label3, true);
    SetTabLook(Label7, false);
    SetTabLook(Label64, false);
    // Coming from browsing macros, the back button's handler also has to run to leave that mode.
    if (MacroBrowseMode) Image191Click(this);
}

void TKBForm1::Image167Click(vcl::TObject*) { vcl::Application->Minimize(); }

void TKBForm1::Image168Click(vcl::TObject*) { vcl::Application->HideToTray(this); }

void TKBForm1::Image172Click(vcl::TObject*) { shell::OpenWebAddress(shell::WebAddress1); }
void TKBForm1::Image174Click(vcl::TObject*) { shell::OpenWebAddress(shell::WebAddress2); }

namespace {

// Pairs each title button with the start of its picture file names. The result tells the hover
// handlers whether the sender was one of these buttons; if not, they go on to treat it as a label.
bool SwapTitlePicture(TKBForm1* f, vcl::TObject* sender, bool over) {
    return kbpages::SwapHoverPicture({{f->Image152, "TOP-ICON-home-"},
                                      {f->Image167, "TOP-ICON---"},
                                      {f->Image168, "TOP-ICON-X-"},
                                      {f->Image191, "TOP-ICON-back-"},
                                      {f->Image172, "KAVRO-WEB-"},
                                      {f->Image174, "TOP-ICON-forum-"},
                                      {f->Image175, "TOP-ICON-symc-"}},
                                     sender, over);
}

}  // namespace

void TKBForm1::HoverEnter(vcl::TObject* Sender) {
    if (SwapTitlePicture(this, Sender, true)) return;
    auto* label = dynamic_cast<vcl::TLabel*>(Sender);
    if (!label) return;
    // A tab in use keeps its look; commands always light up.
    const bool tab = label == Label3 || label == Label64 || label == Label4 || label == Label5;
    // Painting the tab in use white would erase the mark that it is in use. Label7 is not in the
    // list above, so it lights up on every hover.
    if (tab && label->Font->Color == ActiveColour) return;
    label->Font->Color = vcl::clWhite;
    label->Font->Style = vcl::fsBold;
}

void TKBForm1::HoverLeave(vcl::TObject* Sender) {
    if (SwapTitlePicture(this, Sender, false)) return;
    auto* label = dynamic_cast<vcl::TLabel*>(Sender);
    if (!label) return;
    const bool tab = label == Label3 || label == Label64 || label == Label4 || label == Label5;
    // Without this test, moving the mouse off the tab in use would turn it grey, and Label3Click
    // would then take it for an inactive one.
    if (tab && label->Font->Color == ActiveColour) return;
    // Other labels go back to plain grey, which undoes both the white and the bold set by
    // HoverEnter.
    SetTabLook(label, false);
}
