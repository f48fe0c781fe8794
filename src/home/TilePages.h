#pragma once
// The home page's tile pages: nine tiles per screen, up to three further
// pages reached with arrows. Page p shows the devices 3p .. 3p + 8, so
// consecutive pages overlap by six tiles.
#include <cstdint>

#include "home/HomeTables.h"

namespace home {

using TilePageMapType = uint8_t[MaxTilePages][TilesPerPage];

// Fills row p with 3p, 3p + 1, ..., 3p + 8.
void FillTilePageMap(TilePageMapType& map);

// Pages beyond the first for a number of devices; above 18 the previous
// value stays.
int ExtraTilePagesFor(int total, int previous);

// Tile page that shows a remembered device index: 0..8 -> 0, 9..11 -> 1,
// 12..14 -> 2, 15..17 -> 3, anything else -> 0.
int TilePageForIndex(int index);

struct TileArrows {
    bool up = false;    // TilePageUpArrow
    bool dot = false;   // TilePageDot
    bool down = false;  // TilePageDownArrow
};

// The arrows a freshly painted tile page shows.
TileArrows ArrowsFor(int page, int extraPages);

// The down and up arrows: move the page and change the arrows as the
// clicks do. The page stays where no move is possible.
void StepDown(int& page, int extraPages, TileArrows& arrows);
void StepUp(int& page, int extraPages, TileArrows& arrows);

}  // namespace home
