// A small page built from the generated pictures: picture buttons swap
// their "-1" picture for the "-2" picture under the mouse, and a slider.
// The screenshot lands in screenshots/hover-page.png under build/bin.
#include <gtest/gtest.h>

#include "controls/BitmapSlider.h"
#include "controls/HoverImage.h"
#include "support/Ui.h"

using namespace vcl;

namespace {

// The page is given as owner to each control it creates and keeps only raw pointers to them;
// nothing here deletes one.
class TestPage : public TForm {
public:
    explicit TestPage(TComponent* owner) : TForm(owner) {
        SetBounds(0, 0, 460, 300);
        Color = clBlack;
        TransparentColor = true;
        TransparentColorValue = clFuchsia;
        Close1 = Button(420, 8, 19, 19, "TOP-ICON-X");
        Minimise1 = Button(392, 8, 19, 19, "TOP-ICON--");
        Sync1 = Button(360, 6, 24, 24, "TOP-ICON-symc");
        // Both logos use the same picture at the same size, so in the screenshot only the hover
        // state can make them differ.
        Logo1 = Button(16, 40, 223, 59, "KAVRO-WEB");
        Logo2 = Button(16, 110, 223, 59, "KAVRO-WEB");
        Tile = new THoverImage(this);
        Tile->SetBounds(250, 40, 200, 200);
        Tile->Stretch = true;
        Tile->Picture->LoadFromFile(platform::ExeDir() + "Device\\VESPRILs.png");
        Value = new TLabel(this);
        Value->SetBounds(16, 260, 120, 20);
        Value->Font->Color = clWhite;
        Value->Transparent = true;
        Slider = new TBitmapSlider(this);
        // The 300x12 track and the 29x12 thumb start at the same corner (16, 240), which leaves
        // the thumb 300 - 29 = 271 pixels of travel.
        Slider->SetGeometry(16, 240, 300, 12, 16, 240, 29, 12, true, clFuchsia, false);
        Slider->LoadTrackBitmap(platform::ExeDir() + "Device\\Rscrollbar.bmp");
        Slider->LoadThumbBitmap(platform::ExeDir() + "Device\\Rthumb.bmp");
        Slider->SetRange(0, 100, false);
        // The handler captures the page and reads the slider again on each change. The ends of the
        // range show as X:50 for 0 and X:5050 for 100.
        Slider->OnChange = [this](TObject*) { Value->Caption = "X:" + IntToStr((Slider->GetValue() + 1) * 50); };
    }

    // Both handlers load their picture from disk each time they run. They capture the image
    // pointer and a copy of the name, because they run long after this call, when a reference to
    // the caller's temporary string would dangle.
    THoverImage* Button(int x, int y, int w, int h, const std::string& name) {
        auto* image = new THoverImage(this);
        image->SetBounds(x, y, w, h);
        image->Picture->LoadFromFile(platform::ExeDir() + "Device\\" + name + "-1.png");
        image->OnMouseEnter = [image, name](TObject*) {
            image->Picture->LoadFromFile(platform::ExeDir() + "Device\\" + name + "-2.png");
        };
        image->OnMouseLeave = [image, name](TObject*) {
            image->Picture->LoadFromFile(platform::ExeDir() + "Device\\" + name + "-1.png");
        };
        return image;
    }

    THoverImage *Close1, *Minimise1, *Sync1, *Logo1, *Logo2, *Tile;
    TBitmapSlider* Slider;
    TLabel* Value;
};

}  // namespace

TEST(Screenshot, HoverSwapsPicturesAndTheSliderShowsItsValue) {
    std::unique_ptr<TestPage> page(NewForm<TestPage>());
    QImage before = testsupport::Grab(page->Logo2);
    testsupport::Enter(page->Logo2);
    // Logo2 gets no Leave here, and only its OnMouseLeave puts the "-1" picture back, so it must
    // stay lit while Close1 is entered.
    testsupport::Enter(page->Close1);
    EXPECT_EQ(page->Logo2->Picture->FileName(), platform::ExeDir() + "Device\\KAVRO-WEB-2.png");
    EXPECT_NE(testsupport::Grab(page->Logo2), before);
    // GetValue has to give back exactly 40 for this caption: (40 + 1) x 50 = 2050.
    page->Slider->SetValue(40);
    EXPECT_EQ(page->Value->Caption, "X:2050");
    std::string path = testsupport::Screenshot(page.get(), "hover-page");
    QImage shot(QString::fromStdString(path));
    // The region and pixel checks below need a loaded picture, so a failed load ends the test
    // here.
    ASSERT_FALSE(shot.isNull());
    // The logo under the mouse is lit, the other one is not.
    EXPECT_NE(shot.copy(16, 110, 223, 59), shot.copy(16, 40, 223, 59));
    // Fuchsia around the round icons shows the page's black.
    EXPECT_EQ(shot.pixel(420, 8) & 0xFFFFFF, 0u);
    testsupport::Leave(page->Logo2);
    EXPECT_EQ(testsupport::Grab(page->Logo2), before);
}
