// The mouse button page: the deferred initialisation that runs each time
// the page opens for a newly selected mouse, and the two model
// initialisations that turn the language file's numbers into the page's
// layout and read the mouse.
#include <algorithm>
#include <cstring>

#include "controls/BitmapSlider.h"
#include "device/CommandMouseLink.h"
#include "home/HomeTables.h"
#include "mouse/buttons/ButtonPage.h"
#include "mouse/core/ButtonFunctionScripts.h"
#include "mouse/core/MemoryWrites.h"
#include "mouse/core/MouseDriver.h"
#include "pages/contracts/DetectedDevices.h"
#include "pages/contracts/HostWindow.h"
#include "pages/contracts/MouseSettingsShowing.h"
#include "shell/Startup.h"
#include "shell/app/BusyIndicator.h"

namespace {

constexpr int IconTile = 90;
constexpr int SmallIcon = 65;
constexpr int CommandKeyItems = 48;  // the key pictures ICON\1.jpg .. 48.jpg
constexpr int RunModeErased = 0xFF;

// Has a strip of square tiles cut into a list and, shrunk, into its small
// twin when the page first draws them.
void AddStrip(vcl::TImageList* big, vcl::TImageList* small, const std::string& file, int count) {
    for (vcl::TImageList* list : {big, small}) {
        list->FillWhenUsed([file, count](vcl::TImageList& icons) {
            vcl::TBitmap strip;
            strip.LoadFromFile(file);
            icons.AddStrip(&strip, IconTile, IconTile, count);
        });
    }
}

}  // namespace

bool TButtonPage::HasMouse() const { return Transmit && Transmit->Transport.GetDeviceCount() > 0; }

std::string TButtonPage::MousePath() const {
    if (!Transmit || DeviceSlot < 0 || DeviceSlot >= device::MaxMice) return {};
    return Transmit->Transport.DevicePath[DeviceSlot];
}

