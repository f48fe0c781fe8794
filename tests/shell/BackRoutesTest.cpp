// The order of the back-button rows: each row is tested when its turn comes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "shell/app/BackButtonRouting.h"

namespace {

// Pages as plain visibility flags; each row's action may show or hide others.
struct Desk {
    // A page not named in a case is entered as false on its first lookup, so it counts as hidden.
    std::map<std::string, bool> visible;
    // For a page whose row runs, the flags to set afterwards, its own included. A page without an
    // entry changes nothing and stays visible.
    std::map<std::string, std::vector<std::pair<std::string, bool>>> effects;
    // Pages in the order their actions ran, which is what a case compares.
    std::vector<std::string> ran;

    // The routes hold a pointer to this Desk and read its flags only when called, so the Desk must
    // outlive them and stay where it is.
    std::vector<shell::BackRoute> Routes(const std::vector<std::string>& order) {
        std::vector<shell::BackRoute> routes;
        for (const std::string& page : order)
            routes.push_back({"", [this, page] { return visible[page]; },
                              [this, page](vcl::TObject*) {
                                  ran.push_back(page);
                                  for (auto& [other, shown] : effects[page]) visible[other] = shown;
                              }});
        return routes;
    }
};

// Position decides the outcome: a row can still affect those after it in the same pass, but not
// those before it.
const std::vector<std::string> kOrder = {"ButtonPage", "MouseSettingsPage", "MouseMacroEditor",
                                         "MouseIconPicker", "HoltekKeyPage", "KeyboardMacroEditor",
                                         "KeyboardIconPicker", "FlashKeyPage", "FlashSettingsPage"};

struct RouteCase {
    const char* what;
    std::vector<std::string> visible;
    std::map<std::string, std::vector<std::pair<std::string, bool>>> effects;
    std::vector<std::string> ran;
};

// In the third case FlashSettingsPage, the last row, shows MouseSettingsPage, the second. That row
// has had its turn, so ran holds one name. In the second case HoltekKeyPage comes after ButtonPage
// and therefore still runs.
TEST(BackRoutes, EachRowIsTestedAtItsTurn) {
    const RouteCase cases[] = {
        {"editor and its icon picker in one pass",
         {"MouseMacroEditor", "MouseIconPicker"},
         {{"MouseMacroEditor", {{"MouseMacroEditor", false}}}},
         {"MouseMacroEditor", "MouseIconPicker"}},
        {"a page shown by an earlier row runs later in the pass",
         {"ButtonPage"},
         {{"ButtonPage", {{"ButtonPage", false}, {"HoltekKeyPage", true}}}},
         {"ButtonPage", "HoltekKeyPage"}},
        {"a page shown by a later row waits for the next release",
         {"FlashSettingsPage"},
         {{"FlashSettingsPage", {{"MouseSettingsPage", true}}}},
         {"FlashSettingsPage"}},
        {"a page hidden by an earlier row is skipped",
         {"MouseSettingsPage", "KeyboardIconPicker"},
         {{"MouseSettingsPage", {{"KeyboardIconPicker", false}}}},
         {"MouseSettingsPage"}},
        {"nothing visible", {}, {}, {}},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new Desk for each case, so flags and recorded runs do not carry over.
        Desk desk;
        for (const auto& p : c.visible) desk.visible[p] = true;
        desk.effects = c.effects;
        shell::RunBackRoutes(desk.Routes(kOrder), nullptr);
        EXPECT_EQ(desk.ran, c.ran);
    }
}

}  // namespace
