// The mouse settings page: the VESPRIL's display logo editor. Its controls,
// the opening from tile 5, the logo read from the mouse, the redraws of the
// grid and the choice between the default and the customized logo.
//
// The grid keeps what it shows in logoGrid_, as a window keeps the cells
// painted on its canvas; painting a cell changes that and repaints the
// grid. The working picture WorkingLogo is the picture of record: redraws,
// undo, export and the mode changes start from it.
#include <QImage>
#include <QPainter>

#include "controls/BitmapSlider.h"
#include "controls/HoverImage.h"
#include "mouse/settings/MouseSettingsPage.h"
#include "pages/DeviceFailure.h"
#include "platform/Clock.h"
#include "shell/Startup.h"

namespace {

using namespace mouse::logo;
// The page's own Width and Height would hide the logo's inside its members.
constexpr int LogoWidth = mouse::logo::Width, LogoHeight = mouse::logo::Height;

// With its one pixel line a cell takes 4 pixels, so the grid's 513 by 257 hold 128 by 64 cells and
// one pixel over for the edge. Changing this size means changing the grid's bounds too.
constexpr int CellSize = 3;

// Captions start hidden, as do the pictures from LogoPicture, so nothing of the editor shows while
// the tile grid is up.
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

// Gives the image a bitmap of the full logo size, so that later pixel reads and canvas drawing
// have pixels to work on.
void FillBlack(vcl::TImage* image) {
    QImage black(LogoWidth, LogoHeight, QImage::Format_ARGB32);
    black.fill(Qt::black);
    image->Picture->Bitmap()->SetImage(black);
}

// A position outside the picture reads as dark, so a bitmap smaller than the logo gives a dark
// border.
uint32_t PixelOf(vcl::TImage* image, int x, int y) {
    const QImage& q = image->Picture->Bitmap()->Image();
    return q.valid(x, y) ? q.pixel(x, y) : DarkColour;
}

}  // namespace

