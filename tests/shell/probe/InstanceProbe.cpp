// A stand-in for the program's start-up in the single-instance tests: the
// first copy prints "first" and then every message it receives; a later
// copy passes MsgRestoreFromTray on, prints "second" and ends.
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

#include "shell/app/SingleInstance.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    shell::SingleInstance instance(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    if (!instance.TryLock()) {
        bool sent = instance.SendToRunningCopy(shell::MsgRestoreFromTray);
        std::printf("second %d\n", sent ? 1 : 0);
        return 0;
    }
    if (!instance.Listen()) return 2;
    QObject::connect(&instance, &shell::SingleInstance::MessageReceived, [](uint32_t m) {
        std::printf("message %u\n", m);
        std::fflush(stdout);
    });
    std::printf("first\n");
    std::fflush(stdout);
    return app.exec();
}
