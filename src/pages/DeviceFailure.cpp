#include "pages/DeviceFailure.h"

#include "pages/contracts/HostWindow.h"
#include "pages/contracts/PageForms.h"

namespace pages {

namespace {

// "The <device> did not answer. <notDone>", or "... did not take what was
// sent. <notDone>" for a device that answered and refused (or answered
// wrongly). An empty notDone leaves the first sentence alone.
std::string FailureText(const std::string& device, bool refused, const std::string& notDone) {
    const std::string first = "The " + (device.empty() ? std::string("device") : device) +
                              (refused ? " did not take what was sent." : " did not answer.");
    return notDone.empty() ? first : first + " " + notDone;
}

// The home page in place of every device page: each takes its way out, and
// reads its device again when it is next opened.
void LeaveForHome(vcl::TForm* page) {
    shell::HostWindow* host = shell::Host();
    if (!host) return;
    using namespace shell::page;
    // The device-change rule went home (or to the notification area) while
    // the message was up: it has the last word.
    if (!shell::LeaveShownPages({MouseMacros, MouseButtons, MouseIcons, MouseSettings, FlashSettings, FlashKeys,
                                KeyboardMacros, KeyboardIcons, HoltekKeys}))
        return;
    for (pages::ShownPage* shown : shell::ShownPages().AllMade()) shown->ReadAgain();
    if (page)
        host->ShowHome(page->Left, page->Top);
    else
        host->ShowHome(host->HostLeft(), host->HostTop());
}

void TellAndGoHome(vcl::TForm* page, const std::string& text) {
    if (shell::HostWindow* host = shell::Host()) host->CloseBusyWindows();
    vcl::MessageBox(page, text, NoAnswerCaption, vcl::MB_OK);
    LeaveForHome(page);
}

}  // namespace

bool EndAction(vcl::TForm* page, const ActionOutcome& outcome) {
    if (outcome) return true;
    TellAndGoHome(page, FailureText(outcome.Device(), outcome.Refused(), outcome.NotDone()));
    return false;
}

void DeviceDidNotAnswer(vcl::TForm* page, const std::string& device, const std::string& notDone) {
    TellAndGoHome(page, FailureText(device, false, notDone));
}

}  // namespace pages
