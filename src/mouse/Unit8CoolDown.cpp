// The mouse settings page: the VESPRIL's Cool Down Counter page (Panel2)
// with its chooser (Panel3) for a counter's display line or trigger button.
//
// The page edits the three counters the home page keeps (TForm7::Countdowns).
// A change on the page only marks the counter as changed (its Enable caption
// turns yellow and it counts as disabled); an Enable click stores the page's
// values, records them in the settings file and switches the mouse's
// countdown mode to follow whether any counter is enabled. The mouse learns
// nothing else: times, texts, lines and options stay in the program.
#include "controls/Image1.h"
#include "device/TVQ_Transmit.h"
#include "mouse/Unit8.h"
#include "mouse/Unit8Parts.h"
#include "mouse/core/CountdownRules.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/StrToInt.h"
#include "shell/Startup.h"
#include "shell/app/Unit7.h"

namespace cd = mouse::countdown;
using form8::Highlight;
using form8::NewPicture;
using form8::NewText;
using form8::PaintFace;

namespace {

constexpr int PageWidth = 620, PageHeight = 675;
constexpr int CounterTops[cd::Counters] = {0, 208, 424};  // each counter's block on the page
constexpr int IllustrationWidth = 150, IllustrationHeight = 28;
constexpr vcl::TColor ChangedColour = vcl::clYellow;

std::string CheckPicture(int on) { return platform::ExeDir() + "Device\\" + (on ? "hook.png" : "nhook.png"); }

std::string ButtonFolder() { return platform::ExeDir() + "Device\\VESPRIL\\"; }

}  // namespace

