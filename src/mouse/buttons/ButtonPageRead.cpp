// The mouse button page: reading a mouse's configuration through its driver
// (profile tabs and colours, the buttons and macros of every profile), and
// the page's calls of the shared button and macro routines.
#include <algorithm>

#include "controls/BitmapSlider.h"
#include "mouse/buttons/ButtonPage.h"
#include "mouse/core/MouseDriver.h"
#include "shell/Startup.h"

pages::ActionOutcome TButtonPage::LoadProfileTabs() {
    mouse::MouseDriver* const driver = Driver;
    if (!driver) return {};
    const mouse::AnswerWatch watch;
    const mouse::ProfileState state = driver->ReadProfileState();
    if (const pages::ActionOutcome read = AnsweredSince(watch, ProfilesNotReadText); !read) return read;
    const int count = state.count;
    int active = state.active;
    if (state.stage >= 0) DpiStage = state.stage;
    // The profile tables hold five profiles the page shows; a mouse that
    // reports another one as active shows the first.
    active = mouse::ProfileInRange(active);
    // The first colour that does not come ends the reading.
    auto readColour = [&](int p) {
        int r = 0, g = 0, b = 0;
        driver->ReadProfileColour(p, r, g, b);
        mouse::Struct_Profile& profile = Profiles[size_t(p)];
        profile.Red = uint8_t(r);
        profile.Green = uint8_t(g);
        profile.Blue = uint8_t(b);
        return AnsweredSince(watch, ProfilesNotReadText);
    };
    const std::string folder = platform::ExeDir() + "Device\\" + ModelName;
    for (int p = 0; p < std::min(count, mouse::MaxProfiles); ++p) {
        if (const pages::ActionOutcome read = readColour(p); !read) return read;
        const mouse::Struct_Profile& profile = Profiles[size_t(p)];
        if (p < mouse::ImageProfileCount)
            ProfileTab(p)->Picture->LoadFromFile(
                folder + mouse::ProfileTabPicture(profile.Red, profile.Green, profile.Blue, false));
    }
    if (const pages::ActionOutcome read = readColour(active); !read) return read;
    const mouse::Struct_Profile& lit = Profiles[size_t(active)];
    ProfileTab(active)->Picture->LoadFromFile(folder + mouse::ProfileTabPicture(lit.Red, lit.Green, lit.Blue, true));
    ActiveProfile = active;
    return AnsweredSince(watch, ProfilesNotReadText);
}

pages::ActionOutcome TButtonPage::ReadMouseConfiguration() {
    const mouse::AnswerWatch watch;
    if (const pages::ActionOutcome tabs = LoadProfileTabs(); !tabs) return tabs;
    Driver->ReadButtons(*this, shell::LanguageIni());
    // The XY sliders run over the mouse's resolution steps.
    const int steps = Driver->ResolutionSteps();
    XSlider->SetRange(0, std::max(steps - 1, 0), true);
    YSlider->SetRange(0, std::max(steps - 1, 0), true);
    return AnsweredSince(watch, NotReadText);
}

pages::ActionOutcome TButtonPage::Stopped(const std::string& notDone, const mouse::DeviceOutcome& why) const {
    return pages::ActionOutcome::Stopped(ModelName, notDone, why);
}

pages::ActionOutcome TButtonPage::AnsweredSince(const mouse::AnswerWatch& watch, const std::string& notDone) const {
    const mouse::DeviceOutcome answered = watch.Outcome();
    return answered ? pages::ActionOutcome() : Stopped(notDone, answered);
}
