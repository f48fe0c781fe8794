#pragma once
// The flash keyboard's macro store, on the keyboard's model and driver: the
// model holds the link, the keyboard's slot and its model name as the key
// page takes and drops the keyboard. Within one write, clear or read the
// first failed transfer stops it; the outcome says so, and the editor whose
// action it is tells the user.
#include <string>

#include "keyboard/core/FlashFailureRule.h"
#include "keyboard/core/FlashKeyboardModel.h"
#include "keyboard/core/KeyboardMacroStore.h"

namespace kb {

class FlashMacroStore : public KeyboardMacroStore {
public:
    explicit FlashMacroStore(FlashKeyboardModel& model) : model_(model) {}

    std::string DeviceName() const override { return model_.ModelName; }
    bool Connected() const override { return model_.Device != nullptr; }
    StoredMacro Entry(int slot) const override;
    // Gives the stored macro its new name in place, writes the chunks, then
    // the directory with the slot's icon and used flag.
    TransferOutcome Write(int slot, const MacroToStore& macro) override;
    // Erases the sector, marks the slot free in the directory and clears
    // every key bound to the macro (the model shows them unassigned).
    TransferOutcome Clear(int slot) override;
    StoredMacroRead Read(int slot, const macro::MacroTexts& texts, macro::ScreenSize screen) override;

private:
    // A refused request runs the failure rule.
    TransferOutcome Checked(TransferOutcome outcome);
    // False (and the directory left alone) while a chunk cannot be read, or
    // once a transfer of the action failed.
    bool WriteDirectory(int slot, int icon, int used);
    FlashKeyboardModel& model_;
    // Stops the running operation at its first failed transfer; the user is
    // told by the editor, from the operation's outcome.
    FlashFailureRule rule_{[](const std::string&) {}};
};

}  // namespace kb