void TButtonPage::LoadTick(vcl::TObject*) {
    LoadTimer->Enabled = false;
    for (vcl::TImageList* list : {FunctionIcons, SmallFunctionIcons, KeyIcons, SmallKeyIcons}) list->Clear();
    const qint64 busy = shell::BusyIndicator::Start();

    platform::IniFile& ini = shell::LanguageIni();
    EmptyMacroText = mouse::IsVesprilModel(ModelName) ? ini.ReadString("VESPRILMacroList2String", "empty", "--Empty--")
                                                      : ini.ReadString("MacroList2String", "empty", "--Empty--");
    FirstRunMark = 99;
    if (shell::Detected() && shell::Detected()->SettingsFile()) {
        FirstRunMark = shell::Detected()->SettingsFile()->ReadInteger("load", "first", 99);
        shell::Detected()->SettingsFile()->WriteString("load", "first", "1");
    }
    if (shell::Detected() && DeviceSlot >= 0 && DeviceSlot < home::MaxDevices) {
        ModelCaption->Caption = shell::Detected()->ModelAt(DeviceSlot);
        MouseBanner->Picture->LoadFromFile(platform::ExeDir() + "Device\\" + ModelCaption->Caption() + "b.png");
    }
    FunctionNames.clear();
    FunctionSubtitles.clear();
    KeyNames.clear();
    Transmit = shell::Detected() ? shell::Detected()->MouseLink() : nullptr;

    const std::string listModel = mouse::ListModel(ModelName);
    // Every read of the initialisation must come: the page shows nothing it
    // did not get from the mouse.
    const int failed = device::MouseLink::FailedExchanges();
    const auto answered = [failed] { return device::MouseLink::FailedExchanges() == failed; };
    bool ok = false;
    if (mouse::IsMemoryImageModel(ModelName)) {
        if (MouseSettingsShowing* settings = Settings()) settings->ShowModelSettings(ModelName);
        FunctionTotal = mouse::ReadFunctionTotal(ini, ModelName);
        const std::string icons = platform::ExeDir() + "ICON2\\";
        AddStrip(FunctionIcons, SmallFunctionIcons, icons + "7.jpg", 35);
        AddStrip(KeyIcons, SmallKeyIcons, icons + "8.jpg", 4 * 22);
        KeyTotal = mouse::ReadKeyTotal(ini, ModelName);
        FunctionNames = mouse::ReadItemTexts(ini, listModel + "-List", FunctionTotal);
        FunctionSubtitles = mouse::ReadItemTexts(ini, listModel + "-List2", FunctionTotal);
        KeyNames = mouse::ReadItemTexts(ini, listModel + "-List3", KeyTotal);
        if (HasMouse()) {
            NoDevice = 0;
            ok = InitialiseMemoryImageModel() != 0;
        }
    } else {
        FunctionTotal = mouse::ReadFunctionTotal(ini, ModelName);
        for (vcl::TImageList* list : {KeyIcons, SmallKeyIcons}) {
            list->FillWhenUsed([](vcl::TImageList& icons) {
                for (int n = 1; n <= CommandKeyItems; ++n) {
                    vcl::TBitmap picture;
                    picture.LoadFromFile(platform::ExeDir() + "ICON\\" + std::to_string(n) + ".jpg");
                    icons.Add(&picture);
                }
            });
        }
        AddStrip(FunctionIcons, SmallFunctionIcons, platform::ExeDir() + "ICON2\\0.jpg", 53);
        FunctionGrid->ShowHint = mouse::IsVesprilModel(ModelName);
        FunctionNames = mouse::ReadItemTexts(ini, ModelName + "-List", FunctionTotal);
        FunctionSubtitles = mouse::ReadItemTexts(ini, ModelName + "-List2", FunctionTotal);
        if (mouse::IsVesprilModel(ModelName))
            for (const std::string& name : FunctionNames) KeyNames.push_back(ini.ReadString("TRANS", name, name));
        if (HasMouse()) {
            NoDevice = 0;
            ok = InitialiseCommandModel() != 0;
        }
    }
    // A mouse without a hand never swaps its slots, also after a
    // left-handed mouse met before.
    LeftHanded = 0;
    if (ok) {
        const std::unique_ptr<mouse::MouseDriver> driver = mouse::MakeMouseDriver(ModelName, *Transmit, DeviceSlot);
        const int profile = driver->ReadCurrentProfile(*this);
        ok = answered() && DrawProfileButtons(profile);
        if (ok) {
            LeftHanded = driver->ReadHandedness().value_or(0);
            ShowEnabledProfileTabs();
            ok = answered();
        }
    }
    if (HasMouse() && (!ok || !answered())) {
        Loaded = 0;
        MouseDidNotAnswer("Its buttons and macros were not read.");
        return;
    }
    if (!HasMouse()) {
        // No mouse: the page keeps no device and goes back home.
        Transmit = nullptr;
        NoDevice = 1;
        MacroDataSize = 150;
    }
    if (!ok) {
        Hide();
        if (shell::HostWindow* host = shell::Host()) host->AskRedetect();
    }
    // A newly read mouse starts on its profile view, laid out for its family.
    EditPageOpen = 0;
    ShowView(ProfileView);
    SetTabLook(ProfilesTab, true);
    SetTabLook(MacroTab, false);
    Loaded = 1;
    if (busy) shell::BusyIndicator::Close(busy);
}

void TButtonPage::SizeGrid(vcl::TDrawGrid* grid, vcl::TBitmapSlider* slider, mouse::GridCells& cells, int total) {
    const int rows = mouse::FillGridCells(cells, total);
    grid->RowCount = rows;
    slider->SetRange(0, mouse::GridScrollMax(rows), true);
}

void TButtonPage::ShowPageArrows() {
    LastButtonPage = mouse::LastButtonPageFor(ButtonTotal, LastButtonPage);
    // The page starts again on its first screen, also when the mouse met
    // before was left on a later one: the command models' slots back in
    // their first places.
    if (ShownButtonPage != 0) ShiftCommandSlots(false);
    ShownButtonPage = 0;
    ShowView(View);
}

