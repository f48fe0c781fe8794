#pragma once
// The mouse button page on the simulated backend: the home page, emulated
// mice, the program's language file and pictures in a fresh ExeDir, the
// virtual clock and scripted message boxes. OpenPage() runs the first
// detection, which opens the page, and then the page's initialisation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "shell/Startup.h"
#include "sim/CommandMouse.h"
#include "sim/MemoryImageMouse.h"
#include "support/HomeFixture.h"
#include "support/PageState.h"
#include "support/ProgramFiles.h"
#include "support/Ui.h"

namespace testsupport {

class ButtonsFixture : public HomeFixture {
protected:
    ButtonsFixture() {
        for (const char* folder : {"Device", "ICON", "ICON2"})
            std::filesystem::create_directory_symlink(ProgramDir() / folder, dir / folder);
        UseLanguage(ShippedLanguageFile());
    }

    // Replaces the language file and opens it as the program does at start-up.
    void UseLanguage(const std::string& text) {
        dir.Write("Mappingdefault.ini", text);
        shell::OpenLanguage(0);
    }

    static sim::MouseConfig Config(sim::MouseConfig c, int type, int subtype) {
        c.deviceType = uint8_t(type);
        c.subtype = uint8_t(subtype);
        return c;
    }
    std::shared_ptr<sim::CommandMouse> AddDravolk() {
        return backend.Add(std::make_shared<sim::CommandMouse>(Config(sim::CommandMouse::DefaultConfig(), 5, 0)));
    }
    std::shared_ptr<sim::CommandMouse> AddVespril() {
        return backend.Add(std::make_shared<sim::CommandMouse>(Config(sim::CommandMouse::DefaultConfig(), 4, 15)));
    }
    std::shared_ptr<sim::MemoryImageMouse> AddCorvane() {
        return backend.Add(std::make_shared<sim::MemoryImageMouse>());
    }
    std::shared_ptr<sim::MemoryImageMouse> AddTorqen() {
        return backend.Add(
            std::make_shared<sim::MemoryImageMouse>(Config(sim::MemoryImageMouse::DefaultConfig(), 6, 1)));
    }
    // A mouse of the model named: "CORVANE Q3", "TORQEN", "DRAVOLK" or "VESPRIL".
    std::shared_ptr<sim::Emulator> AddModel(const std::string& model) {
        if (model == "CORVANE Q3") return AddCorvane();
        if (model == "TORQEN") return AddTorqen();
        if (model == "DRAVOLK") return AddDravolk();
        return AddVespril();
    }
    static bool MemoryImage(const std::string& model) { return model == "CORVANE Q3" || model == "TORQEN"; }
    // The mouse pulled out, and the home page's rule for a device change run.
    void Unplug(const std::shared_ptr<sim::Emulator>& mouse) {
        mouse->SetPlugged(false);
        backend.Remove(mouse);
        backend.Announce(mouse, hid::DeviceChange::Removal);
        for (int tick = 0; tick < 5; ++tick) FireTimer(HomePage->DeviceChangeTimer);
    }
    // The routes out of a mouse page: its CANCEL, back, home, a tab to the
    // other mouse page, the mouse pulled out, an exchange that fails.
    enum class Route { Cancel, Back, Home, Tab, Unplug, Failure };
    static constexpr Route Routes[] = {Route::Cancel, Route::Back,   Route::Home,
                                       Route::Tab,    Route::Unplug, Route::Failure};
    static const char* NameOf(Route route) {
        const char* const names[] = {"CANCEL", "back", "home", "tab", "unplug", "failure"};
        return names[int(route)];
    }
    // A page's round trip by every route: opened for the mouse `first`
    // (open), its views changed and left by the route (visit), opened for
    // the mouse `other`; what it shows and the fields it shows them by
    // (fields) then match the page opened for `other` after a fresh start.
    template <class Page>
    void ExpectEveryRouteLeavesNothing(Page*& page, const std::string& first, const std::string& other,
                                       const std::function<void(const std::string&)>& open,
                                       const std::function<void(Route, const std::shared_ptr<sim::Emulator>&)>& visit,
                                       const std::function<std::string(const Page*)>& fields) {
        for (const Route route : Routes) {
            SCOPED_TRACE(first + " then " + other + ", left by " + NameOf(route));
            Restart();
            dialogs.messages.clear();
            const std::shared_ptr<sim::Emulator> mouse = AddModel(first);
            AddModel(other);
            open(first);
            visit(route, mouse);
            open(other);
            const PageState afterVisit = StateOf(page);
            const std::string visitFields = fields(page);
            StartAfresh();
            open(other);
            for (const std::string& line : Differences(StateOf(page), afterVisit)) ADD_FAILURE() << line;
            EXPECT_EQ(visitFields, fields(page));
        }
    }