void TForm8::CreateCoolDownPage() {
    using namespace vcl;
    Panel2->Color = clBlack;
    Panel3->Color = clBlack;
    Panel3->Parent = Panel2;  // the chooser lies on the page

    Image167 = NewPicture(Panel2, 0, 0, PageWidth, PageHeight, false);

    auto hover = [this](TControl* c) {
        c->OnMouseEnter = Method(this, &TForm8::CounterHoverEnter);
        c->OnMouseLeave = Method(this, &TForm8::CounterHoverLeave);
    };

    TLabel** headings[3] = {&Label91, &Label92, &Label93};
    TImage** buttons[3] = {&Image169, &Image172, &Image173};
    TLabel** timeCaptions[3] = {&Label73, &Label78, &Label79};
    TEdit** times[3] = {&Edit14, &Edit15, &Edit16};
    TLabel** seconds[3] = {&Label49, &Label56, &Label58};
    TLabel** textCaptions[3] = {&Label72, &Label80, &Label81};
    TEdit** texts[3] = {&Edit17, &Edit18, &Edit19};
    TLabel** inverts[3] = {&Label71, &Label82, &Label83};
    TImage** invertChecks[3] = {&Image193, &Image195, &Image197};
    TLabel** flickers[3] = {&Label74, &Label85, &Label86};
    TImage** flickerChecks[3] = {&Image194, &Image196, &Image198};
    TLabel** lineCaptions[3] = {&Label70, &Label87, &Label88};
    TLabel** lineNumbers[3] = {&Label84, &Label89, &Label90};
    TLabel** enables[3] = {&Label75, &Label76, &Label77};
    TImage** markers[3] = {&Image171, &Image191, &Image192};
    void (TForm8::*enableClicks[3])(TObject*) = {&TForm8::Label75Click, &TForm8::Label76Click, &TForm8::Label77Click};

    auto edit = [this](int x, int y, int w, int length, void (TForm8::*keyPress)(TObject*, char32_t&)) {
        auto* e = new TEdit(Panel2);
        e->SetBounds(x, y, w, 24);
        e->MaxLength = length;
        e->Color = TColor(0x202020);
        e->Font->Color = clWhite;
        e->OnKeyPress = Method(this, keyPress);
        return e;
    };

    for (int k = 0; k < cd::Counters; ++k) {
        const int y = CounterTops[k];
        TLabel* heading = *headings[k] = NewText(Panel2, 20, y + 10, 420, 28, 18, tlCenter);
        heading->Font->Style = fsBold;

        TImage* button = *buttons[k] = NewPicture(Panel2, 20, y + 44, cd::ChooserPicture, cd::ChooserPicture, false);
        button->ShowHint = true;
        button->OnClick = Method(this, &TForm8::ButtonChooserClick);

        *timeCaptions[k] = NewText(Panel2, 190, y + 48, 108, 24, 15, tlCenter);
        *times[k] = edit(300, y + 48, 60, cd::TimeLength, &TForm8::TimeKeyPress);
        (*seconds[k] = NewText(Panel2, 366, y + 48, 50, 24, 15, tlCenter))->Caption = "SEC";

        *textCaptions[k] = NewText(Panel2, 190, y + 84, 108, 24, 15, tlCenter);
        *texts[k] = edit(300, y + 84, 170, cd::TextLength, &TForm8::TextKeyPress);

        // Invert and Flicker: a check picture with its caption.
        auto option = [&](TLabel** caption, TImage** check, int x, void (TForm8::*click)(TObject*)) {
            *check = NewPicture(Panel2, x, y + 120, 24, 24, false);
            (*check)->OnClick = Method(this, click);
            hover(*check);
            *caption = NewText(Panel2, x + 28, y + 120, 110, 24, 15, tlCenter);
            (*caption)->OnClick = Method(this, click);
            hover(*caption);
        };
        option(inverts[k], invertChecks[k], 190, &TForm8::InvertClick);
        option(flickers[k], flickerChecks[k], 340, &TForm8::FlickerClick);

        TLabel* lineCaption = *lineCaptions[k] = NewText(Panel2, 190, y + 156, 108, 24, 15, tlCenter);
        lineCaption->OnClick = Method(this, &TForm8::LineChooserClick);
        hover(lineCaption);
        TLabel* lineNumber = *lineNumbers[k] = NewText(Panel2, 300, y + 156, 40, 24, 15, tlCenter);
        lineNumber->OnClick = Method(this, &TForm8::LineChooserClick);

        // The enabled marker is a plain dot in the highlight colour.
        TImage* marker = *markers[k] = NewPicture(Panel2, 444, y + 161, 14, 14, false);
        PaintFace(marker, Highlight, Highlight, "");
        marker->Visible = false;
        TLabel* enable = *enables[k] = NewText(Panel2, 464, y + 156, 150, 24, 16, tlCenter);
        enable->OnClick = Method(this, enableClicks[k]);
        hover(enable);

        for (TLabel* hinted : {*timeCaptions[k], *textCaptions[k], *inverts[k], *lineCaptions[k], *flickers[k], enable})
            hinted->ShowHint = true;
    }

    // What Invert and Flicker do to the time-up text, shown beside the
    // counter whose caption the pointer is on.
    Image189 = NewPicture(Panel2, 464, 0, IllustrationWidth, IllustrationHeight, false);
    PaintFace(Image189, clWhite, clBlack, "TIMES UP");
    Image188 = NewPicture(Panel2, 464, 32, IllustrationWidth, IllustrationHeight, false);
    PaintFace(Image188, clBlack, clWhite, "T I M E S  U P");
    Image189->Visible = false;
    Image188->Visible = false;

    auto* back = new TImage1(Panel2);
    back->SetBounds(8, PageHeight - 27, 19, 19);
    back->Transparent = true;
    back->OnClick = Method(this, &TForm8::Image184Click);
    hover(back);
    Image184 = back;

    // ---- the chooser ----
    Image174 = NewPicture(Panel3, 0, 0, 403, 324, false);
    PaintFace(Image174, TColor(0x202020), clWhite, "");
    Image174->Visible = false;
    TLabel** lines[cd::DisplayLines] = {&Label95, &Label96, &Label97, &Label98, &Label99, &Label100, &Label101};
    for (int n = 1; n <= cd::DisplayLines; ++n) {
        TLabel* line = *lines[n - 1] = NewText(Panel3, 0, 12 + 43 * (n - 1), 403, 36, 20, tlCenter);
        line->Caption = "Line  " + std::to_string(n);
        line->Alignment = taCenter;
        line->OnClick = Method(this, &TForm8::LineClick);
        hover(line);
        line->Visible = false;
    }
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
    switch (k) {
        case 0:
            return {Label91, Image169, Label73, Edit14, Label49, Label72, Edit17, Label71,
                    Image193, Label74, Image194, Label70, Label84, Label75, Image171};
        case 1:
            return {Label92, Image172, Label78, Edit15, Label56, Label80, Edit18, Label82,
                    Image195, Label85, Image196, Label87, Label89, Label76, Image191};
        default:
            return {Label93, Image173, Label79, Edit16, Label58, Label81, Edit19, Label83,
                    Image197, Label86, Image198, Label88, Label90, Label77, Image192};
    }
}

