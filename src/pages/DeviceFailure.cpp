#include "pages/DeviceFailure.h"

#include "pages/contracts/HostWindow.h"
#include "pages/contracts/PageForms.h"

namespace pages {

namespace {

std::string FailureText(const std::string& device, const char* what, const std::string& notDone) {
    const std::string first = "The " + (device.empty() ? std::string("device") : device) + what;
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

std::string NoAnswerText(const std::string& device, const std::string& notDone) {
    return FailureText(device, " did not answer.", notDone);
}

std::string RefusedText(const std::string& device, const std::string& notDone) {
    return FailureText(device, " did not take what was sent.", notDone);
}

bool EndAction(vcl::TForm* page, const ActionOutcome& outcome) {
    if (outcome) return true;
    if (outcome.Refused())
        DeviceRefused(page, outcome.Device(), outcome.NotDone());
    else
        DeviceDidNotAnswer(page, outcome.Device(), outcome.NotDone());
    return false;
}

void DeviceDidNotAnswer(vcl::TForm* page, const std::string& device, const std::string& notDone) {
    TellAndGoHome(page, NoAnswerText(device, notDone));
}

void DeviceRefused(vcl::TForm* page, const std::string& device, const std::string& notDone) {
    TellAndGoHome(page, RefusedText(device, notDone));
}

}  // namespace pages
