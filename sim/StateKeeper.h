#pragma once
// Keeps the emulated devices' state in one folder across starts of the
// program. Per device, named by its place in the set and its model
// ("01-VESPRIL"): "<name>.mem" holds its raw memory and "<name>.ini" the
// values beside it. A device starts from its files when there are any.
//
// Writes follow the changes a device keeps, coalesced on the program's clock:
// a changed device is written once its changes have paused for QuietMs, and
// at the latest MaxWaitMs after its first unwritten change, so one long
// transfer costs a few writes rather than one per request. Every file goes
// through platform::WriteFileWhole.
//
// The keeper does not poll: a kept device tells it of each change, it tells
// its owner (SetChangeListener), and the owner runs Tick then and again
// after NextWriteMs, so a set of idle devices costs nothing.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sim/KeptState.h"

namespace sim {

class StateKeeper {
public:
    static constexpr double QuietMs = 1000;
    static constexpr double MaxWaitMs = 5000;

    // Messages (a refused file, a failed write) go to report, one line each.
    using Report = std::function<void(const std::string&)>;
    StateKeeper(std::string folder, Report report);
    ~StateKeeper();
    StateKeeper(const StateKeeper&) = delete;
    StateKeeper& operator=(const StateKeeper&) = delete;

    // $KAVRO_SIM_STATE, else $XDG_STATE_HOME/KAVROMacro/simulated, else
    // ~/.local/state/KAVROMacro/simulated.
    static std::string FolderFromEnvironment();
    // "01-VESPRIL": the place (from 1) in two digits and the model.
    static std::string FileBase(int place, const std::string& model);

    // Takes the device at its place in the set and restores it from its
    // files. A memory file of the wrong size (or one that cannot be read) is
    // reported and left as it was: the device starts from its factory state
    // and is not written this run, so the file survives. False then.
    bool Keep(int place, const std::string& model, std::shared_ptr<Keepable> device);

    // Runs changed on the thread of a kept device's change, once for the
    // changes up to the next Tick (changed must not call into the keeper or
    // the device: it only asks for a Tick).
    void SetChangeListener(std::function<void()> changed);

    // Writes the devices whose coalescing time has come.
    void Tick();
    // Milliseconds from now until the next write is due (0: overdue), on the
    // changes seen by the last Tick; none while nothing waits to be written.
    std::optional<double> NextWriteMs() const;
    // Writes every device with unwritten changes now (at the end).
    void WriteAll();

    int Writes() const { return writes_; }
    const std::string& Folder() const { return folder_; }

private:
    struct Kept {
        std::string base;
        std::shared_ptr<Keepable> device;
        uint64_t seen = 0;     // change count at the last look
        uint64_t written = 0;  // change count at the last write
        double firstChangeMs = 0;
        double lastChangeMs = 0;
        bool failed = false;   // the last write failed (reported once)
    };

    bool MakeFolder();
    void Look(Kept& kept, double now);
    void Write(Kept& kept);
    // What a kept device calls after each change.
    void DeviceChanged();

    std::string folder_;
    Report report_;
    std::vector<Kept> kept_;
    bool folderReady_ = false;
    bool folderFailed_ = false;
    int writes_ = 0;
    std::atomic<bool> changePending_{false};  // a change came since the last Tick
    std::mutex listenerMutex_;
    std::function<void()> changed_;
};

}  // namespace sim
