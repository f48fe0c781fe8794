/*
 * Turns the system's locale into the path of a language file: SystemLcid takes an identifier from
 * the environment, LanguageIdFor maps it to a language number, and LanguageFilePath puts that
 * number into the file name. Two tables do the work and have to agree: an identifier in kLocales
 * that fits no row of kLanguageTable ends as "default", as the English ones do. Nothing is kept
 * between calls.
 */
#include "shell/Language.h"

#include <cstdlib>
#include <string>

#include "platform/Paths.h"
#include "platform/StrToInt.h"

namespace shell {

namespace {

// Rows are compared with a lower-cased language and an upper-cased territory, so new ones must be
// written in that case to match.
struct LocaleLcid {
    const char* language;   // ISO 639 code
    const char* territory;  // ISO 3166 code; "" is the language's main country
    int lcid;
};

// Windows locale identifiers of the locales whose language has a language
// file of its own, plus English, whose identifiers all lead to "default".
constexpr LocaleLcid kLocales[] = {
    {"zh", "", 2052},   {"zh", "CN", 2052}, {"zh", "TW", 1028}, {"zh", "HK", 3076},
    {"zh", "MO", 5124}, {"zh", "SG", 4100},
    {"cs", "", 1029},   {"cs", "CZ", 1029},
    {"de", "", 1031},   {"de", "DE", 1031}, {"de", "CH", 2055}, {"de", "AT", 3079},
    {"de", "LU", 4103}, {"de", "LI", 5127},
    {"es", "", 3082},   {"es", "ES", 3082}, {"es", "MX", 2058}, {"es", "GT", 4106},
    {"es", "CR", 5130}, {"es", "PA", 6154}, {"es", "DO", 7178}, {"es", "VE", 8202},
    {"es", "CO", 9226}, {"es", "PE", 10250}, {"es", "AR", 11274}, {"es", "EC", 12298},
    {"es", "CL", 13322}, {"es", "UY", 14346}, {"es", "PY", 15370}, {"es", "BO", 16394},
    {"es", "SV", 17418}, {"es", "HN", 18442}, {"es", "NI", 19466}, {"es", "PR", 20490},
    {"es", "US", 21514}, {"es", "CU", 23562},
    {"fr", "", 1036},   {"fr", "FR", 1036}, {"fr", "BE", 2060}, {"fr", "CA", 3084},
    {"fr", "CH", 4108}, {"fr", "LU", 5132}, {"fr", "MC", 6156},
    {"it", "", 1040},   {"it", "IT", 1040}, {"it", "CH", 2064},
    {"ja", "", 1041},   {"ja", "JP", 1041},
    {"ko", "", 1042},   {"ko", "KR", 1042},
    {"pt", "", 2070},   {"pt", "PT", 2070}, {"pt", "BR", 1046},
    {"ru", "", 1049},   {"ru", "RU", 1049},
    {"en", "", 1033},   {"en", "US", 1033}, {"en", "GB", 2057}, {"en", "AU", 3081},
    {"en", "CA", 4105}, {"en", "NZ", 5129}, {"en", "IE", 6153},
};

// The ranges of different languages overlap and the step keeps them apart: 2070 lies within
// 1034..21514, but 2070 - 1034 = 1036 leaves 12 when divided by 1024, so it passes on to the row
// from 1046 and gives "2070". The step must not be 0, as it is a divisor.
struct LanguageRow {
    int first;
    int last;
    int step;
    const char* id;
};

// Rows of identifiers first, first + step, ..., last.
constexpr LanguageRow kLanguageTable[] = {
    {1028, 1028, 1, "1028"}, {3076, 5124, 2048, "1028"},
    {1029, 1029, 1, "1029"},
    {1031, 5127, 1024, "1031"},
    {1034, 21514, 1024, "3082"},
    {1036, 6156, 1024, "1036"},
    {1040, 2064, 1024, "1040"},
    {1041, 1041, 1, "1041"},
    {1042, 1042, 1, "1042"},
    {1046, 2070, 1024, "2070"},
    {1049, 1049, 1, "1049"},
    {2052, 4100, 2048, "2052"},
};

std::string Upper(std::string_view s) { return platform::ToUpperAscii(s); }

}  // namespace

int LcidFromLocaleName(std::string_view name) {
    // language[_territory][.codeset][@modifier]
    size_t end = name.find_first_of(".@");
    std::string_view base = name.substr(0, end);
    size_t sep = base.find_first_of("_-");
    std::string language = platform::ToLowerAscii(base.substr(0, sep));
    std::string territory = sep == std::string_view::npos ? std::string() : Upper(base.substr(sep + 1));
    int languageOnly = 0;
    for (const LocaleLcid& l : kLocales) {
        if (language != l.language) continue;
        if (territory == l.territory) return l.lcid;
        // Remembered while the search for the exact territory goes on: "de_CH.UTF-8" gives 2055,
        // while "de_XX" ends with 1031.
        if (*l.territory == '\0') languageOnly = l.lcid;
    }
    return languageOnly;
}

int SystemLcid() {
    if (const char* forced = std::getenv("KAVRO_LCID"); forced && *forced)
        return platform::StrToIntDef(forced, 0);
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // The first variable with text decides even when its locale is unknown: LC_ALL=C gives 0
        // although LANG may name German.
        if (value && *value) return LcidFromLocaleName(value);
    }
    return 0;
}

std::string LanguageIdFor(int lcid) {
    // Higher bits are dropped before the search; the 0 of an unknown locale fits no row and gives
    // "default".
    int id = lcid & 0xFFFF;
    for (const LanguageRow& row : kLanguageTable)
        if (id >= row.first && id <= row.last && (id - row.first) % row.step == 0) return row.id;
    return "default";
}

std::string LanguageFilePath(const std::string& languageId) {
    return platform::ExeDir() + "Mapping" + languageId + ".ini";
}

}  // namespace shell
