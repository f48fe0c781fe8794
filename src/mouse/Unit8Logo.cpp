// The mouse settings page: the VESPRIL's display logo editor. Its controls,
// the opening from tile 5, the logo read from the mouse, the redraws of the
// grid and the choice between the default and the customized logo.
//
// The grid keeps what it shows in logoGrid_, as a window keeps the cells
// painted on its canvas; painting a cell changes that and repaints the
// grid. The working picture Image115 is the picture of record: redraws,
// undo, export and the mode changes start from it.
#include <QImage>
#include <QPainter>

#include "controls/BitmapSlider.h"
#include "controls/HoverImage.h"
#include "device/CommandMouseLink.h"
#include "mouse/Unit8.h"
#include "platform/Clock.h"
#include "shell/Startup.h"
#include "shell/app/HomePage.h"

namespace {

using namespace mouse::logo;
// The page's own Width and Height would hide the logo's inside its members.
constexpr int LogoWidth = mouse::logo::Width, LogoHeight = mouse::logo::Height;

// With the one pixel grid line a cell takes 3 + 1 = 4 pixels, so the 513 by 257 grid below has
// room for 512 / 4 = 128 columns and 256 / 4 = 64 rows, plus one pixel over. A change here has to
// go together with the grid's bounds.
constexpr int CellSize = 3;

// Captions start hidden, as does the rest of the editor, so nothing shows on the page before the
// logo view is chosen. The negative font height asks for 15 pixels of character height, without
// the leading.
vcl::TLabel* LogoCaption(vcl::TWinControl* parent, int x, int y, int w) {
    auto* label = new vcl::TLabel(parent);
    label->SetBounds(x, y, w, 24);
    label->Transparent = true;
    label->Layout = vcl::tlCenter;
    label->Font->Name = "Tahoma";
    label->Font->Height = -15;
    label->Font->Color = vcl::clWhite;
    label->Visible = false;
    return label;
}

vcl::TImage* LogoPicture(vcl::TWinControl* parent, int x, int y, int w, int h) {
    auto* image = new vcl::TImage(parent);
    image->SetBounds(x, y, w, h);
    image->Visible = false;
    return image;
}

// Replaces the whole bitmap, not just its colours, so the picture has exactly the logo's size
// afterwards whatever it held before.
void FillBlack(vcl::TImage* image) {
    QImage black(LogoWidth, LogoHeight, QImage::Format_ARGB32);
    black.fill(Qt::black);
    image->Picture->Bitmap()->SetImage(black);
}

// A picture smaller than the logo reads as dark to the right of and below its edge, so the redraws
// can walk the full logo area without checking sizes.
uint32_t PixelOf(vcl::TImage* image, int x, int y) {
    const QImage& q = image->Picture->Bitmap()->Image();
    return q.valid(x, y) ? q.pixel(x, y) : DarkColour;
}

}  // namespace

