// The mouse settings page: SAVE (what is not written at once: profile names,
// the wheel lines, the DPI commit; then the mouse stores its settings) and
// DEFAULT (the sub-page on screen back to its defaults).
#include <QApplication>

#include "controls/BitmapSlider.h"
#include "mouse/core/MouseDriver.h"
#include "mouse/core/SettingsRules.h"
#include "mouse/settings/MouseSettingsPage.h"
#include "pages/DeviceFailure.h"
#include "pages/contracts/MouseButtonsShowing.h"
#include "platform/UserSettings.h"
#include "shared/devices/ModelTable.h"
#include "shell/Startup.h"
#include "shell/app/BusyIndicator.h"

namespace {

// Levels on the same scale as the stored palette colours. WriteDefaults passes them as both kept
// and sent.
struct DefaultColour {
    uint8_t r, g, b;
};
// CORVANE Q3's profiles 1..5: blue, red, green, sblue, purple.
constexpr DefaultColour kDefaultColours[5] = {{0, 0, 3}, {3, 0, 0}, {0, 3, 0}, {0, 3, 3}, {1, 0, 3}};

}  // namespace

void TMouseSettingsPage::SaveClick(vcl::TObject*) { pages::EndAction(this, SaveSettings()); }

// Works by PageType, which still names the sub-page after the view has gone back to the tiles. The
// order matters: names, stage and wheel lines first, the store command last, so that it comes
// after the writes it is to keep. A grey button or an open palette makes it do nothing and report
// success.
pages::ActionOutcome TMouseSettingsPage::SaveSettings() {
    // 1.
    if (SaveButton->Font->Color == vcl::clGray || PaletteOpen == 1) return {};
    mouse::MouseDriver* driver = Driver();
    // 2.
    const qint64 busy = shell::BusyIndicator::Start();
    // 3. back to the grid, with nothing of the sub-page left on it; the page
    // type stays for what SAVE writes below
    ShowView(TileView);
    // A divisor of 0 or less gives no rate to show, so the tile keeps its old text.
    if (ReportDivisor > 0) ReportRateTileValue->Caption = mouse::RateText(ReportDivisor);
    // 4.
    if (Buttons())
        if (const pages::ActionOutcome tabs = Buttons()->ShowEnabledProfileTabs(); !tabs) return tabs;
    vcl::TEdit* const edits[5] = {Profile0NameBox, Profile1NameBox, Profile2NameBox, Profile3NameBox, Profile4NameBox};
    // The first write the mouse does not take ends the save there.
    const auto notSaved = [this](const mouse::DeviceOutcome& why) {
        return Stopped("The settings were not saved completely: please save them again.", why);
    };
    // 5., 6.
    std::array<std::string, 5> names;
    // The texts are taken from the fields themselves; leaving the sub-page's view does not clear
    // them.
    for (int p = 0; p < 5; ++p) names[size_t(p)] = edits[p]->Text;
    if (driver) {
        // True only when the profile page was the one being saved and the model has names. The
        // driver is called for the other pages too, and this flag tells it whether the texts were
        // on screen.
        const bool shownNames = PageType == 1 && ModelRow().mouse.profileNames;
        const mouse::MouseDriver::SavedNames saved = driver->SaveProfileNames(Model(), names, shownNames);
        // A negative tileProfile means the tile's colour needs no redraw. This comes before the
        // check of written, so the tile is updated even if the name write then ends the save.
        if (saved.tileProfile >= 0) ShowProfileColour(saved.tileProfile);
        if (!saved.written) return notSaved(saved.written);
    }
    // 7. the wheel lines: kept for the user and applied to the program's windows
    if (PageType == 3) {
        // Both calls are needed: the first keeps the setting for the user, the second changes the
        // running Qt application.
        const int lines = WheelLinesSlider->GetValue();
        platform::SetWheelScrollLines(lines);
        QApplication::setWheelScrollLines(lines);
    }
    // 8.
    if (PageType == 2) {
        // The tile shows the active stage before the commit, so it is already up to date if the
        // commit fails.
        ShowDpiStage(Model().DpiStage);
        if (driver)
            if (const mouse::DeviceOutcome committed = driver->CommitStages(); !committed) return notSaved(committed);
    }
    // 9.
    if (ModelRow().mouse.storesSettings && driver)
        if (const mouse::DeviceOutcome stored = driver->StoreSettings(); !stored) return notSaved(stored);
    // 10.
    PaletteOpen = 0;
    shell::BusyIndicator::Close(busy);
    return {};
}

void TMouseSettingsPage::DefaultClick(vcl::TObject*) { pages::EndAction(this, WriteDefaults()); }

