#include "mouse/core/MousePageData.h"

namespace mouse {

bool IsMemoryImageModel(const std::string& modelName) {
    return modelName == "CORVANE Q3" || modelName == "TORQEN";
}

bool IsVesprilModel(const std::string& modelName) { return modelName == "VESPRIL"; }

}  // namespace mouse
