/*
 * Converts between thumb position and value in both directions, along the axis that Vertical
 * selects. Place must supply a track longer than the thumb before Recalculate has any effect.
 * After that, the thumb's whole pixel decides the value, and the thumb is then moved to that
 * value's exact position.
 */
#include "controls/BitmapSliderModel.h"

namespace vcl {

void BitmapSliderModel::Place(int x, int y, int width, int height, int thumbX, int thumbY, int thumbWidth,
                              int thumbHeight, bool vertical) {
    TrackLeft = x;
    TrackTop = y;
    TrackWidth = width;
    TrackHeight = height;
    ThumbX = thumbX;
    ThumbY = thumbY;
    ThumbWidth = thumbWidth;
    ThumbHeight = thumbHeight;
    Vertical = vertical;
    TrackStart = vertical ? TrackTop : TrackLeft;
    TrackEnd = vertical ? TrackTop + TrackHeight : TrackLeft + TrackWidth;
}

int BitmapSliderModel::PositionToValue(int p) {
    if (p + ThumbLength() > TrackEnd) {
        p = int(TrackEnd - ThumbLength());
        ThumbPos() = p;
    }
    if (p < TrackStart) {
        p = int(TrackStart);
        ThumbPos() = p;
    }
    // Adding 0.5 before truncating rounds to the nearest value: one pixel in, with 0..1000 on a
    // travel of 271, gives 3.69 and so 4.
    return int((p - TrackStart) * (Max - Min) / Travel() + 0.5);
}

double BitmapSliderModel::ValueToPosition(int v) {
    if (v < Min) v = int(Min);
    if (v > Max) v = int(Max);
    // An empty range would divide by zero, so the thumb goes to the start.
    ThumbPos() = Max == Min ? TrackStart : (v - Min) * Travel() / (Max - Min) + TrackStart;
    return ThumbPos();
}

void BitmapSliderModel::Recalculate() {
    if (Travel() <= 0) return;  // no geometry yet
    int offset = PositionToValue(int(ThumbPos()));
    Value = offset + Min;
    ThumbPos() = Max == Min ? TrackStart : Travel() * (Value - Min) / (Max - Min) + TrackStart;
}

void BitmapSliderModel::PutValue(int v) {
    // Value is stored unclamped while the thumb is clamped; the next Recalculate brings Value into
    // the range.
    Value = v;
    ValueToPosition(v);
}

bool BitmapSliderModel::Press() {
    if (!DragEnabled) return false;
    Dragging = true;
    return false;
}

bool BitmapSliderModel::Move(int x, int y) {
    if (!Dragging) return false;
    if (Vertical)
        ThumbY = y + TrackTop;
    else
        ThumbX = x + TrackLeft;
    return true;
}

bool BitmapSliderModel::Release() {
    if (!DragEnabled) return false;
    Dragging = false;
    return true;
}

}  // namespace vcl