int TForm8::CounterOf(vcl::TObject* control) const {
    for (int k = 0; k < cd::Counters; ++k) {
        const CounterControls c = Counter(k);
        const vcl::TObject* mine[] = {c.heading, c.button, c.timeCaption, c.time, c.seconds,
                                      c.textCaption, c.text, c.invert, c.invertCheck, c.flicker,
                                      c.flickerCheck, c.lineCaption, c.lineNumber, c.enable, c.marker};
        for (const vcl::TObject* m : mine)
            if (m == control) return k;
    }
    return -1;
}

std::vector<vcl::TLabel*> TForm8::LineCaptions() const {
    return {Label95, Label96, Label97, Label98, Label99, Label100, Label101};
}

std::vector<vcl::TImage*> TForm8::ChooserPictures() const {
    return {Image175, Image176, Image177, Image178, Image179, Image180, Image181, Image182, Image183};
}

// ---- opening ----

// Tile 7. A missing picture leaves its control empty and the opening goes
// on, so the choosers always find the page filled and PickedButtonPicture
// made.
void TForm8::Image19Click(vcl::TObject*) {
    using namespace vcl;
    if (Panel4->Visible || !Vespril() || !Form7) return;
    Panel2->SetBounds(3, 30, PageWidth, PageHeight);
    Panel2->Visible = true;
    Panel2->BringToFront();
    Image167->SetBounds(0, 0, PageWidth, PageHeight);
    Image167->Picture->LoadFromFile(platform::ExeDir() + "Device\\" + "CDbackGround.png");

    const std::vector<TImage*> pictures = ChooserPictures();
    for (size_t i = 0; i < pictures.size(); ++i)
        pictures[i]->Picture->LoadFromFile(ButtonFolder() + cd::ButtonPicture(cd::ChooserButtons[i].button));

    platform::IniFile& language = shell::LanguageIni();
    auto text = [&](const char* key) { return language.ReadString("CDcounterFont", key, ""); };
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

    CounterPageFilling = 1;
    for (int k = 0; k < cd::Counters; ++k) {
        const CounterControls c = Counter(k);
        const Struct_CDcounter& stored = Form7->Countdowns[k];
        const bool enabled = Form7->CountdownEnabled[k] == 1;
        c.marker->Visible = enabled;
        c.enable->Caption = enabled ? EnableText : DisableText;
        c.time->Text = std::to_string(stored.Seconds);
        c.text->Text = stored.Text;
        c.invertCheck->Picture->LoadFromFile(CheckPicture(stored.Invert));
        c.flickerCheck->Picture->LoadFromFile(CheckPicture(stored.Flicker));
        CounterInvert[k] = uint8_t(stored.Invert);
        CounterFlicker[k] = uint8_t(stored.Flicker);
        c.lineNumber->Caption = std::to_string(stored.Line);
        c.button->Picture->LoadFromFile(ButtonFolder() + cd::ButtonPicture(stored.Button));
        CounterButtons[k] = stored.Button;
    }
    // Sized like the chooser pictures; like the control when its file was missing.
    PickedButtonPicture = std::make_unique<TBitmap>();
    const bool loaded = !Image175->Picture->Empty();
    PickedButtonPicture->SetSize(loaded ? int(Image175->Picture->Width) : Image175->Width,
                                 loaded ? int(Image175->Picture->Height) : Image175->Height);
    CounterPageFilling = 0;
}

// ---- the changed state ----

