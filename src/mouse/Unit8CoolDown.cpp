// The mouse settings page: the VESPRIL's Cool Down Counter page (Panel2)
// with its chooser (Panel3) for a counter's display line or trigger button.
//
// The page edits the three counters the home page keeps (THomePage::Countdowns).
// A change on the page only marks the counter as changed (its Enable caption
// turns yellow and it counts as disabled); an Enable click stores the page's
// values, records them in the settings file and switches the mouse's
// countdown mode to follow whether any counter is enabled. The mouse learns
// nothing else: times, texts, lines and options stay in the program.
#include "controls/HoverImage.h"
#include "device/CommandMouseLink.h"
#include "mouse/Unit8.h"
#include "mouse/Unit8Parts.h"
#include "mouse/core/CountdownRules.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/StrToInt.h"
#include "shell/Startup.h"
#include "shell/app/HomePage.h"

namespace cd = mouse::countdown;
using form8::Highlight;
using form8::NewPicture;
using form8::NewText;
using form8::PaintFace;

namespace {

constexpr int PageWidth = 620, PageHeight = 675;
// Tops are measured inside Panel2, and a counter's controls are placed as offsets from its own
// top. The last row ends 180 below the top, so the third counter reaches 424 + 180 = 604, still
// within the 675 of the page.
constexpr int CounterTops[cd::Counters] = {0, 208, 424};  // each counter's block on the page
constexpr int IllustrationWidth = 150, IllustrationHeight = 28;
constexpr vcl::TColor ChangedColour = vcl::clYellow;

// Nonzero counts as ticked, so the stored option and the page's working copy can both be passed in
// as they are.
std::string CheckPicture(int on) { return platform::DevicePicture(on ? "hook.png" : "nhook.png"); }

std::string ButtonPicture(int button) { return platform::DevicePicture("VESPRIL\\" + cd::ButtonPicture(button)); }

// Each counter's controls, as members of the page: the one list that the
// page's creation and Counter() read.
struct CounterMembers {
    // These are pointers to members, not pointers to controls, so the table can be constexpr and
    // exist before the form has made anything. Creation assigns through them (this->*m.heading =
    // ...), and Counter() reads through them.
    vcl::TLabel* TForm8::*heading;
    vcl::TImage* TForm8::*button;
    vcl::TLabel* TForm8::*timeCaption;
    vcl::TEdit* TForm8::*time;
    vcl::TLabel* TForm8::*seconds;
    vcl::TLabel* TForm8::*textCaption;
    vcl::TEdit* TForm8::*text;
    vcl::TLabel* TForm8::*invert;
    vcl::TImage* TForm8::*invertCheck;
    vcl::TLabel* TForm8::*flicker;
    vcl::TImage* TForm8::*flickerCheck;
    vcl::TLabel* TForm8::*lineCaption;
    vcl::TLabel* TForm8::*lineNumber;
    vcl::TLabel* TForm8::*enable;
    vcl::TImage* TForm8::*marker;
    // Enable needs its own handler per counter because the three handlers pass a fixed index to
    // EnableCounter. The other clicks share one handler and find the counter from Sender.
    void (TForm8::*enableClick)(vcl::TObject*);
};

// The row number is the counter's index everywhere: row k goes with CounterTops[k],
// CounterButtons[k] and HomePage->Countdowns[k]. Moving a control to another row would make
// CounterOf credit its clicks to the wrong counter.
constexpr CounterMembers Members[cd::Counters] = {
    {&TForm8::Label91, &TForm8::Image169, &TForm8::Label73, &TForm8::Edit14, &TForm8::Label49, &TForm8::Label72,
     &TForm8::Edit17, &TForm8::Label71, &TForm8::Image193, &TForm8::Label74, &TForm8::Image194, &TForm8::Label70,
     &TForm8::Label84, &TForm8::Label75, &TForm8::Image171, &TForm8::Label75Click},
    {&TForm8::Label92, &TForm8::Image172, &TForm8::Label78, &TForm8::Edit15, &TForm8::Label56, &TForm8::Label80,
     &TForm8::Edit18, &TForm8::Label82, &TForm8::Image195, &TForm8::Label85, &TForm8::Image196, &TForm8::Label87,
     &TForm8::Label89, &TForm8::Label76, &TForm8::Image191, &TForm8::Label76Click},
    {&TForm8::Label93, &TForm8::Image173, &TForm8::Label79, &TForm8::Edit16, &TForm8::Label58, &TForm8::Label81,
     &TForm8::Edit19, &TForm8::Label83, &TForm8::Image197, &TForm8::Label86, &TForm8::Image198, &TForm8::Label88,
     &TForm8::Label90, &TForm8::Label77, &TForm8::Image192, &TForm8::Label77Click},
};

}  // namespace

