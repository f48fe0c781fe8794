// The page's tabs (PROFILES, MACRO, SETTINGS), its web buttons and the hover
// looks of its buttons and labels.
#include "controls/BitmapSlider.h"
#include "keyboard/Unit15.h"
#include "pages/CaptionHover.h"
#include "shell/Startup.h"
#include "shell/app/WebAddress.h"

namespace hk = keyboard::holtek;

namespace {
// TColor holds blue, green and red from the high byte down, so 0x006CEC is red 236, green 108,
// blue 0, the same orange as the QColor of the picker's frame.
constexpr vcl::TColor kOrange = vcl::TColor(0x6CEC);

void Look(vcl::TLabel* label, bool active) {
    label->Font->Color = active ? kOrange : vcl::clGray;
    label->Font->Style = active ? vcl::TFontStyles{vcl::fsBold} : vcl::TFontStyles{};
}
}  // namespace

// Lights one tab and greys the other two. The orange colour is more than a look: InUse reads it
// back to learn which tab is active.
void TForm15::SetActiveTab(vcl::TLabel* tab) {
    for (vcl::TLabel* l : {Label11, Label59, Label12}) Look(l, l == tab);
}

void TForm15::Label11Click(vcl::TObject*) {
    // While the progress bar shows, tab clicks are ignored. The other two tab handlers start with
    // the same test.
    if (ProgressBar1->Visible) return;
    if (Panel1->Visible) {
        SetActiveTab(Label11);
        Panel1->Visible = false;
    }
    if (Panel3->Visible) Image131Click(this);
    SetActiveTab(Label11);
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{Label54, Label55, DrawGrid1, DrawGrid2, DrawGrid3,
                                                                  BasicSlider, MacroSlider, KeyMapSlider, Label60,
                                                                  Image118, Image190})
        c->Visible = false;
    // Both paging arrows are switched on here, but LoadTilePictures below hides the one that has
    // no page to go to.
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{Label21, Label22, Label41, Label26, Image126,
                                                                  Image127, Image117})
        c->Visible = true;
    for (int t = 0; t < 9; ++t) {
        TileIcon(t)->Visible = true;
        TileCaption(t)->Visible = true;
        TileCaption2(t)->Visible = true;
        TilePicture(t)->Visible = true;
    }
    // Only enabled profiles get their tab back; the other two pages hide the whole row.
    for (int p = 0; p < hk::ProfileCount; ++p) ProfileTab(p)->Visible = Profiles[static_cast<size_t>(p)].Enabled;
    // Must follow the loop that shows every tile picture, since it hides those past the last key.
    // The other way round they would reappear.
    LoadTilePictures();
    Label25->Caption = "\\" + Label11->Caption() + "\\...";
    ShowKeyTiles();
    UpdateProfileTabs();
    Invalidate();
}

void TForm15::Label12Click(vcl::TObject*) {
    if (ProgressBar1->Visible) return;
    if (Panel1->Visible) {
        // With the picker open for a key, the click is dropped and the choice in progress stays.
        // Only the macro browser is closed from here.
        if (!MacroBrowseMode) return;  // the picker is open for a key
        Label62Click(this);
    }
    if (Panel3->Visible) {
        Image131Click(this);
        return;
    }
    for (int t = 0; t < 9; ++t) {
        TilePicture(t)->Visible = false;
        TileIcon(t)->Visible = false;
        TileCaption(t)->Visible = false;
        TileCaption2(t)->Visible = false;
    }
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{Label26, Label60, Image126, Image127, Image117})
        c->Visible = false;
    Image118->Visible = true;
    Image190->Visible = true;
    // Label62Click above lights Label11, so this tab has to be lit after it.
    SetActiveTab(Label12);
    Label25->Caption = shell::LanguageIni().ReadString("title", "3", "SETTINGS") + "\\...";
    for (int p = 0; p < hk::ProfileCount; ++p) ProfileTab(p)->Visible = false;
    Label54->Visible = true;
    Label55->Visible = true;
}

