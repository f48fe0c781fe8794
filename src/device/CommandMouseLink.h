#pragma once
// The mouse command set: the object through which the pages talk to the
// mice. One is made per device detection; its construction enumerates the
// mice into its own `Transport`, which the pages also use directly for the
// memory requests (and read `DevicePath` and `MaxDpiSteps` from).
//
// Every command takes the mouse index (the position in the Transport's
// tables) first. With no mouse registered a command sends nothing; a getter
// gives its neutral result (0, -1 or 0xFFFF, as noted per command), also
// when its exchange fails, never bytes of a reply that did not come. A set
// command returns whether the mouse took it: false without a mouse, and
// false when any of its exchanges failed (a set that reads first writes
// nothing when the read fails).
#include <cstdint>
#include <string>

#include "device/MouseLink.h"

namespace device {

class CommandMouseLink {
public:
    CommandMouseLink();  // enumerates the mice
    virtual ~CommandMouseLink();  // empties the tables
    CommandMouseLink(const CommandMouseLink&) = delete;
    CommandMouseLink& operator=(const CommandMouseLink&) = delete;

    MouseLink Transport;

    // --- buttons and memory marker ---
    // Reply byte 2 (bit 7 set: the button runs the script at address, which
    // then receives it; else address = -1). 0xFFFF, address untouched, when
    // there is no answer.
    int GetButtonMapping(int index, int profile, int button, int& address);
    // Flag 0 with address 0xFFFF gives the button back its own function.
    // Buttons 3 and 4 are numbered the other way round on the mouse.
    bool SetButtonMapping(int index, int profile, int button, int flag, int address);
    int GetMemoryMarker(int index);  // 0x7F00 on an initialised mouse; neutral 0
    bool SetMemoryMarker(int index, int word);

    // --- profiles ---
    bool SetActiveProfile(int index, int profile);
    int GetActiveProfile(int index);     // neutral 0
    int GetProfileCount(int index);      // neutral 0
    int GetDisabledProfiles(int index);  // bit p set: profile p disabled; neutral 0

    // --- light, hand, report rate, resolution ---
    int GetLightLevel(int index);  // 0 to 255; neutral 0
    bool SetLightLevel(int index, int value);
    int GetLeftHanded(int index);  // 1 left-handed; neutral 0
    bool SetLeftHanded(int index, int on);  // keeps the report rate
    int GetReportRate(int index);  // the divisor 1 to 8; neutral 0
    bool SetReportRate(int index, int divisor);  // keeps the hand bit
    int GetDpiStage(int index);  // neutral 0
    void ReadFeatureFlags(int index);  // asks; the answer is not kept
    // x and y in units of step; with no answer x = y = 0, step untouched.
    int GetStageDpi(int index, int stage, uint8_t& x, uint8_t& y, uint8_t& step);

    // --- colours ---
    // Levels r, g, b; returns r * 65536 + g * 256 + b, or -1 (outputs
    // untouched) without an answer.
    int GetProfileColour(int index, int profile, int& r, int& g, int& b);
    bool SetProfileColour(int index, int profile, int r, int g, int b);
    int GetBreathing(int index);  // 0 breathing on; neutral -1
    // Memory-image models: the colour bits of the profile's block byte 3,
    // read by path. Returns -1; outputs untouched without an answer.
    int GetMemoryProfileColour(int index, int profile, int& r, int& g, int& b);

    // --- display and countdown (each paced by a 10 ms pause first) ---
    bool PreviewLogo(int index);
    bool ShowDefaultLogo(int index);
    bool ShowCustomLogo(int index);
    int GetLogoMode(int index);      // 0 default logo, 1 custom logo; -1 without an answer
    bool SendDisplayCommand(int index, int code);  // code 11 clears the display
    bool SetCountdownMode(int index, int on);
    int GetCountdownMode(int index);  // no pause; 1 on, 0 off; neutral -1

    // --- profile names in the mouse memory (12 bytes at 0xFFB5 + 12p) ---
    // These two do not look at the device count; with no mouse the name
    // reads as "....". The write returns whether the mouse took it.
    void ReadProfileName(std::string& text, int index, int profile);
    bool WriteProfileName(int index, int profile, const std::string& name);

private:
    bool NoMouse() const { return Transport.DeviceCount <= 0; }
    // One command exchange; reply bytes are all zero unless it succeeded.
    bool Exchange(int index, const uint8_t (&request)[MouseReportSize], uint8_t (&reply)[MouseReportSize], int wait);
};

}  // namespace device
