#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/UserSettings.h"
#include "support/TempDir.h"

using testsupport::TempDir;

TEST(ExeDir, IsTheExecutablesFolderWithTrailingSeparator) {
    std::string dir = platform::ExeDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    ASSERT_GT(n, 0);
    std::string exe(buf, static_cast<size_t>(n));
    EXPECT_EQ(exe.substr(0, dir.size()), dir);
    EXPECT_EQ(exe.find('/', dir.size()), std::string::npos);
}

// Installed, the program is <prefix>/bin/KAVROMacro with its files under
// <prefix>/share and its companions under <prefix>/lib; in the build tree
// everything lies beside it.
TEST(ProgramFolders, AreUnderThePrefixForAnInstalledProgramElseBesideIt) {
    TempDir root;
    for (const char* folder : {"usr/bin", "usr/share/kavro-macro", "build/bin", "opt/tools", "opt/share/kavro-macro"})
        std::filesystem::create_directories(root / folder);
    struct Case {
        const char* exe;
        const char* files;
        const char* companions;
    };
    const Case cases[] = {
        {"usr/bin/", "usr/share/kavro-macro/", "usr/lib/kavro-macro/"},
        {"build/bin/", "build/bin/", "build/bin/"},  // no share/kavro-macro beside it
        {"opt/tools/", "opt/tools/", "opt/tools/"},  // not a bin folder
    };
    for (const Case& c : cases) {
        const platform::ProgramFolders folders = platform::ProgramFoldersOf(root.Dir() + c.exe);
        EXPECT_EQ(folders.files, root.Dir() + c.files) << c.exe;
        EXPECT_EQ(folders.companions, root.Dir() + c.companions) << c.exe;
    }
}

TEST(ResolvePath, AcceptsBackslashesAndAnyCase) {
    TempDir dir;
    dir.Write("Device/background.PNG", "x");
    dir.Write("ICON2/1.jpg", "x");
    dir.Write("Mappingdefault.ini", "x");
    struct Case {
        std::string input;
        std::string expected;
    } cases[] = {
        {dir.Dir() + "Device\\background.PNG", dir / "Device/background.PNG"},
        {dir.Dir() + "device\\BACKGROUND.png", dir / "Device/background.PNG"},
        {dir.Dir() + "icon2/1.JPG", dir / "ICON2/1.jpg"},
        {dir.Dir() + "MAPPINGDEFAULT.INI", dir / "Mappingdefault.ini"},
        // Missing parts are kept as written, after the parts that matched.
        {dir.Dir() + "device\\new.ini", dir / "Device/new.ini"},
        {dir.Dir() + "Nothing\\Here.txt", dir / "Nothing/Here.txt"},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::ResolvePath(c.input), c.expected) << c.input;
    EXPECT_TRUE(platform::FileExists(dir.Dir() + "DEVICE\\Background.png"));
    EXPECT_TRUE(platform::DirectoryExists(dir.Dir() + "icon2"));
    EXPECT_FALSE(platform::FileExists(dir.Dir() + "icon2\\2.jpg"));
}

TEST(ResolvePath, IniFilesOpenThroughTheResolver) {
    TempDir dir;
    dir.Write("MyMacro/download.ini", "[downloadlist]\nnewcount=3\n");
    platform::IniFile ini(dir.Dir() + "mymacro\\DOWNLOAD.INI");
    EXPECT_EQ(ini.ReadInteger("downloadlist", "newcount", 0), 3);
    ASSERT_TRUE(ini.WriteInteger("downloadlist", "newcount", 4));
    EXPECT_EQ(dir.Read("MyMacro/download.ini"), "[downloadlist]\nnewcount=4\n");
}

namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { had_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

}  // namespace

TEST(UserFolders, ComeFromTheEnvironmentEachForItsKind) {
    TempDir home;
    ScopedEnv homeVar("HOME", home.Dir().c_str());
    using platform::UserFolder;
    struct Case {
        UserFolder folder;
        const char* value;  // of its XDG variable; null: unset
        std::string want;
    } cases[] = {
        {UserFolder::Settings, "/srv/cfg", "/srv/cfg/KAVROMacro/"},
        {UserFolder::Settings, "relative", home.Dir() + "/.config/KAVROMacro/"},  // only an absolute path counts
        {UserFolder::Settings, nullptr, home.Dir() + "/.config/KAVROMacro/"},
        {UserFolder::Pictures, "/srv/data", "/srv/data/KAVROMacro/"},
        {UserFolder::Pictures, "", home.Dir() + "/.local/share/KAVROMacro/"},
        {UserFolder::Pictures, nullptr, home.Dir() + "/.local/share/KAVROMacro/"},
    };
    for (const Case& c : cases) {
        const bool settings = c.folder == UserFolder::Settings;
        ScopedEnv var(settings ? "XDG_CONFIG_HOME" : "XDG_DATA_HOME", c.value);
        EXPECT_EQ(platform::UserDir(c.folder), c.want) << (c.value ? c.value : "(unset)");
    }
}

