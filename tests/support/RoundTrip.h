#pragma once
// A page's one way in and one way out as a test runs them: for each route
// out, the program starts afresh, the page is opened, every view of it is
// changed a little and the route is taken; then the page is opened again at
// once and once more after another device's page. Both times it must show
// what a fresh start shows, its fields too.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/DeviceFailure.h"
#include "support/LayoutCheck.h"
#include "support/PageState.h"

namespace testsupport {

struct RouteOut {
    const char* name;
    std::function<void()> leave;  // from the page's views to home
};

struct PageUnderTest {
    std::function<void()> startAfresh;  // every page made anew, the devices as they are
    std::function<void()> open;         // the page opened from home (or by the first detection) and read
    std::function<void()> visitEveryView;
    std::function<void()> goHome;          // the page's HOME
    std::function<void()> visitOtherPage;  // another device's page opened and left for home
    std::function<vcl::TForm*()> form;
    std::function<std::string()> fields;  // the fields the page shows besides its controls
};

inline void ExpectEveryRouteLeavesThePageAsAFreshStart(const PageUnderTest& page, const std::vector<RouteOut>& routes) {
    for (const RouteOut& route : routes) {
        SCOPED_TRACE(route.name);
        page.startAfresh();
        page.open();
        page.visitEveryView();
        route.leave();
        EXPECT_EQ(PagesShown(), 1);
        EXPECT_TRUE(OnlyHomeShows());

        // Opened again at once (read again only after a failure or a
        // device change) ...
        HomePage->OkClick(nullptr);
        page.open();
        const PageState reopened = StateOf(page.form());
        const std::string reopenedFields = page.fields();
        page.goHome();
        // ... and after another device's page.
        page.visitOtherPage();
        page.open();
        const PageState roundTrip = StateOf(page.form());
        const std::string roundTripFields = page.fields();

        page.startAfresh();
        page.open();
        const PageState fresh = StateOf(page.form());
        EXPECT_EQ(Lines(Differences(fresh, reopened)), "");
        EXPECT_EQ(Lines(Differences(fresh, roundTrip)), "");
        EXPECT_EQ(reopenedFields, page.fields());
        EXPECT_EQ(roundTripFields, page.fields());
    }
}

}  // namespace testsupport
