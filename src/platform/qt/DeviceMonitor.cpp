/*
 * Watches the udev monitor's descriptor with a socket notifier and raises what it reads as device
 * notices.
 */
#include "platform/qt/DeviceMonitor.h"

#include <QSocketNotifier>

namespace platform {

DeviceMonitor::DeviceMonitor(QObject* parent) : QObject(parent) {}

// Deleted here, before the members go, so the notifier never outlives the monitor whose descriptor
// it watches.
DeviceMonitor::~DeviceMonitor() { delete notifier_; }

bool DeviceMonitor::Start(QString* error) {
    if (notifier_) return true;
    std::string why;
    if (!monitor_.Start(why)) {
        if (error) *error = QString::fromStdString(why);
        return false;
    }
    notifier_ = new QSocketNotifier(monitor_.Fd(), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { OnReadable(); });
    return true;
}

void DeviceMonitor::OnReadable() {
    for (const hid::DeviceNotice& n : monitor_.ReadNotices()) hid::RaiseDeviceNotice(n);
}

}  // namespace platform
