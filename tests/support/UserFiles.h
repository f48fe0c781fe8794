#pragma once
// The user's own copies of the program's files (platform::UserFile), as a
// test seeds them and reads back what the program wrote.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/Paths.h"

namespace testsupport {

// The user's own settings file of that name ("DeviceSetting.ini").
inline std::string UserSettingsFile(const std::string& name) {
    return platform::ResolvePath(platform::UserFileOf(platform::UserFolder::Settings, name).own);
}

inline void WriteUserSettings(const std::string& name, const std::string& content) {
    const std::filesystem::path path = UserSettingsFile(name);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// "" when the user has no such file.
inline std::string ReadUserSettings(const std::string& name) {
    std::ifstream in(UserSettingsFile(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace testsupport
