// The mouse settings page: the deferred first read of the mouse and the three
// refreshes of tiles 1, 2 and 5 that the page and the button page call.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "home/HomeTables.h"
#include "mouse/core/MouseDriver.h"
#include "mouse/core/SettingsRules.h"
#include "mouse/settings/MouseSettingsPage.h"
#include "mouse/settings/MouseSettingsPageParts.h"
#include "pages/DeviceFailure.h"
#include "pages/contracts/DetectedDevices.h"
#include "shared/devices/ModelTable.h"
#include "shell/Startup.h"
#include "shell/app/BusyIndicator.h"

// Reads the mouse on a one-shot timer tick and turns the answers into pictures, captions and page
// fields. ReadSettings runs LoadSettingsPage, sets Loaded only when that succeeded, and its
// outcome goes to pages::EndAction. The order inside LoadSettingsPage matters: the model name must
// be known before pictures and texts are picked, and the resolution stages before tile 2 is drawn.
// ShowStageTile, ShowDpiStage and ShowHandedness redraw their tiles from the page's fields,
// Model() and their argument, so a later change needs no new reading.
void TMouseSettingsPage::LoadTick(vcl::TObject*) { pages::EndAction(this, ReadSettings()); }

pages::ActionOutcome TMouseSettingsPage::ReadSettings() {
    const qint64 busy = shell::BusyIndicator::Start();
    // The timer would otherwise tick again and repeat the whole reading.
    LoadTimer->Enabled = false;
    if (const pages::ActionOutcome read = LoadSettingsPage(); !read) {
        // A page of values the mouse did not give would write them back.
        Loaded = 0;
        return read;
    }
    // A newly read mouse starts on the tile grid laid out for its family.
    ShowOpeningView();
    Loaded = 1;
    // Needs the ModelName that LoadSettingsPage has just set: a model named M1 takes
    // Device\M1b.png.
    MouseBanner->Picture->LoadFromFile(platform::ExeDir() + "Device" + "\\" + ModelName + "b.png");
    shell::BusyIndicator::Close(busy);
    return {};
}

