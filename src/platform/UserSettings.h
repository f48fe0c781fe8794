#pragma once
// The per-user files that stand in for the settings other systems keep in
// their registry or system configuration: the user's settings folder
// (UserDir(UserFolder::Settings) in Paths.h), readable by its owner only.
#include <functional>
#include <string>

namespace platform {

// The folder, with a trailing separator; it may not exist yet.
std::string UserSettingsDir();
// Tests point it elsewhere; "" goes back to the environment's folder.
void SetUserSettingsDir(const std::string& dir);
// Makes the folder (and its parents) with mode 0700 when it is missing;
// false when it cannot be made.
bool MakeUserSettingsDir();

// Lines the mouse wheel scrolls per notch ("Wheel.ini" [Wheel]
// "ScrollLines"); 3 when the file or the value is missing or not a number.
int WheelScrollLines();
// Stores the lines; false when the folder or the file cannot be written.
bool SetWheelScrollLines(int lines);

// A settings file (one in the user's settings folder) that cannot be
// written is said once per run: the first failure reaches the teller with
// the file's path and the system's reason, later ones are not said again.
// Installing a teller starts a new run; with none, nothing is said.
using SettingsWriteTeller = std::function<void(const std::string& file, const std::string& reason)>;
void SetSettingsWriteTeller(SettingsWriteTeller teller);
// A writer's failed write of path, with the errno it left. Files outside
// the user's settings folder are not settings: their writers tell of them.
void NoteFailedWrite(const std::string& path, int error);

// The side-scroll companion's speed ("Nudgex_gaming.ini" [Nudgex_gaming]
// "Speed"); 1 when missing. The companion writes it; the program only reads.
int SideScrollSpeed();

}  // namespace platform
