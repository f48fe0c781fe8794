/*
 * Implements the drawing layer on Qt: fonts, bitmaps, pictures and canvases. A bitmap's pixels are
 * either in image_, still in a file named by pending_, or compressed in packed_, and Image()
 * brings them back through Load before they are read. Release goes the other way and uses source_
 * to know that the pixels still equal their file, so code that alters pixels must clear source_.
 * Canvas drawing goes through TCanvas::Paint, which picks the live painter, the bitmap or a
 * repaint request. Changes end in Changed, which drops the keyed draw cache and calls OnChange;
 * TPicture passes that on to its owner.
 */
#include "platform/vcl/Graphics.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <mutex>
#include <set>

#include "platform/Paths.h"
#include "platform/picture/Picture.h"
#include "platform/vcl/SharedPictures.h"
#include "platform/vcl/Widgets.h"

namespace vcl {

String IntToStr(long long value) { return std::to_string(value); }

QColor ToQColor(TColor c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
TColor FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// ---- TFont -------------------------------------------------------------------

void TFont::Assign(const TFont* other) {
    // Null leaves the font as it is, unlike TBitmap::Assign, where null empties the bitmap.
    // OnChange is not copied and fires once for the four fields together.
    if (!other) return;
    name_ = other->name_;
    pixels_ = other->pixels_;
    color_ = other->color_;
    style_ = other->style_;
    Changed();
}
void TFont::Changed() {
    if (OnChange) OnChange();
}
void TFont::SetName(String v) {
    name_ = std::move(v);
    Changed();
}
// Rounding makes the default survive a round trip: 11 pixels give 8.25, read as 8 points, and 8
// points give 10.67, stored as 11 pixels.
int TFont::GetSize() const { return int(std::lround(pixels_ * 72.0 / 96.0)); }
void TFont::SetSize(int v) {
    pixels_ = int(std::lround(std::abs(v) * 96.0 / 72.0));
    Changed();
}
void TFont::SetHeight(int v) {
    // A positive height counts the cell including internal leading; close
    // enough to treat both as the pixel size.
    pixels_ = std::abs(v);
    // The sign is not kept: setting 13 or -13 stores 13 pixels, and GetHeight then returns -13.
    Changed();
}
void TFont::SetColor(TColor v) {
    color_ = v;
    Changed();
}
void TFont::SetStyle(TFontStyles v) {
    style_ = v;
    Changed();
}

QFont TFont::ToQFont() const {
    static std::once_flag substitutions;
    // Qt's substitution table is shared by the whole process, so one registration serves all
    // fonts.
    std::call_once(substitutions, [] {
        // The pages name Windows fonts; Debian's DejaVu stands in for them.
        for (const char* family : {"Tahoma", "Arial", "Verdana", "MS Sans Serif", "Microsoft Sans Serif", "Segoe UI"})
            QFont::insertSubstitutions(family, {"DejaVu Sans", "Sans Serif"});
    });
    QFont font(QString::fromStdString(name_));
    // Qt accepts only pixel sizes above zero, and SetSize(0) stores 0.
    font.setPixelSize(std::max(1, pixels_));
    font.setBold(style_ & fsBold);
    font.setItalic(style_ & fsItalic);
    font.setUnderline(style_ & fsUnderline);
    font.setStrikeOut(style_ & fsStrikeOut);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// ---- TBitmap -----------------------------------------------------------------

QImage detail::FromPicture(const picture::Image& image) {
    if (image.Empty()) return {};
    QImage q(image.width, image.height, QImage::Format_ARGB32);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(q.scanLine(y), &image.pixels[size_t(y) * size_t(image.width)], size_t(image.width) * 4);
    return q;
}

QImage detail::FromPicture(picture::Image&& image) {
    if (image.Empty()) return {};
    // The pixels are not copied: the vector moves to the heap, the QImage wraps its buffer, and
    // the cleanup function deletes the vector when the last QImage sharing it goes.
    auto* pixels = new std::vector<uint32_t>(std::move(image.pixels));
    return QImage(
        reinterpret_cast<uchar*>(pixels->data()), image.width, image.height, qsizetype(image.width) * 4,
        QImage::Format_ARGB32, [](void* owned) { delete static_cast<std::vector<uint32_t>*>(owned); }, pixels);
}

// Makes pixels of the key colour fully transparent, comparing without alpha, so 0xFFFF00FF matches
// the key 0xFF00FF. With no match the input itself is returned and no pixels are copied. Lines are
// read as QRgb, so the image must have 32 bits per pixel.
QImage detail::KeyedOut(const QImage& image, QRgb key) {
    key &= 0xFFFFFFu;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & 0xFFFFFFu) != key) continue;
            // The first pixel of the key colour: from here on a copy of our own.
            QImage keyed = image.convertToFormat(QImage::Format_ARGB32);
            // Carries on from the pixel that matched: after a hit at x 5, y 2, it scans row 2 from
            // column 5, and x goes back to 0 for the rows below.
            for (; y < keyed.height(); ++y, x = 0) {
                auto* row = reinterpret_cast<QRgb*>(keyed.scanLine(y));
                for (; x < keyed.width(); ++x)
                    if ((row[x] & 0xFFFFFFu) == key) row[x] = 0;
            }
            return keyed;
        }
    }
    return image;
}

