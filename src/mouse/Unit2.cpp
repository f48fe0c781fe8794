// The mouse button page: construction, skin and layout, texts, showing the
// page and moving the borderless window.
#include "mouse/Unit2.h"

#include "controls/BitmapSlider.h"
#include "controls/HoverImage.h"
#include "shell/Startup.h"
#include "shell/app/HomePage.h"

// Builds the window that shows the mouse's buttons as ten slots with five profile tabs, and the
// hidden edit page laid over them. Construction has two stages: the constructor makes most
// controls at fixed pixel places, then FormCreate loads the pictures, adds the sliders, reads the
// texts and shows ProfileView last, when all of these exist. A slot is no object of its own but a
// number from 0 to 9 into parallel tables of separate fields. CreateSlots fills those fields and
// the accessors at the end read them, so both must list them in the same order.
TForm2* Form2 = nullptr;

namespace {

// Top left corners of the 200 by 200 slot pictures, by column and by row: slot 4 is column 1, row
// 1 and stands at (240, 373).
constexpr int SlotColumns[3] = {31, 240, 449};
constexpr int SlotRows[3] = {164, 373, 584};
constexpr vcl::TColor TabGrey = vcl::RGB(128, 128, 128);

using platform::DevicePicture;

}  // namespace

TForm2::TForm2(vcl::TComponent* owner) : TForm(owner) {
    using namespace vcl;
    Caption = "Form2";
    SetBounds(0, 0, 680, 842);
    Color = clBlack;
    // Fuchsia pixels of the window are not painted, which lets the skin have a shape other than a
    // rectangle.
    TransparentColor = true;
    TransparentColorValue = clFuchsia;
    ShowHint = true;
    // The controls come before the event hooks because FormCreate places and fills them without
    // testing for null.
    CreateControls();
    Timer3 = new TTimer(this);
    Timer3->Enabled = false;
    Timer3->Interval = 5;
    Timer3->OnTimer = Method(this, &TForm2::Timer3Timer);
    OnCreate = Method(this, &TForm2::FormCreate);
    OnShow = Method(this, &TForm2::FormShow);
}

TForm2::~TForm2() = default;

void TForm2::CreateControls() {
    using namespace vcl;
    Image14 = new TImage(this);
    Image14->SetBounds(0, 0, 680, 842);
    Image14->OnMouseDown = Method(this, &TForm2::Image14MouseDown);
    Label34 = new TLabel(this);
    Label34->Transparent = true;
    Label34->Font->Color = clWhite;
    // The title lies over the background and takes the mouse there, so it needs the same handler
    // for a drag on it to move the window.
    Label34->OnMouseDown = Method(this, &TForm2::Image14MouseDown);
    auto button = [this](int x, int y, int w, int h) {
        auto* b = new THoverImage(this);
        b->SetBounds(x, y, w, h);
        b->Transparent = true;
        return b;
    };
    Image120 = button(64, 4, 19, 19);
    Image120->OnClick = Method(this, &TForm2::Image120Click);
    Image143 = button(92, 4, 19, 19);
    Image121 = button(561, 4, 19, 19);
    Image122 = button(594, 4, 19, 19);
    Image144 = button(31, 40, 223, 59);
    Image151 = button(593, 77, 24, 24);
    Image147 = button(634, 77, 24, 24);
    Image124 = new TImage(this);
    Image145 = new TImage(this);
    Image145->SetBounds(440, 40, 152, 59);  // between the device caption and the forum button
    Image145->Transparent = true;
    auto tab = [this](int x, int y, int w) {
        auto* l = new TLabel(this);
        l->SetBounds(x, y, w, 20);
        l->Transparent = true;
        l->Alignment = taCenter;
        l->Font->Color = TabGrey;
        l->Font->Size = 11;
        return l;
    };
    Label35 = tab(240, 68, 200);
    // The helper makes each label grey. Label35, the device title, turns white, and Label38 turns
    // orange and bold as the tab of the page that is showing.
    Label35->Font->Color = clWhite;
    Label38 = tab(31, 116, 200);
    Label38->Font->Color = RGB(236, 108, 0);
    Label38->Font->Style = fsBold;
    Label47 = tab(240, 116, 200);
    Label23 = tab(449, 116, 200);
    Label36 = tab(449, 796, 200);
    Image112 = new TImage(this);
    Image113 = new TImage(this);
    Image114 = new TImage(this);
    Image119 = new TImage(this);
    Image139 = new TImage(this);
    static const int tabX[5] = {11, 143, 275, 407, 539};  // side by side, 132 wide
    // Entry p must belong to the same tab as tabX[p] and ProfileTab(p). All three tables hold five
    // entries, so ImageProfileCount must not exceed 5: ProfileTab(5) would give a null pointer.
    void (TForm2::*tabClicks[5])(TObject*) = {&TForm2::Image112Click, &TForm2::Image113Click, &TForm2::Image114Click,
                                              &TForm2::Image119Click, &TForm2::Image139Click};
    for (int p = 0; p < mouse::ImageProfileCount; ++p) {
        ProfileTab(p)->SetBounds(tabX[p], 138, 132, 20);
        ProfileTab(p)->Transparent = true;
        ProfileTab(p)->OnClick = Method(this, tabClicks[p]);
    }
    CreateSlots();
    Image126 = new TImage(this);
    Image126->SetBounds(654, 462, 18, 30);
    Image127 = new TImage(this);
    Image127->SetBounds(654, 371, 18, 30);
    Image126->Visible = false;
    Image127->Visible = false;
    Image154 = new TImage(this);
    // Spans the strip of both images before it: Image127 starts at 371, and Image126 ends at 462 +
    // 30 = 492 = 371 + 121.
    Image154->SetBounds(654, 371, 18, 121);
    Image154->Visible = false;
    // The order counts: Image14 goes to the back last and ends up lowest, with Image154 just above
    // it. The other way round the background would cover Image154.
    Image154->SendToBack();
    Image14->SendToBack();
    CreateEditPage();
    CreateParameterPanel();
}

