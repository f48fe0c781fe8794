// The pages' file writes made with an installed program's folders as the
// program's own (KAVRO_INSTALLED_BIN, the installed program's folder, set by
// install-test.sh after making the install read-only): the remembered
// choice, a Cool Down Counter and a custom icon all land in the user's
// folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/IniFile.h"
#include "platform/picture/Picture.h"
#include "settings/SettingsFixture.h"
#include "shared/icons/IconStore.h"

namespace {

class InstalledWrites : public testsupport::SettingsFixture {
protected:
    InstalledWrites() {
        if (installed_) platform::SetProgramFolders(platform::ProgramFoldersOf(installed_));  // the fixture sets them back
        platform::SetUserSettingsDir("");                 // the folders of the environment
    }
    const char* const installed_ = std::getenv("KAVRO_INSTALLED_BIN");
};

}  // namespace

TEST_F(InstalledWrites, SettingsCoolDownCounterAndCustomIconGoToTheUsersFolders) {
    if (!installed_) GTEST_SKIP() << "run by install-test.sh";
    const std::string config = std::string(std::getenv("XDG_CONFIG_HOME")) + "/KAVROMacro/";
    const std::string data = std::string(std::getenv("XDG_DATA_HOME")) + "/KAVROMacro/";

    AddVespril();
    DetectAndOpen();
    MouseSettingsPage->CoolDownTileClick(nullptr);                // the Cool Down Counter page
    testsupport::Click(MouseSettingsPage->Counter1Button);         // counter 2's button chooser
    testsupport::Click(MouseSettingsPage->ChooserPicture3);         // button 4
    testsupport::Click(MouseSettingsPage->Counter1Enable);          // ENABLE
    const platform::IniFile settings(config + "DeviceSetting.ini");
    EXPECT_TRUE(settings.ValueExists("choose", "Device"));
    EXPECT_EQ(settings.ReadInteger("CD counter", "Button1", 0), 4);

    const std::string picture = dir / "mine.bmp";
    ASSERT_TRUE(picture::SaveBmp(picture, picture::Image(40, 40, 0xFFFF0000u)));
    icons::Icons().Load();
    ASSERT_EQ(icons::Icons().Import(41, picture), icons::IconStore::Outcome::Done);
    EXPECT_TRUE(std::filesystem::exists(data + "Bmp/1.jpg"));
}
