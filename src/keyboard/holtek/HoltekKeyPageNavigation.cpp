// The page's tabs (PROFILES, MACRO, SETTINGS), its web buttons and the hover
// looks of its buttons and labels.
#include "controls/BitmapSlider.h"
#include "keyboard/holtek/HoltekKeyPage.h"
#include "pages/CaptionHover.h"
#include "shell/Startup.h"
#include "shell/app/WebAddress.h"

namespace hk = keyboard::holtek;

namespace {
constexpr vcl::TColor kOrange = vcl::TColor(0x6CEC);

void Look(vcl::TLabel* label, bool active) {
    label->Font->Color = active ? kOrange : vcl::clGray;
    label->Font->Style = active ? vcl::TFontStyles{vcl::fsBold} : vcl::TFontStyles{};
}
}  // namespace

void THoltekKeyPage::SetActiveTab(vcl::TLabel* tab) {
    for (vcl::TLabel* l : {ProfilesTab, MacroTab, SettingsTab}) Look(l, l == tab);
}

void THoltekKeyPage::ProfilesTabClick(vcl::TObject*) {
    if (CleanProgress->Visible) return;
    if (PickerPanel->Visible) {
        SetActiveTab(ProfilesTab);
        PickerPanel->Visible = false;
    }
    if (SettingsPanel->Visible) BackClick(this);
    SetActiveTab(ProfilesTab);
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
             ProfileSettingsCaption, MemorySettingsCaption, BasicGrid, MacroGrid, KeyMapGrid, BasicSlider, MacroSlider,
             KeyMapSlider, AllProfilesDefaultButton, ProfileSettingsTile, MemorySettingsTile})
        c->Visible = false;
    for (vcl::TControl* c :
         std::initializer_list<vcl::TControl*>{BasicGridTab, MacroGridTab, KeyMapGridTab, ProfileDefaultButton,
                                               TilePageDownArrow, TilePageUpArrow, TileArrowTrack})
        c->Visible = true;
    for (int t = 0; t < 9; ++t) {
        TileIcon(t)->Visible = true;
        TileCaption(t)->Visible = true;
        TileSecondCaption(t)->Visible = true;
        TilePicture(t)->Visible = true;
    }
    for (int p = 0; p < hk::ProfileCount; ++p) ProfileTab(p)->Visible = Profiles[static_cast<size_t>(p)].Enabled;
    LoadTilePictures();
    Breadcrumb->Caption = "\\" + ProfilesTab->Caption() + "\\...";
    ShowKeyTiles();
    UpdateProfileTabs();
    Invalidate();
}

void THoltekKeyPage::SettingsTabClick(vcl::TObject*) {
    if (CleanProgress->Visible) return;
    if (PickerPanel->Visible) {
        if (!MacroBrowseMode) return;  // the picker is open for a key
        CancelClick(this);
    }
    if (SettingsPanel->Visible) {
        BackClick(this);
        return;
    }
    for (int t = 0; t < 9; ++t) {
        TilePicture(t)->Visible = false;
        TileIcon(t)->Visible = false;
        TileCaption(t)->Visible = false;
        TileSecondCaption(t)->Visible = false;
    }
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{ProfileDefaultButton, AllProfilesDefaultButton,
                                                                  TilePageDownArrow, TilePageUpArrow, TileArrowTrack})
        c->Visible = false;
    ProfileSettingsTile->Visible = true;
    MemorySettingsTile->Visible = true;
    SetActiveTab(SettingsTab);
    Breadcrumb->Caption = shell::LanguageIni().ReadString("title", "3", "SETTINGS") + "\\...";
    for (int p = 0; p < hk::ProfileCount; ++p) ProfileTab(p)->Visible = false;
    ProfileSettingsCaption->Visible = true;
    MemorySettingsCaption->Visible = true;
}

void THoltekKeyPage::MacroTabClick(vcl::TObject*) {
    if (CleanProgress->Visible) return;
    if (PickerPanel->Visible) {
        if (MacroBrowseMode) return;  // already browsing
        CancelClick(this);
    }
    if (SettingsPanel->Visible) BackClick(this);
    ProfileSettingsCaption->Visible = false;
    MemorySettingsCaption->Visible = false;
    SetActiveTab(MacroTab);
    PickerPanel->Visible = true;
    MacroBrowseMode = true;
    MacroGridTabClick(this);
    BasicGrid->Visible = false;
    KeyMapGrid->Visible = false;
    MacroGrid->Visible = true;
    MacroSlider->Visible = true;
    BasicSlider->Visible = false;
    KeyMapSlider->Visible = false;
    MacroGrid->Invalidate();
    for (vcl::TControl* c :
         std::initializer_list<vcl::TControl*>{SaveButton, DefaultButton, BasicGridTab, MacroGridTab, KeyMapGridTab})
        c->Visible = false;
    for (int p = 0; p < hk::ProfileCount; ++p) ProfileTab(p)->Visible = false;
    if (Visible) MacroGrid->SetFocus();
}

void THoltekKeyPage::WebLogoClick(vcl::TObject*) { shell::OpenWebAddress(shell::WebAddress1); }
void THoltekKeyPage::ForumClick(vcl::TObject*) { shell::OpenWebAddress(shell::WebAddress2); }

// Picture buttons: the button's picture pair ("KAVRO-WEB-%.png") shows 2
// under the pointer and 1 otherwise.
void THoltekKeyPage::HoverPicture(vcl::TObject* Sender, const char* state) {
    auto it = hoverPictures_.find(Sender);
    if (it == hoverPictures_.end()) return;
    std::string name = it->second;
    name.replace(name.find('%'), 1, state);
    static_cast<vcl::TImage*>(Sender)->Picture->LoadFromFile(platform::ExeDir() + "Device\\" + name);
}

void THoltekKeyPage::ButtonEnter(vcl::TObject* Sender) { HoverPicture(Sender, "2"); }
void THoltekKeyPage::ButtonLeave(vcl::TObject* Sender) { HoverPicture(Sender, "1"); }

void THoltekKeyPage::LabelEnter(vcl::TObject* Sender) { pages::LightGreyCaption(Sender, true); }
void THoltekKeyPage::LabelLeave(vcl::TObject* Sender) { pages::LightGreyCaption(Sender, false); }

// Tabs and grid tabs turn bold under the pointer only while they are not the
// one in use.
namespace {
bool InUse(const THoltekKeyPage& page, vcl::TLabel* l) {
    if (l == page.BasicGridTab) return page.BasicGrid->Visible;
    if (l == page.KeyMapGridTab) return page.KeyMapGrid->Visible;
    if (l == page.MacroGridTab) return page.MacroGrid->Visible;
    return l->Font->Color() == kOrange;
}
}  // namespace

void THoltekKeyPage::TabEnter(vcl::TObject* Sender) {
    auto* l = static_cast<vcl::TLabel*>(Sender);
    if (!InUse(*this, l)) l->Font->Style = vcl::TFontStyles{vcl::fsBold};
}

void THoltekKeyPage::TabLeave(vcl::TObject* Sender) {
    auto* l = static_cast<vcl::TLabel*>(Sender);
    if (!InUse(*this, l)) l->Font->Style = vcl::TFontStyles{};
}
