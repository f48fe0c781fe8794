// The keyboard settings page: construction, the pictures stored with the
// page, navigation and the hover looks.
#include "keyboard/Unit6.h"

#include <QImage>
#include <QPainter>

#include "controls/HoverImage.h"
#include "keyboard/PageLooks.h"
#include "pages/Pages.h"
#include "shell/Startup.h"
#include "shell/app/WebAddress.h"

TForm6* Form6 = nullptr;

using kbpages::DevicePicture;
using kbpages::SetPicture;

namespace {

// HoverLeave sets ordinary labels to InactiveColour. A hover label that rests in another colour,
// as Label12 does in ActiveColour, must therefore be named in Underlines or it loses that colour.
constexpr vcl::TColor ActiveColour = vcl::RGB(236, 108, 0);
constexpr vcl::TColor InactiveColour = vcl::RGB(128, 128, 128);

// A disabled profile's picture is covered by a dark hatch.
QImage DisabledOverlay() {
    // The size matches the 110 by 110 bounds of the profile pictures. An alpha of 170 out of 255
    // lets about a third of the picture show through.
    QImage image(110, 110, QImage::Format_ARGB32);
    image.fill(QColor(0, 0, 0, 170));
    QPainter p(&image);
    p.setPen(QPen(QColor(90, 90, 90, 200), 2));
    // Each line climbs at 45 degrees from the bottom edge to the top. Starting at -110 covers the
    // upper left corner: the first line passes through (0, 0), and the last, at d = 100, starts at
    // (100, 110). That makes 16 lines, 14 pixels apart.
    for (int d = -110; d < 110; d += 14) p.drawLine(d, 110, d + 110, 0);
    return image;
}

QImage SwitchBackground() {
    QImage image(110, 30, QImage::Format_ARGB32);
    // A new QImage has undefined content, and the corners outside the rounded shape are not
    // painted below, so they must be cleared first.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(QColor(34, 34, 34));
    // The half-pixel offset centres the one-pixel outline on whole pixels, from 0 to 109 across
    // and 0 to 29 down, which keeps it sharp and inside the image.
    p.drawRoundedRect(QRectF(0.5, 0.5, 109, 29), 8, 8);
    return image;
}

// Pictures 110 wide with gaps of 20 give steps of 130. The last one ends at 655, leaving the same
// margin of 25 on the right of the 680 wide panel as on the left.
constexpr int ProfileLefts[5] = {25, 155, 285, 415, 545};

}  // namespace