// Builds the controls hidden and the timers stopped. The captions and tool pictures come from
// LoadLogoEditorTexts, the logo itself from OpenLogoEditor; both use the pointers set here, so
// this has to run first.
void TForm8::CreateLogoEditor() {
    using namespace vcl;
    DrawGrid1 = new TDrawGrid(Panel1);
    DrawGrid1->SetBounds(50, 330, 513, 257);
    DrawGrid1->ColCount = LogoWidth;
    DrawGrid1->RowCount = LogoHeight;
    DrawGrid1->DefaultColWidth = CellSize;
    DrawGrid1->DefaultRowHeight = CellSize;
    DrawGrid1->GridLineWidth = 1;
    // Cells get their colour from DrawLogoCell alone; the grid's own drawing would add its
    // background and focus marks.
    DrawGrid1->DefaultDrawing = false;
    DrawGrid1->Color = clBlack;
    DrawGrid1->OnDrawCell = Method(this, &TForm8::DrawLogoCell);
    DrawGrid1->OnSelectCell = Method(this, &TForm8::DrawGrid1SelectCell);
    DrawGrid1->OnMouseUp = Method(this, &TForm8::DrawGrid1MouseUp);
    DrawGrid1->Visible = false;

    Image156 = LogoPicture(Panel1, 126, 106, LogoWidth, LogoHeight);
    // Image155 lies exactly over Image156, and the three pictures after it share one place too.
    // Image1102 keeps the logo as last read from the mouse, and Image1101 receives a copy of it
    // whenever Image115 is loaded from there.
    Image155 = LogoPicture(Panel1, 126, 106, LogoWidth, LogoHeight);
    Image115 = LogoPicture(Panel1, 373, 106, LogoWidth, LogoHeight);
    Image1101 = LogoPicture(Panel1, 373, 106, LogoWidth, LogoHeight);
    Image1102 = LogoPicture(Panel1, 373, 106, LogoWidth, LogoHeight);
    for (TImage* image : {Image156, Image155, Image115, Image1101, Image1102}) FillBlack(image);

    // A radio picture and its caption share one click handler, so either can be clicked. The
    // caption starts 28 pixels further right: 24 for the picture and 4 of gap. The first pair thus
    // ends at 126 + 28 + 200 = 354, clear of the second at 373.
    auto choice = [&](TLabel*& label, TImage*& radio, int x, void (TForm8::*click)(TObject*)) {
        radio = LogoPicture(Panel1, x, 180, 24, 24);
        radio->OnClick = Method(this, click);
        label = LogoCaption(Panel1, x + 28, 180, 200);
        label->OnClick = Method(this, click);
    };
    choice(Label63, Image199, 126, &TForm8::Label63Click);
    choice(Label64, Image1100, 373, &TForm8::Label64Click);

    Label67 = LogoCaption(Panel1, 88, 246, 200);
    Label61 = LogoCaption(Panel1, 545, 265, 70);
    Label61->OnClick = Method(this, &TForm8::Label61Click);
    // The commands in one row, each centred in its place, so that a caption
    // turning bold under the pointer keeps clear of its neighbours.
    TLabel** commands[4] = {&Label60, &Label57, &Label65, &Label69};
    void (TForm8::*commandClicks[4])(TObject*) = {&TForm8::Label60Click, &TForm8::Label57Click,
                                                  &TForm8::Label65Click, &TForm8::Label69Click};
    // Places of 151 pixels start at 8, 159, 310 and 461, and the last ends at 612. The order of
    // the two arrays decides which handler a caption gets, so they must be changed together.
    for (int k = 0; k < 4; ++k) {
        TLabel* command = *commands[k] = LogoCaption(Panel1, 8 + 151 * k, 226, 151);
        command->Alignment = taCenter;
        command->Font->Height = -14;
        command->OnClick = Method(this, commandClicks[k]);
    }
    // Label67 and Label48 are left out: they have no click handler, so they should not react to
    // the pointer.
    for (TLabel* l : {Label57, Label60, Label61, Label63, Label64, Label65, Label69}) {
        l->OnMouseEnter = Method(this, &TForm8::BoldEnter);
        l->OnMouseLeave = Method(this, &TForm8::BoldLeave);
    }
    Label48 = LogoCaption(Panel1, 50, 590, 200);
    Label48->Caption = "X:0 Y:0";

    // The pens and tools beside the grid.
    TImage** tools[5] = {&Image165, &Image166, &Image185, &Image186, &Image187};
    void (TForm8::*clicks[5])(TObject*) = {&TForm8::Image165Click, &TForm8::Image166Click, &TForm8::Image185Click,
                                           &TForm8::Image186Click, &TForm8::Image187Click};
    // Tools sit 45 pixels apart, 40 of picture and 5 of gap: tops at 330, 375, 420, 465 and 510,
    // so the last ends at 550, above the grid's lower edge at 587.
    for (int k = 0; k < 5; ++k) {
        TImage* tool = *tools[k] = LogoPicture(Panel1, 572, 330 + 45 * k, 40, 40);
        tool->OnClick = Method(this, clicks[k]);
        tool->ShowHint = true;
    }
    // These three act once per click and get a pressed look. The two pens, Image165 and Image166,
    // stay chosen instead and show it by their white or gray picture.
    for (TImage* pressed : {Image185, Image186, Image187}) {
        pressed->OnMouseDown = Method(this, &TForm8::LogoButtonDown);
        pressed->OnMouseUp = Method(this, &TForm8::LogoButtonUp);
    }

    ProgressBar1 = new TProgressBar(Panel1);
    ProgressBar1->SetBounds(20, 330, 14, 257);
    ProgressBar1->Orientation = pbVertical;
    ProgressBar1->BarColor = RGB(0, 102, 204);
    ProgressBar1->Visible = false;

    // A timer normally repeats, but the three tick handlers stop their own timer first, which
    // makes each of them a one-time delay started by setting Enabled.
    auto timer = [this](unsigned interval, void (TForm8::*tick)(TObject*)) {
        auto* t = new TTimer(this);
        t->Enabled = false;
        t->Interval = interval;
        t->OnTimer = Method(this, tick);
        return t;
    };
    Timer2 = timer(200, &TForm8::Timer2Timer);
    Timer3 = timer(100, &TForm8::Timer3Timer);
    Timer5 = timer(1000, &TForm8::Timer5Timer);

    OpenPictureDialog1 = new TOpenPictureDialog(this);
    OpenPictureDialog1->Filter = "Bitmaps (*.bmp)|*.bmp";
    SaveDialog2 = new TSaveDialog(this);
    SaveDialog2->FileName = "mylogo.bmp";
    SaveDialog2->DefaultExt = "*.bmp";
    SaveDialog2->Filter = "Bmp File(*.bmp)|*.bmp";

    OnPaint = Method(this, &TForm8::FormPaint);
}

