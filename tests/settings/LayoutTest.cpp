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

// Walks the page through its views and runs a layout check in each one. Intended() lists the
// overlaps that belong to the design, so anything else the check finds counts as a fault. The
// state each view leaves behind is carried into the next on purpose.
class SettingsLayout : public SettingsFixture {
protected:
    // Pictures and texts are in place before a test adds a mouse or opens the page, so the layout
    // is checked with the content users see and not with empty controls.
    SettingsLayout() {
        LinkProgramPictures(dir);
        Language(ShippedLanguageFile());
    }
    // The check is built anew for each view from the page's controls. A control added over another
    // one on purpose has to be entered here, or each view that shows both would report it.
    static LayoutCheck Intended() {
        LayoutCheck check;
        check.Backdrop(MouseSettingsPage->Background)
            .Backdrop(MouseSettingsPage->SubPageBackground)
            .Backdrop(MouseSettingsPage->CoolDownBackground)
            .Backdrop(MouseSettingsPage->IdConnectNoticeBackground);
        check.Backdrop(MouseSettingsPage->ChooserBackground);  // behind the chooser's lines
        // Panels that lie on top of the page and may cover whatever is beneath them.
        check.Over(MouseSettingsPage->CoolDownPage)
            .Over(MouseSettingsPage->CounterChooser)
            .Over(MouseSettingsPage->IdConnectNotice);
        // The tiles with their names and second lines.
        check.Carries(MouseSettingsPage->ProfileTile, {MouseSettingsPage->ProfileTileCaption})
            .Carries(MouseSettingsPage->DpiTile, {MouseSettingsPage->DpiTileCaption, MouseSettingsPage->DpiTileStage})
            .Carries(MouseSettingsPage->WheelTile, {MouseSettingsPage->WheelTileCaption})
            .Carries(MouseSettingsPage->ReportRateTile,
                     {MouseSettingsPage->ReportRateTileCaption, MouseSettingsPage->ReportRateTileValue})
            .Carries(MouseSettingsPage->Tile5, {MouseSettingsPage->Tile5Caption, MouseSettingsPage->Tile5SecondLine})
            .Carries(MouseSettingsPage->Tile6, {MouseSettingsPage->Tile6Caption})
            .Carries(MouseSettingsPage->CoolDownTile, {MouseSettingsPage->CoolDownTileCaption})
            .Carries(MouseSettingsPage->IdConnectTile, {MouseSettingsPage->IdConnectTileCaption});
        // A profile's colour under its veil, COLOR CHANGE on its face.
        check.Carries(MouseSettingsPage->Profile0Colour, {MouseSettingsPage->Profile0Veil})
            .Carries(MouseSettingsPage->Profile1Colour, {MouseSettingsPage->Profile1Veil})
            .Carries(MouseSettingsPage->Profile2Colour, {MouseSettingsPage->Profile2Veil})
            .Carries(MouseSettingsPage->Profile3Colour, {MouseSettingsPage->Profile3Veil})
            .Carries(MouseSettingsPage->Profile4Colour, {MouseSettingsPage->Profile4Veil})
            .Carries(MouseSettingsPage->Profile0ColourChangeBack, {MouseSettingsPage->Profile0ColourChange})
            .Carries(MouseSettingsPage->Profile1ColourChangeBack, {MouseSettingsPage->Profile1ColourChange})
            .Carries(MouseSettingsPage->Profile2ColourChangeBack, {MouseSettingsPage->Profile2ColourChange})
            .Carries(MouseSettingsPage->Profile3ColourChangeBack, {MouseSettingsPage->Profile3ColourChange})
            .Carries(MouseSettingsPage->Profile4ColourChangeBack, {MouseSettingsPage->Profile4ColourChange});
        // The seven-colour strip with its entries; the memory page's captions on their buttons.
        check.Carries(
            MouseSettingsPage->SevenColourStrip,
            {MouseSettingsPage->SevenColour0, MouseSettingsPage->SevenColour1, MouseSettingsPage->SevenColour2,
             MouseSettingsPage->SevenColour3, MouseSettingsPage->SevenColour4, MouseSettingsPage->SevenColour5,
             MouseSettingsPage->SevenColour6});
        check.Carries(MouseSettingsPage->CleanMemoryButtonFace, {MouseSettingsPage->CleanMemoryButton})
            .Carries(MouseSettingsPage->BackupButtonFace, {MouseSettingsPage->BackupButton})
            .Carries(MouseSettingsPage->RestoreButtonFace, {MouseSettingsPage->RestoreButton});
        // The logo editor: the import's preview where the default logo was.
        check.Carries(MouseSettingsPage->DefaultLogo, {MouseSettingsPage->ImportPreview});
        return check;
    }
    void ExpectLaidOut(const std::string& view) {
        // Comparing the joined fault list with an empty string makes a failure print the faults
        // themselves, along with the model and the view.
        EXPECT_EQ(Lines(Intended().Faults(MouseSettingsPage)), "") << Model() << ", " << view;
    }
    // Every sub-page of the mouse on the page, and back to the grid.
    void CheckEveryView() {
        // The grid is checked first, before any tile has been opened on this mouse.
        ExpectLaidOut("tiles");
        // All eight handlers run for every model. A tile the model does not take leaves the grid
        // as it was, and the check still applies.
        const std::vector<std::pair<std::string, void (TMouseSettingsPage::*)(vcl::TObject*)>> tiles = {
            {"tile 1", &TMouseSettingsPage::ProfileTileClick},  {"tile 2", &TMouseSettingsPage::DpiTileClick},
            {"tile 3", &TMouseSettingsPage::WheelTileClick},    {"tile 4", &TMouseSettingsPage::ReportRateTileClick},
            {"tile 5", &TMouseSettingsPage::Tile5Click},        {"tile 6", &TMouseSettingsPage::Tile6Click},
            {"tile 7", &TMouseSettingsPage::CoolDownTileClick}, {"tile 8", &TMouseSettingsPage::IdConnectTileClick}};
        for (const auto& [name, open] : tiles) {
            (MouseSettingsPage->*open)(nullptr);
            // Timers are fired by hand instead of waiting. Enabled is read as each one's turn
            // comes, so a timer that an earlier one starts is fired in the same pass.
            for (vcl::TTimer* timer : {MouseSettingsPage->LogoLoadTimer, MouseSettingsPage->LogoUnpackTimer,
                                       MouseSettingsPage->LogoRedrawTimer})
                if (timer->Enabled) FireTimer(timer);
            ExpectLaidOut(name);
            if (MouseSettingsPage->PageType == 1) {
                // The palette is closed again by choosing a colour. The VESPRIL picks from the
                // seven-colour strip, the other models from the ten colours.
                MouseSettingsPage->ColourChangeClick(MouseSettingsPage->Profile2ColourChange);
                ExpectLaidOut(name + " with its palette");
                if (Model() == "VESPRIL") MouseSettingsPage->SevenColourClick(MouseSettingsPage->SevenColour0);
                else MouseSettingsPage->TenColourClick(MouseSettingsPage->TenColour0);
                // Tile 2 is next in the list, so the DPI page opens with this flag already changed
                // and must still lay out correctly.
                MouseSettingsPage->DpiLocked[2] = 0;
            }
            if (MouseSettingsPage->PageType == 5 && Model() == "VESPRIL") {
                MouseSettingsPage->CustomLogoClick(nullptr);  // CUSTOMIZED LOGO
                ExpectLaidOut(name + ", customized logo");
                // The answer for the file dialog has to be set before IMPORT is clicked, because
                // the click is what asks for the file.
                dialogs.ChooseFile(ProgramDir() / "Device" / "MIRAX-WELCOME.bmp");
                MouseSettingsPage->ImportFromFileClick(nullptr);  // IMPORT
                ExpectLaidOut(name + ", import");
                MouseSettingsPage->DoneClick(nullptr);
                MouseSettingsPage->DefaultLogoClick(nullptr);
            }
            // Decided by what is on screen rather than by model, so the choosers are checked
            // wherever the cool-down page opened.
            if (MouseSettingsPage->CoolDownPage->Visible) {
                MouseSettingsPage->LineChooserClick(MouseSettingsPage->Counter0LineCaption);
                ExpectLaidOut(name + ", line chooser");
                // Picking a line finishes the first chooser before the button chooser is opened.
                MouseSettingsPage->LineClick(MouseSettingsPage->ChooserLine1);
                MouseSettingsPage->ButtonChooserClick(MouseSettingsPage->Counter0Button);
                ExpectLaidOut(name + ", button chooser");
                MouseSettingsPage->ChooserPictureClick(MouseSettingsPage->ChooserPicture0);
                MouseSettingsPage->CoolDownBackClick(nullptr);
            }
            // The notice has to go first: CANCEL runs back, and back does nothing while the notice
            // is visible.
            if (MouseSettingsPage->IdConnectNotice->Visible) MouseSettingsPage->IdConnectNoticeClick(nullptr);
            if (MouseSettingsPage->SubPage->Visible) MouseSettingsPage->CancelClick(nullptr);
            // Back on the grid after each tile, to catch controls a sub-page left visible or
            // moved.
            ExpectLaidOut("tiles after " + name);
        }
        // A DPI stage set apart shows its second slider.
        MouseSettingsPage->DpiTileClick(nullptr);
        // LockClick toggles, so it is used only if the stage is locked; otherwise it would hide
        // the second slider this view is meant to show.
        if (MouseSettingsPage->DpiLocked[2]) MouseSettingsPage->LockClick(MouseSettingsPage->Stage2Lock);
        ExpectLaidOut("tile 2, stage 3 unlocked");
        MouseSettingsPage->CancelClick(nullptr);
    }
};

}  // namespace

TEST_F(SettingsLayout, EverySubPageOfEveryModelHolds) {
    AddVespril();
    AddCorvane();
    AddDravolk();
    AddTorqen();
    // All four mice are detected once; after that Open only changes which of them the page shows.
    DetectAndOpen(0);
    // Slots follow the order the mice were added. The sequence comes back to 0, 1 and 2 after
    // other models, so controls left over from a different model's page are caught as well.
    for (int slot : {0, 1, 0, 2, 3, 1, 2}) {
        Open(slot);
        CheckEveryView();
    }
}
