// The mouse settings page: the profile page (names, colours, enables,
// breathing) and the head light page of the memory-image models. Colours,
// enables, breathing and light reach the mouse at once; names wait for SAVE.
#include "controls/BitmapSlider.h"
#include "device/CommandMouseLink.h"
#include "mouse/buttons/ButtonPage.h"
#include "mouse/Unit8.h"
#include "mouse/core/SettingsRules.h"
#include "shell/Startup.h"

namespace {

// The enable flag sits on this byte, so profile 2's is at 16 + 96 * 2 = 208. EnableClick replaces
// the whole byte without reading it first.
constexpr int kProfileBlock = 16;  // memory address of profile 0's block
constexpr int kProfileBlockSize = 96;
constexpr int kColourByte = 19;    // profile 0's colour byte
// The two flag values differ only in bit 7, which is set for a profile that is off.
constexpr uint8_t kEnabled = 0x12, kDisabled = 0x92;
// CommitMemory takes one of these after a byte has been written: 0 follows an enable flag, 3
// follows a colour byte or the breathing setting.
constexpr int kEnableCommit = 0, kLightingCommit = 3;

// A stored level must lie in 0 to 3, because WriteMemoryProfileColour gives each one two bits.
struct Levels {
    uint8_t r, g, b;
};

// The ten-colour palette in the order of its pictures Image135..Image144:
// the levels a profile keeps, and the triple a command mouse is sent.
struct TenColour {
    // The two triples are not scaled copies of each other: orange is kept as 3, 3, 0 but sent as
    // 2, 1, 0. Both have to be set when an entry changes.
    Levels stored, command;
    vcl::TColor shown;
};
// An entry is found by position alone, so the order must match TenColourEntries. A TColor holds
// red in its lowest byte, hence 0x2020D0 for red.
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

// VESPRIL's seven-colour palette, Image158..Image164: kept and sent alike.
struct SevenColour {
    Levels levels;
    vcl::TColor shown;
};
// The order must match SevenColourEntries, as SevenColourClick uses the picture's position as the
// index here.
constexpr SevenColour kSevenColours[7] = {
    {{0, 0, 2}, vcl::TColor(0xD04020)}, {{2, 0, 0}, vcl::TColor(0x2020D0)}, {{0, 2, 0}, vcl::TColor(0x30B020)},
    {{2, 0, 2}, vcl::TColor(0xB030D0)}, {{0, 2, 2}, vcl::TColor(0xC0B020)}, {{2, 2, 0}, vcl::TColor(0x2080E0)},
    {{0, 0, 0}, vcl::TColor(0x101010)},
};

std::string TickPicture(bool ticked) { return platform::ExeDir() + "Device\\" + (ticked ? "hook.png" : "nhook.png"); }

// The bitmap first takes the control's size so that the fill covers it whole, and transparency is
// turned off so that the plain colour is drawn opaque.
void FillWith(vcl::TImage* image, vcl::TColor colour) {
    vcl::TBitmap* bitmap = image->Picture->Bitmap();
    bitmap->SetSize(image->Width, image->Height);
    bitmap->Canvas->Brush->Color = colour;
    bitmap->Canvas->FillRect(vcl::Rect(0, 0, image->Width, image->Height));
    image->Transparent = false;
}

}  // namespace

namespace {

// One profile's controls on the page. The pointers are borrowed from the form and must not be
// deleted here.
struct ProfileControls {
    vcl::TEdit* name;
    vcl::TImage* colour;
    vcl::TImage* veil;
    vcl::TImage* tick;
    vcl::TLabel* enable;
    vcl::TLabel* change;
};

// The index p is not checked and must be 0 to 4; callers loop over that range or test it first.
// The control numbers do not run on evenly from row to row, which is why they are listed by hand.
ProfileControls ControlsOf(const TForm8* f, int p) {
    const ProfileControls all[5] = {
        {f->Edit1, f->Image120, f->Image118, f->Image125, f->Label36, f->Label41},
        {f->Edit2, f->Image121, f->Image148, f->Image127, f->Label37, f->Label42},
        {f->Edit3, f->Image122, f->Image149, f->Image128, f->Label38, f->Label43},
        {f->Edit4, f->Image123, f->Image150, f->Image129, f->Label39, f->Label44},
        {f->Edit5, f->Image124, f->Image151, f->Image130, f->Label40, f->Label45},
    };
    return all[p];
}

}  // namespace

// Turns the clicked control into a profile number by its place in the list, or -1 when it is not
// there. EnableClick relies on the -1 to try a second list.
int TForm8::ProfileOfControl(vcl::TObject* control, vcl::TObject* const (&controls)[5]) const {
    for (int p = 0; p < 5; ++p)
        if (controls[p] == control) return p;
    return -1;
}

