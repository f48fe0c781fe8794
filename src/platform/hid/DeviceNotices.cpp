/*
 * Passes device notices from whoever raises them to the observers subscribed to their class, and
 * writes and reads the texts that identify USB devices. The subscriptions sit in one process-wide
 * list under a mutex, which is not held while an observer runs.
 */
#include "platform/hid/DeviceNotices.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/hid/Hid.h"

namespace hid {

namespace {

struct Subscription {
    DeviceClass deviceClass;
    DeviceNoticeObserver* observer;
};

// Never destroyed: observers that live in statics may still leave at exit.
struct Subscriptions {
    std::mutex mutex;
    std::vector<Subscription> list;
};
Subscriptions& Registry() {
    static Subscriptions* r = new Subscriptions;
    return *r;
}

// The caller must hold the registry's mutex, as this walks the list without locking.
bool Subscribed(DeviceClass deviceClass, DeviceNoticeObserver* observer) {
    for (const auto& s : Registry().list)
        if (s.deviceClass == deviceClass && s.observer == observer) return true;
    return false;
}

}  // namespace

void SubscribeDeviceNotices(DeviceClass deviceClass, DeviceNoticeObserver* observer) {
    std::lock_guard lock(Registry().mutex);
    // A null observer is ignored, and a repeated subscription adds nothing, so a notice reaches an
    // observer once.
    if (observer && !Subscribed(deviceClass, observer)) Registry().list.push_back({deviceClass, observer});
}

void UnsubscribeDeviceNotices(DeviceNoticeObserver* observer) {
    std::lock_guard lock(Registry().mutex);
    auto& list = Registry().list;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Subscription& s) { return s.observer == observer; }),
               list.end());
}

void RaiseDeviceNotice(const DeviceNotice& notice) {
    // Delivery walks a copy, because an observer may change the list during its call. One that
    // subscribes meanwhile first hears the next notice.
    std::vector<DeviceNoticeObserver*> targets;
    {
        std::lock_guard lock(Registry().mutex);
        for (const auto& s : Registry().list)
            if (s.deviceClass == notice.deviceClass) targets.push_back(s.observer);
    }
    for (DeviceNoticeObserver* o : targets) {
        {
            std::lock_guard lock(Registry().mutex);
            // An earlier observer in this round may have unsubscribed this one, and perhaps
            // destroyed it, so the pointer is looked up again before use.
            if (!Subscribed(notice.deviceClass, o)) continue;
        }
        o->OnDeviceNotice(notice);
    }
}

std::string MakeUsbDeviceName(uint16_t vendorId, uint16_t productId, const std::string& instance) {
    return "\\\\?\\USB#VID_" + Hex4(vendorId, true) + "&PID_" + Hex4(productId, true) + "#" + instance +
           "#{a5dcbf10-6530-11d2-901f-00c04fb951ed}";
}

bool ParseUsbNumber(std::string_view text, uint16_t& value) {
    // Four digits at most keep v within 0xFFFF, so the narrowing below loses nothing.
    if (text.empty() || text.size() > 4) return false;
    unsigned v = 0;
    for (char c : text) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return false;
        v = v * 16 + static_cast<unsigned>(d);
    }
    value = static_cast<uint16_t>(v);
    return true;
}

bool ParseProductProperty(std::string_view text, uint16_t& vendorId, uint16_t& productId) {
    size_t first = text.find('/');
    if (first == std::string_view::npos) return false;
    size_t second = text.find('/', first + 1);
    // The release part is optional. In "3a5d/b4e/100" the slashes are at 4 and 8, so the product
    // is the 3 characters from 5, "b4e", read as 0x0B4E.
    std::string_view product =
        second == std::string_view::npos ? text.substr(first + 1) : text.substr(first + 1, second - first - 1);
    // Parsing into locals leaves both of the caller's values untouched when either number is bad.
    uint16_t v, p;
    if (!ParseUsbNumber(text.substr(0, first), v) || !ParseUsbNumber(product, p)) return false;
    vendorId = v;
    productId = p;
    return true;
}

}  // namespace hid
