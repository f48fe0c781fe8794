#pragma once
// The user-interface language: the system locale's Windows language
// identifier, the language table that turns it into the number naming the
// language files, and the file name built from that number.
#include <string>
#include <string_view>

namespace shell {

// The Windows locale identifier of the POSIX locale name ("de_CH.UTF-8",
// "es_AR", "zh_TW.Big5@stroke"): language and territory decide it; a known
// language with an unknown territory gets its main country's identifier.
// Unknown languages, "C" and "POSIX" give 0.
int LcidFromLocaleName(std::string_view name);

// The system default locale identifier: $KAVRO_LCID when set (decimal, or
// hexadecimal after "$" or "0x"), otherwise the first of $LC_ALL,
// $LC_MESSAGES and $LANG that is set and not empty, through
// LcidFromLocaleName.
int SystemLcid();

// The language table: the low 16 bits of a locale identifier give the
// decimal language number ("1028", "3082", ...) or "default".
std::string LanguageIdFor(int lcid);

// ExeDir() + "Mapping" + languageId + ".ini".
std::string LanguageFilePath(const std::string& languageId);

}  // namespace shell
