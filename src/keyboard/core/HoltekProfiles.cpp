/*
 * Converts the keyboard's 64-byte settings block to a ProfileSet and back, and keeps the selection
 * on an enabled profile. DecodeProfiles derives ColourName from ColourBits, while EncodeProfiles
 * writes the bits and ignores the name, so a colour change has to be made in the bits.
 * ApplyEnableRule edits the set in place, so its result reaches the block when it runs before the
 * encoding.
 */
#include "keyboard/core/HoltekProfiles.h"

namespace keyboard::holtek {

std::string ColourNameOf(uint8_t bits) {
    static const char* const kWords[8] = {"black", "red", "green", "yellow", "blue", "purple", "skyblue", "white"};
    // Bits 1 to 3 form the index, red counting 1, green 2 and blue 4: 0x0A has bits 1 and 3 set,
    // giving 5, purple.
    return kWords[(bits >> 1) & 7];
}

ProfileSet DecodeProfiles(const Block& block) {
    ProfileSet out;
    for (int p = 0; p < ProfileCount; ++p) {
        const uint8_t* b = block.data() + 8 * p;
        Struct_profileinfo& info = out[static_cast<size_t>(p)];
        info.Enabled = b[0] == 0xFF;
        info.LightMode = b[1];
        info.RawByte2 = b[2];
        info.ColourBits = b[3];
        info.ColourName = ColourNameOf(b[3]);
    }
    return out;
}

Block EncodeProfiles(const ProfileSet& profiles) {
    Block block{};
    for (int p = 0; p < ProfileCount; ++p) {
        const Struct_profileinfo& info = profiles[static_cast<size_t>(p)];
        uint8_t* b = block.data() + 8 * p;
        b[0] = info.Enabled ? 0xFF : 0x00;
        b[1] = info.LightMode;
        b[2] = static_cast<uint8_t>(info.RawByte2);
        b[3] = info.ColourBits;
    }
    return block;
}

int ApplyEnableRule(ProfileSet& profiles, int active) {
    bool othersOff = true;
    for (int p = 1; p < ProfileCount; ++p) othersOff = othersOff && !profiles[static_cast<size_t>(p)].Enabled;
    if (othersOff) {
        profiles[0].Enabled = true;
        return 0;
    }
    // An active index outside 0..5 counts as off, so the lowest enabled profile is returned
    // instead.
    if (active >= 0 && active < ProfileCount && profiles[static_cast<size_t>(active)].Enabled) return -1;
    for (int p = 0; p < ProfileCount; ++p)
        if (profiles[static_cast<size_t>(p)].Enabled) return p;
    return -1;
}

std::string TabColour(const Struct_profileinfo& profile) {
    return profile.LightMode != 0 ? ColourNameOf(profile.ColourBits) : "black";
}

}  // namespace keyboard::holtek
