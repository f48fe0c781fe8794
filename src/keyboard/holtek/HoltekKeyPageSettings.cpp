// The settings sub-pages: profile settings (enable and light mode of each
// profile, written in one block by SAVE) and memory (Clean Memory); and the
// "Default" reset of the active profile's keys.
#include "keyboard/holtek/HoltekKeyPage.h"
#include "pages/DeviceFailure.h"
#include "pages/contracts/HoltekProfilesMark.h"
#include "platform/Clock.h"
#include "shell/Startup.h"
#include "shell/app/BusyIndicator.h"

namespace hk = keyboard::holtek;

namespace {
// Values of the LightMode byte. Any value other than breathing and off is shown as brightness, not
// just 0xCC.
constexpr uint8_t kBreathing = 0xFF, kBrightness = 0xCC, kOff = 0x00;
constexpr int kCleanSteps = 134;  // 20 records, 100 sectors, 13 directory pages, the end
}  // namespace

// ---- profile settings -----------------------------------------------------

vcl::TImage* THoltekKeyPage::EnablePicture(int p) const {
    // The index is not checked in these lookups: p must be 0 to 5 and, for the light pictures and
    // labels, mode 0 to 2.
    vcl::TImage* const pictures[6] = {Profile0EnableBox, Profile1EnableBox, Profile2EnableBox,
                                      Profile3EnableBox, Profile4EnableBox, Profile5EnableBox};
    return pictures[p];
}

vcl::TImage* THoltekKeyPage::Cover(int p) const {
    vcl::TImage* const covers[6] = {Profile0Cover, Profile1Cover, Profile2Cover,
                                    Profile3Cover, Profile4Cover, Profile5Cover};
    return covers[p];
}

vcl::TImage* THoltekKeyPage::LightPicture(int p, int mode) const {
    // The rows follow the mode index of ShowLightChoice: 0 breathing, 1 brightness, 2 off.
    // LightLabel uses the same order.
    vcl::TImage* const pictures[3][6] = {{Profile0BreathingBox, Profile1BreathingBox, Profile2BreathingBox,
                                          Profile3BreathingBox, Profile4BreathingBox, Profile5BreathingBox},
                                         {Profile0BrightnessBox, Profile1BrightnessBox, Profile2BrightnessBox,
                                          Profile3BrightnessBox, Profile4BrightnessBox, Profile5BrightnessBox},
                                         {Profile0LightOffBox, Profile1LightOffBox, Profile2LightOffBox,
                                          Profile3LightOffBox, Profile4LightOffBox, Profile5LightOffBox}};
    return pictures[mode][p];
}

vcl::TLabel* THoltekKeyPage::LightLabel(int p, int mode) const {
    vcl::TLabel* const labels[3][6] = {
        {Profile0BreathingCaption, Profile1BreathingCaption, Profile2BreathingCaption, Profile3BreathingCaption,
         Profile4BreathingCaption, Profile5BreathingCaption},
        {Profile0BrightnessCaption, Profile1BrightnessCaption, Profile2BrightnessCaption, Profile3BrightnessCaption,
         Profile4BrightnessCaption, Profile5BrightnessCaption},
        {Profile0LightOffCaption, Profile1LightOffCaption, Profile2LightOffCaption, Profile3LightOffCaption,
         Profile4LightOffCaption, Profile5LightOffCaption}};
    return labels[mode][p];
}

namespace {
std::string Hook(bool on) { return platform::ExeDir() + (on ? "Device\\hook.png" : "Device\\nhook.png"); }
}  // namespace

// Ticks the choice that shows a light mode: breathing, off, or brightness
// for every other value.
void THoltekKeyPage::ShowLightChoice(int p, uint8_t lightMode) {
    // 0xFF gives 0, 0x00 gives 2, and 0xCC or any other value such as 0x40 gives 1. The loop then
    // ticks that box and unticks the other two.
    const int on = lightMode == kBreathing ? 0 : lightMode == kOff ? 2 : 1;
    for (int mode = 0; mode < 3; ++mode) LightPicture(p, mode)->Picture->LoadFromFile(Hook(mode == on));
}