// Builds the editor's controls and timers and ties them to their handlers. It must run before
// LoadLogoEditorTexts and OpenLogoEditor, which use these controls without testing them.
void TMouseSettingsPage::CreateLogoEditor() {
    using namespace vcl;
    LogoGrid = new TDrawGrid(SubPage);
    LogoGrid->SetBounds(50, 330, 513, 257);
    LogoGrid->ColCount = LogoWidth;
    LogoGrid->RowCount = LogoHeight;
    LogoGrid->DefaultColWidth = CellSize;
    LogoGrid->DefaultRowHeight = CellSize;
    LogoGrid->GridLineWidth = 1;
    // Leaves the cells to DrawLogoCell.
    LogoGrid->DefaultDrawing = false;
    LogoGrid->Color = clBlack;
    LogoGrid->OnDrawCell = Method(this, &TMouseSettingsPage::DrawLogoCell);
    // Drawing happens through selection: each cell selected takes the pen's colour, and releasing
    // the mouse button ends the stroke for undo.
    LogoGrid->OnSelectCell = Method(this, &TMouseSettingsPage::LogoGridSelectCell);
    LogoGrid->OnMouseUp = Method(this, &TMouseSettingsPage::LogoGridMouseUp);
    LogoGrid->Visible = false;

    // The first two pictures share the left place and the other three the right one. UndoLogo and
    // SavedLogo are not among LogoEditorControls; they serve as stores for copies.
    DefaultLogo = LogoPicture(SubPage, 126, 106, LogoWidth, LogoHeight);
    ImportPreview = LogoPicture(SubPage, 126, 106, LogoWidth, LogoHeight);
    WorkingLogo = LogoPicture(SubPage, 373, 106, LogoWidth, LogoHeight);
    UndoLogo = LogoPicture(SubPage, 373, 106, LogoWidth, LogoHeight);
    SavedLogo = LogoPicture(SubPage, 373, 106, LogoWidth, LogoHeight);
    for (TImage* image : {DefaultLogo, ImportPreview, WorkingLogo, UndoLogo, SavedLogo}) FillBlack(image);

    // Makes a radio picture and its label with one shared click handler, so either can be clicked.
    // The members are passed by reference because they are assigned here.
    auto choice = [&](TLabel*& label, TImage*& radio, int x, void (TMouseSettingsPage::*click)(TObject*)) {
        radio = LogoPicture(SubPage, x, 180, 24, 24);
        radio->OnClick = Method(this, click);
        label = LogoCaption(SubPage, x + 28, 180, 200);
        label->OnClick = Method(this, click);
    };
    choice(DefaultLogoCaption, DefaultLogoRadio, 126, &TMouseSettingsPage::DefaultLogoClick);
    choice(CustomLogoCaption, CustomLogoRadio, 373, &TMouseSettingsPage::CustomLogoClick);

    DensityCaption = LogoCaption(SubPage, 88, 246, 200);
    DoneButton = LogoCaption(SubPage, 545, 265, 70);
    DoneButton->OnClick = Method(this, &TMouseSettingsPage::DoneClick);
    // The commands in one row, each centred in its place, so that a caption
    // turning bold under the pointer keeps clear of its neighbours.
    TLabel** commands[4] = {&ImportFromFileButton, &WriteToMemoryButton, &PreviewButton, &ExportToFileButton};
    // Must keep the order of the commands array, since both are read with the same index.
    void (TMouseSettingsPage::*commandClicks[4])(TObject*) = {
        &TMouseSettingsPage::ImportFromFileClick, &TMouseSettingsPage::WriteToMemoryClick,
        &TMouseSettingsPage::PreviewClick, &TMouseSettingsPage::ExportToFileClick};
    for (int k = 0; k < 4; ++k) {
        // The places join without a gap: command 2 starts at 8 + 302 = 310 and ends at 461, where
        // command 3 starts.
        TLabel* command = *commands[k] = LogoCaption(SubPage, 8 + 151 * k, 226, 151);
        command->Alignment = taCenter;
        command->Font->Height = -14;
        command->OnClick = Method(this, commandClicks[k]);
    }
    for (TLabel* l : {WriteToMemoryButton, ImportFromFileButton, DoneButton, DefaultLogoCaption, CustomLogoCaption,
                      PreviewButton, ExportToFileButton}) {
        l->OnMouseEnter = Method(this, &TMouseSettingsPage::BoldEnter);
        l->OnMouseLeave = Method(this, &TMouseSettingsPage::BoldLeave);
    }
    CellPosition = LogoCaption(SubPage, 50, 590, 200);
    CellPosition->Caption = "X:0 Y:0";

    // The pens and tools beside the grid.
    TImage** tools[5] = {&DrawPen, &ErasePen, &InverseButton, &UndoButton, &CleanAllButton};
    void (TMouseSettingsPage::*clicks[5])(TObject*) = {
        &TMouseSettingsPage::DrawPenClick, &TMouseSettingsPage::ErasePenClick, &TMouseSettingsPage::InverseClick,
        &TMouseSettingsPage::UndoClick, &TMouseSettingsPage::CleanAllClick};
    for (int k = 0; k < 5; ++k) {
        // Tools stand 45 pixels apart and are 40 high, leaving 5 between them: tool 2, INVERSE,
        // starts at 330 + 90 = 420.
        TImage* tool = *tools[k] = LogoPicture(SubPage, 572, 330 + 45 * k, 40, 40);
        tool->OnClick = Method(this, clicks[k]);
        tool->ShowHint = true;
    }
    // The two pens are left out, because their pictures show which pen is chosen and not a press.
    for (TImage* pressed : {InverseButton, UndoButton, CleanAllButton}) {
        pressed->OnMouseDown = Method(this, &TMouseSettingsPage::LogoButtonDown);
        pressed->OnMouseUp = Method(this, &TMouseSettingsPage::LogoButtonUp);
    }

    TransferProgress = new TProgressBar(SubPage);
    TransferProgress->SetBounds(20, 330, 14, 257);
    TransferProgress->Orientation = pbVertical;
    TransferProgress->BarColor = RGB(0, 102, 204);
    TransferProgress->Visible = false;

    // Timers are made stopped. Each of the three tick handlers stops its own timer first, so
    // enabling one means a single delayed run.
    auto timer = [this](unsigned interval, void (TMouseSettingsPage::*tick)(TObject*)) {
        auto* t = new TTimer(this);
        t->Enabled = false;
        t->Interval = interval;
        t->OnTimer = Method(this, tick);
        return t;
    };
    LogoRedrawTimer = timer(200, &TMouseSettingsPage::LogoRedrawTick);
    LogoUnpackTimer = timer(100, &TMouseSettingsPage::LogoUnpackTick);
    LogoLoadTimer = timer(1000, &TMouseSettingsPage::LogoLoadTick);

    LogoImportDialog = new TOpenPictureDialog(this);
    LogoImportDialog->Filter = "Bitmaps (*.bmp)|*.bmp";
    LogoExportDialog = new TSaveDialog(this);
    LogoExportDialog->FileName = "mylogo.bmp";
    LogoExportDialog->DefaultExt = "*.bmp";
    LogoExportDialog->Filter = "Bmp File(*.bmp)|*.bmp";

    OnPaint = Method(this, &TMouseSettingsPage::FormPaint);
}

