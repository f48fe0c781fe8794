// The mouse settings page: the VESPRIL's Cool Down Counter page (CoolDownPage)
// with its chooser (CounterChooser) for a counter's display line or trigger button.
//
// The page edits the three counters the home page keeps (shell::CoolDownState).
// A change on the page only marks the counter as changed (its Enable caption
// turns yellow and it counts as disabled); an Enable click stores the page's
// values, records them in the settings file and switches the mouse's
// countdown mode to follow whether any counter is enabled. The mouse learns
// nothing else: times, texts, lines and options stay in the program.
#include "controls/HoverImage.h"
#include "mouse/core/CountdownRules.h"
#include "mouse/settings/MouseSettingsPage.h"
#include "mouse/settings/MouseSettingsPageParts.h"
#include "pages/DeviceFailure.h"
#include "pages/contracts/CoolDownState.h"
#include "pages/contracts/DetectedDevices.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/StrToInt.h"
#include "shared/devices/ModelTable.h"
#include "shell/Startup.h"

namespace cd = mouse::countdown;
using settingsparts::Highlight;
using settingsparts::NewPicture;
using settingsparts::NewText;
using settingsparts::PaintFace;

namespace {

constexpr int PageWidth = 620, PageHeight = 675;
// Offsets in the page's pixels. CreateCoolDownPage adds them to each control's place in its block,
// and CounterHover uses them to put an illustration beside the right counter. The time box of
// counter 1, for example, lies at 208 + 48 = 256.
constexpr int CounterTops[cd::Counters] = {0, 208, 424};  // each counter's block on the page
constexpr int IllustrationWidth = 150, IllustrationHeight = 28;
constexpr vcl::TColor ChangedColour = vcl::clYellow;

// Takes the option as an int, as the counters store it: 0 gives the unticked picture, anything
// else the ticked one.
std::string CheckPicture(int on) { return platform::DevicePicture(on ? "hook.png" : "nhook.png"); }

// The button pictures lie in the model's picture folder.
std::string ButtonPicture(const std::string& model, int button) {
    return platform::DevicePicture(model + "\\" + cd::ButtonPicture(button));
}

// Each counter's controls, as members of the page: the one list that the
// page's creation and Counter() read.
struct CounterMembers {
    // Pointers to members, not to controls, so the table can be constexpr and exist before the
    // page does. They are resolved with this->*, and yield a usable control once
    // CreateCoolDownPage has assigned the fields.
    vcl::TLabel* TMouseSettingsPage::*heading;
    vcl::TImage* TMouseSettingsPage::*button;
    vcl::TLabel* TMouseSettingsPage::*timeCaption;
    vcl::TEdit* TMouseSettingsPage::*time;
    vcl::TLabel* TMouseSettingsPage::*seconds;
    vcl::TLabel* TMouseSettingsPage::*textCaption;
    vcl::TEdit* TMouseSettingsPage::*text;
    vcl::TLabel* TMouseSettingsPage::*invert;
    vcl::TImage* TMouseSettingsPage::*invertCheck;
    vcl::TLabel* TMouseSettingsPage::*flicker;
    vcl::TImage* TMouseSettingsPage::*flickerCheck;
    vcl::TLabel* TMouseSettingsPage::*lineCaption;
    vcl::TLabel* TMouseSettingsPage::*lineNumber;
    vcl::TLabel* TMouseSettingsPage::*enable;
    vcl::TImage* TMouseSettingsPage::*marker;
    // A handler and not a control: it is connected during creation and left out of what Counter()
    // returns.
    void (TMouseSettingsPage::*enableClick)(vcl::TObject*);
};

// Entry k must describe counter k, and its values must follow the field order of CounterMembers.
// Many neighbouring fields have the same type, so two swapped entries would still compile and
// would connect the wrong control.
constexpr CounterMembers Members[cd::Counters] = {
    {&TMouseSettingsPage::Counter0Heading, &TMouseSettingsPage::Counter0Button,
     &TMouseSettingsPage::Counter0TimeCaption, &TMouseSettingsPage::Counter0TimeBox,
     &TMouseSettingsPage::Counter0Seconds, &TMouseSettingsPage::Counter0TextCaption,
     &TMouseSettingsPage::Counter0TextBox, &TMouseSettingsPage::Counter0Invert,
     &TMouseSettingsPage::Counter0InvertCheck, &TMouseSettingsPage::Counter0Flicker,
     &TMouseSettingsPage::Counter0FlickerCheck, &TMouseSettingsPage::Counter0LineCaption,
     &TMouseSettingsPage::Counter0LineNumber, &TMouseSettingsPage::Counter0Enable, &TMouseSettingsPage::Counter0Marker,
     &TMouseSettingsPage::Counter0EnableClick},
    {&TMouseSettingsPage::Counter1Heading, &TMouseSettingsPage::Counter1Button,
     &TMouseSettingsPage::Counter1TimeCaption, &TMouseSettingsPage::Counter1TimeBox,
     &TMouseSettingsPage::Counter1Seconds, &TMouseSettingsPage::Counter1TextCaption,
     &TMouseSettingsPage::Counter1TextBox, &TMouseSettingsPage::Counter1Invert,
     &TMouseSettingsPage::Counter1InvertCheck, &TMouseSettingsPage::Counter1Flicker,
     &TMouseSettingsPage::Counter1FlickerCheck, &TMouseSettingsPage::Counter1LineCaption,
     &TMouseSettingsPage::Counter1LineNumber, &TMouseSettingsPage::Counter1Enable, &TMouseSettingsPage::Counter1Marker,
     &TMouseSettingsPage::Counter1EnableClick},
    {&TMouseSettingsPage::Counter2Heading, &TMouseSettingsPage::Counter2Button,
     &TMouseSettingsPage::Counter2TimeCaption, &TMouseSettingsPage::Counter2TimeBox,
     &TMouseSettingsPage::Counter2Seconds, &TMouseSettingsPage::Counter2TextCaption,
     &TMouseSettingsPage::Counter2TextBox, &TMouseSettingsPage::Counter2Invert,
     &TMouseSettingsPage::Counter2InvertCheck, &TMouseSettingsPage::Counter2Flicker,
     &TMouseSettingsPage::Counter2FlickerCheck, &TMouseSettingsPage::Counter2LineCaption,
     &TMouseSettingsPage::Counter2LineNumber, &TMouseSettingsPage::Counter2Enable, &TMouseSettingsPage::Counter2Marker,
     &TMouseSettingsPage::Counter2EnableClick},
};

}  // namespace

