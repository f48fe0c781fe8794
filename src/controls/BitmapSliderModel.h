#pragma once
// The arithmetic of the bitmap slider, without any drawing: the value is a
// whole number between Min and Max, mapped to the thumb's position in the
// track. Every conversion of a double to an integer truncates toward zero,
// and every paint derives the value again from the thumb's whole-pixel
// position, so a value that no pixel stands for moves to one that does
// (0..1000 on a 271-pixel travel: 5 reads back as 4).
//
// Positions are in the parent's coordinates, like the control's own
// TrackLeft / TrackTop. Max equal to Min reads back Min, with the thumb at
// the track's start.
namespace vcl {

class BitmapSliderModel {
public:
    double TrackLeft = 0, TrackTop = 0, TrackWidth = 0, TrackHeight = 0;
    double ThumbX = 0, ThumbY = 0, ThumbWidth = 0, ThumbHeight = 0;
    double Max = 10, Min = 1, Value = 0;
    double TrackStart = 0, TrackEnd = 0;
    bool Vertical = false;
    bool Dragging = false;
    bool DragEnabled = true;

    // Stores the geometry (no paint).
    void Place(int x, int y, int width, int height, int thumbX, int thumbY, int thumbWidth, int thumbHeight,
               bool vertical);
    void PutMin(int v) { Min = v; }
    void PutMax(int v) { Max = v; }

    // The thumb position brought into the track, as a value offset from Min.
    int PositionToValue(int p);
    // Places the thumb for a value (clamped to the range); returns the position.
    double ValueToPosition(int v);
    // The arithmetic of a paint: Value from the thumb's pixel, thumb snapped.
    void Recalculate();
    // Where a paint draws the thumb inside the control.
    int ThumbDrawX() const { return int(ThumbX - TrackLeft); }
    int ThumbDrawY() const { return int(ThumbY - TrackTop); }
    // SetValue up to its paint: Value = v, thumb placed for v.
    void PutValue(int v);
    int GetValue() const { return int(Value); }

    // Mouse, x and y relative to the control. Each returns true when the
    // control repaints and reports a change.
    bool Press();
    bool Move(int x, int y);
    bool Release();

private:
    double& ThumbPos() { return Vertical ? ThumbY : ThumbX; }
    double Length() const { return Vertical ? TrackHeight : TrackWidth; }
    double ThumbLength() const { return Vertical ? ThumbHeight : ThumbWidth; }
    double Travel() const { return Length() - ThumbLength(); }
};

}  // namespace vcl
