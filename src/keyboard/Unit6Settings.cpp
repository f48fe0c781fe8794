// The keyboard settings page: its load, the two sub-pages, the profile and
// LED switches, the configuration write shared by SAVE and BACK, and Clean
// Memory. Every exchange goes through the home page's keyboard component;
// without one (a page restored from the tray after a detection) nothing is
// sent.
#include "device/FlashKeyboardLink.h"
#include "keyboard/Unit6.h"
#include "keyboard/core/FlashReads.h"
#include "pages/DeviceFailure.h"
#include "pages/Pages.h"
#include "platform/Clock.h"
#include "shell/Startup.h"
#include "shell/app/BusyIndicator.h"

namespace {

// Keeps a copy of the keyboard's configuration block in ConfigBytes and lets the user edit the
// flags unpacked from it. Timer1 starts a load: the block is read, TakeFlags unpacks it, and
// Timer2 polls the key page for the active profile. The switches edit AllProfileLed and
// ProfileEnabled and set SettingsChanged; WriteConfiguration later packs those flags, sends them
// and updates ConfigBytes. A failed exchange ends in KeyboardFailed, which stops the waiting
// timers and makes the page usable again. Profile numbers run from 1 to 5 while the arrays start
// at 0, hence the p - 1 indexes.
device::FlashKeyboardLink* Keyboard() { return HomePage ? HomePage->KeyboardDevice : nullptr; }

// 0, which stands for no profile reported or none enabled, fails this test, so it also decides
// whether a profile number may be sent.
bool ValidProfile(int p) { return p >= 1 && p <= 5; }

// The first enabled profile after p, going round: p + 1, ..., 5, 1, ...,
// p - 1; 0 when none is.
int NextEnabled(int p, const bool enabled[5]) {
    // Four steps visit the other profiles but not p itself, so p's own flag does not matter. For p
    // = 4 the candidates are (3 + 1) % 5 + 1 = 5, then 1, 2 and 3.
    for (int step = 1; step < 5; ++step) {
        const int candidate = (p - 1 + step) % 5 + 1;
        if (enabled[candidate - 1]) return candidate;
    }
    return 0;
}

}  // namespace

// Timer2 and Timer3 are stopped first so that no later tick sends to the failed keyboard. Enabled
// is restored because Clean Memory disables the form while it runs.
void TForm6::KeyboardFailed(const std::string& notDone) {
    Timer2->Enabled = false;
    Timer3->Enabled = false;
    ProgressBar1->Visible = false;
    Enabled = true;
    pages::DeviceDidNotAnswer(this, ModelName, notDone);
}

// Shows the message itself, so a caller only has to return. It must be called before any flag is
// changed, because nothing is rolled back here.
bool TForm6::Refused() {
    if (!Locked) return false;
    vcl::MessageBox(this, "Function disable", "Waring", vcl::MB_OK);
    return true;
}

// The model recorded for the slot decides. ModelName is the fallback when there is no keyboard
// component or DeviceSlot lies outside the slot array.
bool TForm6::IsT3300() const {
    const device::FlashKeyboardLink* keyboard = Keyboard();
    if (keyboard && DeviceSlot >= 0 && DeviceSlot < device::KeyboardSlotCount)
        return keyboard->Slots[DeviceSlot].Model == device::SlotModelT3300;
    return ModelName == "T3300";
}

// Byte 0 is the LED flag and bytes 1 to 5 are the profiles, so profile p sits at index p. Only
// 0xFF counts as on, which makes an erased block read as everything enabled. Flags edited but not
// written are overwritten.
void TForm6::TakeFlags() {
    AllProfileLed = ConfigBytes[0] == 0xFF;
    for (int p = 1; p <= 5; ++p) ProfileEnabled[p - 1] = ConfigBytes[p] == 0xFF;
}

// ---- load ----

void TForm6::Timer1Timer(vcl::TObject*) {
    // The timer is used as a one-shot: whoever shows the page enables it, and each load runs once.
    Timer1->Enabled = false;
    BusyWindow = shell::BusyIndicator::Start();
    // The same form serves different models, so both branches set the positions. A T3300 has only
    // the memory tile, moved to the left edge; the other branch undoes that.
    if (IsT3300()) {
        Image13->Visible = false;
        Label2->Visible = false;
        Image14->Left = 4;
        Label13->Left = 4;
    } else {
        Image13->Visible = true;
        Label2->Visible = true;
        Image13->Left = 31;
        Label2->Left = 31;
        Image14->Left = 240;
        Label13->Left = 240;
    }
    Image14->Visible = true;
    Label13->Visible = true;
    Label1->Caption = ModelName;
    // Without a keyboard Timer2 is not started by this load, so the busy window has to be closed
    // here.
    if (!Keyboard()) {
        shell::BusyIndicator::Close(BusyWindow);
        return;
    }
    ReadConfiguration();
}

