// The load sequence: one step per 30 ms tick of LoadTimer, behind the busy
// window, and the exchanges every topic of the page goes through.
#include "keyboard/holtek/HoltekKeyPage.h"
#include "pages/DeviceFailure.h"
#include "platform/Clock.h"
#include "shell/app/BusyIndicator.h"

namespace hk = keyboard::holtek;

pages::ActionOutcome THoltekKeyPage::Stopped(const std::string& notDone, const hk::Outcome& why) const {
    return pages::ActionOutcome::Stopped(ModelName, notDone, why);
}

void THoltekKeyPage::StopLoad() {
    LoadTimer->Enabled = false;
    FunctionUploadTimer->Enabled = false;
    LoadBusy = false;
    LoadStep = 0;
    if (busy_) shell::BusyIndicator::Close(busy_);
    busy_ = 0;
    Enabled = true;
}

void THoltekKeyPage::LoadTick(vcl::TObject*) {
    if (!driver_.Connected()) {
        // The keyboard went away (or the page came back from the tray after
        // it did): nothing to read, and the page stays unloaded.
        StopLoad();
        return;
    }
    if (LoadBusy) return;
    if (LoadStep == 0) {
        // No control takes a click until the load ends.
        Enabled = false;
        busy_ = shell::BusyIndicator::Start();
        LoadBusy = true;
        loadMissed_.reset();
        ModelBanner->Picture->LoadFromFile(platform::ExeDir() + "Device\\" + ModelCaption->Caption() + "b.png");
        if (View != KeysView) ShowView(KeysView);
        ProbeFunctionBlocks();
        return;
    }
    if (loadMissed_) return FailLoad(*loadMissed_);  // the function blocks did not come or go
    if (LoadStep >= 1 && LoadStep <= 6) {
        LoadBusy = true;
        hk::Outcome read = hk::Outcome::Done();
        switch (LoadStep) {
            case 1: read = model_.ReadMacroDirectory(); break;
            case 2: read = model_.ReadStatus(); break;
            case 3: read = model_.ReadProfiles(); break;
            case 4: UpdateProfileTabs(); break;
            case 5:
                TilePage = 0;
                ClearTileIcons();
                LoadTilePictures();
                read = model_.ReadStatus();
                break;
            case 6:
                for (int k = 0; k < hk::KeyCount && read; ++k) read = model_.ReadKeyRecord(k);
                break;
        }
        LoadBusy = false;
        if (!read) return FailLoad(read);
        ++LoadStep;
        return;
    }
    LoadTimer->Enabled = false;
    TilePage = 0;
    ShowKeyTiles();
    ShowView(View);
    LoadBusy = false;
    LoadStep = 0;
    Loaded = true;
    if (busy_) shell::BusyIndicator::Close(busy_);
    busy_ = 0;
    Enabled = true;
}

void THoltekKeyPage::FailLoad(const hk::Outcome& why) {
    StopLoad();
    Loaded = false;
    pages::EndAction(this, Stopped("Its keys and macros were not read.", why));
}