namespace {
picture::Image ToPicture(const QImage& source) {
    QImage q = source.convertToFormat(QImage::Format_ARGB32);
    picture::Image image(q.width(), q.height());
    for (int y = 0; y < q.height(); ++y)
        std::memcpy(&image.pixels[size_t(y) * size_t(q.width())], q.constScanLine(y), size_t(q.width()) * 4);
    // Asked of the source, because the converted ARGB32 image would report an alpha channel every
    // time.
    image.hasAlpha = source.hasAlphaChannel();
    return image;
}

void ReportOnce(const std::string& text) {
    static std::mutex mutex;
    static std::set<std::string> said;
    std::lock_guard lock(mutex);
    // insert reports true only for a text not seen before, so a repeated failure prints a single
    // line per run.
    if (said.insert(text).second) std::fprintf(stderr, "picture: %s\n", text.c_str());
}
}  // namespace

TBitmap::TBitmap() : Canvas(new TCanvas(this)) {}
TBitmap::~TBitmap() { delete Canvas; }

// Leaves source_ alone, because a new transparent colour changes the drawing but not the pixels.
// Callers that alter pixels clear source_ themselves.
void TBitmap::Changed() {
    drawCacheValid_ = false;
    if (OnChange) OnChange();
}

bool TBitmap::LoadFromFile(const String& path) {
    // Load looks at packed_ before pending_, so old packed pixels left here would be restored in
    // place of the file.
    packed_.clear();
    pending_ = path;
    Load();
    Changed();
    return !image_.isNull();
}

bool TBitmap::LoadWhenUsed(const String& path) {
    image_ = QImage();
    packed_.clear();
    source_.clear();
    // Set before Changed, so an OnChange handler that measures the picture already gets the new
    // file.
    pending_ = path;
    Changed();
    return platform::FileExists(path);
}

// Const because reading a picture can trigger it; the members it fills are mutable. At most one of
// packed_ and pending_ is set, and with neither it does nothing.
void TBitmap::Load() const {
    if (!packed_.isEmpty()) {
        const QByteArray pixels = qUncompress(packed_);
        packed_.clear();
        image_ = QImage(packedSize_, QImage::Format_ARGB32);
        if (!image_.isNull() && pixels.size() == image_.sizeInBytes())
            std::memcpy(image_.bits(), pixels.constData(), size_t(pixels.size()));
        return;
    }
    if (pending_.empty()) return;
    const String path = std::move(pending_);
    // Cleared before the read, so an unreadable file is not tried again at each later access.
    pending_.clear();
    std::string error;
    image_ = detail::SharedPicture(path, &error);
    if (image_.isNull()) {
        ReportOnce(error);
        source_.clear();
    } else {
        source_ = path;
    }
    drawCacheValid_ = false;
}

