#pragma once
// What the shell asks of every page it shows. A page derives from this next
// to its form and answers under its number from its making to its deletion;
// the shell shows and hides its form, runs its back action, and hands it the
// device that home opens it for.
#include <string>

#include "shell/ShownPages.h"

namespace vcl {
class TObject;
}

namespace pages {

class ShownPage {
public:
    // `number`: the number the window keeps while this page is on screen.
    explicit ShownPage(int number) { shell::ShownPages().Offer(number, this); }
    virtual ~ShownPage() { shell::ShownPages().Withdraw(this); }
    ShownPage(const ShownPage&) = delete;
    ShownPage& operator=(const ShownPage&) = delete;

    // The page's back action, as the mouse's back button runs it.
    virtual void GoBack(vcl::TObject* sender) = 0;
    // False while the page is on screen but its back action has nothing to
    // close (the back button passes it by).
    virtual bool HasBack() const { return true; }
    // Home opens the page for the device in `slot` named `model`.
    virtual void TakeDevice(int /*slot*/, const std::string& /*model*/) {}
    // Whether the page has read its device; StartReading reads it.
    virtual bool HasRead() const { return true; }
    virtual void StartReading() {}
    // The device is read again when the page is next opened.
    virtual void ReadAgain() {}
    // The device links the page took belong to a detection being replaced.
    virtual void DropDevice() {}
    // True while the page holds a panel open that the tray menu must wait for.
    virtual bool HoldsTrayMenu() const { return false; }
};

}  // namespace pages
