/*
 * Works out which devices a tile page shows and how paging moves. The page, the extra page count
 * and the arrows belong to the caller, and StepDown and StepUp change them together so that they
 * stay in step.
 */
#include "home/TilePages.h"

namespace home {

void FillTilePageMap(TilePageMapType& map) {
    for (int p = 0; p < MaxTilePages; ++p)
        for (int i = 0; i < TilesPerPage; ++i) map[p][i] = static_cast<uint8_t>(i + 3 * p);
}

int ExtraTilePagesFor(int total, int previous) {
    if (total <= 9) return 0;
    if (total <= 12) return 1;
    if (total <= 15) return 2;
    if (total <= 18) return 3;
    // The last page ends at device 17, so no further page exists for more than 18 devices.
    return previous;
}

// Picks the lowest page showing the index: 9 is on pages 1 to 3 and gives 1.
int TilePageForIndex(int index) {
    if (index >= 0 && index <= 8) return 0;
    if (index >= 9 && index <= 11) return 1;
    if (index >= 12 && index <= 14) return 2;
    if (index >= 15 && index <= 17) return 3;
    return 0;
}

TileArrows ArrowsFor(int page, int extraPages) {
    TileArrows a;
    a.up = page > 0;
    a.down = page < extraPages;
    a.dot = extraPages > 0;
    return a;
}

// The else-if chain limits a click to one page; the down arrow goes out on reaching the last page.
void StepDown(int& page, int extraPages, TileArrows& arrows) {
    if (page == 0 && extraPages > 0) {
        arrows.up = true;
        page = 1;
        if (extraPages == 1) arrows.down = false;
    } else if (page == 1 && extraPages > 1) {
        page = 2;
        if (extraPages == 2) arrows.down = false;
    } else if (page == 2 && extraPages > 2) {
        arrows.down = false;
        page = 3;
    }
}

void StepUp(int& page, int extraPages, TileArrows& arrows) {
    if (page == 3) {
        arrows.down = true;
        page = 2;
    } else if (page == 2) {
        page = 1;
        arrows.down = true;
    } else if (page == 1) {
        arrows.up = false;
        page = 0;
        if (extraPages > 0) arrows.down = true;
    }
}

}  // namespace home
