#pragma once
// Vendor input reports for windows, in place of raw-input registration of a
// vendor collection: a window registers a usage page and usage and receives,
// on the user-interface thread, every input report of every present or
// future collection with that usage (report ID in byte 0, as long as the
// collection's input report length). Reports of other collections on the
// same node never reach it.
//
// As with raw input, one registration per usage page and usage: registering
// again hands the usage to the new target. A registration ends with
// Unregister or when its target object is destroyed.
//
// The registry reads through hid::CurrentBackend(); it opens its own handle
// per collection, so a request waiting for its reply on the same node keeps
// its reply (each handle has its own queue). It looks for new collections
// when a registration is made and on every HID interface notice.
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/hid/DeviceNotices.h"
#include "platform/hid/Hid.h"

class QSocketNotifier;

namespace platform {

struct VendorReport {
    uint16_t usagePage = 0;
    uint16_t usage = 0;
    std::vector<uint8_t> bytes;  // the report, report ID first
    std::string deviceName;      // path of the interface that sent it
};

class VendorInput : public QObject, private hid::DeviceNoticeObserver {
    Q_OBJECT
public:
    using Handler = std::function<void(const VendorReport&)>;

    explicit VendorInput(QObject* parent = nullptr);
    ~VendorInput() override;

    // The program's registry (needs a QCoreApplication; lives as long as it).
    static VendorInput& Instance();

    using Usage = std::pair<uint16_t, uint16_t>;  // usage page, usage

    void Register(uint16_t usagePage, uint16_t usage, QObject* target, Handler handler);
    // Registers each usage for the same target and handler, looking for
    // collections once for all of them.
    void Register(const std::vector<Usage>& usages, QObject* target, const Handler& handler);
    void Unregister(uint16_t usagePage, uint16_t usage);

    // Opens readers on collections that appeared, closes those that went.
    void Rescan();
    // Paths of the collections read now.
    std::vector<std::string> ReadPaths() const;

private:
    struct Registration {
        QPointer<QObject> target;
        Handler handler;
    };
    struct Reader {
        hid::DevicePtr device;
        uint16_t usagePage = 0;
        uint16_t usage = 0;
        int fd = -1;
        bool drainQueued = false;
    };
    void OnDeviceNotice(const hid::DeviceNotice& notice) override;
    void OpenReader(const hid::InterfaceInfo& info);
    void CloseReader(const std::string& path);
    void QueueDrain(const std::string& path);
    void Drain(const std::string& path);
    void DrainFd(int fd);

    std::map<Usage, Registration> registrations_;
    std::map<std::string, Reader> readers_;
    std::map<int, QSocketNotifier*> notifiers_;
};

}  // namespace platform
