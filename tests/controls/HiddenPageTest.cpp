// What a page holds while it is hidden: its pictures are read when first
// drawn, given back when the page is hidden and shown again as they were
// when it comes back; image lists made by their fills are filled again; a
// decoded picture that a shown page holds stays shared.
#include <gtest/gtest.h>

#include <memory>

#include "platform/picture/Picture.h"
#include "platform/vcl/Widgets.h"
#include "support/TempDir.h"
#include "support/Ui.h"

using namespace vcl;

namespace {

constexpr uint32_t Red = 0xFFD02010u, Green = 0xFF20C040u;

void SaveSolid(const std::string& path, uint32_t colour) {
    ASSERT_TRUE(picture::Save(path, picture::Image(40, 30, colour)));
}

QRgb Shown(TImage* image) { return testsupport::Grab(image).pixel(5, 5); }

// A page with a picture from a file, one drawn in code and an image list
// filled when used.
class Page : public TForm {
public:
    explicit Page(TComponent* owner) : TForm(owner) {
        SetBounds(0, 0, 200, 100);
        FromFile = new TImage(this);
        FromFile->SetBounds(0, 0, 40, 30);
        Drawn = new TImage(this);
        Drawn->SetBounds(50, 0, 64, 64);
        TCanvas* c = Drawn->Canvas();
        c->Brush->Color = clBlue;
        c->FillRect(Rect(0, 0, 64, 64));
        c->Pen->Color = clYellow;
        c->MoveTo(0, 0);
        c->LineTo(63, 40);
        Icons = new TImageList(this);
        Icons->Width = Icons->Height = 8;
        Icons->FillWhenUsed([this](TImageList& list) {
            ++Fills;
            TBitmap strip;
            strip.SetImage(QImage(24, 8, QImage::Format_ARGB32));
            strip.MutableImage().fill(qRgb(7, 8, 9));
            list.AddStrip(&strip, 8, 8, 3);
        });
        Kept = new TImageList(this);
        Kept->Width = Kept->Height = 8;
        TBitmap one;
        one.SetSize(8, 8);
        Kept->Add(&one);
    }
    TImage* FromFile;
    TImage* Drawn;
    TImageList* Icons;
    TImageList* Kept;
    int Fills = 0;
};

qint64 DecodedCopy(TImage* image) { return image->Picture->Bitmap()->Image().cacheKey(); }

}  // namespace

// A file changed before the page first shows is shown as it is then: the
// picture is read when it is first drawn, not when the page names it.
TEST(HiddenPage, APictureIsReadWhenItsControlIsFirstDrawn) {
    testsupport::TempDir dir;
    SaveSolid(dir / "skin.png", Red);
    std::unique_ptr<Page> page(NewForm<Page>());
    ASSERT_TRUE(page->FromFile->Picture->LoadFromFile(dir / "skin.png"));
    EXPECT_FALSE(page->FromFile->Picture->LoadFromFile(dir / "missing.png"));
    ASSERT_TRUE(page->FromFile->Picture->LoadFromFile(dir / "skin.png"));
    SaveSolid(dir / "skin.png", Green);
    page->Show();
    EXPECT_EQ(Shown(page->FromFile), Green);
    page->Hide();
}

// Hidden, a page gives back its pictures; shown again it shows the same
// pixels, the file's read anew unless a shown page still holds them.
TEST(HiddenPage, AHiddenPageGivesItsPicturesBackAndShowsThemAgain) {
    testsupport::TempDir dir;
    SaveSolid(dir / "skin.png", Red);
    std::unique_ptr<Page> page(NewForm<Page>());
    page->FromFile->Picture->LoadFromFile(dir / "skin.png");
    page->Show();
    const QImage file = testsupport::Grab(page->FromFile);
    const QImage drawn = testsupport::Grab(page->Drawn);
    const qint64 decoded = DecodedCopy(page->FromFile);

    page->Hide();
    Application->ReleasePictures();
    page->Show();
    EXPECT_EQ(testsupport::Grab(page->FromFile), file);
    EXPECT_EQ(testsupport::Grab(page->Drawn), drawn);
    EXPECT_NE(DecodedCopy(page->FromFile), decoded) << "read again: the pixels were given back";

    // Another page shows the same file meanwhile: its decoded copy is shared.
    std::unique_ptr<Page> other(NewForm<Page>());
    other->FromFile->Picture->LoadFromFile(dir / "skin.png");
    other->Show();
    testsupport::Grab(other->FromFile);
    page->Hide();
    Application->ReleasePictures();
    page->Show();
    EXPECT_EQ(testsupport::Grab(page->FromFile), file);
    EXPECT_EQ(DecodedCopy(page->FromFile), DecodedCopy(other->FromFile));
    other->Hide();
    page->Hide();
}

// A list made by its fill is filled again when next read after its page was
// hidden; a list added to by hand keeps its pictures, and so does the list
// of a page on screen.
TEST(HiddenPage, ListsMadeByTheirFillsAreFilledAgainAfterTheirPageWasHidden) {
    std::unique_ptr<Page> page(NewForm<Page>());
    page->Show();
    ASSERT_EQ(page->Icons->Count, 3);
    const TBitmap* kept = page->Kept->Image(0);
    ASSERT_EQ(page->Fills, 1);

    Application->ReleasePictures();
    EXPECT_EQ(page->Icons->Count, 3);
    EXPECT_EQ(page->Fills, 1) << "shown: kept";

    page->Hide();
    Application->ReleasePictures();
    EXPECT_EQ(page->Fills, 1) << "filled again only when read";
    EXPECT_EQ(page->Icons->Image(2)->Image().pixel(4, 4), qRgb(7, 8, 9));
    EXPECT_EQ(page->Fills, 2);
    EXPECT_EQ(page->Kept->Image(0), kept);
}

// The key colour is taken out of a copy only when the picture has it; a
// picture without it is drawn from the pixels it shares.
TEST(HiddenPage, OnlyAPictureWithTheKeyColourGetsACopyOfItsOwn) {
    const QRgb key = qRgb(255, 0, 255);
    struct Case {
        const char* what;
        QRgb corner;  // the last pixel
        bool copied;
    } cases[] = {
        {"no key colour", qRgb(10, 20, 30), false},
        {"the key colour last", key, true},
        {"the key colour half see-through", qRgba(255, 0, 255, 128), true},
    };
    for (const Case& c : cases) {
        QImage image(5, 4, QImage::Format_ARGB32);
        image.fill(qRgb(10, 20, 30));
        image.setPixel(4, 3, c.corner);
        const QImage drawn = detail::KeyedOut(image, key);
        EXPECT_EQ(drawn.constBits() != image.constBits(), c.copied) << c.what;
        EXPECT_EQ(drawn.pixel(0, 0), qRgb(10, 20, 30)) << c.what;
        EXPECT_EQ(qAlpha(drawn.pixel(4, 3)), c.copied ? 0 : 255) << c.what;
        EXPECT_EQ(image.pixel(4, 3), c.corner) << c.what << ": the picture itself stays";
    }
}
