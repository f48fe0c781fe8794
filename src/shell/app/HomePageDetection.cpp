// The home page: detecting and naming the devices, painting the tiles, and
// the busy window of a detection.
#include <vector>

#include "device/CommandMouseLink.h"
#include "device/FlashKeyboardLink.h"
#include "device/HoltekKeyboardLink.h"
#include "home/DeviceChoice.h"
#include "home/DeviceNaming.h"
#include "pages/contracts/ShownPage.h"
#include "shell/DeviceDrivers.h"
#include "shell/Startup.h"
#include "shell/app/BusyIndicator.h"
#include "shell/app/HomePage.h"

// A family's pages reach each other from their first load on, so they are
// made together, by whatever the program provides for their numbers.
void THomePage::CreateMousePages() { shell::ShownPages().Find(shell::page::MouseButtons); }
void THomePage::CreateKeyboardPages() { shell::ShownPages().Find(shell::page::FlashKeys); }
void THomePage::CreateHoltekPages() { shell::ShownPages().Find(shell::page::HoltekKeys); }

void THomePage::DetectionTick(vcl::TObject*) {
    DetectionTimer->Enabled = false;
    RunDetection(true);
}

void THomePage::RedetectDevices() { RunDetection(false); }

// Both detections: the first one (DetectionTimer) also opens a device at once; a
// re-detection after a device change opens nothing.
void THomePage::RunDetection(bool first) {
    // 2. The busy window. It is closed below through the process started
    // here, so it never stays open even when its window is not up yet.
    const qint64 busy = shell::BusyIndicator::Start();
    if (first)
        BusyWindow = busy;
    else
        BusyCloseTimer->Enabled = true;

    // 3, 4
    ClearTilePictures();
    TilePageUpArrow->Visible = false;
    TilePageDot->Visible = false;
    TilePageDownArrow->Visible = false;
    SelectedModelCaption->Caption = shell::LanguageIni().ReadString("title", "1", "MODEL");
    // The selection is dropped below; the chosen model's banner goes with it.
    ModelBanner->Picture->Clear();

    // 5
    for (Struct_Device& entry : Devices) {
        entry.Slot = 0;
        entry.ModelName.clear();
    }
    if (!first) {
        MouseCount = 0;
        KeyboardCount = 0;
        HoltekCount = 0;
    }

    // 6, 7
    DeleteDeviceObjects();
    ForgetPageDevices();
    SelectedDevice = -1;
    TilePage = 0;

    // 8, 9, 10
    MouseDevice = new device::CommandMouseLink();
    MouseCount = MouseDevice->Transport.GetDeviceCount();
    HoltekDevice = new device::HoltekKeyboardLink();
    HoltekCount = HoltekDevice->DeviceCount;
    KeyboardDevice = new device::FlashKeyboardLink();
    KeyboardCount = KeyboardDevice->KeyboardCount;
    DeviceTotal = MouseCount + KeyboardCount + HoltekCount;
    ExtraTilePages = static_cast<uint8_t>(home::ExtraTilePagesFor(DeviceTotal, ExtraTilePages));

    // 11
    if (MouseCount > 0) {
        NameMice();
    } else {
        delete MouseDevice;
        MouseDevice = nullptr;
    }
    if (KeyboardCount > 0) {
        NameKeyboards();
    } else {
        delete KeyboardDevice;
        KeyboardDevice = nullptr;
    }
    if (HoltekCount > 0) {
        NameHoltekKeyboards();
    } else {
        delete HoltekDevice;
        HoltekDevice = nullptr;
    }
    // A dropped family no longer counts; the families that remain do.
    DeviceTotal = home::ListedTotal(MouseCount, KeyboardCount, KeyboardDevice != nullptr, HoltekCount,
                                    HoltekDevice != nullptr);

    // 12
    BusyWindow = busy;
    shell::BusyIndicator::Close(busy);

    // 13. (The pages' Loaded flags were cleared with the old device objects.)
    RedetectRequested = 0;

    // 15
    AutoOpen = 0;
    home::SavedChoice saved{SavedTotal, SavedModel, SavedIndex};
    home::ChoiceCheck check = home::CheckChoice(saved, DeviceTotal, Devices);
    if (check.present) {
        TilePage = static_cast<uint8_t>(check.tilePage);
        AutoOpen = check.autoOpen ? 1 : 0;
    } else {
        home::ForgetChoice(*DeviceSettings);
    }

    // 16, 17
    for (int t = 0; t < home::TilesPerPage; ++t) PaintDeviceTiles(t);
    ShowArrows();

    if (!first) return;

    // 18
    RegisterRawInput();
    SetFocus();

    // 19
    home::FirstOpen open = home::PlanFirstOpen(AutoOpen == 1, SavedIndex, DeviceTotal, TilePageMap, TilePage, Devices);
    if (open.tile >= 0) TileClick(open.tile);
    if (open.pressOk) OkClick(this);
}