void TForm6::ReadConfiguration() {
    device::FlashKeyboardLink* keyboard = Keyboard();
    if (!keyboard) return;
    kb::FlashAnswer answer;
    // With Echo the copy is skipped, and the flags below are taken again from the block already
    // held.
    switch (kb::ReadConfiguration(*keyboard, DeviceSlot, 50, answer)) {
        case kb::ReadResult::Data: std::copy(answer.begin(), answer.end(), ConfigBytes); break;
        case kb::ReadResult::Echo: break;  // the last good block stands
        case kb::ReadResult::Failed: return KeyboardFailed(NotReadText);
    }
    TakeFlags();
    StatusTries = 0;
    // Byte 6 follows the same convention as the flags: anything but 0xFF means locked.
    Locked = ConfigBytes[6] != 0xFF;
    // This only asks for the status. The profile turns up later in KBForm1->ActiveProfile, where
    // Timer2 looks for it.
    if (!keyboard->RequestStatus(DeviceSlot)) return KeyboardFailed(NotReadText);
    // The file name comes from the caption that Timer1Timer set just before, so for N4 it is
    // Device\N4b.png.
    Image173->Picture->LoadFromFile(platform::ExeDir() + "Device" + "\\" + Label1->Caption() + "b.png");
    Timer2->Enabled = true;
}

// Waits for the keyboard's answer to the status request: 21 ticks at most,
// asking again at every fifth.
void TForm6::Timer2Timer(vcl::TObject*) {
    ActiveProfile = KBForm1 ? KBForm1->ActiveProfile : 0;
    if (ValidProfile(ActiveProfile)) {
        ShowProfileColour(ModelName, ActiveProfile);
        shell::BusyIndicator::Close(BusyWindow);
        Timer2->Enabled = false;
        return;
    }
    ++StatusTries;
    // The tries are counted from 1, so the request is repeated at ticks 5, 10, 15 and 20, and tick
    // 21 gives up.
    if (StatusTries % 5 == 0) {
        device::FlashKeyboardLink* keyboard = Keyboard();
        if (keyboard && !keyboard->RequestStatus(DeviceSlot)) return KeyboardFailed(NotReadText);
    }
    if (StatusTries <= 20) return;
    // After giving up, ActiveProfile stays outside 1 to 5, and the later code then sends no
    // profile selection unless a valid one is set.
    shell::BusyIndicator::Close(BusyWindow);
    Timer2->Enabled = false;
}

// ---- sub-pages ----

void TForm6::HideSubPage() {
    Panel1->Visible = false;
    ProgressBar1->Visible = false;
}

void TForm6::ShowProfileSwitches() {
    Label3->Caption = AllProfileLed ? EnableText : DisableText;
    for (int p = 0; p < 5; ++p) {
        ProfileSwitch[p]->Caption = ProfileEnabled[p] ? EnableText : DisableText;
        ProfileOverlay[p]->Visible = !ProfileEnabled[p];
    }
}

void TForm6::Image13Click(vcl::TObject*) {
    // A T3300 has no profile settings, so the click only hides the tile again and opens nothing.
    if (IsT3300()) {
        Image13->Visible = false;
        Label2->Visible = false;
        return;
    }
    // Image116Click reads this to decide whether leaving the page has to write anything.
    MemoryPanelOpen = 0;
    Panel1->SetBounds(0, 160, 680, 662);
    Panel1->Visible = true;
    Image117->Picture->LoadFromFile(platform::ExeDir() + "Device\\" + ModelName + "\\" + "pbk.png");
    for (vcl::TControl* c : {static_cast<vcl::TControl*>(Image152), static_cast<vcl::TControl*>(Label19),
                             static_cast<vcl::TControl*>(Label18), static_cast<vcl::TControl*>(ProgressBar1)})
        c->Visible = false;
    Image117->Visible = true;
    Label31->Visible = true;
    Label32->Visible = true;
    static const char* const pictures[5] = {"1-purple.jpg", "1-yellowgreen.jpg", "1-red.jpg", "1-sblue.jpg",
                                            "1-o.jpg"};
    for (int p = 0; p < 5; ++p) {
        ProfilePicture[p]->Picture->LoadFromFile(platform::ExeDir() + "Device\\" + ModelName + "\\" + pictures[p]);
        ProfilePicture[p]->Visible = true;
        ProfileSwitch[p]->Visible = true;
        SwitchBack[p]->Visible = true;
    }
    // The page starts from the block last read or written, not from edits that were dropped. The
    // flags must be taken before ShowProfileSwitches draws them.
    TakeFlags();
    ShowProfileSwitches();
    Image15->Visible = true;
    Label3->Visible = true;
    Label4->Visible = true;
}

