// The Cool Down Counter's rules that need no widget: the fields' key
// filters, the time correction and the upper-casing an Enable applies, the
// keys one counter leaves in the settings file, the trigger button pictures
// and when the mouse's countdown mode is switched.
#include <gtest/gtest.h>

#include <set>

#include "mouse/core/CountdownRules.h"

using namespace mouse::countdown;

TEST(CountdownRules, KeyFilters) {
    struct Case {
        char32_t key;
        bool time, text;
    } cases[] = {
        {'0', true, true},   {'9', true, true},   {Backspace, true, true}, {'a', false, true},
        {'Z', false, true},  {' ', false, true},  {'-', false, false},     {'+', false, false},
        {'!', false, false}, {'.', false, false}, {U'\u00E9', false, false}, {'\r', false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeKeyAllowed(c.key), c.time) << "key " << uint32_t(c.key);
        EXPECT_EQ(TextKeyAllowed(c.key), c.text) << "key " << uint32_t(c.key);
    }
}

TEST(CountdownRules, TheTimeIsHeldToOneTo1800Seconds) {
    struct Case {
        const char* field;
        const char* shown;
        int seconds;
    } cases[] = {
        {"0", "1", 1},          {"", "1", 1},     {"2500", "1800", 1800}, {"1801", "1800", 1800},
        {"1800", "1800", 1800}, {"1", "1", 1},    {"0012", "0012", 12},  {"-5", "1", 1},
        {"12x", "1", 1},  // pasted text that is no number counts as 0
    };
    for (const Case& c : cases) {
        const Time t = CorrectedTime(c.field);
        EXPECT_EQ(t.field, c.shown) << '"' << c.field << '"';
        EXPECT_EQ(t.seconds, c.seconds) << '"' << c.field << '"';
    }
}

TEST(CountdownRules, TheTextIsStoredInUpperCase) {
    EXPECT_EQ(UpperText("times up"), "TIMES UP");
    EXPECT_EQ(UpperText("Go 2 zZ"), "GO 2 ZZ");
    EXPECT_EQ(UpperText(""), "");
}

TEST(CountdownRules, ACounterLeavesItsSevenKeysInOrder) {
    const Stored counter{1, 90, 1, 0, 5, "GO NOW", 10};
    const std::vector<KeyValue> want = {{"2", "1"},          {"CDtime2", "90"},           {"Inverse2", "1"},
                                        {"Flicker2", "0"},   {"ShowLineNumber2", "5"},    {"TimeUPText2", "GO NOW"},
                                        {"Button2", "10"}};
    EXPECT_EQ(CounterKeys(2, counter), want);
    EXPECT_EQ(CounterKeys(0, Stored{}).front(), KeyValue("0", "0"));
    EXPECT_EQ(CounterKeys(0, Stored{}).at(4), KeyValue("ShowLineNumber0", "0"));  // no line chosen
}

TEST(CountdownRules, ButtonPictures) {
    struct Case {
        int button;
        const char* file;
    } cases[] = {{0, "CD_00.png"}, {1, "CD_01.png"}, {9, "CD_09.png"}, {10, "CD_10.png"}, {-1, "CD_00.png"}};
    for (const Case& c : cases) EXPECT_EQ(ButtonPicture(c.button), c.file) << c.button;

    // The chooser offers every button of 1..10 but 3, each once, on its own place of the 3 x 3 grid.
    std::set<int> offered, places;
    for (const ChooserButton& b : ChooserButtons) {
        offered.insert(b.button);
        places.insert(b.row * 3 + b.column);
    }
    EXPECT_EQ(offered, (std::set<int>{1, 2, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(places.size(), 9u);
}

TEST(CountdownRules, TheModeIsSwitchedOnlyWhenItDiffers) {
    struct Case {
        bool anyEnabled;
        int modeOn;
        ModeChange change;
    } cases[] = {
        {true, 0, ModeChange::SwitchOn},   {true, 1, ModeChange::None}, {false, 1, ModeChange::SwitchOff},
        {false, 0, ModeChange::None},      {true, -1, ModeChange::None},  // the mode could not be read
        {false, -1, ModeChange::None},     {true, 2, ModeChange::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.change, CountdownModeChange(c.anyEnabled, c.modeOn)) << c.anyEnabled << "/" << c.modeOn;
}
