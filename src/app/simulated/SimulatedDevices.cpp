/*
 * Runs the emulated devices inside the program, from reading KAVRO_DEVICES to saving their state
 * at the end. Build makes the keeper and the running set, on a thread of its own after
 * StartBuilding or else within Install, which then puts the backend in place and connects timer,
 * signals and control FIFO. Device changes and most control lines are queued to the user-interface
 * thread; only an unplug acts on the thread that read it. Both ways out, the destructor and an end
 * signal, write the unsaved state.
 */
#include "app/simulated/SimulatedDevices.h"

#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "sim/DeviceSet.h"

namespace app {

namespace {

// The program reads no request log; the last requests stay for a look in a
// debugger.
constexpr size_t ProgramLogEntries = 1024;

// The signal handler only writes the signal's number here; the event loop
// reads it.
int signalPipe[2] = {-1, -1};

// Runs in signal context, where write is one of the few calls allowed; the real work waits for
// OnEndSignal in the event loop.
void OnSignal(int signal) {
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t n = write(signalPipe[1], &number, 1);
}

void ToStderr(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

}  // namespace

// models is filled only when the answer is Simulated; an unset variable is parsed as empty text.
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

SimulatedDevices::~SimulatedDevices() {
    // Build sets keeper_ and running_, so its thread must end before they are used. The listener
    // goes next because it posts to this object, and the reader stops before Finish so that no
    // later command changes a device after the last write.
    if (building_.joinable()) building_.join();
    if (keeper_) keeper_->SetChangeListener(nullptr);
    StopReadingControl();
    Finish();
}

void SimulatedDevices::Build() {
    backend_.Log().SetCapacity(ProgramLogEntries);
    keeper_ = std::make_unique<sim::StateKeeper>(sim::StateKeeper::FolderFromEnvironment(), report_);
    running_ = std::make_unique<sim::RunningSet>(backend_, keeper_.get());
    running_->Start(models_);
}

void SimulatedDevices::StartBuilding() {
    if (!running_ && !building_.joinable()) building_ = std::thread([this] { Build(); });
}

bool SimulatedDevices::Install() {
    // Waits for a build under way, or builds here if StartBuilding was not called. The join also
    // makes what the thread set visible to this one.
    if (building_.joinable())
        building_.join();
    else if (!running_)
        Build();
    installed_ = std::make_unique<hid::ScopedBackend>(backend_);

    // The keeper is woken by the devices' changes and then by this timer
    // until their state is written; idle devices wake nothing.
    keeperTimer_ = new QTimer(this);
    keeperTimer_->setSingleShot(true);
    // Qt's coarse timers may fire some percent early, which would be before the write is due.
    keeperTimer_->setTimerType(Qt::PreciseTimer);
    connect(keeperTimer_, &QTimer::timeout, this, [this] { KeepChanges(); });
    // A change may come on another thread and from inside a device's call, so the Tick is queued
    // instead of run there.
    keeper_->SetChangeListener(
        [this] { QMetaObject::invokeMethod(this, [this] { KeepChanges(); }, Qt::QueuedConnection); });
    CatchEndSignals();

    const char* control = std::getenv("KAVRO_SIM_CONTROL");
    if (!control || !*control) return true;
    std::string error;
    if (!fifo_.Open(control, error)) {
        report_(error);
        return false;
    }
    // The pipe must exist before the thread starts, as ReadControl polls its read end.
    if (pipe2(stopPipe_, O_CLOEXEC) != 0) {
        report_("control FIFO: no pipe to stop its reader with");
        return false;
    }
    fifoThread_ = std::thread([this] { ReadControl(); });
    return true;
}

void SimulatedDevices::StopReadingControl() {
    if (fifoThread_.joinable()) {
        const char stop = 0;
        // The byte wakes a poll that has no timeout. The ends are closed only after the join,
        // while nobody polls them, and the reset to -1 makes a second call harmless.
        [[maybe_unused]] const ssize_t n = write(stopPipe_[1], &stop, 1);
        fifoThread_.join();
    }
    for (int& fd : stopPipe_) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

void SimulatedDevices::KeepChanges() {
    keeper_->Tick();
    // Rounded up: 999.2 ms becomes 1000, since 999 would wake the keeper before the write is due.
    if (const std::optional<double> due = keeper_->NextWriteMs())
        keeperTimer_->start(static_cast<int>(std::ceil(*due)));
    else
        keeperTimer_->stop();
}

void SimulatedDevices::Finish() {
    if (keeper_) keeper_->WriteAll();
}

void SimulatedDevices::CatchEndSignals() {
    // The pipe belongs to the process and is made once. It is non-blocking so that a full pipe
    // cannot hang the handler; if it cannot be made, the signals keep their present action.
    if (signalPipe[0] < 0 && pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    signalNotifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(signalNotifier_, &QSocketNotifier::activated, this, [this] { OnEndSignal(); });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void SimulatedDevices::OnEndSignal() {
    unsigned char number = 0;
    if (read(signalPipe[0], &number, 1) != 1) return;
    Finish();
    StopReadingControl();
    fifo_.Close();
    // With the state written, the default action is put back and the signal raised again, so the
    // process ends by that signal as its parent expects.
    signal(number, SIG_DFL);
    raise(number);
}

void SimulatedDevices::ReadControl() {
    while (true) {
        pollfd fds[2] = {{fifo_.Fd(), POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            // A signal handled on this thread interrupts poll; that is no reason to stop reading.
            if (errno == EINTR) continue;
            return;
        }
        // Tested first, so a stop wins over lines still waiting.
        if (fds[1].revents) return;
        if (fds[0].revents) TakeControlLines();
    }
}

void SimulatedDevices::TakeControlLines() {
    // Keeps the FIFO's thread and a direct caller from reading and carrying out lines at the same
    // time.
    std::lock_guard lock(fifoMutex_);
    for (const std::string& line : fifo_.ReadLines()) TakeLine(line);
}

// On the FIFO's thread (or a caller of TakeControlLines): an unplug is
// carried out here and now, the rest on the user-interface thread.
void SimulatedDevices::TakeLine(const std::string& line) {
    sim::ControlCommand command;
    std::string error;
    const bool parsed = sim::ParseControlLine(line, command, error);
    if (parsed && command.kind == sim::ControlCommand::Kind::Unplug) {
        sim::EmulatorPtr device = running_->PullOut(command.place, error);
        // Only the notice waits for the user-interface thread; without a device, the error from
        // PullOut is reported there instead.
        QMetaObject::invokeMethod(this, [this, device, line, error] {
            if (device) running_->Announce(device, hid::DeviceChange::Removal);
            else report_("\"" + line + "\": " + error);
        }, Qt::QueuedConnection);
        return;
    }
    // A line that does not parse goes this way too: ApplyLine parses it again and reports the
    // error on the user-interface thread.
    QMetaObject::invokeMethod(this, [this, line] { ApplyLine(line); }, Qt::QueuedConnection);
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
