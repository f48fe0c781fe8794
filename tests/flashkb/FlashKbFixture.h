#pragma once
// The flash keyboard's pages on an emulated N4: the home page detects it and
// opens the key page, the program's clock is virtual, the load's timers are
// fired by the test, and the function file is one the test writes.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/Clock.h"
#include "support/HexBytes.h"
#include "support/HomeFixture.h"
#include "support/KeyboardLoads.h"
#include "support/ProgramFiles.h"

namespace testsupport {

class FlashKbFixture : public HomeFixture {
protected:
    FlashKbFixture() {
        // The icon strips the pages cut their icons from.
        std::error_code ec;
        std::filesystem::copy(ProgramDir() / "ICON2", dir.Dir() + "ICON2", ec);
        WriteFunctionFile("default", 41);
    }

    // A function file of `count` functions: names "F<n>", second lines "XXX"
    // except for function 4 ("Volume" / "Up"), blocks of three bytes whose
    // first byte is n + 1.
    void WriteFunctionFile(const std::string& languageId, int count, int blockBytes = 3) {
        std::string text = "[List]\nTotal=" + std::to_string(count) + "\n";
        for (int n = 0; n < std::min(count, 120); ++n)
            text += std::to_string(n) + "=" + (n == 4 ? std::string("Volume") : "F" + std::to_string(n)) + "\n";
        text += "[List2]\n";
        for (int n = 0; n < std::min(count, 120); ++n) text += std::to_string(n) + "=" + (n == 4 ? "Up" : "XXX") + "\n";
        for (int n = 0; n < std::min(count, 120); ++n) {
            text += "[basic-" + std::to_string(n) + "]\ntotal=" + std::to_string(blockBytes) + "\n";
            for (int i = 0; i < blockBytes; ++i)
                text += std::to_string(i) + "=" + std::to_string(i == 0 ? n + 1 : i) + "\n";
        }
        dir.Write("ICON" + languageId + ".ini", text);
    }

    // The N4 alone: detection opens its key page, whose load waits in LoadStartTimer.
    void Open() {
        kb = AddN4();
        FirstDetection();
        ASSERT_TRUE(FlashKeyPage && FlashKeyPage->Visible);
        ASSERT_TRUE(FlashKeyPage->LoadStartTimer->Enabled);
    }

    // Fires the load's timers in the order they come, each after its
    // interval on the virtual clock, until the chain ends.
    void RunLoad(int maxTicks = 5000) {
        if (!RunFlashKeyLoad(clock, maxTicks)) FAIL() << "the load did not end";
    }
    void OpenAndLoad() {
        Open();
        RunLoad();
    }
    // The N4 back after a failure: its page opened from the home page again,
    // which reads it anew.
    void PlugBackAndRead() {
        kb->ClearRequestFaults();
        kb->SetPlugged(true);
        dialogs.messages.clear();
        HomePage->OkClick(nullptr);
        ASSERT_TRUE(FlashKeyPage->Visible);
        RunLoad();
    }

    // The 64-byte commands the keyboard was sent (feature sets), in order.
    std::vector<std::vector<uint8_t>> Commands() const {
        std::vector<std::vector<uint8_t>> out;
        for (const sim::LogEntry& e : kb->Log().Entries(sim::Op::SetFeature))
            if (e.ok && e.bytes.size() == 65) out.emplace_back(e.bytes.begin() + 1, e.bytes.end());
        return out;
    }
    // The commands' leading bytes as hex, e.g. "FF 4D 00 7F".
    std::vector<std::string> CommandHeads(size_t bytes = 4) const {
        std::vector<std::string> out;
        for (const auto& c : Commands()) out.push_back(HexOf({c.begin(), c.begin() + long(std::min(bytes, c.size()))}));
        return out;
    }
    size_t CountHeads(const std::string& head) const {
        const auto heads = CommandHeads(Hex(head).size());
        return size_t(std::count(heads.begin(), heads.end(), head));
    }
    std::vector<std::vector<uint8_t>> OutputReports() const {
        std::vector<std::vector<uint8_t>> out;
        for (const sim::LogEntry& e : kb->Log().Entries(sim::Op::SetOutput)) out.push_back(e.bytes);
        return out;
    }
    void ClearLog() { kb->Log().Clear(); }

    // Key k's record as the page would find it.
    void PutKeyRecord(int key, uint32_t pointer) {
        kb->LoadFlash(uint32_t(key) * 0x1000, {0, 0, uint8_t(pointer >> 16), uint8_t(pointer >> 8), uint8_t(pointer)});
    }
    // A macro in slot m: header with its name and marker, directory entry.
    void PutMacro(int slot, const std::string& name, int icon) {
        std::vector<uint8_t> header(14, 0);
        header[0] = 0x80;
        for (size_t i = 0; i < name.size() && i < 12; ++i) header[1 + i] = uint8_t(name[i]);
        header[13] = 0xCC;
        kb->LoadFlash(0x19000 + 0x1000 * uint32_t(slot), header);
        kb->LoadFlash(0x7D000 + uint32_t(slot), {uint8_t(icon)});
        kb->LoadFlash(0x7D000 + 128 + uint32_t(slot), {1});
    }

    // How much two pictures differ on average per channel, the second one
    // scaled to the first's size.
    static double Difference(const QImage& a, const QImage& b) {
        if (a.isNull() || b.isNull()) return 255;
        const QImage x = a.convertToFormat(QImage::Format_RGB32);
        const QImage y =
            b.scaled(a.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
        double sum = 0;
        for (int j = 0; j < x.height(); ++j)
            for (int i = 0; i < x.width(); ++i) {
                const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
                sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
            }
        return sum / (3.0 * x.width() * x.height());
    }

    // The keyboard's answers to the status requests reach the pages.
    static void Settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    // The N4 read, its profile report taken: the key page shows profile 1.
    void OpenReadAndSettle() {
        kb = AddN4();
        kb->LoadFlash(0x7F000, std::vector<uint8_t>(64 * 41, 0x01));  // the function table stands
        FirstDetection();
        RunLoad();
        Settle();
        ClearLog();
    }
    // The settings page as the key page's SETTINGS tab opens it, its load run.
    void OpenSettings() {
        FlashKeyPage->SettingsTabClick(nullptr);
        ASSERT_TRUE(FlashSettingsPage->Visible);
        ASSERT_TRUE(FlashSettingsPage->LoadTimer->Enabled);
        clock.advance(100);
        FlashSettingsPage->LoadTimer->Tick();
        while (FlashSettingsPage->ProfileWaitTimer->Enabled) {
            clock.advance(500);
            FlashSettingsPage->ProfileWaitTimer->Tick();
        }
    }
    std::vector<std::string> OutputHeads() const {
        std::vector<std::string> out;
        for (const auto& r : OutputReports()) out.push_back(HexOf({r.begin() + 6, r.end()}));
        return out;
    }
    void UseBusyWindow() {
        std::error_code ec;
        std::filesystem::create_symlink(testsupport::ProgramDir() / "loading", dir / "loading", ec);
    }

    platform::VirtualClock clock;
    platform::ScopedClock useClock{clock};
    std::shared_ptr<sim::FlashKeyboard> kb;
};

}  // namespace testsupport
