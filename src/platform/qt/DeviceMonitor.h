#pragma once
// Brings the system's device arrivals and removals to the user-interface
// thread: a udev monitor watched by a QSocketNotifier, whose events are
// raised as device notices (platform/hid/DeviceNotices.h) on this thread.
#include <QObject>
#include <QString>

#include "platform/hidraw/UdevMonitor.h"

class QSocketNotifier;

namespace platform {

class DeviceMonitor : public QObject {
    Q_OBJECT
public:
    explicit DeviceMonitor(QObject* parent = nullptr);
    ~DeviceMonitor() override;

    // False, with the reason in error, when the system gives no device events.
    bool Start(QString* error = nullptr);

private:
    void OnReadable();

    hidraw::UdevMonitor monitor_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace platform