// Creates the controls, their places and their handlers; the translated texts and most pictures
// follow in FormCreate. Creation order matters where controls overlap, since a later one lies over
// an earlier one.
TForm6::TForm6(vcl::TComponent* owner) : TForm(owner) {
    using namespace vcl;
    Caption = "Form6";
    SetBounds(0, 0, 680, 842);
    Color = clBlack;
    // Pixels in pure fuchsia become see-through, so nothing on the page that should be visible may
    // use that exact colour.
    TransparentColor = true;
    TransparentColorValue = clFuchsia;
    for (uint8_t& b : ConfigBytes) b = 0xFF;

    Image11 = new TImage(this);
    Image11->SetBounds(0, 0, 680, 842);
    // The background fills the form, so pressing the left button on any uncovered part of it moves
    // the window. Label34 lies over it and needs the same handler to be draggable too.
    Image11->OnMouseDown = Method(this, &TForm6::Image11MouseDown);

    // The two hover handlers find a button's picture by its pointer, so a button made here also
    // needs an entry in SwapTitlePicture and in the list that FormCreate goes through.
    auto hoverButton = [this](int x, int y, int w, int h) {
        THoverImage* b = new THoverImage(this);
        b->SetBounds(x, y, w, h);
        b->Transparent = true;
        b->OnMouseEnter = Method(this, &TForm6::HoverEnter);
        b->OnMouseLeave = Method(this, &TForm6::HoverLeave);
        return b;
    };
    Image116 = hoverButton(64, 4, 19, 19);
    Image116->OnClick = Method(this, &TForm6::Image116Click);
    Image114 = hoverButton(92, 4, 19, 19);
    Image114->OnClick = Method(this, &TForm6::Image114Click);
    Image113 = hoverButton(561, 4, 19, 19);
    Image113->OnClick = Method(this, &TForm6::Image113Click);
    Image112 = hoverButton(594, 4, 19, 19);
    Image112->OnClick = Method(this, &TForm6::Image112Click);
    Image172 = hoverButton(31, 40, 223, 59);
    Image172->OnClick = Method(this, &TForm6::Image172Click);
    Image174 = hoverButton(593, 77, 24, 24);
    Image174->OnClick = Method(this, &TForm6::Image174Click);
    Image175 = hoverButton(634, 77, 24, 24);
    Image173 = new TImage(this);
    Image173->SetBounds(256, 40, 152, 59);
    Image173->Transparent = true;

    // The form owns each label whatever its parent, while x and y count from the parent. Pass
    // hover as true only for labels that rest in InactiveColour or are named in Underlines.
    auto label = [this](TWinControl* parent, int x, int y, int w, int h, TColor colour, bool hover) {
        TLabel* l = new TLabel(this);
        l->Parent = parent;
        l->SetBounds(x, y, w, h);
        l->Transparent = true;
        l->Alignment = taCenter;
        l->Layout = tlCenter;
        l->Font->Name = "Tahoma";
        // A negative height is the character height in pixels, without the extra leading.
        l->Font->Height = -15;
        l->Font->Color = colour;
        if (hover) {
            l->OnMouseEnter = Method(this, &TForm6::HoverEnter);
            l->OnMouseLeave = Method(this, &TForm6::HoverLeave);
        }
        return l;
    };
    Label1 = label(this, 420, 60, 150, 22, clWhite, false);
    Label34 = label(this, 31, 108, 250, 24, InactiveColour, false);
    Label34->Alignment = taLeftJustify;
    Label34->OnMouseDown = Method(this, &TForm6::Image11MouseDown);
    Label11 = label(this, 445, 108, 85, 24, InactiveColour, true);
    Label11->OnClick = Method(this, &TForm6::Label11Click);
    Label47 = label(this, 530, 108, 65, 24, InactiveColour, true);
    Label47->Caption = "MACRO";
    Label47->OnClick = Method(this, &TForm6::Label47Click);
    // This page's own tab, so it starts lit and bold, and hovering only underlines it.
    Label12 = label(this, 595, 108, 85, 24, ActiveColour, true);
    Label12->Font->Style = fsBold;

    Image13 = new TImage(this);
    Image13->SetBounds(31, 164, 200, 200);
    Image13->OnClick = Method(this, &TForm6::Image13Click);
    Label2 = label(this, 31, 366, 200, 22, clWhite, false);
    Image14 = new TImage(this);
    Image14->SetBounds(240, 164, 200, 200);
    Image14->OnClick = Method(this, &TForm6::Image14Click);
    Label13 = label(this, 240, 366, 200, 22, clWhite, false);

    // The sub-pages lie over the tiles.
    Panel1 = new TPanel(this);
    // Positions inside the panel count from its top at 160, so a profile picture at 120 appears at
    // 280 on the form.
    Panel1->SetBounds(0, 160, 680, 662);
    Panel1->Color = clBlack;
    Panel1->Visible = false;
    Image117 = new TImage(Panel1);
    Image117->SetBounds(0, 0, 680, 662);
    for (int p = 0; p < 5; ++p) {
        ProfilePicture[p] = new TImage(Panel1);
        ProfilePicture[p]->SetBounds(ProfileLefts[p], 120, 110, 110);
        // The overlay shares the picture's rectangle and is created after it, so it lies on top.
        // The switch label lies over its background in the same way.
        ProfileOverlay[p] = new TImage(Panel1);
        ProfileOverlay[p]->SetBounds(ProfileLefts[p], 120, 110, 110);
        SwitchBack[p] = new TImage(Panel1);
        SwitchBack[p]->SetBounds(ProfileLefts[p], 245, 110, 30);
        ProfileSwitch[p] = label(Panel1, ProfileLefts[p], 245, 110, 30, clWhite, true);
        // All five switches share one handler, and the tag tells them apart. It counts from 1,
        // while the arrays count from 0.
        ProfileSwitch[p]->Tag = p + 1;
        ProfileSwitch[p]->OnClick = Method(this, &TForm6::ProfileSwitchClick);
    }
    Image15 = new TImage(Panel1);
    Image15->SetBounds(25, 320, 110, 30);
    Label3 = label(Panel1, 25, 320, 110, 30, clWhite, false);
    Label3->OnClick = Method(this, &TForm6::Label3Click);
    Label4 = label(Panel1, 145, 320, 300, 30, clWhite, false);
    Label4->Alignment = taLeftJustify;
    Label4->Caption = "All profile's led";
    // Shares Label3's handler, so a click on the text works like a click on the box beside it.
    Label4->OnClick = Method(this, &TForm6::Label3Click);
    Image152 = new TImage(Panel1);
    Image152->SetBounds(240, 120, 200, 200);
    Label19 = label(Panel1, 190, 340, 300, 30, vcl::clWhite, false);
    Label19->OnClick = Method(this, &TForm6::Label19Click);
    Label18 = label(Panel1, 90, 380, 500, 30, InactiveColour, false);
    Label31 = label(Panel1, 31, 620, 200, 25, InactiveColour, true);
    Label31->OnClick = Method(this, &TForm6::Label31Click);
    Label32 = label(Panel1, 240, 620, 200, 25, InactiveColour, true);
    Label32->OnClick = Method(this, &TForm6::Label32Click);
    Label5 = label(Panel1, 449, 620, 200, 25, InactiveColour, true);
    Label5->Caption = "BACK";
    Label5->OnClick = Method(this, &TForm6::Label5Click);
    ProgressBar1 = new TProgressBar(Panel1);
    ProgressBar1->SetBounds(620, 100, 20, 400);
    ProgressBar1->Orientation = pbVertical;
    ProgressBar1->BarColor = ActiveColour;
    ProgressBar1->Visible = false;

    auto timer = [this](unsigned interval, void (TForm6::*handler)(TObject*)) {
        TTimer* t = new TTimer(this);
        // A VCL timer starts out enabled, so it is switched off before the interval and handler
        // are set. Each timer then runs only once other code enables it.
        t->Enabled = false;
        t->Interval = interval;
        t->OnTimer = Method(this, handler);
        return t;
    };
    Timer1 = timer(100, &TForm6::Timer1Timer);
    Timer2 = timer(500, &TForm6::Timer2Timer);
    Timer3 = timer(50, &TForm6::Timer3Timer);

    OnCreate = Method(this, &TForm6::FormCreate);
    OnShow = Method(this, &TForm6::FormShow);
}

