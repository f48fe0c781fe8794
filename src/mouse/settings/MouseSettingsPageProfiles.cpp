// The mouse settings page: the profile page (names, colours, enables,
// breathing) and the head light page of the memory-image models. Colours,
// enables, breathing and light reach the mouse at once; names wait for SAVE.
#include "controls/BitmapSlider.h"
#include "mouse/core/MouseDriver.h"
#include "mouse/core/SettingsRules.h"
#include "mouse/settings/MouseSettingsPage.h"
#include "pages/DeviceFailure.h"
#include "pages/contracts/MouseButtonsShowing.h"
#include "shared/devices/ModelTable.h"
#include "shell/Startup.h"

namespace {

// Three light levels in red, green, blue order. In the two tables below they run from 0 to 3, so
// they are small steps of brightness, not 0 to 255 screen values.
struct Levels {
    uint8_t r, g, b;
};

// The ten-colour palette in the order of its pictures TenColour0..TenColour9:
// the levels a profile keeps, and the triple a command mouse is sent.
struct TenColour {
    // The two triples differ for nearly all entries: magenta is kept as 3, 0, 3 but sent as 2, 0,
    // 1. TenColourClick puts stored into the profile and hands both to the driver, so swapping
    // them would change what the page later draws.
    Levels stored, command;
    vcl::TColor shown;
};
// The index is the link to the screen: entry i belongs to the i-th image of TenColourEntries. The
// shown values are in blue, green, red byte order, so 0x2020D0 is a red with 0xD0 in its lowest
// byte.
constexpr TenColour kTenColours[10] = {
    {{3, 0, 0}, {2, 0, 0}, vcl::TColor(0x2020D0)},  // red
    {{0, 3, 0}, {0, 2, 0}, vcl::TColor(0x30B020)},  // green
    {{0, 2, 3}, {0, 1, 2}, vcl::TColor(0xE0A060)},  // lblue
    {{0, 3, 3}, {0, 2, 2}, vcl::TColor(0xC0B020)},  // sblue
    {{3, 0, 3}, {2, 0, 1}, vcl::TColor(0xB030D0)},  // magenta
    {{3, 3, 0}, {2, 1, 0}, vcl::TColor(0x2080E0)},  // orange
    {{3, 3, 3}, {1, 2, 0}, vcl::TColor(0x30D0A0)},  // yellowgreen
    {{0, 0, 3}, {0, 0, 2}, vcl::TColor(0xD04020)},  // blue
    {{1, 0, 3}, {1, 0, 2}, vcl::TColor(0xC03080)},  // purple
    {{0, 0, 0}, {0, 0, 0}, vcl::TColor(0x101010)},  // black: light off
};

// VESPRIL's seven-colour palette, SevenColour0..SevenColour6: kept and sent alike.
struct SevenColour {
    Levels levels;
    vcl::TColor shown;
};
// Same pairing by index as above, here with SevenColourEntries. One triple is enough because
// SendPaletteColour passes the same levels as kept and sent.
constexpr SevenColour kSevenColours[7] = {
    {{0, 0, 2}, vcl::TColor(0xD04020)}, {{2, 0, 0}, vcl::TColor(0x2020D0)}, {{0, 2, 0}, vcl::TColor(0x30B020)},
    {{2, 0, 2}, vcl::TColor(0xB030D0)}, {{0, 2, 2}, vcl::TColor(0xC0B020)}, {{2, 2, 0}, vcl::TColor(0x2080E0)},
    {{0, 0, 0}, vcl::TColor(0x101010)},
};

std::string TickPicture(bool ticked) { return platform::ExeDir() + "Device\\" + (ticked ? "hook.png" : "nhook.png"); }

// The bitmap is first sized to the control so the fill covers it completely, and transparency is
// switched off so that the block is drawn solid.
void FillWith(vcl::TImage* image, vcl::TColor colour) {
    vcl::TBitmap* bitmap = image->Picture->Bitmap();
    bitmap->SetSize(image->Width, image->Height);
    bitmap->Canvas->Brush->Color = colour;
    bitmap->Canvas->FillRect(vcl::Rect(0, 0, image->Width, image->Height));
    image->Transparent = false;
}

}  // namespace

