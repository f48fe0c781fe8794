// A slot's button as both families keep it, without the page: the default
// the language file gives it, and which cell each grid tab marks for what
// the opened button holds.
#include <gtest/gtest.h>

#include "mouse/core/ButtonEditing.h"
#include "support/TempDir.h"

using namespace mouse;

namespace {

// The memory-image default is per button (the slot layout's) and per
// profile; the command default is per slot, the same on every profile.
constexpr const char* Defaults =
    "[CORVANE Q3-4]\n1=7\n2=166\n"   // slot 1 of page 0
    "[CORVANE Q3-9]\n1=3\n"          // slot 6 of page 1
    "[TORQEN-2]\n3=101\n"            // slot 1 of page 0
    "[DRAVOLK-icon1]\nDefault=12\n"
    "[VESPRIL-icon6]\nDefault=40\n";

MousePageData Page(const char* model, int shownPage, int activeProfile) {
    MousePageData page;
    page.ModelName = model;
    page.ShownButtonPage = shownPage;
    page.ActiveProfile = activeProfile;
    return page;
}

}  // namespace

TEST(SlotDefaults, TheLanguageFileNamesEachFamilysDefaultItsOwnWay) {
    testsupport::TempDir dir;
    const platform::IniFile ini(dir.Write("Mapping.ini", Defaults));
    struct Case {
        const char* what;
        const char* model;
        int shownPage, activeProfile, slot;
        EditTab tab;
        int item;
    } cases[] = {
        {"a function on profile 0", "CORVANE Q3", 0, 0, 1, EditTab::Basic, 7},
        {"a key on profile 1", "CORVANE Q3", 0, 1, 1, EditTab::KeyMapping, 65},
        {"the button of a later page", "CORVANE Q3", 1, 0, 6, EditTab::Basic, 3},
        {"no entry: the button's own number", "CORVANE Q3", 1, 0, 0, EditTab::Basic, 6},
        {"TORQEN's own layout", "TORQEN", 0, 2, 1, EditTab::KeyMapping, 0},
        {"a command slot, any profile", "DRAVOLK", 0, 3, 1, EditTab::Basic, 12},
        {"a command slot of the second page", "VESPRIL", 1, 0, 6, EditTab::Basic, 40},
        {"no entry: the slot's own number", "DRAVOLK", 0, 0, 5, EditTab::Basic, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DefaultChoice got = ButtonDefault(ini, Page(c.model, c.shownPage, c.activeProfile), c.slot);
        EXPECT_EQ(got.tab, c.tab);
        EXPECT_EQ(got.item, c.item);
    }
}

// A record marks only the tab it opened on; a mapping marks functions on
// BASIC, the VESPRIL's keys (after its 50 functions) on KEY MAPPING, and
// keeps the key cell marked before on the other command models.
TEST(SlotDefaults, EachTabMarksTheAssignmentWhereTheFamilyKeepsIt) {
    using T = EditTab;
    struct Case {
        const char* what;
        const char* model;
        T openedOn;
        bool onMacros;
        T tab;
        int assignment;
        bool search, keep;
        int value;
    } cases[] = {
        {"record on its tab", "CORVANE Q3", T::KeyMapping, false, T::KeyMapping, 12, true, false, 12},
        {"record on another tab", "CORVANE Q3", T::Basic, false, T::KeyMapping, 12, false, false, 12},
        {"record macro", "TORQEN", T::Macros, true, T::Macros, 3, true, false, 3},
        {"function mapping", "DRAVOLK", T::Basic, false, T::Basic, 12, true, false, 12},
        {"DRAVOLK key tab", "DRAVOLK", T::Basic, false, T::KeyMapping, 12, false, true, 12 - 50},
        {"VESPRIL function", "VESPRIL", T::Basic, false, T::Basic, 49, true, false, 49},
        {"VESPRIL key on BASIC", "VESPRIL", T::Basic, false, T::Basic, 50, false, false, 50},
        {"VESPRIL key on KEY MAPPING", "VESPRIL", T::Basic, false, T::KeyMapping, 53, true, false, 3},
        {"VESPRIL function on KEY MAPPING", "VESPRIL", T::Basic, false, T::KeyMapping, 49, false, false, -1},
        {"mapped macro on BASIC", "DRAVOLK", T::Macros, true, T::Basic, 3, false, false, 3},
        {"mapped macro on KEY MAPPING", "VESPRIL", T::Macros, true, T::KeyMapping, 53, false, false, 53},
        {"mapped macro", "DRAVOLK", T::Macros, true, T::Macros, 3, true, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SlotOpening opened;
        opened.tab = c.openedOn;
        opened.onMacros = c.onMacros;
        const GridMark mark = MarkOfTab(Page(c.model, 0, 0), c.tab, opened, c.assignment);
        EXPECT_EQ(mark.search, c.search);
        EXPECT_EQ(mark.keep, c.keep);
        EXPECT_EQ(mark.value, c.value);
    }
}
