#include "mouse/core/MousePageData.h"

namespace mouse {

bool IsMemoryImageModel(const std::string& modelName) {
    return modelName == "CORVANE Q3" || modelName == "TORQEN";
}

bool IsVesprilModel(const std::string& modelName) { return modelName == "VESPRIL"; }

bool IsDravolkModel(const std::string& modelName) { return modelName == "DRAVOLK"; }

}  // namespace mouse