// Builds the page once, from the constructor, which must have made Panel2 and Panel3 before.
// Pictures from files, captions and stored values are left to Image19Click, which fills them on
// each opening.
void TForm8::CreateCoolDownPage() {
    using namespace vcl;
    Panel2->Color = clBlack;
    Panel3->Color = clBlack;
    Panel3->Parent = Panel2;  // the chooser lies on the page

    Image167 = NewPicture(Panel2, 0, 0, PageWidth, PageHeight, false);

    // Both events end in CounterHover, which treats a sender it does not recognise as a label. So
    // apart from the back arrow and the option pictures, hook up labels here and nothing else.
    auto hover = [this](TControl* c) {
        c->OnMouseEnter = Method(this, &TForm8::CounterHoverEnter);
        c->OnMouseLeave = Method(this, &TForm8::CounterHoverLeave);
    };

    // The key handler gets the key by reference, which lets it refuse a character by setting it to
    // zero. MaxLength limits how much can be typed.
    auto edit = [this](int x, int y, int w, int length, void (TForm8::*keyPress)(TObject*, char32_t&)) {
        auto* e = new TEdit(Panel2);
        e->SetBounds(x, y, w, 24);
        e->MaxLength = length;
        e->Color = TColor(0x202020);
        e->Font->Color = clWhite;
        e->OnKeyPress = Method(this, keyPress);
        return e;
    };

    // Offsets from y: heading 10, button 44, time 48, text 84, options 120, line and Enable 156.
    // For k = 1, y is 208, so the time row stands at 256 and the Enable row at 364.
    for (int k = 0; k < cd::Counters; ++k) {
        const int y = CounterTops[k];
        const CounterMembers& m = Members[k];
        TLabel* heading = this->*m.heading = NewText(Panel2, 20, y + 10, 420, 28, 18, tlCenter);
        heading->Font->Style = fsBold;

        TImage* button = this->*m.button = NewPicture(Panel2, 20, y + 44, cd::ChooserPicture, cd::ChooserPicture, false);
        // The hint's text comes from the language file in Image19Click.
        button->ShowHint = true;
        button->OnClick = Method(this, &TForm8::ButtonChooserClick);

        this->*m.timeCaption = NewText(Panel2, 190, y + 48, 108, 24, 15, tlCenter);
        this->*m.time = edit(300, y + 48, 60, cd::TimeLength, &TForm8::TimeKeyPress);
        (this->*m.seconds = NewText(Panel2, 366, y + 48, 50, 24, 15, tlCenter))->Caption = "SEC";

        this->*m.textCaption = NewText(Panel2, 190, y + 84, 108, 24, 15, tlCenter);
        this->*m.text = edit(300, y + 84, 170, cd::TextLength, &TForm8::TextKeyPress);

        // Invert and Flicker: a check picture with its caption.
        auto option = [&](TLabel*& caption, TImage*& check, int x, void (TForm8::*click)(TObject*)) {
            // Both parameters are references to the form's own pointers, so the new controls land
            // in the members that Members names. The picture and its caption share one click
            // handler, and CounterOf resolves either of them to the same counter.
            check = NewPicture(Panel2, x, y + 120, 24, 24, false);
            check->OnClick = Method(this, click);
            hover(check);
            caption = NewText(Panel2, x + 28, y + 120, 110, 24, 15, tlCenter);
            caption->OnClick = Method(this, click);
            hover(caption);
        };
        // The caption starts 28 right of the picture and is 110 wide, so Invert runs from 190 to
        // 328 and clears Flicker at 340.
        option(this->*m.invert, this->*m.invertCheck, 190, &TForm8::InvertClick);
        option(this->*m.flicker, this->*m.flickerCheck, 340, &TForm8::FlickerClick);

        TLabel* lineCaption = this->*m.lineCaption = NewText(Panel2, 190, y + 156, 108, 24, 15, tlCenter);
        // The caption and the number both open the chooser, but the number gets no hover effect.
        lineCaption->OnClick = Method(this, &TForm8::LineChooserClick);
        hover(lineCaption);
        TLabel* lineNumber = this->*m.lineNumber = NewText(Panel2, 300, y + 156, 40, 24, 15, tlCenter);
        lineNumber->OnClick = Method(this, &TForm8::LineChooserClick);

        // The enabled marker is a plain dot in the highlight colour.
        TImage* marker = this->*m.marker = NewPicture(Panel2, 444, y + 161, 14, 14, false);
        // Background and ink are the same colour and PaintFace's frame uses it too, so the 14 by
        // 14 square comes out solid.
        PaintFace(marker, Highlight, Highlight, "");
        marker->Visible = false;
        TLabel* enable = this->*m.enable = NewText(Panel2, 464, y + 156, 150, 24, 16, tlCenter);
        enable->OnClick = Method(this, m.enableClick);
        hover(enable);

        // These are the labels that Image19Click gives a hint text; the button picture had its
        // hint switched on above.
        for (TLabel* hinted : {this->*m.timeCaption, this->*m.textCaption, this->*m.invert, this->*m.lineCaption,
                               this->*m.flicker, enable})
            hinted->ShowHint = true;
    }

    // What Invert and Flicker do to the time-up text, shown beside the
    // counter whose caption the pointer is on.
    Image189 = NewPicture(Panel2, 464, 0, IllustrationWidth, IllustrationHeight, false);
    // This is the Invert sample and the next one the Flicker sample. PaintFace sizes the bitmap
    // from the control, so the bounds must be set first. The top given here is provisional:
    // CounterHover moves the picture beside the counter before showing it.
    PaintFace(Image189, clWhite, clBlack, "TIMES UP");
    Image188 = NewPicture(Panel2, 464, 32, IllustrationWidth, IllustrationHeight, false);
    PaintFace(Image188, clBlack, clWhite, "T I M E S  U P");
    Image189->Visible = false;
    Image188->Visible = false;

    auto* back = new THoverImage(Panel2);
    back->SetBounds(8, PageHeight - 27, 19, 19);
    back->Transparent = true;
    back->OnClick = Method(this, &TForm8::Image184Click);
    hover(back);
    Image184 = back;

    // ---- the chooser ----
    Image174 = NewPicture(Panel3, 0, 0, 403, 324, false);
    // The backdrop has the size LineChooserClick gives Panel3, 403 by 324. It belongs to the line
    // chooser alone; the button chooser leaves it hidden.
    PaintFace(Image174, TColor(0x202020), clWhite, "");
    Image174->Visible = false;
    // Keep this order the same as in LineCaptions(): the number in the caption comes from here,
    // while LineClick works out the chosen line from the position there.
    TLabel** lines[cd::DisplayLines] = {&Label95, &Label96, &Label97, &Label98, &Label99, &Label100, &Label101};
    for (int n = 1; n <= cd::DisplayLines; ++n) {
        TLabel* line = *lines[n - 1] = NewText(Panel3, 0, 12 + 43 * (n - 1), 403, 36, 20, tlCenter);
        line->Caption = "Line  " + std::to_string(n);
        line->Alignment = taCenter;
        line->OnClick = Method(this, &TForm8::LineClick);
        hover(line);
        line->Visible = false;
    }
    // Same order as ChooserPictures(); position i ties a picture to cd::ChooserButtons[i]. The
    // loop runs to the size of that table, which must therefore not exceed the nine pictures named
    // here.
    TImage** pictures[9] = {&Image175, &Image176, &Image177, &Image178, &Image179,
                            &Image180, &Image181, &Image182, &Image183};
    for (size_t i = 0; i < cd::ChooserButtons.size(); ++i) {
        const cd::ChooserButton& b = cd::ChooserButtons[i];
        TImage* picture = *pictures[i] = NewPicture(Panel3, b.column * cd::ChooserPitch, b.row * cd::ChooserPitch,
                                                     cd::ChooserPicture, cd::ChooserPicture, false);
        picture->OnClick = Method(this, &TForm8::ChooserPictureClick);
        picture->Visible = false;
    }
}

