// The home page's creation: texts, the remembered choice and the icon lists
// cut from the icon strip.
#include <filesystem>

#include "platform/picture/Picture.h"
#include "support/HomeFixture.h"

using testsupport::HomeFixture;

namespace {

class Creation : public HomeFixture {};

// The grey level of icon tile n (0..100) in the strip below.
int Level(int n) { return 20 + 2 * n; }

}  // namespace

TEST_F(Creation, IconListsHoldTheStripsHundredAndOneTiles) {
    picture::Image strip(90 * 101, 90);
    for (int n = 0; n < 101; ++n)
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 90; ++x) {
                uint32_t g = static_cast<uint32_t>(Level(n));
                strip.At(90 * n + x, y) = 0xFF000000u | (g << 16) | (g << 8) | g;
            }
    std::filesystem::create_directories(dir / "ICON2");
    ASSERT_TRUE(picture::Save(dir / "ICON2/1.jpg", strip));

    CreateHome();
    ASSERT_EQ(HomePage->LargeIcons->Count(), 101);
    ASSERT_EQ(HomePage->SmallIcons->Count(), 101);
    for (int n : {0, 1, 50, 100}) {
        vcl::TBitmap big, small;
        ASSERT_TRUE(HomePage->LargeIcons->GetBitmap(n, &big));
        ASSERT_TRUE(HomePage->SmallIcons->GetBitmap(n, &small));
        EXPECT_EQ(big.Width(), 90);
        EXPECT_EQ(small.Width(), 65);
        EXPECT_NEAR(vcl::GetRValue(big.Canvas->GetPixel(45, 45)), Level(n), 3) << n;
        EXPECT_NEAR(vcl::GetRValue(small.Canvas->GetPixel(32, 32)), Level(n), 3) << n;
    }
}

TEST_F(Creation, TextsChoiceAndCurrentPage) {
    dir.Write("Mappingdefault.ini", "[check]\n1=1\n[title]\n1=MODELL\n[Message]\n1=Bitte ein Gerät wählen!\n");
    shell::OpenLanguage(1033);
    Remember(3, "N4", 25);
    CreateHome();
    EXPECT_EQ(HomePage->SelectedModelCaption->Caption(), "MODELL");
    EXPECT_EQ(HomePage->NoDeviceText, "Bitte ein Gerät wählen!");
    EXPECT_EQ(HomePage->HintText, "Hint....");
    EXPECT_EQ(HomePage->SavedTotal, 3);
    EXPECT_EQ(HomePage->SavedModel, "N4");
    EXPECT_EQ(HomePage->SavedIndex, 25);
    EXPECT_EQ(HomePage->CurrentPage, 7);
    EXPECT_EQ(HomePage->SelectedDevice, -1);
    EXPECT_EQ(HomePage->TilePageMap[2][0], 6);

    // An index past the table is never used: the choice is forgotten.
    for (int i = 0; i < 3; ++i) AddMouse();
    FirstDetection();
    EXPECT_EQ(HomePage->AutoOpen, 0);
    EXPECT_EQ(Choice(), "none/99/0");

    // Closed to the notification area and shown again: the home page is current.
    HomePage->CurrentPage = 2;
    HomePage->Hide();
    HomePage->Show();
    EXPECT_EQ(HomePage->CurrentPage, 7);
    shell::OpenLanguage(0);
}

// A settings file an earlier version wrote beside the program: its choice and
// counters are read, the first write carries them into the user's own file,
// and the file beside the program stays as it was.
TEST_F(Creation, SettingsAnEarlierVersionLeftBesideTheProgramAreCarriedOver) {
    const std::string earlier = "[choose]\nDevice=N4\nindex=25\ntotal=3\n[CD counter]\nCDtime1=90\n";
    dir.Write("DeviceSetting.ini", earlier);
    CreateHome();
    EXPECT_EQ(HomePage->SavedModel, "N4");
    EXPECT_EQ(HomePage->SavedIndex, 25);
    EXPECT_EQ(HomePage->SavedTotal, 3);

    FirstDetection();  // no device: the choice is forgotten
    EXPECT_EQ(testsupport::ReadUserSettings("DeviceSetting.ini"),
              "[choose]\nDevice=none\nindex=99\ntotal=0\n[CD counter]\nCDtime1=90\n");
    EXPECT_EQ(dir.Read("DeviceSetting.ini"), earlier);
}