void THomePage::NameMice() {
    if (!MouseDevice) return;
    if (MouseCount <= 0) {
        MouseDrivers.clear();
        delete MouseDevice;
        MouseDevice = nullptr;
        return;
    }
    const device::MouseLink& link = MouseDevice->Transport;
    for (int i = 0; i < MouseCount && i < home::MaxDevices; ++i) {
        home::NameMouse(Devices, i, link.DeviceType[i], link.DeviceSubtype[i], link.GetSessionTag(i));
        MouseDrivers.push_back(shell::MakeMouseDriver(Devices[i].ModelName, *MouseDevice, i));
    }
}

mouse::MouseDriver* THomePage::MouseDriverAt(int entry) const {
    if (!MouseDevice || entry < 0 || entry >= int(MouseDrivers.size())) return nullptr;
    return MouseDrivers[size_t(entry)].get();
}

void THomePage::NameKeyboards() {
    if (!KeyboardDevice || KeyboardCount <= 0) return;
    std::vector<std::string> products;
    for (int k = 0; k < KeyboardCount && k < device::KeyboardSlotCount; ++k)
        products.push_back(KeyboardDevice->Slots[k].Product);
    if (!home::NameFlashKeyboards(Devices, MouseCount, products)) {
        delete KeyboardDevice;
        KeyboardDevice = nullptr;
        vcl::MessageBox(this, "same keyboard found!", "Error", vcl::MB_OK);
    }
}

void THomePage::NameHoltekKeyboards() {
    if (!HoltekDevice || HoltekCount <= 0) return;
    std::vector<std::string> products;
    for (int k = 0; k < HoltekCount && k < device::KeyboardSlotCount; ++k)
        products.push_back(HoltekDevice->Slots[k].Product);
    if (!home::NameHoltekKeyboards(Devices, MouseCount + KeyboardCount, products)) {
        delete HoltekDevice;
        HoltekDevice = nullptr;
        vcl::MessageBox(this, "same keyboard found!", "Error", vcl::MB_OK);
    }
}

void THomePage::PaintDeviceTiles(int tile) {
    vcl::TImage* image = Tile(tile);
    if (!image) return;
    const int d = TilePageMap[TilePage][tile];
    const std::string& model = d < home::MaxDevices ? Devices[d].ModelName : std::string();
    const std::string file = model.empty() ? "Model-Base-001.png" : model + ".png";
    image->Picture->LoadFromFile(platform::ExeDir() + "Device\\" + file);
}

void THomePage::BusyCloseTick(vcl::TObject*) {
    BusyWindow = shell::BusyIndicator::Find();
    if (BusyWindow) shell::BusyIndicator::Close(BusyWindow);
}

void THomePage::ClearTilePictures() {
    for (int t = 0; t < home::TilesPerPage; ++t) Tile(t)->Picture->Clear();
}

void THomePage::ShowArrows() {
    home::TileArrows arrows = home::ArrowsFor(TilePage, ExtraTilePages);
    TilePageUpArrow->Visible = arrows.up;
    TilePageDownArrow->Visible = arrows.down;
    TilePageDot->Visible = arrows.dot;
}

void THomePage::DeleteDeviceObjects() {
    delete KeyboardDevice;
    KeyboardDevice = nullptr;
    MouseDrivers.clear();
    delete MouseDevice;
    MouseDevice = nullptr;
    delete HoltekDevice;
    HoltekDevice = nullptr;
}

// The pages reach the device objects through this page; any copy a page
// took of the objects being replaced is dropped with them, and every page
// reads its device again when it is next opened (also when the number of
// devices stayed the same: an unplugged and replugged device is a new one).
void THomePage::ForgetPageDevices() {
    for (pages::ShownPage* page : shell::ShownPages().AllMade()) page->DropDevice();
    ClearLoadedFlags();
}

void THomePage::ClearLoadedFlags() {
    for (pages::ShownPage* page : shell::ShownPages().AllMade()) page->ReadAgain();
}
