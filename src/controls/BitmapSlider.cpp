/*
 * Joins the slider arithmetic of BitmapSliderModel to a label control that draws two bitmaps.
 * Setters and mouse handlers change the model first, then call Paint, which settles the value and
 * leaves the drawing to the platform's next paint through drawPending_. OnChange fires after that,
 * so a handler reads the settled value. SetGeometry has to come before the Load functions, which
 * copy its transparency settings into the bitmaps.
 */
#include "controls/BitmapSlider.h"

#include <QWidget>

namespace vcl {

TBitmapSlider::TBitmapSlider(TComponent* owner)
    : TLabel(owner), TrackBitmap(new TBitmap), ThumbBitmap(new TBitmap) {
    Caption = "";
    Transparent = true;
}

TBitmapSlider::~TBitmapSlider() {
    delete TrackBitmap;
    delete ThumbBitmap;
}

void TBitmapSlider::SetGeometry(int x, int y, int width, int height, int thumbX, int thumbY, int thumbWidth,
                                int thumbHeight, bool transparent, TColor transparentColour, bool vertical) {
    Place(x, y, width, height, thumbX, thumbY, thumbWidth, thumbHeight, vertical);
    SetBounds(x, y, width, height);
    BitmapTransparent = transparent;
    TransparentColour = transparentColour;
}

bool TBitmapSlider::LoadTrackBitmap(const String& fileName) {
    bool ok = TrackBitmap->LoadFromFile(fileName);
    // Set on each load, also a failed one; a later SetGeometry does not reach a bitmap that is
    // already loaded.
    TrackBitmap->Transparent = BitmapTransparent;
    TrackBitmap->TransparentColor = TransparentColour;
    Invalidate();
    return ok;
}

bool TBitmapSlider::LoadThumbBitmap(const String& fileName) {
    bool ok = ThumbBitmap->LoadFromFile(fileName);
    ThumbBitmap->Transparent = BitmapTransparent;
    ThumbBitmap->TransparentColor = TransparentColour;
    Invalidate();
    return ok;
}

void TBitmapSlider::SetMin(int value, bool repaint) {
    PutMin(value);
    if (repaint) Paint();
}

void TBitmapSlider::SetMax(int value, bool repaint) {
    PutMax(value);
    if (repaint) Paint();
}

void TBitmapSlider::SetRange(int min, int max, bool repaint) {
    // The lower limit goes in without a paint, so the arithmetic never snaps the value against one
    // new and one old limit.
    SetMin(min, false);
    SetMax(max, repaint);
}

void TBitmapSlider::SetValue(int value) {
    PutValue(value);
    Paint();
    Changed();
}

void TBitmapSlider::Changed() {
    if (OnChange) OnChange(this);
}

void TBitmapSlider::Paint() {
    TCanvas* canvas = ControlCanvas();
    if (!canvas->Painter()) {
        // Called directly: the arithmetic runs now, the drawing follows on
        // the next paint, which must not run the arithmetic a second time
        // (each run can move the value by a pixel's worth). A hidden slider
        // draws nothing now; the paint that shows it is the platform's own.
        Recalculate();
        drawPending_ = Widget()->isVisible();
        Invalidate();
        return;
    }
    // With no direct call pending, the platform's own paint has to run the arithmetic itself.
    if (!drawPending_) Recalculate();
    drawPending_ = false;
    canvas->Draw(0, 0, TrackBitmap);
    // The model keeps the thumb in the parent's coordinates; these two convert to the control's
    // own.
    canvas->Draw(ThumbDrawX(), ThumbDrawY(), ThumbBitmap);
}

void TBitmapSlider::ReleasePictures() {
    TrackBitmap->Release();
    ThumbBitmap->Release();
}

void TBitmapSlider::MouseDown(TMouseButton, TShiftState, int, int) { Press(); }

void TBitmapSlider::MouseMove(TShiftState, int x, int y) {
    // False while no drag is running, so merely hovering neither repaints nor fires OnChange.
    if (!Move(x, y)) return;
    Paint();
    Changed();
}

void TBitmapSlider::MouseUp(TMouseButton, TShiftState, int, int) {
    if (Release()) Changed();
}

}  // namespace vcl