namespace {

// One profile's controls gathered from the numbered members of the page, so loops can work by
// profile index. The pointers are borrowed; the page's controls are not owned here.
struct ProfileControls {
    vcl::TEdit* name;
    vcl::TImage* colour;
    vcl::TImage* veil;
    vcl::TImage* tick;
    vcl::TLabel* enable;
    vcl::TLabel* change;
};

// Builds the table afresh on each call, so it holds the page's current pointers. The index is not
// checked: p must be 0 to 4, which callers ensure by a loop bound or a test of their own.
ProfileControls ControlsOf(const TMouseSettingsPage* f, int p) {
    const ProfileControls all[5] = {
        {f->Profile0NameBox, f->Profile0Colour, f->Profile0Veil, f->Profile0EnableTick, f->Profile0EnableCaption,
         f->Profile0ColourChange},
        {f->Profile1NameBox, f->Profile1Colour, f->Profile1Veil, f->Profile1EnableTick, f->Profile1EnableCaption,
         f->Profile1ColourChange},
        {f->Profile2NameBox, f->Profile2Colour, f->Profile2Veil, f->Profile2EnableTick, f->Profile2EnableCaption,
         f->Profile2ColourChange},
        {f->Profile3NameBox, f->Profile3Colour, f->Profile3Veil, f->Profile3EnableTick, f->Profile3EnableCaption,
         f->Profile3ColourChange},
        {f->Profile4NameBox, f->Profile4Colour, f->Profile4Veil, f->Profile4EnableTick, f->Profile4EnableCaption,
         f->Profile4ColourChange},
    };
    return all[p];
}

}  // namespace

// Finds the profile by comparing addresses, so the caller must list the controls in profile order
// 0 to 4. A control that is not in the list gives -1, which callers test before indexing.
int TMouseSettingsPage::ProfileOfControl(vcl::TObject* control, vcl::TObject* const (&controls)[5]) const {
    for (int p = 0; p < 5; ++p)
        if (controls[p] == control) return p;
    return -1;
}

// The order must stay that of kTenColours: painting and clicking both use the position in this
// list as the index into that table.
std::vector<vcl::TImage*> TMouseSettingsPage::TenColourEntries() const {
    return {TenColour0, TenColour1, TenColour2, TenColour3, TenColour4,
            TenColour5, TenColour6, TenColour7, TenColour8, TenColour9};
}

std::vector<vcl::TImage*> TMouseSettingsPage::SevenColourEntries() const {
    return {SevenColour0, SevenColour1, SevenColour2, SevenColour3, SevenColour4, SevenColour5, SevenColour6};
}

// Each loop runs to the length of its entry list and indexes the colour table with the same i, so
// a picture added to a list needs a table row too.
void TMouseSettingsPage::PaintPalettes() {
    const std::vector<vcl::TImage*> ten = TenColourEntries(), seven = SevenColourEntries();
    for (size_t i = 0; i < ten.size(); ++i) FillWith(ten[i], kTenColours[i].shown);
    for (size_t i = 0; i < seven.size(); ++i) FillWith(seven[i], kSevenColours[i].shown);
}

// ---- the profile page ----

void TMouseSettingsPage::ProfileTileClick(vcl::TObject*) {
    // While the connect notice is showing, the tile does nothing.
    if (IdConnectNotice->Visible) return;
    mouse::MouseDriver* driver = Driver();
    // 1.
    OpenSubPage(ModelFolder() + "pbk.png", 618, 620);
    // 2.
    const bool names = ModelRow().mouse.profileNames;
    // The names the model already holds go into the fields first, because FillProfilePage falls
    // back on a field's text when the driver's listing brings no name for that profile.
    for (int p = 0; p < 5; ++p)
        if (names && Buttons()) ControlsOf(this, p).name->Text = Model().Profiles[p].Name;
    if (ModelRow().mouse.breathing) {
        BreathingSwitch->Caption = shell::LanguageIni().ReadString("SET1", "4", "Breathing effect");
        // Only a reading of 0 means breathing is on. The starting value of -1 therefore shows as
        // off when there is no driver to ask.
        int state = -1;
        // The watch has to be made before the read, since AnsweredSince judges the answers from
        // that point on. A failed read leaves the handler before the page type and view are set.
        const mouse::AnswerWatch watch;
        if (driver) state = driver->ReadBreathing();
        if (!pages::EndAction(this, AnsweredSince(watch, SettingsNotReadText))) return;
        BreathingText = state == 0 ? EnableText : DisableText;
        BreathingTick->Picture->LoadFromFile(TickPicture(state == 0));
    }
    // 4. - 6.
    if (!pages::EndAction(this, FillProfilePage())) return;
    // Set only after the reads went through. SAVE and DEFAULT choose their work by this number,
    // and 1 is the profile page.
    PageType = 1;
    ShowView(ProfileView);
}

