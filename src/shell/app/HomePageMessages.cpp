// The home page's window procedure: the keyboards' profile and lock
// reports, the restore requests of a second start, and device arrivals and
// removals with their debounce.
#include <QWidget>

#include "device/DeviceNumbers.h"
#include "device/FlashKeyboardLink.h"
#include "home/DeviceChanges.h"
#include "home/KeyboardReports.h"
#include "pages/contracts/FlashKeyProfileReports.h"
#include "pages/contracts/FlashSettingsReports.h"
#include "pages/contracts/HoltekProfileReports.h"
#include "pages/contracts/TrayRestoring.h"
#include "platform/qt/VendorInput.h"
#include "pages/contracts/PageRegistry.h"
#include "shell/Startup.h"
#include "shell/app/HomePage.h"
#include "pages/contracts/PageForms.h"
#include "shell/app/SingleInstance.h"

namespace {

// The device-change events of a USB device interface.
constexpr vcl::WPARAM DBT_DEVICEARRIVAL = 0x8000;
constexpr vcl::WPARAM DBT_DEVICEREMOVECOMPLETE = 0x8004;
// Reports this long are not the keyboards'.
constexpr size_t MaxVendorReport = 1000;

}  // namespace

// The keyboards' vendor collection, usage page 0xFF01 usage 1, with their
// reports coming to this window also while another program is in front.
void THomePage::RegisterRawInput() {
    platform::VendorInput::Instance().Register(0xFF01, 1, Widget(),
                                               [this](const platform::VendorReport& r) { VendorReportArrived(r); });
}

void THomePage::VendorReportArrived(const platform::VendorReport& report) {
    Perform(vcl::WM_INPUT, 0, reinterpret_cast<vcl::LPARAM>(&report));
}

void THomePage::OnDeviceNotice(const hid::DeviceNotice& notice) {
    const vcl::WPARAM event =
        notice.change == hid::DeviceChange::Arrival ? DBT_DEVICEARRIVAL : DBT_DEVICEREMOVECOMPLETE;
    Perform(vcl::WM_DEVICECHANGE, event, reinterpret_cast<vcl::LPARAM>(&notice));
}

void THomePage::WndProc(vcl::TMessage& message) {
    switch (message.Msg) {
        case vcl::WM_INPUT:
            if (message.LParam) {
                const auto& report = *reinterpret_cast<const platform::VendorReport*>(message.LParam);
                if (!HandleKeyboardReport(report)) return;  // refused by the gate: goes no further
            }
            break;
        case shell::MsgSecondInstance:
            if (!Visible && shell::Tray()) shell::Tray()->RestoreFromTray();
            ++shell::SecondInstanceCount;
            vcl::Application->BringToFront();
            break;
        case shell::MsgRestoreFromTray:
            if (shell::Tray()) shell::Tray()->RestoreFromTray();
            break;
        case vcl::WM_DEVICECHANGE:
            if ((message.WParam == DBT_DEVICEARRIVAL || message.WParam == DBT_DEVICEREMOVECOMPLETE) &&
                message.LParam) {
                const auto& notice = *reinterpret_cast<const hid::DeviceNotice*>(message.LParam);
                if (home::ChangeConcernsSupportedDevice(notice.name, device::Numbers())) {
                    ++DeviceChangeCount;
                    if (!DeviceChangeTimer->Enabled) DeviceChangeTimer->Enabled = true;
                }
            }
            break;
        default:
            break;
    }
    TForm::WndProc(message);
}

// Returns false when the selected-keyboard gate refuses the report.
bool THomePage::HandleKeyboardReport(const platform::VendorReport& report) {
    const std::vector<uint8_t>& b = report.bytes;
    if (b.size() >= MaxVendorReport) return true;

    const std::string selected =
        SelectedDevice >= 0 && SelectedDevice < home::MaxDevices ? Devices[SelectedDevice].ModelName : std::string();
    // The key page's keyboard; a key page not made yet would start on the
    // first slot.
    auto* keys = shell::Pages().Made<pages::FlashKeyProfileReports>();
    auto* settings = shell::Pages().Made<pages::FlashSettingsReports>();
    auto* holtek = shell::Pages().Made<pages::HoltekProfileReports>();
    const int slot = keys ? keys->KeyboardSlot() : 0;
    std::string product;
    if (KeyboardDevice && slot >= 0 && slot < device::KeyboardSlotCount) product = KeyboardDevice->Slots[slot].Product;
    const device::DeviceNumbers& numbers = device::Numbers();
    if (!home::GateAccepts(selected, KeyboardDevice != nullptr, product, report.deviceName, numbers)) return false;

    const home::ReportAction action =
        home::InterpretReport(b.data(), b.size(), home::SourceOf(report.deviceName, numbers), keys != nullptr,
                              holtek != nullptr);
    const int p = action.profile;
    switch (action.rule) {
        case home::ReportRule::State:
            if (p >= 0) {
                keys->TakeProfile(p, shell::OnScreen(shell::page::FlashKeys) != nullptr);
                if (settings) settings->TakeProfile(p, keys->KeyboardModel());
            }
            if (settings && action.lock == home::LockChange::Unlock) settings->TakeLock(false);
            if (settings && action.lock == home::LockChange::Lock) settings->TakeLock(true);
            break;
        case home::ReportRule::Profile:
            if (settings) settings->TakeProfile(p, keys->KeyboardModel());
            keys->TakeProfile(p, true);
            break;
        case home::ReportRule::HoltekProfile: {
            pages::ShownPage* holtekPage = shell::ShownPages().Made(shell::page::HoltekKeys);
            bool apply = true;
            if (!shell::OnScreen(shell::page::HoltekKeys)) {
                if (pages::ShownPage* editor = shell::OnScreen(shell::page::KeyboardMacros)) editor->GoBack(this);
                apply = holtek->PickerOpen();
            }
            if (!apply) break;
            if (holtek->PickerOpen() && holtekPage) holtekPage->GoBack(this);
            holtek->TakeProfile(p);
            break;
        }
        case home::ReportRule::Ignored:
        case home::ReportRule::Nothing:
            break;
    }
    return true;
}

void THomePage::DeviceChangeTick(vcl::TObject*) {
    // A message box or file dialog on screen belongs to a page action that
    // still runs: the change waits for its answer, so the box is never
    // taken away and the action never finds its devices replaced under it.
    if (vcl::DialogOpen()) return;
    if (!home::DebounceTick(DeviceChangeCount, LastChangeCount, StableTicks)) return;
    DeviceChangeTimer->Enabled = false;
    if (!Visible) {
        // The home page becomes the page to come back to. Where the desktop
        // has a notification area the program goes there; without one nothing
        // could bring it back, so the home page takes the window's place
        // (minimised, if the window was).
        const bool toTray = vcl::TTrayIcon::Available();
        if (!toTray) Show();
        using namespace shell::page;
        shell::LeaveShownPages({MouseSettings, MouseIcons, MouseMacros, MouseButtons, HoltekKeys, FlashKeys,
                               KeyboardMacros, KeyboardIcons, FlashSettings});
        CurrentPage = 7;
    }
    RedetectDevices();
}
