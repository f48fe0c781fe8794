#include "shell/app/BusyIndicator.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QProcess>

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

#include "platform/Paths.h"

namespace shell::BusyIndicator {

namespace {

// Processes are children of the application object, so none outlives it.
QList<QPointer<QProcess>>& Running() {
    static QList<QPointer<QProcess>> running;
    running.removeIf([](const QPointer<QProcess>& p) { return p.isNull() || p->state() == QProcess::NotRunning; });
    return running;
}

}  // namespace

qint64 Start() {
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(QString::fromStdString(platform::CompanionDir()) + "loading");
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    // A busy window outlives no program: when this one ends without closing
    // it (killed, crashed), the busy window gets SIGTERM. Set between fork
    // and exec, so no moment is left in which it could be missed.
    const pid_t program = getpid();
    process->setChildProcessModifier([program] {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != program) _exit(0);
    });
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    QObject::connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) process->deleteLater();
    });
    process->start();
    qint64 pid = process->processId();
    if (pid <= 0) return 0;
    Running().append(process);
    return pid;
}

qint64 Find() {
    auto& running = Running();
    return running.isEmpty() ? 0 : running.last()->processId();
}

void Close(qint64 pid) {
    if (pid <= 0) return;
    for (const QPointer<QProcess>& p : Running())
        if (p->processId() == pid) p->terminate();
}

void CloseAll() {
    for (const QPointer<QProcess>& p : Running()) p->terminate();
}

int Count() { return static_cast<int>(Running().size()); }

}  // namespace shell::BusyIndicator
