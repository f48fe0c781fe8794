#pragma once
// Whether the desktop has a notification area, for one test (offscreen it
// has none).
#include "platform/vcl/Menus.h"

namespace testsupport {

class ScopedNotificationArea {
public:
    explicit ScopedNotificationArea(bool available) { vcl::TTrayIcon::AssumeAvailable(available); }
    ~ScopedNotificationArea() { vcl::TTrayIcon::AssumeAvailable(std::nullopt); }
    ScopedNotificationArea(const ScopedNotificationArea&) = delete;
    ScopedNotificationArea& operator=(const ScopedNotificationArea&) = delete;
};

}  // namespace testsupport