// Works through the numbered steps and returns at the first check that finds an answer missing, so
// the tiles of later steps keep what they showed. With no driver the device reads are skipped,
// while common pictures and names are still set.
pages::ActionOutcome TMouseSettingsPage::LoadSettingsPage() {
    using mouse::TextKey;
    // Every read must come: the first that did not ends the reading.
    const mouse::AnswerWatch watch;
    mouse::MouseDriver* driver = Driver();
    // 1. the mouse and its model
    if (Buttons()) Model().Driver = driver;
    // The slot is checked against the table's size before it is used as an index. When it does not
    // fit, ModelName keeps its former value.
    if (shell::Detected() && DeviceSlot >= 0 && DeviceSlot < home::MaxDevices)
        ModelName = shell::Detected()->ModelAt(DeviceSlot);
    const bool memoryImage = MemoryImage();
    platform::IniFile& texts = shell::LanguageIni();
    LogoRead = 0;  // the logo editor reads this mouse's logo at its next opening

    // 2.
    ModelCaption->Caption = ModelName;

    // 3. tiles common to all models
    LoadTilePicture(ProfileTile, 0, "Picture", "macro.png");
    // The index passed here counts from 0 while the tiles are numbered from 1, so Tile5 goes with
    // index 4 and tile 8 with index 7.
    LoadTilePicture(WheelTile, 2, "Picture", "wheel.bmp");
    LoadTilePicture(ReportRateTile, 3, "Picture", "rate.bmp");

    // 4. tiles 5 and 6
    const TextKey picture6 = mouse::Tile6Picture(ModelName), name6 = mouse::Tile6Name(ModelName);
    // Tile6 is blanked in this branch too, but the lines right after it load its real picture. The
    // cool down and ID connect tiles stay blank unless step 8 finds a model with a display.
    if (memoryImage) {
        const TextKey picture5 = mouse::Tile5Picture(ModelName), name5 = mouse::Tile5Name(ModelName);
        LoadTilePicture(Tile5, 4, picture5.key, picture5.fallback);
        Tile5Caption->Caption = SetText(4, name5.key, name5.fallback);
        for (vcl::TImage* empty : {Tile6, CoolDownTile, IdConnectTile, EmptyTile})
            empty->Picture->LoadFromFile(platform::ExeDir() + "Device\\Model-Base-001.png");
    }
    LoadTilePicture(Tile6, 5, picture6.key, picture6.fallback);
    Tile6Caption->Caption = SetText(5, name6.key, name6.fallback);

    // 5. tile names
    ProfileTileCaption->Caption = SetText(0, "Name", "PROFILE SETTING");
    DpiTileCaption->Caption = SetText(1, "Name", "SENIOR SETTING");
    WheelTileCaption->Caption = SetText(2, "Name", "WHEEL SETTING");
    ReportRateTileCaption->Caption = SetText(3, "Name", "REPORT RATE SETTING");

    // 6. resolution stages and report rate
    if (driver) {
        mouse::ResolutionState read;
        // The present steps go in first, so a step that ReadResolution leaves untouched comes back
        // as it was instead of being lost in the copy below.
        for (int s = 0; s < 4; ++s) read.stages[size_t(s)].step = DpiStages[s].Step;
        driver->ReadResolution(read);
        for (int s = 0; s < 4; ++s) {
            const mouse::ResolutionState::Stage& stage = read.stages[size_t(s)];
            DpiStages[s] = {stage.x, stage.y, stage.step};
        }
        // The stages, the current stage and the divisor are stored before the answers are checked.
        // If the check then fails, ReadSettings leaves Loaded at 0, which marks these values as
        // not read.
        Model().DpiStage = read.current;
        ReportDivisor = read.reportDivisor;
        // The button page's tables have five profiles.
        if (read.activeProfile >= 0) Model().ActiveProfile = read.activeProfile <= 4 ? read.activeProfile : 0;
        if (const pages::ActionOutcome answered = AnsweredSince(watch, SettingsNotReadText); !answered)
            return answered;
    }
    // A divisor of 0 leaves the caption as it stands.
    if (ReportDivisor != 0) ReportRateTileValue->Caption = mouse::RateText(ReportDivisor);

    // 7.
    DpiMaximum = driver ? driver->ReadDpiMaximum(texts, ModelName) : 0;
    if (const pages::ActionOutcome answered = AnsweredSince(watch, SettingsNotReadText); !answered) return answered;

    // 8. model-specific tiles.
    if (ModelRow().mouse.display) {
        LoadTilePicture(CoolDownTile, 6, "Picture", "countdown.bmp");
        CoolDownTileCaption->Caption = SetText(6, "Name", "Cool Down Counter");
        LoadTilePicture(IdConnectTile, 7, "Picture", "idconnect.bmp");
        IdConnectTileCaption->Caption = SetText(7, "Name", "ID connect");
        IdConnectNoticeText->Caption = SetText(7, "Hint", "Please press the connect button!");
        const TextKey picture5 = mouse::Tile5Picture(ModelName), name5 = mouse::Tile5Name(ModelName);
        // On a display model the name of tile 5 goes on its second line; on the others that line
        // shows the hand.
        Tile5SecondLine->Caption = SetText(4, name5.key, name5.fallback);
        LoadTilePicture(Tile5, 4, picture5.key, picture5.fallback);
        // Fills controls that CreateLogoEditor makes, so those must exist before this reading
        // runs.
        LoadLogoEditorTexts();
    } else {
        // tile 5 of the models that have a hand setting
        const std::optional<int> left = driver ? driver->ReadHandedness() : std::nullopt;
        if (const pages::ActionOutcome answered = AnsweredSince(watch, SettingsNotReadText); !answered)
            return answered;
        // An empty result leaves tile 5 unchanged; a 0 is a real answer and is shown.
        if (left) ShowHandedness(*left);
    }

    // 9. tile 2
    ShowStageTile(Model().DpiStage);

    // 10. profiles
    if (!driver || !Buttons()) return AnsweredSince(watch, SettingsNotReadText);
    // Fills Model() in place, so the colour, ticks and names below must come after it.
    const mouse::MouseDriver::ProfileSummary read = driver->ReadProfiles(Model());
    ProfileCount = read.count;
    ShowProfileColour(read.tileProfile);
    // Without names the ticks and name boxes stay as they are; the watch alone decides whether
    // this counts as a failure.
    if (!read.namesRead) return AnsweredSince(watch, SettingsNotReadText);
    vcl::TImage* const ticks[5] = {Profile0EnableTick, Profile1EnableTick, Profile2EnableTick, Profile3EnableTick,
                                   Profile4EnableTick};
    // Bounded by the five tick pictures: a count of 3 sets ticks 0 to 2, a count of 8 stops after
    // tick 4. The name boxes below are all filled whatever the count.
    for (int p = 0; p < std::min(read.count, 5); ++p)
        ticks[p]->Picture->LoadFromFile(platform::ExeDir() + "Device\\" +
                                        (Model().ProfileEnabled[p] ? "hook.png" : "nhook.png"));
    vcl::TEdit* const edits[5] = {Profile0NameBox, Profile1NameBox, Profile2NameBox, Profile3NameBox, Profile4NameBox};
    for (int p = 0; p < 5; ++p) edits[p]->Text = Model().Profiles[p].Name;
    return AnsweredSince(watch, SettingsNotReadText);
}