void TForm2::CreateSlots() {
    using namespace vcl;
    // These tables hold the addresses of the fields, so that one loop can create all ten slots
    // into them. The position is the slot number, not the number in the name: slot 1 is Image137.
    // A change here needs the same change in SlotPicture and the other accessors.
    TImage** pictures[10] = {&Image130, &Image137, &Image131, &Image133, &Image132,
                             &Image135, &Image134, &Image138, &Image136, &Image125};
    // Image14 is left out of the row because it is the window's background; slot 3 therefore has
    // Image15.
    TImage** icons[10] = {&Image11, &Image12, &Image13, &Image15, &Image16,
                          &Image17, &Image18, &Image19, &Image110, &Image111};
    TLabel** upper[10] = {&Label24, &Label25, &Label26, &Label27, &Label28,
                          &Label29, &Label30, &Label31, &Label32, &Label33};
    TLabel** lower[10] = {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7, &Label8, &Label9, &Label10};
    TLabel** names[10] = {&Label11, &Label12, &Label13, &Label14, &Label15,
                          &Label16, &Label17, &Label18, &Label19, &Label20};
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
    // Image118 and Image123 have exactly the places of the pictures of slots 0 and 2.
    Image118 = new TImage(this);
    Image118->SetBounds(31, 164, 200, 200);
    Image118->Transparent = true;
    Image123 = new TImage(this);
    Image123->SetBounds(449, 164, 200, 200);
    Image123->Transparent = true;
    Image117 = new TImage(this);
    Image117->SetBounds(0, 0, 90, 90);
    Image117->Visible = false;
    Image150 = new TImage(this);
    Image150->Visible = false;
    // Must come after the loop, since LaySlotsOut reaches the controls through the accessors and
    // uses them without a null test.
    LaySlotsOut();
}

// The slots' first places: a three by three grid, the tenth slot hidden
// below it until the command models' page arrows scroll it in.
void TForm2::LaySlotsOut() {
    // The places differ by a pixel here and there, so they are tables and not a formula. Slot 4,
    // for example, has its picture at (240, 373), its icon at (365, 472), its upper line at (240,
    // 539) and its lower line at (240, 555).
    static const int upperX[9] = {31, 240, 450, 31, 240, 450, 31, 240, 449};
    static const int upperY[3] = {330, 539, 750};
    static const int lowerY[9] = {347, 346, 346, 555, 555, 555, 766, 766, 766};
    static const int iconX[9] = {156, 365, 574, 157, 365, 574, 157, 365, 574};
    static const int iconY[3] = {264, 472, 683};
    for (int s = 0; s < 9; ++s) {
        const int x = SlotColumns[s % 3], y = SlotRows[s / 3];
        SlotPicture(s)->SetBounds(x, y, 200, 200);
        SlotIcon(s)->SetBounds(iconX[s], iconY[s / 3], 65, 65);
        SlotUpperLine(s)->SetBounds(upperX[s], upperY[s / 3], 200, 16);
        SlotLowerLine(s)->SetBounds(upperX[s], lowerY[s], 200, 16);
    }
    // The names follow a grid of their own, 208 apart across and 212 down: 84, 296 and 508, then
    // 720 for the tenth.
    Label11->SetBounds(8, 84, 200, 16);
    Label12->SetBounds(216, 84, 200, 16);
    Label13->SetBounds(424, 84, 200, 16);
    static const int nameX[3] = {8, 216, 424};
    for (int s = 3; s < 9; ++s) SlotNameLabel(s)->SetBounds(nameX[s % 3], s < 6 ? 296 : 508, 200, 16);
    // The tenth slot continues the middle column one step of 211 below slot 7: 584 + 211 = 795 for
    // the picture, 750 + 211 = 961 and 766 + 211 = 977 for the lines. The window is 842 high, so
    // most of it would lie outside.
    Image125->SetBounds(240, 795, 200, 200);
    Image111->SetBounds(365, 895, 65, 65);
    Label33->SetBounds(240, 961, 200, 16);
    Label10->SetBounds(240, 977, 200, 16);
    Label20->SetBounds(216, 720, 200, 16);
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{Image125, Image111, Label33, Label10})
        c->Visible = false;
}