// The second argument of text() is the caption used when the language file lacks the key. Both
// pens get the gray picture here; OpenLogoEditor then marks the drawing pen as the chosen one.
void TForm8::LoadLogoEditorTexts() {
    platform::IniFile& texts = shell::LanguageIni();
    auto text = [&](const char* key, const char* fallback) { return texts.ReadString("LOGO EDITOR", key, fallback); };
    Label57->Caption = text("1", "WRITE TO MEMORY");
    Label67->Caption = text("2", "DENSITY");
    Label63->Caption = text("3", "DEFAULT LOGO");
    Label64->Caption = text("4", "CUSTOMIZED LOGO");
    Label61->Caption = text("5", "DONE");
    Image185->Hint = text("6", "INVERSE");
    Image185->Picture->LoadFromFile(ModelFolder() + "inw.png");
    Image165->Hint = text("7", "DRAW");
    Image165->Picture->LoadFromFile(ModelFolder() + "gray.PNG");
    Image166->Hint = text("8", "ERASE");
    Image166->Picture->LoadFromFile(ModelFolder() + "gray.PNG");
    Image187->Hint = text("9", "CLEAN ALL");
    Image187->Picture->LoadFromFile(ModelFolder() + "erw.png");
    Label60->Caption = text("10", "IMPORT FROM FILE");
    Label65->Caption = text("11", "PREVIEW 5 SEC");
    Label69->Caption = text("12", "EXPORT TO FILE");
    Image186->Hint = text("13", "UNDO");
    Image186->Picture->LoadFromFile(ModelFolder() + "udd.png");
}

// The stored copies Image1101 and Image1102 and the progress bar are not in this list. The
// pointers are taken at the time of the call, so a list made before the controls exist would hold
// none of them.
std::vector<vcl::TControl*> TForm8::LogoEditorControls() const {
    return {DrawGrid1, Image115, Image155, Image156, Image165, Image166,  Image185, Image186,
            Image187,  Image199, Image1100, Label48, Label57,  Label60,  Label61,  Label63,
            Label64,   Label65,  Label67,   Label69, LogoDensitySlider};
}

// ---- opening ----

void TForm8::OpenLogoEditor() {
    using vcl::TControl;
    // 1., 2.
    OpenSubPage(ModelFolder() + "bigmem.png", 620, 675);
    Image116->Enabled = false;  // the first redraw enables it again
    LogoPixels.fill(0);
    // 3.
    for (vcl::TImage* image : {Image115, Image1101, Image156}) FillBlack(image);
    Image115->SetBounds(373, 106, LogoWidth, LogoHeight);
    Image156->SetBounds(126, 106, LogoWidth, LogoHeight);
    // 4.
    vcl::TBitmap welcome;
    // The welcome picture is drawn over the black fill, so if the file can't be loaded the default
    // logo simply stays black.
    if (welcome.LoadFromFile(platform::ExeDir() + "device\\MIRAX-WELCOME.bmp"))
        Image156->Picture->Bitmap()->Canvas->Draw(0, 0, &welcome);
    // 5.
    device::CommandMouseLink* mouse = Mouse();
    // The count of failed exchanges is compared before and after the call, because the returned
    // mode does not tell a failure apart. Without a mouse the count stays the same and the editor
    // opens with mode -1.
    const int failed = device::MouseLink::FailedExchanges();
    LogoMode = mouse ? mouse->GetLogoMode(DeviceSlot) : -1;
    if (device::MouseLink::FailedExchanges() != failed) {
        // With -1 neither Label63Click nor Label64Click does anything, as they ask for mode 1 and
        // mode 0.
        LogoMode = -1;
        MouseDidNotAnswer(LogoNotReadText);
        return;
    }
    const std::string hook = platform::ExeDir() + "Device\\hook.png", nhook = platform::ExeDir() + "Device\\nhook.png";
    // In mode 0 the grid can be filled at once from the default logo in Image156. In mode 1 it has
    // to wait for the customized logo, which Timer5 fetches, so Timer2 is not started here.
    if (LogoMode == 0) {
        Image199->Picture->LoadFromFile(hook);
        Image1100->Picture->LoadFromFile(nhook);
        Timer2->Enabled = true;
    } else if (LogoMode == 1) {
        Image199->Picture->LoadFromFile(nhook);
        Image1100->Picture->LoadFromFile(hook);
    }
    // 6.
    LogoPenColour = vcl::clWhite;
    PageType = 5;
    LogoImporting = false;
    ShowView(LogoView);
    Image165->Picture->LoadFromFile(ModelFolder() + "white.png");
    Image166->Picture->LoadFromFile(ModelFolder() + "gray.PNG");
    // Reading blocks the page with its pauses, so it starts from a timer a second later, which
    // gives the opened view time to appear.
    Timer5->Enabled = true;
}

