#pragma once
// The mouse settings page on the simulated backend: emulated mice found by
// the home page's detection, the program's files in a fresh folder, the
// virtual clock, message boxes from a script, and the pages deleted
// afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/BitmapSlider.h"
#include "controls/HoverImage.h"
#include "device/CommandMouseLink.h"
#include "support/AllPages.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/UserSettings.h"
#include "platform/hid/Hid.h"
#include "shell/Startup.h"
#include "shell/app/Companion.h"
#include "sim/CommandMouse.h"
#include "sim/MemoryImageMouse.h"
#include "sim/SimBackend.h"
#include "support/DialogScript.h"
#include "support/RunningApplication.h"
#include "support/HexBytes.h"
#include "support/TempDir.h"
#include "support/Ui.h"

namespace testsupport {

class SettingsFixture : public ::testing::Test {
protected:
    SettingsFixture() {
        exeDir_ = platform::ExeDir();
        platform::SetExeDir(dir.Dir());
        shell::OpenLanguage(0);  // no language file: every text its default
        platform::SetUserSettingsDir(dir.Dir() + "config/KAVROMacro/");
        previousStarter_ =
            shell::SetCompanionStarter([this](const std::string& path, const std::vector<std::string>& args) {
                started.push_back(path.substr(path.rfind('/') + 1));
                for (const std::string& a : args) started.back() += " " + a;
                return true;
            });
    }
    ~SettingsFixture() override {
        DeletePages();
        platform::SetExeDir(exeDir_);
        shell::OpenLanguage(0);
        platform::SetUserSettingsDir("");
        shell::SetCompanionStarter(previousStarter_);
    }
    static void DeletePages() {
        for (vcl::TForm** page :
             {reinterpret_cast<vcl::TForm**>(&HomePage), reinterpret_cast<vcl::TForm**>(&ButtonPage),
              reinterpret_cast<vcl::TForm**>(&MouseSettingsPage), reinterpret_cast<vcl::TForm**>(&MouseMacroEditor),
              reinterpret_cast<vcl::TForm**>(&MouseIconPicker)}) {
            delete *page;
            *page = nullptr;
        }
    }
    // Back to no pages and no mice, for the next row of a table.
    void Reset() {
        DeletePages();
        for (const auto& device : backend.Devices()) backend.Remove(device);
        ClearLog();
    }

    // A memory-image mouse: CORVANE Q3 (3, 0) or TORQEN (6, 1).
    std::shared_ptr<sim::MemoryImageMouse> AddMemoryMouse(int type = 3, int subtype = 0, int maxSteps = 80) {
        sim::MouseConfig c = sim::MemoryImageMouse::DefaultConfig();
        c.deviceType = uint8_t(type);
        c.subtype = uint8_t(subtype);
        c.maxDpiSteps = uint8_t(maxSteps);
        return backend.Add(std::make_shared<sim::MemoryImageMouse>(c));
    }
    // A command mouse: VESPRIL (4, 15) or DRAVOLK (5, 0).
    std::shared_ptr<sim::CommandMouse> AddCommandMouse(int type = 4, int subtype = 15) {
        sim::MouseConfig c = sim::CommandMouse::DefaultConfig();
        c.deviceType = uint8_t(type);
        c.subtype = uint8_t(subtype);
        return backend.Add(std::make_shared<sim::CommandMouse>(c));
    }
    std::shared_ptr<sim::MemoryImageMouse> AddCorvane() { return AddMemoryMouse(3, 0); }
    std::shared_ptr<sim::MemoryImageMouse> AddTorqen() { return AddMemoryMouse(6, 1); }
    std::shared_ptr<sim::CommandMouse> AddVespril() { return AddCommandMouse(4, 15); }
    std::shared_ptr<sim::CommandMouse> AddDravolk() { return AddCommandMouse(5, 0); }
    // A mouse of the model named: "CORVANE Q3", "TORQEN", "DRAVOLK" or "VESPRIL".
    void AddModel(const std::string& model) {
        if (model == "CORVANE Q3") AddCorvane();
        if (model == "TORQEN") AddTorqen();
        if (model == "DRAVOLK") AddDravolk();
        if (model == "VESPRIL") AddVespril();
    }