// Builds the controls of the page and of the chooser on it, connects their handlers and stores
// them in the page's fields. Counter(), CounterOf() and the list functions below read those
// fields, so this has to run before them. Most captions, the hints and the pictures loaded from
// disk come later, each time CoolDownTileClick opens the page.
void TMouseSettingsPage::CreateCoolDownPage() {
    using namespace vcl;
    CoolDownPage->Color = clBlack;
    CounterChooser->Color = clBlack;
    CounterChooser->Parent = CoolDownPage;  // the chooser lies on the page

    CoolDownBackground = NewPicture(CoolDownPage, 0, 0, PageWidth, PageHeight, false);

    // Both events end in CounterHover, which casts a sender it does not recognise to TLabel. A
    // control given this hover must therefore be a label or have its own branch there.
    auto hover = [this](TControl* c) {
        c->OnMouseEnter = Method(this, &TMouseSettingsPage::CounterHoverEnter);
        c->OnMouseLeave = Method(this, &TMouseSettingsPage::CounterHoverLeave);
    };

    // Makes an edit box with a length limit and a key filter. The filter handler also marks the
    // counter as changed, so typing needs no separate change event.
    auto edit = [this](int x, int y, int w, int length, void (TMouseSettingsPage::*keyPress)(TObject*, char32_t&)) {
        auto* e = new TEdit(CoolDownPage);
        e->SetBounds(x, y, w, 24);
        e->MaxLength = length;
        e->Color = TColor(0x202020);
        e->Font->Color = clWhite;
        e->OnKeyPress = Method(this, keyPress);
        return e;
    };

    // One pass builds one counter's block. The assignments through this->*m.field fill the page's
    // own fields, and the local names beside them are just shorthand for further settings.
    for (int k = 0; k < cd::Counters; ++k) {
        const int y = CounterTops[k];
        const CounterMembers& m = Members[k];
        TLabel* heading = this->*m.heading = NewText(CoolDownPage, 20, y + 10, 420, 28, 18, tlCenter);
        heading->Font->Style = fsBold;

        TImage* button = this->*m.button =
                             NewPicture(CoolDownPage, 20, y + 44, cd::ChooserPicture, cd::ChooserPicture, false);
        button->ShowHint = true;
        button->OnClick = Method(this, &TMouseSettingsPage::ButtonChooserClick);

        this->*m.timeCaption = NewText(CoolDownPage, 190, y + 48, 108, 24, 15, tlCenter);
        this->*m.time = edit(300, y + 48, 60, cd::TimeLength, &TMouseSettingsPage::TimeKeyPress);
        (this->*m.seconds = NewText(CoolDownPage, 366, y + 48, 50, 24, 15, tlCenter))->Caption = "SEC";

        this->*m.textCaption = NewText(CoolDownPage, 190, y + 84, 108, 24, 15, tlCenter);
        this->*m.text = edit(300, y + 84, 170, cd::TextLength, &TMouseSettingsPage::TextKeyPress);

        // Invert and Flicker: a check picture with its caption.
        auto option = [&](TLabel*& caption, TImage*& check, int x, void (TMouseSettingsPage::*click)(TObject*)) {
            // The picture and its caption share one click handler and one hover, so either of them
            // toggles the option. CounterOf later finds the counter from whichever was clicked.
            check = NewPicture(CoolDownPage, x, y + 120, 24, 24, false);
            check->OnClick = Method(this, click);
            hover(check);
            caption = NewText(CoolDownPage, x + 28, y + 120, 110, 24, 15, tlCenter);
            caption->OnClick = Method(this, click);
            hover(caption);
        };
        option(this->*m.invert, this->*m.invertCheck, 190, &TMouseSettingsPage::InvertClick);
        option(this->*m.flicker, this->*m.flickerCheck, 340, &TMouseSettingsPage::FlickerClick);

        TLabel* lineCaption = this->*m.lineCaption = NewText(CoolDownPage, 190, y + 156, 108, 24, 15, tlCenter);
        lineCaption->OnClick = Method(this, &TMouseSettingsPage::LineChooserClick);
        hover(lineCaption);
        TLabel* lineNumber = this->*m.lineNumber = NewText(CoolDownPage, 300, y + 156, 40, 24, 15, tlCenter);
        lineNumber->OnClick = Method(this, &TMouseSettingsPage::LineChooserClick);

        // The enabled marker is a plain dot in the highlight colour.
        TImage* marker = this->*m.marker = NewPicture(CoolDownPage, 444, y + 161, 14, 14, false);
        PaintFace(marker, Highlight, Highlight, "");
        marker->Visible = false;
        TLabel* enable = this->*m.enable = NewText(CoolDownPage, 464, y + 156, 150, 24, 16, tlCenter);
        enable->OnClick = Method(this, m.enableClick);
        hover(enable);

        for (TLabel* hinted : {this->*m.timeCaption, this->*m.textCaption, this->*m.invert, this->*m.lineCaption,
                               this->*m.flicker, enable})
            hinted->ShowHint = true;
    }

    // What Invert and Flicker do to the time-up text, shown beside the
    // counter whose caption the pointer is on.
    InvertIllustration = NewPicture(CoolDownPage, 464, 0, IllustrationWidth, IllustrationHeight, false);
    // One illustration of each kind serves all three counters: its face is painted once here, and
    // CounterHover moves it to the block under the pointer.
    PaintFace(InvertIllustration, clWhite, clBlack, "TIMES UP");
    FlickerIllustration = NewPicture(CoolDownPage, 464, 32, IllustrationWidth, IllustrationHeight, false);
    PaintFace(FlickerIllustration, clBlack, clWhite, "T I M E S  U P");
    InvertIllustration->Visible = false;
    FlickerIllustration->Visible = false;

    auto* back = new THoverImage(CoolDownPage);
    back->SetBounds(8, PageHeight - 27, 19, 19);
    back->Transparent = true;
    back->OnClick = Method(this, &TMouseSettingsPage::CoolDownBackClick);
    hover(back);
    CoolDownBackButton = back;

    // ---- the chooser ----
    ChooserBackground = NewPicture(CounterChooser, 0, 0, 403, 324, false);
    PaintFace(ChooserBackground, TColor(0x202020), clWhite, "");
    ChooserBackground->Visible = false;
    // Addresses of the page's fields, so that the loop can create the labels and assign the fields
    // together. Entry n - 1 belongs to display line n.
    TLabel** lines[cd::DisplayLines] = {&ChooserLine1, &ChooserLine2, &ChooserLine3, &ChooserLine4,
                                        &ChooserLine5, &ChooserLine6, &ChooserLine7};
    for (int n = 1; n <= cd::DisplayLines; ++n) {
        TLabel* line = *lines[n - 1] = NewText(CounterChooser, 0, 12 + 43 * (n - 1), 403, 36, 20, tlCenter);
        line->Caption = "Line  " + std::to_string(n);
        line->Alignment = taCenter;
        line->OnClick = Method(this, &TMouseSettingsPage::LineClick);
        hover(line);
        line->Visible = false;
    }
    // Entry i shows ChooserButtons[i]. The loop below runs over ChooserButtons, so that table must
    // not grow past these nine fields without more being added here and in ChooserPictures().
    TImage** pictures[9] = {&ChooserPicture0, &ChooserPicture1, &ChooserPicture2, &ChooserPicture3, &ChooserPicture4,
                            &ChooserPicture5, &ChooserPicture6, &ChooserPicture7, &ChooserPicture8};
    for (size_t i = 0; i < cd::ChooserButtons.size(); ++i) {
        const cd::ChooserButton& b = cd::ChooserButtons[i];
        TImage* picture = *pictures[i] =
            NewPicture(CounterChooser, b.column * cd::ChooserPitch, b.row * cd::ChooserPitch, cd::ChooserPicture,
                       cd::ChooserPicture, false);
        picture->OnClick = Method(this, &TMouseSettingsPage::ChooserPictureClick);
        picture->Visible = false;
    }
}

