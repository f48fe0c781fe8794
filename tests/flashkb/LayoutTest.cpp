// The flash keyboard's key page and settings page in every view, with the
// shipped texts and pictures: nothing drawn over anything else but what the
// pages lay on purpose, no caption cut.
#include <string>

#include "FlashKbFixture.h"
#include "support/LayoutCheck.h"
#include "support/ProgramFiles.h"

using namespace testsupport;

namespace {

class FlashLayout : public FlashKbFixture {
protected:
    FlashLayout() {
        LinkProgramPictures(dir);
        dir.Write("Mappingdefault.ini", ShippedLanguageFile());
        shell::OpenLanguage(0);
    }
    static LayoutCheck KeyPage() {
        LayoutCheck check;
        check.Backdrop(KBForm1->background).Over(KBForm1->Panel2);
        for (int k = 0; k < kb::KeyCount; ++k)
            check.Carries(KBForm1->KeyTile[k], {KBForm1->KeyIcon[k], KBForm1->KeyLine1[k], KBForm1->KeyLine2[k],
                                                KBForm1->Image163});
        return check;
    }
    static LayoutCheck SettingsPage() {
        LayoutCheck check;
        check.Backdrop(Form6->Image11).Backdrop(Form6->Image117).Over(Form6->Panel1);
        check.Carries(Form6->Image13, {Form6->Label2}).Carries(Form6->Image14, {Form6->Label13});
        for (int p = 0; p < 5; ++p)
            check.Carries(Form6->ProfilePicture[p], {Form6->ProfileOverlay[p]})
                .Carries(Form6->SwitchBack[p], {Form6->ProfileSwitch[p]});
        check.Carries(Form6->Image15, {Form6->Label3});
        return check;
    }
};

}  // namespace

TEST_F(FlashLayout, EveryViewOfBothPagesHolds) {
    OpenReadAndSettle();
    auto expect = [](vcl::TForm* page, const LayoutCheck& check, const std::string& view) {
        EXPECT_EQ(Lines(check.Faults(page)), "") << view;
        if (page != KBForm1) return;
        // The tiles' pictures keep their caption away from the icon and lines on them.
        for (int k = 0; k < kb::KeyCount; ++k)
            if (KBForm1->KeyTile[k]->Visible)
                EXPECT_EQ(InkUnder(KBForm1->KeyTile[k], {KBForm1->KeyIcon[k], KBForm1->KeyLine1[k], KBForm1->KeyLine2[k]}),
                          0)
                    << view << ": " << KBForm1->KeyTile[k]->Picture->FileName();
    };
    for (vcl::THoverImage* tab : {KBForm1->Image153, KBForm1->Image155, KBForm1->Image157}) {
        tab->OnClick(tab);
        expect(KBForm1, KeyPage(), "keys of a profile");
    }
    KBForm1->KeyTileClick(KBForm1->KeyTile[0]);
    expect(KBForm1, KeyPage(), "picker, BASIC");
    KBForm1->Label5Click(nullptr);
    expect(KBForm1, KeyPage(), "picker, MACROS");
    KBForm1->Label63Click(nullptr);
    KBForm1->Label64Click(nullptr);
    expect(KBForm1, KeyPage(), "macro browser");
    KBForm1->Label3Click(nullptr);
    expect(KBForm1, KeyPage(), "keys again");

    OpenSettings();
    expect(Form6, SettingsPage(), "settings");
    Form6->Image13Click(nullptr);
    expect(Form6, SettingsPage(), "Profile Settings");
    Form6->Image116Click(nullptr);
    Form6->Image14Click(nullptr);
    expect(Form6, SettingsPage(), "Memory Settings");
    Form6->Image116Click(nullptr);
    expect(Form6, SettingsPage(), "settings again");
}
