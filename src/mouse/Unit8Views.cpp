// The mouse settings page: the tile grid and its sub-pages, and the controls
// each shows, for each model family, in one table. The memory-image models
// show the memory page on tile 5 and the head light on tile 6; the VESPRIL
// the logo editor on tile 5, the memory page on tile 6 and its own tiles 7
// and 8; the other command models the hand on tile 5 and the memory page on
// tile 6. The Cool Down Counter page, its chooser and the ID-connect notice
// lie over the page and come and go with their own routines.
#include "controls/BitmapSlider.h"
#include "controls/HoverImage.h"
#include "mouse/Unit8.h"
#include "mouse/core/MousePageData.h"

namespace {

using pages::Bit;

}  // namespace

void TForm8::BuildViewTable() {
    const pages::ViewSet tiles = Bit(TileView), profiles = Bit(ProfileView), dpi = Bit(DpiView),
                         wheel = Bit(WheelView), rate = Bit(RateView), memory = Bit(MemoryView),
                         headLight = Bit(HeadLightView), logo = Bit(LogoView);
    const pages::ViewSet subPages = profiles | dpi | wheel | rate | memory | headLight | logo;
    const pages::FamilySet image = Bit(mouse::MemoryImageFamily), vespril = Bit(mouse::VesprilFamily),
                           command = Bit(mouse::CommandFamily);

    // The frame, on every view; the model name is only held.
    views_.Add({Image11, Image116, Image114, Image113, Image112, Image1104, Image1105, Image190, Image12, Label62,
                Label102, Label12},
               pages::EveryView);
    views_.Add({Label1}, 0);
    views_.Add({Label31}, profiles | wheel);
    views_.Add({Label32}, profiles | dpi | wheel | rate | headLight);
    views_.Add({Label103, Panel1, Image117}, subPages);

    // The tiles, their names and second lines.
    views_.Add({Image13, Image14, Image15, Image16, Image17, Image18, Label2, Label3, Label4, Label5, Label7, Label13,
                Label14},
               tiles);
    views_.Add({Label6}, tiles, image | command);
    views_.Add({Label15}, tiles, vespril | command);
    views_.Add({Image19, Image110, Label8, Label9}, tiles, vespril);
    views_.Add({Image19, Image110, Image111}, tiles, image);  // empty tiles

    // The profile page: a column per profile, its veil while it is off.
    vcl::TEdit* const names[5] = {Edit1, Edit2, Edit3, Edit4, Edit5};
    vcl::TImage* const veils[5] = {Image118, Image148, Image149, Image150, Image151};
    views_.Add({names[0], names[1], names[2], names[3], names[4]}, profiles, image | command);
    views_.Add({Image120, Image121, Image122, Image123, Image124, Image125, Image127, Image128, Image129, Image130,
                Image126, Image131, Image132, Image133, Image134, Label36, Label37, Label38, Label39, Label40,
                Label41, Label42, Label43, Label44, Label45},
               profiles);
    for (int p = 0; p < 5; ++p)
        views_.Add({veils[p]}, profiles, pages::EveryFamily, [this, p] { return !ProfileEnabled[p]; });
    views_.Add({Label66, Image1103}, profiles, image | vespril);
    auto paletteOpen = [this] { return PaletteOpen == 1; };
    const std::vector<vcl::TImage*> tenEntries = TenColourEntries(), sevenEntries = SevenColourEntries();
    const std::vector<vcl::TControl*> ten(tenEntries.begin(), tenEntries.end());
    std::vector<vcl::TControl*> seven(sevenEntries.begin(), sevenEntries.end());
    seven.push_back(Image157);
    views_.Add(ten, profiles, image | command, paletteOpen);
    views_.Add(seven, profiles, vespril, paletteOpen);

    // The DPI page: a stage's Y slider only while it is not tied to X.
    views_.Add({Label22, Label23, Label24, Label25, Label20, Label21, Label51, Label50, Label53, Label52, Label55,
                Label54, Image119, Image145, Image146, Image147},
               dpi);
    for (int k = 0; k < 4; ++k) {
        views_.Add({DpiSliders[k][0]}, dpi);
        views_.Add({DpiSliders[k][1]}, dpi, pages::EveryFamily, [this, k] { return !DpiLocked[k]; });
    }

    // The wheel: the side scroll on the VESPRIL, the wheel's light on the
    // other command models; the head light of the memory-image models.
    views_.Add({WheelLinesSlider, Label28, Label29}, wheel);
    views_.Add({SideScrollSlider, Label27, Label30}, wheel, vespril);
    views_.Add({WheelLightSlider, Label26}, wheel, command);
    views_.Add({WheelLightSlider, Label26}, headLight, image);

    views_.Add({ReportRateSlider, Label16, Label17}, rate);
    views_.Add(MemoryPageControls(), memory);

    // The logo editor: the default logo, the drawing tools of the
    // customized logo, or an imported picture with its density.
    auto importing = [this] { return LogoImporting; };
    auto drawing = [this] { return LogoMode == 1 && !LogoImporting; };
    views_.Add({DrawGrid1, Image115, Image1100, Label64}, logo, vespril);
    views_.Add({Image156, Image199, Label63}, logo, vespril, [this] { return !LogoImporting; });
    views_.Add({Label60, Image165, Image166, Image185, Image186, Image187, Label57, Label65, Label69, Label48}, logo,
               vespril, drawing);
    views_.Add({Image155, LogoDensitySlider, Label61, Label67}, logo, vespril, importing);
}

void TForm8::ShowView(SettingsView view) {
    View = view;
    views_.Show(view, mouse::FamilyOf(ModelName));
}