void TForm8::ResetCounter(int k) {
    if (CounterPageFilling == 1 || k < 0 || k >= cd::Counters) return;
    const CounterControls c = Counter(k);
    c.enable->Font->Color = ChangedColour;
    c.enable->Caption = DisableText;
    c.marker->Visible = false;
    if (Form7) Form7->CountdownEnabled[k] = 0;
}

void TForm8::TimeKeyPress(vcl::TObject* Sender, char32_t& Key) {
    if (Panel3->Visible) return;
    if (!cd::TimeKeyAllowed(Key)) Key = 0;
    ResetCounter(CounterOf(Sender));
}

void TForm8::TextKeyPress(vcl::TObject* Sender, char32_t& Key) {
    if (Panel3->Visible) return;
    if (!cd::TextKeyAllowed(Key)) Key = 0;
    ResetCounter(CounterOf(Sender));
}

void TForm8::InvertClick(vcl::TObject* Sender) {
    const int k = CounterOf(Sender);
    if (Panel3->Visible || k < 0) return;
    CounterInvert[k] ^= 1;
    Counter(k).invertCheck->Picture->LoadFromFile(CheckPicture(CounterInvert[k]));
    ResetCounter(k);
}

void TForm8::FlickerClick(vcl::TObject* Sender) {
    const int k = CounterOf(Sender);
    if (Panel3->Visible || k < 0) return;
    CounterFlicker[k] ^= 1;
    Counter(k).flickerCheck->Picture->LoadFromFile(CheckPicture(CounterFlicker[k]));
    ResetCounter(k);
}

// ---- the line chooser ----

void TForm8::LineChooserClick(vcl::TObject* Sender) {
    const int k = CounterOf(Sender);
    if (Panel3->Visible || k < 0 || !Form7) return;
    HighlightCounterLine(Form7->Countdowns[k].Line);
    Panel3->SetBounds(110, 136, 403, 324);
    Panel3->Visible = true;
    Panel3->BringToFront();
    ChooserMode = k;
    Image174->Visible = true;
    const std::vector<vcl::TLabel*> lines = LineCaptions();
    for (int n = 1; n <= cd::DisplayLines; ++n)
        if (cd::LineOffered(n)) lines[size_t(n - 1)]->Visible = true;
    ResetCounter(k);
}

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
    if (ChooserMode < 0 || ChooserMode >= cd::Counters || !Form7) return;
    Form7->Countdowns[ChooserMode].Line = line;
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
    for (vcl::TLabel* caption : LineCaptions()) caption->Visible = false;
}

void TForm8::ChooserPictureClick(vcl::TObject* Sender) {
    const std::vector<vcl::TImage*> pictures = ChooserPictures();
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (pictures[i] != Sender) continue;
        if (PickedButtonPicture) PickedButtonPicture->Canvas->Draw(0, 0, pictures[i]->Picture->Bitmap());
        SetCounterButton(cd::ChooserButtons[i].button);
    }
}

void TForm8::SetCounterButton(int button) {
    Panel3->Visible = false;
    for (vcl::TImage* picture : ChooserPictures()) picture->Visible = false;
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
    if (Panel3->Visible || !Form7) return;
    if (CounterButtons[k] == 0) {
        MessageBox(this, shell::LanguageIni().ReadString("CDcounterFont", "EnableHint", "Please select a button!"),
                   "Waring", MB_OK);
        return;
    }
    const CounterControls c = Counter(k);
    if (std::string(c.enable->Caption) == DisableText) {
        c.marker->Visible = true;
        c.enable->Caption = EnableText;
        Form7->CountdownEnabled[k] = 1;
        c.enable->Font->Color = clWhite;
    } else {
        c.marker->Visible = false;
        c.enable->Caption = DisableText;
        Form7->CountdownEnabled[k] = 0;
    }
    UpdateCountdownMode();

    Struct_CDcounter& stored = Form7->Countdowns[k];
    const cd::Time time = cd::CorrectedTime(c.time->Text);
    c.time->Text = time.field;
    stored.Seconds = time.seconds;
    c.text->Text = cd::UpperText(c.text->Text);
    stored.Text = c.text->Text;
    c.invertCheck->Picture->LoadFromFile(CheckPicture(CounterInvert[k]));
    stored.Invert = CounterInvert[k];
    c.flickerCheck->Picture->LoadFromFile(CheckPicture(CounterFlicker[k]));
    stored.Flicker = CounterFlicker[k];
    stored.Line = platform::StrToIntDef(std::string(c.lineNumber->Caption), 0);
    stored.Button = CounterButtons[k];

    if (Form7->DeviceSettings) {
        const cd::Stored record{Form7->CountdownEnabled[k], stored.Seconds, stored.Invert, stored.Flicker,
                                stored.Line,                stored.Text,    stored.Button};
        Form7->DeviceSettings->Update([&](platform::IniFile& file) {
            for (const cd::KeyValue& key : cd::CounterKeys(k, record)) file.WriteString(cd::Section, key.first, key.second);
        });
    }
    Form7->MapCountdownButtons();
}

