// The settings sub-pages: profile settings (enable and light mode of each
// profile, written in one block by SAVE) and memory (Clean Memory); and the
// "Default" reset of the active profile's keys.
#include "keyboard/Unit10.h"
#include "keyboard/Unit15.h"
#include "platform/Clock.h"
#include "shell/Startup.h"
#include "shell/app/BusyIndicator.h"
#include "shell/app/HomePage.h"

namespace hk = keyboard::holtek;

namespace {
// These are the values a click or the default stores. When shown, brightness also stands for any
// value other than FF and 00, so 0x40 ticks brightness just as 0xCC does.
constexpr uint8_t kBreathing = 0xFF, kBrightness = 0xCC, kOff = 0x00;
// step() accounts for 20 + 100 + 13 = 133 of these, and the last one is set directly at the end.
// Change the sum whenever KeyCount, MacroSlots or DirectoryPageCount changes.
constexpr int kCleanSteps = 134;  // 20 records, 100 sectors, 13 directory pages, the end
}  // namespace

// ---- profile settings -----------------------------------------------------

vcl::TImage* TForm15::EnablePicture(int p) const {
    // p is not checked and must be 0..5. The control numbers skip Image166, so profile 4 is
    // Image167.
    vcl::TImage* const pictures[6] = {Image162, Image163, Image164, Image165, Image167, Image168};
    return pictures[p];
}

// The cover is visible exactly when its profile is disabled, as long as the profile settings are
// open. As above, p must be 0..5.
vcl::TImage* TForm15::Cover(int p) const {
    vcl::TImage* const covers[6] = {Image148, Image149, Image152, Image159, Image160, Image161};
    return covers[p];
}

// Rows are the choices in the order ShowLightChoice uses: 0 breathing, 1 brightness, 2 off. The
// control numbers do not follow that order, since row 1 starts at Image184 and row 2 at Image178.
vcl::TImage* TForm15::LightPicture(int p, int mode) const {
    vcl::TImage* const pictures[3][6] = {{Image172, Image173, Image174, Image175, Image176, Image177},
                                         {Image184, Image185, Image186, Image187, Image188, Image189},
                                         {Image178, Image179, Image180, Image181, Image182, Image183}};
    return pictures[mode][p];
}

// Has the same row order as LightPicture, so a label and its tick share p and mode. Label36 and
// Label41 are not light labels and are left out of the numbering.
vcl::TLabel* TForm15::LightLabel(int p, int mode) const {
    vcl::TLabel* const labels[3][6] = {{Label32, Label33, Label34, Label35, Label37, Label38},
                                       {Label46, Label47, Label48, Label49, Label50, Label51},
                                       {Label39, Label40, Label42, Label43, Label44, Label45}};
    return labels[mode][p];
}

namespace {
std::string Hook(bool on) { return platform::ExeDir() + (on ? "Device\\hook.png" : "Device\\nhook.png"); }
}  // namespace

// Ticks the choice that shows a light mode: breathing, off, or brightness
// for every other value.
void TForm15::ShowLightChoice(int p, uint8_t lightMode) {
    // FF gives 0, 00 gives 2, and CC or a value such as 40 gives 1. All three pictures are then
    // reloaded, which also clears the earlier tick.
    const int on = lightMode == kBreathing ? 0 : lightMode == kOff ? 2 : 1;
    for (int mode = 0; mode < 3; ++mode) LightPicture(p, mode)->Picture->LoadFromFile(Hook(mode == on));
}

// Draws from Profiles, the values last read or saved, and not from the edit copy.
void TForm15::ShowProfileSettings() {
    for (int p = 0; p < hk::ProfileCount; ++p) {
        const Struct_profileinfo& info = Profiles[static_cast<size_t>(p)];
        Cover(p)->Visible = !info.Enabled;
        EnablePicture(p)->Picture->LoadFromFile(Hook(info.Enabled));
        ShowLightChoice(p, info.LightMode);
    }
}

