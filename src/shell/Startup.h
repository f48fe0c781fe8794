#pragma once
// The program-wide values every page reads, set once at start-up (except
// LanguageId, which the keyboard key page may switch to "default").
#include <string>

#include "platform/IniFile.h"
#include "platform/Paths.h"

namespace shell {

// The decimal language number naming the language files, or "default".
extern std::string LanguageId;
// The web addresses of every page's logo and forum buttons.
extern std::string WebAddress1;
extern std::string WebAddress2;
// Messages received from later starts of the program (the home page counts
// them; Exit writes the count out).
extern int SecondInstanceCount;

// The reader on the language file. Before OpenLanguage it reads nothing
// (every read gives its default).
platform::IniFile& LanguageIni();

// The folder of the program's own files with a trailing separator.
inline const std::string& ExeDir() { return platform::ExeDir(); }

// The program's window title on every page.
inline constexpr const char* kProgramTitle = "KAVOR MACRO";

// Address used when the language file names none.
inline constexpr const char* kDefaultWebAddress = "https://www.kavro.com/";

// Start-up steps 1 to 5: LanguageId from the locale identifier, LanguageIni on
// its file (or on Mappingdefault.ini when [check] 1 reads 0, is missing or is
// not a number), and the two web addresses.
void OpenLanguage(int lcid);

// The text shown before the program ends while a cool-down counter runs.
std::string CountdownCloseQuestion();

}  // namespace shell