std::vector<vcl::TImage*> TForm8::TenColourEntries() const {
    return {Image135, Image136, Image137, Image138, Image139, Image140, Image141, Image142, Image143, Image144};
}

std::vector<vcl::TImage*> TForm8::SevenColourEntries() const {
    return {Image158, Image159, Image160, Image161, Image162, Image163, Image164};
}

// The loops run over the pictures but index the colour tables, so a picture added without a table
// entry would read past the table's end.
void TForm8::PaintPalettes() {
    const std::vector<vcl::TImage*> ten = TenColourEntries(), seven = SevenColourEntries();
    for (size_t i = 0; i < ten.size(); ++i) FillWith(ten[i], kTenColours[i].shown);
    for (size_t i = 0; i < seven.size(); ++i) FillWith(seven[i], kSevenColours[i].shown);
}

// ---- the profile page ----

void TForm8::Image13Click(vcl::TObject*) {
    // While Panel4 is showing, the click does nothing.
    if (Panel4->Visible) return;
    device::CommandMouseLink* mouse = Mouse();
    const std::string path = Path();
    // 1.
    OpenSubPage(ModelFolder() + "pbk.png", 618, 620);
    // 2.
    const bool names = !Vespril();
    for (int p = 0; p < 5; ++p)
        if (names && ButtonPage) ControlsOf(this, p).name->Text = ButtonPage->Profiles[p].Name;
    // Only an answer of 0 counts as breathing on. With no mouse the state stays -1, so the page
    // shows the disable text and an empty tick.
    if (MemoryImage() || Vespril()) {
        Label66->Caption = shell::LanguageIni().ReadString("SET1", "4", "Breathing effect");
        int state = -1;
        if (mouse) state = MemoryImage() ? device::MouseLink::GetBreathing(path) : mouse->GetBreathing(DeviceSlot);
        BreathingText = state == 0 ? EnableText : DisableText;
        Image1103->Picture->LoadFromFile(TickPicture(state == 0));
    }
    // 4.
    int drawn = ProfileCount;
    // A command mouse is asked for its number of profiles; without one the count is 0 and no
    // colour picture is loaded.
    if (!MemoryImage()) {
        drawn = mouse ? mouse->GetProfileCount(DeviceSlot) : 0;
    } else {
        Label31->Font->Color = vcl::clGray;  // SAVE waits for a key in a name field
    }
    for (int p = 0; p < drawn && p < 5; ++p) ShowProfileColourPicture(p);
    // 5., 6.
    FillProfilePage();
    // FillProfilePage has to come before ShowView: it refreshes ProfileEnabled for command models,
    // and the view table decides from that whether a profile's veil is shown.
    PageType = 1;
    ShowView(ProfileView);
}

void TForm8::FillProfilePage() {
    device::CommandMouseLink* mouse = Mouse();
    std::string names[5];
    // Starting from the texts in the fields means that they survive when no mouse is there to
    // supply names.
    for (int p = 0; p < 5; ++p) names[p] = ControlsOf(this, p).name->Text;
    // 1., 2. enables and names
    if (MemoryImage()) {
        for (int p = 0; p < ProfileCount && p < 5; ++p) {
            const ProfileControls c = ControlsOf(this, p);
            c.enable->Caption = EnableText;
            c.tick->Picture->LoadFromFile(TickPicture(ProfileEnabled[p]));
        }
        if (ButtonPage)
            for (int p = 0; p < 5; ++p) names[p] = ButtonPage->Profiles[p].Name;
    } else if (mouse) {
        // A set bit means the profile is off: a mask of 5 has bits 0 and 2 set, so profiles 0 and
        // 2 lose their tick.
        const int mask = mouse->GetDisabledProfiles(DeviceSlot);
        for (int p = 0; p < 5; ++p) {
            const ProfileControls c = ControlsOf(this, p);
            const bool enabled = !(mask & (1 << p));
            c.enable->Caption = EnableText;
            c.tick->Picture->LoadFromFile(TickPicture(enabled));
            ProfileEnabled[p] = enabled ? 1 : 0;
            std::string bytes;
            mouse->ReadProfileName(bytes, DeviceSlot, p);
            // The four dots skip the conversion so that the test for a blank name below can still
            // recognise them.
            names[p] = bytes == "...." ? bytes
                                       : mouse::NameFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()),
                                                              int(bytes.size()));
        }
    }
    // 3., 4. blank names get the profile's number (judged on the name as
    // read, before the field cuts it to its length); names sit in the middle
    for (int p = 0; p < 5; ++p) {
        vcl::TEdit* edit = ControlsOf(this, p).name;
        const std::string& text = names[p];
        // Only an empty text, four dots or exactly 13 spaces count as blank. An empty name for
        // profile 2 becomes "PROFILE 3".
        const bool blank = text == "...." || text == std::string(13, ' ') || text.empty();
        edit->Text = blank ? "PROFILE " + std::to_string(p + 1) : text;
        edit->Alignment = vcl::taCenter;
        edit->Repaint();
    }
}

