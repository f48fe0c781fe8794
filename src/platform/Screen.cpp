/*
 * Keeps one program-wide current screen as a pointer it does not own, so an installed screen must
 * outlive its installation.
 */
#include "platform/Screen.h"

namespace platform {

namespace {
FixedScreen& EmptyScreen() {
    static FixedScreen screen;
    return screen;
}
ScreenInfo* installed = nullptr;
}  // namespace

ScreenInfo& Screen() { return installed ? *installed : EmptyScreen(); }

ScreenInfo* InstallScreen(ScreenInfo* screen) {
    ScreenInfo* previous = installed;
    installed = screen;
    return previous;
}

}  // namespace platform
