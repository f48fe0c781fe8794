#pragma once
// What the shell asks of every page it shows. A page derives from this next
// to its form and answers under its number from its making to its deletion;
// the shell shows its form, runs its back action, hands it the device that
// home opens it for, and sends it out by its one way out.
//
// A page has one way in and one way out. TakeDevice (and the reading that
// follows it) sets every control and field the page shows from that
// device's model and the page's view table, never from what the last device
// or the last visit left. Leave is the way out that every route takes: the
// page's own CANCEL, back and home, another tab, a device change, a failure.
#include <string>

#include "pages/contracts/ShownPages.h"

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
    // The one way out: ends what the visit opened (an edit, a panel or notice
    // over the page, a recording, a pending load) and hides the page. Also
    // runs on a page that is not on screen (its opener while another page
    // of its device is up), where it only forgets. Sends nothing to the
    // device: an edit not saved is dropped.
    virtual void Leave() {}
    // True while the page holds a panel open that the tray menu must wait for.
    virtual bool HoldsTrayMenu() const { return false; }
};

}  // namespace pages
