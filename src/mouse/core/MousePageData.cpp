/*
 * Sorts models by their row in the model table; the memory-image test comes first, so the display
 * flag only separates the command models.
 */
#include "mouse/core/MousePageData.h"

#include "shared/devices/ModelTable.h"

namespace mouse {

bool IsMemoryImageModel(const std::string& modelName) {
    return devices::ModelNamed(modelName).family == devices::Family::MemoryImageMouse;
}

MouseFamily FamilyOf(const std::string& modelName) {
    const devices::Model& model = devices::ModelNamed(modelName);
    if (model.family == devices::Family::MemoryImageMouse) return MemoryImageFamily;
    return model.mouse.display ? DisplayFamily : CommandFamily;
}

}  // namespace mouse
