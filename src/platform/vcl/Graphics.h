#pragma once
// Fonts, pens, brushes, bitmaps, pictures and canvases.
//  - TBitmap holds a 32-bit picture; LoadFromFile reads PNG, JPEG, BMP and
//    cursor files by extension through the program's own loader.
//  - Transparent bitmaps are drawn without the pixels of TransparentColor
//    (fuchsia unless set otherwise); pictures with an alpha channel use it.
//  - A canvas draws into a bitmap at any time, and into a control while the
//    control paints (Paint, OnPaint, OnDrawCell, OnDrawItem). Drawing on a
//    control's canvas at any other time only asks the control to repaint.
#include <QByteArray>
#include <QImage>
#include <memory>
#include <vector>

#include "platform/vcl/Types.h"

class QPainter;
class QFont;

namespace picture {
struct Image;
}

namespace vcl {

QColor ToQColor(TColor c);
TColor FromQColor(const QColor& c);

using TFontStyles = unsigned;
constexpr TFontStyles fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8;

class TFont {
public:
    TFont() = default;
    TFont(const TFont&) = delete;
    TFont& operator=(const TFont&) = delete;
    void Assign(const TFont* other);

    String GetName() const { return name_; }
    void SetName(String v);
    // Size is in points (pixels = Size * 96 / 72); Height < 0 is in pixels.
    int GetSize() const;
    void SetSize(int v);
    int GetHeight() const { return -pixels_; }
    void SetHeight(int v);
    TColor GetColor() const { return color_; }
    void SetColor(TColor v);
    TFontStyles GetStyle() const { return style_; }
    void SetStyle(TFontStyles v);

    Property<TFont, String, &TFont::GetName, &TFont::SetName> Name{this};
    Property<TFont, int, &TFont::GetSize, &TFont::SetSize> Size{this};
    Property<TFont, int, &TFont::GetHeight, &TFont::SetHeight> Height{this};
    Property<TFont, TColor, &TFont::GetColor, &TFont::SetColor> Color{this};
    Property<TFont, TFontStyles, &TFont::GetStyle, &TFont::SetStyle> Style{this};

    std::function<void()> OnChange;
    // The Qt font; unknown families ("Tahoma") fall back to an installed sans.
    QFont ToQFont() const;

private:
    void Changed();
    String name_ = "Tahoma";
    int pixels_ = 11;  // 8 points
    TColor color_ = clWindowText;
    TFontStyles style_ = 0;
};

class TBrush {
public:
    TColor Color = clWhite;
    bool Clear = false;  // bsClear: shapes are not filled, text has no background
};

class TPen {
public:
    TColor Color = clBlack;
    int Width = 1;
};

class TCanvas;

class TBitmap : public TObject {
public:
    TBitmap();
    ~TBitmap() override;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // Reads the file by its extension; false (and an empty bitmap) when the
    // file is missing or unreadable. The reason goes to the error log once.
    bool LoadFromFile(const String& path);
    // The same, but the file is read only when the picture is first needed
    // (drawn, measured, read or changed): a page names its pictures when it
    // is made and decodes those it shows when it shows them. True when the
    // file is there.
    bool LoadWhenUsed(const String& path);
    // Gives back the pixels while the picture is not needed: a picture that
    // is still the file it was loaded from is read again when next needed;
    // a larger one drawn in code is kept packed (losslessly) until then. A
    // picture whose pixels something else shares keeps them. True when it
    // gave them back.
    bool Release();
    bool SaveToFile(const String& path) const;  // by extension
    void Assign(const TBitmap* other);           // nullptr empties it
    void SetSize(int width, int height);
    bool Empty() const { return Image().isNull(); }

    int GetWidth() const { return Image().width(); }
    void SetWidth(int v) { SetSize(v, GetHeight()); }
    int GetHeight() const { return Image().height(); }
    void SetHeight(int v) { SetSize(GetWidth(), v); }
    bool GetTransparent() const { return transparent_; }
    void SetTransparent(bool v);
    TColor GetTransparentColor() const { return transparentColor_; }
    void SetTransparentColor(TColor v);

