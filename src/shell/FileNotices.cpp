/*
 * Finds which picture folders are missing and words the notices for the user; showing them is left
 * to the caller.
 */
#include "shell/FileNotices.h"

#include "platform/Paths.h"

namespace shell {

std::vector<std::string> MissingPictureFolders() {
    const std::string& files = platform::ExeDir();
    std::vector<std::string> missing;
    // ExeDir ends with a separator, so the names are appended directly; their order here is the
    // order in the notice.
    for (const char* folder : {"Device", "ICON", "ICON2", "Bmp"})
        if (!platform::DirectoryExists(files + folder)) missing.push_back(files + folder);
    return missing;
}

std::string MissingPictureFoldersMessage(const std::vector<std::string>& folders) {
    // Only exactly one folder gets the singular heading. An empty list would give the plural one
    // with nothing under it, so test for that before calling.
    std::string text = folders.size() == 1 ? "This folder of the program's pictures is missing:\n"
                                           : "These folders of the program's pictures are missing:\n";
    for (const std::string& folder : folders) text += folder + "\n";
    return text + "The pages show without them until the program is installed again.";
}

std::string UnsavedSettingsMessage(const std::string& file, const std::string& reason) {
    return "The settings could not be saved to\n" + file + "\n(" + reason +
           ").\nSettings changed in this run may not be kept for the next start.";
}

}  // namespace shell