// Takes captions and hints from the language file by number, with English fallbacks. The pictures
// come from the model's folder, so the model must be known by then.
void TMouseSettingsPage::LoadLogoEditorTexts() {
    platform::IniFile& texts = shell::LanguageIni();
    auto text = [&](const char* key, const char* fallback) { return texts.ReadString("LOGO EDITOR", key, fallback); };
    WriteToMemoryButton->Caption = text("1", "WRITE TO MEMORY");
    DensityCaption->Caption = text("2", "DENSITY");
    DefaultLogoCaption->Caption = text("3", "DEFAULT LOGO");
    CustomLogoCaption->Caption = text("4", "CUSTOMIZED LOGO");
    DoneButton->Caption = text("5", "DONE");
    InverseButton->Hint = text("6", "INVERSE");
    InverseButton->Picture->LoadFromFile(ModelFolder() + "inw.png");
    DrawPen->Hint = text("7", "DRAW");
    DrawPen->Picture->LoadFromFile(ModelFolder() + "gray.PNG");
    ErasePen->Hint = text("8", "ERASE");
    ErasePen->Picture->LoadFromFile(ModelFolder() + "gray.PNG");
    CleanAllButton->Hint = text("9", "CLEAN ALL");
    CleanAllButton->Picture->LoadFromFile(ModelFolder() + "erw.png");
    ImportFromFileButton->Caption = text("10", "IMPORT FROM FILE");
    PreviewButton->Caption = text("11", "PREVIEW 5 SEC");
    ExportToFileButton->Caption = text("12", "EXPORT TO FILE");
    UndoButton->Hint = text("13", "UNDO");
    // This is the picture SetUndoEnabled shows for a disabled UNDO.
    UndoButton->Picture->LoadFromFile(ModelFolder() + "udd.png");
}

// TransferProgress is not in the list: the logo transfers show and hide it themselves.
std::vector<vcl::TControl*> TMouseSettingsPage::LogoEditorControls() const {
    return {LogoGrid,           WorkingLogo,       ImportPreview,       DefaultLogo,          DrawPen,
            ErasePen,           InverseButton,     UndoButton,          CleanAllButton,       DefaultLogoRadio,
            CustomLogoRadio,    CellPosition,      WriteToMemoryButton, ImportFromFileButton, DoneButton,
            DefaultLogoCaption, CustomLogoCaption, PreviewButton,       DensityCaption,       ExportToFileButton,
            LogoDensitySlider};
}

