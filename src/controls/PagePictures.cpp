/*
 * Paints small page pictures into ARGB images in memory, and hands such an image to a picture
 * control by way of a TBitmap.
 */
#include "controls/PagePictures.h"

#include <QPainter>
#include <algorithm>
#include <QPolygon>

namespace controls {

namespace {
const QColor Highlight(236, 108, 0);
}

QImage CellFrame(bool selected) {
    QImage image(195, 195, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    const int width = selected ? 8 : 6;
    // One-pixel rectangles, each inset by one more pixel, build up the border. For the selected
    // cell the alpha falls from 255 on the outermost ring to 32 on the eighth.
    for (int i = 0; i < width; ++i) {
        QColor c = selected ? Highlight : QColor(Qt::black);
        if (selected) c.setAlpha(255 - i * 255 / width);
        p.setPen(c);
        // A one-pixel pen covers one pixel more than the given size, so 194 fills the 195-pixel
        // image exactly.
        p.drawRect(i, i, 194 - 2 * i, 194 - 2 * i);
    }
    return image;
}

QImage EditSpot() {
    QImage image(100, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(60, 60, 60));
    p.setPen(Highlight);
    // The half-pixel offset puts the outline on pixel centres, which keeps it sharp under
    // antialiasing.
    p.drawRoundedRect(QRectF(0.5, 0.5, 99, 19), 6, 6);
    return image;
}

QImage SlotHighlight() {
    QImage image(65, 65, QImage::Format_ARGB32);
    image.fill(QColor(236, 108, 0, 128));
    return image;
}

QImage GridArrow(bool up) {
    QImage image(22, 21, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 190, 190));
    QPolygon triangle;
    if (up)
        triangle << QPoint(11, 4) << QPoint(19, 16) << QPoint(3, 16);
    else
        triangle << QPoint(3, 5) << QPoint(19, 5) << QPoint(11, 17);
    p.drawPolygon(triangle);
    return image;
}

QImage PageTrack(int width, int height) {
    // A QImage without width or height is null and cannot be painted on, hence at least 1 x 1.
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 70, 70));
    p.drawRoundedRect(QRectF(width / 2.0 - 2, 0, 4, height), 2, 2);
    return image;
}

void SetPicture(vcl::TImage* image, const QImage& picture) {
    vcl::TBitmap bitmap;
    bitmap.SetImage(picture);
    image->Picture->Assign(&bitmap);
}

}  // namespace controls