void TForm6::Image14Click(vcl::TObject*) {
    Panel1->SetBounds(0, 160, 680, 662);
    Panel1->Visible = true;
    MemoryPanelOpen = 1;
    Image117->Picture->LoadFromFile(platform::ExeDir() + "Device\\" + ModelName + "\\" + "bigmem.PNG");
    Image117->Visible = true;
    Image152->Visible = true;
    Label19->Visible = true;
    Label18->Caption = shell::LanguageIni().ReadString("ButtonHint", "Hintclean", "Clean all macros in memory");
    Label18->Visible = true;
    for (vcl::TControl* c : {static_cast<vcl::TControl*>(Label31), static_cast<vcl::TControl*>(Label32),
                             static_cast<vcl::TControl*>(Image15), static_cast<vcl::TControl*>(Label3),
                             static_cast<vcl::TControl*>(Label4)})
        c->Visible = false;
    // Both sub-pages share Panel1, so the controls of the profile page have to be hidden here,
    // including overlays that ShowProfileSwitches may have shown.
    for (int p = 0; p < 5; ++p) {
        ProfilePicture[p]->Visible = false;
        ProfileSwitch[p]->Visible = false;
        SwitchBack[p]->Visible = false;
        ProfileOverlay[p]->Visible = false;
    }
}

// ---- switches ----

void TForm6::ProfileSwitchClick(vcl::TObject* Sender) {
    // One handler serves the five switches; the Tag of the clicked one is its profile number, 1 to
    // 5.
    SwitchProfile(static_cast<int>(static_cast<vcl::TComponent*>(Sender)->Tag));
}

void TForm6::SwitchProfile(int p) {
    if (p < 1 || p > 5 || Refused()) return;
    SettingsChanged = true;
    ProfileEnabled[p - 1] = !ProfileEnabled[p - 1];
    // Enabling a profile needs no exchange, because the active profile can stay where it is.
    if (ProfileEnabled[p - 1]) {
        ProfileOverlay[p - 1]->Visible = false;
        ProfileSwitch[p - 1]->Caption = EnableText;
        return;
    }
    // The last enabled profile stays on, whichever is active (also when the
    // keyboard has not told its profile yet).
    if (NextEnabled(p, ProfileEnabled) == 0) {
        ProfileEnabled[p - 1] = true;
        return;
    }
    int a = ActiveProfile;
    // The keyboard must not stay on a profile being disabled. With 3 active, 4 and 5 disabled and
    // 1 enabled, disabling 3 moves on to 1.
    if (a == p) a = NextEnabled(p, ProfileEnabled);
    device::FlashKeyboardLink* keyboard = Keyboard();
    if (keyboard && ValidProfile(a) && !keyboard->SelectProfile(a, DeviceSlot)) {
        // The overlay and caption have not been changed yet, so restoring the flag is enough to
        // keep the switch and its flag in step.
        ProfileEnabled[p - 1] = true;
        return KeyboardFailed("The profile was not switched.");
    }
    ActiveProfile = a;
    ProfileOverlay[p - 1]->Visible = true;
    ProfileSwitch[p - 1]->Caption = DisableText;
}

void TForm6::Label3Click(vcl::TObject*) {
    if (Refused()) return;
    AllProfileLed = !AllProfileLed;
    Label3->Caption = AllProfileLed ? EnableText : DisableText;
    SettingsChanged = true;
}

void TForm6::Label32Click(vcl::TObject*) {
    if (Refused()) return;
    AllProfileLed = true;
    // Only the flags on the page change; the keyboard gets them with the next write.
    for (bool& on : ProfileEnabled) on = true;
    ShowProfileSwitches();
    SettingsChanged = true;
}

// ---- writing ----

