/*
 * Connects the model to its driver and guards changes to its tables. Methods that reach the mouse
 * pass the driver on when there is one and otherwise send nothing. An Edit copies the tables when
 * it is made and puts them back if it is still open at its end, so it must be created before the
 * first change it is to cover.
 */
#include "mouse/core/MouseModel.h"

#include "mouse/core/ButtonFunctionCodes.h"
#include "mouse/core/MemoryWrites.h"
#include "mouse/core/MouseDriver.h"

namespace mouse {

// The mouse:: prefix is needed here and below: inside the class the plain name finds the member,
// which hides the free function.
void MouseModel::DecodeDefaultButtonCode(int p, int b) { mouse::DecodeDefaultButtonCode(*this, p, b); }

void MouseModel::SetButtonRecord(int p, int b, int code) { mouse::SetButtonRecord(*this, p, b, code); }

DeviceOutcome MouseModel::WriteProfileButtons(int p) {
    return Driver ? mouse::WriteProfileButtons(*this, *Driver, p) : DeviceOutcome::Done();
}

bool MouseModel::IsMacroUsed(int slot) const { return mouse::IsMacroUsed(*this, slot); }

DeviceOutcome MouseModel::SetMacroUsed(int slot, bool on) {
    if (Driver) return mouse::SetMacroUsed(*this, *Driver, slot, on);
    // Without a mouse only the tables change.
    mouse::SetMacroUsedBit(*this, slot, on);
    return {};
}

DeviceOutcome MouseModel::ClearButton(int profile, int button) {
    return Driver ? Driver->ClearButton(*this, profile, button) : DeviceOutcome::Done();
}

// The caller changes the tables under edit first. If the write fails they return to the state from
// when edit was made, so the model does not keep buttons the mouse did not take.
DeviceOutcome MouseModel::CommitProfileButtons(int p, Edit& edit) {
    const DeviceOutcome written = WriteProfileButtons(p);
    if (!written) {
        edit.RollBack();
        return written;
    }
    edit.Commit();
    return written;
}

MouseModel::Edit::Edit(MouseModel& model)
    : model_(model),
      profiles_(model.Profiles),
      blocks_(model.ProfileBlockImage),
      macros_(model.Macros),
      macroUsed_(model.MacroUsedBitmap) {}

// Covers early returns and exceptions between the change and the commit.
MouseModel::Edit::~Edit() {
    if (open_) RollBack();
}

void MouseModel::Edit::RollBack() {
    model_.Profiles = profiles_;
    model_.ProfileBlockImage = blocks_;
    model_.Macros = macros_;
    model_.MacroUsedBitmap = macroUsed_;
    // Closed so that the destructor does not restore a second time and overwrite changes made
    // since.
    open_ = false;
}

}  // namespace mouse
