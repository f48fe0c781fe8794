// The page's views and the controls each shows, in one table. The key tiles
// stay under the picker, the settings menu under its sub-pages; the profile
// tabs show on the keys and over the picker opened for a key.
#include "controls/BitmapSlider.h"
#include "keyboard/holtek/HoltekKeyPage.h"

namespace hk = keyboard::holtek;

void THoltekKeyPage::BuildViewTable() {
    using pages::Bit;
    const pages::ViewSet keys = Bit(KeysView), picker = Bit(PickerView), browser = Bit(BrowserView),
                         menu = Bit(SettingsMenuView), profiles = Bit(ProfileSettingsView), memory = Bit(MemoryView);
    const pages::ViewSet underPicker = keys | picker | browser, settings = menu | profiles | memory;
    views_.Add({Background, WebLogo, HomeButton, CloseButton, MinimiseButton, ForumButton, SyncButton, BackButton,
                ModelBanner, ModelCaption, ProfilesTab, SettingsTab, MacroTab},
               pages::EveryView);
    // The path, the login and "Default all" never show; the others are
    // pictures the page only draws from.
    views_.Add({Breadcrumb, LoginCaption, AllProfilesDefaultButton, IconScratch, DropDownPanel}, 0);

    // Tile t shows key TilePage x 9 + t, with its icon and captions.
    for (int t = 0; t < 9; ++t)
        views_.Add({TilePicture(t), TileIcon(t), TileCaption(t), TileSecondCaption(t)}, underPicker,
                   pages::EveryFamily, [this, t] { return TilePage * 9 + t < hk::KeyCount; });
    views_.Add({TilePageDownArrow}, underPicker, pages::EveryFamily, [this] { return TilePage < 2; });
    views_.Add({TilePageUpArrow}, underPicker, pages::EveryFamily, [this] { return TilePage > 0; });
    views_.Add({TileArrowTrack, ProfileDefaultButton}, underPicker);
    views_.Add({SaveFlash}, keys, pages::EveryFamily, [this] { return SaveFlashTimer->Enabled(); });
    for (int p = 0; p < hk::ProfileCount; ++p)
        views_.Add({ProfileTab(p)}, keys | picker, pages::EveryFamily, [this, p] { return profileTabShown_[p]; });

    views_.Add({PickerPanel, PickerBackground, CancelButton, GridUpArrow, GridDownArrow}, picker | browser);
    // The grid tabs stay set inside the closed picker.
    views_.Add({BasicGridTab, KeyMapGridTab, MacroGridTab}, keys | picker);
    views_.Add({SaveButton, DefaultButton}, picker);
    for (vcl::TDrawGrid* grid : {BasicGrid, KeyMapGrid, MacroGrid})
        views_.Add({grid, PartsOf(grid).slider}, picker, pages::EveryFamily,
                   [this, grid] { return shownGrid_ == grid; });
    views_.Add({MacroGrid, MacroSlider}, browser);

    views_.Add({ProfileSettingsTile, MemorySettingsTile, ProfileSettingsCaption, MemorySettingsCaption}, settings);
    views_.Add({SettingsPanel, SettingsBackground, SettingsCancelButton}, profiles | memory);
    for (int p = 0; p < hk::ProfileCount; ++p) {
        vcl::TImage* const panels[hk::ProfileCount] = {Profile0Picture, Profile1Picture, Profile2Picture,
                                                       Profile3Picture, Profile4Picture, Profile5Picture};
        vcl::TLabel* const enables[hk::ProfileCount] = {Profile0EnableCaption, Profile1EnableCaption,
                                                        Profile2EnableCaption, Profile3EnableCaption,
                                                        Profile4EnableCaption, Profile5EnableCaption};
        views_.Add({panels[p], EnablePicture(p), enables[p], LightPicture(p, 0), LightPicture(p, 1),
                    LightPicture(p, 2), LightLabel(p, 0), LightLabel(p, 1), LightLabel(p, 2)},
                   profiles);
        views_.Add({Cover(p)}, profiles, pages::EveryFamily, [this, p] { return !EditedProfiles[size_t(p)].Enabled; });
    }
    views_.Add({SettingsSaveButton, SettingsDefaultButton}, profiles);
    views_.Add({CleanMemoryButton, CleanMemoryHint, CleanMemoryStrip}, memory);
    views_.Add({CleanProgress}, memory, pages::EveryFamily, [this] { return cleaning_; });
}

void THoltekKeyPage::ShowView(HoltekView view) {
    View = view;
    MacroBrowseMode = view == BrowserView;
    if (view != PickerView) shownGrid_ = nullptr;
    SetActiveTab(view == KeysView || view == PickerView ? ProfilesTab : view == BrowserView ? MacroTab : SettingsTab);
    views_.Show(view, 0);
}

// Before the profiles are read every tab stands; the load sets them.
void THoltekKeyPage::ShowEnabledProfileTabs() {
    for (int p = 0; p < hk::ProfileCount; ++p)
        profileTabShown_[p] = !ProfilesRead || Profiles[static_cast<size_t>(p)].Enabled;
}

void THoltekKeyPage::ForgetPicks() {
    shownGrid_ = nullptr;
    MacroBrowseMode = false;
    SelectedKey = 0;
    KeyMapChoice = BasicChoice = MacroChoice = -1;
    KeyMapCurrent = BasicCurrent = MacroCurrent = -1;
    KeyMapSelRow = KeyMapSelCol = BasicSelRow = BasicSelCol = MacroSelRow = MacroSelCol = -1;
}