void TForm15::Image118Click(vcl::TObject*) {
    // Edits start from what the keyboard holds: its colours and byte 2 go
    // back as read.
    if (!EnsureProfilesRead()) {
        ShowNoAnswer("Its profile settings were not read.");
        return;
    }
    SettingsSubPage = 0;
    Panel3->Visible = true;
    Image136->Picture->LoadFromFile(platform::ExeDir() + "Device\\background8.png");
    Label25->Caption = shell::LanguageIni().ReadString("title", "3", "SETTINGS") + "\\" + Label54->Caption();
    // Until a click sets this, SAVE returns at once and the page stays open.
    ProfileSettingsChanged = false;
    // The memory page hides these two labels and shares this panel, so they have to be shown again
    // here.
    Label52->Visible = true;
    Label53->Visible = true;
    for (int p = 0; p < hk::ProfileCount; ++p) {
        for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
                 EnablePicture(p), LightPicture(p, 0), LightPicture(p, 1), LightPicture(p, 2), LightLabel(p, 0),
                 LightLabel(p, 1), LightLabel(p, 2)})
            c->Visible = true;
    }
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{Image138, Image139, Image140, Image141, Image143,
                                                                  Image147, Label36, Label27, Label28, Label29,
                                                                  Label30, Label31})
        c->Visible = true;
    // Runs last because it also decides the covers, which are left out of the lists above: whether
    // a cover shows depends on the profile's Enabled.
    ShowProfileSettings();
}

// Changes the edit copy and the pictures only. The keyboard learns of it when Label52Click writes
// the block, and the back action drops it.
void TForm15::EnableClick(int p) {
    Struct_profileinfo& info = EditedProfiles[static_cast<size_t>(p)];
    info.Enabled = !info.Enabled;
    Cover(p)->Visible = !info.Enabled;
    EnablePicture(p)->Picture->LoadFromFile(Hook(info.Enabled));
    ProfileSettingsChanged = true;
}

void TForm15::LightModeClick(int p, uint8_t mode) {
    Struct_profileinfo& info = EditedProfiles[static_cast<size_t>(p)];
    // Brightness takes over only from breathing or off: a mode the keyboard
    // came with is kept.
    const bool change = mode == kBrightness ? (info.LightMode == kBreathing || info.LightMode == kOff)
                                            : info.LightMode != mode;
    if (change) {
        info.LightMode = mode;
        ShowLightChoice(p, mode);
    }
    ProfileSettingsChanged = true;
}

// Enables every profile and sets each to breathing, in the edit copy only. The other fields, such
// as the colour bits, keep their values, and SAVE is still needed to write the result.
void TForm15::Label53Click(vcl::TObject*) {
    for (int p = 0; p < hk::ProfileCount; ++p) {
        Cover(p)->Visible = false;
        EnablePicture(p)->Picture->LoadFromFile(Hook(true));
        EditedProfiles[static_cast<size_t>(p)].Enabled = true;
    }
    for (int p = 0; p < hk::ProfileCount; ++p) {
        ShowLightChoice(p, kBreathing);
        EditedProfiles[static_cast<size_t>(p)].LightMode = kBreathing;
    }
    ProfileSettingsChanged = true;
}

// Hides the covers as well as the light choices. The enable pictures are not included, so both
// callers hide those in their own lists.
void TForm15::HideLightRows() {
    for (int p = 0; p < hk::ProfileCount; ++p) {
        for (int mode = 0; mode < 3; ++mode) {
            LightPicture(p, mode)->Visible = false;
            LightLabel(p, mode)->Visible = false;
        }
        Cover(p)->Visible = false;
    }
}

