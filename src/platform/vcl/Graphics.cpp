#include "platform/vcl/Graphics.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <mutex>
#include <set>

#include "platform/picture/Picture.h"
#include "platform/vcl/SharedPictures.h"
#include "platform/vcl/Widgets.h"

namespace vcl {

String IntToStr(long long value) { return std::to_string(value); }

QColor ToQColor(TColor c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
TColor FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// ---- TFont -------------------------------------------------------------------

void TFont::Assign(const TFont* other) {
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
int TFont::GetSize() const { return int(std::lround(pixels_ * 72.0 / 96.0)); }
void TFont::SetSize(int v) {
    pixels_ = int(std::lround(std::abs(v) * 96.0 / 72.0));
    Changed();
}
void TFont::SetHeight(int v) {
    // A positive height counts the cell including internal leading; close
    // enough to treat both as the pixel size.
    pixels_ = std::abs(v);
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
    std::call_once(substitutions, [] {
        // The pages name Windows fonts; Debian's DejaVu stands in for them.
        for (const char* family : {"Tahoma", "Arial", "Verdana", "MS Sans Serif", "Microsoft Sans Serif", "Segoe UI"})
            QFont::insertSubstitutions(family, {"DejaVu Sans", "Sans Serif"});
    });
    QFont font(QString::fromStdString(name_));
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
    auto* pixels = new std::vector<uint32_t>(std::move(image.pixels));
    return QImage(
        reinterpret_cast<uchar*>(pixels->data()), image.width, image.height, qsizetype(image.width) * 4,
        QImage::Format_ARGB32, [](void* owned) { delete static_cast<std::vector<uint32_t>*>(owned); }, pixels);
}

namespace {
picture::Image ToPicture(const QImage& source) {
    QImage q = source.convertToFormat(QImage::Format_ARGB32);
    picture::Image image(q.width(), q.height());
    for (int y = 0; y < q.height(); ++y)
        std::memcpy(&image.pixels[size_t(y) * size_t(q.width())], q.constScanLine(y), size_t(q.width()) * 4);
    image.hasAlpha = source.hasAlphaChannel();
    return image;
}

void ReportOnce(const std::string& text) {
    static std::mutex mutex;
    static std::set<std::string> said;
    std::lock_guard lock(mutex);
    if (said.insert(text).second) std::fprintf(stderr, "picture: %s\n", text.c_str());
}
}  // namespace

TPictureFetch::TPictureFetch(std::vector<String> paths)
    : thread_([paths = std::move(paths)] {
          for (const String& path : paths) {
              std::string error;  // said when a form loads the file
              detail::SharedPicture(path, &error);
          }
      }) {}

TPictureFetch::~TPictureFetch() { thread_.join(); }

TBitmap::TBitmap() : Canvas(new TCanvas(this)) {}
TBitmap::~TBitmap() { delete Canvas; }

void TBitmap::Changed() {
    drawCacheValid_ = false;
    if (OnChange) OnChange();
}

bool TBitmap::LoadFromFile(const String& path) {
    std::string error;
    image_ = detail::SharedPicture(path, &error);
    if (image_.isNull()) ReportOnce(error);
    Changed();
    return !image_.isNull();
}

bool TBitmap::SaveToFile(const String& path) const {
    std::string error;
    if (picture::Save(path, ToPicture(image_), &error)) return true;
    ReportOnce(error);
    return false;
}

void TBitmap::Assign(const TBitmap* other) {
    if (other) {
        image_ = other->image_;
        transparent_ = other->transparent_;
        transparentColor_ = other->transparentColor_;
    } else {
        image_ = QImage();
    }
    Changed();
}

void TBitmap::SetSize(int width, int height) {
    if (width == image_.width() && height == image_.height()) return;
    QImage resized(std::max(0, width), std::max(0, height), QImage::Format_ARGB32);
    if (resized.isNull()) {
        image_ = QImage();
    } else {
        resized.fill(Qt::white);
        if (!image_.isNull()) {
            QPainter p(&resized);
            p.drawImage(0, 0, image_);
        }
        image_ = resized;
    }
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

QImage& TBitmap::MutableImage() {
    drawCacheValid_ = false;
    return image_;
}

void TBitmap::SetImage(const QImage& image) {
    image_ = image.convertToFormat(QImage::Format_ARGB32);
    Changed();
}

void TBitmap::SetPicture(const picture::Image& picture) {
    image_ = detail::FromPicture(picture);
    Changed();
}

const QImage& TBitmap::DrawImage() const {
    if (!transparent_) return image_;
    if (!drawCacheValid_) {
        drawCache_ = image_;
        QRgb key = ToQColor(transparentColor_).rgb() & 0xFFFFFFu;
        for (int y = 0; y < drawCache_.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(drawCache_.scanLine(y));
            for (int x = 0; x < drawCache_.width(); ++x)
                if ((line[x] & 0xFFFFFFu) == key) line[x] = 0;
        }
        drawCacheValid_ = true;
    }
    return drawCache_;
}

// ---- TPicture ----------------------------------------------------------------

TPicture::TPicture() : bitmap_(std::make_unique<TBitmap>()) {
    bitmap_->OnChange = [this] {
        if (OnChange) OnChange();
    };
}
TPicture::~TPicture() { bitmap_->OnChange = nullptr; }

bool TPicture::LoadFromFile(const String& path) {
    fileName_ = path;
    return bitmap_->LoadFromFile(path);
}
void TPicture::Assign(const TPicture* other) {
    fileName_ = other ? other->fileName_ : String();
    bitmap_->Assign(other ? other->bitmap_.get() : nullptr);
}
void TPicture::Assign(const TBitmap* bitmap) {
    fileName_.clear();
    bitmap_->Assign(bitmap);
}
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

void TCanvas::Begin(QPainter* painter) { painter_ = painter; }
void TCanvas::End() { painter_ = nullptr; }
QPainter* TCanvas::Painter() { return painter_; }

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
        p.setBrush(Qt::NoBrush);
        p.drawRect(left, top, right - left - 1, bottom - top - 1);
    });
}

void TCanvas::FrameRect(const TRect& r) {
    Paint([&](QPainter& p) {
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
    QImage part = source->bitmap_->Image().copy(sourceRect.Left, sourceRect.Top, sourceRect.Width(), sourceRect.Height());
    Paint([&](QPainter& p) {
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(QRect(dest.Left, dest.Top, dest.Width(), dest.Height()), part);
    });
}

TColor TCanvas::GetPixel(int x, int y) {
    if (!bitmap_ || !bitmap_->Image().valid(x, y)) return clNone;
    return FromQColor(QColor(bitmap_->Image().pixel(x, y)));
}

void TCanvas::SetPixel(int x, int y, TColor c) {
    if (bitmap_) {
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
