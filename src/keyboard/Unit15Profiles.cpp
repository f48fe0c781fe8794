// The six profiles: their settings block, the tabs that follow each
// profile's colour, switching the keyboard's profile, and the back action.
#include "keyboard/Unit15.h"

#include "controls/BitmapSlider.h"
#include "platform/Clock.h"
#include "shell/app/HomePage.h"

namespace hk = keyboard::holtek;

namespace {
// VCL colours keep red in the lowest byte, so 0x6CEC is red EC (236), green 6C (108) and blue 00.
constexpr vcl::TColor kOrange = vcl::TColor(0x6CEC);

// Colour and style are both replaced outright, so passing false fully undoes an earlier true.
// Nothing here keeps the tabs exclusive: the caller has to grey the others itself, as
// Image131Click does.
void SetTab(vcl::TLabel* label, bool active) {
    label->Font->Color = active ? kOrange : vcl::clGray;
    label->Font->Style = active ? vcl::TFontStyles{vcl::fsBold} : vcl::TFontStyles{};
}
}  // namespace

// The array order fixes the profile numbers and has to match the numbers passed by the click
// handlers: Image153 is 0 and Image158 is 5. Callers use the result without a null check, so they
// must keep p within 0..5.
vcl::TImage* TForm15::ProfileTab(int p) const {
    vcl::TImage* const tabs[hk::ProfileCount] = {Image153, Image154, Image155, Image156, Image157, Image158};
    return p >= 0 && p < hk::ProfileCount ? tabs[p] : nullptr;
}

std::string TForm15::ColourNameOf(uint8_t bits) { return hk::ColourNameOf(bits); }

// Goes to the keyboard only while ProfilesRead is false. A failed read leaves the flag false, so
// the next call tries again. Each attempt also overwrites EditedProfiles, while a call answered by
// the flag leaves pending edits alone.
bool TForm15::EnsureProfilesRead() {
    if (ProfilesRead) return true;
    hk::Block block;
    ProfilesRead = ReadBlock(hk::ReadProfilesCommand(), block);
    if (ProfilesRead) {
        Profiles = hk::DecodeProfiles(block);
    } else {
        // Not known: every tab stays offered, drawn unlit.
        for (Struct_profileinfo& p : Profiles) p = {true, 0, 0, 0, "black"};
    }
    EditedProfiles = Profiles;
    platform::Sleep(10);
    return ProfilesRead;
}

void TForm15::ReadProfiles() {
    ProfilesRead = false;
    EnsureProfilesRead();
}

// Label52Click raises HoltekProfilesChanged after a successful save. The flag is consumed here
// only while Image118 is hidden; otherwise it stays set for a later call. The pictures are redrawn
// either way.
void TForm15::UpdateProfileTabs() {
    if (HomePage && HomePage->HoltekProfilesChanged && !Image118->Visible) {
        for (int p = 0; p < hk::ProfileCount; ++p) ProfileTab(p)->Visible = Profiles[static_cast<size_t>(p)].Enabled;
        HomePage->HoltekProfilesChanged = 0;
    }
    DrawProfileTabPictures();
}

void TForm15::DrawProfileTabPictures() {
    // Every tab gets its plain picture first, and the active one is then loaded over it, so the
    // order matters. If TabColour gave "red", the files would be red.bmp, redon.bmp for the active
    // tab and red1.png for Image118.
    for (int p = 0; p < hk::ProfileCount; ++p)
        ProfileTab(p)->Picture->LoadFromFile(ModelPicture(hk::TabColour(Profiles[static_cast<size_t>(p)]) + ".bmp"));
    if (ActiveProfile < 0 || ActiveProfile >= hk::ProfileCount) return;
    const std::string colour = hk::TabColour(Profiles[static_cast<size_t>(ActiveProfile)]);
    ProfileTab(ActiveProfile)->Picture->LoadFromFile(ModelPicture(colour + "on.bmp"));
    Image118->Picture->LoadFromFile(ModelPicture(colour + "1.png"));
}

bool TForm15::SelectProfile(int p) {
    if (p == ActiveProfile) return true;
    // The range test comes first in the condition, so a number outside 0..5 is not sent.
    // ActiveProfile moves only after the keyboard has taken the command.
    if (p < 0 || p >= hk::ProfileCount || !SendCommand(hk::SelectProfileCommand(p))) return false;
    ActiveProfile = p;
    DrawProfileTabPictures();
    return true;
}

void TForm15::ProfileTabClick(int p) {
    ClearTileIcons();
    LoadTilePictures();
    // A keyboard that did not take the switch keeps its profile, and so do
    // the tabs and tiles.
    const bool switched = SelectProfile(p);
    // Needed after a refused switch too, because the icons were already cleared above.
    ShowKeyTiles();
    if (!switched) ShowNoAnswer("The profile was not switched.");
}

void TForm15::Image153Click(vcl::TObject*) { ProfileTabClick(0); }
void TForm15::Image154Click(vcl::TObject*) { ProfileTabClick(1); }
void TForm15::Image155Click(vcl::TObject*) { ProfileTabClick(2); }
void TForm15::Image156Click(vcl::TObject*) { ProfileTabClick(3); }
void TForm15::Image157Click(vcl::TObject*) { ProfileTabClick(4); }
void TForm15::Image158Click(vcl::TObject*) { ProfileTabClick(5); }

void TForm15::Image131Click(vcl::TObject*) {
    // The bar shows while Clean Memory runs, and going back is refused until it is hidden.
    if (ProgressBar1->Visible) return;
    if (Panel1->Visible) {
        SetTab(Label11, true);
        SetTab(Label59, false);
        SetTab(Label12, false);
        Panel1->Visible = false;
        // The list type is spelled out because the pointers are of different classes. A control in
        // this list may be null, hence the test in the loop.
        for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{DrawGrid1, DrawGrid2, DrawGrid3, KeyMapSlider,
                                                                      BasicSlider, MacroSlider})
            if (c) c->Visible = false;
        for (vcl::TControl* c : {Label21, Label22, Label41}) c->Visible = true;
        Label26->Visible = true;
        Label60->Visible = false;
        Image118->Visible = false;
        Image190->Visible = false;
        Image126->Visible = true;
        Image127->Visible = true;
        Image117->Visible = true;
        for (int t = 0; t < 9; ++t) {
            TilePicture(t)->Visible = true;
            TileIcon(t)->Visible = true;
            TileCaption(t)->Visible = true;
            TileCaption2(t)->Visible = true;
        }
        // Uses the saved Profiles, not EditedProfiles, so an unsaved change does not hide or show
        // a tab.
        for (int p = 0; p < hk::ProfileCount; ++p) ProfileTab(p)->Visible = Profiles[static_cast<size_t>(p)].Enabled;
        LoadTilePictures();
        ShowKeyTiles();
        Invalidate();
        return;
    }
    if (Panel3->Visible) {
        Panel3->Visible = false;
        // Image118Click sets 0 and Image190Click sets 1; the number tells which controls must be
        // hidden along with the panel.
        if (SettingsSubPage == 0) {
            for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
                     Image138, Image139, Image140, Image141, Image143, Image147, Image162, Image163, Image164,
                     Image165, Image167, Image168, Label36, Label27, Label28, Label29, Label30, Label31})
                c->Visible = false;
            HideLightRows();
            // Unsaved edits are dropped here, because the next opening draws Profiles and the edit
            // copy has to start from the same values.
            EditedProfiles = Profiles;
        } else if (SettingsSubPage == 1) {
            Label57->Visible = false;
            Label56->Visible = false;
            Image191->Visible = false;
        }
    }
}
