#pragma once
// What every page does when a device stops answering in the middle of an
// action, as a test sees it: the program runs on, one message names the
// device, the home page is up in place of every device page, and the device
// took no write after the request that failed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "support/AllPages.h"
#include "platform/vcl/Forms.h"
#include "sim/Emulator.h"
#include "support/DialogScript.h"

namespace testsupport {

// Whether a request of each family changes what the device holds (report
// ID first, as logged).
inline bool IsCommandMouseWrite(const sim::LogEntry& e) {
    const auto& b = e.bytes;
    if (e.op != sim::Op::SetFeature || b.size() < 3) return false;
    return (b[1] == 0x02 && b[2] != 0x00) || (b[1] == 0x01 && (b[2] & 0x80));
}
inline bool IsMemoryImageMouseWrite(const sim::LogEntry& e) {
    const auto& b = e.bytes;
    if (e.op != sim::Op::SetFeature || b.size() < 3) return false;
    return (b[1] == 0x05 && b[2] != 0x00) || b[1] == 0x09 || b[1] == 0x08 ||
           (b[1] == 0x04 && (b[2] == 0x01 || b[2] == 0x02 || b[2] == 0x09));
}
inline bool IsFlashKeyboardWrite(const sim::LogEntry& e) {
    const auto& b = e.bytes;
    if (e.op == sim::Op::SetOutput) return b.size() > 6 && b[6] == 0xB0;
    return e.op == sim::Op::SetFeature && b.size() > 2 && b[1] == 0xFF &&
           (b[2] == 0x4D || b[2] == 0x4C || b[2] == 0x4E);
}
inline bool IsHoltekKeyboardWrite(const sim::LogEntry& e) {
    const auto& b = e.bytes;
    if (e.op == sim::Op::Write) return true;
    if (e.op != sim::Op::SetFeature || b.size() < 3) return false;
    return b[2] == 0xB0 || b[2] == 0xC2 || b[2] == 0xD0 || b[2] == 0x91 || b[2] == 0x90;
}

// The writes logged after the first exchange that failed: a request or an
// open that did not go through (a device pulled out fails the page's next
// one), or a request the device took without answering. Failed writes
// count too: the page tried them. -1 when nothing failed.
template <class IsWrite>
int WritesAfterTheFailure(const sim::RequestLog& log, IsWrite isWrite) {
    const std::vector<sim::LogEntry> entries = log.Entries();
    const auto failure = std::find_if(entries.begin(), entries.end(), [](const sim::LogEntry& e) {
        return !e.ok || e.note == "fault: unanswered" || e.note == "no reply";
    });
    if (failure == entries.end()) return -1;  // nothing failed: the test did not do what it meant
    return int(std::count_if(failure + 1, entries.end(), isWrite));
}

// Every request logged after the first exchange that failed, as above:
// what an action that stopped at its failure never sends. -1 when nothing
// failed.
// The polls that wait for the failed exchange's reply belong to it.
inline int ExchangesAfterTheFailure(const sim::RequestLog& log) {
    const std::vector<sim::LogEntry> entries = log.Entries();
    const auto failed = [](const sim::LogEntry& e) {
        return !e.ok || e.note == "fault: unanswered" || e.note == "no reply";
    };
    auto at = std::find_if(entries.begin(), entries.end(), failed);
    if (at == entries.end()) return -1;
    for (++at; at != entries.end() && (at->op == sim::Op::GetFeature || at->op == sim::Op::Read) && failed(*at);)
        ++at;
    return int(std::count_if(at, entries.end(), [](const sim::LogEntry& e) { return e.op != sim::Op::Note; }));
}

// Whether the running test asked the program to end. Once asked, the
// application stays so for the rest of the process (the tray's Exit asks
// it in other tests of a binary run whole), so each test start notes what
// it found.
inline bool& EndAskedBeforeTheTest() {
    static bool asked = false;
    return asked;
}
struct EndAskedAtTestStart : ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        EndAskedBeforeTheTest() = vcl::Application && vcl::Application->Terminated();
    }
};
inline const bool endWatchRegistered =
    (::testing::UnitTest::GetInstance()->listeners().Append(new EndAskedAtTestStart), true);
inline bool AskedToEnd() { return vcl::Application->Terminated() && !EndAskedBeforeTheTest(); }

// Only the home page of the program's pages is up.
inline bool OnlyHomeShows() {
    if (!HomePage || !HomePage->Visible) return false;
    for (vcl::TForm* p : std::initializer_list<vcl::TForm*>{MouseMacroEditor, ButtonPage, MouseIconPicker,
                                                            MouseSettingsPage, FlashSettingsPage, FlashKeyPage,
                                                            KeyboardMacroEditor, KeyboardIconPicker, HoltekKeyPage})
        if (p && p->Visible) return false;
    return true;
}

// How many of the program's pages are up (home included): after an action
// ends, exactly one.
inline int PagesShown() {
    int shown = 0;
    for (vcl::TForm* p : std::initializer_list<vcl::TForm*>{HomePage, MouseMacroEditor, ButtonPage, MouseIconPicker,
                                                            MouseSettingsPage, FlashSettingsPage, FlashKeyPage,
                                                            KeyboardMacroEditor, KeyboardIconPicker, HoltekKeyPage})
        shown += p && p->Visible;
    return shown;
}

// The message of a device that did not answer, as the pages show it.
inline std::string NoAnswerLine(const std::string& device, const std::string& notDone) {
    return "The " + device + " did not answer. " + notDone + " / Warning";
}

// The message of a device that answered and did not take what was sent.
inline std::string RefusedLine(const std::string& device, const std::string& notDone) {
    return "The " + device + " did not take what was sent. " + notDone + " / Warning";
}

// The message of a device that refused (did not take a request it had said
// it was ready for), or else did not answer.
inline std::string StopLine(bool refused, const std::string& device, const std::string& notDone) {
    return refused ? RefusedLine(device, notDone) : NoAnswerLine(device, notDone);
}

// Whether a request fault makes the device refuse a request: a set that is
// not taken. Every other fault leaves it unanswered or gone.
inline bool Refuses(const sim::RequestFault& fault) {
    return fault.op == sim::Op::SetFeature && fault.action == sim::FaultAction::Fail;
}

}  // namespace testsupport