bool TBitmap::Release() {
    // Pictures drawn in code are mostly flat colour and pack to a small part
    // of their size; the smallest are not worth packing.
    constexpr qsizetype PackFrom = 4 * 1024;
    // A picture with a known file just goes back to pending_, even if its pixels are shared.
    // Otherwise it must be unshared, since packing frees nothing while another QImage holds the
    // pixels, and have at least 4096 bytes: 32 by 32 pixels is packed, 31 by 32 stays.
    if (image_.isNull()) return false;
    if (!source_.empty()) {
        pending_ = std::move(source_);
        source_.clear();
    } else if (image_.isDetached() && image_.format() == QImage::Format_ARGB32 && image_.sizeInBytes() >= PackFrom) {
        packed_ = qCompress(image_.constBits(), image_.sizeInBytes(), 1);
        packed_.squeeze();  // it was made as large as the pixels
        packedSize_ = image_.size();
    } else {
        return false;
    }
    // OnChange is not called, since the picture looks the same to its users once it is loaded
    // again.
    image_ = QImage();
    drawCache_ = QImage();
    drawCacheValid_ = false;
    return true;
}

bool TBitmap::SaveToFile(const String& path) const {
    std::string error;
    if (picture::Save(path, ToPicture(Image()), &error)) return true;
    ReportOnce(error);
    return false;
}

void TBitmap::Assign(const TBitmap* other) {
    if (other) {
        // A copy of a file's picture is that file's picture too.
        image_ = other->Image();
        // Must follow other->Image(): that call may read the file, and only then is other->source_
        // filled in.
        source_ = other->source_;
        transparent_ = other->transparent_;
        transparentColor_ = other->transparentColor_;
    } else {
        image_ = QImage();
        source_.clear();
    }
    pending_.clear();
    packed_.clear();
    Changed();
}

void TBitmap::SetSize(int width, int height) {
    // Reading the size also loads a pending or packed picture, so the old pixels are there to be
    // copied below. An equal size returns early and keeps the link to the file.
    if (width == GetWidth() && height == GetHeight()) return;
    QImage resized(std::max(0, width), std::max(0, height), QImage::Format_ARGB32);
    if (resized.isNull()) {
        image_ = QImage();
    } else {
        // New area is white and the old pixels stay at the top left, cut off where the bitmap
        // shrinks.
        resized.fill(Qt::white);
        if (!image_.isNull()) {
            QPainter p(&resized);
            p.drawImage(0, 0, image_);
        }
        image_ = resized;
    }
    source_.clear();
    Changed();
}

void TBitmap::SetTransparent(bool v) {
    transparent_ = v;
    Changed();
}
void TBitmap::SetTransparentColor(TColor v) {
    transparentColor_ = v;
    Changed();
}

// For writing pixels in place. Without clearing source_, Release would drop the edits and read the
// old file again. The caller must call Changed after writing, as nothing is announced here.
QImage& TBitmap::MutableImage() {
    Load();
    source_.clear();
    drawCacheValid_ = false;
    return image_;
}

void TBitmap::SetImage(const QImage& image) {
    // A pending file or packed pixels left here would overwrite the new image at the next Load.
    pending_.clear();
    packed_.clear();
    source_.clear();
    image_ = image.convertToFormat(QImage::Format_ARGB32);
    Changed();
}

void TBitmap::SetPicture(const picture::Image& picture) {
    pending_.clear();
    packed_.clear();
    source_.clear();
    image_ = detail::FromPicture(picture);
    Changed();
}

