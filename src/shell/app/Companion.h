#pragma once
// Companion programs in CompanionDir (Paths.h; the side-scroll helper
// "Nudgex"): started by their absolute path with an argument vector,
// never through a shell or a search of PATH, and never waited for.
#include <functional>
#include <string>
#include <vector>

namespace shell {

// Starts the program at path with args; true when it started.
using CompanionStarter = std::function<bool(const std::string& path, const std::vector<std::string>& args)>;

// Starts CompanionDir + name with args when that file exists; false (nothing
// started) when it is missing or does not start.
bool StartCompanion(const std::string& name, const std::vector<std::string>& args);

// Tests put their own starter in place; returns the one it replaces. An
// empty starter brings back the real one.
CompanionStarter SetCompanionStarter(CompanionStarter starter);

}  // namespace shell
