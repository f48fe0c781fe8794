#pragma once
// The flash keyboard's macro store, on the keyboard's model and driver: the
// model holds the link, the keyboard's slot and its model name as the key
// page takes and drops the keyboard. The key page keeps the failure rule of
// the running action (the first failed transfer of an action stops it and
// tells the user once).
#include <string>

#include "keyboard/core/FlashFailureRule.h"
#include "keyboard/core/FlashKeyboardModel.h"
#include "keyboard/core/KeyboardMacroStore.h"

namespace kb {

class FlashMacroStore : public KeyboardMacroStore {
public:
    FlashMacroStore(FlashKeyboardModel& model, FlashFailureRule& rule) : model_(model), rule_(rule) {}

    std::string DeviceName() const override { return model_.ModelName; }
    bool Connected() const override { return model_.Device != nullptr; }
    StoredMacro Entry(int slot) const override;
    void BeginAction(const std::string& notDone) override { rule_.Begin(notDone); }
    bool FailureTold() const override { return rule_.Failed(); }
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
    FlashFailureRule& rule_;
};

}  // namespace kb