// The picture is chosen from the levels held in ButtonPage, not read from the mouse, so a new
// colour must be stored there before this is called.
void TForm8::ShowProfileColourPicture(int profile) {
    if (profile < 0 || profile > 4 || !ButtonPage) return;
    const mouse::Struct_Profile& p = ButtonPage->Profiles[profile];
    ControlsOf(this, profile).colour->Picture->LoadFromFile(platform::ExeDir() + "Device\\" + ModelName +
                                                            mouse::PageColourPicture(p.Red, p.Green, p.Blue));
}

void TForm8::ColourChangeClick(vcl::TObject* Sender) {
    const int k = ProfileOfControl(Sender, {Label41, Label42, Label43, Label44, Label45});
    if (k < 0) return;
    // The palette's visibility hangs on PaletteOpen, which ShowView applies. PaletteProfile
    // remembers the row until a colour is clicked.
    PaletteOpen = 1;
    PaletteProfile = k;
    ShowView(View);
}

void TForm8::TenColourClick(vcl::TObject* Sender) {
    const std::vector<vcl::TImage*> entries = TenColourEntries();
    int i = 0;
    while (i < 10 && entries[size_t(i)] != Sender) ++i;
    const int p = PaletteProfile;
    if (i == 10 || p < 0 || p > 4) return;
    // The palette closes before the mouse is looked for, so a choice made with no mouse still puts
    // it away.
    PaletteOpen = 0;
    ShowView(View);
    device::CommandMouseLink* mouse = Mouse();
    if (!mouse || !ButtonPage) return;
    const TenColour& c = kTenColours[i];
    mouse::Struct_Profile& profile = ButtonPage->Profiles[p];
    profile.Red = c.stored.r, profile.Green = c.stored.g, profile.Blue = c.stored.b;
    // Memory-image models get the stored levels packed into one byte; command models get the
    // separate command triple.
    const bool taken = MemoryImage() ? WriteMemoryProfileColour(p, c.stored.r, c.stored.g, c.stored.b)
                                     : mouse->SetProfileColour(DeviceSlot, p, c.command.r, c.command.g, c.command.b);
    if (!taken) {
        MouseDidNotAnswer(ColourNotChangedText);
        return;
    }
    ShowProfileColourPicture(p);
}

void TForm8::SevenColourClick(vcl::TObject* Sender) {
    const std::vector<vcl::TImage*> entries = SevenColourEntries();
    int i = 0;
    while (i < 7 && entries[size_t(i)] != Sender) ++i;
    const int p = PaletteProfile;
    if (i == 7 || p < 0 || p > 4 || !ButtonPage) return;
    const Levels& c = kSevenColours[i].levels;
    mouse::Struct_Profile& profile = ButtonPage->Profiles[p];
    // SendPaletteColour takes its colour from this copy, so the levels must be set before the
    // call.
    profile.Red = c.r, profile.Green = c.g, profile.Blue = c.b;
    SendPaletteColour();
}

void TForm8::SendPaletteColour() {
    PaletteOpen = 0;
    ShowView(View);
    const int p = PaletteProfile;
    device::CommandMouseLink* mouse = Mouse();
    if (!mouse || !ButtonPage || p < 0 || p > 4) return;
    const mouse::Struct_Profile& profile = ButtonPage->Profiles[p];
    if (!mouse->SetProfileColour(DeviceSlot, p, profile.Red, profile.Green, profile.Blue)) {
        MouseDidNotAnswer(ColourNotChangedText);
        return;
    }
    ShowProfileColourPicture(p);
}

// Returns true when there is no mouse, so the caller reports no failure; false means that the
// read, the write or the commit failed.
bool TForm8::WriteMemoryProfileColour(int profile, int r, int g, int b) {
    if (!Mouse()) return true;
    const std::string path = Path();
    // Profile 2's colour byte is at 96 * 2 + 19 = 211.
    const int address = kProfileBlockSize * profile + kColourByte;
    // Bits 6 and 7 stay as they are: without them nothing is written.
    uint8_t reply[device::MouseReportSize];
    if (!device::MouseLink::ReadMemoryReply(path, address, reply)) return false;
    const int old = reply[2];
    // Red takes bits 0 and 1, green bits 2 and 3, blue bits 4 and 5. Magenta (3, 0, 3) gives 3 +
    // 48 = 0x33, and an old byte of 0x80 makes it 0xB3. A level above 3 would spill into its
    // neighbour. The commit is skipped if the write fails.
    return device::MouseLink::WriteMemoryByte(path, address, uint8_t((old & 0xC0) + r + 4 * g + 16 * b)) &&
           device::MouseLink::CommitMemory(path, kLightingCommit);
}

