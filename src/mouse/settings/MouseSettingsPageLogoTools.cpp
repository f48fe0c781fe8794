// The mouse settings page: the logo editor's drawing on the grid, its pens
// and tools, the import from a picture file, the write into the mouse's
// memory, the preview on the mouse and the export to a bitmap file.
#include <QImage>

#include "controls/BitmapSlider.h"
#include "mouse/settings/MouseSettingsPage.h"
#include "pages/DeviceFailure.h"
#include "platform/Clock.h"
#include "platform/picture/Picture.h"

namespace {

using namespace mouse::logo;
// The page's own Width and Height would hide the logo's inside its members.
constexpr int LogoWidth = mouse::logo::Width, LogoHeight = mouse::logo::Height;

void CopyPicture(vcl::TImage* to, vcl::TImage* from) { to->Picture->Bitmap()->Assign(from->Picture->Bitmap()); }

}  // namespace

// ---- cells and pixels ----

void TMouseSettingsPage::SetLogoPixel(int col, int row, bool lit) {
    PaintLogoCell(col, row, lit);
    WorkingLogo->Picture->Bitmap()->Canvas->SetPixel(col, row, lit ? vcl::clWhite : vcl::clBlack);
    LogoPixels[size_t(PixelIndex(col, row))] = lit ? 1 : 0;
}

void TMouseSettingsPage::ShowLogo(const Pixels& pixels) {
    QImage work(LogoWidth, LogoHeight, QImage::Format_ARGB32);
    for (int y = 0; y < LogoHeight; ++y)
        for (int x = 0; x < LogoWidth; ++x) {
            const bool lit = pixels[size_t(PixelIndex(x, y))] != 0;
            PaintLogoCell(x, y, lit);
            work.setPixel(x, y, lit ? LitColour : DarkColour);
            LogoPixels[size_t(PixelIndex(x, y))] = lit ? 1 : 0;
        }
    WorkingLogo->Picture->Bitmap()->SetImage(work);
}

void TMouseSettingsPage::SetUndoEnabled(bool enabled) {
    UndoButton->Enabled = enabled;
    UndoButton->Picture->LoadFromFile(ModelFolder() + (enabled ? "udw.png" : "udd.png"));
}

// ---- drawing ----

void TMouseSettingsPage::LogoGridSelectCell(vcl::TObject*, int ACol, int ARow, bool&) {
    if (LogoMode == 0) return;
    if (LogoUndoArmed == 1) {
        CopyPicture(UndoLogo, WorkingLogo);
        LogoUndoArmed = 0;
    }
    CellPosition->Caption = "X:" + std::to_string(ACol) + " Y:" + std::to_string(ARow);
    SetLogoPixel(ACol, ARow, LogoPenColour == vcl::clWhite);
    LogoModified = 1;
}

void TMouseSettingsPage::LogoGridMouseUp(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
    if (LogoMode == 0) return;
    LogoUndoArmed = 1;  // the next stroke takes a new undo copy
    SetUndoEnabled(true);
}

// ---- pens and tools ----

void TMouseSettingsPage::DrawPenClick(vcl::TObject*) {
    LogoPenColour = vcl::clWhite;
    DrawPen->Picture->LoadFromFile(ModelFolder() + "white.png");
    ErasePen->Picture->LoadFromFile(ModelFolder() + "gray.PNG");
}

void TMouseSettingsPage::ErasePenClick(vcl::TObject*) {
    LogoPenColour = vcl::clBlack;
    DrawPen->Picture->LoadFromFile(ModelFolder() + "gray.png");
    ErasePen->Picture->LoadFromFile(ModelFolder() + "blackp.PNG");
}

void TMouseSettingsPage::InverseClick(vcl::TObject*) {
    Pixels inverse = LogoPixels;
    for (uint8_t& p : inverse) p = p ? 0 : 1;
    ShowLogo(inverse);
    LogoModified = 1;
}

void TMouseSettingsPage::UndoClick(vcl::TObject*) {
    if (!UndoButton->Enabled) return;
    CopyPicture(WorkingLogo, UndoLogo);
    LogoRedrawTimer->Enabled = true;  // rebuilds LogoPixels and the grid from the picture
    SetUndoEnabled(false);
}

void TMouseSettingsPage::CleanAllClick(vcl::TObject*) {
    CopyPicture(UndoLogo, WorkingLogo);
    SetUndoEnabled(true);
    ShowLogo(Pixels{});
    LogoModified = 1;
}

// The pressed look of INVERSE, UNDO and CLEAN ALL.
void TMouseSettingsPage::LogoButtonDown(vcl::TObject* Sender, vcl::TMouseButton, vcl::TShiftState, int, int) {
    if (Sender == InverseButton) InverseButton->Picture->LoadFromFile(ModelFolder() + "inb.png");
    if (Sender == UndoButton) UndoButton->Picture->LoadFromFile(ModelFolder() + "udb.png");
    if (Sender == CleanAllButton) CleanAllButton->Picture->LoadFromFile(ModelFolder() + "erb.png");
}

