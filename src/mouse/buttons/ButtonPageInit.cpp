// The mouse button page: the deferred initialisation that runs each time
// the page opens for a newly selected mouse: the language file's numbers
// made into the page's layout, and the mouse read through its driver.
#include <algorithm>

#include "controls/BitmapSlider.h"
#include "home/HomeTables.h"
#include "mouse/buttons/ButtonPage.h"
#include "mouse/core/MouseDriver.h"
#include "pages/DeviceFailure.h"
#include "pages/contracts/DetectedDevices.h"
#include "pages/contracts/HostWindow.h"
#include "pages/contracts/MouseSettingsShowing.h"
#include "shared/devices/ModelTable.h"
#include "shell/Startup.h"
#include "shell/app/BusyIndicator.h"

namespace {

constexpr int IconTile = 90;
constexpr int SmallIcon = 65;
constexpr int CommandKeyItems = 48;  // the key pictures ICON\1.jpg .. 48.jpg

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

bool TButtonPage::HasMouse() const { return Driver && Driver->HasMouse(); }

void TButtonPage::LoadTick(vcl::TObject*) {
    LoadTimer->Enabled = false;
    pages::EndAction(this, ReadMouse());
}

pages::ActionOutcome TButtonPage::ReadMouse() {
    // A button named by the mouse shown before means nothing on this one.
    ShowBreadcrumb("...");
    for (vcl::TImageList* list : {FunctionIcons, SmallFunctionIcons, KeyIcons, SmallKeyIcons}) list->Clear();
    const qint64 busy = shell::BusyIndicator::Start();

    platform::IniFile& ini = shell::LanguageIni();
    EmptyMacroText = ini.ReadString(devices::ModelNamed(ModelName).mouse.macroListSection, "empty", "--Empty--");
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
    Driver = shell::Detected() ? shell::Detected()->MouseDriverAt(DeviceSlot) : nullptr;

    const std::string listModel = mouse::ListModel(ModelName);
    if (MouseSettingsShowing* settings = Settings()) settings->ShowModelSettings(ModelName);
    FunctionTotal = mouse::ReadFunctionTotal(ini, ModelName);
    FunctionNames = mouse::ReadItemTexts(ini, listModel + "-List", FunctionTotal);
    FunctionSubtitles = mouse::ReadItemTexts(ini, listModel + "-List2", FunctionTotal);
    // The grids' pictures and the key grid's items.
    if (mouse::FamilyOf(ModelName) == mouse::MemoryImageFamily) {
        const std::string icons = platform::ExeDir() + "ICON2\\";
        AddStrip(FunctionIcons, SmallFunctionIcons, icons + "7.jpg", 35);
        AddStrip(KeyIcons, SmallKeyIcons, icons + "8.jpg", 4 * 22);
        KeyTotal = mouse::ReadKeyTotal(ini, ModelName);
        KeyNames = mouse::ReadItemTexts(ini, listModel + "-List3", KeyTotal);
    } else {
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
        const bool firmware = devices::ModelNamed(ModelName).mouse.scriptsInFirmware;
        FunctionGrid->ShowHint = firmware;
        KeyTotal = CommandKeyItems;
        if (firmware)
            for (const std::string& name : FunctionNames) KeyNames.push_back(ini.ReadString("TRANS", name, name));
    }
    // A mouse without a hand never swaps its slots, also after a
    // left-handed mouse met before.
    LeftHanded = 0;
    if (HasMouse()) {
        NoDevice = 0;
        // Every read of the initialisation must come: the page shows nothing
        // it did not get from the mouse.
        if (const pages::ActionOutcome read = InitialiseModel(); !read) {
            Loaded = 0;
            return read;
        }
    } else {
        // No mouse: the page keeps no device and goes back home.
        Driver = nullptr;
        NoDevice = 1;
        MacroDataSize = 150;
        Hide();
        if (shell::HostWindow* host = shell::Host()) host->AskRedetect();
    }
    // A newly read mouse starts on its profile view, laid out for its
    // family, and names no button yet.
    ShowOpeningView();
    ShowBreadcrumb("...");
    Loaded = 1;
    if (busy) shell::BusyIndicator::Close(busy);
    return {};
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

// The model's layout and tables, then the profile the mouse runs drawn, its
// hand and the profiles it has switched on.
pages::ActionOutcome TButtonPage::InitialiseModel() {
    const mouse::AnswerWatch watch;
    platform::IniFile& ini = shell::LanguageIni();
    if (shell::Detected() && DeviceSlot >= 0 && DeviceSlot < home::MaxDevices)
        ModelName = shell::Detected()->ModelAt(DeviceSlot);
    mouse::MouseDriver* const driver = Driver;
    const mouse::MouseDriver::LayoutRead layout = driver->ReadLayout(*this, ini);
    if (!layout.outcome) return Stopped(NotReadText, layout.outcome);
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
    LoadSlotPictures(0);
    if (const pages::ActionOutcome read = ReadMouseConfiguration(); !read) return read.Retold(NotReadText);
    // A mouse just given its marker, or met for the first time, has its
    // macro bitmap rebuilt from the streams.
    const mouse::DeviceOutcome macros = driver->ReadMacroList(*this, ini, FirstRunMark == 99 || layout.freshMemory);
    if (!macros) return Stopped(NotReadText, macros);
    const int profile = driver->ReadCurrentProfile(*this);
    if (const pages::ActionOutcome read = AnsweredSince(watch, NotReadText); !read) return read;
    if (const pages::ActionOutcome drawn = DrawProfileButtons(profile); !drawn) return drawn.Retold(NotReadText);
    LeftHanded = driver->ReadHandedness().value_or(0);
    if (const pages::ActionOutcome tabs = ShowEnabledProfileTabs(); !tabs) return tabs.Retold(NotReadText);
    return AnsweredSince(watch, NotReadText);
}

void TButtonPage::LoadSlotPictures(int page) {
    if (mouse::FamilyOf(ModelName) == mouse::MemoryImageFamily) {
        DrawMemoryModelSlotPictures(page);
        return;
    }
    platform::IniFile& ini = shell::LanguageIni();
    const int shown = devices::ModelNamed(ModelName).mouse.shownSlots;
    for (int n = 0; n < shown; ++n) {
        const std::string name =
            ini.ReadString(ModelName + "-icon" + std::to_string(n), "Picture", "P" + std::to_string(n) + ".bmp");
        SlotPicture(n)->Picture->LoadFromFile(platform::ExeDir() + "Device\\" + ModelName + "\\" + name);
    }
}

int TButtonPage::MacroIndexOfAddress(int address) const { return mouse::MacroIndexOfAddress(*this, address); }
