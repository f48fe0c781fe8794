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

// PROFILES: the key tiles from every view (a sub-page's edits dropped).
void THoltekKeyPage::ProfilesTabClick(vcl::TObject*) {
    if (CleanProgress->Visible) return;
    if (SettingsPanel->Visible) BackClick(this);
    ShowEnabledProfileTabs();
    LoadTilePictures();
    Breadcrumb->Caption = "\\" + ProfilesTab->Caption() + "\\...";
    ShowView(KeysView);
    ShowKeyTiles();
    UpdateProfileTabs();
    Invalidate();
}

// SETTINGS: the settings menu, from the keys and the browser; from a
// sub-page only the sub-page closes; nothing while the picker is open for a
// key.
void THoltekKeyPage::SettingsTabClick(vcl::TObject*) {
    if (CleanProgress->Visible) return;
    if (View == PickerView) return;
    if (View == BrowserView) CancelClick(this);
    if (SettingsPanel->Visible) {
        BackClick(this);
        return;
    }
    Breadcrumb->Caption = shell::LanguageIni().ReadString("title", "3", "SETTINGS") + "\\...";
    ShowView(SettingsMenuView);
}

// MACRO: the macro browser, from every view but itself.
void THoltekKeyPage::MacroTabClick(vcl::TObject*) {
    if (CleanProgress->Visible) return;
    if (View == BrowserView) return;
    if (View == PickerView) CancelClick(this);
    if (SettingsPanel->Visible) BackClick(this);
    MacroGridTabClick(this);
    ShowView(BrowserView);
    MacroGrid->Invalidate();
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