int TButtonPage::InitialiseMemoryImageModel() {
    platform::IniFile& ini = shell::LanguageIni();
    if (shell::Detected() && DeviceSlot >= 0 && DeviceSlot < home::MaxDevices)
        ModelName = shell::Detected()->ModelAt(DeviceSlot);
    mouse::ReadMemoryImageParameters(*this, ini);
    SizeGrid(FunctionGrid, FunctionGridSlider, FunctionCells, FunctionTotal);
    for (int c = 0; c < mouse::GridColumns; ++c)
        for (int r = 0; r < mouse::GridRowsMax; ++r) {
            const int item = FunctionCells[size_t(c)][size_t(r)];
            FunctionIconCells[size_t(c)][size_t(r)] =
                item < 0 ? 0 : ini.ReadInteger(ModelName + "-ICONMAPPING", std::to_string(item), 0);
        }
    SizeGrid(KeyGrid, KeyGridSlider, KeyCells, KeyTotal);
    SizeGrid(MacroGrid, MacroGridSlider, MacroCells, MacroTotal);
    ShowPageArrows();
    DrawMemoryModelSlotPictures(0);
    ReadMouseConfiguration();
    return 1;
}

int TButtonPage::InitialiseCommandModel() {
    platform::IniFile& ini = shell::LanguageIni();
    if (shell::Detected() && DeviceSlot >= 0 && DeviceSlot < home::MaxDevices)
        ModelName = shell::Detected()->ModelAt(DeviceSlot);

    // A fresh mouse (or one another program erased) gets the marker; its
    // macro bitmap is then rebuilt from the streams below. A marker that did
    // not come is no reason to write one.
    const int failed = device::MouseLink::FailedExchanges();
    const bool marked = Transmit->GetMemoryMarker(DeviceSlot) == mouse::CommandMarker;
    if (device::MouseLink::FailedExchanges() != failed) return 0;
    if (!marked) {
        if (!Transmit->SetMemoryMarker(DeviceSlot, mouse::CommandMarker)) return 0;
        if (!Transmit->Transport.WriteByteByIndex(DeviceSlot, mouse::CommandMarker, mouse::CommandMarkerByte)) return 0;
    }

    mouse::ReadCommandParameters(*this, ini);
    SizeGrid(FunctionGrid, FunctionGridSlider, FunctionCells, FunctionTotal);
    for (int c = 0; c < mouse::GridColumns; ++c)
        for (int r = 0; r < mouse::GridRowsMax; ++r) {
            const int item = FunctionCells[size_t(c)][size_t(r)];
            FunctionIconCells[size_t(c)][size_t(r)] =
                item < 0 ? 0 : ini.ReadInteger(ModelName + "-ICONMAPPING", std::to_string(item), 0);
        }
    SizeGrid(KeyGrid, KeyGridSlider, KeyCells, CommandKeyItems);
    SizeGrid(MacroGrid, MacroGridSlider, MacroCells, MacroTotal);
    ShowPageArrows();
    LoadCommandSlotPictures();
    ReadMouseConfiguration();
    if (device::MouseLink::FailedExchanges() != failed) return 0;
    mouse::LayOutCommandMacros(*this);
    mouse::FillScriptAddresses(*this, ini);
    return ReadCommandMacroList(FirstRunMark == 99 || !marked);
}

void TButtonPage::LoadCommandSlotPictures() {
    platform::IniFile& ini = shell::LanguageIni();
    const int shown = mouse::IsVesprilModel(ModelName) ? 10 : 9;
    for (int n = 0; n < shown; ++n) {
        const std::string name =
            ini.ReadString(ModelName + "-icon" + std::to_string(n), "Picture", "P" + std::to_string(n) + ".bmp");
        SlotPicture(n)->Picture->LoadFromFile(platform::ExeDir() + "Device\\" + ModelName + "\\" + name);
    }
}