const QImage& TBitmap::DrawImage() const {
    if (!transparent_) return Image();
    if (!drawCacheValid_) {
        // Image() may run Load, which resets the valid flag, so the flag is set only after this
        // line.
        drawCache_ = detail::KeyedOut(Image(), ToQColor(transparentColor_).rgb());
        drawCacheValid_ = true;
    }
    return drawCache_;
}

// ---- TPicture ----------------------------------------------------------------

TPicture::TPicture() : bitmap_(std::make_unique<TBitmap>()) {
    // OnChange is looked up at the time of the call, so the owner can set it after construction.
    bitmap_->OnChange = [this] {
        if (OnChange) OnChange();
    };
}
TPicture::~TPicture() { bitmap_->OnChange = nullptr; }

bool TPicture::LoadFromFile(const String& path) {
    // Set before loading, because LoadWhenUsed fires OnChange and a handler may read the name. It
    // stays set even when the file is missing.
    fileName_ = path;
    return bitmap_->LoadWhenUsed(path);
}
void TPicture::Assign(const TPicture* other) {
    fileName_ = other ? other->fileName_ : String();
    bitmap_->Assign(other ? other->bitmap_.get() : nullptr);
}
void TPicture::Assign(const TBitmap* bitmap) {
    fileName_.clear();
    bitmap_->Assign(bitmap);
}
// The cast picks the TBitmap overload; a bare nullptr would fit both.
void TPicture::Clear() { Assign(static_cast<const TBitmap*>(nullptr)); }

// ---- TCanvas -----------------------------------------------------------------

TCanvas::TCanvas(TBitmap* bitmap) : Font(new TFont), Brush(new TBrush), Pen(new TPen), bitmap_(bitmap) {}
TCanvas::TCanvas(std::function<void()> invalidate)
    : Font(new TFont), Brush(new TBrush), Pen(new TPen), invalidate_(std::move(invalidate)) {}
TCanvas::~TCanvas() {
    delete Font;
    delete Brush;
    delete Pen;
}

// The painter is borrowed, so End must run before it is destroyed.
void TCanvas::Begin(QPainter* painter) { painter_ = painter; }
void TCanvas::End() { painter_ = nullptr; }
QPainter* TCanvas::Painter() { return painter_; }

// During a control's paint the state is saved and restored, so pens and clips don't leak into
// later drawing. On a bitmap the painter ends before Changed, since a handler may use the image.
// On a control at other times draw is not run, only a repaint is requested.
template <class F>
void TCanvas::Paint(F&& draw) {
    if (painter_) {
        painter_->save();
        draw(*painter_);
        painter_->restore();
    } else if (bitmap_) {
        if (bitmap_->Empty()) return;
        QPainter p(&bitmap_->MutableImage());
        draw(p);
        p.end();
        bitmap_->Changed();
    } else if (invalidate_) {
        invalidate_();
    }
}

void TCanvas::FillRect(const TRect& r) {
    if (Brush->Clear) return;
    Paint([&](QPainter& p) { p.fillRect(r.Left, r.Top, r.Width(), r.Height(), ToQColor(Brush->Color)); });
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    Paint([&](QPainter& p) {
        if (!Brush->Clear) p.fillRect(left, top, right - left, bottom - top, ToQColor(Brush->Color));
        p.setPen(QPen(ToQColor(Pen->Color), Pen->Width));
        // Right and bottom are exclusive, but drawRect with a one-pixel pen covers one pixel more
        // than its size. For 0, 0, 10, 10 the fill covers 0 to 9, and a 9 by 9 outline ends on 9
        // too.
        p.setBrush(Qt::NoBrush);
        p.drawRect(left, top, right - left - 1, bottom - top - 1);
    });
}

void TCanvas::FrameRect(const TRect& r) {
    Paint([&](QPainter& p) {
        // The frame takes the brush's colour, not the pen's.
        p.setPen(ToQColor(Brush->Color));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1);
    });
}