// Nothing is deleted by hand, because owned components are freed along with their owner.
TForm6::~TForm6() = default;

void TForm6::FormCreate(vcl::TObject*) {
    SetBounds(GetLeft(), GetTop(), 680, 842);
    // The third argument of ReadString is the text used when the language file lacks the entry.
    // With the defaults, Label34 reads \SETTINGS\...
    platform::IniFile& texts = shell::LanguageIni();
    Label1->Caption = texts.ReadString("title", "1", "DEVICE");
    Label11->Caption = texts.ReadString("title", "2", "PROFILES");
    Label12->Caption = texts.ReadString("title", "3", "SETTINGS");
    Label34->Caption = "\\" + texts.ReadString("title", "3", "SETTINGS") + "\\...";
    Label13->Caption = texts.ReadString("ButtonHint", "Name", "Memory Settings");
    Label2->Caption = texts.ReadString("ButtonHint", "PMode", "Profile Settings");
    EnableText = texts.ReadString("SET1", "1", "ENABLE");
    DisableText = texts.ReadString("SET1", "2", "DISABLE");
    Label19->Caption = texts.ReadString("ButtonHint", "CleanA", "Clean memory");
    Label31->Caption = texts.ReadString("SD", "1", "SAVE");
    Label32->Caption = texts.ReadString("SD", "2", "DEFAULT");

    Image11->Picture->LoadFromFile(DevicePicture("background.png"));
    Image14->Picture->LoadFromFile(platform::ExeDir() + "Device\\" + "mem.png");
    Image152->Picture->LoadFromFile(platform::ExeDir() + "Device\\" + "mem.png");
    // Leaving a button loads its resting picture, so this gives the title buttons their first
    // pictures without naming the files again.
    for (vcl::THoverImage* b : {Image116, Image114, Image113, Image112, Image172, Image174, Image175}) HoverLeave(b);
    for (int p = 0; p < 5; ++p) {
        SetPicture(ProfileOverlay[p], DisabledOverlay());
        SetPicture(SwitchBack[p], SwitchBackground());
    }
    SetPicture(Image15, SwitchBackground());
    Cursor = 4;
    Panel1->Cursor = 4;
}

void TForm6::FormShow(vcl::TObject*) {
    if (HomePage) HomePage->CurrentPage = 6;
}

void TForm6::Image11MouseDown(vcl::TObject*, vcl::TMouseButton Button, vcl::TShiftState, int, int) {
    if (Button == vcl::mbLeft) BeginMove();
}

// Profiles count from 1 here, so 3 picks colours[2] and loads red.png from the model's folder. For
// the T3300, or a number outside 1..5, the picture stays as it is.
void TForm6::ShowProfileColour(const std::string& model, int profile) {
    static const char* const colours[5] = {"\\purple.png", "\\yellowgreen.png", "\\red.png", "\\sblue.png",
                                           "\\yellow.png"};
    if (model == "T3300" || profile < 1 || profile > 5) return;
    Image13->Picture->LoadFromFile(platform::ExeDir() + "Device\\" + model + colours[profile - 1]);
}

