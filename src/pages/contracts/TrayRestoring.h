#pragma once
// The notification area's icon, as the window that carries it offers it: a
// second start or a restore request brings the program back through it.
#include "pages/contracts/PageRegistry.h"

namespace shell {

class TrayRestoring {
public:
    virtual ~TrayRestoring() = default;
    // The program back from the notification area, if the icon is there.
    virtual void RestoreFromTray() = 0;
};

// The icon's window, or null before it is made.
inline TrayRestoring* Tray() { return Pages().Made<TrayRestoring>(); }

}  // namespace shell
