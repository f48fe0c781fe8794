/*
 * Decides whether a command-model button slot takes a chosen function, key or macro, and builds
 * the view for a chosen function. The verdicts combine a fixed table of slot rules with the
 * model's own rules, looked up by name on each call, and slot numbers are clamped before they are
 * used. The left-click half reads the page's stored addresses instead: GuardRefuses asks
 * LeftClickElsewhere, and both rely on IsLeftClickAddress. No state is kept here and the page is
 * only read.
 */
#include "mouse/core/SlotRules.h"

#include <algorithm>

#include "shared/devices/ModelTable.h"

namespace mouse {

namespace {

// The firmware's tilt functions.
constexpr int TiltLeftItem = 9, TiltRightItem = 10;

constexpr LeftClickGuard Own = LeftClickGuard::SlotZero;
constexpr LeftClickGuard Shared = LeftClickGuard::Shared;
constexpr LeftClickGuard None = LeftClickGuard::None;

// guard, wheel direction, macro stream read
constexpr std::array<SlotRule, CommandSlots> Rules = {{
    {Own, false, false},
    {Shared, false, true},
    {Shared, false, false},
    {Shared, false, false},
    {Shared, true, true},
    {Shared, true, true},
    {Shared, false, false},
    {Shared, false, true},
    {Shared, false, false},
    {None, false, false},
}};

// Slots -1 and 10 both become 9, so a lookup stays inside the table and ends at the row without a
// guard or limits.
int InRange(int slot) { return slot >= 0 && slot < CommandSlots ? slot : CommandSlots - 1; }

// What a wheel notch can do.
bool WheelItem(int f) {
    return f == 0 || f == 1 || f == 7 || f == 8 || f == 11 || (f >= 18 && f <= 31) || (f >= 42 && f <= 49);
}

bool RunOnceOnly(const devices::SlotRules& rules, int slot) {
    return std::find(rules.runOnceOnly.begin(), rules.runOnceOnly.end(), InRange(slot)) != rules.runOnceOnly.end();
}

// A tilt item away from its own tilt button, on a mouse with tilt buttons.
bool MisplacedTilt(const devices::SlotRules& rules, int slot, int f) {
    // A negative position means the mouse lacks that tilt button. With only one of the two
    // present, the other's item matches no slot, because a clamped slot is 0 or more, and is
    // refused everywhere.
    if (rules.tiltLeft < 0 && rules.tiltRight < 0) return false;
    return (f == TiltLeftItem && InRange(slot) != rules.tiltLeft) ||
           (f == TiltRightItem && InRange(slot) != rules.tiltRight);
}

}  // namespace

const SlotRule& CommandSlotRule(int slot) { return Rules[size_t(InRange(slot))]; }

SlotVerdict FunctionVerdict(const std::string& modelName, int slot, int f) {
    const devices::SlotRules& rules = devices::ModelNamed(modelName).mouse.slotRules;
    const bool limited = RunOnceOnly(rules, slot);
    if (limited && f == 5) return SlotVerdict::CannotSet;
    if (MisplacedTilt(rules, slot, f)) return SlotVerdict::CannotSet;
    if (limited && f >= 27 && f <= 30) return SlotVerdict::CannotSet;
    // The wheel test comes last, so an item refused for two reasons reports CannotSet: item 5 on a
    // wheel slot that is also run-once-only never gets as far as ScrollUp.
    if (rules.wheelItemsOnly && CommandSlotRule(slot).wheel && !WheelItem(f)) return SlotVerdict::ScrollUp;
    return SlotVerdict::Accept;
}

SlotVerdict KeyVerdict(int slot) { return CommandSlotRule(slot).wheel ? SlotVerdict::ScrollUp : SlotVerdict::Accept; }

SlotVerdict MacroVerdict(const std::string& modelName, int slot, int runMode) {
    if (RunOnceOnly(devices::ModelNamed(modelName).mouse.slotRules, slot) && runMode != 4)
        return SlotVerdict::CannotSet;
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
    // The cap keeps the loop inside MapAddress even if the model claims more buttons.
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
    // With buttons 0 and 3 both on a left-click script, changing 3 finds 0 and is allowed; once 3
    // has changed, 0 is the last one and is refused.
    return !LeftClickElsewhere(page, profile, a);
}

SlotView ChosenFunctionView(const std::string& modelName, int f, const ItemTexts& texts, int defaultIcon,
                            int mappedIcon, const std::string& buttonName) {
    SlotView view;
    view.assignment = f;
    // The assignment is already set here, so an item past the list is still recorded although
    // nothing is drawn for it.
    if (f < 0 || f >= int(texts.functionNames.size())) return view;
    const bool firmware = devices::ModelNamed(modelName).mouse.scriptsInFirmware;
    const std::string& name = ItemText(texts.functionNames, f);
    PutFunctionLines(view, texts, f, firmware && f == 0 ? buttonName : name);
    view.source = IconSource::Function;
    view.icon = !firmware ? f : f == 0 ? defaultIcon : mappedIcon;
    return view;
}

}  // namespace mouse
