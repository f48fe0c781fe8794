// The mouse button page's window procedure: the status reports a
// memory-image mouse sends when its own DPI or profile button was used.
#include <QWidget>

#include "mouse/buttons/ButtonPage.h"
#include "mouse/core/MouseDriver.h"
#include "mouse/core/StatusReports.h"
#include "pages/DeviceFailure.h"
#include "pages/contracts/MouseSettingsShowing.h"
#include "platform/hid/Hid.h"
#include "platform/qt/VendorInput.h"

// Both vendor collections the mice send status reports on, received also
// while another program is in front; each report comes to WndProc as WM_INPUT.
void TButtonPage::RegisterStatusReports() {
    std::vector<platform::VendorInput::Usage> usages;
    for (uint16_t usagePage : mouse::StatusUsagePages) usages.emplace_back(usagePage, mouse::StatusUsage);
    platform::VendorInput::Instance().Register(usages, Widget(), [this](const platform::VendorReport& report) {
        Perform(vcl::WM_INPUT, 0, reinterpret_cast<vcl::LPARAM>(&report));
    });
}

void TButtonPage::WndProc(vcl::TMessage& message) {
    if (message.Msg == vcl::WM_INPUT && message.LParam)
        StatusReportArrived(*reinterpret_cast<const platform::VendorReport*>(message.LParam));
    TForm::WndProc(message);
}

void TButtonPage::StatusReportArrived(const platform::VendorReport& report) {
    pages::EndAction(this, FollowStatusReport(report));
}

pages::ActionOutcome TButtonPage::FollowStatusReport(const platform::VendorReport& report) {
    // The report names no mouse: it counts only when it came from a
    // collection of the page's own mouse, so that another mouse's buttons
    // neither switch this page nor write this mouse's stage.
    if (!Driver || !Driver->SentReport(report.deviceName)) return {};
    const std::optional<mouse::MouseStatus> status = mouse::ReadStatusReport(report.bytes);
    if (!status) return {};

    const int s = status->stage;
    MouseSettingsShowing* settings = Settings();
    if (s >= 0 && s != DpiStage) {
        DpiStage = s;
        Driver->StageChangedOnMouse(s);
        if (settings && settings->SettingsShown()) settings->ShowDpiStage(s);
    }

    // The mouse has switched already: nothing is sent for a profile. Its
    // driver says whether the page follows.
    if (status->profile < 0) return {};
    const int p = Driver->ProfileToFollow(status->profile);
    if (p < 0 || p == ActiveProfile) return {};
    if (Visible) {
        if (GridPanel->Visible)
            if (const pages::ActionOutcome back = BackToProfiles(); !back) return back;
        ShowProfileTab(ActiveProfile, false);
        ShowProfileTab(p, true);
        ActiveProfile = p;
        if (const pages::ActionOutcome drawn = DrawProfileButtons(p); !drawn) return drawn;
    }
    if (settings && settings->SettingsShown()) {
        ActiveProfile = p;
        settings->ShowProfileColour(p);
    }
    return {};
}
