#pragma once
// The fixed places in a command model's 16-bit memory: where the button
// scripts live, the mapping that gives a button its own function back, the
// profile names and the marker of an initialised mouse. The model's macro
// streams and records, and the scripts of the function items, lie where its
// numbers in the language file put them (ModelLayout.h, ButtonFunctionScripts.h).
//
// Header only and free of everything else, so that the device link's
// commands and the mouse pages read the same numbers.
#include <cstdint>

namespace mouse {

constexpr int MaxScriptAddress = 0xFFFF;    // the command models' memory is 16-bit
constexpr int NoScriptAddress = 0xFFFF;     // a mapping to no script: the button's own function
constexpr int FixedScriptAddress = 0xFF00;  // function item 46 always runs the script here
constexpr int FirmwareScriptStart = 0xFD00;  // scripts the firmware holds: from here, macros below
// The address table of a firmware holding the scripts: the function items,
// then the key items from this entry on.
constexpr int FirmwareKeyItems = 50;

// Profile names: 12 bytes for each of five profiles.
constexpr int ProfileNameAddress = 0xFFB5;
constexpr int ProfileNameSize = 12;
constexpr int ProfileNameAreaSize = 5 * ProfileNameSize;

// An initialised mouse answers the marker word 0x7F00 and holds 0x12 at
// that same address.
constexpr int CommandMarker = 0x7F00;
constexpr uint8_t CommandMarkerByte = 0x12;

}  // namespace mouse
