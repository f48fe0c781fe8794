#pragma once
// The keyboard's profile settings: one 64-byte block, profile p (0..5) in
// bytes 8p..8p+7:
//   8p    FF enabled, anything else disabled (written 00)
//   8p+1  light mode (FF breathing, CC brightness, 00 off; any other value
//         is kept as it is)
//   8p+2  carried through unchanged
//   8p+3  colour: bit 1 red, bit 2 green, bit 3 blue; other bits ignored
//   8p+4..8p+7 and bytes 48..63: not read, written as 00
#include <array>
#include <cstdint>
#include <string>

#include "keyboard/core/HoltekCommands.h"

struct Struct_profileinfo {
    bool Enabled = false;
    uint8_t LightMode = 0;
    int RawByte2 = 0;
    uint8_t ColourBits = 0;
    std::string ColourName;  // the colour word, used in picture names
};

namespace keyboard::holtek {

using ProfileSet = std::array<Struct_profileinfo, ProfileCount>;

// "red", "green", "blue", "purple", "yellow", "skyblue", "white" or "black".
std::string ColourNameOf(uint8_t colourBits);

ProfileSet DecodeProfiles(const Block& block);
Block EncodeProfiles(const ProfileSet& profiles);

// What a profile's light shows on its tab: its colour word when lit, "black"
// when the light is off.
std::string TabColour(const Struct_profileinfo& profile);

// The rule a save keeps: never all six profiles off, never the keyboard on a
// profile that is off. With profiles 2..6 all off, profile 1 is switched on
// and chosen; otherwise, when the active profile is off, the lowest profile
// that is on is chosen. Returns the profile to select, or -1 to keep the
// active one.
int ApplyEnableRule(ProfileSet& profiles, int activeProfile);

}  // namespace keyboard::holtek
