// The pages' bulk transfers on the emulators, with the real clock: BACKUP,
// RESTORE and Clean Memory on a mouse of each family, a macro SAVE on each
// of the four device families and the two keyboards' loads. Each action runs
// as its button runs it, on pages that the home page's detection created;
// the page timers of the loads are fired at once, as the tests fire them,
// so only the transfers' own waits count. Prints per action the measured
// time, the sum of the waits the protocols ask for (every sleep requested
// of the clock), the time those sleeps took, and measured / waits.
//
//   bench_transfers [--repeat N] [--only TEXT] [--exe-dir DIR]
//
// With --repeat, each action runs N times (alternating with the others) and
// the median run is shown. The pictures and the language file come from
// the build's program folder; the program's files go to a fresh folder.
#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/pages/ProgramPages.h"
#include "device/CommandMouseLink.h"
#include "keyboard/flash/FlashKeyPage.h"
#include "keyboard/holtek/HoltekKeyPage.h"
#include "keyboard/macro/KeyboardMacroEditor.h"
#include "mouse/buttons/ButtonPage.h"
#include "mouse/macro/MouseMacroEditor.h"
#include "mouse/settings/MouseSettingsPage.h"
#include "pages/DeviceFailure.h"
#include "keyboard/flash/FlashSettingsPage.h"
#include "keyboard/macro/KeyboardIconPicker.h"
#include "mouse/macro/MouseIconPicker.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/hid/Hid.h"
#include "platform/vcl/Vcl.h"
#include "shared/macro/EventRows.h"
#include "shell/Startup.h"
#include "shell/app/HomePage.h"
#include "shell/app/TrayWindow.h"
#include "sim/DeviceSet.h"
#include "sim/SimBackend.h"
#include "support/DialogScript.h"

namespace {

// The system clock, keeping count of what was asked of it.
class MeasuringClock final : public platform::Clock {
public:
    double nowMs() override { return real_.nowMs(); }
    void sleep(int ms) override {
        const double start = real_.nowMs();
        real_.sleep(ms);
        slept_ += real_.nowMs() - start;
        asked_ += std::max(ms, 0);
        ++sleeps_;
    }
    void Reset() {
        asked_ = slept_ = 0;
        sleeps_ = 0;
    }
    double Asked() const { return asked_; }
    double Slept() const { return slept_; }
    int Sleeps() const { return sleeps_; }

private:
    platform::SystemClock real_;
    double asked_ = 0, slept_ = 0;
    int sleeps_ = 0;
};

MeasuringClock* theClock = nullptr;

struct Run {
    double ms = 0, waits = 0, slept = 0;
    int sleeps = 0;
    std::vector<std::string> messages;  // warnings the action showed
};

// Every page the detection may have created, deleted, and the devices gone.
void DeletePages() {
    auto drop = [](auto*& page) {
        delete page;
        page = nullptr;
    };
    drop(KeyboardMacroEditor);
    drop(KeyboardIconPicker);
    drop(HoltekKeyPage);
    drop(FlashKeyPage);
    drop(FlashSettingsPage);
    drop(MouseMacroEditor);
    drop(MouseIconPicker);
    drop(MouseSettingsPage);
    drop(ButtonPage);
    drop(TrayWindow);
    drop(HomePage);
}

// One emulated device, found by the home page's first detection.
class Rig {
public:
    Rig(const std::string& model, const std::string& folder) : folder_(folder) {
        device_ = sim::MakeDevice(model);
        backend_.Add(device_);
        HomePage = vcl::NewForm<THomePage>();
        HomePage->Show();
        HomePage->DetectionTimer->Enabled = true;
        HomePage->DetectionTimer->Tick();
    }
    ~Rig() {
        DeletePages();
        vcl::Application->CancelTerminate();
    }
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    // The action alone, measured.
    Run Measure(const std::function<void()>& action) {
        dialogs.messages.clear();
        theClock->Reset();
        const double start = theClock->nowMs();
        action();
        Run run;
        run.ms = theClock->nowMs() - start;
        run.waits = theClock->Asked();
        run.slept = theClock->Slept();
        run.sleeps = theClock->Sleeps();
        // The questions the buttons ask are scripted; anything else is news.
        for (const vcl::MessageRequest& m : dialogs.messages)
            if ((m.Flags & 0xF) != vcl::MB_YESNO) run.messages.push_back(m.Text);
        return run;
    }
    std::string File(const std::string& name) const { return folder_ + "/" + name; }

