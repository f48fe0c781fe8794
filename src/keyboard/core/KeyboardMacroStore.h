#pragma once
// Where the keyboard macro editor keeps the macro of one slot (0..99): the
// keyboard whose page opened it. Each keyboard family has its store
// (HoltekMacroStore, FlashMacroStore) on that keyboard's tables and traffic.
// The editor hands over the list's events and modes; the store builds the
// keyboard's stream, writes it with the slot's entry and brings its tables
// up to date. A commit succeeds as a whole or leaves the tables as they were.
#include <cstdint>
#include <string>
#include <vector>

#include "keyboard/core/KeyboardMacroStream.h"
#include "shared/devices/DeviceOutcome.h"

namespace kb {

// The slot's entry as the keyboard's directory has it.
struct StoredMacro {
    std::string Name;  // empty: the slot holds no macro
    int Icon = -1;
    bool Used = false;  // the directory marks the slot used
};

// What SAVE stores: the name and icon of the entry, the modes of the header
// and the list's events (EncodeMacroEvents).
struct MacroToStore {
    std::string Name;
    int Icon = 0;
    int RunMode = 0;
    int TimeMode = 1;
    std::vector<uint8_t> Events;
};

class KeyboardMacroStore {
public:
    virtual ~KeyboardMacroStore() = default;

    // The keyboard's name in the notices.
    virtual std::string DeviceName() const = 0;
    virtual bool Connected() const = 0;
    virtual StoredMacro Entry(int slot) const = 0;
    // A name the keyboard's directory would keep as no macro.
    virtual bool NameMeansNoMacro(const std::string&) const { return false; }

    // Whether the macro's stream fits the keyboard's room. The editor asks
    // before anything is sent: a macro over the room is told as too long,
    // and never written.
    virtual bool Fits(const MacroToStore& macro) const = 0;
    // Writes a macro that fits into the slot (one that does not is Refused
    // with nothing sent); NoDevice without a keyboard.
    virtual devices::DeviceOutcome Write(int slot, const MacroToStore& macro) = 0;
    // Empties the slot and every key that runs its macro.
    virtual devices::DeviceOutcome Clear(int slot) = 0;
    virtual MacroRead Read(int slot, const macro::MacroTexts& texts, macro::ScreenSize screen) = 0;
};

}  // namespace kb