// The colours, enables and names as the mouse's driver gives them; blank
// names get the profile's number (judged on the name as read, before the
// field cuts it to its length), and names sit in the middle.
pages::ActionOutcome TMouseSettingsPage::FillProfilePage() {
    mouse::MouseDriver* driver = Driver();
    const mouse::AnswerWatch watch;
    // The whole listing is read before any control is touched, so a read that failed returns with
    // the colours, ticks and names on the page as they were.
    const mouse::MouseDriver::ProfileListing listing =
        driver ? driver->ReadProfileListing(Model(), ProfileCount) : mouse::MouseDriver::ProfileListing{};
    if (const pages::ActionOutcome read = AnsweredSince(watch, SettingsNotReadText); !read) return read;
    // Grey is more than a look: SaveSettings returns at once while the button is grey. NameKeyDown
    // turns it white again at the first key pressed in a name field.
    if (listing.saveWaitsForName) SaveButton->Font->Color = vcl::clGray;
    for (int p = 0; p < listing.count && p < 5; ++p) ShowProfileColourPicture(p);
    for (int p = 0; p < 5; ++p) {
        const ProfileControls c = ControlsOf(this, p);
        // Enables are known only for the first enablesKnown profiles; the rest keep their caption
        // and tick. The caption is the same for on and off, and the tick alone shows the state.
        if (p < listing.enablesKnown) {
            c.enable->Caption = EnableText;
            c.tick->Picture->LoadFromFile(TickPicture(Model().ProfileEnabled[p]));
        }
        const std::string text = listing.names[size_t(p)].value_or(c.name->Text);
        // Four dots, thirteen spaces and an empty text all count as no name. The third profile, p
        // = 2, then shows "PROFILE 3".
        const bool blank = text == "...." || text == std::string(13, ' ') || text.empty();
        c.name->Text = blank ? "PROFILE " + std::to_string(p + 1) : text;
        c.name->Alignment = vcl::taCenter;
        c.name->Repaint();
    }
    return {};
}

// Chooses the picture from the levels in the model, so a new colour must be in the model before
// this is called. An index outside 0 to 4, or a missing buttons page, leaves the picture alone.
void TMouseSettingsPage::ShowProfileColourPicture(int profile) {
    if (profile < 0 || profile > 4 || !Buttons()) return;
    const mouse::Struct_Profile& p = Model().Profiles[profile];
    ControlsOf(this, profile).colour->Picture->LoadFromFile(platform::ExeDir() + "Device\\" + ModelName +
                                                            mouse::PageColourPicture(p.Red, p.Green, p.Blue));
}

// Only opens the palette and remembers in PaletteProfile whose colour is being changed. The click
// on a palette entry that follows reads that index; ShowView is run again on the same view to
// bring the palette up.
void TMouseSettingsPage::ColourChangeClick(vcl::TObject* Sender) {
    const int k = ProfileOfControl(Sender, {Profile0ColourChange, Profile1ColourChange, Profile2ColourChange,
                                            Profile3ColourChange, Profile4ColourChange});
    if (k < 0) return;
    PaletteOpen = 1;
    PaletteProfile = k;
    ShowView(View);
}

