#pragma once
// The CORVANE W3 page on the simulated backend, on the home page's fixture:
// one emulated keyboard, the virtual clock, and a language file with a few
// basic functions. Open() runs the first detection, which opens the page
// (the only device); Load() fires the page's timers until the keyboard is
// read.
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "support/HexBytes.h"
#include "support/HomeFixture.h"
#include "support/KeyboardLoads.h"

namespace testsupport {

class HoltekPage : public HomeFixture {
protected:
    HoltekPage() { Language(3); }
    ~HoltekPage() override { shell::OpenLanguage(0); }
    // Deletes the pages and starts the keyboard afresh, for a table of
    // scenarios in one test.
    void TearDownPages() {
        DeletePage(HoltekKeyPage);
        DeletePage(KeyboardMacroEditor);
        DeletePage(KeyboardIconPicker);
        DeletePage(FlashKeyPage);
        DeletePage(FlashSettingsPage);
        DeletePage(HomePage);
        dialogs.messages.clear();
        w3->ClearRequestFaults();
        w3->Log().Clear();
    }

    // A language file with `total` basic functions: function 0 has a second
    // caption, the others "XXX".
    void Language(int total) {
        std::string text = "[CORVANE W3-List]\nTotal=" + std::to_string(total) + "\n";
        for (int i = 0; i < 4; ++i) text += std::to_string(i) + "=Basic " + std::to_string(i) + "\n";
        text += "[CORVANE W3-List2]\n0=Second 0\n1=XXX\n2=XXX\n3=XXX\n[CORVANE W3-List3]\n";
        for (int i = 0; i < 96; ++i) text += std::to_string(i) + "=Key " + std::to_string(i) + "\n";
        dir.Write("Mappingdefault.ini", text);
        shell::OpenLanguage(0);
    }

    void Open() {
        FirstDetection();
        ASSERT_NE(HoltekKeyPage, nullptr);
        ASSERT_TRUE(HoltekKeyPage->Visible);
    }
    // Runs the load sequence to its end (or until nothing runs any more).
    void Load() { RunHoltekLoad(); }
    void OpenAndLoad() {
        Open();
        Load();
        ASSERT_TRUE(HoltekKeyPage->Loaded);
    }

    // The commands sent to the keyboard, bytes 0..6 each, from this point of
    // the log on.
    std::vector<std::string> Commands(size_t from = 0) const {
        std::vector<std::string> out;
        auto entries = w3->Log().Entries(sim::Op::SetFeature);
        for (size_t i = from; i < entries.size(); ++i)
            out.push_back(HexOf(std::vector<uint8_t>(entries[i].bytes.begin() + 1, entries[i].bytes.begin() + 8)));
        return out;
    }
    size_t CommandCount() const { return w3->Log().Entries(sim::Op::SetFeature).size(); }
    // The commands that start with these bytes.
    size_t CountOf(const std::string& leading, size_t from = 0) const {
        size_t n = 0;
        for (const std::string& c : Commands(from)) n += c.rfind(leading, 0) == 0;
        return n;
    }

    static sim::HoltekKeyboard::Block Record(const std::vector<std::pair<int, std::string>>& slotBytes) {
        sim::HoltekKeyboard::Block b;
        b.fill(0xFF);
        for (const auto& [p, bytes] : slotBytes) {
            auto v = Hex(bytes);
            std::copy(v.begin(), v.end(), b.begin() + 8 * p);
        }
        return b;
    }
    std::string ModelPicture(const std::string& name) const {
        return platform::ExeDir() + "Device\\CORVANE W3\\" + name;
    }

    platform::VirtualClock clock;
    platform::ScopedClock useClock{clock};
    std::shared_ptr<sim::HoltekKeyboard> w3 = AddW3();
};

}  // namespace testsupport
