// The six profiles: their settings block, the tabs that follow each
// profile's colour, switching the keyboard's profile, and the back action.
#include "keyboard/holtek/HoltekKeyPage.h"

#include "controls/BitmapSlider.h"
#include "pages/contracts/HoltekProfilesMark.h"
#include "platform/Clock.h"

namespace hk = keyboard::holtek;

namespace {
constexpr vcl::TColor kOrange = vcl::TColor(0x6CEC);

void SetTab(vcl::TLabel* label, bool active) {
    label->Font->Color = active ? kOrange : vcl::clGray;
    label->Font->Style = active ? vcl::TFontStyles{vcl::fsBold} : vcl::TFontStyles{};
}
}  // namespace

vcl::TImage* THoltekKeyPage::ProfileTab(int p) const {
    vcl::TImage* const tabs[hk::ProfileCount] = {ProfileTab0, ProfileTab1, ProfileTab2,
                                                 ProfileTab3, ProfileTab4, ProfileTab5};
    return p >= 0 && p < hk::ProfileCount ? tabs[p] : nullptr;
}

void THoltekKeyPage::UpdateProfileTabs() {
    if (shell::HoltekProfiles() && shell::HoltekProfiles()->HoltekProfilesMarked() && !ProfileSettingsTile->Visible) {
        for (int p = 0; p < hk::ProfileCount; ++p) ProfileTab(p)->Visible = Profiles[static_cast<size_t>(p)].Enabled;
        shell::HoltekProfiles()->MarkHoltekProfiles(false);
    }
    DrawProfileTabPictures();
}

void THoltekKeyPage::DrawProfileTabPictures() {
    for (int p = 0; p < hk::ProfileCount; ++p)
        ProfileTab(p)->Picture->LoadFromFile(ModelPicture(hk::TabColour(Profiles[static_cast<size_t>(p)]) + ".bmp"));
    if (ActiveProfile < 0 || ActiveProfile >= hk::ProfileCount) return;
    const std::string colour = hk::TabColour(Profiles[static_cast<size_t>(ActiveProfile)]);
    ProfileTab(ActiveProfile)->Picture->LoadFromFile(ModelPicture(colour + "on.bmp"));
    ProfileSettingsTile->Picture->LoadFromFile(ModelPicture(colour + "1.png"));
}

bool THoltekKeyPage::SelectProfile(int p) {
    if (p == ActiveProfile) return true;
    if (!model_.SelectProfile(p)) return false;
    DrawProfileTabPictures();
    return true;
}

void THoltekKeyPage::ProfileTabClick(int p) {
    ClearTileIcons();
    LoadTilePictures();
    // A keyboard that did not take the switch keeps its profile, and so do
    // the tabs and tiles.
    const bool switched = SelectProfile(p);
    ShowKeyTiles();
    if (!switched) ShowNoAnswer("The profile was not switched.");
}

void THoltekKeyPage::ProfileTab0Click(vcl::TObject*) { ProfileTabClick(0); }
void THoltekKeyPage::ProfileTab1Click(vcl::TObject*) { ProfileTabClick(1); }
void THoltekKeyPage::ProfileTab2Click(vcl::TObject*) { ProfileTabClick(2); }
void THoltekKeyPage::ProfileTab3Click(vcl::TObject*) { ProfileTabClick(3); }
void THoltekKeyPage::ProfileTab4Click(vcl::TObject*) { ProfileTabClick(4); }
void THoltekKeyPage::ProfileTab5Click(vcl::TObject*) { ProfileTabClick(5); }

void THoltekKeyPage::BackClick(vcl::TObject*) {
    if (CleanProgress->Visible) return;
    if (PickerPanel->Visible) {
        SetTab(ProfilesTab, true);
        SetTab(MacroTab, false);
        SetTab(SettingsTab, false);
        PickerPanel->Visible = false;
        for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{BasicGrid, MacroGrid, KeyMapGrid, KeyMapSlider,
                                                                      BasicSlider, MacroSlider})
            if (c) c->Visible = false;
        for (vcl::TControl* c : {BasicGridTab, MacroGridTab, KeyMapGridTab}) c->Visible = true;
        ProfileDefaultButton->Visible = true;
        AllProfilesDefaultButton->Visible = false;
        ProfileSettingsTile->Visible = false;
        MemorySettingsTile->Visible = false;
        TilePageDownArrow->Visible = true;
        TilePageUpArrow->Visible = true;
        TileArrowTrack->Visible = true;
        for (int t = 0; t < 9; ++t) {
            TilePicture(t)->Visible = true;
            TileIcon(t)->Visible = true;
            TileCaption(t)->Visible = true;
            TileSecondCaption(t)->Visible = true;
        }
        for (int p = 0; p < hk::ProfileCount; ++p) ProfileTab(p)->Visible = Profiles[static_cast<size_t>(p)].Enabled;
        LoadTilePictures();
        ShowKeyTiles();
        Invalidate();
        return;
    }
    if (SettingsPanel->Visible) {
        SettingsPanel->Visible = false;
        if (SettingsSubPage == 0) {
            for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
                     Profile0Picture, Profile1Picture, Profile2Picture, Profile3Picture, Profile4Picture,
                     Profile5Picture, Profile0EnableBox, Profile1EnableBox, Profile2EnableBox, Profile3EnableBox,
                     Profile4EnableBox, Profile5EnableBox, Profile0EnableCaption, Profile1EnableCaption,
                     Profile2EnableCaption, Profile3EnableCaption, Profile4EnableCaption, Profile5EnableCaption})
                c->Visible = false;
            HideLightRows();
            EditedProfiles = Profiles;
        } else if (SettingsSubPage == 1) {
            CleanMemoryButton->Visible = false;
            CleanMemoryHint->Visible = false;
            CleanMemoryStrip->Visible = false;
        }
    }
}
