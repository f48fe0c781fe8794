#include "platform/UserSettings.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>

#include "platform/IniFile.h"

namespace platform {

namespace {

std::mutex dirMutex;
std::string dirOverride;

std::string HomeDir() {
    if (const char* home = std::getenv("HOME"); home && *home == '/') return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

}  // namespace

std::string UserSettingsDir() {
    {
        std::lock_guard lock(dirMutex);
        if (!dirOverride.empty()) return dirOverride.back() == '/' ? dirOverride : dirOverride + "/";
    }
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string base = config && *config == '/' ? std::string(config) : HomeDir() + "/.config";
    return base + "/KAVROMacro/";
}

void SetUserSettingsDir(const std::string& dir) {
    std::lock_guard lock(dirMutex);
    dirOverride = dir;
}

bool MakeUserSettingsDir() {
    const std::string dir = UserSettingsDir();
    // Parents as the system would make them; the folder itself for its owner only.
    for (size_t slash = dir.find('/', 1); slash != std::string::npos; slash = dir.find('/', slash + 1)) {
        const std::string part = dir.substr(0, slash);
        const bool last = slash + 1 == dir.size();
        if (::mkdir(part.c_str(), last ? 0700 : 0755) != 0 && errno != EEXIST) return false;
    }
    struct stat st;
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int WheelScrollLines() { return IniFile(UserSettingsDir() + "Wheel.ini").ReadInteger("Wheel", "ScrollLines", 3); }

bool SetWheelScrollLines(int lines) {
    return MakeUserSettingsDir() && IniFile(UserSettingsDir() + "Wheel.ini").WriteInteger("Wheel", "ScrollLines", lines);
}

int SideScrollSpeed() {
    return IniFile(UserSettingsDir() + "Nudgex_gaming.ini").ReadInteger("Nudgex_gaming", "Speed", 1);
}

}  // namespace platform
