#pragma once
// The window the pages take turns in, as the home page keeps it: the number
// of the page on screen (the one the tray icon brings back) and the window's
// place, where home shows when a page goes back to it.
#include "pages/contracts/PageRegistry.h"

namespace shell {

class HostWindow {
public:
    virtual ~HostWindow() = default;
    virtual int PageOnScreen() const = 0;
    virtual void SetPageOnScreen(int number) = 0;
    virtual int HostLeft() const = 0;
    virtual int HostTop() const = 0;
    // The place home shows at next, without showing it.
    virtual void MoveHost(int left, int top) = 0;
    // Home shown at (left, top), in place of the page that goes back to it.
    virtual void ShowHome(int left, int top) = 0;
    // A page could not start its device: home shows, and its next click
    // detects the devices again.
    virtual void AskRedetect() = 0;
    // Asked for and not yet run.
    virtual bool RedetectAsked() const = 0;
    // The page on screen shown again (a minimised one too) and the window
    // restored: what the tray icon brings back.
    virtual void ShowPageOnScreen() = 0;
    // Every busy window the pages opened closed: an action that stopped
    // leaves none behind.
    virtual void CloseBusyWindows() = 0;
};

// The window, or null before the home page is made.
inline HostWindow* Host() { return Pages().Made<HostWindow>(); }

}  // namespace shell