// ---- opening ----

pages::ActionOutcome TMouseSettingsPage::OpenLogoEditor() {
    using vcl::TControl;
    // 1., 2.
    OpenSubPage(ModelFolder() + "bigmem.png", 620, 675);
    BackButton->Enabled = false;  // the first redraw enables it again
    // Clears the pixels but not logoGrid_, which holds the cells of the last opening until a
    // redraw or the unpacking brings it up to date.
    LogoPixels.fill(0);
    // 3.
    for (vcl::TImage* image : {WorkingLogo, UndoLogo, DefaultLogo}) FillBlack(image);
    WorkingLogo->SetBounds(373, 106, LogoWidth, LogoHeight);
    DefaultLogo->SetBounds(126, 106, LogoWidth, LogoHeight);
    // 4.
    vcl::TBitmap welcome;
    // When the file does not load, the default logo stays black.
    if (welcome.LoadFromFile(platform::ExeDir() + "device\\MIRAX-WELCOME.bmp"))
        DefaultLogo->Picture->Bitmap()->Canvas->Draw(0, 0, &welcome);
    // 5.
    mouse::MouseDriver* driver = Driver();
    const mouse::AnswerWatch watch;
    // The mode is 0 for the mouse's own logo, 1 for the customized one and -1 for unknown. At -1
    // both radio clicks do nothing, as each acts only from the opposite mode.
    LogoMode = driver ? driver->ReadLogoMode() : -1;
    // Returns before PageType, the view and the load timer are set, so a failed read of the mode
    // starts no logo transfer.
    if (const pages::ActionOutcome read = AnsweredSince(watch, LogoNotReadText); !read) {
        LogoMode = -1;
        return read;
    }
    const std::string hook = platform::ExeDir() + "Device\\hook.png", nhook = platform::ExeDir() + "Device\\nhook.png";
    if (LogoMode == 0) {
        DefaultLogoRadio->Picture->LoadFromFile(hook);
        CustomLogoRadio->Picture->LoadFromFile(nhook);
        // The default logo is already here and can be drawn now. In mode 1 the grid waits until
        // the customized logo has been fetched.
        LogoRedrawTimer->Enabled = true;
    } else if (LogoMode == 1) {
        DefaultLogoRadio->Picture->LoadFromFile(nhook);
        CustomLogoRadio->Picture->LoadFromFile(hook);
    }
    // 6.
    LogoPenColour = vcl::clWhite;
    PageType = 5;
    LogoImporting = false;
    ShowView(LogoView);
    DrawPen->Picture->LoadFromFile(ModelFolder() + "white.png");
    ErasePen->Picture->LoadFromFile(ModelFolder() + "gray.PNG");
    // The customized logo is fetched in either mode, from LogoLoadTick a second later, once this
    // method has returned and the view has been set.
    LogoLoadTimer->Enabled = true;
    return {};
}

// Looks the address up anew and stores it in LogoAddress, so call it before using that field. A
// negative value means none; 0 is a valid address.
bool TMouseSettingsPage::LogoAddressKnown() {
    LogoAddress = mouse::logo::LogoAddress(shell::LanguageIni(), ModelName);
    return LogoAddress >= 0;
}

void TMouseSettingsPage::SayNoLogoAddress() {
    vcl::MessageBox(this,
                    "This mouse model names no address for its logo: the logo can be drawn, imported and exported, "
                    "but not read from or written to the mouse.",
                    "Warning", vcl::MB_OK);
}

// ---- loading the logo ----

