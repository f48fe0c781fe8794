// The load sequence: one step per 30 ms tick of LoadTimer, behind the busy
// window, and the exchanges every topic of the page goes through.
#include "device/HoltekKeyboardLink.h"
#include "keyboard/holtek/HoltekKeyPage.h"
#include "pages/DeviceFailure.h"
#include "pages/contracts/DetectedDevices.h"
#include "platform/Clock.h"
#include "shell/app/BusyIndicator.h"

namespace hk = keyboard::holtek;

device::HoltekKeyboardLink* THoltekKeyPage::Device() const {
    return shell::Detected() ? shell::Detected()->HoltekKeyboardLink() : nullptr;
}

bool THoltekKeyPage::ReadBlock(const hk::Command& command, hk::Block& block) {
    device::HoltekKeyboardLink* device = Device();
    block.fill(0);
    if (!device) return false;
    hk::Command c = command;
    for (int attempt = 0; attempt < 2; ++attempt)
        if (device->TransferBlock(0, c.data(), false, block.data())) return true;
    block.fill(0);
    return false;
}

bool THoltekKeyPage::WriteBlock(const hk::Command& command, const hk::Block& block) {
    device::HoltekKeyboardLink* device = Device();
    if (!device) return false;
    hk::Block data = block;
    return device->TransferBlock(0, command.data(), true, data.data());
}

bool THoltekKeyPage::SendCommand(const hk::Command& command) {
    device::HoltekKeyboardLink* device = Device();
    if (!device) return false;
    hk::Command c = command;
    return device->SendCommand(0, c.data(), true);
}

bool THoltekKeyPage::WriteKeyRecord(int key) {
    hk::Block block;
    std::copy_n(KeyRecords[key].begin(), hk::BlockSize, block.begin());
    return WriteBlock(hk::WriteKeyRecordCommand(key), block);
}

void THoltekKeyPage::ShowNoAnswer(const std::string& notDone) { pages::DeviceDidNotAnswer(this, ModelName, notDone); }

bool THoltekKeyPage::ReadStatus() {
    device::HoltekKeyboardLink* device = Device();
    if (!device) return false;
    hk::Command c = hk::StatusCommand();
    if (!device->SendCommand(0, c.data(), false)) return false;
    // A profile outside the six leaves the profile as it was: the page
    // indexes its profiles with it.
    if (c[2] < hk::ProfileCount) ActiveProfile = c[2];
    return true;
}

void THoltekKeyPage::StopLoad() {
    LoadTimer->Enabled = false;
    FunctionUploadTimer->Enabled = false;
    LoadBusy = false;
    LoadStep = 0;
    if (busy_) shell::BusyIndicator::Close(busy_);
    busy_ = 0;
}

void THoltekKeyPage::LoadTick(vcl::TObject*) {
    if (!Device()) {
        // The keyboard went away (or the page came back from the tray after
        // it did): nothing to read, and the page stays unloaded.
        StopLoad();
        return;
    }
    if (LoadBusy) return;
    if (LoadStep == 0) {
        busy_ = shell::BusyIndicator::Start();
        LoadBusy = true;
        loadMissed_ = false;
        ModelBanner->Picture->LoadFromFile(platform::ExeDir() + "Device\\" + ModelCaption->Caption() + "b.png");
        PickerPanel->Visible = false;
        SettingsPanel->Visible = false;
        ProbeFunctionBlocks();
        return;
    }
    if (loadMissed_) return FailLoad();  // the function blocks did not come or go
    if (LoadStep >= 1 && LoadStep <= 6) {
        LoadBusy = true;
        bool read = true;
        switch (LoadStep) {
            case 1: read = ReadMacroDirectory(); break;
            case 2: read = ReadStatus(); break;
            case 3:
                ReadProfiles();
                read = ProfilesRead;
                break;
            case 4: UpdateProfileTabs(); break;
            case 5:
                TilePage = 0;
                ClearTileIcons();
                LoadTilePictures();
                read = ReadStatus();
                break;
            case 6:
                for (int k = 0; k < hk::KeyCount && read; ++k) {
                    ReadKeyRecord(k);
                    read = !hk::IsUnread(KeyRecords[k]);
                }
                break;
        }
        LoadBusy = false;
        if (!read) return FailLoad();
        ++LoadStep;
        return;
    }
    LoadTimer->Enabled = false;
    TilePage = 0;
    ShowKeyTiles();
    LoadBusy = false;
    LoadStep = 0;
    Loaded = true;
    if (busy_) shell::BusyIndicator::Close(busy_);
    busy_ = 0;
}

void THoltekKeyPage::FailLoad() {
    StopLoad();
    Loaded = false;
    ShowNoAnswer("Its keys and macros were not read.");
}