bool TForm6::WriteConfiguration() {
    device::FlashKeyboardLink* keyboard = Keyboard();
    // No keyboard counts as success, so that SAVE and BACK still close the sub-page.
    if (!keyboard) return true;
    const auto notSaved = [this] {
        KeyboardFailed("The settings were not saved completely: please save them again.");
        return false;
    };
    BusyWindow = shell::BusyIndicator::Start();
    // The sector is erased before the new bytes go in, and the pause separates the two commands. A
    // failure after this point leaves the block erased or partly handled, hence the request to
    // save again.
    if (!keyboard->WriteFeature(DeviceSlot, kb::EraseCommand(kb::ConfigSector).data())) return notSaved();
    platform::Sleep(50);
    std::array<bool, 5> enabled;
    std::copy(ProfileEnabled, ProfileEnabled + 5, enabled.begin());
    const std::array<uint8_t, 6> bytes = kb::EncodeConfigBytes(AllProfileLed, enabled);
    if (!keyboard->WriteFeature(DeviceSlot, kb::ConfigWriteCommand(bytes).data())) return notSaved();
    // The copy is updated only once the write command was accepted, so that reopening the page
    // shows the new flags. Bytes from 6 on keep what was last read.
    std::copy(bytes.begin(), bytes.end(), ConfigBytes);
    platform::Sleep(50);
    // The keyboard goes to the active profile, or the next enabled one. With
    // no profile reported there is nothing to go back to.
    int a = ActiveProfile;
    // The test uses the bytes just written. With 2 active but disabled and only 1 and 4 enabled,
    // NextEnabled tries 3, then returns 4; if it returns 0, no profile is selected.
    if (ValidProfile(a) && ConfigBytes[a] != 0xFF) {
        bool written[5];
        for (int p = 0; p < 5; ++p) written[p] = ConfigBytes[p + 1] == 0xFF;
        a = NextEnabled(a, written);
    }
    if (ValidProfile(a)) {
        if (!keyboard->SelectProfile(a, DeviceSlot)) return notSaved();
        ShowProfileColour(ModelName, a);
    }
    shell::BusyIndicator::Close(BusyWindow);
    return true;
}

void TForm6::Label31Click(vcl::TObject*) {
    if (Refused()) return;
    // On failure the function leaves before SettingsChanged is cleared, so the edits still count
    // as unsaved.
    if (SettingsChanged && !WriteConfiguration()) return;
    HideSubPage();
    SettingsChanged = false;
}

void TForm6::Image116Click(vcl::TObject*) {
    // Memory Settings has no flags to save, so leaving it only hides the panel.
    if (MemoryPanelOpen == 1) {
        HideSubPage();
        return;
    }
    if (SettingsChanged) {
        // The lock matters only when there is something to write; an unchanged page can be left
        // without the message.
        if (Refused()) return;
        if (!WriteConfiguration()) return;
    }
    HideSubPage();
    SettingsChanged = false;
}

void TForm6::Label5Click(vcl::TObject* Sender) {
    if (Refused()) return;
    Image116Click(Sender);
}

// ---- Clean Memory ----

// The erases run one per 50 ms tick, so the window keeps answering; the page
// takes no input until the last one.
void TForm6::Label19Click(vcl::TObject*) {
    if (Refused()) return;
    const int answer =
        vcl::MessageBox(this, shell::LanguageIni().ReadString("MacroList1String", "Clean", "It will take few minute!"),
                        shell::LanguageIni().ReadString("MacroList1String", "WW", "Warning!"), vcl::MB_YESNO);
    if (answer == vcl::IDNO) return;
    if (!Keyboard()) return;
    ProgressBar1->Max = 126;
    ProgressBar1->Position = 0;
    ProgressBar1->Visible = true;
    cleanSector_ = 0;
    // Input is blocked before the timer starts; Timer3Timer or KeyboardFailed turns it on again.
    Enabled = false;
    Timer3->Enabled = true;
}

void TForm6::Timer3Timer(vcl::TObject*) {
    device::FlashKeyboardLink* keyboard = Keyboard();
    // Sectors 0 up to and including DirectorySector are erased. If the keyboard component
    // disappears midway, the tick falls through to the clean-up, so the form does not stay
    // disabled.
    if (keyboard && cleanSector_ < kb::DirectorySector + 1) {
        ProgressBar1->Position = cleanSector_;
        if (!keyboard->WriteFeature(DeviceSlot, kb::EraseCommand(cleanSector_).data()))
            return KeyboardFailed("Its memory was not erased completely; please try Clean Memory again.");
        ++cleanSector_;
        ProgressBar1->Repaint();
        // While sectors remain, the tick ends here; after the last one it carries on and finishes
        // in the same tick.
        if (cleanSector_ <= kb::DirectorySector) return;
    }
    Timer3->Enabled = false;
    ProgressBar1->Visible = false;
    Enabled = true;
    // The keys and macros the key page had loaded no longer match the erased memory, so its data
    // is marked as not loaded.
    if (KBForm1) KBForm1->Loaded = false;
}
