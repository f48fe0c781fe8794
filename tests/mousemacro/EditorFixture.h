#pragma once
// The mouse macro editor over the button page's data and one emulated mouse
// of either family: the virtual clock, a 1920 x 1080 screen, the program's
// files in a fresh folder, scripted dialogs, and the pages deleted after.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/BitmapSlider.h"
#include "controls/SliderListBox.h"
#include "device/CommandMouseLink.h"
#include "mouse/core/MouseDrivers.h"
#include "mouse/macro/MouseMacroEditor.h"
#include "mouse/buttons/ButtonPage.h"
#include "mouse/macro/MouseIconPicker.h"
#include "mouse/core/MouseMacroCodec.h"
#include "support/AllPages.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/Screen.h"
#include "shell/Startup.h"
#include "sim/CommandMouse.h"
#include "sim/MemoryImageMouse.h"
#include "sim/MouseMemoryWrites.h"
#include "sim/SimBackend.h"
#include "support/DialogScript.h"
#include "support/RunningApplication.h"
#include "support/HexBytes.h"
#include "support/TempDir.h"
#include "support/Ui.h"

namespace testsupport {

// The mouse settings page for the length of a test: SETTINGS goes there.
struct SettingsPage {
    SettingsPage() { MouseSettingsPage = vcl::NewForm<TMouseSettingsPage>(); }
    ~SettingsPage() {
        delete MouseSettingsPage;
        MouseSettingsPage = nullptr;
    }
    SettingsPage(const SettingsPage&) = delete;
    SettingsPage& operator=(const SettingsPage&) = delete;
};

class EditorFixture : public ::testing::Test {
protected:
    EditorFixture() {
        exeDir_ = platform::ExeDir();
        platform::SetExeDir(dir.Dir());
        shell::OpenLanguage(0);
    }
    ~EditorFixture() override {
        Stop();
        platform::SetExeDir(exeDir_);
    }
    // No pages and no mice, for the next row of a table.
    void Stop() {
        for (vcl::TForm** page :
             {reinterpret_cast<vcl::TForm**>(&MouseMacroEditor), reinterpret_cast<vcl::TForm**>(&MouseIconPicker),
              reinterpret_cast<vcl::TForm**>(&ButtonPage), reinterpret_cast<vcl::TForm**>(&HomePage)}) {
            delete *page;
            *page = nullptr;
        }
        driver.reset();
        transmit.reset();
        for (const auto& d : backend.Devices()) backend.Remove(d);
        imageMouse.reset();
        commandMouse.reset();
    }

    // A mouse of the model: "CORVANE Q3" and "TORQEN" keep a memory image,
    // "DRAVOLK" and "VESPRIL" take commands.
    void Start(const std::string& model) {
        memoryImage = mouse::IsMemoryImageModel(model);
        if (memoryImage) imageMouse = backend.Add(std::make_shared<sim::MemoryImageMouse>());
        else commandMouse = backend.Add(std::make_shared<sim::CommandMouse>());
        transmit = std::make_unique<device::CommandMouseLink>();
        ASSERT_EQ(transmit->Transport.DeviceCount, 1);
        HomePage = vcl::NewForm<THomePage>();
        ButtonPage = vcl::NewForm<TButtonPage>();
        ButtonPage->ModelName = model;
        driver = mouse::MakeMouseDriver(model, *transmit, 0);
        ButtonPage->Driver = driver.get();
        ButtonPage->DeviceSlot = 0;
        ButtonPage->ProfileTotal = 5;
        ButtonPage->MacroDataSize = 432;
        ButtonPage->MacroInfoSize = memoryImage ? 16 : 31;
        ButtonPage->MacroStateAddress = memoryImage ? 0x7E00 : 7700;
        ButtonPage->MacroStateLength = 9;
        for (int s = 0; s < mouse::MaxMacroSlots; ++s) {
            ButtonPage->MacroDataAddress[s] = 0x1000 + 448 * (s % 20);
            ButtonPage->MacroInfoAddress[s] = 0x6000 + 32 * (s % 20);
        }
        MouseMacroEditor = vcl::NewForm<TMouseMacroEditor>();
        ClearLog();
    }
    void ClearLog() { backend.Log().Clear(); }

    // A stored macro: its record in the page's table and its stream in the
    // mouse (memory-image: without the run-mode byte).
    void Store(int slot, const std::string& name, int runMode, const std::vector<uint8_t>& stream, int icon = 0) {
        ButtonPage->Macros[slot] = {runMode, name, icon};
        const int address = ButtonPage->MacroDataAddress[slot];
        if (memoryImage) {
            imageMouse->Load(address, stream);
        } else {
            commandMouse->Load(ButtonPage->MacroInfoAddress[slot], std::vector<uint8_t>(name.begin(), name.end()));
            commandMouse->Load(address, stream);
        }
    }
    // Opens the slot as the button page's EDIT does, and shows the editor.
    void Open(int slot) {
        MouseMacroEditor->OpenMacroSlot(slot);
        ButtonPage->Hide();
        MouseMacroEditor->Show();
    }
    void OpenAndLoad(int slot) {
        Open(slot);
        ASSERT_TRUE(FireTimer(MouseMacroEditor->MacroLoadTimer));
    }
    std::vector<uint8_t> MemoryAt(int address, int count) const {
        const auto& m = memoryImage ? imageMouse->Memory() : commandMouse->Memory();
        return {m.begin() + address, m.begin() + address + count};
    }
    std::vector<sim::MemoryWrite> Writes() {
        return sim::MouseMemoryWrites(backend.Log(),
                                      memoryImage ? sim::MouseFamily::MemoryImage : sim::MouseFamily::Command);
    }
    // The rows the editor holds: none once it has been left.
    std::vector<std::string> Rows() const {
        return MouseMacroEditor->HasEdit() ? MouseMacroEditor->Edit().List.Texts() : std::vector<std::string>{};
    }
    void AddRows(const std::vector<macro::EventRow>& rows) {
        for (const auto& r : rows) MouseMacroEditor->Edit().List.Append(r);
        MouseMacroEditor->ShowRows(-1);
        MouseMacroEditor->RefreshSlider();
    }
    const macro::MacroTexts& T() const { return MouseMacroEditor->Texts.List; }

    TempDir dir;
    platform::VirtualClock clock;
    platform::ScopedClock useClock{clock};
    platform::FixedScreen screen{1920, 1080};
    platform::ScopedScreen useScreen{screen};
    sim::SimBackend backend;
    hid::ScopedBackend useBackend{backend};
    DialogScript dialogs;
    RunningApplication running;
    std::unique_ptr<device::CommandMouseLink> transmit;
    std::unique_ptr<mouse::MouseDriver> driver;
    std::shared_ptr<sim::MemoryImageMouse> imageMouse;
    std::shared_ptr<sim::CommandMouse> commandMouse;
    bool memoryImage = false;

private:
    std::string exeDir_;
};

}  // namespace testsupport
