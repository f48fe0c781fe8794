#pragma once
// The one place that knows which models keep a memory image: the driver of
// a model's family, made by the detection for each mouse it finds, and the
// button store of a page that has no driver.
#include <memory>
#include <string>

#include "mouse/core/MouseDriver.h"

namespace device {
class CommandMouseLink;
}

namespace mouse {

// The driver of the model's family for the mouse at `slot` of the link's
// tables.
std::unique_ptr<MouseDriver> MakeMouseDriver(const std::string& modelName, device::CommandMouseLink& link, int slot);

// The edit page's choice stored on the button shown at `slot` of the
// model's active profile, through the model's driver (MouseDriver::
// StoreChoice); without one only the tables change, by the family's rules:
// - the memory-image models encode it into the profile block's record and
//   commit the profile's planes (MouseModel::CommitProfileButtons);
// - the command models keep to the slot's rules (SlotRules.h), then the
//   left-click guard on the profile the mouse reports, then a macro's run
//   mode read from its stream where the slot needs it, and map the button
//   on the mouse's active profile; the mouse's profile is asked at most
//   once, and one past the tables is a wrong answer.
StoredChoice StoreChoice(MouseModel& model, int slot, const ChoiceToStore& store);

}  // namespace mouse
