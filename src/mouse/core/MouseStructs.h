#pragma once
// The mouse button page's two element types, which the macro editor and the
// settings page read and write as well: one profile's button assignments,
// colours and name, and one entry of the mouse's macro directory.
#include <array>
#include <cstdint>
#include <string>

namespace mouse {

constexpr int MaxButtons = 20;

// One button's assignment on the memory-image models: {kind, p1, p2, p3}.
using ButtonRecord = std::array<uint8_t, 4>;

struct Struct_Profile {
    // Command models, per button: 128 = runs the script or macro at MapAddress,
    // 0 = the button's own default.
    std::array<int, MaxButtons> MapFlag{};
    // Command models: device address of the button's script or macro; -1 = none.
    std::array<int, MaxButtons> MapAddress{};
    // Command models: the button's number in the button-map commands.
    std::array<int, MaxButtons> FunctionMap{};
    std::array<int, MaxButtons> IconPos{};
    std::array<std::string, MaxButtons> ButtonName{};
    uint8_t Red = 0;
    uint8_t Green = 0;
    uint8_t Blue = 0;
    // The grid item shown for each button.
    std::array<int, MaxButtons> Assignment{};
    std::string Name;
    // Memory-image models: each button's record.
    std::array<mouse::ButtonRecord, MaxButtons> ButtonRecord{};
};

struct Struct_Macro {
    int RunMode = 0;  // 0 = empty slot, else the run mode found on the device
    std::string Name;
    int Icon = 0;  // macro icon number; 255 = none
};

}  // namespace mouse
