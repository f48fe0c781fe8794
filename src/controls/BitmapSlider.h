#pragma once
// TBitmapSlider: the pages' value slider and scroll bar, drawn from a track
// bitmap and a thumb bitmap. Use it in this order:
//
//   auto* s = new TBitmapSlider(ParameterPanel);
//   s->SetGeometry(100, 20, 300, 12, 100, 20, 29, 12, true, clFuchsia, false);
//   s->LoadTrackBitmap(platform::ExeDir() + "Device\\Rscrollbar.bmp");
//   s->LoadThumbBitmap(platform::ExeDir() + "Device\\Rthumb.bmp");
//   s->SetRange(0, 1, false);
//   s->OnChange = Method(this, &TExamplePage::XSliderChange);
//
// OnChange fires on every move of a drag (Dragging true) and once more on
// release (Dragging false), and after SetValue. Handlers that write to a
// device act only when Dragging is false. The arithmetic is in
// BitmapSliderModel, whose fields the control exposes.
#include "controls/BitmapSliderModel.h"
#include "platform/vcl/Vcl.h"

namespace vcl {

class TBitmapSlider : public TLabel, public BitmapSliderModel {
public:
    explicit TBitmapSlider(TComponent* owner);
    ~TBitmapSlider() override;

    TNotifyEvent OnChange;
    TBitmap* const TrackBitmap;
    TBitmap* const ThumbBitmap;
    bool BitmapTransparent = false;
    TColor TransparentColour = clFuchsia;

    void SetGeometry(int x, int y, int width, int height, int thumbX, int thumbY, int thumbWidth, int thumbHeight,
                     bool transparent, TColor transparentColour, bool vertical);
    bool LoadTrackBitmap(const String& fileName);
    bool LoadThumbBitmap(const String& fileName);
    void SetMin(int value, bool repaint);
    void SetMax(int value, bool repaint);
    void SetRange(int min, int max, bool repaint);
    void SetValue(int value);
    // GetValue() (the value truncated) comes from BitmapSliderModel.

    // The paint operation: the value arithmetic, then the drawing (at once
    // while the platform paints, else on the next paint, without running
    // the arithmetic again).
    void Paint() override;
    void ReleasePictures() override;

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    bool WantsMouse() const override { return true; }

private:
    void Changed();
    bool drawPending_ = false;  // a direct Paint ran the arithmetic; the platform only draws
};

}  // namespace vcl