// Draws from EditedProfiles, the working copy, so it must be filled before the call.
void THoltekKeyPage::ShowProfileSettings() {
    for (int p = 0; p < hk::ProfileCount; ++p) {
        const Struct_profileinfo& info = EditedProfiles[static_cast<size_t>(p)];
        EnablePicture(p)->Picture->LoadFromFile(Hook(info.Enabled));
        ShowLightChoice(p, info.LightMode);
    }
}

void THoltekKeyPage::ProfileSettingsTileClick(vcl::TObject*) {
    // Edits start from what the keyboard holds: its colours and byte 2 go
    // back as read.
    if (const hk::Outcome read = model_.EnsureProfilesRead(); !read) {
        pages::EndAction(this, Stopped("Its profile settings were not read.", read));
        return;
    }
    // BackClick tests this number: 0 means that leaving the sub-page drops the profile edits.
    SettingsSubPage = 0;
    // Clicks change this copy alone; Profiles keeps what the keyboard holds until SAVE.
    EditedProfiles = Profiles;
    ProfileSettingsChanged = false;
    SettingsBackground->Picture->LoadFromFile(platform::ExeDir() + "Device\\background8.png");
    Breadcrumb->Caption =
        shell::LanguageIni().ReadString("title", "3", "SETTINGS") + "\\" + ProfileSettingsCaption->Caption();
    ShowProfileSettings();
    ShowView(ProfileSettingsView);
}

void THoltekKeyPage::EnableClick(int p) {
    Struct_profileinfo& info = EditedProfiles[static_cast<size_t>(p)];
    // Switching off the active profile is allowed here; SaveProfileSettings deals with it by
    // choosing another profile first.
    info.Enabled = !info.Enabled;
    EnablePicture(p)->Picture->LoadFromFile(Hook(info.Enabled));
    ProfileSettingsChanged = true;
    ShowView(View);
}

void THoltekKeyPage::LightModeClick(int p, uint8_t mode) {
    Struct_profileinfo& info = EditedProfiles[static_cast<size_t>(p)];
    // Brightness takes over only from breathing or off: a mode the keyboard
    // came with is kept.
    const bool change = mode == kBrightness ? (info.LightMode == kBreathing || info.LightMode == kOff)
                                            : info.LightMode != mode;
    // With a stored mode of 0x40, a click on brightness keeps 0x40 and a click on breathing sets
    // 0xFF. Brightness clicked after that gives 0xCC, as the copy no longer knows the 0x40.
    if (change) {
        info.LightMode = mode;
        ShowLightChoice(p, mode);
    }
    ProfileSettingsChanged = true;
}

// Switches every profile on and sets it to breathing, in the working copy. The keyboard gets this
// with SAVE, and BackClick can still drop it.
void THoltekKeyPage::SettingsDefaultClick(vcl::TObject*) {
    for (int p = 0; p < hk::ProfileCount; ++p) {
        EnablePicture(p)->Picture->LoadFromFile(Hook(true));
        EditedProfiles[static_cast<size_t>(p)].Enabled = true;
    }
    for (int p = 0; p < hk::ProfileCount; ++p) {
        ShowLightChoice(p, kBreathing);
        EditedProfiles[static_cast<size_t>(p)].LightMode = kBreathing;
    }
    ProfileSettingsChanged = true;
    ShowView(View);
}

void THoltekKeyPage::SettingsSaveClick(vcl::TObject*) {
    if (!ProfileSettingsChanged) return;
    pages::EndAction(this, SaveProfileSettings());
}

