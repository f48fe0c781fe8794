// The mouse settings page: the logo editor's drawing on the grid, its pens
// and tools, the import from a picture file, the write into the mouse's
// memory, the preview on the mouse and the export to a bitmap file.
#include <QImage>

#include "controls/BitmapSlider.h"
#include "device/CommandMouseLink.h"
#include "mouse/Unit8.h"
#include "platform/Clock.h"
#include "platform/picture/Picture.h"
#include "shell/app/HomePage.h"

namespace {

using namespace mouse::logo;
// The page's own Width and Height would hide the logo's inside its members.
constexpr int LogoWidth = mouse::logo::Width, LogoHeight = mouse::logo::Height;

void CopyPicture(vcl::TImage* to, vcl::TImage* from) { to->Picture->Bitmap()->Assign(from->Picture->Bitmap()); }

}  // namespace

// ---- cells and pixels ----

void TForm8::SetLogoPixel(int col, int row, bool lit) {
    PaintLogoCell(col, row, lit);
    Image115->Picture->Bitmap()->Canvas->SetPixel(col, row, lit ? vcl::clWhite : vcl::clBlack);
    LogoPixels[size_t(PixelIndex(col, row))] = lit ? 1 : 0;
}

void TForm8::ShowLogo(const Pixels& pixels) {
    QImage work(LogoWidth, LogoHeight, QImage::Format_ARGB32);
    for (int y = 0; y < LogoHeight; ++y)
        for (int x = 0; x < LogoWidth; ++x) {
            const bool lit = pixels[size_t(PixelIndex(x, y))] != 0;
            PaintLogoCell(x, y, lit);
            work.setPixel(x, y, lit ? LitColour : DarkColour);
            LogoPixels[size_t(PixelIndex(x, y))] = lit ? 1 : 0;
        }
    Image115->Picture->Bitmap()->SetImage(work);
}

void TForm8::SetUndoEnabled(bool enabled) {
    Image186->Enabled = enabled;
    Image186->Picture->LoadFromFile(ModelFolder() + (enabled ? "udw.png" : "udd.png"));
}

// ---- drawing ----

void TForm8::DrawGrid1SelectCell(vcl::TObject*, int ACol, int ARow, bool&) {
    if (LogoMode == 0) return;
    if (LogoUndoArmed == 1) {
        CopyPicture(Image1101, Image115);
        LogoUndoArmed = 0;
    }
    Label48->Caption = "X:" + std::to_string(ACol) + " Y:" + std::to_string(ARow);
    SetLogoPixel(ACol, ARow, LogoPenColour == vcl::clWhite);
    LogoModified = 1;
}

void TForm8::DrawGrid1MouseUp(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
    if (LogoMode == 0) return;
    LogoUndoArmed = 1;  // the next stroke takes a new undo copy
    SetUndoEnabled(true);
}

// ---- pens and tools ----

void TForm8::Image165Click(vcl::TObject*) {
    LogoPenColour = vcl::clWhite;
    Image165->Picture->LoadFromFile(ModelFolder() + "white.png");
    Image166->Picture->LoadFromFile(ModelFolder() + "gray.PNG");
}

void TForm8::Image166Click(vcl::TObject*) {
    LogoPenColour = vcl::clBlack;
    Image165->Picture->LoadFromFile(ModelFolder() + "gray.png");
    Image166->Picture->LoadFromFile(ModelFolder() + "blackp.PNG");
}

void TForm8::Image185Click(vcl::TObject*) {
    Pixels inverse = LogoPixels;
    for (uint8_t& p : inverse) p = p ? 0 : 1;
    ShowLogo(inverse);
    LogoModified = 1;
}

void TForm8::Image186Click(vcl::TObject*) {
    if (!Image186->Enabled) return;
    CopyPicture(Image115, Image1101);
    Timer2->Enabled = true;  // rebuilds LogoPixels and the grid from the picture
    SetUndoEnabled(false);
}

void TForm8::Image187Click(vcl::TObject*) {
    CopyPicture(Image1101, Image115);
    SetUndoEnabled(true);
    ShowLogo(Pixels{});
    LogoModified = 1;
}

// The pressed look of INVERSE, UNDO and CLEAN ALL.
void TForm8::LogoButtonDown(vcl::TObject* Sender, vcl::TMouseButton, vcl::TShiftState, int, int) {
    if (Sender == Image185) Image185->Picture->LoadFromFile(ModelFolder() + "inb.png");
    if (Sender == Image186) Image186->Picture->LoadFromFile(ModelFolder() + "udb.png");
    if (Sender == Image187) Image187->Picture->LoadFromFile(ModelFolder() + "erb.png");
}

