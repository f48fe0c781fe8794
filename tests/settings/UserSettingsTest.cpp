// The per-user folder of the stand-in settings and the two values kept there.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "platform/UserSettings.h"
#include "support/TempDir.h"

namespace {

// Sets or clears an environment variable for one test.
class ScopedEnv {
public:
    // A null value unsets the variable, while an empty string sets it to empty; the folder test
    // needs both. The old value is copied before the change, since the text getenv returns may not
    // survive setenv.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // had_ tells a variable that was unset from one that was empty, so each comes back as it was.
    ~ScopedEnv() { had_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::string old_;
    bool had_ = false;
};

}  // namespace

TEST(UserSettings, TheFolderComesFromTheEnvironment) {
    testsupport::TempDir home;
    ScopedEnv homeVar("HOME", home.Dir().c_str());
    struct Case {
        const char* config;  // XDG_CONFIG_HOME, null: unset
        std::string want;
    } cases[] = {
        {"/srv/cfg", "/srv/cfg/KAVROMacro/"},
        {"relative/cfg", home.Dir() + "/.config/KAVROMacro/"},  // only an absolute path counts
        {"", home.Dir() + "/.config/KAVROMacro/"},
        {nullptr, home.Dir() + "/.config/KAVROMacro/"},
    };
    for (const Case& c : cases) {
        // Made anew for each row and undone at the end of it, so no row sees the value of the one
        // before.
        ScopedEnv config("XDG_CONFIG_HOME", c.config);
        EXPECT_EQ(platform::UserSettingsDir(), c.want) << (c.config ? c.config : "(unset)");
    }
}

TEST(UserSettings, TheFolderIsMadeForItsOwnerOnlyOnTheFirstWrite) {
    testsupport::TempDir dir;
    // Given without a closing slash, which the folder read back has. Several levels are missing,
    // so the first write has to make them all.
    platform::SetUserSettingsDir(dir.Dir() + "a/b/KAVROMacro");
    EXPECT_EQ(platform::UserSettingsDir(), dir.Dir() + "a/b/KAVROMacro/");
    EXPECT_EQ(platform::WheelScrollLines(), 3);  // reading makes nothing
    struct stat st;
    EXPECT_NE(::stat((dir.Dir() + "a").c_str(), &st), 0);
    ASSERT_TRUE(platform::SetWheelScrollLines(7));
    ASSERT_EQ(::stat(platform::UserSettingsDir().c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: everything for the owner,
    // nothing for group and others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(platform::WheelScrollLines(), 7);
    // The folder setting outlives the test, so it is put back for the tests that follow.
    platform::SetUserSettingsDir("");
}

TEST(UserSettings, MissingOrBadValuesGiveTheDefaults) {
    testsupport::TempDir dir;
    platform::SetUserSettingsDir(dir.Dir());
    // Text that is no number counts as missing and gives 3, but 0 is a valid value and is kept.
    // Section and key match in any letter case.
    struct Case {
        const char* wheel;  // content of Wheel.ini, null: no file
        int lines;
    } cases[] = {
        {nullptr, 3}, {"[Wheel]\n", 3}, {"[Wheel]\nScrollLines=abc\n", 3}, {"[wheel]\nscrolllines=12\n", 12},
        {"[Wheel]\nScrollLines=0\n", 0},
    };
    for (const Case& c : cases) {
        // Removes the previous row's file. On the first row there is none, and the failed removal
        // does no harm.
        std::remove((dir / "Wheel.ini").c_str());
        if (c.wheel) dir.Write("Wheel.ini", c.wheel);
        EXPECT_EQ(platform::WheelScrollLines(), c.lines) << (c.wheel ? c.wheel : "(no file)");
    }
    EXPECT_EQ(platform::SideScrollSpeed(), 1);
    dir.Write("Nudgex_gaming.ini", "[Nudgex_gaming]\nSpeed=17\n");
    EXPECT_EQ(platform::SideScrollSpeed(), 17);
    platform::SetUserSettingsDir("");
}

TEST(UserSettings, AFolderThatCannotBeMadeRefusesTheWrite) {
    testsupport::TempDir dir;
    // A plain file stands where a folder is needed, so making the folder beneath it fails whatever
    // rights the user running the test has.
    dir.Write("file", "x");
    platform::SetUserSettingsDir(dir.Dir() + "file/KAVROMacro/");
    EXPECT_FALSE(platform::SetWheelScrollLines(5));
    platform::SetUserSettingsDir("");
}
