#pragma once
// The home page on the simulated backend (shared by the page tests that start
// from it): emulated mice and keyboards, the
// program's files in a fresh folder, message boxes from a script, and the
// pages the home page makes deleted afterwards.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <memory>
#include <string>

#include "controls/HoverImage.h"
#include "device/FlashKeyboardLink.h"
#include "device/CommandMouseLink.h"
#include "device/HoltekKeyboardLink.h"
#include "support/AllPages.h"
#include "platform/Paths.h"
#include "platform/hid/Hid.h"
#include "shell/Startup.h"
#include "shell/app/BusyIndicator.h"
#include "shell/app/TrayWindow.h"
#include "sim/CommandMouse.h"
#include "sim/FlashKeyboard.h"
#include "sim/HoltekKeyboard.h"
#include "sim/SimBackend.h"
#include "support/DialogScript.h"
#include "support/RunningApplication.h"
#include "support/WaitFor.h"
#include "support/TempDir.h"
#include "support/Ui.h"
#include "support/UserFiles.h"

namespace testsupport {


class HomeFixture : public ::testing::Test {
protected:
    HomeFixture() {
        exeDir_ = platform::ExeDir();
        platform::SetExeDir(dir.Dir());
        shell::SecondInstanceCount = 0;
    }
    ~HomeFixture() override {
        DeletePages();
        platform::SetExeDir(exeDir_);
    }
    // The program as it starts: every page made anew by the first detection,
    // with the emulated devices as they are now.
    void StartAfresh() {
        DeletePages();
        FirstDetection();
    }
    void DeletePages() {
        DeletePage(TrayWindow);
        DeletePage(HomePage);
        DeletePage(ButtonPage);
        DeletePage(MouseSettingsPage);
        DeletePage(MouseMacroEditor);
        DeletePage(MouseIconPicker);
        DeletePage(HoltekKeyPage);
        DeletePage(KeyboardMacroEditor);
        DeletePage(KeyboardIconPicker);
        DeletePage(FlashKeyPage);
        DeletePage(FlashSettingsPage);
    }
    template <class T>
    static void DeletePage(T*& page) {
        delete page;
        page = nullptr;
    }

    // A mouse that names itself by its identity type and subtype.
    std::shared_ptr<sim::CommandMouse> AddMouse(int type = 4, int subtype = 15) {
        sim::MouseConfig c = sim::CommandMouse::DefaultConfig();
        c.deviceType = static_cast<uint8_t>(type);
        c.subtype = static_cast<uint8_t>(subtype);
        return backend.Add(std::make_shared<sim::CommandMouse>(c));
    }
    std::shared_ptr<sim::FlashKeyboard> AddN4(const std::string& product = "KAVRO N4 Keyboard") {
        sim::FlashKeyboardConfig c;
        c.product = product;
        return backend.Add(std::make_shared<sim::FlashKeyboard>(c));
    }
    std::shared_ptr<sim::HoltekKeyboard> AddW3() { return backend.Add(std::make_shared<sim::HoltekKeyboard>()); }

    // A device pulled out, or put back in, as the program sees it: the
    // change announced and the device-change rule run to its end.
    void Unplug(const sim::EmulatorPtr& device) {
        device->SetPlugged(false);
        backend.Remove(device);
        backend.Announce(device, hid::DeviceChange::Removal);
        SettleDeviceChange();
    }
    void PlugIn(const sim::EmulatorPtr& device) {
        device->SetPlugged(true);
        backend.Add(device);
        backend.Announce(device, hid::DeviceChange::Arrival);
        SettleDeviceChange();
    }
    void SettleDeviceChange() {
        for (int tick = 0; tick < 20 && HomePage->DeviceChangeTimer->Enabled; ++tick)
            FireTimer(HomePage->DeviceChangeTimer);
        for (int tick = 0; tick < 20 && HomePage->DetectionTimer->Enabled; ++tick)
            FireTimer(HomePage->DetectionTimer);
    }

    void Remember(int total, const std::string& model, int index) {
        WriteUserSettings("DeviceSetting.ini", "[choose]\ntotal=" + std::to_string(total) + "\nDevice=" + model +
                                                   "\nindex=" + std::to_string(index) + "\n");
    }
    std::string Choice() {
        platform::IniFile file(UserSettingsFile("DeviceSetting.ini"));
        return file.ReadString("choose", "Device", "?") + "/" + file.ReadString("choose", "index", "?") + "/" +
               file.ReadString("choose", "total", "?");
    }

    void CreateHome() { HomePage = vcl::NewForm<THomePage>(); }
    // The hand-over of the main window: the home page shows and its first
    // detection runs.
    void FirstDetection() {
        if (!HomePage) CreateHome();
        HomePage->Show();
        HomePage->DetectionTimer->Enabled = true;
        ASSERT_TRUE(FireTimer(HomePage->DetectionTimer));
    }
    std::string TileFile(int t) { return HomePage->Tile(t)->Picture->FileName(); }
    std::string DevicePicture(const std::string& name) { return platform::ExeDir() + "Device\\" + name; }

    TempDir dir;
    sim::SimBackend backend;
    hid::ScopedBackend useBackend{backend};
    DialogScript dialogs;
    RunningApplication running;

private:
    std::string exeDir_;
};

}  // namespace testsupport