// ---- which control belongs to which counter ----

TMouseSettingsPage::CounterControls TMouseSettingsPage::Counter(int k) const {
    // An index out of range falls back to the last counter, so -1 from CounterOf would give the
    // controls of counter 2. Callers that pass on a result of CounterOf check it for a negative
    // value first.
    const CounterMembers& m = Members[k >= 0 && k < cd::Counters ? k : cd::Counters - 1];
    return {this->*m.heading,     this->*m.button,      this->*m.timeCaption, this->*m.time,
            this->*m.seconds,     this->*m.textCaption, this->*m.text,        this->*m.invert,
            this->*m.invertCheck, this->*m.flicker,     this->*m.flickerCheck, this->*m.lineCaption,
            this->*m.lineNumber,  this->*m.enable,      this->*m.marker};
}

// Finds the counter by comparing the control with every control of each counter in turn. Controls
// outside the three blocks, such as the back button and the chooser's lines and pictures, give -1,
// which callers take as no counter.
int TMouseSettingsPage::CounterOf(vcl::TObject* control) const {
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

// The order is the meaning: index i is display line i + 1. LineClick, HighlightCounterLine and
// LineChooserClick all count on it.
std::vector<vcl::TLabel*> TMouseSettingsPage::LineCaptions() const {
    return {ChooserLine1, ChooserLine2, ChooserLine3, ChooserLine4, ChooserLine5, ChooserLine6, ChooserLine7};
}

// Kept in the order of cd::ChooserButtons, because CoolDownTileClick loads picture i for button i
// of that table and ChooserPictureClick turns a clicked index back into a button number.
std::vector<vcl::TImage*> TMouseSettingsPage::ChooserPictures() const {
    return {ChooserPicture0, ChooserPicture1, ChooserPicture2, ChooserPicture3, ChooserPicture4,
            ChooserPicture5, ChooserPicture6, ChooserPicture7, ChooserPicture8};
}

// ---- opening ----

// Tile 7. A missing picture leaves its control empty and the opening goes
// on, so the choosers always find the page filled and PickedButtonPicture
// made.
void TMouseSettingsPage::CoolDownTileClick(vcl::TObject*) {
    using namespace vcl;
    // Opens nothing while the connect notice shows, for a model without a display, or when the
    // shared counter state does not exist. The code below uses that state without checking it
    // again.
    if (IdConnectNotice->Visible || !ModelRow().mouse.display || !shell::CoolDown()) return;
    CoolDownPage->SetBounds(3, 30, PageWidth, PageHeight);
    ShowCoolDownPage(true);
    CoolDownBackground->SetBounds(0, 0, PageWidth, PageHeight);
    CoolDownBackground->Picture->LoadFromFile(platform::DevicePicture("CDbackGround.png"));

    // The nine pictures are loaded at each opening, since their folder depends on the current
    // ModelName.
    const std::vector<TImage*> pictures = ChooserPictures();
    for (size_t i = 0; i < pictures.size(); ++i)
        pictures[i]->Picture->LoadFromFile(ButtonPicture(ModelName, cd::ChooserButtons[i].button));

    platform::IniFile& language = shell::LanguageIni();
    auto text = [&](const char* key) { return language.ReadString("CDcounterFont", key, ""); };
    Counter0Heading->Caption = text("CD1");
    Counter1Heading->Caption = text("CD2");
    Counter2Heading->Caption = text("CD3");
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

    // While this is 1, ResetCounter returns at once, so filling the controls from the stored
    // values cannot mark a counter as changed or switch it off.
    CounterPageFilling = 1;
    for (int k = 0; k < cd::Counters; ++k) {
        const CounterControls c = Counter(k);
        const Struct_CDcounter& stored = shell::CoolDown()->Counter(k);
        const bool enabled = shell::CoolDown()->CounterOn(k) == 1;
        c.marker->Visible = enabled;
        // The caption is also the state that EnableCounter and UpdateCountdownMode compare with
        // EnableText and DisableText. It names the present state, not what a click would do, so it
        // must hold exactly one of these two texts.
        c.enable->Caption = enabled ? EnableText : DisableText;
        c.time->Text = std::to_string(stored.Seconds);
        c.text->Text = stored.Text;
        c.invertCheck->Picture->LoadFromFile(CheckPicture(stored.Invert));
        c.flickerCheck->Picture->LoadFromFile(CheckPicture(stored.Flicker));
        // Working copies: clicks on the page toggle CounterInvert and CounterFlicker, and
        // EnableCounter copies them into the stored counter. Reopening the page loads the stored
        // values over them again.
        CounterInvert[k] = uint8_t(stored.Invert);
        CounterFlicker[k] = uint8_t(stored.Flicker);
        c.lineNumber->Caption = std::to_string(stored.Line);
        c.button->Picture->LoadFromFile(ButtonPicture(ModelName, stored.Button));
        CounterButtons[k] = stored.Button;
    }
    // Sized like the chooser pictures; like the control when its file was missing.
    PickedButtonPicture = std::make_unique<TBitmap>();
    const bool loaded = !ChooserPicture0->Picture->Empty();
    PickedButtonPicture->SetSize(loaded ? int(ChooserPicture0->Picture->Width) : ChooserPicture0->Width,
                                 loaded ? int(ChooserPicture0->Picture->Height) : ChooserPicture0->Height);
    CounterPageFilling = 0;
}

// ---- the changed state ----

void TMouseSettingsPage::ResetCounter(int k) {
    // Accepts the -1 of CounterOf and does nothing, so the key handlers can pass its result
    // straight on.
    if (CounterPageFilling == 1 || k < 0 || k >= cd::Counters) return;
    const CounterControls c = Counter(k);
    c.enable->Font->Color = ChangedColour;
    c.enable->Caption = DisableText;
    c.marker->Visible = false;
    // The shared state is switched off at once, while the settings file keeps its earlier record
    // until the next Enable click. With the caption now DisableText, that click enables the
    // counter and stores the edited values.
    if (shell::CoolDown()) shell::CoolDown()->CounterOn(k) = 0;
}

void TMouseSettingsPage::TimeKeyPress(vcl::TObject* Sender, char32_t& Key) {
    if (CounterChooser->Visible) return;
    // Setting Key to 0 swallows the character before the edit box sees it. The counter is marked
    // as changed for a refused key too.
    if (!cd::TimeKeyAllowed(Key)) Key = 0;
    ResetCounter(CounterOf(Sender));
}

void TMouseSettingsPage::TextKeyPress(vcl::TObject* Sender, char32_t& Key) {
    if (CounterChooser->Visible) return;
    // The same scheme as in TimeKeyPress, with the character rule for the time-up text.
    if (!cd::TextKeyAllowed(Key)) Key = 0;
    ResetCounter(CounterOf(Sender));
}

void TMouseSettingsPage::InvertClick(vcl::TObject* Sender) {
    ToggleOption(Sender, CounterInvert, &CounterControls::invertCheck);
}

void TMouseSettingsPage::FlickerClick(vcl::TObject* Sender) {
    ToggleOption(Sender, CounterFlicker, &CounterControls::flickerCheck);
}

// The shared body of InvertClick and FlickerClick: the caller names the array that holds the
// option and the control that shows it. The array is taken by reference with its length of 3, one
// entry per counter.
void TMouseSettingsPage::ToggleOption(vcl::TObject* Sender, uint8_t (&options)[3],
                                      vcl::TImage* CounterControls::*check) {
    const int k = CounterOf(Sender);
    if (CounterChooser->Visible || k < 0) return;
    // Flips between 0 and 1, so the value must start as one of these. Two clicks restore the
    // option, but the counter stays marked as changed.
    options[k] ^= 1;
    (Counter(k).*check)->Picture->LoadFromFile(CheckPicture(options[k]));
    ResetCounter(k);
}

// ---- the line chooser ----

void TMouseSettingsPage::LineChooserClick(vcl::TObject* Sender) {
    // The label clicked tells the counter. Nothing happens while a chooser is already open, so
    // ChooserMode cannot be changed under an open one.
    const int k = CounterOf(Sender);
    if (CounterChooser->Visible || k < 0 || !shell::CoolDown()) return;
    HighlightCounterLine(shell::CoolDown()->Counter(k).Line);
    CounterChooser->SetBounds(110, 136, 403, 324);
    ShowCounterChooser(true);
    // ChooserMode remembers what the open chooser is for: 0 to 2 is the display line of that
    // counter, 3 to 5 the button of counter ChooserMode - 3. SetCounterLine and SetCounterButton
    // decode it.
    ChooserMode = k;
    ChooserBackground->Visible = true;
    const std::vector<vcl::TLabel*> lines = LineCaptions();
    // The captions were hidden at creation and are hidden again after each choice, so lines that
    // LineOffered refuses simply stay out of sight.
    for (int n = 1; n <= cd::DisplayLines; ++n)
        if (cd::LineOffered(n)) lines[size_t(n - 1)]->Visible = true;
    // Opening the chooser already counts as a change: the counter is off from here on, whichever
    // line is then picked, even the same one.
    ResetCounter(k);
}

void TMouseSettingsPage::HighlightCounterLine(int line) {
    const std::vector<vcl::TLabel*> lines = LineCaptions();
    // All captions go back to white first, so at most one is highlighted. A line outside the
    // display's range, such as 0, leaves none highlighted.
    for (vcl::TLabel* caption : lines) caption->Font->Color = vcl::clWhite;
    if (line >= 1 && line <= cd::DisplayLines) lines[size_t(line - 1)]->Font->Color = ChangedColour;
}

void TMouseSettingsPage::LineClick(vcl::TObject* Sender) {
    const std::vector<vcl::TLabel*> lines = LineCaptions();
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == Sender) SetCounterLine(int(i) + 1);
}