void TForm15::Label52Click(vcl::TObject*) {
    if (!ProfileSettingsChanged) return;
    // Nothing is written over a block that was not read.
    if (!EnsureProfilesRead()) {
        ShowNoAnswer(ProfilesNotSavedText);
        return;
    }
    ProfileSettingsChanged = false;
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
             Image138, Image139, Image140, Image141, Image143, Image147, Image162, Image163, Image164, Image165,
             Image167, Image168, Label36, Label27, Label28, Label29, Label30, Label31})
        c->Visible = false;
    HideLightRows();

    // Profiles is replaced before the write is known to have worked, so the old set is kept to put
    // back if the keyboard refuses.
    const hk::ProfileSet before = Profiles;
    // A result of 0 or more is a profile to switch to before the block is written; a negative one
    // means no switch. If the switch is refused, nothing is written and Profiles still holds the
    // old values.
    const int select = hk::ApplyEnableRule(EditedProfiles, ActiveProfile);
    if (select >= 0 && !SelectProfile(select)) {
        Panel3->Visible = false;
        ShowNoAnswer(ProfilesNotSavedText);
        return;
    }
    Profiles = EditedProfiles;
    // The name is derived from ColourBits, so it is rebuilt to agree with them.
    for (Struct_profileinfo& p : Profiles) p.ColourName = hk::ColourNameOf(p.ColourBits);
    const bool written = WriteBlock(hk::WriteProfilesCommand(), hk::EncodeProfiles(Profiles));
    platform::Sleep(10);
    Label25->Caption = shell::LanguageIni().ReadString("title", "3", "SETTINGS") + "\\...";
    Panel3->Visible = false;
    if (!written) {
        // The keyboard keeps what it had.
        Profiles = before;
        DrawProfileTabPictures();
        ShowNoAnswer(ProfilesNotSavedText);
        return;
    }
    // Tells UpdateProfileTabs to apply the new Enabled values to the tabs; it does so once
    // Image118 is hidden.
    if (HomePage) HomePage->HoltekProfilesChanged = 1;
    DrawProfileTabPictures();
}

void TForm15::Label63Click(vcl::TObject*) { Image131Click(this); }

// ---- "Default" of the active profile ---------------------------------------

void TForm15::Label26Click(vcl::TObject*) {
    // Profile 0 is not reset from here: the user gets the box instead, and Timer4 is not started.
    if (ActiveProfile == 0) {
        ShowFixedProfileBox();
        return;
    }
    if (vcl::MessageBox(this, "Reset this Profile to Default?", "Hint", vcl::MB_YESNO) != vcl::IDYES) return;
    // The work is left to the timer, so this handler returns before the keys are written.
    Timer4->Enabled = true;
}

// Resets one slot in each key's record. A record holds the slots of several profiles and is
// written whole, so it must be read first or the other slots would be lost. The first failure ends
// the run, and keys already written stay reset.
bool TForm15::WriteKeypadDefaults() {
    for (int k = 0; k < hk::KeyCount; ++k) {
        if (!EnsureRecordRead(k)) return false;
        hk::SetKeypadDefaultSlot(KeyRecords[k], k);
        if (!WriteKeyRecord(k)) {
            ReadKeyRecord(k);  // show what the keyboard holds
            return false;
        }
        platform::Sleep(10);
    }
    return true;
}

void TForm15::Timer4Timer(vcl::TObject*) {
    // Switched off first, so one confirmation gives one run.
    Timer4->Enabled = false;
    const qint64 busy = shell::BusyIndicator::Start();
    bool all = true;
    if (ActiveProfile != 0) {
        for (int k = 0; k < hk::KeyCount && all; ++k) {
            all = EnsureRecordRead(k);
            if (!all) break;
            // Only the active profile's slot changes; the rest of the record goes back as it was
            // read.
            hk::SetDefaultSlot(KeyRecords[k], ActiveProfile);
            all = WriteKeyRecord(k);
            if (!all) ReadKeyRecord(k);  // show what the keyboard holds
            platform::Sleep(10);
        }
    } else {
        all = WriteKeypadDefaults();
    }
    ShowKeyTiles();
    // A zero handle means there is no indicator to close.
    if (busy) shell::BusyIndicator::Close(busy);
    for (int t = 0; t < 9; ++t) TileIcon(t)->Refresh();
    if (!all) ShowNoAnswer("Its keys were not all set back to their defaults.");
}