void TForm15::Label59Click(vcl::TObject*) {
    if (ProgressBar1->Visible) return;
    if (Panel1->Visible) {
        if (MacroBrowseMode) return;  // already browsing
        Label62Click(this);
    }
    if (Panel3->Visible) Image131Click(this);
    Label54->Visible = false;
    Label55->Visible = false;
    SetActiveTab(Label59);
    Panel1->Visible = true;
    // Set before the grid is shown, because DrawGrid2DrawCell uses it to add the EDIT strip and to
    // leave out the selection frame.
    MacroBrowseMode = true;
    // ShowGrid fills in the macro grid's selection and slider, but returns early if the grid is
    // already visible. The lines below therefore set the visibility of grids and sliders
    // themselves.
    Label22Click(this);
    DrawGrid1->Visible = false;
    DrawGrid3->Visible = false;
    DrawGrid2->Visible = true;
    MacroSlider->Visible = true;
    BasicSlider->Visible = false;
    KeyMapSlider->Visible = false;
    DrawGrid2->Invalidate();
    // Has to come after Label22Click, because ShowGrid makes Label8 and Label58 visible.
    // OpenKeyPicker brings the three grid tabs back when a key is picked.
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{Label8, Label58, Label21, Label22, Label41})
        c->Visible = false;
    for (int p = 0; p < hk::ProfileCount; ++p) ProfileTab(p)->Visible = false;
    // The grid is focused only while the form itself is shown, as in ShowGrid.
    if (Visible) DrawGrid2->SetFocus();
}

void TForm15::Image13Click(vcl::TObject*) { shell::OpenWebAddress(shell::WebAddress1); }
void TForm15::Image116Click(vcl::TObject*) { shell::OpenWebAddress(shell::WebAddress2); }

// Picture buttons: the button's picture pair ("KAVRO-WEB-%.png") shows 2
// under the pointer and 1 otherwise.
void TForm15::HoverPicture(vcl::TObject* Sender, const char* state) {
    // Senders without an entry are ignored. The cast below is unchecked, so only images may be
    // keys of this map.
    auto it = hoverPictures_.find(Sender);
    if (it == hoverPictures_.end()) return;
    std::string name = it->second;
    // Works on a copy, so the stored pattern keeps its '%'. A pattern must contain one: without
    // it, find gives npos and replace throws.
    name.replace(name.find('%'), 1, state);
    static_cast<vcl::TImage*>(Sender)->Picture->LoadFromFile(platform::ExeDir() + "Device\\" + name);
}

void TForm15::ButtonEnter(vcl::TObject* Sender) { HoverPicture(Sender, "2"); }
void TForm15::ButtonLeave(vcl::TObject* Sender) { HoverPicture(Sender, "1"); }

void TForm15::LabelEnter(vcl::TObject* Sender) { pages::LightGreyCaption(Sender, true); }
void TForm15::LabelLeave(vcl::TObject* Sender) { pages::LightGreyCaption(Sender, false); }

// Tabs and grid tabs turn bold under the pointer only while they are not the
// one in use.
namespace {
// The three grid tabs count as in use while their grid is visible; other labels are judged by the
// orange that Look gives them.
bool InUse(const TForm15& page, vcl::TLabel* l) {
    if (l == page.Label21) return page.DrawGrid1->Visible;
    if (l == page.Label41) return page.DrawGrid3->Visible;
    if (l == page.Label22) return page.DrawGrid2->Visible;
    return l->Font->Color() == kOrange;
}
}  // namespace

void TForm15::TabEnter(vcl::TObject* Sender) {
    auto* l = static_cast<vcl::TLabel*>(Sender);
    if (!InUse(*this, l)) l->Font->Style = vcl::TFontStyles{vcl::fsBold};
}

void TForm15::TabLeave(vcl::TObject* Sender) {
    auto* l = static_cast<vcl::TLabel*>(Sender);
    // The test is needed here too: a click may have made the tab the active one while the pointer
    // was on it, and its bold must then stay.
    if (!InUse(*this, l)) l->Font->Style = vcl::TFontStyles{};
}
