#include "app/simulated/SimulatedDevices.h"

#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include "sim/DeviceSet.h"

namespace app {

namespace {
// How often the keeper looks for changes to write; its own clock decides
// when a write is due.
constexpr int KeeperTickMs = 250;

void ToStderr(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

}  // namespace

DeviceChoice ChooseDevices(std::vector<std::string>& models, const Report& report) {
    const char* value = std::getenv("KAVRO_DEVICES");
    const sim::DeviceSetChoice choice = sim::ParseDeviceSet(value ? value : "");
    if (!choice.error.empty()) {
        (report ? report : ToStderr)(choice.error);
        return DeviceChoice::Refused;
    }
    if (!choice.simulated) return DeviceChoice::RealDevices;
    models = choice.models;
    return DeviceChoice::Simulated;
}

SimulatedDevices::SimulatedDevices(std::vector<std::string> models, Report report)
    : report_(report ? std::move(report) : Report(ToStderr)), models_(std::move(models)) {}

SimulatedDevices::~SimulatedDevices() { Finish(); }

bool SimulatedDevices::Install() {
    keeper_ = std::make_unique<sim::StateKeeper>(sim::StateKeeper::FolderFromEnvironment(), report_);
    running_ = std::make_unique<sim::RunningSet>(backend_, keeper_.get());
    running_->Start(models_);
    installed_ = std::make_unique<hid::ScopedBackend>(backend_);

    keeperTimer_ = new QTimer(this);
    connect(keeperTimer_, &QTimer::timeout, this, [this] { keeper_->Tick(); });
    keeperTimer_->start(KeeperTickMs);

    const char* control = std::getenv("KAVRO_SIM_CONTROL");
    if (!control || !*control) return true;
    std::string error;
    if (!fifo_.Open(control, error)) {
        report_(error);
        return false;
    }
    fifoNotifier_ = new QSocketNotifier(fifo_.Fd(), QSocketNotifier::Read, this);
    connect(fifoNotifier_, &QSocketNotifier::activated, this, [this] { OnControlReadable(); });
    return true;
}

void SimulatedDevices::Finish() {
    if (keeper_) keeper_->WriteAll();
}

void SimulatedDevices::OnControlReadable() {
    for (const std::string& line : fifo_.ReadLines()) ApplyLine(line);
}

void SimulatedDevices::ApplyLine(const std::string& line) {
    sim::ControlCommand command;
    std::string error;
    if (!sim::ParseControlLine(line, command, error)) {
        report_(error);
        return;
    }
    if (!running_->Apply(command, error)) report_("\"" + line + "\": " + error);
}

}  // namespace app
