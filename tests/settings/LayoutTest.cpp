// The settings page's layout on its grid and every sub-page, for each model
// family and after a change of mouse, with the shipped texts and pictures.
#include <functional>
#include <string>
#include <vector>

#include "SettingsFixture.h"
#include "support/LayoutCheck.h"
#include "support/ProgramFiles.h"

using namespace testsupport;

namespace {

class SettingsLayout : public SettingsFixture {
protected:
    SettingsLayout() {
        LinkProgramPictures(dir);
        Language(ShippedLanguageFile());
    }
    static LayoutCheck Intended() {
        LayoutCheck check;
        check.Backdrop(Form8->Image11).Backdrop(Form8->Image117).Backdrop(Form8->Image167).Backdrop(Form8->Image168);
        check.Backdrop(Form8->Image174);  // behind the chooser's lines
        check.Over(Form8->Panel2).Over(Form8->Panel3).Over(Form8->Panel4);
        // The tiles with their names and second lines.
        check.Carries(Form8->Image13, {Form8->Label2})
            .Carries(Form8->Image14, {Form8->Label3, Form8->Label13})
            .Carries(Form8->Image15, {Form8->Label4})
            .Carries(Form8->Image16, {Form8->Label5, Form8->Label14})
            .Carries(Form8->Image17, {Form8->Label6, Form8->Label15})
            .Carries(Form8->Image18, {Form8->Label7})
            .Carries(Form8->Image19, {Form8->Label8})
            .Carries(Form8->Image110, {Form8->Label9});
        // A profile's colour under its veil, COLOR CHANGE on its face.
        check.Carries(Form8->Image120, {Form8->Image118})
            .Carries(Form8->Image121, {Form8->Image148})
            .Carries(Form8->Image122, {Form8->Image149})
            .Carries(Form8->Image123, {Form8->Image150})
            .Carries(Form8->Image124, {Form8->Image151})
            .Carries(Form8->Image126, {Form8->Label41})
            .Carries(Form8->Image131, {Form8->Label42})
            .Carries(Form8->Image132, {Form8->Label43})
            .Carries(Form8->Image133, {Form8->Label44})
            .Carries(Form8->Image134, {Form8->Label45});
        // The seven-colour strip with its entries; the memory page's captions on their buttons.
        check.Carries(Form8->Image157, {Form8->Image158, Form8->Image159, Form8->Image160, Form8->Image161,
                                        Form8->Image162, Form8->Image163, Form8->Image164});
        check.Carries(Form8->Image152, {Form8->Label19})
            .Carries(Form8->Image153, {Form8->Label35})
            .Carries(Form8->Image154, {Form8->Label46});
        // The logo editor: the import's preview where the default logo was.
        check.Carries(Form8->Image156, {Form8->Image155});
        return check;
    }
    void ExpectLaidOut(const std::string& view) {
        EXPECT_EQ(Lines(Intended().Faults(Form8)), "") << Model() << ", " << view;
    }
    // Every sub-page of the mouse on the page, and back to the grid.
    void CheckEveryView() {
        ExpectLaidOut("tiles");
        const std::vector<std::pair<std::string, void (TForm8::*)(vcl::TObject*)>> tiles = {
            {"tile 1", &TForm8::Image13Click}, {"tile 2", &TForm8::Image14Click}, {"tile 3", &TForm8::Image15Click},
            {"tile 4", &TForm8::Image16Click}, {"tile 5", &TForm8::Image17Click}, {"tile 6", &TForm8::Image18Click},
            {"tile 7", &TForm8::Image19Click}, {"tile 8", &TForm8::Image110Click}};
        for (const auto& [name, open] : tiles) {
            (Form8->*open)(nullptr);
            for (vcl::TTimer* timer : {Form8->Timer5, Form8->Timer3, Form8->Timer2})
                if (timer->Enabled) FireTimer(timer);
            ExpectLaidOut(name);
            if (Form8->PageType == 1) {
                Form8->ColourChangeClick(Form8->Label43);
                ExpectLaidOut(name + " with its palette");
                if (Model() == "VESPRIL") Form8->SevenColourClick(Form8->Image158);
                else Form8->TenColourClick(Form8->Image135);
                Form8->DpiLocked[2] = 0;
            }
            if (Form8->PageType == 5 && Model() == "VESPRIL") {
                Form8->Label64Click(nullptr);  // CUSTOMIZED LOGO
                ExpectLaidOut(name + ", customized logo");
                dialogs.ChooseFile(ProgramDir() / "Device" / "MIRAX-WELCOME.bmp");
                Form8->Label60Click(nullptr);  // IMPORT
                ExpectLaidOut(name + ", import");
                Form8->Label61Click(nullptr);
                Form8->Label63Click(nullptr);
            }
            if (Form8->Panel2->Visible) {
                Form8->LineChooserClick(Form8->Label70);
                ExpectLaidOut(name + ", line chooser");
                Form8->LineClick(Form8->Label95);
                Form8->ButtonChooserClick(Form8->Image169);
                ExpectLaidOut(name + ", button chooser");
                Form8->ChooserPictureClick(Form8->Image175);
                Form8->Image184Click(nullptr);
            }
            if (Form8->Panel4->Visible) Form8->IdConnectNoticeClick(nullptr);
            if (Form8->Panel1->Visible) Form8->Label103Click(nullptr);
            ExpectLaidOut("tiles after " + name);
        }
        // A DPI stage set apart shows its second slider.
        Form8->Image14Click(nullptr);
        if (Form8->DpiLocked[2]) Form8->LockClick(Form8->Image146);
        ExpectLaidOut("tile 2, stage 3 unlocked");
        Form8->Label103Click(nullptr);
    }
};

}  // namespace

TEST_F(SettingsLayout, EverySubPageOfEveryModelHolds) {
    AddVespril();
    AddCorvane();
    AddDravolk();
    AddTorqen();
    DetectAndOpen(0);
    for (int slot : {0, 1, 0, 2, 3, 1, 2}) {
        Open(slot);
        CheckEveryView();
    }
}