void TMouseSettingsPage::SetCounterLine(int line) {
    // Values 3 to 5 belong to the button chooser and are turned away here, so ChooserMode can
    // index the counters directly below.
    if (ChooserMode < 0 || ChooserMode >= cd::Counters || !shell::CoolDown()) return;
    // The line goes into the shared counter at once, unlike the button, which waits in
    // CounterButtons for the Enable click. The settings file gets both at that click. The caption
    // below must match, because EnableCounter reads the line back from it.
    shell::CoolDown()->Counter(ChooserMode).Line = line;
    Counter(ChooserMode).lineNumber->Caption = std::to_string(line);
    ChooserBackground->Visible = false;
    for (vcl::TLabel* caption : LineCaptions()) caption->Visible = false;
    ShowCounterChooser(false);
    HighlightCounterLine(line);
}

// ---- the button chooser ----

void TMouseSettingsPage::ButtonChooserClick(vcl::TObject* Sender) {
    const int k = CounterOf(Sender);
    if (CounterChooser->Visible || k < 0) return;
    CounterChooser->SetBounds(80, 64, 470, 470);
    ShowCounterChooser(true);
    // Counter 2, for example, gives 5, and SetCounterButton takes the 3 off again. The offset
    // keeps button choices apart from the line choices 0 to 2.
    ChooserMode = 3 + k;
    for (vcl::TImage* picture : ChooserPictures()) picture->Visible = true;
    ResetCounter(k);
    for (vcl::TLabel* caption : LineCaptions()) caption->Visible = false;
}

