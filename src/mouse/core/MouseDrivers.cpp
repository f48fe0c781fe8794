/*
 * Picks the memory-image or the command family by model name when a driver is made, and later
 * stores go through that driver. For a model without one, the name is tested again and the
 * family's static store function runs instead.
 */
#include "mouse/core/MouseDrivers.h"

#include "mouse/core/CommandMouseDriver.h"
#include "mouse/core/MemoryImageMouseDriver.h"
#include "mouse/core/MouseModel.h"

namespace mouse {

std::unique_ptr<MouseDriver> MakeMouseDriver(const std::string& modelName, device::CommandMouseLink& link, int slot) {
    if (IsMemoryImageModel(modelName)) return std::make_unique<MemoryImageMouseDriver>(link, slot);
    return std::make_unique<CommandMouseDriver>(link, slot);
}

StoredChoice StoreChoice(MouseModel& model, int slot, const ChoiceToStore& store) {
    if (model.Driver) return model.Driver->StoreChoice(model, slot, store);
    if (IsMemoryImageModel(model.ModelName)) return MemoryImageMouseDriver::StoreChoiceOnTables(model, slot, store);
    return CommandMouseDriver::StoreChoice(model, slot, store, nullptr);
}

}  // namespace mouse
