#include "shell/app/BackButtonRouting.h"

#include "pages/contracts/PageForms.h"

namespace shell {

namespace {

// The row of the page of `number`: it runs while the page is on screen and
// its back action has something to close.
BackRoute RouteTo(const char* name, int number) {
    return {name, [number] { pages::ShownPage* page = OnScreen(number); return page && page->HasBack(); },
            [number](vcl::TObject* s) {
                if (pages::ShownPage* page = ShownPages().Made(number)) page->GoBack(s);
            }};
}

}  // namespace

bool IsBackButtonRelease(const input::RawInputRecord& record) {
    return record.Type == input::kTypeMouse && record.Mouse.Buttons == input::kButton4Up;
}

void RunBackRoutes(const std::vector<BackRoute>& routes, vcl::TObject* sender) {
    for (const BackRoute& route : routes)
        if (route.applies()) route.run(sender);
}

const std::vector<BackRoute>& BackRoutes() {
    static const std::vector<BackRoute> routes = {
        RouteTo("mouse buttons", page::MouseButtons),
        RouteTo("mouse settings", page::MouseSettings),
        RouteTo("mouse macro editor", page::MouseMacros),
        RouteTo("mouse icon picker", page::MouseIcons),
        RouteTo("holtek keys", page::HoltekKeys),
        RouteTo("keyboard macro editor", page::KeyboardMacros),
        RouteTo("keyboard icon picker", page::KeyboardIcons),
        // with its function picker open
        RouteTo("keyboard keys", page::FlashKeys),
        // with a sub-page open
        RouteTo("keyboard settings", page::FlashSettings),
    };
    return routes;
}

void BackButtonRouting(vcl::TObject* sender) { RunBackRoutes(BackRoutes(), sender); }

bool RouteBackButton(const input::RawInputRecord& record, vcl::TObject* sender) {
    if (!IsBackButtonRelease(record)) return false;
    BackButtonRouting(sender);
    return true;
}

}  // namespace shell
