#pragma once
// Pictures the pages keep with their forms rather than in the skin folder,
// drawn in code: the grids' cell frames and EDIT spot, the save highlight
// over a slot icon, the grids' scroll arrows and the page arrows' track.
#include <QColor>
#include <QImage>

#include "platform/vcl/Vcl.h"

namespace controls {

// A 195 x 195 frame for a grid cell: the plain dark frame a cell loses its
// selection with, or the orange glow of the selected cell.
QImage CellFrame(bool selected);
// The 100 x 20 spot a macro browser cell shows its EDIT hint on.
QImage EditSpot();
// The 65 x 65 see-through orange picture over a slot icon that changed.
QImage SlotHighlight();
// A 22 x 21 grid scroll arrow.
QImage GridArrow(bool up);
// The track behind a page's up and down arrows.
QImage PageTrack(int width, int height);

// Gives a picture control a picture drawn in code.
void SetPicture(vcl::TImage* image, const QImage& picture);

}  // namespace controls