    Property<TBitmap, int, &TBitmap::GetWidth, &TBitmap::SetWidth> Width{this};
    Property<TBitmap, int, &TBitmap::GetHeight, &TBitmap::SetHeight> Height{this};
    Property<TBitmap, bool, &TBitmap::GetTransparent, &TBitmap::SetTransparent> Transparent{this};
    Property<TBitmap, TColor, &TBitmap::GetTransparentColor, &TBitmap::SetTransparentColor> TransparentColor{this};

    TCanvas* Canvas;

    // The picture itself, and as it is drawn (transparent pixels removed).
    const QImage& Image() const {
        Load();
        return image_;
    }
    QImage& MutableImage();
    const QImage& DrawImage() const;
    void SetImage(const QImage& image);
    // A picture of the program's own loader (alpha kept); empty empties it.
    void SetPicture(const picture::Image& picture);
    std::function<void()> OnChange;

private:
    friend class TCanvas;
    void Changed();
    // Reads the file named by LoadWhenUsed, or unpacks what Release packed.
    void Load() const;
    mutable QImage image_;
    mutable String pending_;  // the file to read when the picture is needed
    mutable String source_;   // the file the pixels are, while unchanged
    mutable QByteArray packed_;  // the pixels, packed while not needed
    mutable QSize packedSize_;
    bool transparent_ = false;
    TColor transparentColor_ = clFuchsia;
    mutable QImage drawCache_;
    mutable bool drawCacheValid_ = false;
};

// The picture of a TImage: empty or one bitmap. A file it loads is read
// when the picture is first needed (TBitmap::LoadWhenUsed), and given back
// while its page is hidden (Release).
class TPicture : public TObject {
public:
    TPicture();
    ~TPicture() override;
    // True when the file is there; a file that turns out unreadable leaves
    // the picture empty.
    bool LoadFromFile(const String& path);
    bool Release() { return bitmap_->Release(); }
    void Assign(const TPicture* other);  // nullptr clears the picture
    void Assign(const TBitmap* bitmap);
    void Clear();
    bool Empty() const { return bitmap_->Empty(); }
    int GetWidth() const { return bitmap_->Width; }
    int GetHeight() const { return bitmap_->Height; }
    void SetNothing(int) {}  // the size follows the picture
    Property<TPicture, int, &TPicture::GetWidth, &TPicture::SetNothing> Width{this};
    Property<TPicture, int, &TPicture::GetHeight, &TPicture::SetNothing> Height{this};
    // The bitmap; drawing on its canvas changes the picture.
    TBitmap* Bitmap() { return bitmap_.get(); }
    // The file last loaded ("" after Clear or Assign); tests read it.
    const String& FileName() const { return fileName_; }
    std::function<void()> OnChange;

private:
    std::unique_ptr<TBitmap> bitmap_;
    String fileName_;
};

class TCanvas {
public:
    // A canvas on a bitmap.
    explicit TCanvas(TBitmap* bitmap);
    // A canvas on a control; painting goes through Begin/End.
    explicit TCanvas(std::function<void()> invalidate);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TFont* Font;
    TBrush* Brush;
    TPen* Pen;

    void FillRect(const TRect& r);
    void Rectangle(int left, int top, int right, int bottom);
    void FrameRect(const TRect& r);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void TextOut(int x, int y, const String& text);
    void TextRect(const TRect& r, int x, int y, const String& text);
    int TextWidth(const String& text);
    int TextHeight(const String& text);
    void Draw(int x, int y, const TBitmap* bitmap);
    void StretchDraw(const TRect& r, const TBitmap* bitmap);
    void CopyRect(const TRect& dest, TCanvas* source, const TRect& sourceRect);
    TColor GetPixel(int x, int y);
    void SetPixel(int x, int y, TColor c);

    // For drawing the layer does not cover; null outside painting on a
    // control canvas.
    QPainter* Painter();
    // Used by the controls around their paint.
    void Begin(QPainter* painter);
    void End();

private:
    template <class F>
    void Paint(F&& draw);
    TBitmap* bitmap_ = nullptr;
    QPainter* painter_ = nullptr;
    std::function<void()> invalidate_;
    TPoint penPos_;
};

}  // namespace vcl