void TForm2::CreateEditPage() {
    using namespace vcl;
    Panel2 = new TPanel(this);
    // Covers the whole three by three grid, which reaches from (31, 164) to (649, 784), so the
    // edit page hides the slots without each being switched off.
    Panel2->SetBounds(31, 164, 619, 620);
    Panel2->Color = clBlack;
    Panel2->Visible = false;
    Image149 = new TImage(Panel2);
    Image149->SetBounds(0, 0, 619, 620);
    auto tab = [this](int x) {
        auto* l = new TLabel(Panel2);
        l->SetBounds(x, 4, 180, 20);
        l->Transparent = true;
        l->Alignment = taCenter;
        l->Font->Color = TabGrey;
        l->Font->Size = 11;
        return l;
    };
    Label21 = tab(0);
    Label41 = tab(208);
    Label22 = tab(420);
    DrawGrid1 = new TDrawGrid(Panel2);
    DrawGrid2 = new TDrawGrid(Panel2);
    DrawGrid3 = new TDrawGrid(Panel2);
    // The three grids share one place, so only one may be visible at a time; all start hidden and
    // without rows. Three cells of 196 fill the 588 across and down. Places are relative to
    // Panel2: (5, 27) is (36, 191) in the window.
    for (TDrawGrid* g : {DrawGrid1, DrawGrid2, DrawGrid3}) {
        g->SetBounds(5, 27, 588, 588);
        g->ColCount = 3;
        g->RowCount = 0;
        g->DefaultColWidth = 196;
        g->DefaultRowHeight = 196;
        g->Color = clBlack;
        g->Visible = false;
    }
    // These labels belong to the form and not to Panel2, because they stand at 796, below the
    // panel's end at 784. Label48 and Label49 share the place of Label36, which is why they start
    // hidden.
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
    Label40 = bottom(31);
    Label39 = bottom(240);
    Label48 = bottom(449);
    Label49 = bottom(449);

    Panel3 = new TPanel(this);
    Panel3->SetBounds(90, 380, 500, 160);
    Panel3->Color = RGB(24, 24, 24);
    Panel3->Visible = false;
    Label45 = new TLabel(Panel3);
    Label46 = new TLabel(Panel3);
    Label51 = new TLabel(Panel3);
    for (TLabel* l : {Label45, Label46, Label51}) {
        l->Transparent = true;
        l->Font->Color = clWhite;
    }
    Label51->SetBounds(10, 80, 480, 60);
    Label51->WordWrap = true;
    Label51->Visible = false;
    Edit1 = new TEdit(Panel3);
    Edit1->SetBounds(420, 40, 70, 24);
    Edit1->MaxLength = 1;

    // Both sizes are square. 65 is also the size of the slot icons, so an image from the smaller
    // lists fits one without scaling.
    auto list = [this](int size) {
        auto* l = new TImageList(this);
        l->Width = size;
        l->Height = size;
        return l;
    };
    ImageList1 = list(90);
    ImageList2 = list(65);
    ImageList3 = list(90);
    ImageList4 = list(65);
}

