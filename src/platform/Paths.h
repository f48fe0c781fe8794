#pragma once
#include <string>

namespace platform {

// The folder of the running executable, with a trailing separator.
const std::string& ExeDir();
// Tests point the program's files somewhere else.
void SetExeDir(const std::string& dir);

// Turns a program path written the Windows way ("Device\\background.PNG")
// into an existing file on this system: "\\" separates folders and every
// component matches without regard to case. Components that do not exist
// are kept as written, so the result can also name a file to create.
std::string ResolvePath(const std::string& path);

// A skin picture of the pages: ExeDir + "Device\\" + name.
std::string DevicePicture(const std::string& name);

bool FileExists(const std::string& path);     // after ResolvePath
bool DirectoryExists(const std::string& path);  // after ResolvePath

}  // namespace platform