// ---- which control belongs to which counter ----

TForm8::CounterControls TForm8::Counter(int k) const {
    // An index outside the table falls back to the last counter, so -1 and 3 both give row 2 and
    // nothing is read past the end. Callers that must refuse a bad index have to test it
    // themselves.
    const CounterMembers& m = Members[k >= 0 && k < cd::Counters ? k : cd::Counters - 1];
    // Filled by position, so the order must follow the fields of CounterControls. Many neighbours
    // share a type, and the compiler would not notice two of them swapped. The result holds
    // pointers, so writing through it changes the real controls.
    return {this->*m.heading,     this->*m.button,      this->*m.timeCaption, this->*m.time,
            this->*m.seconds,     this->*m.textCaption, this->*m.text,        this->*m.invert,
            this->*m.invertCheck, this->*m.flicker,     this->*m.flickerCheck, this->*m.lineCaption,
            this->*m.lineNumber,  this->*m.enable,      this->*m.marker};
}

// Finds the counter by comparing the sender with its controls one by one. Controls outside the
// three blocks, such as the back arrow or the chooser's lines, give -1, which callers must test
// before using the result as an array index.
int TForm8::CounterOf(vcl::TObject* control) const {
    for (int k = 0; k < cd::Counters; ++k) {
        const CounterControls c = Counter(k);
        // A control added to Members must be listed here as well, or its clicks will not be traced
        // to a counter.
        const vcl::TObject* mine[] = {c.heading, c.button, c.timeCaption, c.time, c.seconds,
                                      c.textCaption, c.text, c.invert, c.invertCheck, c.flicker,
                                      c.flickerCheck, c.lineCaption, c.lineNumber, c.enable, c.marker};
        for (const vcl::TObject* m : mine)
            if (m == control) return k;
    }
    return -1;
}