void TMouseSettingsPage::LogoLoadTick(vcl::TObject*) {
    LogoLoadTimer->Enabled = false;
    // SavedLogo already holds this mouse's logo, so the slow transfer is skipped. The redraw then
    // brings the grid, and in mode 1 also LogoPixels, in line with the copy. LoadSettingsPage and
    // a failed write set LogoRead back to 0.
    if (LogoRead == 1) {
        WorkingLogo->Picture->Bitmap()->Assign(SavedLogo->Picture->Bitmap());
        UndoLogo->Picture->Bitmap()->Assign(SavedLogo->Picture->Bitmap());
        LogoRedrawTimer->Enabled = true;
        return;
    }
    pages::EndAction(this, ReadLogoFromDevice());
}

// Fetches the packed logo into LogoPacked and leaves its unpacking to LogoUnpackTick. LogoRead
// stays unset here, so after a failure the next opening tries again.
pages::ActionOutcome TMouseSettingsPage::ReadLogoFromDevice() {
    LogoPacked.fill(0);
    if (!LogoAddressKnown()) {
        // Said once per opening: a later opening reads again.
        SayNoLogoAddress();
        BackButton->Enabled = true;  // nothing to read: the editor is ready as it is
        return {};
    }
    mouse::MouseDriver* driver = Driver();
    if (!driver) return {};
    // The bar counts read requests, which the driver reports through the callback during the
    // transfer.
    TransferProgress->Max = ReadRequests;
    TransferProgress->Position = 0;
    TransferProgress->Visible = true;
    const mouse::DeviceOutcome read =
        driver->ReadLogo(LogoAddress, LogoPacked, [this](int r) { TransferProgress->Position = r; });
    if (!read) return Stopped(LogoNotReadText, read);
    TransferProgress->Visible = false;
    LogoUnpackTimer->Enabled = true;
    return {};
}

// Turns the packed bytes into the forms the editor works with: LogoPixels, the working picture
// and, in mode 1, the grid. Saved and undo copies are taken only after SetImage, since they are
// copied from the working picture.
void TMouseSettingsPage::LogoUnpackTick(vcl::TObject*) {
    LogoUnpackTimer->Enabled = false;
    const Pixels read = Unpack(LogoPacked);
    QImage work(LogoWidth, LogoHeight, QImage::Format_ARGB32);
    for (int x = 0; x < LogoWidth; ++x)
        for (int y = 0; y < LogoHeight; ++y) {
            const bool lit = read[size_t(PixelIndex(x, y))] != 0;
            LogoPixels[size_t(PixelIndex(x, y))] = lit ? 1 : 0;
            work.setPixel(x, y, lit ? LitColour : DarkColour);
            // In mode 0 the grid shows the default logo and must not be painted over; the pixels
            // and the picture are still filled for a later switch.
            if (LogoMode == 1) PaintLogoCell(x, y, lit);
        }
    WorkingLogo->Picture->Bitmap()->SetImage(work);
    LogoRead = 1;
    SavedLogo->Picture->Bitmap()->Assign(WorkingLogo->Picture->Bitmap());
    UndoLogo->Picture->Bitmap()->Assign(WorkingLogo->Picture->Bitmap());
    SetUndoEnabled(false);
    // The way back opens now that the picture, the pixels and both copies agree.
    BackButton->Enabled = true;
}

// ---- redrawing ----

void TMouseSettingsPage::PaintLogoCell(int col, int row, bool lit) {
    uint8_t& shown = logoGrid_[size_t(PixelIndex(col, row))];
    // An unchanged cell asks for no repaint. FormPaint relies on this: it passes every cell
    // through here, and without the early return each paint could call for the next.
    if (shown == (lit ? 1 : 0)) return;
    shown = lit ? 1 : 0;
    LogoGrid->Invalidate();
}

void TMouseSettingsPage::DrawLogoCell(vcl::TObject*, int ACol, int ARow, vcl::TRect Rect, vcl::TGridDrawState) {
    vcl::TCanvas* canvas = LogoGrid->Canvas();
    // The cell's state is ignored, so a selected cell gets no highlight that could be taken for a
    // lit one.
    canvas->Brush->Color = LogoGridCell(ACol, ARow) ? vcl::clWhite : vcl::clBlack;
    canvas->FillRect(Rect);
}

