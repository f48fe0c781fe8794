#pragma once
// The detection of the devices, as the hidden main window starts it: once
// when the event loop runs, and again from the tray menu's Open after a page
// asked for it (HostWindow::AskRedetect).
#include "pages/contracts/PageRegistry.h"

namespace shell {

class DeviceDetecting {
public:
    virtual ~DeviceDetecting() = default;
    // Home shown for the first time, its first detection 10 ms later.
    virtual void ShowHomeAndDetect() = 0;
    // The detection runs at its timer's next tick.
    virtual void ResumeDetection() = 0;
};

// The detection, or null before the home page is made.
inline DeviceDetecting* Detecting() { return Pages().Made<DeviceDetecting>(); }

}  // namespace shell
