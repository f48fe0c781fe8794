/*
 * Keeps the program-wide language values and the one reader behind LanguageIni. OpenLanguage sets
 * them in order: the language number, the reader on its file, then the web addresses read through
 * it.
 */
#include "shell/Startup.h"

#include <memory>

#include "shell/Language.h"

namespace shell {

std::string LanguageId = "default";
std::string WebAddress1 = kDefaultWebAddress;
std::string WebAddress2 = kDefaultWebAddress;
int SecondInstanceCount = 0;

namespace {
std::unique_ptr<platform::IniFile>& Reader() {
    static std::unique_ptr<platform::IniFile> reader = std::make_unique<platform::IniFile>(std::string());
    return reader;
}
}  // namespace

// OpenLanguage destroys the reader it replaces, so a reference kept across that call dangles.
platform::IniFile& LanguageIni() { return *Reader(); }

void OpenLanguage(int lcid) {
    LanguageId = LanguageIdFor(lcid);
    Reader() = std::make_unique<platform::IniFile>(LanguageFilePath(LanguageId));
    if (LanguageIni().ReadInteger("check", "1", 0) == 0) {
        // Not usable: the fallback file is taken as it is, present or not.
        LanguageId = "default";
        Reader() = std::make_unique<platform::IniFile>(LanguageFilePath(LanguageId));
    }
    // Read after the fallback, so that both addresses come from the file finally chosen.
    WebAddress1 = LanguageIni().ReadString("website", "1", kDefaultWebAddress);
    WebAddress2 = LanguageIni().ReadString("website", "2", kDefaultWebAddress);
}

std::string CountdownCloseQuestion() {
    return LanguageIni().ReadString("CDcounterFont", "CloseHine", "CD counter will be closed!");
}

}  // namespace shell