// Redraws the grid from the picture that fits the mode. Outside mode 0 it also rebuilds LogoPixels
// from WorkingLogo, which is how an undo reaches them. In mode 0 LogoPixels is left alone, so the
// customized logo survives while the default one is shown.
void TMouseSettingsPage::LogoRedrawTick(vcl::TObject*) {
    LogoRedrawTimer->Enabled = false;
    for (int y = 0; y < LogoHeight; ++y)
        for (int x = 0; x < LogoWidth; ++x) {
            if (LogoMode != 0) {
                const bool lit = LitOnGrid(PixelOf(WorkingLogo, x, y));
                LogoPixels[size_t(PixelIndex(x, y))] = lit ? 1 : 0;
                PaintLogoCell(x, y, lit);
            } else {
                PaintLogoCell(x, y, LitOnGrid(PixelOf(DefaultLogo, x, y)));
            }
        }
    if (!BackButton->Enabled) BackButton->Enabled = true;
}

// Brings the grid up to date when the form is painted. With INVERSE hidden the work goes to
// LogoRedrawTick, which picks the picture by mode; otherwise the cells come from LogoPixels, which
// must therefore match the working picture.
void TMouseSettingsPage::FormPaint(vcl::TObject*) {
    if (!LogoGrid->Visible) return;
    if (!InverseButton->Visible) {
        // A redraw already waiting is left to run.
        if (!LogoRedrawTimer->Enabled) LogoRedrawTimer->Enabled = true;
        return;
    }
    for (int x = 0; x < LogoWidth; ++x)
        for (int y = 0; y < LogoHeight; ++y) PaintLogoCell(x, y, LogoPixels[size_t(PixelIndex(x, y))] != 0);
}

// ---- choosing the mode ----

void TMouseSettingsPage::DefaultLogoClick(vcl::TObject*) {
    // Acts only from the customized mode, so a second click or an unknown mode sends nothing to
    // the mouse.
    if (LogoMode != 1) return;
    // The mouse is asked first, and a refusal leaves the mode and both radio pictures as they
    // were. Without a driver only the page switches.
    if (mouse::MouseDriver* driver = Driver())
        if (const mouse::DeviceOutcome shown = driver->ShowLogo(mouse::LogoShown::Default); !shown) {
            pages::EndAction(this, Stopped("It did not switch to its own logo.", shown));
            return;
        }
    LogoMode = 0;
    DefaultLogoRadio->Picture->LoadFromFile(platform::ExeDir() + "Device\\hook.png");
    CustomLogoRadio->Picture->LoadFromFile(platform::ExeDir() + "Device\\nhook.png");
    LogoImporting = false;
    ShowView(View);
    // Started after LogoMode has changed, because the tick chooses its picture by the mode.
    // WorkingLogo is not touched, so switching back shows the same drawing.
    LogoRedrawTimer->Enabled = true;
}

void TMouseSettingsPage::CustomLogoClick(vcl::TObject*) {
    // The counterpart of DefaultLogoClick: it acts only from mode 0 and changes the page only
    // after the mouse has agreed.
    if (LogoMode != 0) return;
    if (mouse::MouseDriver* driver = Driver())
        if (const mouse::DeviceOutcome shown = driver->ShowLogo(mouse::LogoShown::Custom); !shown) {
            pages::EndAction(this, Stopped("It did not switch to the logo of your own.", shown));
            return;
        }
    LogoMode = 1;
    DefaultLogoRadio->Picture->LoadFromFile(platform::ExeDir() + "Device\\nhook.png");
    CustomLogoRadio->Picture->LoadFromFile(platform::ExeDir() + "Device\\hook.png");
    ShowView(View);
    // This redraw takes WorkingLogo again and rebuilds LogoPixels from it, so drawing goes on from
    // the customized logo.
    LogoRedrawTimer->Enabled = true;
}