void TMouseSettingsPage::ChooserPictureClick(vcl::TObject* Sender) {
    const std::vector<vcl::TImage*> pictures = ChooserPictures();
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (pictures[i] != Sender) continue;
        // The drawing has to come before SetCounterButton, which assigns this bitmap to the
        // counter's button picture.
        if (PickedButtonPicture) PickedButtonPicture->Canvas->Draw(0, 0, pictures[i]->Picture->Bitmap());
        SetCounterButton(cd::ChooserButtons[i].button);
    }
}

void TMouseSettingsPage::SetCounterButton(int button) {
    // The chooser is closed before ChooserMode is checked, so it also closes when the mode names
    // no button choice.
    ShowCounterChooser(false);
    for (vcl::TImage* picture : ChooserPictures()) picture->Visible = false;
    const int k = ChooserMode - 3;
    if (k < 0 || k >= cd::Counters) return;
    // Held on the page until EnableCounter copies it into the stored counter. A value of 0 there
    // means that no button was chosen.
    CounterButtons[k] = button;
    if (PickedButtonPicture) Counter(k).button->Picture->Assign(PickedButtonPicture.get());
}

// ---- Enable ----

void TMouseSettingsPage::Counter0EnableClick(vcl::TObject*) { EnableCounter(0); }
void TMouseSettingsPage::Counter1EnableClick(vcl::TObject*) { EnableCounter(1); }
void TMouseSettingsPage::Counter2EnableClick(vcl::TObject*) { EnableCounter(2); }