// Second stage of the construction. The sliders and texts must be there before WireEditPage and
// BuildViewTable run, and ShowView closes the sequence because it needs the finished table.
void TForm2::FormCreate(vcl::TObject*) {
    using namespace vcl;
    DoubleBuffered = true;
    Image144->Picture->LoadFromFile(DevicePicture("KAVRO-WEB-1.png"));
    Image122->Picture->LoadFromFile(DevicePicture("TOP-ICON-X-1.png"));
    Image121->Picture->LoadFromFile(DevicePicture("TOP-ICON---1.png"));
    Image143->Picture->LoadFromFile(DevicePicture("TOP-ICON-home-1.png"));
    Image120->Picture->LoadFromFile(DevicePicture("TOP-ICON-back-1.png"));
    Image147->Picture->LoadFromFile(DevicePicture("TOP-ICON-symc-1.png"));
    Image151->Picture->LoadFromFile(DevicePicture("TOP-ICON-forum-1.png"));
    Image14->Picture->LoadFromFile(DevicePicture("background.png"));
    Image149->Picture->LoadFromFile(DevicePicture("pbk.PNG"));
    // The panel's background takes the size of its picture, in place of the fixed size from
    // CreateEditPage.
    Image149->SetBounds(0, 0, Image149->Picture->Width, Image149->Picture->Height);

    Panel2->SetBounds(31, 164, 619, 620);
    SetBounds(Left, Top, 680, 842);
    Label34->SetBounds(116, 8, 277, 19);  // clear of the back and home buttons
    Image124->SetBounds(540, 4, 25, 25);
    Label35->SetBounds(240, 68, 200, 25);
    Label38->SetBounds(31, 116, 200, 20);
    Label23->SetBounds(449, 116, 200, 20);
    for (TDrawGrid* g : {DrawGrid1, DrawGrid2, DrawGrid3}) g->SetBounds(5, 27, 588, 588);
    Image150->SetBounds(Image150->Left, Image150->Top, 65, 0);
    // The pictures, icons and upper lines of the first row, slots 0 to 2, together with the two
    // images that lie over slots 0 and 2.
    for (TControl* c : std::initializer_list<TControl*>{Image118, Image130, Image11, Label24, Image137, Image12,
                                                         Label25, Image131, Image13, Image123, Label26})
        c->Visible = true;
    for (TControl* c : std::initializer_list<TControl*>{Image125, Image111, Label10, Label33, Label20})
        c->Visible = false;
    Label36->Font->Color = TabGrey;

    RegisterStatusReports();

    // Takes the field by reference, so the new slider lands in the member itself. It starts at x
    // 593, where the grids end (5 + 588). All three sliders have the same place, one for each
    // grid.
    auto slider = [this](TBitmapSlider*& s) {
        s = new TBitmapSlider(Panel2);
        s->SetGeometry(593, 48, 22, 546, 593, 48, 20, 50, true, clFuchsia, true);
        s->LoadTrackBitmap(DevicePicture("scrollbar.bmp"));
        s->LoadThumbBitmap(DevicePicture("thumb.bmp"));
        s->SetRange(0, 1, true);
    };
    slider(FunctionGridSlider);
    slider(MacroGridSlider);
    slider(KeyGridSlider);

    ReadTexts();

    Cursor = static_cast<TCursor>(4);
    Panel2->Cursor = static_cast<TCursor>(4);
    for (TDrawGrid* g : {DrawGrid1, DrawGrid2, DrawGrid3}) g->Cursor = static_cast<TCursor>(4);
    // These settings belong to the application, so they change the hints of all its windows: a
    // hint comes up after 5 ms and stays for up to a minute.
    Application->HintPause = 5;
    Application->HintHidePause = 60000;
    Application->HintShortPause = 0;

    // The sliders of Panel3 lie beside their value labels: XSlider at 20 next to Label45 at 17,
    // YSlider at 50 next to Label46 at 47. The Y slider stays hidden at first.
    auto valueSlider = [this](TBitmapSlider*& s, int y) {
        s = new TBitmapSlider(Panel3);
        s->SetGeometry(100, y, 300, 12, 100, y, 29, 12, true, clFuchsia, false);
        s->LoadTrackBitmap(DevicePicture("Rscrollbar.bmp"));
        s->LoadThumbBitmap(DevicePicture("Rthumb.bmp"));
        s->SetRange(0, 1, false);
    };
    valueSlider(XSlider, 20);
    valueSlider(YSlider, 50);
    XSlider->Visible = true;
    YSlider->Visible = false;
    Label45->SetBounds(10, 17, 80, 16);
    Label45->Caption = "X:50";
    Label46->SetBounds(10, 47, 80, 16);
    Label46->Caption = "Y:50";
    WireEditPage();
    BuildViewTable();
    ShowView(ProfileView);
}