// A settings file an earlier version wrote beside the program is read while
// the user has none; the first write carries its lines into the user's own
// file, made in a folder for the user alone, and the program's folder is
// never written.
TEST(UserFiles, AreReadFromBesideTheProgramUntilTheUserHasTheirOwn) {
    TempDir program, config;
    const std::string exeDir = platform::ExeDir();
    platform::SetExeDir(program.Dir());
    platform::SetUserDir(platform::UserFolder::Settings, config.Dir() + "a/KAVROMacro/");
    program.Write("MyMacro/download.ini", "[downloadlist]\nnewcount=3\nother=x\n");
    const platform::UserFile file = platform::UserFileOf(platform::UserFolder::Settings, "MyMacro\\download.ini");
    EXPECT_TRUE(file.Exists());
    EXPECT_EQ(file.ToRead(), file.beside);
    {
        platform::IniFile ini(file);
        EXPECT_EQ(ini.ReadInteger("downloadlist", "newcount", 0), 3);
        ASSERT_TRUE(ini.WriteInteger("downloadlist", "newcount", 4));
    }
    EXPECT_EQ(config.Read("a/KAVROMacro/MyMacro/download.ini"), "[downloadlist]\nnewcount=4\nother=x\n");
    EXPECT_EQ(program.Read("MyMacro/download.ini"), "[downloadlist]\nnewcount=3\nother=x\n");
    for (const char* folder : {"a/KAVROMacro", "a/KAVROMacro/MyMacro"}) {
        struct stat st {};
        ASSERT_EQ(::stat((config / folder).c_str(), &st), 0) << folder;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
    }
    // From now on the user's own file is the one read.
    program.Write("MyMacro/download.ini", "[downloadlist]\nnewcount=9\n");
    EXPECT_EQ(file.ToRead(), file.own);
    EXPECT_EQ(platform::IniFile(file).ReadInteger("downloadlist", "newcount", 0), 4);

    // With neither file there is nothing to read; a folder that cannot be
    // made refuses the write and leaves the program's folder alone.
    config.Write("file", "x");
    platform::SetUserDir(platform::UserFolder::Settings, config.Dir() + "file/KAVROMacro/");
    const platform::UserFile blocked = platform::UserFileOf(platform::UserFolder::Settings, "DeviceSetting.ini");
    EXPECT_FALSE(blocked.Exists());
    EXPECT_FALSE(platform::IniFile(blocked).WriteString("choose", "Device", "none"));
    EXPECT_FALSE(std::filesystem::exists(program / "DeviceSetting.ini"));

    platform::SetUserDir(platform::UserFolder::Settings, "");
    platform::SetExeDir(exeDir);
}

// A settings file that cannot be written is told once a run, by its path
// and the system's reason; a file outside the settings folder is its
// writer's to tell.
TEST(UserFiles, AFailedSettingsWriteIsToldOnceARun) {
    TempDir config, elsewhere;
    platform::SetUserDir(platform::UserFolder::Settings, config.Dir() + "KAVROMacro/");
    std::vector<std::string> told;
    platform::SetSettingsWriteTeller(
        [&](const std::string& file, const std::string& reason) { told.push_back(file + ": " + reason); });
    const std::string settings = config.Dir() + "KAVROMacro/DeviceSetting.ini";
    std::filesystem::create_directories(settings);  // the name is taken, for root too
    std::filesystem::create_directories(elsewhere / "export.ini");

    EXPECT_FALSE(platform::IniFile(elsewhere / "export.ini").WriteString("a", "b", "c"));
    EXPECT_TRUE(told.empty());
    const platform::UserFile file = platform::UserFileOf(platform::UserFolder::Settings, "DeviceSetting.ini");
    EXPECT_FALSE(platform::IniFile(file).WriteString("choose", "Device", "VESPRIL"));
    EXPECT_FALSE(platform::IniFile(file).WriteString("choose", "Device", "DRAVOLK"));
    EXPECT_EQ(told, std::vector<std::string>{settings + ": Is a directory"});

    platform::SetSettingsWriteTeller(
        [&](const std::string& file, const std::string& reason) { told.push_back(file + ": " + reason); });
    std::filesystem::create_directories(config.Dir() + "KAVROMacro/Wheel.ini");
    EXPECT_FALSE(platform::SetWheelScrollLines(5));
    ASSERT_EQ(told.size(), 2u) << "a new run tells again";
    EXPECT_EQ(told[1], config.Dir() + "KAVROMacro/Wheel.ini: Is a directory");

    platform::SetSettingsWriteTeller(nullptr);
    platform::SetUserDir(platform::UserFolder::Settings, "");
}
