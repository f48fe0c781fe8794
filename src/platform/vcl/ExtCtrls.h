#pragma once
// Pictures, panels and timers.
#include "platform/vcl/Controls.h"

class QTimer;

namespace vcl {

// A picture on its parent. Picture->LoadFromFile(ExeDir() + "Device\\x.png")
// reads PNG, JPEG or BMP by the extension. Stretch scales it to the control;
// Transparent leaves out the pixels of TransparentColor (fuchsia); pictures
// with an alpha channel always use it. Canvas draws into the picture (a
// white picture of the control's size is made when there is none).
class TImage : public TControl {
public:
    explicit TImage(TComponent* owner);
    ~TImage() override;

    bool GetStretch() const { return stretch_; }
    void SetStretch(bool v);
    bool GetCenter() const { return center_; }
    void SetCenter(bool v);
    bool GetProportional() const { return proportional_; }
    void SetProportional(bool v);
    bool GetTransparent() const { return transparent_; }
    void SetTransparent(bool v);
    bool GetAutoSize() const { return autoSize_; }
    void SetAutoSize(bool v);

    Property<TImage, bool, &TImage::GetStretch, &TImage::SetStretch> Stretch{this};
    Property<TImage, bool, &TImage::GetCenter, &TImage::SetCenter> Center{this};
    Property<TImage, bool, &TImage::GetProportional, &TImage::SetProportional> Proportional{this};
    Property<TImage, bool, &TImage::GetTransparent, &TImage::SetTransparent> Transparent{this};
    Property<TImage, bool, &TImage::GetAutoSize, &TImage::SetAutoSize> AutoSize{this};
    TColor TransparentColor = clFuchsia;

    TPicture* const Picture;
    TCanvas* Canvas();
    // A picture that is still its file is given back (read again when next
    // drawn); see TControl::ReleasePictures.
    void ReleasePictures() override;

protected:
    void Paint() override;

private:
    void PictureChanged();
    bool stretch_ = false, center_ = false, proportional_ = false, transparent_ = false, autoSize_ = false;
    QImage cache_;
    bool cacheValid_ = false;
};

// A plain rectangle that holds other controls.
class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* owner);
    String GetCaption() const { return caption_; }
    void SetCaption(String v);
    Property<TPanel, String, &TPanel::GetCaption, &TPanel::SetCaption> Caption{this};
    TFont* const Font;
    bool ParentBackground = false;
    ~TPanel() override;
    TCanvas* Canvas() { return ControlCanvas(); }
    TNotifyEvent OnPaint;

protected:
    void Paint() override;

private:
    String caption_;
};

// Fires OnTimer every Interval milliseconds while Enabled. As in the class
// library it starts enabled with 1000 ms; a handler that sets Enabled =
// false makes it one-shot. Tests fire it at once with Tick().
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    bool GetEnabled() const { return enabled_; }
    void SetEnabled(bool v);
    unsigned GetInterval() const { return interval_; }
    void SetInterval(unsigned v);
    Property<TTimer, bool, &TTimer::GetEnabled, &TTimer::SetEnabled> Enabled{this};
    Property<TTimer, unsigned, &TTimer::GetInterval, &TTimer::SetInterval> Interval{this};

    TNotifyEvent OnTimer;
    // Runs OnTimer now when the timer is enabled; true when it ran.
    bool Tick();
    // True while the timer would fire (enabled, interval and handler set).
    bool Running() const;

private:
    void Update();
    QTimer* timer_;
    bool enabled_ = true;
    unsigned interval_ = 1000;
};

}  // namespace vcl
