#pragma once
// KAVRO_DEVICES=simulated[:<model>,...]: the program talks to emulated
// devices instead of the HID devices of this computer. Their state is kept
// in $KAVRO_SIM_STATE (else the user's state folder), and with
// KAVRO_SIM_CONTROL=<path> a FIFO at that path takes control lines
// (sim/ControlCommands.h). The FIFO is read on a thread of its own, so an
// "unplug" lands at once, also in the middle of a long exchange that keeps
// the user-interface thread busy; everything else a line does (the
// notices, plugging in, pressing) follows on the user-interface thread.
#include <QObject>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sim/ControlFifo.h"
#include "sim/RunningSet.h"
#include "sim/SimBackend.h"
#include "sim/StateKeeper.h"

class QSocketNotifier;
class QTimer;

namespace app {

// One line each: refusals, control lines that were not carried out, state
// files that could not be used. Without one, lines go to stderr.
using Report = std::function<void(const std::string&)>;

enum class DeviceChoice { RealDevices, Simulated, Refused };
// Reads $KAVRO_DEVICES into the models of the set. On a refusal the program
// must not start.
DeviceChoice ChooseDevices(std::vector<std::string>& models, const Report& report = {});

class SimulatedDevices : public QObject {
    Q_OBJECT
public:
    explicit SimulatedDevices(std::vector<std::string> models, Report report = {});
    ~SimulatedDevices() override;

    // Builds the chosen devices from their kept state on a thread of its
    // own. It needs no Qt application, so the application can start
    // meanwhile; Install waits for it.
    void StartBuilding();
    // Builds the chosen devices from their kept state (unless StartBuilding
    // did), installs the simulated backend (for as long as this object
    // lives) and opens the control FIFO when one is asked for. Needs the Qt
    // application. False when the FIFO cannot be made: the program must not
    // start.
    bool Install();
    // Writes whatever state is not written yet; also done on destruction.
    void Finish();

    const std::vector<std::string>& Models() const { return models_; }
    sim::SimBackend& Backend() { return backend_; }
    sim::RunningSet& Devices() { return *running_; }
    sim::StateKeeper& Keeper() { return *keeper_; }

    // Carries out one control line, as if it came through the FIFO.
    void ApplyLine(const std::string& line);
    // Takes what the FIFO holds now, as its thread does; the user-interface
    // thread's part follows when its events are next handled. When this
    // returns, every line written before has been taken.
    void TakeControlLines();

private:
    void Build();
    void ReadControl();  // the FIFO's thread
    void StopReadingControl();
    void TakeLine(const std::string& line);
    // Writes the state that is due and arms the timer for the next write.
    void KeepChanges();
    // Ctrl+C or a plain kill: what is not written yet is written, then the
    // signal ends the program as it would have.
    void CatchEndSignals();
    void OnEndSignal();

    Report report_;
    std::vector<std::string> models_;
    sim::SimBackend backend_;
    std::unique_ptr<hid::ScopedBackend> installed_;
    std::unique_ptr<sim::StateKeeper> keeper_;
    std::unique_ptr<sim::RunningSet> running_;
    std::thread building_;
    QTimer* keeperTimer_ = nullptr;
    sim::ControlFifo fifo_;
    std::mutex fifoMutex_;  // one reader of the FIFO at a time
    std::thread fifoThread_;
    int stopPipe_[2] = {-1, -1};
    QSocketNotifier* signalNotifier_ = nullptr;
};

}  // namespace app