// Position i holds display line i + 1.
std::vector<vcl::TLabel*> TForm8::LineCaptions() const {
    return {Label95, Label96, Label97, Label98, Label99, Label100, Label101};
}

// Position i shows the button of cd::ChooserButtons[i], which both the loading and the picking
// rely on.
std::vector<vcl::TImage*> TForm8::ChooserPictures() const {
    return {Image175, Image176, Image177, Image178, Image179, Image180, Image181, Image182, Image183};
}

// ---- opening ----

// Tile 7. A missing picture leaves its control empty and the opening goes
// on, so the choosers always find the page filled and PickedButtonPicture
// made.
void TForm8::Image19Click(vcl::TObject*) {
    using namespace vcl;
    // HomePage holds the stored counters, so without it there would be nothing to fill the page
    // from.
    if (Panel4->Visible || !Vespril() || !HomePage) return;
    Panel2->SetBounds(3, 30, PageWidth, PageHeight);
    Panel2->Visible = true;
    Panel2->BringToFront();
    Image167->SetBounds(0, 0, PageWidth, PageHeight);
    Image167->Picture->LoadFromFile(platform::DevicePicture("CDbackGround.png"));

    const std::vector<TImage*> pictures = ChooserPictures();
    for (size_t i = 0; i < pictures.size(); ++i)
        pictures[i]->Picture->LoadFromFile(ButtonPicture(cd::ChooserButtons[i].button));

    platform::IniFile& language = shell::LanguageIni();
    auto text = [&](const char* key) { return language.ReadString("CDcounterFont", key, ""); };
    // The headings have a key each; the captions and hints below are shared by the three counters.
    Label91->Caption = text("CD1");
    Label92->Caption = text("CD2");
    Label93->Caption = text("CD3");
    const std::string enableHint = text("EnableHint1"), buttonHint = text("CDButtonHint");
    for (int k = 0; k < cd::Counters; ++k) {
        const CounterControls c = Counter(k);
        c.timeCaption->Caption = text("CD");
        c.timeCaption->Hint = text("CDHint");
        c.textCaption->Caption = text("Text");
        c.textCaption->Hint = text("TextHint");
        c.invert->Caption = text("Invert");
        c.invert->Hint = text("InvertHint");
        c.lineCaption->Caption = text("Line");
        c.lineCaption->Hint = text("LineHint");
        c.flicker->Caption = text("Flick");
        c.flicker->Hint = text("FlickHint");
        c.enable->Hint = enableHint;
        c.button->Hint = buttonHint;
    }

    // While this is 1 ResetCounter returns at once, so a handler that runs during the filling
    // cannot mark a counter as changed or switch it off.
    CounterPageFilling = 1;
    for (int k = 0; k < cd::Counters; ++k) {
        const CounterControls c = Counter(k);
        const Struct_CDcounter& stored = HomePage->Countdowns[k];
        const bool enabled = HomePage->CountdownEnabled[k] == 1;
        c.marker->Visible = enabled;
        // The caption is also the state: EnableCounter and UpdateCountdownMode compare it with
        // these two texts. They must therefore differ, and must stay the same while the page is in
        // use.
        c.enable->Caption = enabled ? EnableText : DisableText;
        c.time->Text = std::to_string(stored.Seconds);
        c.text->Text = stored.Text;
        c.invertCheck->Picture->LoadFromFile(CheckPicture(stored.Invert));
        c.flickerCheck->Picture->LoadFromFile(CheckPicture(stored.Flicker));
        // Invert, Flicker and the button are edited in working copies, so HomePage keeps the
        // stored values until Enable is clicked.
        CounterInvert[k] = uint8_t(stored.Invert);
        CounterFlicker[k] = uint8_t(stored.Flicker);
        c.lineNumber->Caption = std::to_string(stored.Line);
        c.button->Picture->LoadFromFile(ButtonPicture(stored.Button));
        // Zero stands for no button chosen, and EnableCounter refuses such a counter.
        CounterButtons[k] = stored.Button;
    }
    // Sized like the chooser pictures; like the control when its file was missing.
    PickedButtonPicture = std::make_unique<TBitmap>();
    // The first picture gives the size for all nine, because one bitmap serves whichever button is
    // picked.
    const bool loaded = !Image175->Picture->Empty();
    PickedButtonPicture->SetSize(loaded ? int(Image175->Picture->Width) : Image175->Width,
                                 loaded ? int(Image175->Picture->Height) : Image175->Height);
    CounterPageFilling = 0;
}

