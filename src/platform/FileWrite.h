#pragma once
// Writing a file whole: the new content goes to a temporary file in the same
// folder, is flushed to disk and then renamed over the old file, so a failure
// at any step (a full disk, a missing folder, a crash) leaves the old file as
// it was and never a half-written one.
#include <string>
#include <string_view>

namespace platform {

// Path through ResolvePath. Returns false, removes its temporary file and
// leaves the old file untouched when any step fails; errno then says why. A
// new file gets mode 0600 masked by nothing else; an existing file keeps its
// mode.
bool WriteFileWhole(const std::string& path, std::string_view content);

// Reads a whole file (path through ResolvePath); false when it cannot be read.
bool ReadFileWhole(const std::string& path, std::string& content);

}  // namespace platform
