// The mouse settings page: the tile grid and its sub-pages, and the controls
// each shows, for each model family, in one table. The memory-image models
// show the memory page on tile 5 and the head light on tile 6; a model with
// a display the logo editor on tile 5, the memory page on tile 6 and its own
// tiles 7 and 8; the other command models the hand on tile 5 and the memory page on
// tile 6. The Cool Down Counter page, its chooser and the ID-connect notice
// lie over the page while their own flags say so.
//
// The page's way in and way out: a mouse opens on its tile grid with no
// panel over it, and every route out (CANCEL and back end only the
// sub-page; home, the PROFILES and MACRO tabs, a device change and a
// failure leave the page) closes what the visit opened.
#include "controls/BitmapSlider.h"
#include "controls/HoverImage.h"
#include "mouse/core/MousePageData.h"
#include "mouse/settings/MouseSettingsPage.h"

namespace {

using pages::Bit;

}  // namespace

// ---- the controls of each sub-page ----

std::vector<vcl::TControl*> TMouseSettingsPage::ProfilePageControls() const {
    return {BreathingTick,
            BreathingSwitch,
            Profile0Colour,
            Profile1Colour,
            Profile2Colour,
            Profile3Colour,
            Profile4Colour,
            Profile0Veil,
            Profile1Veil,
            Profile2Veil,
            Profile3Veil,
            Profile4Veil,
            Profile0EnableTick,
            Profile0ColourChangeBack,
            Profile1EnableTick,
            Profile2EnableTick,
            Profile3EnableTick,
            Profile4EnableTick,
            Profile1ColourChangeBack,
            Profile2ColourChangeBack,
            Profile3ColourChangeBack,
            Profile4ColourChangeBack,
            Profile0NameBox,
            Profile1NameBox,
            Profile2NameBox,
            Profile3NameBox,
            Profile4NameBox,
            Profile0ColourChange,
            Profile1ColourChange,
            Profile2ColourChange,
            Profile3ColourChange,
            Profile4ColourChange,
            Profile0EnableCaption,
            Profile1EnableCaption,
            Profile2EnableCaption,
            Profile3EnableCaption,
            Profile4EnableCaption};
}

std::vector<vcl::TControl*> TMouseSettingsPage::DpiPageControls() const {
    std::vector<vcl::TControl*> controls;
    for (auto& pair : DpiSliders)
        for (vcl::TBitmapSlider* s : pair) controls.push_back(s);
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
             Stage0Lock, Stage1Lock, Stage2Lock, Stage3Lock, Stage0Caption, Stage1Caption, Stage2Caption, Stage3Caption,
             Stage0XValue, Stage0YValue, Stage1YValue, Stage1XValue, Stage2YValue, Stage2XValue, Stage3YValue,
             Stage3XValue})
        controls.push_back(c);
    return controls;
}

std::vector<vcl::TControl*> TMouseSettingsPage::WheelPageControls() const {
    return {WheelLinesSlider, SideScrollSlider, WheelLightSlider, LightSliderCaption,
            SideScrollPrompt, WheelPrompt,      WheelLinesValue,  SideScrollValue};
}

std::vector<vcl::TControl*> TMouseSettingsPage::RatePageControls() const {
    return {ReportRateSlider, ReportRateCaption, ReportRateValue};
}

