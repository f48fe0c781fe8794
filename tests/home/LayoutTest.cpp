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
        check.Backdrop(HomePage->Background);
        // The page dot between the tile page arrows.
        check.Carries(HomePage->TilePageDot, {HomePage->TilePageUpArrow, HomePage->TilePageDownArrow});
        EXPECT_EQ(Lines(check.Faults(HomePage)), "") << view;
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
    HomePage->TileClick(1);
    ExpectLaidOut("a device chosen");
    HomePage->TilePageDownClick(nullptr);
    ExpectLaidOut("second tile page");
}
