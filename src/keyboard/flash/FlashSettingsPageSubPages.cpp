// The keyboard settings page: its load, the two sub-pages, the profile and
// LED switches, the configuration write shared by SAVE and BACK, and Clean
// Memory. Every exchange goes through the home page's keyboard component;
// without one (a page restored from the tray after a detection) nothing is
// sent.
#include "device/FlashKeyboardLink.h"
#include "keyboard/core/FlashKeyboardDriver.h"
#include "keyboard/flash/FlashSettingsPage.h"
#include "pages/DeviceFailure.h"
#include "pages/contracts/DetectedDevices.h"
#include "platform/Clock.h"
#include "shell/Startup.h"
#include "shell/app/BusyIndicator.h"

namespace {

device::FlashKeyboardLink* Keyboard() { return shell::Detected() ? shell::Detected()->FlashKeyboardLink() : nullptr; }

bool ValidProfile(int p) { return p >= 1 && p <= 5; }

bool Done(kb::FlashOutcome outcome) { return outcome == kb::FlashOutcome::Done; }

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

void TFlashSettingsPage::KeyboardFailed(const std::string& notDone) {
    ProfileWaitTimer->Enabled = false;
    CleanMemoryTimer->Enabled = false;
    CleanProgress->Visible = false;
    Enabled = true;
    pages::DeviceDidNotAnswer(this, ModelName, notDone);
}

bool TFlashSettingsPage::Refused() {
    if (!Model->Locked) return false;
    vcl::MessageBox(this, "Function disable", "Waring", vcl::MB_OK);
    return true;
}

bool TFlashSettingsPage::IsT3300() const {
    const device::FlashKeyboardLink* keyboard = Keyboard();
    if (keyboard && DeviceSlot >= 0 && DeviceSlot < device::KeyboardSlotCount)
        return keyboard->Slots[DeviceSlot].Model == device::SlotModelT3300;
    return ModelName == "T3300";
}

kb::FlashKeyboardDriver TFlashSettingsPage::Driver(device::FlashKeyboardLink& keyboard) const {
    return kb::FlashKeyboardDriver(keyboard, DeviceSlot);
}

void TFlashSettingsPage::TakeFlags() {
    Model->TakeStored();
}

// ---- load ----

void TFlashSettingsPage::LoadTick(vcl::TObject*) {
    LoadTimer->Enabled = false;
    BusyWindow = shell::BusyIndicator::Start();
    if (IsT3300()) {
        ProfileSettingsTile->Visible = false;
        ProfileSettingsCaption->Visible = false;
        MemorySettingsTile->Left = 4;
        MemorySettingsCaption->Left = 4;
    } else {
        ProfileSettingsTile->Visible = true;
        ProfileSettingsCaption->Visible = true;
        ProfileSettingsTile->Left = 31;
        ProfileSettingsCaption->Left = 31;
        MemorySettingsTile->Left = 240;
        MemorySettingsCaption->Left = 240;
    }
    MemorySettingsTile->Visible = true;
    MemorySettingsCaption->Visible = true;
    ModelCaption->Caption = ModelName;
    if (!Keyboard()) {
        shell::BusyIndicator::Close(BusyWindow);
        return;
    }
    ReadConfiguration();
}

void TFlashSettingsPage::ReadConfiguration() {
    device::FlashKeyboardLink* keyboard = Keyboard();
    if (!keyboard) return;
    switch (Driver(*keyboard).ReadSettings(kb::SettingsWaitMs, Model->Stored)) {
        case kb::ReadResult::Data: break;
        case kb::ReadResult::Echo: break;  // the last good block stands
        case kb::ReadResult::Failed: return KeyboardFailed(NotReadText);
    }
    TakeFlags();
    StatusTries = 0;
    Model->Locked = Model->Stored.Locked;
    if (!Done(Driver(*keyboard).RequestStatus())) return KeyboardFailed(NotReadText);
    ModelBanner->Picture->LoadFromFile(platform::ExeDir() + "Device" + "\\" + ModelCaption->Caption() + "b.png");
    ProfileWaitTimer->Enabled = true;
}

// Waits for the keyboard's answer to the status request: 21 ticks at most,
// asking again at every fifth.
void TFlashSettingsPage::ProfileWaitTick(vcl::TObject*) {
    if (ValidProfile(Model->ActiveProfile)) {
        ShowProfileColour(ModelName, Model->ActiveProfile);
        shell::BusyIndicator::Close(BusyWindow);
        ProfileWaitTimer->Enabled = false;
        return;
    }
    ++StatusTries;
    if (StatusTries % 5 == 0) {
        device::FlashKeyboardLink* keyboard = Keyboard();
        if (keyboard && !Done(Driver(*keyboard).RequestStatus())) return KeyboardFailed(NotReadText);
    }
    if (StatusTries <= 20) return;
    shell::BusyIndicator::Close(BusyWindow);
    ProfileWaitTimer->Enabled = false;
}

// ---- sub-pages ----

void TFlashSettingsPage::HideSubPage() {
    SubPagePanel->Visible = false;
    CleanProgress->Visible = false;
}

void TFlashSettingsPage::ShowProfileSwitches() {
    LedSwitch->Caption = Model->AllProfileLed ? EnableText : DisableText;
    for (int p = 0; p < 5; ++p) {
        ProfileSwitch[p]->Caption = Model->ProfileEnabled[p] ? EnableText : DisableText;
        ProfileOverlay[p]->Visible = !Model->ProfileEnabled[p];
    }
}

void TFlashSettingsPage::ProfileSettingsTileClick(vcl::TObject*) {
    if (IsT3300()) {
        ProfileSettingsTile->Visible = false;
        ProfileSettingsCaption->Visible = false;
        return;
    }
    MemoryPanelOpen = 0;
    SubPagePanel->SetBounds(0, 160, 680, 662);
    SubPagePanel->Visible = true;
    SubPageBackground->Picture->LoadFromFile(platform::ExeDir() + "Device\\" + ModelName + "\\" + "pbk.png");
    for (vcl::TControl* c : {static_cast<vcl::TControl*>(MemoryPicture), static_cast<vcl::TControl*>(CleanMemoryButton),
                             static_cast<vcl::TControl*>(CleanMemoryHint), static_cast<vcl::TControl*>(CleanProgress)})
        c->Visible = false;
    SubPageBackground->Visible = true;
    SaveButton->Visible = true;
    DefaultButton->Visible = true;
    static const char* const pictures[5] = {"1-purple.jpg", "1-yellowgreen.jpg", "1-red.jpg", "1-sblue.jpg",
                                            "1-o.jpg"};
    for (int p = 0; p < 5; ++p) {
        ProfilePicture[p]->Picture->LoadFromFile(platform::ExeDir() + "Device\\" + ModelName + "\\" + pictures[p]);
        ProfilePicture[p]->Visible = true;
        ProfileSwitch[p]->Visible = true;
        SwitchBack[p]->Visible = true;
    }
    TakeFlags();
    ShowProfileSwitches();
    LedSwitchBack->Visible = true;
    LedSwitch->Visible = true;
    LedSwitchCaption->Visible = true;
}

void TFlashSettingsPage::MemorySettingsTileClick(vcl::TObject*) {
    SubPagePanel->SetBounds(0, 160, 680, 662);
    SubPagePanel->Visible = true;
    MemoryPanelOpen = 1;
    SubPageBackground->Picture->LoadFromFile(platform::ExeDir() + "Device\\" + ModelName + "\\" + "bigmem.PNG");
    SubPageBackground->Visible = true;
    MemoryPicture->Visible = true;
    CleanMemoryButton->Visible = true;
    CleanMemoryHint->Caption = shell::LanguageIni().ReadString("ButtonHint", "Hintclean", "Clean all macros in memory");
    CleanMemoryHint->Visible = true;
    for (vcl::TControl* c : {static_cast<vcl::TControl*>(SaveButton), static_cast<vcl::TControl*>(DefaultButton),
                             static_cast<vcl::TControl*>(LedSwitchBack), static_cast<vcl::TControl*>(LedSwitch),
                             static_cast<vcl::TControl*>(LedSwitchCaption)})
        c->Visible = false;
    for (int p = 0; p < 5; ++p) {
        ProfilePicture[p]->Visible = false;
        ProfileSwitch[p]->Visible = false;
        SwitchBack[p]->Visible = false;
        ProfileOverlay[p]->Visible = false;
    }
}

// ---- switches ----

void TFlashSettingsPage::ProfileSwitchClick(vcl::TObject* Sender) {
    SwitchProfile(static_cast<int>(static_cast<vcl::TComponent*>(Sender)->Tag));
}

void TFlashSettingsPage::SwitchProfile(int p) {
    if (p < 1 || p > 5 || Refused()) return;
    Model->SettingsChanged = true;
    Model->ProfileEnabled[p - 1] = !Model->ProfileEnabled[p - 1];
    if (Model->ProfileEnabled[p - 1]) {
        ProfileOverlay[p - 1]->Visible = false;
        ProfileSwitch[p - 1]->Caption = EnableText;
        return;
    }
    // The last enabled profile stays on, whichever is active (also when the
    // keyboard has not told its profile yet).
    if (NextEnabled(p, Model->ProfileEnabled) == 0) {
        Model->ProfileEnabled[p - 1] = true;
        return;
    }
    int a = Model->ActiveProfile;
    if (a == p) a = NextEnabled(p, Model->ProfileEnabled);
    device::FlashKeyboardLink* keyboard = Keyboard();
    if (keyboard && ValidProfile(a) && !Done(Driver(*keyboard).SelectProfile(a))) {
        Model->ProfileEnabled[p - 1] = true;
        return KeyboardFailed("The profile was not switched.");
    }
    Model->ActiveProfile = a;
    ProfileOverlay[p - 1]->Visible = true;
    ProfileSwitch[p - 1]->Caption = DisableText;
}

void TFlashSettingsPage::LedSwitchClick(vcl::TObject*) {
    if (Refused()) return;
    Model->AllProfileLed = !Model->AllProfileLed;
    LedSwitch->Caption = Model->AllProfileLed ? EnableText : DisableText;
    Model->SettingsChanged = true;
}

void TFlashSettingsPage::DefaultClick(vcl::TObject*) {
    if (Refused()) return;
    Model->AllProfileLed = true;
    for (bool& on : Model->ProfileEnabled) on = true;
    ShowProfileSwitches();
    Model->SettingsChanged = true;
}

// ---- writing ----

bool TFlashSettingsPage::WriteConfiguration() {
    device::FlashKeyboardLink* keyboard = Keyboard();
    if (!keyboard) return true;
    const auto notSaved = [this] {
        KeyboardFailed("The settings were not saved completely: please save them again.");
        return false;
    };
    BusyWindow = shell::BusyIndicator::Start();
    const kb::KeyboardConfigBlock written = Model->Shown();
    if (!Done(Driver(*keyboard).WriteSettings(written))) return notSaved();
    Model->Written(written);
    // The keyboard goes to the active profile, or the next enabled one. With
    // no profile reported there is nothing to go back to.
    int a = Model->ActiveProfile;
    if (ValidProfile(a) && !written.ProfileEnabled[size_t(a - 1)]) a = NextEnabled(a, written.ProfileEnabled.data());
    if (ValidProfile(a)) {
        if (!Done(Driver(*keyboard).SelectProfile(a))) return notSaved();
        ShowProfileColour(ModelName, a);
    }
    shell::BusyIndicator::Close(BusyWindow);
    return true;
}

void TFlashSettingsPage::SaveClick(vcl::TObject*) {
    if (Refused()) return;
    if (Model->SettingsChanged && !WriteConfiguration()) return;
    HideSubPage();
    Model->SettingsChanged = false;
}

void TFlashSettingsPage::BackClick(vcl::TObject*) {
    if (MemoryPanelOpen == 1) {
        HideSubPage();
        return;
    }
    if (Model->SettingsChanged) {
        if (Refused()) return;
        if (!WriteConfiguration()) return;
    }
    HideSubPage();
    Model->SettingsChanged = false;
}

void TFlashSettingsPage::SubPageBackClick(vcl::TObject* Sender) {
    if (Refused()) return;
    BackClick(Sender);
}

// ---- Clean Memory ----

// The erases run one per 50 ms tick, so the window keeps answering; the page
// takes no input until the last one.
void TFlashSettingsPage::CleanMemoryClick(vcl::TObject*) {
    if (Refused()) return;
    const int answer =
        vcl::MessageBox(this, shell::LanguageIni().ReadString("MacroList1String", "Clean", "It will take few minute!"),
                        shell::LanguageIni().ReadString("MacroList1String", "WW", "Warning!"), vcl::MB_YESNO);
    if (answer == vcl::IDNO) return;
    if (!Keyboard()) return;
    CleanProgress->Max = 126;
    CleanProgress->Position = 0;
    CleanProgress->Visible = true;
    cleanSector_ = 0;
    Enabled = false;
    CleanMemoryTimer->Enabled = true;
}

void TFlashSettingsPage::CleanMemoryTick(vcl::TObject*) {
    device::FlashKeyboardLink* keyboard = Keyboard();
    if (keyboard && cleanSector_ < kb::DirectorySector + 1) {
        CleanProgress->Position = cleanSector_;
        if (!Done(Driver(*keyboard).EraseSector(cleanSector_)))
            return KeyboardFailed("Its memory was not erased completely; please try Clean Memory again.");
        ++cleanSector_;
        CleanProgress->Repaint();
        if (cleanSector_ <= kb::DirectorySector) return;
    }
    CleanMemoryTimer->Enabled = false;
    CleanProgress->Visible = false;
    Enabled = true;
    Model->Loaded = false;  // the keys and macros are read again
}