    // A language file holding these lines (and the check that makes it used).
    void Language(const std::string& lines) {
        dir.Write("Mappingdefault.ini", "[check]\n1=1\n" + lines);
        shell::OpenLanguage(0);
    }

    // The home page's first detection: it creates the pages.
    void Detect() {
        HomePage = vcl::NewForm<THomePage>();
        HomePage->Show();
        HomePage->DetectionTimer->Enabled = true;
        ASSERT_TRUE(FireTimer(HomePage->DetectionTimer));
        // The mouse pages, as the first mouse page opened makes them.
        HomePage->CreateMousePages();
        ASSERT_NE(MouseSettingsPage, nullptr);
        ASSERT_NE(ButtonPage, nullptr);
    }
    // The settings page opened for the mouse in slot `slot`, as the button
    // page's SETTINGS tab does, and its first read.
    void Open(int slot = 0) {
        MouseSettingsPage->DeviceSlot = slot;
        ButtonPage->Hide();
        HomePage->Hide();
        MouseSettingsPage->Show();
        MouseSettingsPage->LoadTimer->Enabled = true;
        ASSERT_TRUE(FireTimer(MouseSettingsPage->LoadTimer));
        ClearLog();
    }
    void DetectAndOpen(int slot = 0) {
        Detect();
        Open(slot);
    }

    // ---- what the page shows ----
    std::string Model() const { return MouseSettingsPage->ModelName; }
    std::string ModelPicture(const std::string& file) const {
        return platform::ExeDir() + "Device\\" + Model() + "\\" + file;
    }
    static std::string DevicePicture(const std::string& file) { return platform::ExeDir() + "Device\\" + file; }
    static std::string File(vcl::TImage* image) { return image->Picture->FileName(); }

    // ---- what went to the mice ----
    void ClearLog() { backend.Log().Clear(); }
    std::vector<std::string> Sent() {
        std::vector<std::string> sent;
        for (const auto& e : backend.Log().Entries(sim::Op::SetFeature)) sent.push_back(HexOf(e.bytes));
        return sent;
    }
    // True when the requests sent so far start with these bytes, one to one.
    ::testing::AssertionResult SentInOrder(const std::vector<std::string>& leading) {
        const std::vector<std::string> sent = Sent();
        bool ok = sent.size() == leading.size();
        for (size_t i = 0; ok && i < sent.size(); ++i) ok = sent[i].rfind(HexOf(Hex(leading[i])), 0) == 0;
        if (ok) return ::testing::AssertionSuccess();
        auto failure = ::testing::AssertionFailure() << "sent:";
        for (const std::string& s : sent) failure << "\n  " << s;
        return failure;
    }
    // The requests sent that start with these bytes, e.g. "00 05 01" (byte writes).
    std::vector<std::string> Sent(const std::string& leading) {
        std::vector<std::string> found;
        const std::string head = HexOf(Hex(leading));
        for (const std::string& s : Sent())
            if (s.compare(0, head.size(), head) == 0) found.push_back(s);
        return found;
    }
    // The button page's profile tabs hidden, so that a test sees them shown again.
    void HideButtonPageTabs() {
        for (int p = 0; p < 5; ++p) ButtonPage->ProfileTab(p)->Visible = false;
    }

    // Companion programs started: file name and arguments ("Nudgex /speed=1").
    std::vector<std::string> started;
    TempDir dir;
    sim::SimBackend backend;
    hid::ScopedBackend useBackend{backend};
    DialogScript dialogs;
    RunningApplication running;

private:
    std::string exeDir_;
    shell::CompanionStarter previousStarter_;
};

}  // namespace testsupport
