#pragma once
// What a command-model mouse's button slot takes when the edit page applies
// a choice to it (slots 0..9).
//
// Some buttons cannot run everything. Where they sit is the model's slot
// rules in the model table: on a mouse with tilt buttons a tilt function
// goes to its own tilt button only, on a mouse whose wheel takes wheel items
// only the wheel directions take only what a wheel notch can do, and a
// run-once-only slot cannot take the DPI cycle, the four profile items or a
// macro that is not run once. The wheel directions take no keys on any
// model. The table below holds what every command model's slots share, and
// the functions answer for one choice.
//
// The left-click guard keeps one button of the active profile on the left
// click: function 0's script, or its wheel variant, which sits in the
// script table right behind the function items (ScriptAddress[FunctionTotal]).
#include <array>
#include <cstdint>
#include <string>

#include "mouse/core/MousePageData.h"
#include "mouse/core/SlotDrawing.h"

namespace mouse {

// Refused: CannotSet shows "can't set this" and repaints the page, ScrollUp
// shows "Scroll up" and leaves the page as it is.
enum class SlotVerdict { Accept, CannotSet, ScrollUp };

enum class LeftClickGuard {
    SlotZero,  // the first button's own check: another button must keep the left click
    Shared,    // the other buttons' check (GuardRefuses)
    None,
};

struct SlotRule {
    LeftClickGuard guard;
    bool wheel;             // a wheel direction: no key items, and wheel items only where the model says so
    bool readsMacroStream;  // a macro's first stream bytes are read before it is set
};

constexpr int CommandSlots = 10;

// The rules of slot 0..9; a slot outside that range gets slot 9's (no guard,
// no limits, not a tilt button).
const SlotRule& CommandSlotRule(int slot);

// BASIC item f for slot on the model: items 5 and 27..30 on its run-once-only
// slots, the tilt items (9 left, 10 right) away from their own tilt button,
// then on wheel slots of a wheel that takes wheel items only the wheel
// list (0, 1, 7, 8, 11, 18..31, 42..49).
SlotVerdict FunctionVerdict(const std::string& modelName, int slot, int f);
// A key item: refused on the wheel slots (4 and 5), whatever the model.
SlotVerdict KeyVerdict(int slot);
// A macro of run mode runMode (the first byte of its stream): the model's
// run-once-only slots take run mode 4 (once) only.
SlotVerdict MacroVerdict(const std::string& modelName, int slot, int runMode);

// True when address is one of the two left-click scripts: ScriptAddress[0],
// or ScriptAddress[FunctionTotal] when FunctionTotal lies inside the table.
bool IsLeftClickAddress(const MousePageData& page, int address);
// True when a button of profile other than `button`, below ButtonTotal
// (at most 20), points at a left-click script. A profile outside 0..7 has none.
bool LeftClickElsewhere(const MousePageData& page, int profile, int button);
// The shared guard on the mouse's active profile: true when button a must
// keep its left click. Button 0 on its own default (map flag 0) is the left
// click, so nothing is refused then; nor when a does not hold a left-click
// script, or another button does. A profile or button out of range: false.
bool GuardRefuses(const MousePageData& page, int profile, int a);

// What a slot shows for BASIC item f once applied: with a second line the
// name above it, else the name alone on the lower line; where the firmware
// holds the scripts, item 0 (the button's own function) shows buttonName.
// Icons: item f where the program writes the scripts, else defaultIcon for
// item 0 and mappedIcon otherwise. An item past the lists shows nothing.
SlotView ChosenFunctionView(const std::string& modelName, int f, const ItemTexts& texts, int defaultIcon,
                            int mappedIcon, const std::string& buttonName);

}  // namespace mouse