// The mouse's countdown mode follows the Enable captions. The program's
// exit switches it off on the mouse that last had it switched here.
void TForm8::UpdateCountdownMode() {
    if (!Form7) return;
    device::TVQ_Transmit* mouse = Mouse();
    Form7->CountdownModeOn = mouse ? mouse->GetCountdownMode(DeviceSlot) : -1;
    bool anyEnabled = false;
    for (int k = 0; k < cd::Counters; ++k)
        if (std::string(Counter(k).enable->Caption) == EnableText) anyEnabled = true;
    switch (cd::CountdownModeChange(anyEnabled, Form7->CountdownModeOn)) {
        case cd::ModeChange::SwitchOff:
            mouse->SetCountdownMode(DeviceSlot, 0);
            Form7->CountdownModeOn = 0;
            Form7->CountdownDevice = DeviceSlot;
            platform::Sleep(1);
            mouse->SendDisplayCommand(DeviceSlot, 11);  // clears the display
            break;
        case cd::ModeChange::SwitchOn:
            mouse->SetCountdownMode(DeviceSlot, 1);
            Form7->CountdownModeOn = 1;
            Form7->CountdownDevice = DeviceSlot;
            break;
        case cd::ModeChange::None: break;
    }
}

// ---- back and hover ----

void TForm8::Image184Click(vcl::TObject*) {
    if (Panel3->Visible) return;
    Panel2->Visible = false;
    Panel3->Visible = false;
}

void TForm8::CounterHoverEnter(vcl::TObject* Sender) {
    if (Sender == Image184) {
        Image184->Picture->LoadFromFile(platform::ExeDir() + "Device" + "\\arroww.bmp");
        return;
    }
    const int k = CounterOf(Sender);
    if (k >= 0) {
        const CounterControls c = Counter(k);
        if (Sender == c.invert || Sender == c.invertCheck) {
            c.invert->Font->Style = vcl::fsBold;
            Image189->SetBounds(464, CounterTops[k], IllustrationWidth, IllustrationHeight);
            Image189->Visible = true;
            return;
        }
        if (Sender == c.flicker || Sender == c.flickerCheck) {
            c.flicker->Font->Style = vcl::fsBold;
            Image188->SetBounds(464, CounterTops[k] + 32, IllustrationWidth, IllustrationHeight);
            Image188->Visible = true;
            return;
        }
    }
    static_cast<vcl::TLabel*>(Sender)->Font->Style = vcl::fsBold;  // Enable and line captions
}

void TForm8::CounterHoverLeave(vcl::TObject* Sender) {
    if (Sender == Image184) {
        Image184->Picture->LoadFromFile(platform::ExeDir() + "Device" + "\\arrow.bmp");
        return;
    }
    const int k = CounterOf(Sender);
    if (k >= 0) {
        const CounterControls c = Counter(k);
        if (Sender == c.invert || Sender == c.invertCheck) {
            c.invert->Font->Style = 0;
            Image189->Visible = false;
            return;
        }
        if (Sender == c.flicker || Sender == c.flickerCheck) {
            c.flicker->Font->Style = 0;
            Image188->Visible = false;
            return;
        }
    }
    static_cast<vcl::TLabel*>(Sender)->Font->Style = 0;
}
