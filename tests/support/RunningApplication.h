#pragma once
// Scenarios in which the program ends leave the one application of the test
// program terminated. A fixture that holds this member hands the scenario
// after it an application that goes on.
#include "platform/vcl/Forms.h"

namespace testsupport {

struct RunningApplication {
    RunningApplication() = default;
    ~RunningApplication() { vcl::Application->CancelTerminate(); }
    RunningApplication(const RunningApplication&) = delete;
    RunningApplication& operator=(const RunningApplication&) = delete;
};

}  // namespace testsupport
