// The order of the back-button rows: each row is tested when its turn comes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "shell/app/BackButtonRouting.h"

namespace {

// Pages as plain visibility flags; each row's action may show or hide others.
struct Desk {
    std::map<std::string, bool> visible;
    std::map<std::string, std::vector<std::pair<std::string, bool>>> effects;
    std::vector<std::string> ran;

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

const std::vector<std::string> kOrder = {"Form2", "Form8", "Form1", "Form3", "Form15",
                                         "KBForm2", "KBForm3", "KBForm1", "Form6"};

struct RouteCase {
    const char* what;
    std::vector<std::string> visible;
    std::map<std::string, std::vector<std::pair<std::string, bool>>> effects;
    std::vector<std::string> ran;
};

TEST(BackRoutes, EachRowIsTestedAtItsTurn) {
    const RouteCase cases[] = {
        {"editor and its icon picker in one pass", {"Form1", "Form3"}, {{"Form1", {{"Form1", false}}}},
         {"Form1", "Form3"}},
        {"a page shown by an earlier row runs later in the pass", {"Form2"}, {{"Form2", {{"Form2", false}, {"Form15", true}}}},
         {"Form2", "Form15"}},
        {"a page shown by a later row waits for the next release", {"Form6"}, {{"Form6", {{"Form8", true}}}},
         {"Form6"}},
        {"a page hidden by an earlier row is skipped", {"Form8", "KBForm3"}, {{"Form8", {{"KBForm3", false}}}},
         {"Form8"}},
        {"nothing visible", {}, {}, {}},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.what);
        Desk desk;
        for (const auto& p : c.visible) desk.visible[p] = true;
        desk.effects = c.effects;
        shell::RunBackRoutes(desk.Routes(kOrder), nullptr);
        EXPECT_EQ(desk.ran, c.ran);
    }
}

}  // namespace