void TMouseSettingsPage::TenColourClick(vcl::TObject* Sender) {
    const std::vector<vcl::TImage*> entries = TenColourEntries();
    // Runs up to the clicked entry's index; a value of 10 means the sender is not in the palette,
    // and the next test leaves on it before the table is indexed.
    int i = 0;
    while (i < 10 && entries[size_t(i)] != Sender) ++i;
    const int p = PaletteProfile;
    if (i == 10 || p < 0 || p > 4) return;
    // The palette closes before anything is sent, so it is gone from the page whether or not the
    // mouse takes the colour.
    PaletteOpen = 0;
    ShowView(View);
    if (!Driver() || !Buttons()) return;
    const TenColour& c = kTenColours[i];
    mouse::Struct_Profile& profile = Model().Profiles[p];
    // The model gets the stored levels, never the command ones, since ShowProfileColourPicture
    // picks its picture from them. Clicking orange leaves 3, 3, 0 here while 2, 1, 0 goes out as
    // the command triple.
    profile.Red = c.stored.r, profile.Green = c.stored.g, profile.Blue = c.stored.b;
    if (!pages::EndAction(this, WriteProfileColour(p, {c.stored.r, c.stored.g, c.stored.b},
                                                   {c.command.r, c.command.g, c.command.b}, ColourNotChangedText)))
        return;
    ShowProfileColourPicture(p);
}

void TMouseSettingsPage::SevenColourClick(vcl::TObject* Sender) {
    const std::vector<vcl::TImage*> entries = SevenColourEntries();
    int i = 0;
    while (i < 7 && entries[size_t(i)] != Sender) ++i;
    const int p = PaletteProfile;
    if (i == 7 || p < 0 || p > 4 || !Buttons()) return;
    const Levels& c = kSevenColours[i].levels;
    mouse::Struct_Profile& profile = Model().Profiles[p];
    // The levels must be in the model before SendPaletteColour runs, because that method takes no
    // colour and reads it back from the profile. It also closes the palette.
    profile.Red = c.r, profile.Green = c.g, profile.Blue = c.b;
    pages::EndAction(this, SendPaletteColour());
}

// Sends the colour that the model holds for PaletteProfile. With no driver, no buttons page or no
// valid profile it still closes the palette and reports success, as there is nothing to write.
pages::ActionOutcome TMouseSettingsPage::SendPaletteColour() {
    PaletteOpen = 0;
    ShowView(View);
    const int p = PaletteProfile;
    if (!Driver() || !Buttons() || p < 0 || p > 4) return {};
    // The VESPRIL is sent the levels it keeps.
    const mouse::Struct_Profile& profile = Model().Profiles[p];
    const mouse::ColourLevels levels{profile.Red, profile.Green, profile.Blue};
    if (const pages::ActionOutcome written = WriteProfileColour(p, levels, levels, ColourNotChangedText); !written)
        return written;
    // Reached only after the write succeeded, so the picture changes once the mouse has taken the
    // colour.
    ShowProfileColourPicture(p);
    return {};
}

// The single way from this page to the driver's colour write, shared by both palettes and DEFAULT.
// The caller supplies the failure text that fits its action. A missing driver counts as success.
pages::ActionOutcome TMouseSettingsPage::WriteProfileColour(int profile, const mouse::ColourLevels& kept,
                                                            const mouse::ColourLevels& sent,
                                                            const std::string& notDone) {
    mouse::MouseDriver* driver = Driver();
    if (!driver) return {};
    const mouse::DeviceOutcome written = driver->WriteProfileColour(profile, kept, sent);
    return written ? pages::ActionOutcome() : Stopped(notDone, written);
}