// Enabling and disabling both store the page's values of the counter, also
// when the mouse's countdown mode could not follow: the counters are the
// program's own. The click ends with what became of the mode.
void TMouseSettingsPage::EnableCounter(int k) {
    using namespace vcl;
    if (CounterChooser->Visible || !shell::CoolDown()) return;
    // Checked before anything changes, so a counter without a button keeps its caption, its state
    // and its stored values.
    if (CounterButtons[k] == 0) {
        MessageBox(this, shell::LanguageIni().ReadString("CDcounterFont", "EnableHint", "Please select a button!"),
                   "Waring", MB_OK);
        return;
    }
    const CounterControls c = Counter(k);
    // The caption decides the direction of the click. An edited counter always shows DisableText
    // after ResetCounter, so the first click after an edit enables it.
    if (std::string(c.enable->Caption) == DisableText) {
        c.marker->Visible = true;
        c.enable->Caption = EnableText;
        shell::CoolDown()->CounterOn(k) = 1;
        c.enable->Font->Color = clWhite;
    } else {
        c.marker->Visible = false;
        c.enable->Caption = DisableText;
        shell::CoolDown()->CounterOn(k) = 0;
    }
    // Must follow the caption change above, because UpdateCountdownMode reads the captions to see
    // whether any counter is enabled. The outcome is kept and reported at the end, after the
    // values are stored.
    const pages::ActionOutcome mode = UpdateCountdownMode();

    Struct_CDcounter& stored = shell::CoolDown()->Counter(k);
    // One call gives both the corrected text for the box and the number to store, so the page and
    // the counter show the same time.
    const cd::Time time = cd::CorrectedTime(c.time->Text);
    c.time->Text = time.field;
    stored.Seconds = time.seconds;
    // The converted text goes into the box first and is stored from there, so both hold the same
    // text.
    c.text->Text = cd::UpperText(c.text->Text);
    stored.Text = c.text->Text;
    c.invertCheck->Picture->LoadFromFile(CheckPicture(CounterInvert[k]));
    stored.Invert = CounterInvert[k];
    c.flickerCheck->Picture->LoadFromFile(CheckPicture(CounterFlicker[k]));
    stored.Flicker = CounterFlicker[k];
    // The caption was written from a number by CoolDownTileClick or SetCounterLine, so it reads
    // back unchanged. Text that is no number would give 0.
    stored.Line = platform::StrToIntDef(std::string(c.lineNumber->Caption), 0);
    stored.Button = CounterButtons[k];

    if (shell::Detected()->SettingsFile()) {
        // A snapshot of the finished values, in the field order of cd::Stored. It is taken after
        // all the assignments above, so the file records what the program now holds. Without a
        // settings file the counter is still changed in memory.
        const cd::Stored record{shell::CoolDown()->CounterOn(k), stored.Seconds, stored.Invert, stored.Flicker,
                                stored.Line,                stored.Text,    stored.Button};
        // All keys of the counter are written inside one Update call, and not with one call per
        // key.
        shell::Detected()->SettingsFile()->Update([&](platform::IniFile& file) {
            for (const cd::KeyValue& key : cd::CounterKeys(k, record))
                file.WriteString(cd::Section, key.first, key.second);
        });
    }
    // Runs after the counter's on state and button are stored, so the mapping is made from the new
    // values.
    shell::CoolDown()->MapCounterButtons();
    pages::EndAction(this, mode);
}