void TMouseSettingsPage::LogoButtonUp(vcl::TObject* Sender, vcl::TMouseButton, vcl::TShiftState, int, int) {
    if (Sender == InverseButton) InverseButton->Picture->LoadFromFile(ModelFolder() + "inw.png");
    if (Sender == UndoButton) UndoButton->Picture->LoadFromFile(ModelFolder() + "udd.png");
    if (Sender == CleanAllButton) CleanAllButton->Picture->LoadFromFile(ModelFolder() + "erw.png");
}

// ---- import ----

void TMouseSettingsPage::ImportFromFileClick(vcl::TObject*) {
    // 1. the picture as it was can be had back, even when nothing is chosen
    CopyPicture(UndoLogo, WorkingLogo);
    SetUndoEnabled(true);
    if (!LogoImportDialog->Execute()) return;
    // 2. bitmaps and JPEG pictures, told by the extension whatever its case
    const std::string file = LogoImportDialog->FileName;
    const picture::Format format = picture::FormatOf(file);
    picture::Image chosen;
    if ((format != picture::Format::Bmp && format != picture::Format::Jpeg) || !picture::Load(file, chosen)) {
        vcl::MessageBox(this, "The picture " + file + " could not be read.", "Warning", vcl::MB_OK);
        return;
    }
    // 3.
    picture::Image preview = picture::Stretch(chosen, LogoWidth, LogoHeight);
    preview.hasAlpha = false;  // the colours count, not their transparency
    ImportPreview->Picture->Bitmap()->SetPicture(preview);
    // 4., 5.
    LogoDensity = DefaultDensity;
    LogoDensitySlider->SetValue(DefaultDensity);
    ThresholdImport();
    // 7. the import sub-mode: only the density and DONE act
    WorkingLogo->SetBounds(373, 106, LogoWidth, LogoHeight);
    LogoImporting = true;
    ShowView(View);
}

void TMouseSettingsPage::ThresholdImport() {
    Pixels lit{};
    const QImage& preview = ImportPreview->Picture->Bitmap()->Image();
    for (int y = 0; y < LogoHeight; ++y)
        for (int x = 0; x < LogoWidth; ++x) {
            const uint32_t colour = preview.valid(x, y) ? preview.pixel(x, y) : LitColour;
            lit[size_t(PixelIndex(x, y))] = LitOnImport(colour, LogoDensity) ? 1 : 0;
        }
    ShowLogo(lit);
}

void TMouseSettingsPage::LogoDensitySliderChange(vcl::TObject*) {
    LogoDensity = LogoDensitySlider->GetValue();
    ThresholdImport();
}

void TMouseSettingsPage::DoneClick(vcl::TObject*) {
    WorkingLogo->SetBounds(373, 106, LogoWidth, LogoHeight);
    LogoImporting = false;
    ShowView(View);
    LogoModified = 1;
}

// ---- write, preview, export ----

pages::ActionOutcome TMouseSettingsPage::WriteLogoToDevice() {
    LogoPacked = Pack(LogoPixels);
    if (!LogoAddressKnown()) {
        SayNoLogoAddress();
        return {};
    }
    mouse::MouseDriver* driver = Driver();
    if (!driver) return {};
    TransferProgress->Max = Records;
    TransferProgress->Position = 0;
    TransferProgress->Visible = true;
    const mouse::DeviceOutcome written =
        driver->WriteLogo(LogoAddress, LogoPacked, [this](int b) { TransferProgress->Position = b; });
    if (!written) {
        // The mouse holds part of the new logo, and the editor reads it
        // again when next opened.
        LogoRead = 0;
        TransferProgress->Visible = false;
        return Stopped("It took only part of the logo: please write it again.", written);
    }
    CopyPicture(UndoLogo, WorkingLogo);
    CopyPicture(SavedLogo, WorkingLogo);
    SetUndoEnabled(false);
    TransferProgress->Visible = false;
    LogoModified = 0;
    return {};
}

void TMouseSettingsPage::WriteToMemoryClick(vcl::TObject*) { pages::EndAction(this, WriteLogoToDevice()); }

void TMouseSettingsPage::PreviewClick(vcl::TObject*) {
    if (LogoModified == 1) {
        CopyPicture(UndoLogo, WorkingLogo);
        SetUndoEnabled(false);
        if (!pages::EndAction(this, WriteLogoToDevice())) return;
        if (LogoModified == 1) return;  // no preview of a logo the mouse does not hold
    }
    if (mouse::MouseDriver* driver = Driver())
        if (const mouse::DeviceOutcome shown = driver->ShowLogo(mouse::LogoShown::Preview); !shown)
            pages::EndAction(this, Stopped("It did not show the logo.", shown));
}

void TMouseSettingsPage::ExportToFileClick(vcl::TObject*) {
    if (!LogoExportDialog->Execute()) return;
    const QImage& work = WorkingLogo->Picture->Bitmap()->Image();
    picture::Image logo(LogoWidth, LogoHeight);
    for (int y = 0; y < LogoHeight; ++y)
        for (int x = 0; x < LogoWidth; ++x)
            logo.At(x, y) = work.valid(x, y) && LitOnGrid(work.pixel(x, y)) ? LitColour : DarkColour;
    const std::string file = LogoExportDialog->FileName;
    if (!picture::SaveBmp(file, logo))
        vcl::MessageBox(this, "The logo could not be written to " + file + ".", "Warning", vcl::MB_OK);
}