// ---- the changed state ----

void TForm8::ResetCounter(int k) {
    // A negative k comes from CounterOf when the control belongs to no counter. The disabling
    // below is kept in the program: the mouse's mode and the settings file are not touched until
    // an Enable click.
    if (CounterPageFilling == 1 || k < 0 || k >= cd::Counters) return;
    const CounterControls c = Counter(k);
    c.enable->Font->Color = ChangedColour;
    // With this caption the next Enable click takes the enabling branch, so one click stores the
    // changed values and turns the counter on again.
    c.enable->Caption = DisableText;
    c.marker->Visible = false;
    if (HomePage) HomePage->CountdownEnabled[k] = 0;
}

void TForm8::TimeKeyPress(vcl::TObject* Sender, char32_t& Key) {
    if (Panel3->Visible) return;
    // Setting the key to zero drops the character. ResetCounter runs for a refused key as well.
    if (!cd::TimeKeyAllowed(Key)) Key = 0;
    ResetCounter(CounterOf(Sender));
}

void TForm8::TextKeyPress(vcl::TObject* Sender, char32_t& Key) {
    if (Panel3->Visible) return;
    if (!cd::TextKeyAllowed(Key)) Key = 0;
    ResetCounter(CounterOf(Sender));
}

void TForm8::InvertClick(vcl::TObject* Sender) { ToggleOption(Sender, CounterInvert, &CounterControls::invertCheck); }

