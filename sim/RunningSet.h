#pragma once
// The emulated devices of a running program: the chosen set on the
// simulated backend, each device kept across starts when a keeper is given,
// and the control commands applied to them. Plugging in and out goes
// through Emulator::SetPlugged, as an unplug injected by a test does: opens
// fail, open handles report the device gone and enumeration no longer lists
// it. Here the monitor's notices follow, as the system sends them.
//
// Runs on the user-interface thread: the notices are raised on the
// calling thread. Only PullOut may run on another thread.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sim/ControlCommands.h"
#include "sim/Emulator.h"
#include "sim/SimBackend.h"
#include "sim/StateKeeper.h"

namespace sim {

class RunningSet {
public:
    // keeper may be null: the devices then forget their state.
    RunningSet(SimBackend& backend, StateKeeper* keeper);

    // Adds the devices of the set at start-up (no notices: they were there
    // before the program).
    void Start(const std::vector<std::string>& models);

    // False, with a one-line reason, when the command cannot be carried out;
    // nothing has changed then.
    bool Apply(const ControlCommand& command, std::string& error);

    // The first half of "unplug <place>", on any thread: the device is out
    // at once, so its next request fails even while the user-interface
    // thread is busy talking to it. The removal notices are left to the
    // caller (Announce, on the user-interface thread). Null, with a
    // one-line reason, when there is no such device or it is out already.
    EmulatorPtr PullOut(int place, std::string& error);
    void Announce(const EmulatorPtr& device, hid::DeviceChange change) { backend_.Announce(device, change); }

    struct Entry {
        std::string model;
        EmulatorPtr device;
    };
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    EmulatorPtr Add(const std::string& model);
    bool Press(Entry& entry, int place, const std::vector<uint8_t>& bytes, std::string& error);

    SimBackend& backend_;
    StateKeeper* keeper_;
    std::mutex entriesMutex_;  // PullOut reads the set from another thread
    std::vector<Entry> entries_;
};

}  // namespace sim
