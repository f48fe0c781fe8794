#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/IniFile.h"
#include "platform/Paths.h"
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