void TMouseSettingsPage::EnableClick(vcl::TObject* Sender) {
    int p = ProfileOfControl(Sender, {Profile0EnableCaption, Profile1EnableCaption, Profile2EnableCaption,
                                      Profile3EnableCaption, Profile4EnableCaption});
    // The caption and the tick picture both act as the switch, so a sender not found among the
    // captions is looked up among the ticks.
    if (p < 0)
        p = ProfileOfControl(Sender, {Profile0EnableTick, Profile1EnableTick, Profile2EnableTick, Profile3EnableTick,
                                      Profile4EnableTick});
    mouse::MouseDriver* driver = Driver();
    if (p < 0 || !driver || !Buttons()) return;
    // 1. the active profile hands over to the next enabled one; the last
    // enabled profile, being the active one, stays on.
    int target = Model().ActiveProfile;
    // When another profile than the active one is clicked, target stays the active profile and no
    // hand-over follows at the end.
    if (target == p) {
        target = -1;
        // Steps 1 to 4 visit each other profile once, wrapping past the last. With profile 3
        // active and 0, 1 and 3 enabled, it tries 4, then 0, and stops with target 0.
        for (int step = 1; step < 5 && target < 0; ++step)
            if (Model().ProfileEnabled[(p + step) % 5]) target = (p + step) % 5;
        if (target < 0) return;
    }
    // 2. - 4.
    Model().ProfileEnabled[p] = Model().ProfileEnabled[p] ? 0 : 1;
    const ProfileControls c = ControlsOf(this, p);
    ShowView(View);
    c.tick->Picture->LoadFromFile(TickPicture(Model().ProfileEnabled[p]));
    // The switch is written before the hand-over below, and a refusal ends the click there, so no
    // other profile is selected after a failed write.
    if (const mouse::DeviceOutcome switched = driver->SwitchProfile(p, Model().ProfileEnabled[p] != 0); !switched) {
        pages::EndAction(this, Stopped("The profile was not switched on or off.", switched));
        return;
    }
    // 5.
    if (Model().Loaded == 1 && target != Model().ActiveProfile) pages::EndAction(this, Buttons()->SelectProfile(target));
}

void TMouseSettingsPage::BreathingClick(vcl::TObject*) {
    mouse::MouseDriver* driver = Driver();
    if (!driver) return;
    // The remembered text is the state: EnableText means breathing is on now, so the click asks
    // for the opposite. A text that is neither of the two sends nothing.
    const bool on = BreathingText == DisableText;
    if (!on && BreathingText != EnableText) return;
    if (const mouse::DeviceOutcome changed = driver->SetBreathing(on); !changed) {
        pages::EndAction(this, Stopped("The breathing light was not changed.", changed));
        return;
    }
    // Text and tick follow only after the mouse took the change, so the next click starts from the
    // state last accepted.
    BreathingText = on ? EnableText : DisableText;
    BreathingTick->Picture->LoadFromFile(TickPicture(on));
}

void TMouseSettingsPage::NameKeyDown(vcl::TObject*, vcl::WORD&, vcl::TShiftState) {
    SaveButton->Font->Color = vcl::clWhite;
}

// The mouse keeps a name as bytes: only characters of one Latin-1 byte go in.
void TMouseSettingsPage::NameKeyPress(vcl::TObject*, char32_t& Key) {
    // Setting Key to 0 drops the character. Codes below 0x20 pass untested, which keeps control
    // keys such as Backspace (8) working.
    if (Key >= 0x20 && !mouse::IsNameCharacter(Key)) Key = 0;
}

// ---- the head light page (tile 6 of the memory-image models) ----

pages::ActionOutcome TMouseSettingsPage::OpenHeadLightPage() {
    mouse::MouseDriver* driver = Driver();
    // 1.
    OpenSubPage(ModelFolder() + "headlight.PNG", 620, 675);
    // 2.
    WheelLightSlider->SetGeometry(87, 542, 445, 12, 87, 542, 29, 12, true, vcl::clFuchsia, false);
    // 3.
    if (driver) {
        // A failed read returns here, before the page type and view are set. Without a driver the
        // whole block is skipped and the slider keeps its value.
        const mouse::AnswerWatch watch;
        const int level = driver->ReadLightLevel();
        if (const pages::ActionOutcome read = AnsweredSince(watch, SettingsNotReadText); !read) return read;
        // The flag marks this slider move as the page showing what it read, as opposed to the user
        // dragging; it must be cleared right after.
        LightRefreshing = 1;
        WheelLightSlider->SetValue(level);
        LightRefreshing = 0;
    }
    // 4.
    LightSliderCaption->SetBounds(87, 506, LightSliderCaption->Width, LightSliderCaption->Height);
    LightSliderCaption->Caption = shell::LanguageIni().ReadString("ButtonHint", "WheelC", "Wheel Brightness");
    // 5.
    PageType = 6;
    ShowView(HeadLightView);
    return {};
}