// The edits are written in one block; the keyboard goes to an enabled
// profile first when the active one is switched off.
pages::ActionOutcome THoltekKeyPage::SaveProfileSettings() {
    // Nothing is written over a block that was not read.
    if (const hk::Outcome read = model_.EnsureProfilesRead(); !read) return Stopped(ProfilesNotSavedText, read);
    ProfileSettingsChanged = false;
    // Kept so that a failed write can put the page back to what the keyboard still holds.
    const hk::ProfileSet before = Profiles;
    // The rule may name another profile to make active; a negative result or the present profile
    // means no switch is needed.
    const int select = hk::ApplyEnableRule(EditedProfiles, ActiveProfile);
    if (select >= 0 && select != ActiveProfile) {
        // The switch goes before the write, so the keyboard is not left on a profile that has just
        // been disabled. If it fails, the block is not written and Profiles is untouched.
        if (const hk::Outcome selected = model_.SelectProfile(select); !selected)
            return Stopped(ProfilesNotSavedText, selected);
        DrawProfileTabPictures();
    }
    Profiles = EditedProfiles;
    // The colour name is worked out again from the colour bits, because the tab pictures are drawn
    // from the profile entries.
    for (Struct_profileinfo& p : Profiles) p.ColourName = hk::ColourNameOf(p.ColourBits);
    const hk::Outcome written = driver_.WriteProfiles(Profiles);
    Breadcrumb->Caption = shell::LanguageIni().ReadString("title", "3", "SETTINGS") + "\\...";
    if (!written) {
        // The keyboard keeps what it had.
        Profiles = before;
        // The tabs may have been redrawn for the new selection, so they are drawn again from the
        // restored profiles.
        DrawProfileTabPictures();
        return Stopped(ProfilesNotSavedText, written);
    }
    // UpdateProfileTabs looks for this mark and shows the set of enabled tabs afresh once the
    // settings views are left.
    if (shell::HoltekProfiles()) shell::HoltekProfiles()->MarkHoltekProfiles(true);
    DrawProfileTabPictures();
    ShowView(SettingsMenuView);
    return {};
}

void THoltekKeyPage::SettingsCancelClick(vcl::TObject*) { BackClick(this); }

// ---- "Default" of the active profile ---------------------------------------

void THoltekKeyPage::ProfileDefaultClick(vcl::TObject*) {
    if (ActiveProfile == 0) {
        ShowFixedProfileBox();
        return;
    }
    if (vcl::MessageBox(this, "Reset this Profile to Default?", "Hint", vcl::MB_YESNO) != vcl::IDYES) return;
    // The reset runs from the timer and not from this click, so the question box is gone before
    // the work starts, and Leave can still cancel it until the tick.
    ProfileResetTimer->Enabled = true;
}

// Reads, changes and writes one key after another. The first failure ends the run, so the keys
// before it stay reset and those after it keep their functions.
pages::ActionOutcome THoltekKeyPage::ResetEveryKey(const std::function<void(hk::HostRecord&, int key)>& reset) {
    for (int k = 0; k < hk::KeyCount; ++k) {
        // A record carries the slots of the other profiles too; without the read, the write would
        // replace them with unread data.
        if (const hk::Outcome read = model_.EnsureRecordRead(k); !read) return Stopped(NotResetText, read);
        reset(KeyRecords[k], k);
        if (const hk::Outcome written = model_.WriteKeyRecord(k); !written) return Stopped(NotResetText, written);
        platform::Sleep(10);
    }
    return {};
}

pages::ActionOutcome THoltekKeyPage::WriteKeypadDefaults() {
    // The key number goes along because the default of this slot depends on the key.
    return ResetEveryKey([](hk::HostRecord& record, int key) { hk::SetKeypadDefaultSlot(record, key); });
}

pages::ActionOutcome THoltekKeyPage::ResetActiveProfile() {
    if (ActiveProfile == 0) return WriteKeypadDefaults();
    const int profile = ActiveProfile;
    // The profile number is captured by value, so each record is reset in the same profile.
    return ResetEveryKey([profile](hk::HostRecord& record, int) { hk::SetDefaultSlot(record, profile); });
}

void THoltekKeyPage::ProfileResetTick(vcl::TObject*) {
    // The timer is stopped first, so one confirmed question gives one reset.
    ProfileResetTimer->Enabled = false;
    const qint64 busy = shell::BusyIndicator::Start();
    const pages::ActionOutcome reset = ResetActiveProfile();
    // The tiles are drawn again after a failure as well, since some keys may have been reset
    // before it.
    ShowKeyTiles();
    // Start may return 0, and then there is no indicator to close.
    if (busy) shell::BusyIndicator::Close(busy);
    for (int t = 0; t < 9; ++t) TileIcon(t)->Refresh();
    pages::EndAction(this, reset);
}