// Looks the address up afresh for the current ModelName and keeps it in LogoAddress; a negative
// value means the model names none. Call it before using LogoAddress.
bool TForm8::LogoAddressKnown() {
    LogoAddress = mouse::logo::LogoAddress(shell::LanguageIni(), ModelName);
    return LogoAddress >= 0;
}

void TForm8::SayNoLogoAddress() {
    vcl::MessageBox(this,
                    "This mouse model names no address for its logo: the logo can be drawn, imported and exported, "
                    "but not read from or written to the mouse.",
                    "Warning", vcl::MB_OK);
}

// ---- loading the logo ----

void TForm8::Timer5Timer(vcl::TObject*) {
    // After one complete read the logo is taken from Image1102, without asking the mouse again.
    // Copying it into Image115 drops whatever was drawn there since, and Timer2 then brings the
    // grid up to date.
    Timer5->Enabled = false;
    if (LogoRead == 1) {
        Image115->Picture->Bitmap()->Assign(Image1102->Picture->Bitmap());
        Image1101->Picture->Bitmap()->Assign(Image1102->Picture->Bitmap());
        Timer2->Enabled = true;
        return;
    }
    ReadLogoFromDevice();
}

// Fetches the packed logo in ReadRequests pieces and leaves the unpacking to Timer3. When a
// request fails Timer3 is not started and LogoRead stays as it was, so a partial logo does not
// reach the pictures and the next opening reads anew.
void TForm8::ReadLogoFromDevice() {
    LogoPacked.fill(0);
    if (!LogoAddressKnown()) {
        // Said once per opening: a later opening reads again.
        SayNoLogoAddress();
        Image116->Enabled = true;  // nothing to read: the editor is ready as it is
        return;
    }
    device::CommandMouseLink* mouse = Mouse();
    if (!mouse) return;
    ProgressBar1->Max = ReadRequests;
    ProgressBar1->Position = 0;
    ProgressBar1->Visible = true;
    size_t filled = 0;
    for (int r = 0; r < ReadRequests; ++r) {
        uint8_t reply[device::MouseReportSize] = {};
        if (!mouse->Transport.ReadMemoryByIndex(DeviceSlot, LogoAddress + ReadChunk * r, reply)) {
            MouseDidNotAnswer(LogoNotReadText);
            return;
        }
        // The logo's bytes begin at the third byte of a reply. The check on filled drops what the
        // last reply carries beyond the end of LogoPacked.
        for (int i = 0; i < ReadChunk && filled < LogoPacked.size(); ++i) LogoPacked[filled++] = reply[2 + i];
        platform::Sleep(ReadPauseMs);
        ProgressBar1->Position = r;
    }
    ProgressBar1->Visible = false;
    Timer3->Enabled = true;
}

// Spreads the unpacked logo to LogoPixels, the working picture and the stored copies. Setting
// LogoRead makes later openings use the copy in Image1102.
void TForm8::Timer3Timer(vcl::TObject*) {
    Timer3->Enabled = false;
    const Pixels read = Unpack(LogoPacked);
    QImage work(LogoWidth, LogoHeight, QImage::Format_ARGB32);
    for (int x = 0; x < LogoWidth; ++x)
        for (int y = 0; y < LogoHeight; ++y) {
            const bool lit = read[size_t(PixelIndex(x, y))] != 0;
            LogoPixels[size_t(PixelIndex(x, y))] = lit ? 1 : 0;
            work.setPixel(x, y, lit ? LitColour : DarkColour);
            // In mode 0 the grid is showing the default logo, so the customized one is loaded
            // behind it without being painted.
            if (LogoMode == 1) PaintLogoCell(x, y, lit);
        }
    Image115->Picture->Bitmap()->SetImage(work);
    LogoRead = 1;
    Image1102->Picture->Bitmap()->Assign(Image115->Picture->Bitmap());
    Image1101->Picture->Bitmap()->Assign(Image115->Picture->Bitmap());
    SetUndoEnabled(false);
    Image116->Enabled = true;
}

