#pragma once
// The keyboards' own reports from their vendor collection (usage page
// 0xFF01): the flash-based keyboard tells its profile and lock state in an
// 8-byte report, the holtek keyboard its profile in a 6-byte report. The
// home page gates them by the selected keyboard and turns them into one
// action for the keyboard pages.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "device/DeviceNumbers.h"

namespace home {

// Which keyboard family an interface belongs to, from its device name.
enum class ReportSource { Other, FlashKeyboard, HoltekKeyboard };
ReportSource SourceOf(std::string_view deviceName, const device::DeviceNumbers& numbers);

// The selected-keyboard gate. With a flash-based keyboard selected and the
// flash-based keyboard component present, `product` is the product string
// of the key page's keyboard slot: when it holds a model's report products,
// a report is taken only from that model's product number. In every other
// case the gate accepts.
bool GateAccepts(const std::string& selectedModel, bool keyboardComponentExists, const std::string& product,
                 std::string_view deviceName, const device::DeviceNumbers& numbers);

enum class ReportRule {
    State,          // a: profile (and lock state) of the flash-based keyboard
    Ignored,        // b: a report the keyboard sends to be ignored
    Profile,        // c: profile only
    HoltekProfile,  // d: profile of the holtek keyboard
    Nothing,        // e
};

enum class LockChange { Keep, Unlock, Lock };

struct ReportAction {
    ReportRule rule = ReportRule::Nothing;
    int profile = -1;  // -1: no usable profile in the report (state reports only)
    LockChange lock = LockChange::Keep;
};

// Interprets one report by the first rule that fits. The flash-keyboard
// rules need the key page to exist and the report to come from a
// flash-based keyboard; the holtek rule needs the holtek page and a holtek
// keyboard. A profile outside the keyboard's range (1..5 flash-based,
// 0..5 holtek) is not used: a state report then carries only its lock
// state, and a profile report is no report at all.
ReportAction InterpretReport(const uint8_t* report, size_t length, ReportSource source, bool keyPageExists,
                             bool holtekPageExists);

}  // namespace home