    // The first detection opens the one mouse's page; its initialisation runs.
    void OpenPage() {
        FirstDetection();
        ASSERT_NE(ButtonPage, nullptr);
        ASSERT_TRUE(ButtonPage->LoadTimer->Enabled);
        ASSERT_TRUE(FireTimer(ButtonPage->LoadTimer));
    }
    // With several mice on the home page: the page of the mouse of this
    // model, opened as its tile and OK open it (home first when a page is
    // on screen); a page that reads its mouse anew runs its initialisation.
    void OpenModel(const std::string& model) {
        if (!HomePage) FirstDetection();
        if (ButtonPage && ButtonPage->Visible) ButtonPage->HomeClick(nullptr);
        for (int t = 0; t < 9; ++t) {
            const int d = HomePage->TilePageMap[HomePage->TilePage][t];
            if (d < home::MaxDevices && HomePage->Devices[d].ModelName == model) {
                HomePage->TileClick(t);
                break;
            }
        }
        HomePage->OkClick(nullptr);
        ASSERT_NE(ButtonPage, nullptr);
        ASSERT_EQ(ButtonPage->ModelName, model);
        if (ButtonPage->LoadTimer->Enabled) ASSERT_TRUE(FireTimer(ButtonPage->LoadTimer));
    }
    // Opens the page again as after a new selection of the same mouse.
    void Reopen() {
        ButtonPage->Loaded = 0;
        ButtonPage->LoadTimer->Enabled = true;
        ASSERT_TRUE(FireTimer(ButtonPage->LoadTimer));
    }

    // Forgets the pages and the emulated mice, as before a new start.
    void Restart() {
        for (vcl::TForm** page : std::initializer_list<vcl::TForm**>{
                 reinterpret_cast<vcl::TForm**>(&ButtonPage), reinterpret_cast<vcl::TForm**>(&MouseSettingsPage),
                 reinterpret_cast<vcl::TForm**>(&MouseMacroEditor), reinterpret_cast<vcl::TForm**>(&MouseIconPicker),
                 reinterpret_cast<vcl::TForm**>(&HomePage)}) {
            delete *page;
            *page = nullptr;
        }
        for (const sim::EmulatorPtr& d : backend.Devices()) backend.Remove(d);
        backend.Log().Clear();
    }

    // Feature reports sent whose leading bytes are these.
    int SetsStartingWith(const std::vector<uint8_t>& leading) {
        int n = 0;
        for (const sim::LogEntry& e : backend.Log().Entries(sim::Op::SetFeature))
            if (e.bytes.size() >= leading.size() && std::equal(leading.begin(), leading.end(), e.bytes.begin())) ++n;
        return n;
    }
    // Profile 0's record of button b on a memory-image mouse, as if kept long ago.
    static void LoadRecord(sim::MemoryImageMouse& mouse, int b, const mouse::ButtonRecord& r) {
        for (int plane = 0; plane < 4; ++plane) mouse.Load(16 + 32 + 16 * plane + b, {r[size_t(plane)]});
    }
    // A click on the centre of a grid cell of the rows in view.
    static QPoint CellCentre(vcl::TDrawGrid* grid, int col, int row) {
        const vcl::TRect r = grid->CellRect(col, row);
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    static void ClickCell(vcl::TDrawGrid* grid, int col, int row) { Click(grid, CellCentre(grid, col, row)); }

    bool WentHome() { return !ButtonPage->Visible && HomePage->Visible && HomePage->RedetectRequested == 1; }

    platform::VirtualClock clock;
    platform::ScopedClock useClock{clock};
};

}  // namespace testsupport
