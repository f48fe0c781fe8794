// Language choice at start-up: locale names to Windows identifiers, the
// language table, the language file and its fallback.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Paths.h"
#include "shell/Language.h"
#include "shell/Startup.h"
#include "support/TempDir.h"

namespace {

// id is the text that ends up between "Mapping" and ".ini" in the language file's name: 2055 gives
// "1031", so its file is Mapping1031.ini.
struct TableCase {
    int lcid;
    const char* id;
};

TEST(LanguageTable, MapsIdentifiersToLanguageNumbers) {
    // Several identifiers may share one language, so the expected text is often not the number
    // itself. In the last row 0x00010C04 keeps only 0x0C04, which is 3076, and so gives "1028"
    // like the plain 3076 row.
    const TableCase cases[] = {
        {1028, "1028"}, {3076, "1028"}, {5124, "1028"}, {4100, "2052"}, {2052, "2052"},
        {1033, "default"}, {2057, "default"}, {21514, "3082"}, {1034, "3082"}, {3082, "3082"},
        {22538, "default"},  // Latin-American Spanish lies beyond the table's rows
        {2055, "1031"}, {5127, "1031"}, {6151, "default"}, {1029, "1029"}, {6156, "1036"},
        {7180, "default"}, {2064, "1040"}, {1041, "1041"}, {1042, "1042"}, {1046, "2070"},
        {2070, "2070"}, {1049, "1049"}, {0, "default"},
        {0x00010C04, "1028"},  // only the low 16 bits (the language identifier) count
    };
    for (const TableCase& c : cases) EXPECT_EQ(shell::LanguageIdFor(c.lcid), c.id) << c.lcid;
}

struct LocaleCase {
    const char* name;
    int lcid;
};

TEST(LanguageTable, LocaleNamesGiveWindowsIdentifiers) {
    // The encoding after the dot and the modifier after the @ do not change the result. A country
    // without its own identifier takes its language's main one (de_BE gives 1031, as de_DE does),
    // and a language outside the list gives 0, which LanguageIdFor turns into "default".
    const LocaleCase cases[] = {
        {"de_DE.UTF-8", 1031}, {"de_CH.UTF-8", 2055}, {"de_AT", 3079},   {"de_BE.UTF-8", 1031},
        {"zh_TW.UTF-8", 1028}, {"zh_HK.Big5HKSCS", 3076}, {"zh_CN.GB18030", 2052},
        {"zh_SG", 4100},       {"pt_BR.UTF-8", 1046}, {"pt_PT@euro", 2070}, {"es_ES.UTF-8", 3082},
        {"es_AR.UTF-8", 11274}, {"es_US", 21514},     {"es_MX", 2058},    {"fr_CA.UTF-8", 3084},
        {"it_CH", 2064},       {"ja_JP.eucJP", 1041}, {"ko_KR.UTF-8", 1042}, {"ru_RU.KOI8-R", 1049},
        {"cs_CZ", 1029},       {"en_US.UTF-8", 1033}, {"en_GB", 2057},    {"C", 0},
        {"POSIX", 0},          {"C.UTF-8", 0},        {"nl_NL.UTF-8", 0}, {"", 0},
    };
    for (const LocaleCase& c : cases) EXPECT_EQ(shell::LcidFromLocaleName(c.name), c.lcid) << c.name;
}

// Puts one environment variable back as it was when the scope ends, also after a failed assertion,
// so that later tests in the process see the original value.
class EnvGuard {
public:
    explicit EnvGuard(const char* name) : name_(name) {
        // The text is copied because a later setenv may invalidate getenv's pointer. had_ keeps a
        // variable that was set but empty apart from one that was not set.
        if (const char* v = std::getenv(name)) saved_ = v, had_ = true;
    }
    ~EnvGuard() {
        if (had_) setenv(name_, saved_.c_str(), 1);
        else unsetenv(name_);
    }
    void Set(const char* value) {
        // A null pointer removes the variable, while "" leaves it set and empty; the precedence
        // test needs both states.
        if (value) setenv(name_, value, 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard, as a string literal does.
    const char* name_;
    std::string saved_;
    bool had_ = false;
};

TEST(LanguageTable, SystemLcidPrefersOverrideThenLcAllThenMessagesThenLang) {
    EnvGuard force("KAVRO_LCID"), all("LC_ALL"), messages("LC_MESSAGES"), lang("LANG");
    // All four variables are given a known state first, so the machine's own locale cannot decide
    // the result. They are then set from weakest to strongest with the weaker ones left in place,
    // so each new answer shows that the stronger one wins.
    force.Set(nullptr);
    all.Set(nullptr);
    messages.Set(nullptr);
    lang.Set("fr_CH.UTF-8");
    EXPECT_EQ(shell::SystemLcid(), 4108);
    messages.Set("it_IT.UTF-8");
    EXPECT_EQ(shell::SystemLcid(), 1040);
    all.Set("");  // set but empty counts as unset
    EXPECT_EQ(shell::SystemLcid(), 1040);
    all.Set("zh_HK.UTF-8");
    EXPECT_EQ(shell::SystemLcid(), 3076);
    // The override is read as hexadecimal with 0x (0x0C0A is 3082) and as decimal without it.
    force.Set("0x0C0A");
    EXPECT_EQ(shell::SystemLcid(), 3082);
    force.Set("1049");
    EXPECT_EQ(shell::SystemLcid(), 1049);
}

class LanguageFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = platform::ExeDir();
        platform::SetExeDir(dir_.Dir());
    }
    void TearDown() override {
        // The program folder must be restored before the language is opened again; otherwise the
        // shared language state would be reloaded from the test's temporary folder.
        platform::SetExeDir(saved_);
        shell::OpenLanguage(0);
    }
    testsupport::TempDir dir_;
    std::string saved_;
};

TEST_F(LanguageFileTest, UsableFileIsKeptEvenWithoutOtherSections) {
    dir_.Write("Mapping1031.ini", "[check]\r\n1=1\r\n");
    dir_.Write("Mappingdefault.ini", "[check]\n1=1\n[website]\n1=http://default/\n");
    shell::OpenLanguage(2055);
    EXPECT_EQ(shell::LanguageId, "1031");
    EXPECT_EQ(shell::LanguageIni().FileName(), dir_.Dir() + "Mapping1031.ini");
    EXPECT_EQ(shell::WebAddress1, shell::kDefaultWebAddress);
    EXPECT_EQ(shell::CountdownCloseQuestion(), "CD counter will be closed!");
}

TEST_F(LanguageFileTest, UnusableFileFallsBackToDefault) {
    // The four ways to fail the check: a zero, a value that is no number, no [check] section, and
    // no file at all.
    const char* checks[] = {"[check]\n1=0\n", "[check]\n1=yes\n", "[other]\n1=1\n", nullptr};
    dir_.Write("Mappingdefault.ini",
               "[check]\n1=1\n[website]\n1=http://one.example/\n2=http://two.example/\n"
               "[CDcounterFont]\nCloseHine=Counters stop!\n");
    for (const char* content : checks) {
        SCOPED_TRACE(content ? content : "(no file)");
        // Clears the previous round's file, which the null row depends on. Removing a file that
        // does not exist is no error, so the first round passes too.
        std::filesystem::remove(dir_ / "Mapping1049.ini");
        if (content) dir_.Write("Mapping1049.ini", content);
        shell::OpenLanguage(1049);
        EXPECT_EQ(shell::LanguageId, "default");
        EXPECT_EQ(shell::LanguageIni().FileName(), dir_.Dir() + "Mappingdefault.ini");
        EXPECT_EQ(shell::WebAddress1, "http://one.example/");
        EXPECT_EQ(shell::WebAddress2, "http://two.example/");
        EXPECT_EQ(shell::CountdownCloseQuestion(), "Counters stop!");
    }
}

TEST_F(LanguageFileTest, DefaultLanguageWithUnusableFileKeepsReadingDefaults) {
    // The default file has nothing further to fall back to, so it is read despite its failed
    // check: the second address comes from it, and the first, which it lacks, is built in.
    dir_.Write("Mappingdefault.ini", "[check]\n1=0\n[website]\n2=http://two.example/\n");
    shell::OpenLanguage(1033);
    EXPECT_EQ(shell::LanguageId, "default");
    EXPECT_EQ(shell::LanguageIni().FileName(), dir_.Dir() + "Mappingdefault.ini");
    EXPECT_EQ(shell::WebAddress1, shell::kDefaultWebAddress);
    EXPECT_EQ(shell::WebAddress2, "http://two.example/");
}

TEST_F(LanguageFileTest, NoFilesAtAllGiveBuiltInDefaults) {
    shell::OpenLanguage(1042);
    EXPECT_EQ(shell::LanguageId, "default");
    // With no file to read, ReadString returns the caller's own default, its third argument.
    EXPECT_EQ(shell::LanguageIni().ReadString("title", "1", "MODEL"), "MODEL");
    EXPECT_EQ(shell::WebAddress1, shell::kDefaultWebAddress);
}

}  // namespace
