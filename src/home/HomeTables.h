#pragma once
// The home page's shared tables: one entry per detected device and the three
// cool-down counters that the mouse settings page edits.
#include <string>

namespace home {

constexpr int MaxDevices = 20;   // entries of the device table
constexpr int TilesPerPage = 9;  // tiles on one screen
constexpr int MaxTilePages = 4;  // tile pages 0..3 reach devices 0..17

}  // namespace home

// One home-page tile entry.
struct Struct_Device {
    int UnitIndex = 0;      // index inside its own component (keyboard slot, DRAVOLK session tag)
    std::string ModelName;  // empty: unnamed device or free entry
    int Slot = 0;           // the entry's own index once detection has named it
};

// One cool-down counter.
struct Struct_CDcounter {
    int Line = 0;     // display line 1..7
    int Invert = 0;   // 1 = inverted text
    int Flicker = 0;  // 1 = flickering text at time-up
    int Seconds = 0;  // 1..1800
    std::string Text; // time-up text
    int Button = 0;   // trigger button picture: 1, 2 or 4..10
    int ButtonMask = 0;
};

namespace home {

// The button bit mask of a trigger button picture; pictures without a mask
// (0, 3, negative, above 10) leave the current mask.
int CountdownButtonMask(int button, int currentMask);

}  // namespace home
