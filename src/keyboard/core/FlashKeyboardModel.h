#pragma once
// The connected flash keyboard as the program knows it: its keys, macros,
// settings, active profile and lock, what was read and what waits to be
// written. Both flash pages show it and change it; neither keeps a copy.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "keyboard/core/FlashKeyboardDriver.h"
#include "keyboard/core/FlashProtocol.h"

namespace kb {

class FlashKeyboardModel {
public:
    FlashKeyboardModel();

    // ---- the keyboard reached ----
    // The keyboard's driver, from the key page's load until the detection
    // that handed it over is replaced; none before.
    std::optional<FlashKeyboardDriver> Keyboard;
    int DeviceSlot = 0;     // the keyboard's place in the detection's tables
    std::string ModelName;  // the name the home page shows
    // A keyboard to talk to: its driver was handed over and it is there.
    bool HasKeyboard() const { return Keyboard && Keyboard->Connected(); }

    // ---- profiles and settings ----
    int ActiveProfile = 0;  // 1..5 as the keyboard reports it; 0 before
    bool Locked = false;    // the keyboard reports its functions locked: every change is refused
    // The settings as shown, with changes not yet written.
    bool AllProfileLed = true;
    bool ProfileEnabled[ProfileCount] = {true, true, true, true, true};
    bool SettingsChanged = false;  // the shown settings differ from the written ones
    // The settings last read or written; the erased block until one came.
    KeyboardConfigBlock Stored;

    // ---- keys and macros ----
    std::array<KB_Struct_Macro, MacroTableSize> Macros{};
    uint8_t KeyKind[KeyCount];   // 0 basic function, 1 macro
    int KeyCode[KeyCount];       // function number (55 unassigned) or macro slot
    uint8_t KeyMacro[KeyCount];  // macro bound to key k, 255 none
    bool DirectoryUnread[DirectoryReadChunks] = {};  // chunks only ever echoed
    bool Loaded = false;  // the keys and macros have been read, or are being read

    // Key k as the keyboard holds it.
    void SetKey(int key, int code, int kind);
    // Every key unassigned as far as macros go, every macro slot empty.
    void ForgetMacros();
    // The shown settings go back to the written ones.
    void TakeStored();
    // A configuration block read with the keys: lock, LED and profiles.
    void TakeRead(const KeyboardConfigBlock& block);
    // The shown settings as a block to write.
    KeyboardConfigBlock Shown() const;
    // The shown settings were written.
    void Written(const KeyboardConfigBlock& block);
};

// The model of the connected flash keyboard, shared by whoever holds it;
// made afresh once nobody does.
std::shared_ptr<FlashKeyboardModel> ConnectedFlashKeyboard();

}  // namespace kb