// The mouse's countdown mode follows the Enable captions. The program's
// exit switches it off on the mouse that last had it switched here.
pages::ActionOutcome TMouseSettingsPage::UpdateCountdownMode() {
    if (!shell::CoolDown()) return {};
    mouse::MouseDriver* driver = Driver();
    // Created before the read, so that AnsweredSince can judge the read that follows. A failed
    // read returns before any switch is tried, though the value it gave is already in
    // CountdownMode().
    const mouse::AnswerWatch watch;
    // The mode is read afresh at each click instead of relying on the remembered value; -1 stands
    // for no driver.
    shell::CoolDown()->CountdownMode() = driver ? driver->ReadCountdownMode() : -1;
    if (const pages::ActionOutcome read = AnsweredSince(watch, CountdownNotChangedText); !read) return read;
    // Looks at all three counters, not just the clicked one: disabling one while another is still
    // enabled leaves the mode wanted.
    bool anyEnabled = false;
    for (int k = 0; k < cd::Counters; ++k)
        if (std::string(Counter(k).enable->Caption) == EnableText) anyEnabled = true;
    switch (cd::CountdownModeChange(anyEnabled, shell::CoolDown()->CountdownMode())) {
        case cd::ModeChange::SwitchOff:
            if (const mouse::DeviceOutcome off = driver->SetCountdownMode(false); !off)
                return Stopped(CountdownNotChangedText, off);
            // Recorded after the mouse took the switch and before the display is cleared. If the
            // clearing fails, the outcome is reported as stopped, but the mode is still remembered
            // as off.
            shell::CoolDown()->CountdownMode() = 0;
            shell::CoolDown()->CountdownMouse() = DeviceSlot;
            if (const mouse::DeviceOutcome cleared = driver->ClearDisplay(); !cleared)
                return Stopped(CountdownNotChangedText, cleared);
            break;
        case cd::ModeChange::SwitchOn:
            if (const mouse::DeviceOutcome on = driver->SetCountdownMode(true); !on)
                return Stopped(CountdownNotChangedText, on);
            // Reached when the mouse took the switch. A refused one returns above and leaves the
            // mode that was just read.
            shell::CoolDown()->CountdownMode() = 1;
            shell::CoolDown()->CountdownMouse() = DeviceSlot;
            break;
        case cd::ModeChange::None: break;
    }
    return {};
}