// ---- memory ---------------------------------------------------------------

void TForm15::Image190Click(vcl::TObject*) {
    // Tells Image131Click which controls to hide on the way back.
    SettingsSubPage = 1;
    Label25->Caption = shell::LanguageIni().ReadString("title", "3", "SETTINGS") + "\\" + Label55->Caption();
    Image136->Picture->LoadFromFile(platform::ExeDir() + "Device\\" + ModelName + "\\bigmem.png");
    // These two act on the profile settings, which this page does not show.
    Label52->Visible = false;
    Label53->Visible = false;
    Panel3->Visible = true;
    Label57->Visible = true;
    Label56->Visible = true;
    Image191->Visible = true;
}

void TForm15::Label57Click(vcl::TObject*) {
    platform::IniFile& ini = shell::LanguageIni();
    if (vcl::MessageBox(this, ini.ReadString("MacroList1String", "Clean", "It will take few minute!"),
                        ini.ReadString("MacroList1String", "WW", "Warning!"), vcl::MB_YESNO) == vcl::IDNO)
        return;
    // Leaves before the bar is shown, because a bar left visible would block the back action.
    if (!Device()) return;
    ProgressBar1->Max = kCleanSteps;
    ProgressBar1->Position = 0;
    ProgressBar1->Visible = true;
    auto step = [this] {
        ProgressBar1->Position = ProgressBar1->Position() + 1;
        // The loops below keep this handler busy, so the bar is painted at once and does not wait
        // for the next paint message.
        ProgressBar1->Repaint();
    };
    // The first step the keyboard does not take ends the erase there; the
    // page reads the keyboard again at the next opening.
    const auto stopped = [this] {
        // The bar has to go on this way out too, or Image131Click would keep refusing to go back.
        ProgressBar1->Visible = false;
        Loaded = false;
        ShowNoAnswer("Its memory was not erased completely; please try Clean Memory again.");
    };
    for (int k = 0; k < hk::KeyCount; ++k) {
        // The record is written whole: bytes 48..63 come from the keyboard,
        // or are FF when it does not give them.
        if (!EnsureRecordRead(k)) std::fill_n(KeyRecords[k].begin() + 48, 16, 0xFF);
        // Profile 0 gets the keypad defaults and profiles 1 to 5 their own, all in the one record,
        // so a single write per key resets every profile.
        hk::SetKeypadDefaultSlot(KeyRecords[k], k);
        for (int p = 1; p < hk::ProfileCount; ++p) hk::SetDefaultSlot(KeyRecords[k], p);
        if (!WriteKeyRecord(k)) return stopped();
        platform::Sleep(10);
        step();
    }
    // The copy of a slot is cleared before its sector is erased. If the erase then fails, or there
    // is no KBForm2 to do it, stopped() clears Loaded so that the copy is not relied on.
    for (int s = 0; s < hk::MacroSlots; ++s) {
        Macros[s].Icon = 255;
        Macros[s].Used = 255;
        Macros[s].Name.clear();
        if (!KBForm2 || !KBForm2->EraseHoltekMacroSector(s)) return stopped();
        step();
    }
    for (int j = 0; j < hk::DirectoryPageCount; ++j) {
        if (!SendCommand(hk::EraseCommand(hk::DirectoryPageAddress(j)))) return stopped();
        // The copy follows the keyboard: an erased page, whose entries read
        // as empty, so a later page write brings no cleared entry back.
        std::fill_n(DirectoryPages[j], hk::DirectoryPageSize, 0xFF);
        // The content is known without asking the keyboard, so the page counts as read.
        DirectoryPageRead[j] = true;
        platform::Sleep(10);
        step();
    }
    // Takes the bar from 133 to 134, the one step that step() does not count.
    ProgressBar1->Position = kCleanSteps;
    ProgressBar1->Repaint();
    ProgressBar1->Visible = false;
    ShowKeyTiles();
    for (int t = 0; t < 9; ++t) TileIcon(t)->Refresh();
}
