// The mouse button page: SAVE and DEFAULT of the edit page, and the reset of
// the active profile ("Default").
#include "mouse/buttons/ButtonPage.h"
#include "mouse/core/MouseDriver.h"
#include "pages/DeviceFailure.h"
#include "pages/contracts/HostWindow.h"
#include "platform/Clock.h"
#include "shell/Startup.h"
#include "shell/app/BusyIndicator.h"

void TButtonPage::SaveClick(vcl::TObject*) { pages::EndAction(this, SaveChoice()); }

pages::ActionOutcome TButtonPage::SaveChoice() {
    // Only a button the user opened is written (a grid's double click
    // arrives here also on the macro list).
    if (View != EditView) return {};
    if (ParameterPanel->Visible && InformationText->Visible) ShowParameterPanel(false);
    if (ParameterPanel->Visible) return {};
    EditPageOpen = 0;
    bool unchanged = false;
    bool resend = false;
    switch (EditMode) {
        case 0: unchanged = SelectedFunction == -1 || SelectedFunction == OpeningFunction; break;
        case 1:
            if (SelectedMacro == -1 || SelectedMacro == OpeningMacro) {
                unchanged = resend = true;
            } else if (SelectedMacro >= mouse::MaxMacroSlots || Macros[size_t(SelectedMacro)].Name.empty()) {
                // An empty macro slot is no choice.
                unchanged = true;
            }
            break;
        default: unchanged = resend = SelectedKey == -1 || SelectedKey == OpeningKey; break;
    }
    if (unchanged) {
        // Back on the profiles as CANCEL leaves them: the edit page's tab is
        // no longer on screen.
        ShowBreadcrumb("");
        ShowView(ProfileView);
        return resend ? ResendActiveProfile() : pages::ActionOutcome();
    }
    // A store the mouse did not take is told over the edit page as it was.
    const std::string editing = Breadcrumb->Caption();
    ShowBreadcrumb("");
    if (const pages::ActionOutcome stored = ApplyChoiceToSlot(EditSlot); !stored) {
        Breadcrumb->Caption = editing;
        return stored;
    }
    ShowBreadcrumb(SlotCaption);
    ShowView(ProfileView);
    return {};
}

void TButtonPage::DefaultClick(vcl::TObject*) { pages::EndAction(this, SaveDefault()); }

pages::ActionOutcome TButtonPage::SaveDefault() {
    if (View != EditView || ParameterPanel->Visible) return {};
    EditPageOpen = 0;
    const qint64 busy = shell::BusyIndicator::Start();
    const mouse::DefaultChoice choice = mouse::ButtonDefault(shell::LanguageIni(), *this, EditSlot);
    EditMode = int(choice.tab);
    if (choice.tab == mouse::EditTab::KeyMapping)
        SelectedKey = choice.item;
    else
        SelectedFunction = choice.item;
    if (const pages::ActionOutcome stored = ApplyChoiceToSlot(EditSlot); !stored) return stored;
    if (busy) shell::BusyIndicator::Close(busy);
    ShowBreadcrumb("");
    ShowView(ProfileView);
    return {};
}

void TButtonPage::ProfileDefaultClick(vcl::TObject*) {
    shell::HostWindow* host = shell::Host();
    if (host && (host->HostTop() != Top || host->HostLeft() != Left)) host->MoveHost(Left, Top);
    ProfileResetTimer->Enabled = true;
}

void TButtonPage::ProfileResetTick(vcl::TObject*) {
    ProfileResetTimer->Enabled = false;
    pages::EndAction(this, ResetActiveProfile());
}

pages::ActionOutcome TButtonPage::ResetActiveProfile() {
    const int p = ActiveProfile;
    if (p < 0 || p >= mouse::ImageProfileCount || !Driver) return {};
    qint64 busy = 0;
    // Asked only where the reset rewrites the profile's whole block.
    const auto confirm = [&] {
        if (vcl::MessageBox(this, "Reset this Profile to Default?", ResetWarningText, vcl::MB_YESNO) != vcl::IDYES)
            return false;
        busy = shell::BusyIndicator::Start();
        return true;
    };
    const std::optional<mouse::DeviceOutcome> reset =
        Driver->ResetProfileButtons(*this, p, confirm, [this](int profile) {
            return DrawProfileButtons(profile).WentThrough();
        });
    if (!reset) return {};
    if (!*reset) return Stopped(ProfileNotResetText, *reset);
    if (busy) shell::BusyIndicator::Close(busy);
    return {};
}