// The last argument of each read is the text used when the language file lacks the key. The method
// touches only controls made by the constructor and plain text fields, so it doesn't depend on the
// sliders.
void TForm2::ReadTexts() {
    platform::IniFile& ini = shell::LanguageIni();
    Label35->Caption = ini.ReadString("title", "1", "DEVICE");
    Label38->Caption = ini.ReadString("title", "2", "PROFILES");
    Label23->Caption = ini.ReadString("title", "3", "SETTINGS");
    // The title is built as a path from the same entry as the tab: with the fallback it reads
    // "\PROFILES\...".
    Label34->Caption = "\\" + ini.ReadString("title", "2", "PROFILES") + "\\...";
    Label51->Caption = ini.ReadString("Message", "3", "....");
    Label36->Caption = ini.ReadString("default", "1", "DEFAULT");
    Label21->Caption = ini.ReadString("mode", "1", "BASIC");
    Label22->Caption = ini.ReadString("mode", "2", "MACROS");
    Label41->Caption = ini.ReadString("keymapping", "1", "KEY MAPPING");
    Label39->Caption = ini.ReadString("SD", "1", "SAVE");
    Label40->Caption = ini.ReadString("SD", "2", "DEFAULT");
    // From here on the texts go into fields and not into captions, to be shown when they are
    // needed.
    EditHint = ini.ReadString("ButtonHint", "EDIT", "Edit");
    NeedLeftClickText = ini.ReadString("MacroList1String", "Warning", "need one left-click");
    CannotSetText = ini.ReadString("MacroList1String", "Warning2", "can't set this");
    ScrollUpText = ini.ReadString("MacroList1String", "Warning3", "Scroll up");
    ResetWarningText = ini.ReadString("MacroList1String", "WW", "Warning!");
}

void TForm2::FormShow(vcl::TObject*) {
    // Tells the home page which page is in front each time this one shows; without a home page the
    // step is left out.
    if (HomePage) HomePage->CurrentPage = 2;
    Edit1->Alignment = vcl::taCenter;
}

void TForm2::Image14MouseDown(vcl::TObject*, vcl::TMouseButton Button, vcl::TShiftState, int, int) {
    // Only the left button drags; any other press is ignored.
    if (Button != vcl::mbLeft) return;
    BeginMove();
    vcl::Application->ProcessMessages();
}

// Gives the picture of slot s, or null outside 0 to 9, so a caller with an unchecked number must
// test the result. The table is filled from the fields at each call, which makes it usable only
// after CreateSlots has set them.
vcl::TImage* TForm2::SlotPicture(int s) const {
    vcl::TImage* const all[10] = {Image130, Image137, Image131, Image133, Image132,
                                  Image135, Image134, Image138, Image136, Image125};
    return s >= 0 && s < 10 ? all[s] : nullptr;
}

vcl::TImage* TForm2::SlotIcon(int s) const {
    vcl::TImage* const all[10] = {Image11, Image12, Image13, Image15, Image16,
                                  Image17, Image18, Image19, Image110, Image111};
    return s >= 0 && s < 10 ? all[s] : nullptr;
}

// The upper lines are Label24 to Label33 in plain order, so slot s has Label(24 + s); slot 9 is
// Label33, the one LaySlotsOut places by name.
vcl::TLabel* TForm2::SlotUpperLine(int s) const {
    vcl::TLabel* const all[10] = {Label24, Label25, Label26, Label27, Label28,
                                  Label29, Label30, Label31, Label32, Label33};
    return s >= 0 && s < 10 ? all[s] : nullptr;
}

vcl::TLabel* TForm2::SlotLowerLine(int s) const {
    vcl::TLabel* const all[10] = {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9, Label10};
    return s >= 0 && s < 10 ? all[s] : nullptr;
}

// The names begin at Label11, so that slot 9 has Label20. CreateSlots makes them all hidden.
vcl::TLabel* TForm2::SlotNameLabel(int s) const {
    vcl::TLabel* const all[10] = {Label11, Label12, Label13, Label14, Label15,
                                  Label16, Label17, Label18, Label19, Label20};
    return s >= 0 && s < 10 ? all[s] : nullptr;
}

// The numbers jump from Image114 to Image119 and Image139, so a tab can't be worked out from its
// name. The order must stay that of tabClicks in CreateControls, or a tab would run another
// profile's click.
vcl::TImage* TForm2::ProfileTab(int p) const {
    vcl::TImage* const all[5] = {Image112, Image113, Image114, Image119, Image139};
    return p >= 0 && p < 5 ? all[p] : nullptr;
}
