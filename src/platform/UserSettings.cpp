#include "platform/UserSettings.h"

#include "platform/IniFile.h"
#include "platform/Paths.h"

namespace platform {

std::string UserSettingsDir() { return UserDir(UserFolder::Settings); }

void SetUserSettingsDir(const std::string& dir) { SetUserDir(UserFolder::Settings, dir); }

bool MakeUserSettingsDir() { return MakeUserDir(UserFolder::Settings); }

int WheelScrollLines() { return IniFile(UserSettingsDir() + "Wheel.ini").ReadInteger("Wheel", "ScrollLines", 3); }

bool SetWheelScrollLines(int lines) {
    return MakeUserSettingsDir() &&
           IniFile(UserSettingsDir() + "Wheel.ini").WriteInteger("Wheel", "ScrollLines", lines);
}

int SideScrollSpeed() {
    return IniFile(UserSettingsDir() + "Nudgex_gaming.ini").ReadInteger("Nudgex_gaming", "Speed", 1);
}

}  // namespace platform
