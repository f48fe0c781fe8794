// The mouse settings page: report rate, handedness and wheel.
#include <memory>
#include <optional>

#include "controls/BitmapSlider.h"
#include "mouse/core/MouseDriver.h"
#include "mouse/core/SettingsRules.h"
#include "mouse/settings/MouseSettingsPage.h"
#include "pages/DeviceFailure.h"
#include "platform/UserSettings.h"
#include "shell/Startup.h"
#include "shell/app/Companion.h"

namespace {

std::string ButtonHint(const char* key, const char* fallback) {
    return shell::LanguageIni().ReadString("ButtonHint", key, fallback);
}

}  // namespace

// ---- report rate ----

void TMouseSettingsPage::ReportRateTileClick(vcl::TObject*) {
    if (IdConnectNotice->Visible) return;
    // 1.
    OpenSubPage(ModelFolder() + "report.PNG", 620, 675);
    // 2.
    ShowView(RateView);
    // 4., 5. (the slider's handler shows the rate of its position again)
    ReportRateValue->Caption = mouse::RateText(ReportDivisor);
    PageType = 4;
    // 3. the slider keeps 1..8, so a divisor of 0 becomes 1; its handler
    // sends the rate again, the click's last step.
    ReportRateSlider->SetValue(mouse::RatePosition(ReportDivisor));
}

void TMouseSettingsPage::ReportRateSliderChange(vcl::TObject*) {
    const int position = ReportRateSlider->GetValue();
    ReportDivisor = mouse::RateDivisor(position);
    ReportRateValue->Caption = mouse::RateText(ReportDivisor);
    mouse::MouseDriver* driver = Driver();
    if (ReportRateSlider->Dragging || !driver) return;
    if (const mouse::DeviceOutcome set = driver->SetReportRate(ReportDivisor); !set)
        pages::EndAction(this, Stopped("The report rate was not changed.", set));
}

// ---- handedness (tile 5 of command models without a display) ----

pages::ActionOutcome TMouseSettingsPage::ToggleHandedness() {
    mouse::MouseDriver* driver = Driver();
    if (!driver) return {};
    constexpr const char* notChanged = "The hand was not changed.";
    const mouse::AnswerWatch watch;
    const std::optional<int> hand = driver->ReadHandedness();
    const int left = hand == 0 ? 1 : 0;
    if (const pages::ActionOutcome read = AnsweredSince(watch, notChanged); !read) return read;
    if (!hand) return Stopped(notChanged);
    if (const mouse::DeviceOutcome set = driver->SetHandedness(left); !set) return Stopped(notChanged, set);
    if (Buttons()) Model().LeftHanded = left;
    ShowHandedness(left);
    return {};
}

// ---- wheel ----

void TMouseSettingsPage::WheelTileClick(vcl::TObject*) {
    if (IdConnectNotice->Visible) return;
    // 1.
    OpenSubPage(ModelFolder() + "scrollingbk.PNG", 620, 675);
    ShowView(WheelView);
    // 2. SideScrollPrompt and SideScrollValue keep their places.
    // 3. the side-scroll speed goes to the companion again, on every model
    SideScrollSpeed = platform::SideScrollSpeed();
    SideScrollSlider->SetValue(SideScrollSpeed);
    // 4.
    if (mouse::FamilyOf(ModelName) == mouse::CommandFamily) {
        // The light takes the places of the side-scroll controls, which this
        // model does not show: at the head light's places it would cover the
        // wheel-lines slider.
        WheelLightSlider->SetGeometry(87, 600, 445, 12, 87, 600, 29, 12, true, vcl::clFuchsia, false);
        mouse::MouseDriver* driver = Driver();
        const mouse::AnswerWatch watch;
        const int level = driver ? driver->ReadLightLevel() : 0;
        // The slider shows no level the mouse did not give.
        if (!pages::EndAction(this, AnsweredSince(watch, SettingsNotReadText))) return;
        LightRefreshing = 1;
        WheelLightSlider->SetValue(level);
        LightRefreshing = 0;
        LightSliderCaption->SetBounds(87, 570, LightSliderCaption->Width, LightSliderCaption->Height);
        LightSliderCaption->Caption = ButtonHint("WheelB", "Wheel Brightness");
    }
    // 5.
    SideScrollPrompt->Caption = ButtonHint("Roll1", "Push the wheel sideways to scroll sideways");
    SideScrollValue->Caption =
        std::to_string(SideScrollSlider->GetValue()) + " " + ButtonHint("Line1", "characters at a time");
    // 6.
    WheelPrompt->Caption = ButtonHint("Roll", "Roll the wheel one notch to scroll");
    // 7.
    WheelScrollLines = platform::WheelScrollLines();
    WheelLinesSlider->SetValue(WheelScrollLines);
    // 8.
    PageType = 3;
}

void TMouseSettingsPage::WheelLinesSliderChange(vcl::TObject*) {
    // Only shown: SAVE applies the lines.
    WheelLinesValue->Caption =
        std::to_string(WheelLinesSlider->GetValue()) + " " + ButtonHint("Line", "lines at a time");
}

void TMouseSettingsPage::SideScrollSliderChange(vcl::TObject*) {
    const int speed = SideScrollSlider->GetValue();
    SideScrollValue->Caption = std::to_string(speed) + " " + ButtonHint("Line1", "characters at a time");
    // A missing companion or one that does not start goes unnoticed.
    if (!SideScrollSlider->Dragging) shell::StartCompanion("Nudgex", {"/speed=" + std::to_string(speed)});
}

void TMouseSettingsPage::WheelLightSliderChange(vcl::TObject*) {
    mouse::MouseDriver* driver = Driver();
    if (LightRefreshing || WheelLightSlider->Dragging || !driver) return;
    const int level = WheelLightSlider->GetValue();
    if (const mouse::DeviceOutcome set = driver->SetLightLevel(level); !set)
        pages::EndAction(this, Stopped("The light was not changed.", set));
}
