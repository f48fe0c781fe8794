#pragma once
// A test rig for the mouse requests: the virtual clock, the simulated
// backend, and expected traces written as the requests the mouse receives
// (bytes as hex text) with the wait each one is given, plus the host's own
// pauses. A trace is checked against the backend's log of feature sets and
// the clock's record of sleeps; the sleeps each transport makes around a
// request of a given wait are those TransportTest pins down.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "support/HexBytes.h"
#include "sim/SimBackend.h"

namespace testsupport {

enum class Transport { Path, Index };

// One line of an expected trace: a request with its wait, or a pause.
struct Line {
    std::string request;  // empty for a pause of the host's own
    int ms = 0;
};
inline Line Send(const std::string& request, int wait) { return {request, wait}; }
inline Line Pause(int ms) { return {"", ms}; }

// The sleeps of one exchange with the given wait, as each transport makes them.
inline std::vector<int> ExchangeSleeps(Transport t, int wait) {
    std::vector<int> s;
    if (t == Transport::Path) {
        s.push_back(wait < 5 ? 1 : 2);
        if (wait < 0) return s;
        if (wait > 0) s.push_back(wait);
        s.push_back(wait < 5 ? 1 : 3);
    } else {
        if (wait > 4) s.push_back(1);
        if (wait > 0) s.push_back(wait);
        if (wait > 4) s.push_back(1);
    }
    return s;
}

struct MouseRig : ::testing::Test {
    platform::VirtualClock clock;
    platform::ScopedClock useClock{clock};
    sim::SimBackend backend;
    hid::ScopedBackend useBackend{backend};

    void Forget() {
        backend.Log().Clear();
        clock.clearSleeps();
    }

    std::vector<std::string> Sent() {
        std::vector<std::string> out;
        for (const auto& e : backend.Log().Entries(sim::Op::SetFeature)) out.push_back(HexOf(e.bytes));
        return out;
    }

    // Checks the requests sent and the sleeps made since the last Forget().
    void ExpectTrace(Transport t, const std::vector<Line>& lines, const std::string& what) {
        std::vector<std::string> requests;
        std::vector<int> sleeps;
        for (const Line& line : lines) {
            if (line.request.empty()) {
                sleeps.push_back(line.ms);
                continue;
            }
            requests.push_back(HexOf(Hex(line.request)));
            for (int s : ExchangeSleeps(t, line.ms)) sleeps.push_back(s);
        }
        EXPECT_EQ(Sent(), requests) << what;
        EXPECT_EQ(clock.sleeps(), sleeps) << what;
    }
};

}  // namespace testsupport
