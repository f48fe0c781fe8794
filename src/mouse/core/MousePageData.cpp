#include "mouse/core/MousePageData.h"

namespace mouse {

bool IsMemoryImageModel(const std::string& modelName) {
    return modelName == "CORVANE Q3" || modelName == "TORQEN";
}

bool IsVesprilModel(const std::string& modelName) { return modelName == "VESPRIL"; }

bool IsDravolkModel(const std::string& modelName) { return modelName == "DRAVOLK"; }

MouseFamily FamilyOf(const std::string& modelName) {
    if (IsMemoryImageModel(modelName)) return MemoryImageFamily;
    return IsVesprilModel(modelName) ? VesprilFamily : CommandFamily;
}

}  // namespace mouse
