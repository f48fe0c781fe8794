// The mouse button page: a command-model slot takes the edit page's choice
// under its slot's rules and the left-click guard, puts it on the mouse,
// shows it once the mouse took it, and lights up.
#include "device/CommandMouseLink.h"
#include "mouse/buttons/ButtonPage.h"
#include "mouse/core/SlotRules.h"
#include "shell/Startup.h"

void TButtonPage::ApplyChoiceToSlot(int slot) {
    if (slot < 0 || slot >= mouse::CommandSlots) return;
    applyProfile_.reset();
    applyFailures_ = device::MouseLink::FailedExchanges();
    if (NeedLeftClickGuard(slot)) return;
    bool applied = true;
    switch (EditMode) {
        case 0: applied = ApplyFunctionToSlot(slot); break;
        case 1: applied = ApplyMacroToSlot(slot); break;
        case 2: applied = ApplyKeyToSlot(slot); break;
        default: break;
    }
    if (applied) ShowSlotHighlight(slot);
}

bool TButtonPage::ApplyFunctionToSlot(int slot) {
    const int f = SelectedFunction;
    switch (mouse::FunctionVerdict(ModelName, slot, f)) {
        case mouse::SlotVerdict::CannotSet: RefuseChoice(CannotSetText); return false;
        case mouse::SlotVerdict::ScrollUp: vcl::ShowMessage(ScrollUpText); return false;
        case mouse::SlotVerdict::Accept: break;
    }
    platform::IniFile& ini = shell::LanguageIni();
    const int defaultIcon = ini.ReadInteger(ModelName + "-icon" + std::to_string(slot), "FD", slot);
    const int mappedIcon = ini.ReadInteger(ModelName + "-ICONMAPPING", std::to_string(f), f);
    const std::string& buttonName = Profiles[size_t(mouse::ProfileInRange(ActiveProfile))].ButtonName[size_t(slot)];
    // The mouse's own idea of its profile decides where the choice goes.
    if (!AssignToMouse(slot, f, false)) return false;
    ShowSlot(slot, mouse::ChosenFunctionView(ModelName, f, Texts(), defaultIcon, mappedIcon, buttonName));
    return true;
}

bool TButtonPage::ApplyKeyToSlot(int slot) {
    if (mouse::KeyVerdict(slot) == mouse::SlotVerdict::ScrollUp) {
        vcl::ShowMessage(ScrollUpText);
        return false;
    }
    if (!AssignToMouse(slot, SelectedKey + 50, false)) return false;
    mouse::SlotView view;
    view.source = mouse::IconSource::Key;
    view.icon = SelectedKey;
    ShowSlot(slot, view);
    return true;
}

bool TButtonPage::ApplyMacroToSlot(int slot) {
    const int m = SelectedMacro;
    if (m < 0 || m >= mouse::MaxMacroSlots) return false;
    const mouse::Struct_Macro& macro = Macros[size_t(m)];
    if (macro.Name.empty()) return false;
    // An empty macro slot's placeholder only lights up.
    if (!EmptyMacroText.empty() && macro.Name.find(EmptyMacroText) != std::string::npos) return true;
    if (mouse::CommandSlotRule(slot).readsMacroStream && Transmit) {
        uint8_t reply[device::MouseReportSize] = {};
        if (!Transmit->Transport.ReadMemoryByIndex(DeviceSlot, MacroDataAddress[size_t(m)], reply))
            return MouseDidNotAnswer(ButtonNotChangedText);
        // Reply byte 2 is the stream's first byte, the macro's run mode.
        if (mouse::MacroVerdict(ModelName, slot, reply[2]) == mouse::SlotVerdict::CannotSet) {
            RefuseChoice(CannotSetText);
            return false;
        }
    }
    if (!AssignToMouse(slot, m, true)) return false;
    mouse::SlotView view;
    view.source = mouse::IconSource::Macro;
    view.icon = macro.Icon;
    view.lower = macro.Name;
    ShowSlot(slot, view);
    return true;
}

bool TButtonPage::AssignToMouse(int slot, int item, bool isMacro) {
    if (!Transmit) return true;
    const int profile = ApplyProfile();
    if (!MouseAnswered() || !AssignButton(profile, slot, item, isMacro)) return MouseDidNotAnswer(ButtonNotChangedText);
    return true;
}

bool TButtonPage::MouseAnswered() const { return device::MouseLink::FailedExchanges() == applyFailures_; }

bool TButtonPage::NeedLeftClickGuard(int slot) {
    const mouse::LeftClickGuard guard = mouse::CommandSlotRule(slot).guard;
    if (guard == mouse::LeftClickGuard::None || mouse::IsVesprilModel(ModelName) || !Transmit) return false;
    bool refused = false;
    if (guard == mouse::LeftClickGuard::SlotZero) {
        // The first button: some other button must keep the left click unless
        // it takes it back. A macro or key choice has SelectedFunction -1, so
        // it is checked too.
        refused = SelectedFunction != 0 && !mouse::LeftClickElsewhere(*this, ApplyProfile(), slot);
    } else {
        refused = mouse::GuardRefuses(*this, ApplyProfile(), slot);
    }
    // The guard knows the mouse's profile only when it answered.
    if (!MouseAnswered()) return !MouseDidNotAnswer(ButtonNotChangedText);
    if (refused) RefuseChoice(NeedLeftClickText);
    return refused;
}

int TButtonPage::ApplyProfile() {
    // The guard and the assignment must agree on the profile, and one
    // question to the mouse is enough for both.
    if (!applyProfile_) applyProfile_ = Transmit->GetActiveProfile(DeviceSlot);
    return *applyProfile_;
}

void TButtonPage::RefuseChoice(const std::string& text) {
    vcl::ShowMessage(text);
    Repaint();
}

void TButtonPage::ShowSlotHighlight(int slot) {
    vcl::TImage* icon = SlotIcon(slot);
    if (!icon) return;
    WipePicture->SetBounds(icon->Left, icon->Top, WipePicture->Width, WipePicture->Height);
    WipePicture->Visible = true;
    WipePicture->BringToFront();
    WipeTimer->Enabled = true;
}
