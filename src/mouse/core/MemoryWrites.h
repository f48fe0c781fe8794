#pragma once
// The page's writes of its button planes and of the macro-used bitmap.
// Both go through the mouse's driver and say what became of them; the
// caller decides what the page's copies hold after a write that was not
// taken.
#include "device/MouseLink.h"
#include "mouse/core/MouseDriver.h"
#include "mouse/core/MousePageData.h"

namespace mouse {

// Memory-image models: the button planes of ProfileBlockImage[p] to their
// place in the mouse's memory (MemoryImageLayout.h), by path, a pause, then
// the buttons' commit. Nothing for p outside 0..4 or a DeviceSlot outside
// the link's tables (done). A stop when the mouse did not take the planes
// (no commit follows) or the commit.
DeviceOutcome WriteProfileButtons(const MousePageData& page, MouseDriver& driver, int p);

// Bit i % 8 of byte i / 8. Slots outside 0..71 have no bit: they read as
// unused and setting them changes nothing.
bool IsMacroUsed(const MousePageData& page, int slot);
void SetMacroScratchBit(MousePageData& page, int slot, bool on);
// A slot's used mark in the tables only (a slot past the bitmap has none).
void SetMacroUsedBit(MousePageData& page, int slot, bool on);

// Sets or clears the slot's bit of MacroUsedBitmap, then writes the bitmap
// at MacroStateAddress: 9 bytes by path on the memory-image models,
// MacroStateLength bytes by index on the others (at most the bitmap's 9;
// none for a length of 0 or less). No commit follows. A stop when the mouse
// did not take the bitmap; the page's bitmap has the bit changed all the
// same.
DeviceOutcome SetMacroUsed(MousePageData& page, MouseDriver& driver, int slot, bool on);

}  // namespace mouse