// PROFILES and MACRO: the key page takes this page's place; changes still
// pending on the sub-page are written first.
namespace {

// The key page is placed and shown before this one hides, so the change looks like one window.
// Image116Click then leaves the sub-page. Without KBForm1 nothing happens and this page stays.
void ToKeyPage(TForm6* page, bool macroBrowser) {
    if (!KBForm1) return;
    KBForm1->Left = page->Left;
    KBForm1->Top = page->Top;
    KBForm1->Show();
    page->Image116Click(page);
    page->Hide();
    // A key page that is not loaded gets its Timer3 started, and the steps below are skipped: they
    // act on a loaded page.
    if (!KBForm1->Loaded) {
        KBForm1->Timer3->Enabled = true;
        return;
    }
    KBForm1->ShowProfileTabs(page->ProfileEnabled);
    KBForm1->ShowProfile(static_cast<unsigned>(page->ActiveProfile));
    // Comes last, so the macro browser opens over the profile that was just shown.
    if (macroBrowser) KBForm1->Label64Click(page);
}

}  // namespace

void TForm6::Label11Click(vcl::TObject*) { ToKeyPage(this, false); }
void TForm6::Label47Click(vcl::TObject*) { ToKeyPage(this, true); }

void TForm6::Image114Click(vcl::TObject*) {
    // An open sub-page is left first, even when there is no home page to go to.
    if (Panel1->Visible) Image116Click(this);
    if (!HomePage) return;
    HomePage->Left = Left;
    HomePage->Top = Top;
    HomePage->Show();
    Hide();
}

void TForm6::Image113Click(vcl::TObject*) { vcl::Application->Minimize(); }

void TForm6::Image112Click(vcl::TObject*) { vcl::Application->HideToTray(this); }

void TForm6::Image172Click(vcl::TObject*) { shell::OpenWebAddress(shell::WebAddress1); }
void TForm6::Image174Click(vcl::TObject*) { shell::OpenWebAddress(shell::WebAddress2); }

namespace {

// True means the sender was one of the title pictures and has been dealt with, so the hover
// handlers stop there. The names are prefixes that SwapHoverPicture completes according to over.
bool SwapTitlePicture(TForm6* f, vcl::TObject* sender, bool over) {
    return kbpages::SwapHoverPicture({{f->Image114, "TOP-ICON-home-"},
                                      {f->Image116, "TOP-ICON-back-"},
                                      {f->Image113, "TOP-ICON---"},
                                      {f->Image112, "TOP-ICON-X-"},
                                      {f->Image172, "KAVRO-WEB-"},
                                      {f->Image174, "TOP-ICON-forum-"},
                                      {f->Image175, "TOP-ICON-symc-"}},
                                     sender, over);
}

// Captions that light up, and those that are underlined instead.
bool Underlines(const TForm6* f, const vcl::TObject* control) {
    // These labels rest in a look other than plain grey, which HoverLeave would overwrite, so they
    // get an underline that can be taken off again.
    if (control == f->Label12) return true;
    for (vcl::TLabel* s : f->ProfileSwitch)
        if (control == s) return true;
    return false;
}

}  // namespace

// Tries the title pictures first, then the underlined labels, then the labels that light up. A
// sender that is neither a title picture nor a label is ignored.
void TForm6::HoverEnter(vcl::TObject* Sender) {
    if (SwapTitlePicture(this, Sender, true)) return;
    auto* label = dynamic_cast<vcl::TLabel*>(Sender);
    if (!label) return;
    if (Underlines(this, Sender)) {
        // Adds the underline to the present style, so Label12 stays bold.
        label->Font->Style = label->Font->Style | vcl::fsUnderline;
        return;
    }
    label->Font->Color = vcl::clWhite;
    label->Font->Style = vcl::fsBold;
}

void TForm6::HoverLeave(vcl::TObject* Sender) {
    if (SwapTitlePicture(this, Sender, false)) return;
    auto* label = dynamic_cast<vcl::TLabel*>(Sender);
    if (!label) return;
    if (Underlines(this, Sender)) {
        // Clears the underline alone and leaves any bold in place.
        label->Font->Style = label->Font->Style & ~vcl::fsUnderline;
        return;
    }
    // The resting look is fixed, not remembered from before the hover, so a label reaching this
    // point always ends up grey and plain.
    label->Font->Color = InactiveColour;
    label->Font->Style = 0;
}
