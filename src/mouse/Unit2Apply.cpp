// The mouse button page: a command-model slot takes the edit page's choice
// under its slot's rules and the left-click guard, shows it at once, puts it
// on the mouse, and lights up.
#include "device/TVQ_Transmit.h"
#include "mouse/Unit2.h"
#include "mouse/core/SlotRules.h"
#include "shell/Startup.h"

void TForm2::ApplyChoiceToSlot(int slot) {
    if (slot < 0 || slot >= mouse::CommandSlots) return;
    switch (mouse::CommandSlotRule(slot).guard) {
        case mouse::LeftClickGuard::SlotZero:
            // A macro or key choice has SelectedFunction -1, so it is checked too.
            if (!mouse::IsVesprilModel(ModelName) && SelectedFunction != 0 && Transmit &&
                !mouse::LeftClickElsewhere(*this, Transmit->GetActiveProfile(DeviceSlot), 0)) {
                RefuseChoice(NeedLeftClickText);
                return;
            }
            break;
        case mouse::LeftClickGuard::Shared:
            if (NeedLeftClickGuard(slot)) return;
            break;
        case mouse::LeftClickGuard::None: break;
    }
    bool applied = true;
    switch (EditMode) {
        case 0: applied = ApplyFunctionToSlot(slot); break;
        case 1: applied = ApplyMacroToSlot(slot); break;
        case 2: applied = ApplyKeyToSlot(slot); break;
        default: break;
    }
    if (applied) ShowSlotHighlight(slot);
}

bool TForm2::ApplyFunctionToSlot(int slot) {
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
    ShowSlot(slot, mouse::ChosenFunctionView(ModelName, f, Texts(), defaultIcon, mappedIcon, buttonName));
    // The mouse's own idea of its profile decides where the choice goes.
    if (Transmit) AssignButton(Transmit->GetActiveProfile(DeviceSlot), slot, f, false);
    return true;
}

bool TForm2::ApplyKeyToSlot(int slot) {
    if (mouse::KeyVerdict(slot) == mouse::SlotVerdict::ScrollUp) {
        vcl::ShowMessage(ScrollUpText);
        return false;
    }
    mouse::SlotView view;
    view.source = mouse::IconSource::Key;
    view.icon = SelectedKey;
    ShowSlot(slot, view);
    if (Transmit) AssignButton(Transmit->GetActiveProfile(DeviceSlot), slot, SelectedKey + 50, false);
    return true;
}

bool TForm2::ApplyMacroToSlot(int slot) {
    const int m = SelectedMacro;
    if (m < 0 || m >= mouse::MaxMacroSlots) return false;
    const mouse::Struct_Macro& macro = Macros[size_t(m)];
    if (macro.Name.empty()) return false;
    // An empty macro slot's placeholder only lights up.
    if (!EmptyMacroText.empty() && macro.Name.find(EmptyMacroText) != std::string::npos) return true;
    if (mouse::CommandSlotRule(slot).readsMacroStream && Transmit) {
        uint8_t reply[device::MouseReportSize] = {};
        if (!Transmit->Transport.ReadMemoryByIndex(DeviceSlot, MacroDataAddress[size_t(m)], reply)) {
            vcl::Application->Terminate();
            return false;
        }
        // Reply byte 2 is the stream's first byte, the macro's run mode.
        if (mouse::MacroVerdict(ModelName, slot, reply[2]) == mouse::SlotVerdict::CannotSet) {
            RefuseChoice(CannotSetText);
            return false;
        }
    }
    mouse::SlotView view;
    view.source = mouse::IconSource::Macro;
    view.icon = macro.Icon;
    view.lower = macro.Name;
    ShowSlot(slot, view);
    if (Transmit) AssignButton(Transmit->GetActiveProfile(DeviceSlot), slot, m, true);
    return true;
}

bool TForm2::NeedLeftClickGuard(int button) {
    if (mouse::IsVesprilModel(ModelName) || !Transmit) return false;
    if (!mouse::GuardRefuses(*this, Transmit->GetActiveProfile(DeviceSlot), button)) return false;
    RefuseChoice(NeedLeftClickText);
    return true;
}

void TForm2::RefuseChoice(const std::string& text) {
    vcl::ShowMessage(text);
    Repaint();
}

void TForm2::ShowSlotHighlight(int slot) {
    vcl::TImage* icon = SlotIcon(slot);
    if (!icon) return;
    Image150->SetBounds(icon->Left, icon->Top, Image150->Width, Image150->Height);
    Image150->Visible = true;
    Image150->BringToFront();
    Timer6->Enabled = true;
}
