/*
 * Keeps the per-user settings in small INI files below one folder and passes on the first failed
 * write to such a file. Each getter or setter builds its IniFile afresh from the current folder,
 * so a changed folder takes effect at the next call. The teller and its flag are shared state
 * under tellerMutex.
 */
#include "platform/UserSettings.h"

#include <cstring>
#include <mutex>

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

namespace {
std::mutex tellerMutex;
SettingsWriteTeller teller;
bool told = false;
}  // namespace

void SetSettingsWriteTeller(SettingsWriteTeller newTeller) {
    std::lock_guard lock(tellerMutex);
    teller = std::move(newTeller);
    told = false;
}

void NoteFailedWrite(const std::string& path, int error) {
    const std::string file = ResolvePath(path);
    if (!file.starts_with(UserSettingsDir())) return;
    SettingsWriteTeller tell;
    {
        std::lock_guard lock(tellerMutex);
        // With no teller installed, told stays false, so a teller set later still hears of the
        // next failure.
        if (told || !teller) return;
        told = true;
        // The copy is called after the lock is released, so a teller may itself come back to these
        // functions without deadlock.
        tell = teller;
    }
    tell(file, std::strerror(error));
}

int SideScrollSpeed() {
    return IniFile(UserSettingsDir() + "Nudgex_gaming.ini").ReadInteger("Nudgex_gaming", "Speed", 1);
}

}  // namespace platform
