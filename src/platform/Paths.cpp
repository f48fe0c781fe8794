/*
 * Works out where the program's shipped files, its companions and the user's files live, and maps
 * Windows-style paths onto names that exist on disk. The program folders are detected on first use
 * and kept until a setter replaces them; the user folders are worked out from overrides and the
 * environment at each call. Each of these two states has its own mutex. A UserFile joins both
 * sides: a path in the user's folder and its fallback beside the shipped files.
 */
#include "platform/Paths.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/StrToInt.h"

namespace platform {

namespace {
std::mutex exeDirMutex;
std::optional<ProgramFolders> programFolders;

std::string DetectExeFolder() {
    std::vector<char> buf(4096);
    // readlink adds no terminating zero, so the string is built from the returned length.
    ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return "./";
    std::string path(buf.data(), static_cast<size_t>(n));
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

bool Exists(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}

std::mutex userDirMutex;
// Indexed by UserFolder's value; an empty entry means no override.
std::string userDirOverride[2];

std::string HomeDir() {
    if (const char* home = std::getenv("HOME"); home && *home == '/') return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

// Makes every folder of path up to its last separator: those that end
// before ownFrom as the system would (0755), the others for their owner only.
bool MakeFolders(const std::string& path, size_t ownFrom) {
    // Starting at 1 skips the root slash. For "/home/a/.config/KAVROMacro/" with ownFrom 26, a
    // missing ".config" (slash at 15) gets 0755 and "KAVROMacro" (slash at 26) gets 0700, both
    // before the umask.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), slash >= ownFrom ? 0700 : 0755) != 0 && errno != EEXIST) return false;
    }
    // EEXIST only says that the name is taken, perhaps by a plain file, so the final folder is
    // checked here.
    const size_t last = path.rfind('/');
    struct stat st;
    if (last == std::string::npos || ::stat(path.substr(0, last + 1).c_str(), &st) != 0) return false;
    if (S_ISDIR(st.st_mode)) return true;
    errno = ENOTDIR;
    return false;
}
}  // namespace

ProgramFolders ProgramFoldersOf(const std::string& exeFolder) {
    constexpr std::string_view bin = "bin/";
    // "/usr/bin/" gives the prefix "/usr/". The installed layout is chosen only if its files
    // folder exists; a build folder that happens to be called bin keeps exeFolder for both.
    if (exeFolder.size() > bin.size() && exeFolder.ends_with(bin)) {
        const std::string prefix = exeFolder.substr(0, exeFolder.size() - bin.size());
        const std::string files = prefix + KAVRO_INSTALLED_FILES_DIR "/";
        struct stat st;
        if (::stat(files.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            return {files, prefix + KAVRO_INSTALLED_COMPANIONS_DIR "/"};
    }
    return {exeFolder, exeFolder};
}

namespace {
const ProgramFolders& Folders() {
    std::lock_guard lock(exeDirMutex);
    if (!programFolders) programFolders = ProgramFoldersOf(DetectExeFolder());
    return *programFolders;
}
}  // namespace

const std::string& ExeDir() { return Folders().files; }

const std::string& CompanionDir() { return Folders().companions; }

void SetProgramFolders(const ProgramFolders& folders) {
    std::lock_guard lock(exeDirMutex);
    programFolders = folders;
}

void SetExeDir(const std::string& dir) {
    // Returning here also guards folder.back() below, which needs a non-empty string.
    if (dir.empty()) return SetProgramFolders(ProgramFoldersOf(DetectExeFolder()));
    std::string folder = dir;
    for (char& c : folder)
        if (c == '\\') c = '/';
    if (folder.back() != '/') folder += '/';
    SetProgramFolders({folder, folder});
}

// Rebuilds the path one component at a time, preferring the exact spelling and scanning the folder
// only when that is missing. If the disk holds "device/Background.png", "Device\\background.PNG"
// first becomes "device/", and that folder is then searched for the picture. When several names
// differ only in case, the first one readdir returns wins.
std::string ResolvePath(const std::string& input) {
    std::string path = input;
    for (char& c : path)
        if (c == '\\') c = '/';
    // A path that exists as spelled needs no folder scans.
    if (path.empty() || Exists(path)) return path;

    std::string result;
    size_t pos = 0;
    if (path[0] == '/') {
        result = "/";
        pos = 1;
    }
    // Cleared at the first component with no match; nothing can exist below it, so the rest is
    // copied as written.
    bool matching = true;
    while (pos <= path.size()) {
        size_t next = path.find('/', pos);
        std::string part = path.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
        if (!part.empty()) {
            std::string candidate = result + part;
            if (matching && !Exists(candidate)) {
                std::string dirName = result.empty() ? "." : result;
                std::string found;
                if (DIR* dir = opendir(dirName.c_str())) {
                    while (dirent* e = readdir(dir)) {
                        if (EqualsNoCase(e->d_name, part)) {
                            found = e->d_name;
                            break;
                        }
                    }
                    closedir(dir);
                }
                if (found.empty())
                    matching = false;
                else
                    candidate = result + found;
            }
            result = candidate;
            if (next != std::string::npos) result += '/';
        } else if (next != std::string::npos && !result.empty() && result.back() != '/') {
            result += '/';
        }
        if (next == std::string::npos) break;
        pos = next + 1;
    }
    return result;
}

bool FileExists(const std::string& path) {
    struct stat st;
    return ::stat(ResolvePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
    struct stat st;
    return ::stat(ResolvePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The result still holds a backslash, so it must go through ResolvePath before a system call uses
// it.
std::string DevicePicture(const std::string& name) { return ExeDir() + "Device\\" + name; }

std::string UserDir(UserFolder folder) {
    {
        std::lock_guard lock(userDirMutex);
        const std::string& chosen = userDirOverride[static_cast<int>(folder)];
        if (!chosen.empty()) return chosen.back() == '/' ? chosen : chosen + "/";
    }
    const bool settings = folder == UserFolder::Settings;
    const char* base = std::getenv(settings ? "XDG_CONFIG_HOME" : "XDG_DATA_HOME");
    const std::string dir =
        base && *base == '/' ? std::string(base) : HomeDir() + (settings ? "/.config" : "/.local/share");
    return dir + "/KAVROMacro/";
}

void SetUserDir(UserFolder folder, const std::string& dir) {
    std::lock_guard lock(userDirMutex);
    userDirOverride[static_cast<int>(folder)] = dir;
}

bool MakeUserDir(UserFolder folder) {
    const std::string dir = UserDir(folder);
    // The index of the trailing slash makes only the last folder private to its owner.
    return MakeFolders(dir, dir.size() - 1);
}

std::string UserFile::ToRead() const { return FileExists(own) ? own : beside; }

bool UserFile::Exists() const { return FileExists(own) || FileExists(beside); }

bool UserFile::MakeFolders() const {
    // An empty folder would make size() - 1 wrap around, hence the test first. ResolvePath turns
    // the backslash of "Bmp\\5.jpg" into a slash, so MakeFolders sees Bmp as a folder to make.
    return !folder.empty() && platform::MakeFolders(ResolvePath(own), folder.size() - 1);
}

UserFile UserFileOf(UserFolder folder, const std::string& name) {
    // The folders are fixed at this moment; a later SetUserDir does not alter a UserFile already
    // built.
    const std::string dir = UserDir(folder);
    return UserFile{dir + name, ExeDir() + name, dir};
}

}  // namespace platform
