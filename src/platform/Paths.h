#pragma once
#include <string>

namespace platform {

// The folder of the program's own files (what it ships: the language and
// device files, the pictures, the cursors), with a trailing separator: the
// executable's folder in the build tree; <prefix>/share/kavro-macro/ for the
// program installed as <prefix>/bin/KAVROMacro.
const std::string& ExeDir();
// The folder of the companion programs the program starts, with a trailing
// separator: the executable's folder in the build tree;
// <prefix>/lib/kavro-macro/ for the installed program.
const std::string& CompanionDir();
// Tests point the program's files and its companions somewhere else (one
// folder for both, as in the build tree); "" goes back to the executable's.
void SetExeDir(const std::string& dir);

struct ProgramFolders {
    std::string files;       // ExeDir
    std::string companions;  // CompanionDir
};
// The folders for an executable in exeFolder (with a trailing separator):
// installed ones when exeFolder is a "bin/" beside a "share/kavro-macro/",
// else exeFolder for both.
ProgramFolders ProgramFoldersOf(const std::string& exeFolder);
// Tests take the folders of an installed program.
void SetProgramFolders(const ProgramFolders& folders);

// Turns a program path written the Windows way ("Device\\background.PNG")
// into an existing file on this system: "\\" separates folders and every
// component matches without regard to case. Components that do not exist
// are kept as written, so the result can also name a file to create.
std::string ResolvePath(const std::string& path);

// A skin picture of the pages: ExeDir + "Device\\" + name.
std::string DevicePicture(const std::string& name);

bool FileExists(const std::string& path);     // after ResolvePath
bool DirectoryExists(const std::string& path);  // after ResolvePath

// ---- The files the program writes ----
// The program's own folder holds what it ships and is never written (an
// installed program's folder belongs to root and is shared by every user).
// Every file the program writes lives in a per-user folder of its kind.
enum class UserFolder {
    Settings,  // $XDG_CONFIG_HOME/KAVROMacro/, else ~/.config/KAVROMacro/
    Pictures,  // $XDG_DATA_HOME/KAVROMacro/, else ~/.local/share/KAVROMacro/
};

// The folder, with a trailing separator; it may not exist yet. A variable
// that does not hold an absolute path counts as unset.
std::string UserDir(UserFolder folder);
// Tests point a folder elsewhere; "" goes back to the environment's.
void SetUserDir(UserFolder folder, const std::string& dir);
// Makes the folder when it is missing: its parents as the system would,
// itself for its owner only. False when it cannot be made.
bool MakeUserDir(UserFolder folder);

// One of the program's files that the user changes, by the name the program
// gives it ("DeviceSetting.ini", "Bmp\\5.jpg"). It is written only as the
// user's own file and read from there; while the user has none, the file of
// the same name beside the executable is read instead: the default the
// program ships, or what an earlier version of the program wrote there. The
// first write then carries on from what was read.
struct UserFile {
    std::string own;     // in the user's folder: the only one written
    std::string beside;  // beside the executable: only read
    std::string folder;  // the user's folder of its kind (UserDir)

    // own when it exists, else beside.
    std::string ToRead() const;
    // Whether either exists.
    bool Exists() const;
    // Makes the folders own goes into (the user's folder for its owner only,
    // and any below it likewise); false when they cannot be made, errno then
    // saying why.
    bool MakeFolders() const;
};
UserFile UserFileOf(UserFolder folder, const std::string& name);

}  // namespace platform
