#pragma once
// The emulated devices of a running program: the chosen set on the
// simulated backend, each device kept across starts when a keeper is given,
// and the control commands applied to them. Plugging in and out goes
// through Emulator::SetPlugged, as an unplug injected by a test does: opens
// fail, open handles report the device gone and enumeration no longer lists
// it. Here the monitor's notices follow, as the system sends them.
//
// Runs on the user-interface thread: the notices are raised on the
// calling thread.
#include <memory>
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
    std::vector<Entry> entries_;
};

}  // namespace sim
