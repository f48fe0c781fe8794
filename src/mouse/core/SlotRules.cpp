#include "mouse/core/SlotRules.h"

#include <algorithm>

namespace mouse {

namespace {

constexpr uint16_t Tilts = (1u << 9) | (1u << 10);
constexpr uint16_t TiltRight = 1u << 10;  // refused on the left tilt button
constexpr uint16_t TiltLeft = 1u << 9;    // refused on the right tilt button

constexpr LeftClickGuard Own = LeftClickGuard::SlotZero;
constexpr LeftClickGuard Shared = LeftClickGuard::Shared;
constexpr LeftClickGuard None = LeftClickGuard::None;

// guard, VESPRIL refused, DRAVOLK limits, wheel limits, macro stream read
constexpr std::array<SlotRule, CommandSlots> Rules = {{
    {Own, Tilts, false, false, false},
    {Shared, Tilts, true, false, true},
    {Shared, Tilts, false, false, false},
    {Shared, Tilts, false, false, false},
    {Shared, Tilts, false, true, true},
    {Shared, Tilts, false, true, true},
    {Shared, Tilts, false, false, false},
    {Shared, TiltRight, true, false, true},
    {Shared, TiltLeft, false, false, false},
    {None, Tilts, false, false, false},
}};

// What a wheel notch can do on the VESPRIL.
bool WheelItem(int f) {
    return f == 0 || f == 1 || f == 7 || f == 8 || f == 11 || (f >= 18 && f <= 31) || (f >= 42 && f <= 49);
}

}  // namespace

const SlotRule& CommandSlotRule(int slot) {
    return Rules[size_t(slot >= 0 && slot < CommandSlots ? slot : CommandSlots - 1)];
}

SlotVerdict FunctionVerdict(const std::string& modelName, int slot, int f) {
    const SlotRule& rule = CommandSlotRule(slot);
    const bool dravolk = rule.dravolkLimits && IsDravolkModel(modelName);
    const bool vespril = IsVesprilModel(modelName);
    if (dravolk && f == 5) return SlotVerdict::CannotSet;
    if (vespril && f >= 0 && f < 16 && (rule.vesprilRefused & (1u << f))) return SlotVerdict::CannotSet;
    if (dravolk && f >= 27 && f <= 30) return SlotVerdict::CannotSet;
    if (vespril && rule.wheelLimits && !WheelItem(f)) return SlotVerdict::ScrollUp;
    return SlotVerdict::Accept;
}

SlotVerdict KeyVerdict(int slot) {
    return CommandSlotRule(slot).wheelLimits ? SlotVerdict::ScrollUp : SlotVerdict::Accept;
}

SlotVerdict MacroVerdict(const std::string& modelName, int slot, int runMode) {
    if (CommandSlotRule(slot).dravolkLimits && IsDravolkModel(modelName) && runMode != 4) return SlotVerdict::CannotSet;
    return SlotVerdict::Accept;
}

bool IsLeftClickAddress(const MousePageData& page, int address) {
    if (address == page.ScriptAddress[0]) return true;
    const int variant = page.FunctionTotal;
    return variant > 0 && variant < int(page.ScriptAddress.size()) && address == page.ScriptAddress[size_t(variant)];
}

bool LeftClickElsewhere(const MousePageData& page, int profile, int button) {
    if (profile < 0 || profile >= MaxProfiles) return false;
    const Struct_Profile& p = page.Profiles[size_t(profile)];
    const int total = std::min(page.ButtonTotal, MaxButtons);
    for (int i = 0; i < total; ++i)
        if (i != button && IsLeftClickAddress(page, p.MapAddress[size_t(i)])) return true;
    return false;
}

bool GuardRefuses(const MousePageData& page, int profile, int a) {
    if (profile < 0 || profile >= MaxProfiles || a < 0 || a >= MaxButtons) return false;
    const Struct_Profile& p = page.Profiles[size_t(profile)];
    if (p.MapFlag[0] == 0) return false;
    if (!IsLeftClickAddress(page, p.MapAddress[size_t(a)])) return false;
    return !LeftClickElsewhere(page, profile, a);
}

SlotView ChosenFunctionView(const std::string& modelName, int f, const ItemTexts& texts, int defaultIcon,
                            int mappedIcon, const std::string& buttonName) {
    SlotView view;
    view.assignment = f;
    if (f < 0 || f >= int(texts.functionNames.size())) return view;
    const bool vespril = IsVesprilModel(modelName);
    const std::string& name = ItemText(texts.functionNames, f);
    PutFunctionLines(view, texts, f, vespril && f == 0 ? buttonName : name);
    view.source = IconSource::Function;
    view.icon = !vespril ? f : f == 0 ? defaultIcon : mappedIcon;
    return view;
}

}  // namespace mouse
