// A stand-in for the program in the busy window tests: starts a busy window,
// prints its process id and runs until it is killed.
#include <QCoreApplication>

#include <cstdio>

#include "shell/app/BusyIndicator.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::printf("%lld\n", static_cast<long long>(shell::BusyIndicator::Start()));
    std::fflush(stdout);
    return app.exec();
}
