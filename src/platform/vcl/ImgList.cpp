/*
 * Cuts bitmaps into entries of Width by Height, held as separate images and found by index.
 * AddStrip loads a file and passes it through Add; GetBitmap and Draw do nothing for an index
 * outside the list.
 */
#include "platform/vcl/ImgList.h"

#include <QPainter>

namespace vcl {

TImageList::TImageList(TComponent* owner) : TComponent(owner) {}
TImageList::~TImageList() = default;

int TImageList::Add(const TBitmap* image, const TBitmap*) {
    if (!image || image->Empty() || Width <= 0 || Height <= 0) return -1;
    const QImage& source = image->Image();
    const int first = Count();
    // A remainder is dropped, and a narrow bitmap still makes one entry: with Width 16, 50 pixels
    // give 3 and 10 give 1.
    const int pictures = std::max(1, source.width() / Width);
    for (int i = 0; i < pictures; ++i) {
        QImage picture(Width, Height, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        // Copies the pixels with their alpha instead of blending them.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, source, i * Width, 0, Width, Height);
        p.end();
        images_.push_back(picture);
    }
    return first;
}

int TImageList::AddStrip(const String& path) {
    TBitmap strip;
    if (!strip.LoadFromFile(path)) return 0;
    const int before = Count();
    Add(&strip, nullptr);
    return Count() - before;
}

void TImageList::Clear() { images_.clear(); }

bool TImageList::GetBitmap(int index, TBitmap* bitmap) const {
    if (!bitmap || index < 0 || index >= Count()) return false;
    bitmap->SetImage(images_[size_t(index)]);
    return true;
}

void TImageList::Draw(TCanvas* canvas, int x, int y, int index, bool) const {
    if (!canvas || index < 0 || index >= Count()) return;
    TBitmap bitmap;
    bitmap.SetImage(images_[size_t(index)]);
    canvas->Draw(x, y, &bitmap);
}

}  // namespace vcl