// ---- redrawing ----

void TForm8::PaintLogoCell(int col, int row, bool lit) {
    // An unchanged cell asks for no repaint. That lets FormPaint and Timer2Timer walk the whole
    // logo at little cost, and a second walk over the same picture invalidates nothing.
    uint8_t& shown = logoGrid_[size_t(PixelIndex(col, row))];
    if (shown == (lit ? 1 : 0)) return;
    shown = lit ? 1 : 0;
    DrawGrid1->Invalidate();
}

void TForm8::DrawLogoCell(vcl::TObject*, int ACol, int ARow, vcl::TRect Rect, vcl::TGridDrawState) {
    vcl::TCanvas* canvas = DrawGrid1->Canvas();
    canvas->Brush->Color = LogoGridCell(ACol, ARow) ? vcl::clWhite : vcl::clBlack;
    canvas->FillRect(Rect);
}

// Outside mode 0 the working picture is the source, and LogoPixels is rebuilt from it along with
// the grid. In mode 0 the grid shows Image156 and LogoPixels is left alone, so the default logo
// does not overwrite the user's.
void TForm8::Timer2Timer(vcl::TObject*) {
    Timer2->Enabled = false;
    for (int y = 0; y < LogoHeight; ++y)
        for (int x = 0; x < LogoWidth; ++x) {
            if (LogoMode != 0) {
                const bool lit = LitOnGrid(PixelOf(Image115, x, y));
                LogoPixels[size_t(PixelIndex(x, y))] = lit ? 1 : 0;
                PaintLogoCell(x, y, lit);
            } else {
                PaintLogoCell(x, y, LitOnGrid(PixelOf(Image156, x, y)));
            }
        }
    if (!Image116->Enabled) Image116->Enabled = true;
}

// While the tools are hidden LogoPixels need not match what the grid shows, so the redraw is left
// to Timer2, which picks the source by mode. With the tools visible the grid is matched to
// LogoPixels directly.
void TForm8::FormPaint(vcl::TObject*) {
    if (!DrawGrid1->Visible) return;
    if (!Image185->Visible) {
        if (!Timer2->Enabled) Timer2->Enabled = true;
        return;
    }
    for (int x = 0; x < LogoWidth; ++x)
        for (int y = 0; y < LogoHeight; ++y) PaintLogoCell(x, y, LogoPixels[size_t(PixelIndex(x, y))] != 0);
}

// ---- choosing the mode ----

void TForm8::Label63Click(vcl::TObject*) {
    // Acts in mode 1 alone, so a click on the choice already made, or with the mode unknown, sends
    // nothing to the mouse.
    if (LogoMode != 1) return;
    // The mouse is asked before anything on the page changes, so a refusal leaves mode and radio
    // pictures as they were. With no mouse the page switches by itself.
    if (device::CommandMouseLink* mouse = Mouse(); mouse && !mouse->ShowDefaultLogo(DeviceSlot)) {
        MouseDidNotAnswer("It did not switch to its own logo.");
        return;
    }
    // The mode has to be set before Timer2 ticks, since the redraw picks its picture by it:
    // Image156 from here on.
    LogoMode = 0;
    Image199->Picture->LoadFromFile(platform::ExeDir() + "Device\\hook.png");
    Image1100->Picture->LoadFromFile(platform::ExeDir() + "Device\\nhook.png");
    LogoImporting = false;
    ShowView(View);
    Timer2->Enabled = true;
}

void TForm8::Label64Click(vcl::TObject*) {
    // The counterpart of Label63Click, from mode 0 to 1. The redraw it starts takes the grid and
    // LogoPixels from Image115, so the customized logo comes back as the working picture holds it.
    if (LogoMode != 0) return;
    if (device::CommandMouseLink* mouse = Mouse(); mouse && !mouse->ShowCustomLogo(DeviceSlot)) {
        MouseDidNotAnswer("It did not switch to the logo of your own.");
        return;
    }
    LogoMode = 1;
    Image199->Picture->LoadFromFile(platform::ExeDir() + "Device\\nhook.png");
    Image1100->Picture->LoadFromFile(platform::ExeDir() + "Device\\hook.png");
    ShowView(View);
    Timer2->Enabled = true;
}
