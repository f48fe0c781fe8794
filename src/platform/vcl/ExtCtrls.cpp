/*
 * Draws pictures and captioned panels and runs timers on top of Qt. Setters store a value and
 * request a repaint, and Paint does the drawing later. An image is drawn from a cached copy with
 * its transparent colour already removed, so a new picture or Transparent setting marks that copy
 * stale. Timer settings go through Update, which restarts the Qt timer, and each timeout goes
 * through Tick, which checks again whether the handler may run.
 */
#include "platform/vcl/ExtCtrls.h"

#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "platform/Clock.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Widgets.h"

namespace vcl {

// ---- TImage -----------------------------------------------------------------

TImage::TImage(TComponent* owner) : TControl(owner), Picture(new TPicture) {
    Picture->OnChange = [this] { PictureChanged(); };
    widget_->resize(105, 105);
}

TImage::~TImage() {
    // Unhooked first, so a change signalled during deletion can't call back into a half-destroyed
    // control.
    Picture->OnChange = nullptr;
    delete Picture;
}

void TImage::ReleasePictures() {
    // The drawn copy goes first: it may share the picture's pixels.
    cache_ = QImage();
    // Makes the next Paint fetch the picture again; otherwise it would draw the empty copy.
    cacheValid_ = false;
    Picture->Release();
}

void TImage::PictureChanged() {
    cacheValid_ = false;
    // An empty picture leaves the control's size as it was.
    if (autoSize_ && !Picture->Empty()) widget_->resize(Picture->Width, Picture->Height);
    Invalidate();
}

void TImage::SetStretch(bool v) {
    stretch_ = v;
    Invalidate();
}
void TImage::SetCenter(bool v) {
    center_ = v;
    Invalidate();
}
void TImage::SetProportional(bool v) {
    proportional_ = v;
    Invalidate();
}
void TImage::SetTransparent(bool v) {
    transparent_ = v;
    // The colour key is baked into the cached copy, so a repaint alone would show the old result.
    cacheValid_ = false;
    Invalidate();
}
void TImage::SetAutoSize(bool v) {
    autoSize_ = v;
    PictureChanged();
}

TCanvas* TImage::Canvas() {
    TBitmap* bitmap = Picture->Bitmap();
    if (bitmap->Empty()) {
        bitmap->SetSize(std::max(1, GetWidth()), std::max(1, GetHeight()));
        bitmap->MutableImage().fill(Qt::white);
    }
    return bitmap->Canvas;
}

void TImage::Paint() {
    if (Picture->Empty()) return;
    QPainter* p = ControlCanvas()->Painter();
    if (!p) return;
    if (!cacheValid_) {
        cache_ = Picture->Bitmap()->DrawImage();
        // The control's own key colour wins; the form's is used only when Transparent is off.
        TForm* form = ParentForm();
        if (transparent_)
            cache_ = detail::KeyedOut(cache_, ToQColor(TransparentColor).rgb());
        else if (form && form->TransparentColor)
            cache_ = detail::KeyedOut(cache_, ToQColor(form->TransparentColorValue).rgb());
        cacheValid_ = true;
    }
    QRect target(0, 0, cache_.width(), cache_.height());
    QRect area = widget_->rect();
    if (stretch_) {
        target = area;
        if (proportional_) {
            // A 200x100 picture in a 100x100 control becomes 100x50.
            QSize s = cache_.size().scaled(area.size(), Qt::KeepAspectRatio);
            target = QRect(QPoint(0, 0), s);
        }
        p->setRenderHint(QPainter::SmoothPixmapTransform, true);
    } else if (proportional_ && (cache_.width() > area.width() || cache_.height() > area.height())) {
        // Without Stretch, Proportional only shrinks: a 50x50 picture in a 100x100 control stays
        // 50x50.
        target = QRect(QPoint(0, 0), cache_.size().scaled(area.size(), Qt::KeepAspectRatio));
        p->setRenderHint(QPainter::SmoothPixmapTransform, true);
    }
    if (center_) target.moveCenter(area.center());
    p->drawImage(target, cache_);
}

// ---- TPanel -----------------------------------------------------------------

TPanel::TPanel(TComponent* owner) : TWinControl(owner), Font(new TFont) {
    Font->OnChange = [this] { Invalidate(); };
    widget_->resize(185, 41);
}
TPanel::~TPanel() { delete Font; }

void TPanel::SetCaption(String v) {
    caption_ = std::move(v);
    Invalidate();
}

void TPanel::Paint() {
    QPainter* p = ControlCanvas()->Painter();
    if (!p) return;
    if (!ParentBackground) p->fillRect(widget_->rect(), ToQColor(GetColor()));
    if (!caption_.empty()) {
        p->setFont(Font->ToQFont());
        p->setPen(ToQColor(Font->GetColor()));
        p->drawText(widget_->rect(), Qt::AlignCenter, QString::fromStdString(caption_));
    }
    // Runs last, so the handler draws over the background and caption.
    if (OnPaint) OnPaint(this);
}

// ---- TTimer -----------------------------------------------------------------

TTimer::TTimer(TComponent* owner) : TComponent(owner), timer_(new QTimer) {
    QObject::connect(timer_, &QTimer::timeout, [this] { Tick(); });
    Update();
}

// Deleting the Qt timer also drops its connection, so no later timeout reaches this object.
TTimer::~TTimer() { delete timer_; }

void TTimer::SetEnabled(bool v) {
    enabled_ = v;
    Update();
}
void TTimer::SetInterval(unsigned v) {
    interval_ = v;
    Update();
}

// Restarts the count, as changing Enabled or Interval does on Windows. On a
// virtual clock (tests) the timer never fires by real time passing.
void TTimer::Update() {
    timer_->stop();
    // Qt would fire a zero interval on every pass of the event loop; here zero means never.
    if (enabled_ && interval_ > 0 && platform::Clock::isSystem()) timer_->start(int(interval_));
}

// The handler is checked at each tick, so it can be set or cleared without restarting the count.
bool TTimer::Running() const { return enabled_ && interval_ > 0 && OnTimer; }

bool TTimer::Tick() {
    if (!Running()) return false;
    OnTimer(this);
    return true;
}

}  // namespace vcl
