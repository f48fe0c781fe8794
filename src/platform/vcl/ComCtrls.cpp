/*
 * Draws a progress bar and keeps a list of equal-sized bitmaps that can be filled on demand. The
 * bar limits its position to the range and paints the matching share of its area. The list stores
 * fill functions, and its reading and adding routines run the waiting ones first through RunFill,
 * so pictures keep their order. A change from outside a fill drops the stored fills, because
 * running them again would no longer rebuild the same list; Release depends on that.
 */
#include "platform/vcl/ComCtrls.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace vcl {

// ---- TProgressBar -------------------------------------------------------------

TProgressBar::TProgressBar(TComponent* owner) : TWinControl(owner) {
    widget_->resize(150, 17);
    SetColor(RGB(230, 230, 230));
}

void TProgressBar::SetMin(int v) {
    min_ = v;
    Invalidate();
}
void TProgressBar::SetMax(int v) {
    max_ = v;
    Invalidate();
}
// A new position shows at once, as the native control draws it: pages move
// the bar inside long handlers that keep the event loop waiting.
void TProgressBar::SetPosition(int v) {
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. With Min 50 and Max 20 the position becomes 50.
    const int position = std::clamp(v, min_, std::max(min_, max_));
    if (position == position_) return;
    position_ = position;
    Update();
}

void TProgressBar::Paint() {
    QPainter* p = ControlCanvas()->Painter();
    if (!p) return;
    p->fillRect(widget_->rect(), ToQColor(GetColor()));
    // An empty range shows the background alone and avoids a division by zero below.
    if (max_ <= min_) return;
    // In a range of 0 to 100, position 25 fills 37 of 150 pixels across. A vertical bar 40 high
    // gets 10 pixels, starting at y 30.
    double part = double(position_ - min_) / double(max_ - min_);
    if (Orientation == pbVertical) {
        int h = int(GetHeight() * part);
        p->fillRect(0, GetHeight() - h, GetWidth(), h, ToQColor(BarColor));
    } else {
        p->fillRect(0, 0, int(GetWidth() * part), GetHeight(), ToQColor(BarColor));
    }
}

// ---- TImageList ---------------------------------------------------------------

TImageList::TImageList(TComponent* owner) : TComponent(owner) {}
TImageList::~TImageList() { Clear(); }

namespace {
// The caller owns the returned bitmap. Transparent parts of the source are blended onto the black
// fill, and a null source gives a black tile.
TBitmap* Stretched(const QImage& source, int width, int height) {
    auto* bitmap = new TBitmap;
    QImage target(width, height, QImage::Format_ARGB32);
    target.fill(Qt::black);
    if (!source.isNull()) {
        QPainter p(&target);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(QRect(0, 0, width, height), source);
    }
    bitmap->SetImage(target);
    return bitmap;
}
}  // namespace

void TImageList::FillWhenUsed(std::function<void(TImageList&)> fill) {
    fills_.push_back(std::move(fill));
}

void TImageList::RunFill() const {
    // Add, called by a fill, comes back here through GetCount; the flag stops it from starting the
    // next fill in the middle of this one.
    if (filling_) return;
    filling_ = true;
    // A fill adds through the routines that call here.
    while (filled_ < fills_.size()) fills_[filled_++](const_cast<TImageList&>(*this));
    filling_ = false;
}

// Additions made by a fill do not count as a change, so the fills stay and can be run again after
// Release.
void TImageList::Changed() {
    if (filling_) return;
    fills_.clear();
    filled_ = 0;
}

bool TImageList::Release() {
    if (fills_.empty() || filled_ == 0) return false;
    for (TBitmap* b : images_) delete b;
    images_.clear();
    // Back to zero, so the next read runs the fills again from the first one.
    filled_ = 0;
    return true;
}

int TImageList::GetCount() const {
    RunFill();
    return int(images_.size());
}

int TImageList::Add(const TBitmap* image, const TBitmap* mask) {
    if (!image || image->Empty()) return -1;
    // Counting runs the waiting fills, so it must come before Changed, which would drop them with
    // their pictures missing.
    int first = GetCount();
    Changed();
    const QImage& source = image->Image();
    QImage masked = source;
    if (mask && !mask->Empty()) {
        // The copy needs an alpha channel because masked pixels are written as 0. A mask smaller
        // than the picture leaves the rest unmasked.
        masked = source.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < masked.height() && y < mask->Height; ++y)
            for (int x = 0; x < masked.width() && x < mask->Width; ++x)
                if (qGray(mask->Image().pixel(x, y)) > 127) masked.setPixel(x, y, 0);
    }
    // In a 16 x 16 list a 64 x 16 picture becomes four tiles, while one of 40 x 16 is stretched
    // into a single tile.
    if (source.height() == Height && source.width() > Width && source.width() % Width == 0) {
        for (int x = 0; x < source.width(); x += Width)
            images_.push_back(Stretched(masked.copy(x, 0, Width, Height), Width, Height));
    } else {
        images_.push_back(Stretched(masked, Width, Height));
    }
    return first;
}

int TImageList::AddStrip(const TBitmap* strip, int tileWidth, int tileHeight, int count) {
    RunFill();
    Changed();
    QImage source = strip ? strip->Image() : QImage();
    // A strip higher than one tile holds rows of tiles, taken row by row.
    const int perRow = tileWidth > 0 ? std::max(1, source.width() / tileWidth) : 1;
    // With tiles of 16 x 16 in a strip 64 wide there are four per row, so tile 5 is taken from x
    // 16, y 16.
    for (int i = 0; i < count; ++i) {
        QImage tile(tileWidth, tileHeight, QImage::Format_ARGB32);
        tile.fill(Qt::black);
        if (!source.isNull()) {
            QPainter p(&tile);
            p.drawImage(0, 0, source, (i % perRow) * tileWidth, (i / perRow) * tileHeight, tileWidth, tileHeight);
        }
        images_.push_back(Stretched(tile, Width, Height));
    }
    return count;
}

void TImageList::Clear() {
    Changed();
    for (TBitmap* b : images_) delete b;
    images_.clear();
}

void TImageList::Delete(int index) {
    if (index < 0 || index >= GetCount()) return;
    Changed();
    delete images_[size_t(index)];
    images_.erase(images_.begin() + index);
}

const TBitmap* TImageList::Image(int index) const {
    // The list keeps ownership: the pointer is good until the picture is deleted, cleared or
    // released.
    return index >= 0 && index < GetCount() ? images_[size_t(index)] : nullptr;
}

bool TImageList::GetBitmap(int index, TBitmap* bitmap) const {
    const TBitmap* image = Image(index);
    if (!image || !bitmap) return false;
    bitmap->Assign(image);
    return true;
}

void TImageList::Draw(TCanvas* canvas, int x, int y, int index) const {
    if (const TBitmap* image = Image(index)) canvas->Draw(x, y, image);
}

}  // namespace vcl