// ---- memory ---------------------------------------------------------------

void THoltekKeyPage::MemorySettingsTileClick(vcl::TObject*) {
    // Any number but 0 tells BackClick that there are no profile edits to drop.
    SettingsSubPage = 1;
    Breadcrumb->Caption =
        shell::LanguageIni().ReadString("title", "3", "SETTINGS") + "\\" + MemorySettingsCaption->Caption();
    SettingsBackground->Picture->LoadFromFile(platform::ExeDir() + "Device\\" + ModelName + "\\bigmem.png");
    ShowView(MemoryView);
}

void THoltekKeyPage::CleanMemoryClick(vcl::TObject*) {
    platform::IniFile& ini = shell::LanguageIni();
    // The English texts are the defaults for entries that the language file lacks. The erase goes
    // on unless the answer is No.
    if (vcl::MessageBox(this, ini.ReadString("MacroList1String", "Clean", "It will take few minute!"),
                        ini.ReadString("MacroList1String", "WW", "Warning!"), vcl::MB_YESNO) == vcl::IDNO)
        return;
    if (!driver_.Connected()) return;
    CleanProgress->Max = kCleanSteps;
    CleanProgress->Position = 0;
    // The flag is set before ShowView, so the view is built for the erase in progress; it is
    // cleared the same way before the second call. While CleanProgress is visible, the tabs and
    // BackClick do nothing.
    cleaning_ = true;
    ShowView(View);
    const pages::ActionOutcome cleaned = CleanMemory();
    cleaning_ = false;
    ShowView(View);
    if (cleaned) {
        ShowKeyTiles();
        for (int t = 0; t < 9; ++t) TileIcon(t)->Refresh();
    } else {
        // The first step the keyboard does not take ends the erase there;
        // the page reads the keyboard again at the next opening.
        Loaded = false;
    }
    pages::EndAction(this, cleaned);
}

// Resets the key records first, then erases the macro areas, then the directory pages. The first
// write or erase that fails ends it, and what was done before that stays done.
pages::ActionOutcome THoltekKeyPage::CleanMemory() {
    auto step = [this] {
        CleanProgress->Position = CleanProgress->Position() + 1;
        // The loops hold the thread, so the bar is painted directly and does not wait for the next
        // paint message.
        CleanProgress->Repaint();
    };
    const auto stopped = [this](const hk::Outcome& why) {
        return Stopped("Its memory was not erased completely; please try Clean Memory again.", why);
    };
    for (int k = 0; k < hk::KeyCount; ++k) {
        // The record is written whole: bytes 48..63 come from the keyboard,
        // or are FF when it does not give them.
        if (!model_.EnsureRecordRead(k)) hk::EraseKeptBytes(KeyRecords[k]);
        // Profile 0 gets the keypad default and profiles 1 and up the plain default, all in the
        // same record, so one write per key covers every profile.
        hk::SetKeypadDefaultSlot(KeyRecords[k], k);
        for (int p = 1; p < hk::ProfileCount; ++p) hk::SetDefaultSlot(KeyRecords[k], p);
        if (const hk::Outcome written = model_.WriteKeyRecord(k); !written) return stopped(written);
        platform::Sleep(10);
        step();
    }
    for (int s = 0; s < hk::MacroSlots; ++s) {
        // Each area counts as one step of the bar, whatever time its erase takes.
        if (const hk::Outcome erased = model_.EraseMacroArea(s); !erased) return stopped(erased);
        step();
    }
    for (int j = 0; j < hk::DirectoryPageCount; ++j) {
        if (const hk::Outcome erased = model_.EraseDirectoryPage(j); !erased) return stopped(erased);
        step();
    }
    // The loops make 20 + 100 + 13 = 133 steps; this last one fills the bar to 134. If a loop
    // changes its count, kCleanSteps has to follow.
    CleanProgress->Position = kCleanSteps;
    CleanProgress->Repaint();
    return {};
}
