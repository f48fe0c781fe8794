// The keyboard settings page: its load, the two sub-pages, the profile and
// LED switches, the configuration write shared by SAVE and BACK, and Clean
// Memory. Every exchange goes through the keyboard's driver, taken from the
// detection's keyboards at each action; without a keyboard (a page restored
// from the tray after a detection) nothing is sent.
#include "keyboard/core/FlashKeyboardDriver.h"
#include "keyboard/flash/FlashSettingsPage.h"
#include "pages/DeviceFailure.h"
#include "pages/contracts/DetectedKeyboards.h"
#include "platform/Clock.h"
#include "shared/devices/ModelTable.h"
#include "shell/Startup.h"
#include "shell/app/BusyIndicator.h"

namespace {

bool ValidProfile(int p) { return p >= 1 && p <= 5; }

// The first enabled profile after p, going round: p + 1, ..., 5, 1, ...,
// p - 1; 0 when none is.
int NextEnabled(int p, const bool enabled[5]) {
    for (int step = 1; step < 5; ++step) {
        const int candidate = (p - 1 + step) % 5 + 1;
        if (enabled[candidate - 1]) return candidate;
    }
    return 0;
}

}  // namespace

pages::ActionOutcome TFlashSettingsPage::Stopped(const std::string& notDone, const devices::DeviceOutcome& why) const {
    return pages::ActionOutcome::Stopped(ModelName, notDone, why);
}

std::optional<kb::FlashKeyboardDriver> TFlashSettingsPage::Keyboard() const {
    const shell::DetectedKeyboards* keyboards = shell::Keyboards();
    if (!keyboards) return std::nullopt;
    kb::FlashKeyboardDriver keyboard = keyboards->FlashKeyboard(DeviceSlot);
    if (!keyboard.Connected()) return std::nullopt;
    return keyboard;
}

bool TFlashSettingsPage::Refused() {
    if (!Model->Locked) return false;
    vcl::MessageBox(this, "Function disable", "Waring", vcl::MB_OK);
    return true;
}

// The model the link paired the keyboard's slot by, else the one the home
// page named.
bool TFlashSettingsPage::HasProfileSettings() const {
    std::optional<const devices::Model*> paired;
    if (const std::optional<kb::FlashKeyboardDriver> keyboard = Keyboard()) paired = keyboard->PairedModel();
    const devices::Model* model = paired ? *paired : devices::FindModel(ModelName);
    return !model || model->keyboard.profileSettings;
}

void TFlashSettingsPage::TakeFlags() {
    Model->TakeStored();
}

// ---- load ----

void TFlashSettingsPage::LoadTick(vcl::TObject*) {
    LoadTimer->Enabled = false;
    BusyWindow = shell::BusyIndicator::Start();
    ModelCaption->Caption = ModelName;
    ShowView(TilesView);
    if (!Keyboard()) {
        StopTimers();
        return;
    }
    const pages::ActionOutcome read = ReadConfiguration();
    if (read.HasStopped()) StopTimers();
    pages::EndAction(this, read);
}

pages::ActionOutcome TFlashSettingsPage::ReadConfiguration() {
    const std::optional<kb::FlashKeyboardDriver> keyboard = Keyboard();
    if (!keyboard) return {};
    std::optional<kb::KeyboardConfigBlock> block;
    if (const devices::DeviceOutcome read = keyboard->ReadSettings(kb::SettingsWaitMs, block); !read)
        return Stopped(NotReadText, read);
    if (block) Model->Stored = *block;  // after only echoes the last good block stands
    TakeFlags();
    StatusTries = 0;
    Model->Locked = Model->Stored.Locked;
    if (const devices::DeviceOutcome asked = keyboard->RequestStatus(); !asked) return Stopped(NotReadText, asked);
    ModelBanner->Picture->LoadFromFile(platform::ExeDir() + "Device" + "\\" + ModelCaption->Caption() + "b.png");
    ProfileWaitTimer->Enabled = true;
    return {};
}