void TMouseSettingsPage::BuildViewTable() {
    const pages::ViewSet tiles = Bit(TileView), profiles = Bit(ProfileView), dpi = Bit(DpiView),
                         wheel = Bit(WheelView), rate = Bit(RateView), memory = Bit(MemoryView),
                         headLight = Bit(HeadLightView), logo = Bit(LogoView);
    const pages::ViewSet subPages = profiles | dpi | wheel | rate | memory | headLight | logo;
    const pages::FamilySet image = Bit(mouse::MemoryImageFamily), display = Bit(mouse::DisplayFamily),
                           command = Bit(mouse::CommandFamily);

    // The frame, on every view; the model name is only held.
    views_.Add({Background, BackButton, HomeButton, MinimiseButton, CloseButton, WebLogo, MouseBanner, ForumButton,
                SyncButton, ProfilesTab, MacroTab, SettingsTab},
               pages::EveryView);
    views_.Add({ModelCaption}, 0);
    views_.Add({SaveButton}, profiles | wheel);
    views_.Add({DefaultButton}, profiles | dpi | wheel | rate | headLight);
    views_.Add({CancelButton, SubPage, SubPageBackground}, subPages);

    // The tiles, their names and second lines.
    views_.Add({ProfileTile, DpiTile, WheelTile, ReportRateTile, Tile5, Tile6, ProfileTileCaption, DpiTileCaption,
                WheelTileCaption, ReportRateTileCaption, Tile6Caption, DpiTileStage, ReportRateTileValue},
               tiles);
    views_.Add({Tile5Caption}, tiles, image | command);
    views_.Add({Tile5SecondLine}, tiles, display | command);
    views_.Add({CoolDownTile, IdConnectTile, CoolDownTileCaption, IdConnectTileCaption}, tiles, display);
    views_.Add({CoolDownTile, IdConnectTile, EmptyTile}, tiles, image);  // empty tiles

    // The profile page: a column per profile, its veil while it is off.
    vcl::TEdit* const names[5] = {Profile0NameBox, Profile1NameBox, Profile2NameBox, Profile3NameBox, Profile4NameBox};
    vcl::TImage* const veils[5] = {Profile0Veil, Profile1Veil, Profile2Veil, Profile3Veil, Profile4Veil};
    views_.Add({names[0], names[1], names[2], names[3], names[4]}, profiles, image | command);
    views_.Add({Profile0Colour,           Profile1Colour,           Profile2Colour,           Profile3Colour,
                Profile4Colour,           Profile0EnableTick,       Profile1EnableTick,       Profile2EnableTick,
                Profile3EnableTick,       Profile4EnableTick,       Profile0ColourChangeBack, Profile1ColourChangeBack,
                Profile2ColourChangeBack, Profile3ColourChangeBack, Profile4ColourChangeBack, Profile0EnableCaption,
                Profile1EnableCaption,    Profile2EnableCaption,    Profile3EnableCaption,    Profile4EnableCaption,
                Profile0ColourChange,     Profile1ColourChange,     Profile2ColourChange,     Profile3ColourChange,
                Profile4ColourChange},
               profiles);
    for (int p = 0; p < 5; ++p)
        views_.Add({veils[p]}, profiles, pages::EveryFamily, [this, p] { return !Model().ProfileEnabled[p]; });
    views_.Add({BreathingSwitch, BreathingTick}, profiles, image | display);
    auto paletteOpen = [this] { return PaletteOpen == 1; };
    const std::vector<vcl::TImage*> tenEntries = TenColourEntries(), sevenEntries = SevenColourEntries();
    const std::vector<vcl::TControl*> ten(tenEntries.begin(), tenEntries.end());
    std::vector<vcl::TControl*> seven(sevenEntries.begin(), sevenEntries.end());
    seven.push_back(SevenColourStrip);
    views_.Add(ten, profiles, image | command, paletteOpen);
    views_.Add(seven, profiles, display, paletteOpen);

    // The DPI page: a stage's Y slider only while it is not tied to X.
    views_.Add({Stage0Caption, Stage1Caption, Stage2Caption, Stage3Caption, Stage0XValue, Stage0YValue, Stage1XValue,
                Stage1YValue, Stage2XValue, Stage2YValue, Stage3XValue, Stage3YValue, Stage0Lock, Stage1Lock,
                Stage2Lock, Stage3Lock},
               dpi);
    for (int k = 0; k < 4; ++k) {
        views_.Add({DpiSliders[k][0]}, dpi);
        views_.Add({DpiSliders[k][1]}, dpi, pages::EveryFamily, [this, k] { return !DpiLocked[k]; });
    }

    // The wheel: the side scroll on a model with a display, the wheel's light
    // on the other command models; the head light of the memory-image models.
    views_.Add({WheelLinesSlider, WheelPrompt, WheelLinesValue}, wheel);
    views_.Add({SideScrollSlider, SideScrollPrompt, SideScrollValue}, wheel, display);
    views_.Add({WheelLightSlider, LightSliderCaption}, wheel, command);
    views_.Add({WheelLightSlider, LightSliderCaption}, headLight, image);

    views_.Add({ReportRateSlider, ReportRateCaption, ReportRateValue}, rate);
    views_.Add(MemoryPageControls(), memory);

    // The logo editor: the default logo, the drawing tools of the
    // customized logo, or an imported picture with its density.
    auto importing = [this] { return LogoImporting; };
    auto drawing = [this] { return LogoMode == 1 && !LogoImporting; };
    views_.Add({LogoGrid, WorkingLogo, CustomLogoRadio, CustomLogoCaption}, logo, display);
    views_.Add({DefaultLogo, DefaultLogoRadio, DefaultLogoCaption}, logo, display, [this] { return !LogoImporting; });
    views_.Add({ImportFromFileButton, DrawPen, ErasePen, InverseButton, UndoButton, CleanAllButton, WriteToMemoryButton,
                PreviewButton, ExportToFileButton, CellPosition},
               logo, display, drawing);
    views_.Add({ImportPreview, LogoDensitySlider, DoneButton, DensityCaption}, logo, display, importing);

    // The display's panels over the page: the notice over the tiles, the Cool
    // Down Counter page (which back leaves open) and its chooser.
    views_.Add({IdConnectNotice}, tiles, display, [this] { return IdConnectNoticeUp; });
    views_.Add({CoolDownPage}, pages::EveryView, display, [this] { return CoolDownOpen; });
    views_.Add({CounterChooser}, pages::EveryView, display, [this] { return CoolDownOpen && ChooserOpen; });
}

void TMouseSettingsPage::ShowView(SettingsView view) {
    View = view;
    views_.Show(view, mouse::FamilyOf(ModelName));
}

void TMouseSettingsPage::ShowCoolDownPage(bool open) {
    CoolDownOpen = open;
    ChooserOpen = false;
    ShowView(View);
    if (open) CoolDownPage->BringToFront();
}

void TMouseSettingsPage::ShowCounterChooser(bool open) {
    ChooserOpen = open;
    ShowView(View);
    if (open) CounterChooser->BringToFront();
}

// ---- the way in and the way out ----

void TMouseSettingsPage::TakeDevice(int slot, const std::string& model) {
    DeviceSlot = slot;
    ModelName = model;
    ShowOpeningView();
}

void TMouseSettingsPage::Leave() {
    for (vcl::TTimer* pending : {LoadTimer, LogoLoadTimer, LogoUnpackTimer, LogoRedrawTimer}) pending->Enabled = false;
    // A memory action or a logo transfer that stopped half way.
    MemoryBusy = 0;
    TransferProgress->Visible = false;
    ShowOpeningView();
    Hide();
}

void TMouseSettingsPage::ShowOpeningView() {
    PageType = 0;
    PaletteOpen = 0;
    PaletteProfile = 99;
    LogoImporting = false;
    // The logo editor holds back until its first redraw, which a way out
    // cancels.
    BackButton->Enabled = true;
    IdConnectNoticeUp = false;
    CoolDownOpen = false;
    ChooserOpen = false;
    ShowView(TileView);
}