    testsupport::DialogScript dialogs;

private:
    std::string folder_;
    sim::SimBackend backend_;
    hid::ScopedBackend useBackend_{backend_};
    sim::EmulatorPtr device_;
};

// ---- mice ----

// The button page initialised and the settings page opened, as SETTINGS
// opens it.
void OpenMousePages() {
    if (ButtonPage && ButtonPage->LoadTimer->Enabled) ButtonPage->LoadTimer->Tick();
    MouseSettingsPage->DeviceSlot = 0;
    ButtonPage->Hide();
    HomePage->Hide();
    MouseSettingsPage->Show();
    MouseSettingsPage->LoadTimer->Enabled = true;
    MouseSettingsPage->LoadTimer->Tick();
}

Run Backup(Rig& rig) {
    OpenMousePages();
    return rig.Measure(
        [&] { pages::EndAction(MouseSettingsPage, MouseSettingsPage->BackupMemoryToFile(rig.File("backup.meb"))); });
}

Run Restore(Rig& rig) {
    OpenMousePages();
    pages::EndAction(MouseSettingsPage, MouseSettingsPage->BackupMemoryToFile(rig.File("backup.meb")));
    return rig.Measure(
        [&] { pages::EndAction(MouseSettingsPage, MouseSettingsPage->RestoreMemoryFromFile(rig.File("backup.meb"))); });
}

Run CleanMemory(Rig& rig) {
    OpenMousePages();
    return rig.Measure([&] {
        rig.dialogs.Answer(vcl::IDYES);
        MouseSettingsPage->CleanMemoryClick(nullptr);
    });
}

// A recorded macro of `taps` key presses, each key down and up with a
// delay after each.
template <class Editor>
void AddTaps(Editor* editor, macro::EventList& list, const macro::MacroTexts& texts, int taps) {
    for (int i = 0; i < taps; ++i) {
        const int usage = 4 + i % 26;
        const std::string name(1, char('A' + i % 26));
        list.Append(macro::KeyDownRow(texts, name, usage));
        list.Append(macro::DelayRow(texts, 50));
        list.Append(macro::KeyUpRow(texts, name, usage));
        list.Append(macro::DelayRow(texts, 50));
    }
    editor->ShowRows(-1);
}

constexpr int MacroSlot = 2;
constexpr int MouseTaps = 20;     // a stream of 162 bytes: the command mice hold 186
constexpr int KeyboardTaps = 40;

Run MouseMacroSave(Rig& rig) {
    OpenMousePages();
    MouseSettingsPage->Hide();
    MouseMacroEditor->OpenMacroSlot(MacroSlot);
    MouseMacroEditor->Show();
    if (MouseMacroEditor->MacroLoadTimer->Enabled) MouseMacroEditor->MacroLoadTimer->Tick();
    MouseMacroEditor->Edit().List.Clear();
    AddTaps(MouseMacroEditor, MouseMacroEditor->Edit().List, MouseMacroEditor->Texts.List, MouseTaps);
    MouseMacroEditor->RefreshSlider();
    MouseMacroEditor->NameBox->Text = "BENCH";
    MouseMacroEditor->Edit().Edited = true;
    return rig.Measure([] { MouseMacroEditor->SaveClick(nullptr); });
}

// ---- keyboards ----

// The key page's load: its timers in the order they come, until the chain
// ends.
void RunFlashLoad() {
    for (int tick = 0; tick < 5000; ++tick) {
        vcl::TTimer* next = nullptr;
        for (vcl::TTimer* t : {FlashKeyPage->LoadStartTimer, FlashKeyPage->FunctionTableTimer, FlashKeyPage->MacroDirectoryTimer, FlashKeyPage->KeyRecordTimer, FlashKeyPage->LoadEndTimer})
            if (t->Enabled) next = t;
        if (!next) return;
        next->Tick();
    }
}

void RunHoltekLoad() {
    for (int i = 0; i < 200 && !HoltekKeyPage->Loaded; ++i) {
        if (HoltekKeyPage->FunctionUploadTimer->Enabled)
            HoltekKeyPage->FunctionUploadTimer->Tick();
        else if (!HoltekKeyPage->LoadTimer->Tick())
            break;
    }
}

Run FlashLoad(Rig& rig) { return rig.Measure(RunFlashLoad); }

Run HoltekLoad(Rig& rig) { return rig.Measure(RunHoltekLoad); }

void SaveKeyboardMacro() {
    const macro::MacroTexts texts;
    if (KeyboardMacroEditor->MacroLoadTimer->Enabled) KeyboardMacroEditor->MacroLoadTimer->Tick();
    KeyboardMacroEditor->Edit().List.Clear();
    AddTaps(KeyboardMacroEditor, KeyboardMacroEditor->Edit().List, texts, KeyboardTaps);
    KeyboardMacroEditor->EstimateMacroSize();
    KeyboardMacroEditor->NameBox->Text = "BENCH";
    KeyboardMacroEditor->Edit().Modified = 1;
}

Run FlashMacroSave(Rig& rig) {
    RunFlashLoad();
    // What the key page's macro browser does.
    KeyboardMacroEditor->OpenMacroSlot(MacroSlot, 0);
    KeyboardMacroEditor->Show();
    FlashKeyPage->Hide();
    SaveKeyboardMacro();
    return rig.Measure([] { KeyboardMacroEditor->SaveClick(nullptr); });
}

Run HoltekMacroSave(Rig& rig) {
    RunHoltekLoad();
    HoltekKeyPage->OpenMacroEditor(MacroSlot);
    SaveKeyboardMacro();
    return rig.Measure([] { KeyboardMacroEditor->SaveClick(nullptr); });
}

struct Action {
    const char* name;
    const char* model;
    Run (*run)(Rig&);
};

const Action Actions[] = {
    {"CORVANE Q3 BACKUP", "CORVANE Q3", Backup},
    {"CORVANE Q3 RESTORE", "CORVANE Q3", Restore},
    {"CORVANE Q3 Clean Memory", "CORVANE Q3", CleanMemory},
    {"CORVANE Q3 macro SAVE", "CORVANE Q3", MouseMacroSave},
    {"VESPRIL BACKUP", "VESPRIL", Backup},
    {"VESPRIL RESTORE", "VESPRIL", Restore},
    {"VESPRIL Clean Memory", "VESPRIL", CleanMemory},
    {"VESPRIL macro SAVE", "VESPRIL", MouseMacroSave},
    {"N4 load", "N4", FlashLoad},
    {"N4 macro SAVE", "N4", FlashMacroSave},
    {"CORVANE W3 load", "CORVANE W3", HoltekLoad},
    {"CORVANE W3 macro SAVE", "CORVANE W3", HoltekMacroSave},
};

std::string ProgramDir() {
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "bin";
}

}  // namespace