// Waits for the keyboard's answer to the status request: 21 ticks at most,
// asking again at every fifth. The page takes input again once it ends.
void TFlashSettingsPage::ProfileWaitTick(vcl::TObject*) {
    if (ValidProfile(Model->ActiveProfile)) {
        ShowProfileColour(ModelName, Model->ActiveProfile);
        StopTimers();
        return;
    }
    ++StatusTries;
    if (StatusTries % 5 == 0) {
        if (const std::optional<kb::FlashKeyboardDriver> keyboard = Keyboard())
            if (const devices::DeviceOutcome asked = keyboard->RequestStatus(); !asked) {
                StopTimers();
                pages::EndAction(this, Stopped(NotReadText, asked));
                return;
            }
    }
    if (StatusTries <= 20) return;
    StopTimers();
}

// ---- sub-pages ----

void TFlashSettingsPage::ShowProfileSwitches() {
    LedSwitch->Caption = Model->AllProfileLed ? EnableText : DisableText;
    for (int p = 0; p < 5; ++p) ProfileSwitch[p]->Caption = Model->ProfileEnabled[p] ? EnableText : DisableText;
}

void TFlashSettingsPage::ProfileSettingsTileClick(vcl::TObject*) {
    if (!HasProfileSettings()) return;
    static const char* const pictures[5] = {"1-purple.jpg", "1-yellowgreen.jpg", "1-red.jpg", "1-sblue.jpg",
                                            "1-o.jpg"};
    for (int p = 0; p < 5; ++p)
        ProfilePicture[p]->Picture->LoadFromFile(platform::ExeDir() + "Device\\" + ModelName + "\\" + pictures[p]);
    TakeFlags();
    ShowView(ProfileSettingsView);
}

void TFlashSettingsPage::MemorySettingsTileClick(vcl::TObject*) { ShowView(MemorySettingsView); }

// ---- switches ----

void TFlashSettingsPage::ProfileSwitchClick(vcl::TObject* Sender) {
    pages::EndAction(this, SwitchProfile(static_cast<int>(static_cast<vcl::TComponent*>(Sender)->Tag)));
}

pages::ActionOutcome TFlashSettingsPage::SwitchProfile(int p) {
    if (p < 1 || p > 5 || Refused()) return {};
    Model->SettingsChanged = true;
    Model->ProfileEnabled[p - 1] = !Model->ProfileEnabled[p - 1];
    if (Model->ProfileEnabled[p - 1]) {
        ShowView(View);
        return {};
    }
    // The last enabled profile stays on, whichever is active (also when the
    // keyboard has not told its profile yet).
    if (NextEnabled(p, Model->ProfileEnabled) == 0) {
        Model->ProfileEnabled[p - 1] = true;
        return {};
    }
    int a = Model->ActiveProfile;
    if (a == p) a = NextEnabled(p, Model->ProfileEnabled);
    if (const std::optional<kb::FlashKeyboardDriver> keyboard = Keyboard(); keyboard && ValidProfile(a))
        if (const devices::DeviceOutcome selected = keyboard->SelectProfile(a); !selected) {
            Model->ProfileEnabled[p - 1] = true;
            return Stopped("The profile was not switched.", selected);
        }
    Model->ActiveProfile = a;
    ShowView(View);
    return {};
}

void TFlashSettingsPage::LedSwitchClick(vcl::TObject*) {
    if (Refused()) return;
    Model->AllProfileLed = !Model->AllProfileLed;
    Model->SettingsChanged = true;
    ShowView(View);
}

void TFlashSettingsPage::DefaultClick(vcl::TObject*) {
    if (Refused()) return;
    Model->AllProfileLed = true;
    for (bool& on : Model->ProfileEnabled) on = true;
    Model->SettingsChanged = true;
    ShowView(View);
}

// ---- writing ----