void TForm8::FlickerClick(vcl::TObject* Sender) {
    ToggleOption(Sender, CounterFlicker, &CounterControls::flickerCheck);
}

// The array reference and the member pointer select Invert or Flicker, so both share one path. The
// value stays in the working copy until Enable.
void TForm8::ToggleOption(vcl::TObject* Sender, uint8_t (&options)[3], vcl::TImage* CounterControls::*check) {
    const int k = CounterOf(Sender);
    if (Panel3->Visible || k < 0) return;
    // Flips between 0 and 1: a ticked option goes 1 ^ 1 = 0 and gets nhook.png.
    options[k] ^= 1;
    (Counter(k).*check)->Picture->LoadFromFile(CheckPicture(options[k]));
    ResetCounter(k);
}

// ---- the line chooser ----

void TForm8::LineChooserClick(vcl::TObject* Sender) {
    const int k = CounterOf(Sender);
    if (Panel3->Visible || k < 0 || !HomePage) return;
    // SetCounterLine writes the chosen line straight to HomePage, so this highlights the latest
    // choice even if Enable has not been clicked since.
    HighlightCounterLine(HomePage->Countdowns[k].Line);
    Panel3->SetBounds(110, 136, 403, 324);
    Panel3->Visible = true;
    Panel3->BringToFront();
    // ChooserMode tells the shared Panel3 who opened it: 0 to 2 for a counter's line, 3 to 5 for
    // its button. The second counter gives 1 here and 4 in ButtonChooserClick.
    ChooserMode = k;
    Image174->Visible = true;
    const std::vector<vcl::TLabel*> lines = LineCaptions();
    for (int n = 1; n <= cd::DisplayLines; ++n)
        if (cd::LineOffered(n)) lines[size_t(n - 1)]->Visible = true;
    // Opening the chooser already counts as a change, so picking the same line again still calls
    // for a new Enable click.
    ResetCounter(k);
}

// Whitens the captions first, so at most one stays marked; a line outside the list leaves them
// white.
void TForm8::HighlightCounterLine(int line) {
    const std::vector<vcl::TLabel*> lines = LineCaptions();
    for (vcl::TLabel* caption : lines) caption->Font->Color = vcl::clWhite;
    if (line >= 1 && line <= cd::DisplayLines) lines[size_t(line - 1)]->Font->Color = ChangedColour;
}

void TForm8::LineClick(vcl::TObject* Sender) {
    const std::vector<vcl::TLabel*> lines = LineCaptions();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == Sender) SetCounterLine(int(i) + 1);
}

void TForm8::SetCounterLine(int line) {
    // Modes 3 to 5 belong to the button chooser and are turned away here.
    if (ChooserMode < 0 || ChooserMode >= cd::Counters || !HomePage) return;
    // Unlike the other values, the line goes to HomePage at once. EnableCounter later reads it
    // back from the caption below and records it in the settings file.
    HomePage->Countdowns[ChooserMode].Line = line;
    Counter(ChooserMode).lineNumber->Caption = std::to_string(line);
    Image174->Visible = false;
    for (vcl::TLabel* caption : LineCaptions()) caption->Visible = false;
    Panel3->Visible = false;
    HighlightCounterLine(line);
}

// ---- the button chooser ----

void TForm8::ButtonChooserClick(vcl::TObject* Sender) {
    const int k = CounterOf(Sender);
    if (Panel3->Visible || k < 0) return;
    Panel3->SetBounds(80, 64, 470, 470);
    Panel3->Visible = true;
    Panel3->BringToFront();
    ChooserMode = 3 + k;
    for (vcl::TImage* picture : ChooserPictures()) picture->Visible = true;
    ResetCounter(k);
    // Both choosers live on Panel3, so the line captions must not show among the pictures.
    for (vcl::TLabel* caption : LineCaptions()) caption->Visible = false;
}

