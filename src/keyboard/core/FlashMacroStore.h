#pragma once
// The flash keyboard's macro store, on the keyboard's model: the model holds
// the keyboard's driver, its slot and its model name as the key page takes
// and drops the keyboard. Within one write, clear or read the first
// transfer that does not go through stops it; the outcome says why, and the
// editor whose action it is tells the user.
#include <string>

#include "keyboard/core/FlashKeyboardModel.h"
#include "keyboard/core/KeyboardMacroStore.h"

namespace kb {

class FlashMacroStore : public KeyboardMacroStore {
public:
    explicit FlashMacroStore(FlashKeyboardModel& model) : model_(model) {}

    std::string DeviceName() const override { return model_.ModelName; }
    bool Connected() const override { return model_.HasKeyboard(); }
    StoredMacro Entry(int slot) const override;
    // The chunks fit the sector's room.
    bool Fits(const MacroToStore& macro) const override;
    // Gives the stored macro its new name in place, writes the chunks, then
    // the directory with the slot's icon and used flag.
    devices::DeviceOutcome Write(int slot, const MacroToStore& macro) override;
    // Erases the sector, marks the slot free in the directory and clears
    // every key bound to the macro (the model shows them unassigned).
    devices::DeviceOutcome Clear(int slot) override;
    MacroRead Read(int slot, const macro::MacroTexts& texts, macro::ScreenSize screen) override;

private:
    FlashKeyboardModel& model_;
};

}  // namespace kb
