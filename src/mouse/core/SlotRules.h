#pragma once
// What a command-model mouse's button slot takes when the edit page applies
// a choice to it (DRAVOLK and VESPRIL; slots 0..9).
//
// Some buttons cannot run everything: the VESPRIL's tilt buttons cannot be
// given the tilt of the other side or their own again, its wheel directions
// take only what a wheel notch can do and no keys, and the DRAVOLK's second
// and eighth buttons cannot take the DPI cycle, the four profile items or a
// macro that is not run once. The table below holds these per slot, and the
// functions answer for one choice.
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
    uint16_t vesprilRefused;  // bit f: VESPRIL function item f (9 or 10) is refused
    bool dravolkLimits;       // DRAVOLK: no items 5 and 27..30, macros run once only
    bool wheelLimits;         // VESPRIL: wheel items only; no key items on any model
    bool readsMacroStream;    // a macro's first stream bytes are read before it is set
};

constexpr int CommandSlots = 10;

// The rules of slot 0..9; a slot outside that range gets slot 9's (no guard,
// no limits beyond the VESPRIL's tilt items).
const SlotRule& CommandSlotRule(int slot);

// BASIC item f for slot on the model: DRAVOLK items 5 and 27..30 on its
// limited slots, the VESPRIL's refused tilt items, then the VESPRIL wheel
// slots' list (0, 1, 7, 8, 11, 18..31, 42..49).
SlotVerdict FunctionVerdict(const std::string& modelName, int slot, int f);
// A key item: refused on the wheel slots (4 and 5), whatever the model.
SlotVerdict KeyVerdict(int slot);
// A macro of run mode runMode (the first byte of its stream): the DRAVOLK's
// limited slots take run mode 4 (once) only.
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
// name above it, else the name alone on the lower line; the VESPRIL's item 0
// (the button's own function) shows buttonName. Icons: the DRAVOLK's item f,
// the VESPRIL's defaultIcon for item 0 and mappedIcon otherwise. An item past
// the lists shows nothing.
SlotView ChosenFunctionView(const std::string& modelName, int f, const ItemTexts& texts, int defaultIcon,
                            int mappedIcon, const std::string& buttonName);

}  // namespace mouse
