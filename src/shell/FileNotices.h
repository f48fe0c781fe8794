#pragma once
// What the user is told when the program's own files are incomplete or a
// settings file of the user's cannot be written: without its pictures every
// page is black, and a setting that is not written is lost at the next
// start, so neither passes in silence. Each is said once, in words that
// name the path.
#include <string>
#include <vector>

namespace shell {

// The folders of the program's pictures in ExeDir ("Device", "ICON",
// "ICON2", "Bmp") that are not there, as paths with "/"; empty when all are.
std::vector<std::string> MissingPictureFolders();
// What the user is told of them: the folders, one a line, and what follows.
std::string MissingPictureFoldersMessage(const std::vector<std::string>& folders);

// What the user is told of a settings file that could not be written (said
// once a run, platform::SetSettingsWriteTeller): the file, the system's
// reason, and what follows.
std::string UnsavedSettingsMessage(const std::string& file, const std::string& reason);

}  // namespace shell
