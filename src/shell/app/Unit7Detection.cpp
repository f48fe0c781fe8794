// The home page: detecting and naming the devices, painting the tiles, and
// the busy window of a detection.
#include <vector>

#include "device/FlashKeyboardLink.h"
#include "device/CommandMouseLink.h"
#include "device/HoltekKeyboardLink.h"
#include "home/DeviceChoice.h"
#include "home/DeviceNaming.h"
#include "pages/Pages.h"
#include "shell/Startup.h"
#include "shell/app/BusyIndicator.h"
#include "shell/app/Unit7.h"

namespace {

template <class T>
void CreatePage(T*& page) {
    if (!page) vcl::Application->CreateForm(page);
}

}  // namespace

// A family's pages reach each other from their first load on, so they are
// made together.
void TForm7::CreateMousePages() {
    CreatePage(Form2);
    CreatePage(Form1);
    CreatePage(Form3);
    CreatePage(Form8);
}

void TForm7::CreateKeyboardPages() {
    CreatePage(KBForm1);
    CreatePage(KBForm2);
    CreatePage(KBForm3);
    CreatePage(Form6);
}

void TForm7::CreateHoltekPages() {
    CreatePage(Form15);
    CreatePage(KBForm2);
    CreatePage(KBForm3);
}

void TForm7::Timer1Timer(vcl::TObject*) {
    Timer1->Enabled = false;
    RunDetection(true);
}

void TForm7::RedetectDevices() { RunDetection(false); }

// Both detections: the first one (Timer1) also opens a device at once; a
// re-detection after a device change opens nothing.
void TForm7::RunDetection(bool first) {
    // 2. The busy window. It is closed below through the process started
    // here, so it never stays open even when its window is not up yet.
    const qint64 busy = shell::BusyIndicator::Start();
    if (first)
        BusyWindow = busy;
    else
        Timer5->Enabled = true;

    // 3, 4
    ClearTilePictures();
    Image115->Visible = false;
    Image116->Visible = false;
    Image117->Visible = false;
    Label1->Caption = shell::LanguageIni().ReadString("title", "1", "MODEL");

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
    Transmit = new device::CommandMouseLink();
    MouseCount = Transmit->Transport.GetDeviceCount();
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
        delete Transmit;
        Transmit = nullptr;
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
    if (open.pressOk) Label11Click(this);
}

void TForm7::NameMice() {
    if (!Transmit) return;
    if (MouseCount <= 0) {
        delete Transmit;
        Transmit = nullptr;
        return;
    }
    const device::MouseLink& link = Transmit->Transport;
    for (int i = 0; i < MouseCount && i < home::MaxDevices; ++i)
        home::NameMouse(Devices, i, link.DeviceType[i], link.DeviceSubtype[i], link.GetSessionTag(i));
}

void TForm7::NameKeyboards() {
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

void TForm7::NameHoltekKeyboards() {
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

void TForm7::PaintDeviceTiles(int tile) {
    vcl::TImage* image = Tile(tile);
    if (!image) return;
    const int d = TilePageMap[TilePage][tile];
    const std::string& model = d < home::MaxDevices ? Devices[d].ModelName : std::string();
    const std::string file = model.empty() ? "Model-Base-001.png" : model + ".png";
    image->Picture->LoadFromFile(platform::ExeDir() + "Device\\" + file);
}

void TForm7::Timer5Timer(vcl::TObject*) {
    BusyWindow = shell::BusyIndicator::Find();
    if (BusyWindow) shell::BusyIndicator::Close(BusyWindow);
}

void TForm7::ClearTilePictures() {
    for (int t = 0; t < home::TilesPerPage; ++t) Tile(t)->Picture->Clear();
}

void TForm7::ShowArrows() {
    home::TileArrows arrows = home::ArrowsFor(TilePage, ExtraTilePages);
    Image115->Visible = arrows.up;
    Image117->Visible = arrows.down;
    Image116->Visible = arrows.dot;
}

void TForm7::DeleteDeviceObjects() {
    delete KeyboardDevice;
    KeyboardDevice = nullptr;
    delete Transmit;
    Transmit = nullptr;
    delete HoltekDevice;
    HoltekDevice = nullptr;
}

// The pages reach the device objects through this page; any copy a page
// took of the objects being replaced is dropped with them, and every page
// reads its device again when it is next opened (also when the number of
// devices stayed the same: an unplugged and replugged device is a new one).
void TForm7::ForgetPageDevices() {
    if (Form2) Form2->Transmit = nullptr;
    if (KBForm1) KBForm1->Device = nullptr;
    ClearLoadedFlags();
}

void TForm7::ClearLoadedFlags() {
    if (Form2) Form2->Loaded = 0;
    if (Form8) Form8->Loaded = 0;
    if (KBForm1) KBForm1->Loaded = false;
    if (Form15) Form15->Loaded = false;
}