pages::ActionOutcome TFlashSettingsPage::WriteConfiguration() {
    const std::optional<kb::FlashKeyboardDriver> keyboard = Keyboard();
    if (!keyboard) return {};
    const auto notSaved = [this](const devices::DeviceOutcome& why) {
        return Stopped("The settings were not saved completely: please save them again.", why);
    };
    BusyWindow = shell::BusyIndicator::Start();
    const kb::KeyboardConfigBlock written = Model->Shown();
    if (const devices::DeviceOutcome saved = keyboard->WriteSettings(written); !saved) return notSaved(saved);
    Model->Written(written);
    // The keyboard goes to the active profile, or the next enabled one. With
    // no profile reported there is nothing to go back to.
    int a = Model->ActiveProfile;
    if (ValidProfile(a) && !written.ProfileEnabled[size_t(a - 1)]) a = NextEnabled(a, written.ProfileEnabled.data());
    if (ValidProfile(a)) {
        if (const devices::DeviceOutcome selected = keyboard->SelectProfile(a); !selected) return notSaved(selected);
        ShowProfileColour(ModelName, a);
    }
    shell::BusyIndicator::Close(BusyWindow);
    BusyWindow = 0;
    return {};
}

void TFlashSettingsPage::SaveClick(vcl::TObject*) {
    if (Refused()) return;
    if (Model->SettingsChanged && !pages::EndAction(this, WriteConfiguration())) return;
    Model->SettingsChanged = false;
    ShowView(TilesView);
}

pages::ActionOutcome TFlashSettingsPage::CloseSubPage() {
    if (View == MemorySettingsView) {
        ShowView(TilesView);
        return {};
    }
    if (Model->SettingsChanged) {
        if (Refused()) return {};
        if (const pages::ActionOutcome written = WriteConfiguration(); written.HasStopped()) return written;
    }
    Model->SettingsChanged = false;
    ShowView(TilesView);
    return {};
}

void TFlashSettingsPage::BackClick(vcl::TObject*) { pages::EndAction(this, CloseSubPage()); }

void TFlashSettingsPage::SubPageBackClick(vcl::TObject* Sender) {
    if (Refused()) return;
    BackClick(Sender);
}

// ---- Clean Memory ----

int TFlashSettingsPage::CleanSector(int step) { return step == 0 ? kb::DirectorySector : step - 1; }

// The erases run one per 50 ms tick, so the window keeps answering; the page
// takes no input until the last one.
void TFlashSettingsPage::CleanMemoryClick(vcl::TObject*) {
    if (Refused()) return;
    const int answer =
        vcl::MessageBox(this, shell::LanguageIni().ReadString("MacroList1String", "Clean", "It will take few minute!"),
                        shell::LanguageIni().ReadString("MacroList1String", "WW", "Warning!"), vcl::MB_YESNO);
    if (answer == vcl::IDNO) return;
    if (!Keyboard()) return;
    CleanProgress->Max = CleanSteps;
    CleanProgress->Position = 0;
    cleanStep_ = 0;
    Enabled = false;
    CleanMemoryTimer->Enabled = true;
    ShowView(View);
}

void TFlashSettingsPage::CleanMemoryTick(vcl::TObject*) {
    const std::optional<kb::FlashKeyboardDriver> keyboard = Keyboard();
    // Whatever the keyboard still holds of its keys and macros is read again.
    Model->Loaded = false;
    if (keyboard && cleanStep_ < CleanSteps) {
        CleanProgress->Position = cleanStep_;
        if (const devices::DeviceOutcome erased = keyboard->EraseSector(CleanSector(cleanStep_)); !erased) {
            StopTimers();
            pages::EndAction(this, Stopped("Its memory was not erased completely; please try Clean Memory again.",
                                           erased));
            return;
        }
        ++cleanStep_;
        CleanProgress->Repaint();
        if (cleanStep_ < CleanSteps) return;
    }
    StopTimers();
    ShowView(View);
}
