#pragma once
// The holtek keyboard's macro store, on its model: the directory entry and
// the slot's area go together, and the model's tables roll back when the
// keyboard does not take a step.
#include "keyboard/core/HoltekKeyboardModel.h"
#include "keyboard/core/KeyboardMacroStore.h"

namespace keyboard::holtek {

class HoltekMacroStore : public kb::KeyboardMacroStore {
public:
    // `deviceName` is read at each notice: the page sets it when it opens.
    HoltekMacroStore(HoltekKeyboardModel& model, const std::string& deviceName)
        : model_(model), deviceName_(deviceName) {}

    std::string DeviceName() const override { return deviceName_; }
    bool Connected() const override { return model_.Driver().Connected(); }
    kb::StoredMacro Entry(int slot) const override;
    // The directory keeps "0" as a slot without a macro.
    bool NameMeansNoMacro(const std::string& name) const override { return name == "0"; }
    // The stream fits the slot's area as far as the read-back reaches.
    bool Fits(const kb::MacroToStore& macro) const override;
    Outcome Write(int slot, const kb::MacroToStore& macro) override;
    Outcome Clear(int slot) override { return model_.ClearMacro(slot); }
    kb::MacroRead Read(int slot, const macro::MacroTexts& texts, macro::ScreenSize screen) override;

private:
    HoltekKeyboardModel& model_;
    const std::string& deviceName_;
};

}  // namespace keyboard::holtek
