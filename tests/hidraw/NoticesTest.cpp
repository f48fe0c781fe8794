/*
 * Checks how device changes turn into notices and who receives them. A udev event goes through
 * NoticeOf, which yields a notice with a Windows-style name or nothing; raised notices then reach
 * the observers subscribed to their class. The simulated backend announces its devices through the
 * same subscriptions. These are shared by the whole process, so each observer has to leave before
 * it is destroyed.
 */
#include <gtest/gtest.h>

#include "device/DeviceNumbers.h"
#include "platform/hid/DeviceNotices.h"
#include "platform/hidraw/UdevMonitor.h"
#include "sim/SimBackend.h"

using hid::DeviceChange;
using hid::DeviceClass;
using hid::DeviceNotice;

namespace {

// Stores each notice before it runs the hook, so a hook that changes subscriptions still leaves
// the current notice recorded.
struct Recorder final : hid::DeviceNoticeObserver {
    std::vector<DeviceNotice> seen;
    std::function<void()> onNotice;
    void OnDeviceNotice(const DeviceNotice& n) override {
        seen.push_back(n);
        if (onNotice) onNotice();
    }
    // Without this, the subscription would keep a pointer to a destroyed object. It also runs for
    // an observer that has already left, so unsubscribing twice has to be harmless.
    ~Recorder() override { hid::UnsubscribeDeviceNotices(this); }
};

}  // namespace

TEST(DeviceNotices, ProductPropertyOfAUsbEvent) {
    // The first two fields are hexadecimal with one to four digits, and the rest is optional.
    // "b4e" reads as 0x0B4E, while the five digits of "13a5c" do not fit 16 bits and are refused.
    struct Case {
        const char* text;
        bool ok;
        uint16_t vendor, product;
    } cases[] = {
        {"3a5c/e1b7/100", true, 0x3A5C, 0xE1B7},
        {"3a5d/b4e/100", true, 0x3A5D, 0x0B4E},  // no leading zeros in PRODUCT
        {"3A5D/C7A/1", true, 0x3A5D, 0x0C7A},
        {"3a5c/e1b7", true, 0x3A5C, 0xE1B7},
        {"", false, 0, 0},
        {"3a5c", false, 0, 0},
        {"/e1b7/100", false, 0, 0},
        {"3a5c//100", false, 0, 0},
        {"13a5c/e1b7/100", false, 0, 0},
        {"3a5g/e1b7/100", false, 0, 0},
    };
    for (const auto& c : cases) {
        uint16_t v = 0xFFFF, p = 0xFFFF;
        EXPECT_EQ(hid::ParseProductProperty(c.text, v, p), c.ok) << c.text;
        // After a refusal the output values are not checked, so callers should rely on the result
        // alone.
        if (c.ok) {
            EXPECT_EQ(v, c.vendor) << c.text;
            EXPECT_EQ(p, c.product) << c.text;
        }
    }
}

TEST(DeviceNotices, UdevEventsBecomeWindowsStyleNotices) {
    // The Windows interface class GUID for USB devices, which ends the name of a USB notice.
    const std::string usbGuid = "#{a5dcbf10-6530-11d2-901f-00c04fb951ed}";
    struct Case {
        const char* name;
        hidraw::UdevEvent event;
        // When false, no notice may come out, and the fields after it are only fillers.
        bool notice;
        DeviceChange change;
        DeviceClass cls;
        std::string noticeName;
    } cases[] = {
        {"arrival", {"add", "usb", "usb_device", "1-4.2", "/dev/bus/usb/001/007", "3a5c/e1b7/100", "3a5c", "e1b7"},
         true, DeviceChange::Arrival, DeviceClass::UsbDevice, "\\\\?\\USB#VID_3A5C&PID_E1B7#1-4.2" + usbGuid},
        // On removal the attributes are gone: the numbers come from PRODUCT.
        {"removal", {"remove", "usb", "usb_device", "1-5", "", "3a5d/b4e/100", "", ""}, true, DeviceChange::Removal,
         DeviceClass::UsbDevice, "\\\\?\\USB#VID_3A5D&PID_0B4E#1-5" + usbGuid},
        {"arrival without PRODUCT", {"add", "usb", "usb_device", "2-1", "", "", "3a5d", "0c7a"}, true,
         DeviceChange::Arrival, DeviceClass::UsbDevice, "\\\\?\\USB#VID_3A5D&PID_0C7A#2-1" + usbGuid},
        {"removal without numbers", {"remove", "usb", "usb_device", "2-1", "", "", "", ""}, false, {}, {}, ""},
        {"a USB interface", {"add", "usb", "usb_interface", "1-4.2:1.0", "", "3a5c/e1b7/100", "", ""}, false, {}, {},
         ""},
        {"a driver binding", {"bind", "usb", "usb_device", "1-4.2", "", "3a5c/e1b7/100", "", ""}, false, {}, {}, ""},
        {"a hidraw node", {"add", "hidraw", "", "hidraw3", "/dev/hidraw3", "", "", ""}, true, DeviceChange::Arrival,
         DeviceClass::HidInterface, "/dev/hidraw3"},
        {"a hidraw node leaving", {"remove", "hidraw", "", "hidraw3", "", "", "", ""}, true, DeviceChange::Removal,
         DeviceClass::HidInterface, "/dev/hidraw3"},
    };
    for (const auto& c : cases) {
        auto n = hidraw::NoticeOf(c.event);
        // Stops on a mismatch, so the notice read below exists whenever one is expected. A hidraw
        // node that leaves has no device node in its event, so its "/dev/hidraw3" has to be built
        // from the name "hidraw3".
        ASSERT_EQ(n.has_value(), c.notice) << c.name;
        if (!n) continue;
        EXPECT_EQ(n->change, c.change) << c.name;
        EXPECT_EQ(n->deviceClass, c.cls) << c.name;
        EXPECT_EQ(n->name, c.noticeName) << c.name;
    }
    // The home page finds the numbers in the name as it finds them in paths.
    auto arrival = hidraw::NoticeOf(cases[0].event);
    EXPECT_TRUE(device::PathHolds(arrival->name, 0x3A5C, 0xE1B7));
}

