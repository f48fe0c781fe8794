#pragma once
// How many device bytes a keyboard macro's rows take, as the editor bounds a
// macro while it is built: 1 for the header, 3 for each key, media-key and
// delay row, 6 for each mouse-button, wheel and point row, nothing for a
// row of no event.
#include <vector>

#include "shared/macro/EventRows.h"

namespace kb {

int EstimateMacroSize(const std::vector<macro::EventRow>& rows);
// A palette drop adds a row only up to this estimate.
constexpr int MaxEstimateForDrop = 2795;

}  // namespace kb