// One macro slot's directory entry from the first bytes of its stream. An
// erased stream (run mode 0xFF) holds no macro. 0 when a read failed.
int TButtonPage::ReadCommandMacroEntry(int slot) {
    const int failed = device::MouseLink::FailedExchanges();
    uint8_t reply[device::MouseReportSize];
    if (!Transmit->Transport.ReadMemoryByIndex(DeviceSlot, MacroDataAddress[size_t(slot)], reply)) return 0;
    mouse::Struct_Macro& macro = Macros[size_t(slot)];
    macro.RunMode = reply[2] == RunModeErased ? 0 : reply[2];
    macro.Name.clear();
    macro.Icon = 255;
    if (macro.RunMode != 0) {
        macro.Icon = ReadCommandMacroIcon(slot);
        macro.Name = ReadCommandMacroName(slot);
    }
    return device::MouseLink::FailedExchanges() == failed ? 1 : 0;
}

int TButtonPage::ReadCommandMacroList(bool rebuild) {
    if (rebuild) {
        // The bitmap is built from what the streams hold and written back.
        MacroUsedScratch.fill(0);
        for (int i = 0; i < MacroTotal; ++i) {
            if (!ReadCommandMacroEntry(i)) return 0;
            const mouse::Struct_Macro& macro = Macros[size_t(i)];
            mouse::SetMacroScratchBit(*this, i, macro.RunMode != 0 && macro.Icon != 0 && macro.Icon != 255);
        }
        if (!Transmit->Transport.WriteMemoryByIndex(DeviceSlot, MacroStateAddress, MacroUsedScratch.data(),
                                                    MacroStateLength))
            return 0;
        std::copy_n(MacroUsedScratch.begin(), mouse::MacroBitmapSize, MacroUsedBitmap.begin());
        return 1;
    }
    uint8_t reply[device::MouseReportSize];
    if (!Transmit->Transport.ReadMemoryByIndex(DeviceSlot, MacroStateAddress, reply)) return 0;
    std::copy_n(reply + 2, 7, MacroUsedBitmap.begin());
    if (!Transmit->Transport.ReadMemoryByIndex(DeviceSlot, MacroStateAddress + 7, reply)) return 0;
    MacroUsedBitmap[7] = reply[2];
    MacroUsedBitmap[8] = reply[3];
    for (int i = 0; i < MacroTotal; ++i) {
        if (!mouse::IsMacroUsed(*this, i)) {
            Macros[size_t(i)] = mouse::Struct_Macro{0, "", 255};
            continue;
        }
        if (!ReadCommandMacroEntry(i)) return 0;
    }
    return 1;
}

int TButtonPage::MacroIndexOfAddress(int address) const { return mouse::MacroIndexOfAddress(*this, address); }

int TButtonPage::ReadCommandMacroIcon(int slot) {
    if (!HasMouse() || slot < 0 || slot >= mouse::MaxMacroSlots) return 0;
    // A read that does not come gives 0 and counts as a failed exchange
    // (MouseLink::FailedExchanges) for the caller to see.
    uint8_t reply[device::MouseReportSize];
    Transmit->Transport.ReadMemoryByIndex(DeviceSlot, MacroInfoAddress[size_t(slot)] + MacroInfoSize - 1, reply);
    return reply[2];
}

std::string TButtonPage::ReadCommandMacroName(int slot) {
    if (!HasMouse() || slot < 0 || slot >= mouse::MaxMacroSlots) return {};
    // MacroInfoSize is at most 32, so the buffer keeps a terminating zero.
    char name[32] = {};
    const int n = std::clamp(MacroInfoSize - 1, 0, 31);
    uint8_t reply[device::MouseReportSize];
    // The name stops at a read that does not come, as the icon above.
    for (int offset = 0; offset < n; offset += 7) {
        if (!Transmit->Transport.ReadMemoryByIndex(DeviceSlot, MacroInfoAddress[size_t(slot)] + offset, reply)) break;
        std::memcpy(name + offset, reply + 2, size_t(std::min(7, n - offset)));
    }
    return std::string(name, strnlen(name, sizeof name));
}