void TMouseSettingsPage::ShowProfileColour(int profile) {
    std::string picture = "\\black.png";
    if (Buttons() && profile >= 0 && profile < mouse::MaxProfiles) {
        const mouse::Struct_Profile& p = Model().Profiles[profile];
        picture = mouse::TileColourPicture(p.Red, p.Green, p.Blue);
    }
    ProfileTile->Picture->LoadFromFile(platform::ExeDir() + "Device\\" + ModelName + picture);
}

// Stage labels, tile 2's picture and its caption for the stage. A stage the
// mouse reports outside 0..3 lights no label and shows the empty tile.
void TMouseSettingsPage::ShowStageTile(int stage) {
    vcl::TLabel* const labels[4] = {Stage0Caption, Stage1Caption, Stage2Caption, Stage3Caption};
    for (int k = 0; k < 4; ++k) labels[k]->Font->Color = k == stage ? settingsparts::Highlight : vcl::clGray;
    const bool known = stage >= 0 && stage < 4;
    if (known) {
        const mouse::TextKey key = mouse::StagePicture(stage);
        LoadTilePicture(DpiTile, 1, key.key, key.fallback);
        const DpiStageEntry& e = DpiStages[stage];
        DpiTileStage->Caption = mouse::DpiCaption(DpiStageText, stage, e.X, e.Y, e.Step);
    } else {
        DpiTile->Picture->LoadFromFile(platform::ExeDir() + "Device\\Model-Base-001.png");
        // The stage number is passed on as reported, but with zero figures, since DpiStages has no
        // entry for it.
        DpiTileStage->Caption = mouse::DpiCaption(DpiStageText, stage, 0, 0, 0);
    }
}

// The stage is stored before anything is redrawn. DpiRefreshing is 1 for the whole refresh, so
// code running inside it can tell it from a change made by the user. The DPI sub page is touched
// only while it is the open one, PageType 2.
void TMouseSettingsPage::ShowDpiStage(int stage) {
    Model().DpiStage = stage;
    DpiRefreshing = 1;
    if (PageType == 2) RefreshDpiPage();
    ShowStageTile(stage);
    if (PageType == 2) SubPageBackground->Picture->LoadFromFile(ModelFolder() + "dpi.png");
    DpiRefreshing = 0;
}

// Any value but 0 counts as left. The hand's text goes on the second line, and the caption is set
// back to the tile's own name.
void TMouseSettingsPage::ShowHandedness(int left) {
    platform::IniFile& texts = shell::LanguageIni();
    const mouse::TextKey text = mouse::HandText(left != 0), picture = mouse::HandPicture(left != 0);
    Tile5SecondLine->Caption = texts.ReadString("ButtonHint", text.key, text.fallback);
    LoadTilePicture(Tile5, 4, picture.key, picture.fallback);
    const mouse::TextKey name = mouse::Tile5Name(ModelName);
    Tile5Caption->Caption = SetText(4, name.key, name.fallback);
}