void TForm8::EnableClick(vcl::TObject* Sender) {
    int p = ProfileOfControl(Sender, {Label36, Label37, Label38, Label39, Label40});
    // The tick picture works like its label.
    if (p < 0) p = ProfileOfControl(Sender, {Image125, Image127, Image128, Image129, Image130});
    if (p < 0 || !Mouse() || !ButtonPage) return;
    // 1. the active profile hands over to the next enabled one; the last
    // enabled profile, being the active one, stays on.
    int target = ButtonPage->ActiveProfile;
    if (target == p) {
        target = -1;
        // The search wraps round: with profile 1 active and only 1 and 4 enabled, it tries 2 and 3
        // and settles on 4.
        for (int step = 1; step < 5 && target < 0; ++step)
            if (ProfileEnabled[(p + step) % 5]) target = (p + step) % 5;
        if (target < 0) return;
    }
    // 2. - 4.
    ProfileEnabled[p] = ProfileEnabled[p] ? 0 : 1;
    const ProfileControls c = ControlsOf(this, p);
    // ShowView follows the flip so that the veil matches the new state.
    ShowView(View);
    c.tick->Picture->LoadFromFile(TickPicture(ProfileEnabled[p]));
    const std::string path = Path();
    if (!device::MouseLink::WriteMemoryByte(path, kProfileBlock + kProfileBlockSize * p,
                                        ProfileEnabled[p] ? kEnabled : kDisabled) ||
        !device::MouseLink::CommitMemory(path, kEnableCommit)) {
        MouseDidNotAnswer("The profile was not switched on or off.");
        return;
    }
    // 5.
    if (ButtonPage->Loaded == 1 && target != ButtonPage->ActiveProfile) ButtonPage->SelectProfile(target);
}

void TForm8::Label66Click(vcl::TObject*) {
    if (!Mouse()) return;
    // This is the state to change to, the opposite of what the text now says.
    const std::string path = Path();
    // The colour bytes' bit 7 set means breathing off.
    const bool on = BreathingText == DisableText;
    if (!on && BreathingText != EnableText) return;
    // SetBreathing is passed the inverted value, in line with a bit that means off. The text and
    // tick change only after both calls succeed.
    if (!device::MouseLink::SetBreathing(path, !on) || !device::MouseLink::CommitMemory(path, kLightingCommit)) {
        MouseDidNotAnswer("The breathing light was not changed.");
        return;
    }
    BreathingText = on ? EnableText : DisableText;
    Image1103->Picture->LoadFromFile(TickPicture(on));
}

// A key press arrives after key down, so even a character that NameKeyPress drops turns SAVE
// white.
void TForm8::NameKeyDown(vcl::TObject*, vcl::WORD&, vcl::TShiftState) { Label31->Font->Color = vcl::clWhite; }

// The mouse keeps a name as bytes: only characters of one Latin-1 byte go in.
void TForm8::NameKeyPress(vcl::TObject*, char32_t& Key) {
    // Codes below 0x20, such as Backspace, pass so that editing still works. Setting Key to 0
    // discards the character.
    if (Key >= 0x20 && !mouse::IsNameCharacter(Key)) Key = 0;
}

// ---- the head light page (tile 6 of the memory-image models) ----

void TForm8::OpenHeadLightPage() {
    device::CommandMouseLink* mouse = Mouse();
    // 1.
    OpenSubPage(ModelFolder() + "headlight.PNG", 620, 675);
    // 2.
    WheelLightSlider->SetGeometry(87, 542, 445, 12, 87, 542, 29, 12, true, vcl::clFuchsia, false);
    // 3. value 255 - 17 x level
    if (mouse) {
        const int value = device::MouseLink::GetLightLevel(Path());
        // The flag is up only around SetValue, to mark the move as a refresh and not the user's. A
        // value of 170 gives (255 - 170) / 17 = 5, 255 gives 0 and 0 gives 15; a value between
        // steps is rounded down to the lower level.
        LightRefreshing = 1;
        WheelLightSlider->SetValue((255 - value) / 17);
        LightRefreshing = 0;
    }
    // 4.
    Label26->SetBounds(87, 506, Label26->Width, Label26->Height);
    Label26->Caption = shell::LanguageIni().ReadString("ButtonHint", "WheelC", "Wheel Brightness");
    // 5.
    PageType = 6;
    ShowView(HeadLightView);
}
