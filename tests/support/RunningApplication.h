#pragma once
// Scenarios in which the program ends leave the one application of the test
// program terminated, and those that minimise leave its one window
// minimised. A fixture that holds this member hands the scenario after it an
// application that goes on, in a window that is not minimised.
#include <QWidget>

#include "platform/vcl/Forms.h"

namespace testsupport {

struct RunningApplication {
    RunningApplication() = default;
    ~RunningApplication() {
        vcl::Application->CancelTerminate();
        QWidget* host = vcl::Application->HostWindow();
        host->setWindowState(host->windowState() & ~Qt::WindowMinimized);
    }
    RunningApplication(const RunningApplication&) = delete;
    RunningApplication& operator=(const RunningApplication&) = delete;
};

}  // namespace testsupport