TEST(DeviceNotices, ObserversGetTheClassTheySubscribedTo) {
    Recorder usb, hidOnly, both;
    hid::SubscribeDeviceNotices(DeviceClass::UsbDevice, &usb);
    hid::SubscribeDeviceNotices(DeviceClass::HidInterface, &hidOnly);
    hid::SubscribeDeviceNotices(DeviceClass::UsbDevice, &both);
    hid::SubscribeDeviceNotices(DeviceClass::HidInterface, &both);
    // `both` should receive one USB and one HID notice, 2 in all; if the repeated subscription
    // counted, it would be 3.
    hid::SubscribeDeviceNotices(DeviceClass::UsbDevice, &both);  // twice: still one call

    hid::RaiseDeviceNotice({DeviceChange::Arrival, DeviceClass::UsbDevice, "u"});
    hid::RaiseDeviceNotice({DeviceChange::Removal, DeviceClass::HidInterface, "h"});
    EXPECT_EQ(usb.seen.size(), 1u);
    EXPECT_EQ(hidOnly.seen.size(), 1u);
    EXPECT_EQ(both.seen.size(), 2u);

    // An observer leaving during a notice gets no further call.
    usb.onNotice = [&] { hid::UnsubscribeDeviceNotices(&both); };
    hid::RaiseDeviceNotice({DeviceChange::Arrival, DeviceClass::UsbDevice, "u"});
    EXPECT_EQ(usb.seen.size(), 2u);
    EXPECT_EQ(both.seen.size(), 2u);
}

TEST(DeviceNotices, SimulatedDevicesAnnounceThemselves) {
    sim::SimBackend backend;
    auto kb = backend.Add(std::make_shared<sim::Emulator>());
    // Two interfaces on one device: an announcement should give one USB notice, but one HID notice
    // for each interface.
    kb->AddInterface(0x3A5D, 0x0C7A, 0, 0, 0xFF00, 0xFF00, 65, 65, 9, "Keyboard");
    kb->AddInterface(0x3A5D, 0x0C7A, 1, 0, 0xFF01, 0x01, 6, 0, 0, "Keyboard");
    Recorder usb, hidNodes;
    hid::SubscribeDeviceNotices(DeviceClass::UsbDevice, &usb);
    hid::SubscribeDeviceNotices(DeviceClass::HidInterface, &hidNodes);

    backend.Announce(kb, DeviceChange::Arrival);
    ASSERT_EQ(usb.seen.size(), 1u);
    EXPECT_EQ(usb.seen[0].change, DeviceChange::Arrival);
    // Searching backwards from position 0 can only match at the start, so this tests the prefix
    // and leaves the rest of the name open.
    EXPECT_EQ(usb.seen[0].name.rfind("\\\\?\\USB#VID_3A5D&PID_0C7A#", 0), 0u) << usb.seen[0].name;
    ASSERT_EQ(hidNodes.seen.size(), 2u);
    EXPECT_EQ(hidNodes.seen[1].name, kb->Interfaces()[1].info.path);

    // The device is taken out before its removal is announced. The test's shared pointer keeps it
    // alive, and the notice must still carry its numbers. The two calls together add exactly one
    // USB notice.
    backend.Remove(kb);
    backend.Announce(kb, DeviceChange::Removal);
    ASSERT_EQ(usb.seen.size(), 2u);
    EXPECT_EQ(usb.seen[1].change, DeviceChange::Removal);
    EXPECT_TRUE(device::PathHolds(usb.seen[1].name, 0x3A5D, 0x0C7A));
}