void TCanvas::MoveTo(int x, int y) { penPos_ = {x, y}; }
void TCanvas::LineTo(int x, int y) {
    TPoint from = penPos_;
    Paint([&](QPainter& p) {
        p.setPen(QPen(ToQColor(Pen->Color), Pen->Width));
        p.drawLine(from.X, from.Y, x, y);
    });
    // The position advances even when nothing could be drawn.
    penPos_ = {x, y};
}

void TCanvas::TextOut(int x, int y, const String& text) {
    Paint([&](QPainter& p) {
        QFont font = Font->ToQFont();
        p.setFont(font);
        QFontMetrics metrics(font);
        QString q = QString::fromStdString(text);
        if (!Brush->Clear)
            p.fillRect(x, y, metrics.horizontalAdvance(q), metrics.height(), ToQColor(Brush->Color));
        p.setPen(ToQColor(Font->Color));
        // y is the top of the text while drawText wants the baseline: with y 10 and an ascent of
        // 11 it draws at 21.
        p.drawText(x, y + metrics.ascent(), q);
    });
}

void TCanvas::TextRect(const TRect& r, int x, int y, const String& text) {
    Paint([&](QPainter& p) {
        p.setClipRect(r.Left, r.Top, r.Width(), r.Height());
        QFont font = Font->ToQFont();
        p.setFont(font);
        if (!Brush->Clear) p.fillRect(r.Left, r.Top, r.Width(), r.Height(), ToQColor(Brush->Color));
        p.setPen(ToQColor(Font->Color));
        p.drawText(x, y + QFontMetrics(font).ascent(), QString::fromStdString(text));
    });
}

int TCanvas::TextWidth(const String& text) {
    return QFontMetrics(Font->ToQFont()).horizontalAdvance(QString::fromStdString(text));
}
// Depends on the font alone: it is the height of one line, whatever the text.
int TCanvas::TextHeight(const String&) { return QFontMetrics(Font->ToQFont()).height(); }

void TCanvas::Draw(int x, int y, const TBitmap* bitmap) {
    if (!bitmap || bitmap->Empty()) return;
    Paint([&](QPainter& p) { p.drawImage(x, y, bitmap->DrawImage()); });
}

void TCanvas::StretchDraw(const TRect& r, const TBitmap* bitmap) {
    if (!bitmap || bitmap->Empty()) return;
    Paint([&](QPainter& p) {
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(QRect(r.Left, r.Top, r.Width(), r.Height()), bitmap->DrawImage());
    });
}

void TCanvas::CopyRect(const TRect& dest, TCanvas* source, const TRect& sourceRect) {
    if (!source || !source->bitmap_ || source->bitmap_->Empty()) return;
    // Copied out before painting starts, so overlapping areas of one bitmap don't read pixels
    // already overwritten. Image() is used, so key-coloured pixels are copied as they are.
    QImage part =
        source->bitmap_->Image().copy(sourceRect.Left, sourceRect.Top, sourceRect.Width(), sourceRect.Height());
    Paint([&](QPainter& p) {
        // Replaces the destination pixels, alpha included, instead of blending over them.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(QRect(dest.Left, dest.Top, dest.Width(), dest.Height()), part);
    });
}

TColor TCanvas::GetPixel(int x, int y) {
    // clNone stands for a control's canvas as well as a point outside the bitmap.
    if (!bitmap_ || !bitmap_->Image().valid(x, y)) return clNone;
    return FromQColor(QColor(bitmap_->Image().pixel(x, y)));
}

void TCanvas::SetPixel(int x, int y, TColor c) {
    if (bitmap_) {
        // Checked before MutableImage, so a point outside doesn't cut the picture's link to its
        // file.
        if (!bitmap_->Image().valid(x, y)) return;
        bitmap_->MutableImage().setPixel(x, y, ToQColor(c).rgb());
        bitmap_->Changed();
        return;
    }
    Paint([&](QPainter& p) {
        p.setPen(ToQColor(c));
        p.drawPoint(x, y);
    });
}

}  // namespace vcl
