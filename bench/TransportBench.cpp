// Both mouse transports against the emulator, on the virtual clock: the CPU
// time per exchange next to the protocol's own waits (virtual milliseconds
// per exchange). The host's overhead should be a small part of those waits.
#include <benchmark/benchmark.h>

#include <memory>

#include "device/MouseLink.h"
#include "platform/Clock.h"
#include "sim/MouseEmulator.h"
#include "sim/SimBackend.h"

namespace {

// Answers from the request alone: bytes 2 to 8 are copied back, reply[0] and reply[1] stay as the
// caller set them, and every request counts as handled.
class EchoMouse : public sim::MouseEmulator {
public:
    using MouseEmulator::MouseEmulator;
    bool HandleRequest(const uint8_t* request, uint8_t* reply) override {
        for (int i = 2; i < 9; ++i) reply[i] = request[i];
        return true;
    }
};

// The order of the members matters. Each scoped object is built after the clock or backend it
// refers to, and lib, declared last, is destroyed first, while both are still installed.
struct Rig {
    platform::VirtualClock clock;
    platform::ScopedClock useClock{clock};
    sim::SimBackend backend;
    hid::ScopedBackend useBackend{backend};
    std::shared_ptr<EchoMouse> mouse;
    device::MouseLink lib;

    explicit Rig(sim::MouseFamily family) {
        sim::MouseConfig c;
        c.family = family;
        mouse = backend.Add(std::make_shared<EchoMouse>(c));
        lib.EnumerateDevices();
        // Drops whatever waits and log entries the enumeration left, so that the figures cover the
        // exchanges alone.
        clock.clearSleeps();
        backend.Log().Clear();
    }
};

// Call it after the loop, when the iteration count is final: 20000 virtual ms slept over 1000
// iterations reports 20.
void ReportWaits(benchmark::State& state, Rig& rig) {
    state.counters["virtual_ms_per_exchange"] =
        benchmark::Counter(rig.clock.sleptTotal() / static_cast<double>(state.iterations()));
}

void BM_PathTransport(benchmark::State& state) {
    Rig rig(sim::MouseFamily::MemoryImage);
    for (auto _ : state) {
        uint8_t request[9] = {0x00, 0x05, 0x00, 0x10, 0x01, 0x00, 0x00, 0x12, 0x00};
        uint8_t reply[9] = {};
        benchmark::DoNotOptimize(device::MouseLink::TransferByPath(rig.mouse->MousePath(), request, reply, 10));
        // Emptied every round so that the log cannot grow with the number of iterations.
        rig.backend.Log().Clear();
    }
    ReportWaits(state, rig);
}
BENCHMARK(BM_PathTransport);

void BM_IndexTransport(benchmark::State& state) {
    Rig rig(sim::MouseFamily::Command);
    for (auto _ : state) {
        uint8_t request[9] = {0x00, 0x01, 0x85, 0x00, 0x04, 0x80, 0x00, 0xFF, 0x12};
        uint8_t reply[9] = {};
        // Index 0 is the one mouse the rig added before enumerating.
        benchmark::DoNotOptimize(rig.lib.TransferByIndex(0, request, reply, 10));
        rig.backend.Log().Clear();
    }
    ReportWaits(state, rig);
}
BENCHMARK(BM_IndexTransport);

}  // namespace

BENCHMARK_MAIN();