int main(int argc, char** argv) {
    int repeat = 1;
    std::string only, exeDir = ProgramDir();
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--repeat" && i + 1 < argc)
            repeat = std::max(1, std::atoi(argv[++i]));
        else if (a == "--only" && i + 1 < argc)
            only = argv[++i];
        else if (a == "--exe-dir" && i + 1 < argc)
            exeDir = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s [--repeat N] [--only TEXT] [--exe-dir DIR]\n", argv[0]);
            return 2;
        }
    }
    // The program's own files go to a folder of this run.
    char folderTemplate[] = "/tmp/kavro-transfers-XXXXXX";
    const std::string folder = mkdtemp(folderTemplate);
    for (const char* sub : {"config", "data", "runtime"}) std::filesystem::create_directories(folder + "/" + sub);
    std::filesystem::permissions(folder + "/runtime", std::filesystem::perms::owner_all);
    setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (folder + "/runtime").c_str(), 1);
    // Offscreen unless asked otherwise (QT_QPA_PLATFORM=xcb draws on the display).
    setenv("QT_QPA_PLATFORM", "offscreen", 0);

    platform::SetExeDir(exeDir + "/");
    shell::OpenLanguage(0);
    QApplication qt(argc, argv);
    MeasuringClock clock;
    theClock = &clock;
    platform::ScopedClock useClock(clock);
    app::ProvidePages();

    std::vector<const Action*> chosen;
    for (const Action& a : Actions)
        if (only.empty() || std::strstr(a.name, only.c_str())) chosen.push_back(&a);
    std::vector<std::vector<Run>> runs(chosen.size());
    for (int r = 0; r < repeat; ++r)
        for (size_t i = 0; i < chosen.size(); ++i) {
            Rig rig(chosen[i]->model, folder);
            runs[i].push_back(chosen[i]->run(rig));
        }

    std::printf("%-26s %10s %10s %10s %7s %6s\n", "action", "measured", "waits", "slept", "sleeps", "ratio");
    int status = 0;
    for (size_t i = 0; i < chosen.size(); ++i) {
        std::vector<Run>& all = runs[i];
        std::sort(all.begin(), all.end(), [](const Run& a, const Run& b) { return a.ms - a.waits < b.ms - b.waits; });
        const Run& median = all[all.size() / 2];
        char ratio[16] = "-";  // a command mouse's backup reads without waits
        if (median.waits > 0) std::snprintf(ratio, sizeof ratio, "%.2f", median.ms / median.waits);
        std::printf("%-26s %8.0f ms %7.0f ms %7.0f ms %7d %6s\n", chosen[i]->name, median.ms, median.waits,
                    median.slept, median.sleeps, ratio);
        for (const std::string& m : median.messages) {
            std::printf("    the action said: %s\n", m.c_str());
            status = 1;
        }
    }
    std::filesystem::remove_all(folder);
    return status;
}