void TForm8::ChooserPictureClick(vcl::TObject* Sender) {
    const std::vector<vcl::TImage*> pictures = ChooserPictures();
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (pictures[i] != Sender) continue;
        // The picked picture has to be in the shared bitmap before SetCounterButton assigns it to
        // the counter. Without the bitmap the button number is still taken, but the picture stays
        // as it was.
        if (PickedButtonPicture) PickedButtonPicture->Canvas->Draw(0, 0, pictures[i]->Picture->Bitmap());
        SetCounterButton(cd::ChooserButtons[i].button);
    }
}

void TForm8::SetCounterButton(int button) {
    Panel3->Visible = false;
    for (vcl::TImage* picture : ChooserPictures()) picture->Visible = false;
    // Undoes the offset from ButtonChooserClick: mode 4 gives counter 1. Line modes turn negative
    // and stop at the test below, after the panel has been closed.
    const int k = ChooserMode - 3;
    if (k < 0 || k >= cd::Counters) return;
    CounterButtons[k] = button;
    if (PickedButtonPicture) Counter(k).button->Picture->Assign(PickedButtonPicture.get());
}

// ---- Enable ----

void TForm8::Label75Click(vcl::TObject*) { EnableCounter(0); }
void TForm8::Label76Click(vcl::TObject*) { EnableCounter(1); }
void TForm8::Label77Click(vcl::TObject*) { EnableCounter(2); }

// Enabling and disabling both store the page's values of the counter.
void TForm8::EnableCounter(int k) {
    using namespace vcl;
    if (Panel3->Visible || !HomePage) return;
    // Leaves before anything is changed, so a counter without a button keeps its state and its
    // stored values.
    if (CounterButtons[k] == 0) {
        MessageBox(this, shell::LanguageIni().ReadString("CDcounterFont", "EnableHint", "Please select a button!"),
                   "Waring", MB_OK);
        return;
    }
    const CounterControls c = Counter(k);
    if (std::string(c.enable->Caption) == DisableText) {
        c.marker->Visible = true;
        c.enable->Caption = EnableText;
        HomePage->CountdownEnabled[k] = 1;
        c.enable->Font->Color = clWhite;
    } else {
        c.marker->Visible = false;
        c.enable->Caption = DisableText;
        HomePage->CountdownEnabled[k] = 0;
    }
    // The captions must be set before this call, since it reads them to see whether a counter is
    // enabled. It returns no result, so the values below are stored whether or not the mouse
    // answered.
    UpdateCountdownMode();

    Struct_CDcounter& stored = HomePage->Countdowns[k];
    // The correction yields the text for the field and the seconds together, so the page shows
    // what was stored.
    const cd::Time time = cd::CorrectedTime(c.time->Text);
    c.time->Text = time.field;
    stored.Seconds = time.seconds;
    c.text->Text = cd::UpperText(c.text->Text);
    stored.Text = c.text->Text;
    c.invertCheck->Picture->LoadFromFile(CheckPicture(CounterInvert[k]));
    stored.Invert = CounterInvert[k];
    c.flickerCheck->Picture->LoadFromFile(CheckPicture(CounterFlicker[k]));
    stored.Flicker = CounterFlicker[k];
    // The caption is where the page keeps the line; text that is no number becomes 0.
    stored.Line = platform::StrToIntDef(std::string(c.lineNumber->Caption), 0);
    stored.Button = CounterButtons[k];

    if (HomePage->DeviceSettings) {
        // Built after the toggle and the storing, so it holds the new enabled state and the
        // corrected values.
        const cd::Stored record{HomePage->CountdownEnabled[k], stored.Seconds, stored.Invert, stored.Flicker,
                                stored.Line,                stored.Text,    stored.Button};
        HomePage->DeviceSettings->Update([&](platform::IniFile& file) {
            for (const cd::KeyValue& key : cd::CounterKeys(k, record)) file.WriteString(cd::Section, key.first, key.second);
        });
    }
    // Comes last so that the home page maps the buttons with this counter's new one already
    // stored.
    HomePage->MapCountdownButtons();
}

