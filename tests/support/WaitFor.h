#pragma once
// Spins the Qt event loop until done() or a generous bound passes. Only for
// waits on real companion processes (the busy window), never on our own
// timers: those run on the virtual clock.
#include <QCoreApplication>
#include <QElapsedTimer>

namespace testsupport {

template <typename F>
bool WaitFor(F done, int ms = 10000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

}  // namespace testsupport
