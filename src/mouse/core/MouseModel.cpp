#include "mouse/core/MouseModel.h"

#include "device/CommandMouseLink.h"
#include "mouse/core/ButtonFunctionCodes.h"
#include "mouse/core/CommandButtons.h"
#include "mouse/core/MemoryWrites.h"
#include "mouse/core/MouseDriver.h"

namespace mouse {

void MouseModel::DecodeDefaultButtonCode(int p, int b) { mouse::DecodeDefaultButtonCode(*this, p, b); }

void MouseModel::SetButtonRecord(int p, int b, int code) { mouse::SetButtonRecord(*this, p, b, code); }

std::unique_ptr<MouseDriver> MouseModel::Driver() const { return MakeMouseDriver(ModelName, *Transmit, DeviceSlot); }

bool MouseModel::WriteProfileButtons(int p) {
    return !Transmit || mouse::WriteProfileButtons(*this, *Driver(), p);
}

bool MouseModel::IsMacroUsed(int slot) const { return mouse::IsMacroUsed(*this, slot); }

bool MouseModel::SetMacroUsed(int slot, bool on) {
    if (Transmit) return mouse::SetMacroUsed(*this, *Driver(), slot, on);
    // Without a mouse only the tables change.
    mouse::SetMacroUsedBit(*this, slot, on);
    return true;
}

bool MouseModel::AssignButton(int profile, int button, int item, bool isMacro) {
    return mouse::AssignButton(*this, Transmit, profile, button, item, isMacro);
}

bool MouseModel::ClearButton(int profile, int button) { return mouse::ClearButton(*this, Transmit, profile, button); }

bool MouseModel::CommitProfileButtons(int p, Edit& edit) {
    if (!WriteProfileButtons(p)) {
        edit.RollBack();
        return false;
    }
    edit.Commit();
    return true;
}

MouseModel::Edit::Edit(MouseModel& model)
    : model_(model),
      profiles_(model.Profiles),
      blocks_(model.ProfileBlockImage),
      macros_(model.Macros),
      macroUsed_(model.MacroUsedBitmap) {}

MouseModel::Edit::~Edit() {
    if (open_) RollBack();
}

void MouseModel::Edit::RollBack() {
    model_.Profiles = profiles_;
    model_.ProfileBlockImage = blocks_;
    model_.Macros = macros_;
    model_.MacroUsedBitmap = macroUsed_;
    open_ = false;
}

}  // namespace mouse