// The mouse's countdown mode follows the Enable captions. The program's
// exit switches it off on the mouse that last had it switched here.
void TForm8::UpdateCountdownMode() {
    if (!HomePage) return;
    device::CommandMouseLink* mouse = Mouse();
    // A failed read is recognised by this count going up during the call, not by the mode that
    // comes back.
    const int failed = device::MouseLink::FailedExchanges();
    // Without a mouse the mode is -1 and no exchange can fail, so the function goes on.
    // CountdownModeChange must answer None for -1, because both switching cases use the mouse
    // pointer directly.
    HomePage->CountdownModeOn = mouse ? mouse->GetCountdownMode(DeviceSlot) : -1;
    if (device::MouseLink::FailedExchanges() != failed) return MouseDidNotAnswer(CountdownNotChangedText);
    // One enabled counter is enough to want the mode on; it goes off when the last one is
    // disabled.
    bool anyEnabled = false;
    for (int k = 0; k < cd::Counters; ++k)
        if (std::string(Counter(k).enable->Caption) == EnableText) anyEnabled = true;
    switch (cd::CountdownModeChange(anyEnabled, HomePage->CountdownModeOn)) {
        case cd::ModeChange::SwitchOff:
            if (!mouse->SetCountdownMode(DeviceSlot, 0)) return MouseDidNotAnswer(CountdownNotChangedText);
            // Recorded after the mouse has accepted the command, so a failed switch leaves the
            // mode that was read above.
            HomePage->CountdownModeOn = 0;
            HomePage->CountdownDevice = DeviceSlot;
            platform::Sleep(1);
            // clears the display
            if (!mouse->SendDisplayCommand(DeviceSlot, 11)) return MouseDidNotAnswer(CountdownNotChangedText);
            break;
        case cd::ModeChange::SwitchOn:
            if (!mouse->SetCountdownMode(DeviceSlot, 1)) return MouseDidNotAnswer(CountdownNotChangedText);
            HomePage->CountdownModeOn = 1;
            HomePage->CountdownDevice = DeviceSlot;
            break;
        case cd::ModeChange::None: break;
    }
}

// ---- back and hover ----

void TForm8::Image184Click(vcl::TObject*) {
    if (Panel3->Visible) return;
    // Closing stores nothing. A time, text, option or button changed without an Enable click is
    // replaced by the stored value at the next opening, while a picked line and the disabled state
    // are already in HomePage.
    Panel2->Visible = false;
    Panel3->Visible = false;
}

void TForm8::CounterHoverEnter(vcl::TObject* Sender) { CounterHover(Sender, true); }

void TForm8::CounterHoverLeave(vcl::TObject* Sender) { CounterHover(Sender, false); }

void TForm8::CounterHover(vcl::TObject* Sender, bool over) {
    const vcl::TFontStyles style = over ? vcl::fsBold : 0;
    // The arrow belongs to no counter, so it is handled before the lookup.
    if (Sender == Image184) {
        Image184->Picture->LoadFromFile(platform::DevicePicture(over ? "arroww.bmp" : "arrow.bmp"));
        return;
    }
    const int k = CounterOf(Sender);
    if (k >= 0) {
        const CounterControls c = Counter(k);
        // Invert and Flicker show what they do beside the counter.
        auto option = [&](vcl::TLabel* caption, vcl::TImage* illustration, int top) {
            // The caption turns bold even when the pointer is on the check picture.
            caption->Font->Style = style;
            // Placed on entering; leaving just hides it. For the second counter Invert's sample
            // lies at 208 to 236 and Flicker's at 240 to 268, so they would not overlap.
            if (over) illustration->SetBounds(464, top, IllustrationWidth, IllustrationHeight);
            illustration->Visible = over;
        };
        if (Sender == c.invert || Sender == c.invertCheck) {
            option(c.invert, Image189, CounterTops[k]);
            return;
        }
        if (Sender == c.flicker || Sender == c.flickerCheck) {
            option(c.flicker, Image188, CounterTops[k] + 32);
            return;
        }
    }
    static_cast<vcl::TLabel*>(Sender)->Font->Style = style;  // Enable and line captions
}
