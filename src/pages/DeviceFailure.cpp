#include "pages/DeviceFailure.h"

#include "pages/Pages.h"
#include "shell/app/BusyIndicator.h"

namespace pages {

std::string NoAnswerText(const std::string& device, const std::string& notDone) {
    const std::string first = "The " + (device.empty() ? std::string("device") : device) + " did not answer.";
    return notDone.empty() ? first : first + " " + notDone;
}

namespace {

// The home page in place of every device page; each reads its device again
// when it is next opened.
void LeaveForHome(vcl::TForm* page) {
    if (!HomePage) return;
    vcl::TForm* const pages[] = {MouseMacroEditor,    ButtonPage,         MouseIconPicker,
                                 MouseSettingsPage,   FlashSettingsPage,  FlashKeyPage,
                                 KeyboardMacroEditor, KeyboardIconPicker, HoltekKeyPage};
    bool shown = false;
    for (vcl::TForm* p : pages) shown = shown || (p && p->Visible);
    // The device-change rule went home (or to the notification area) while
    // the message was up: it has the last word.
    if (!shown) return;
    for (vcl::TForm* p : pages)
        if (p && p->Visible) p->Hide();
    if (ButtonPage) ButtonPage->Loaded = 0;
    if (MouseSettingsPage) MouseSettingsPage->Loaded = 0;
    if (FlashKeyPage) FlashKeyPage->Loaded = false;
    if (HoltekKeyPage) HoltekKeyPage->Loaded = false;
    if (page) {
        HomePage->Left = page->Left;
        HomePage->Top = page->Top;
    }
    HomePage->Show();
}

}  // namespace

void DeviceDidNotAnswer(vcl::TForm* page, const std::string& device, const std::string& notDone) {
    shell::BusyIndicator::CloseAll();
    vcl::MessageBox(page, NoAnswerText(device, notDone), NoAnswerCaption, vcl::MB_OK);
    LeaveForHome(page);
}

}  // namespace pages