// Resets only the sub-page named by PageType; a type without a case changes nothing and succeeds.
// Some defaults go to the mouse here, while names and wheel lines are only put on the page and
// wait for SAVE.
pages::ActionOutcome TMouseSettingsPage::WriteDefaults() {
    mouse::MouseDriver* driver = Driver();
    // The first write the mouse does not take ends the defaults there.
    constexpr const char* notWrittenText = "The defaults were not written completely.";
    const auto notWritten = [this](const mouse::DeviceOutcome& why) { return Stopped(notWrittenText, why); };
    switch (PageType) {
        case 1: {
            // Only models marked for it get default colours. Each goes into the model and then to
            // the mouse, one profile at a time, so a refusal at the third leaves the first two
            // written.
            if (ModelRow().mouse.defaultProfileColours && Buttons())
                for (int p = 0; p < 5; ++p) {
                    const DefaultColour& c = kDefaultColours[p];
                    Model().Profiles[p].Red = c.r, Model().Profiles[p].Green = c.g,
                    Model().Profiles[p].Blue = c.b;
                    if (const pages::ActionOutcome written =
                            WriteProfileColour(p, {c.r, c.g, c.b}, {c.r, c.g, c.b}, notWrittenText);
                        !written)
                        return written;
                }
            // Drawn from the model for all five profiles, so on a model without default colours
            // the pictures simply show the present ones.
            for (int p = 0; p < 5; ++p) ShowProfileColourPicture(p);
            vcl::TEdit* const edits[5] = {Profile0NameBox, Profile1NameBox, Profile2NameBox, Profile3NameBox,
                                          Profile4NameBox};
            vcl::TImage* const ticks[5] = {Profile0EnableTick, Profile1EnableTick, Profile2EnableTick,
                                           Profile3EnableTick, Profile4EnableTick};
            vcl::TLabel* const enables[5] = {Profile0EnableCaption, Profile1EnableCaption, Profile2EnableCaption,
                                             Profile3EnableCaption, Profile4EnableCaption};
            for (int p = 0; p < 5; ++p) {
                edits[p]->Text = "PROFILE " + std::to_string(p + 1);
                if (Buttons()) Model().Profiles[p].Name = edits[p]->Text;  // the mouse gets them with SAVE
            }
            for (int p = 0; p < 5; ++p) {
                Model().ProfileEnabled[p] = 1;
                enables[p]->Caption = EnableText;
            }
            // The enables are sent after the model and captions are set but before the ticks are
            // drawn, so the ticks appear only when the mouse took the change.
            if (driver)
                if (const mouse::DeviceOutcome enabled = driver->EnableEveryProfile(); !enabled)
                    return notWritten(enabled);
            for (int p = 0; p < 5; ++p) ticks[p]->Picture->LoadFromFile(platform::ExeDir() + "Device\\" + "hook.png");
            ShowView(View);
            if (Buttons()) return Buttons()->ShowEnabledProfileTabs();
            break;
        }
        case 2: {
            platform::IniFile& texts = shell::LanguageIni();
            const std::string section = ModelName + "-DPIdefault";
            // The step comes from the model's own section, with 200 when the key is absent. The
            // line below also replaces a result of 0 or less by 200, so a usable step reaches the
            // slider range and the stage values.
            const int step = mouse::StageStepOf(ModelName, texts.ReadInteger(section, "step", 200));
            const int used = step > 0 ? step : 200;
            vcl::TImage* const locks[4] = {Stage0Lock, Stage1Lock, Stage2Lock, Stage3Lock};
            // The sliders take the range of the new step, so the values fit.
            if (const int top = mouse::DpiSliderTop(DpiMaximum, used); top >= 1)
                for (auto& pair : DpiSliders)
                    for (vcl::TBitmapSlider* s : pair) s->SetRange(1, top, true);
            for (int k = 0; k < 4; ++k) {
                // A missing entry counts as 1800. The value is worked out with the same step that
                // set the slider range above.
                const int value = mouse::DefaultStageValue(texts.ReadInteger(section, std::to_string(k), 1800), used);
                // One value fills both halves of the stage, and the two sliders and the lock below
                // follow suit: after DEFAULT a stage's pair is equal and locked.
                DpiStages[k] = {value, value, used};
                if (driver)
                    if (const mouse::DeviceOutcome written = driver->WriteStageDpi(k, value, value); !written)
                        return notWritten(written);
                // Raised while the code moves the sliders, so the moves can be told from the
                // user's; the stage was already written above.
                DpiRefreshing = 1;
                DpiSliders[k][0]->SetValue(value);
                DpiSliders[k][1]->SetValue(value);
                locks[k]->Picture->LoadFromFile(platform::ExeDir() + "Device\\lock.bmp");
                DpiLocked[k] = 1;
                DpiRefreshing = 0;
                // Writing a stage and applying it are separate driver calls. Only the stage in use
                // is applied, so the pointer speed changes at once without selecting another
                // stage.
                if (k == Model().DpiStage && driver)
                    if (const mouse::DeviceOutcome applied = driver->ApplyStageDpi(k, value, value); !applied)
                        return notWritten(applied);
            }
            ShowView(View);
            SubPageBackground->Repaint();
            // The commit comes once, after all four stages are written; a failed stage write
            // returns earlier and never reaches it.
            if (driver)
                if (const mouse::DeviceOutcome committed = driver->CommitStages(); !committed)
                    return notWritten(committed);
            break;
        }
        case 3: WheelLinesSlider->SetValue(3); break;  // applied by SAVE
        case 4: ReportRateSlider->SetValue(7); break;  // 500 Hz, written at once by the slider's handler
        case 6:  // the head light page: its brightest level
            if (driver)
                if (const mouse::DeviceOutcome lit = driver->SetLightLevel(15); !lit) return notWritten(lit);
            // The driver has already been given 15, so this move only shows it. Without a driver
            // the slider still goes to 15.
            LightRefreshing = 1;
            WheelLightSlider->SetValue(15);
            LightRefreshing = 0;
            break;
        default: break;
    }
    return {};
}
