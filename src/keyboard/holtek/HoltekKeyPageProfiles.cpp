// The six profiles: their settings block, the tabs that follow each
// profile's colour, switching the keyboard's profile, and the back action.
#include "keyboard/holtek/HoltekKeyPage.h"

#include "pages/DeviceFailure.h"
#include "pages/contracts/HoltekProfilesMark.h"
#include "platform/Clock.h"

namespace hk = keyboard::holtek;

vcl::TImage* THoltekKeyPage::ProfileTab(int p) const {
    vcl::TImage* const tabs[hk::ProfileCount] = {ProfileTab0, ProfileTab1, ProfileTab2,
                                                 ProfileTab3, ProfileTab4, ProfileTab5};
    return p >= 0 && p < hk::ProfileCount ? tabs[p] : nullptr;
}

// The tab set follows the profiles once they were marked changed, outside
// the settings menu.
void THoltekKeyPage::UpdateProfileTabs() {
    const bool menu = View == SettingsMenuView || View == ProfileSettingsView || View == MemoryView;
    if (shell::HoltekProfiles() && shell::HoltekProfiles()->HoltekProfilesMarked() && !menu) {
        ShowEnabledProfileTabs();
        shell::HoltekProfiles()->MarkHoltekProfiles(false);
    }
    DrawProfileTabPictures();
    ShowView(View);
}

void THoltekKeyPage::DrawProfileTabPictures() {
    for (int p = 0; p < hk::ProfileCount; ++p)
        ProfileTab(p)->Picture->LoadFromFile(ModelPicture(hk::TabColour(Profiles[static_cast<size_t>(p)]) + ".bmp"));
    if (ActiveProfile < 0 || ActiveProfile >= hk::ProfileCount) return;
    const std::string colour = hk::TabColour(Profiles[static_cast<size_t>(ActiveProfile)]);
    ProfileTab(ActiveProfile)->Picture->LoadFromFile(ModelPicture(colour + "on.bmp"));
    ProfileSettingsTile->Picture->LoadFromFile(ModelPicture(colour + "1.png"));
}

pages::ActionOutcome THoltekKeyPage::SelectProfile(int p) {
    if (p == ActiveProfile) return {};
    if (const hk::Outcome selected = model_.SelectProfile(p); !selected)
        return Stopped("The profile was not switched.", selected);
    DrawProfileTabPictures();
    return {};
}

void THoltekKeyPage::ProfileTabClick(int p) {
    ClearTileIcons();
    LoadTilePictures();
    // A keyboard that did not take the switch keeps its profile, and so do
    // the tabs and tiles.
    const pages::ActionOutcome switched = SelectProfile(p);
    ShowKeyTiles();
    pages::EndAction(this, switched);
}

void THoltekKeyPage::ProfileTab0Click(vcl::TObject*) { ProfileTabClick(0); }
void THoltekKeyPage::ProfileTab1Click(vcl::TObject*) { ProfileTabClick(1); }
void THoltekKeyPage::ProfileTab2Click(vcl::TObject*) { ProfileTabClick(2); }
void THoltekKeyPage::ProfileTab3Click(vcl::TObject*) { ProfileTabClick(3); }
void THoltekKeyPage::ProfileTab4Click(vcl::TObject*) { ProfileTabClick(4); }
void THoltekKeyPage::ProfileTab5Click(vcl::TObject*) { ProfileTabClick(5); }

// Back and CANCEL: the picker closes to the keys, a sub-page to the
// settings menu (its profile edits dropped); nothing while memory is
// cleaned.
void THoltekKeyPage::BackClick(vcl::TObject*) {
    if (CleanProgress->Visible) return;
    if (PickerPanel->Visible) {
        ShowEnabledProfileTabs();
        LoadTilePictures();
        ShowView(KeysView);
        ShowKeyTiles();
        Invalidate();
        return;
    }
    if (SettingsPanel->Visible) {
        if (SettingsSubPage == 0) {
            EditedProfiles = Profiles;
            ProfileSettingsChanged = false;
        }
        ShowView(SettingsMenuView);
    }
}
