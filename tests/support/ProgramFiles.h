#pragma once
// The program's own files as the build puts them beside the executable: its
// pictures and its shipped language file, for tests that look at the pages
// as the user sees them.
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace testsupport {

// The folder the build put the program and its resources in.
inline std::filesystem::path ProgramDir() { return std::filesystem::canonical("/proc/self/exe").parent_path(); }

inline std::string ShippedLanguageFile() {
    std::ifstream in(ProgramDir() / "Mappingdefault.ini", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The picture folders and the cursors in dir, as links to the build's.
inline void LinkProgramPictures(const TempDir& dir) {
    for (const char* folder : {"Device", "ICON", "ICON2", "Bmp"})
        if (std::filesystem::exists(ProgramDir() / folder) && !std::filesystem::exists(dir / folder))
            std::filesystem::create_directory_symlink(ProgramDir() / folder, dir / folder);
    for (const char* file : {"cursor.cur", "pen.cur"})
        if (std::filesystem::exists(ProgramDir() / file) && !std::filesystem::exists(dir / file))
            std::filesystem::create_symlink(ProgramDir() / file, dir / file);
}

}  // namespace testsupport
