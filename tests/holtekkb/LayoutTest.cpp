// The holtek keyboard page in every view, with the shipped texts and
// pictures: nothing drawn over anything else but what the page lays on
// purpose, no caption cut.
#include <string>

#include "HoltekFixture.h"
#include "support/LayoutCheck.h"
#include "support/ProgramFiles.h"

using namespace testsupport;

namespace {

class HoltekLayout : public HoltekPage {
protected:
    HoltekLayout() {
        LinkProgramPictures(dir);
        dir.Write("Mappingdefault.ini", ShippedLanguageFile());
        shell::OpenLanguage(0);
    }
    static LayoutCheck Intended() {
        LayoutCheck check;
        check.Backdrop(Form15->Image11).Backdrop(Form15->Image130).Backdrop(Form15->Image136);
        check.Over(Form15->Panel1).Over(Form15->Panel3);
        check.Carries(Form15->Image191, {Form15->Label57});  // Clean Memory on its button
        for (int t = 0; t < 9; ++t)
            check.Carries(Form15->TilePicture(t), {Form15->TileIcon(t), Form15->TileCaption(t),
                                                   Form15->TileCaption2(t), Form15->Image150});
        return check;
    }
    void ExpectLaidOut(const std::string& view) {
        EXPECT_EQ(Lines(Intended().Faults(Form15)), "") << view;
        // The tiles' pictures keep their own caption away from the icon and
        // text lines on them.
        for (int t = 0; t < 9; ++t)
            if (Form15->TilePicture(t)->Visible)
                EXPECT_EQ(InkUnder(Form15->TilePicture(t), {Form15->TileIcon(t), Form15->TileCaption(t),
                                                           Form15->TileCaption2(t)}),
                          0)
                    << view << ": " << Form15->TilePicture(t)->Picture->FileName();
        // A sub-page's captions stand clear of its background's rule.
        if (!Form15->Panel3->Visible) return;
        const QImage& ground = Form15->Image136->Picture->Bitmap()->Image();
        for (vcl::TControl* c : Form15->Panel3->Controls()) {
            auto* caption = dynamic_cast<vcl::TLabel*>(c);
            if (!caption || !caption->Visible || caption->Caption().empty()) continue;
            int ruled = 0;
            for (int y = caption->Top; y < caption->Top + caption->Height && y < ground.height(); ++y)
                ruled += ground.valid(caption->Left + 30, y) && ground.pixel(caption->Left + 30, y) == Rule;
            EXPECT_EQ(ruled, 0) << view << ": \"" << caption->Caption() << "\"";
        }
    }
    static constexpr QRgb Rule = 0xFFEC6C00;  // the highlight colour the backgrounds draw their rule in
};

}  // namespace

TEST_F(HoltekLayout, EveryViewHolds) {
    w3 = AddW3();
    FirstDetection();
    // Its tile and OK, as the user opens the keyboard's page.
    HomePage->TileClick(0);
    HomePage->OkClick(nullptr);
    ASSERT_TRUE(Form15->Visible);
    Load();
    ASSERT_TRUE(Form15->Loaded);
    ExpectLaidOut("keys, first page");
    for (int page = 2; page <= 3; ++page) {
        Form15->Image126Click(nullptr);
        ExpectLaidOut("keys, page " + std::to_string(page));
    }
    Form15->Image127Click(nullptr);
    Form15->Image127Click(nullptr);
    Form15->Image14Click(nullptr);
    for (vcl::TLabel* tab : {Form15->Label21, Form15->Label41, Form15->Label22}) {
        tab->OnClick(tab);
        ExpectLaidOut("picker, " + tab->Caption());
    }
    Form15->Label62Click(nullptr);
    Form15->Label59Click(nullptr);
    ExpectLaidOut("macro browser");
    Form15->Label12Click(nullptr);
    ExpectLaidOut("settings");
    Form15->Image118Click(nullptr);
    ExpectLaidOut("Profile Settings");
    Form15->Label63Click(nullptr);
    Form15->Image190Click(nullptr);
    ExpectLaidOut("memory");
    Form15->Label63Click(nullptr);
    Form15->Label11Click(nullptr);
    ExpectLaidOut("keys again");
}
