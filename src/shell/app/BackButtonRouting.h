#pragma once
// The fourth mouse button as a "back" key for the whole program: its
// release alone calls the back action of every page on screen, in a fixed
// order. Whichever window holds the raw input (the main window, or the
// macro editor opened last) runs it.
#include <functional>
#include <vector>

#include "platform/input/RawInput.h"
#include "platform/vcl/Types.h"

namespace shell {

struct BackRoute {
    const char* name;
    // Tested when the row's turn comes: the page exists and is visible (and
    // any extra condition of the row holds).
    std::function<bool()> applies;
    std::function<void(vcl::TObject* sender)> run;
};

// True for a mouse record whose whole button word is the fourth button's
// release (no other transition, no wheel data).
bool IsBackButtonRelease(const input::RawInputRecord& record);

// Runs the rows in order, testing each row when its turn comes, so a page
// that an earlier row showed gets its own back action in the same pass.
void RunBackRoutes(const std::vector<BackRoute>& routes, vcl::TObject* sender);

// The program's rows: mouse button page, mouse settings, mouse macro
// editor, its icon picker, holtek keyboard page, keyboard macro editor, its
// icon picker, keyboard key page (with its function picker open), keyboard
// settings page (with its sub-page open).
const std::vector<BackRoute>& BackRoutes();

void BackButtonRouting(vcl::TObject* sender);

// The routing step of a WM_INPUT: runs BackButtonRouting for a back-button
// release; true when it did.
bool RouteBackButton(const input::RawInputRecord& record, vcl::TObject* sender);

}  // namespace shell
