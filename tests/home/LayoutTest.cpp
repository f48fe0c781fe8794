// The home page's layout with its devices, a device chosen and several tile
// pages, with the shipped texts and pictures.
#include <string>

#include "support/HomeFixture.h"
#include "support/LayoutCheck.h"
#include "support/ProgramFiles.h"

using namespace testsupport;

namespace {

class HomeLayout : public HomeFixture {
protected:
    HomeLayout() {
        LinkProgramPictures(dir);
        dir.Write("Mappingdefault.ini", ShippedLanguageFile());
        shell::OpenLanguage(0);
    }
    static void ExpectLaidOut(const std::string& view) {
        LayoutCheck check;
        check.Backdrop(Form7->Image11);
        // The page dot between the tile page arrows.
        check.Carries(Form7->Image116, {Form7->Image115, Form7->Image117});
        EXPECT_EQ(Lines(check.Faults(Form7)), "") << view;
    }
};

}  // namespace

TEST_F(HomeLayout, TheTilesWithAndWithoutAChoiceHold) {
    // More devices than one tile page holds, mice and keyboards.
    for (int i = 0; i < 6; ++i) AddMouse();
    for (int i = 0; i < 3; ++i) AddN4();
    AddW3();
    FirstDetection();
    ExpectLaidOut("first tile page");
    Form7->TileClick(1);
    ExpectLaidOut("a device chosen");
    Form7->Image117Click(nullptr);
    ExpectLaidOut("second tile page");
}