// ---- back and hover ----

void TMouseSettingsPage::CoolDownBackClick(vcl::TObject*) {
    // An open chooser has to be finished first. Leaving just hides the page: edits not stored by
    // an Enable click are replaced at the next opening, but their counters stay switched off.
    if (CounterChooser->Visible) return;
    ShowCoolDownPage(false);
}

void TMouseSettingsPage::CounterHoverEnter(vcl::TObject* Sender) { CounterHover(Sender, true); }

void TMouseSettingsPage::CounterHoverLeave(vcl::TObject* Sender) { CounterHover(Sender, false); }

void TMouseSettingsPage::CounterHover(vcl::TObject* Sender, bool over) {
    const vcl::TFontStyles style = over ? vcl::fsBold : 0;
    // Handled first because the back button is an image and must not reach the label cast at the
    // end.
    if (Sender == CoolDownBackButton) {
        CoolDownBackButton->Picture->LoadFromFile(platform::DevicePicture(over ? "arroww.bmp" : "arrow.bmp"));
        return;
    }
    const int k = CounterOf(Sender);
    if (k >= 0) {
        const CounterControls c = Counter(k);
        // Invert and Flicker show what they do beside the counter.
        auto option = [&](vcl::TLabel* caption, vcl::TImage* illustration, int top) {
            caption->Font->Style = style;
            // The illustration is moved on entering and merely hidden on leaving. For Flicker on
            // counter 1 the top is 208 + 32 = 240, just below the place of the Invert one.
            if (over) illustration->SetBounds(464, top, IllustrationWidth, IllustrationHeight);
            illustration->Visible = over;
        };
        if (Sender == c.invert || Sender == c.invertCheck) {
            option(c.invert, InvertIllustration, CounterTops[k]);
            return;
        }
        if (Sender == c.flicker || Sender == c.flickerCheck) {
            option(c.flicker, FlickerIllustration, CounterTops[k] + 32);
            return;
        }
    }
    // The cast is unchecked. The images with hover, which are the back button and the two check
    // pictures, have returned above, so labels remain. The chooser's lines also arrive here, with
    // k = -1.
    static_cast<vcl::TLabel*>(Sender)->Font->Style = style;  // Enable and line captions
}