void TForm8::LogoButtonUp(vcl::TObject* Sender, vcl::TMouseButton, vcl::TShiftState, int, int) {
    if (Sender == Image185) Image185->Picture->LoadFromFile(ModelFolder() + "inw.png");
    if (Sender == Image186) Image186->Picture->LoadFromFile(ModelFolder() + "udd.png");
    if (Sender == Image187) Image187->Picture->LoadFromFile(ModelFolder() + "erw.png");
}

// ---- import ----

void TForm8::Label60Click(vcl::TObject*) {
    // 1. the picture as it was can be had back, even when nothing is chosen
    CopyPicture(Image1101, Image115);
    SetUndoEnabled(true);
    if (!OpenPictureDialog1->Execute()) return;
    // 2. bitmaps and JPEG pictures, told by the extension whatever its case
    const std::string file = OpenPictureDialog1->FileName;
    const picture::Format format = picture::FormatOf(file);
    picture::Image chosen;
    if ((format != picture::Format::Bmp && format != picture::Format::Jpeg) || !picture::Load(file, chosen)) {
        vcl::MessageBox(this, "The picture " + file + " could not be read.", "Warning", vcl::MB_OK);
        return;
    }
    // 3.
    picture::Image preview = picture::Stretch(chosen, LogoWidth, LogoHeight);
    preview.hasAlpha = false;  // the colours count, not their transparency
    Image155->Picture->Bitmap()->SetPicture(preview);
    // 4., 5.
    LogoDensity = DefaultDensity;
    LogoDensitySlider->SetValue(DefaultDensity);
    ThresholdImport();
    // 7. the import sub-mode: only the density and DONE act
    Image115->SetBounds(373, 106, LogoWidth, LogoHeight);
    LogoImporting = true;
    ShowView(View);
}

void TForm8::ThresholdImport() {
    Pixels lit{};
    const QImage& preview = Image155->Picture->Bitmap()->Image();
    for (int y = 0; y < LogoHeight; ++y)
        for (int x = 0; x < LogoWidth; ++x) {
            const uint32_t colour = preview.valid(x, y) ? preview.pixel(x, y) : LitColour;
            lit[size_t(PixelIndex(x, y))] = LitOnImport(colour, LogoDensity) ? 1 : 0;
        }
    ShowLogo(lit);
}

void TForm8::LogoDensitySliderChange(vcl::TObject*) {
    LogoDensity = LogoDensitySlider->GetValue();
    ThresholdImport();
}

void TForm8::Label61Click(vcl::TObject*) {
    Image115->SetBounds(373, 106, LogoWidth, LogoHeight);
    LogoImporting = false;
    ShowView(View);
    LogoModified = 1;
}

// ---- write, preview, export ----

bool TForm8::WriteLogoToDevice() {
    LogoPacked = Pack(LogoPixels);
    if (!LogoAddressKnown()) {
        SayNoLogoAddress();
        return false;
    }
    device::CommandMouseLink* mouse = Mouse();
    if (!mouse) return false;
    ProgressBar1->Max = Records;
    ProgressBar1->Position = 0;
    ProgressBar1->Visible = true;
    for (int b = 0; b < Records; ++b) {
        if (!mouse->Transport.WriteRecordByIndex(DeviceSlot, LogoAddress + RecordSize * b,
                                                 LogoPacked.data() + RecordSize * b)) {
            // The mouse holds part of the new logo, and the editor reads it
            // again when next opened.
            LogoRead = 0;
            MouseDidNotAnswer("It took only part of the logo: please write it again.");
            return false;
        }
        platform::Sleep(WritePauseMs);
        ProgressBar1->Position = b;
    }
    CopyPicture(Image1101, Image115);
    CopyPicture(Image1102, Image115);
    SetUndoEnabled(false);
    ProgressBar1->Visible = false;
    LogoModified = 0;
    return true;
}

void TForm8::Label57Click(vcl::TObject*) { WriteLogoToDevice(); }

void TForm8::Label65Click(vcl::TObject*) {
    if (LogoModified == 1) {
        CopyPicture(Image1101, Image115);
        SetUndoEnabled(false);
        if (!WriteLogoToDevice()) return;  // no preview of a logo the mouse does not hold
    }
    if (device::CommandMouseLink* mouse = Mouse(); mouse && !mouse->PreviewLogo(DeviceSlot))
        MouseDidNotAnswer("It did not show the logo.");
}

void TForm8::Label69Click(vcl::TObject*) {
    if (!SaveDialog2->Execute()) return;
    const QImage& work = Image115->Picture->Bitmap()->Image();
    picture::Image logo(LogoWidth, LogoHeight);
    for (int y = 0; y < LogoHeight; ++y)
        for (int x = 0; x < LogoWidth; ++x)
            logo.At(x, y) = work.valid(x, y) && LitOnGrid(work.pixel(x, y)) ? LitColour : DarkColour;
    const std::string file = SaveDialog2->FileName;
    if (!picture::SaveBmp(file, logo))
        vcl::MessageBox(this, "The logo could not be written to " + file + ".", "Warning", vcl::MB_OK);
}
