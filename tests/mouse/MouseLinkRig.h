#pragma once
// One emulated mouse of either family on the simulated backend, a command
// object that found it, and a page's data laid out for its model.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "device/CommandMouseLink.h"
#include "mouse/core/MouseDrivers.h"
#include "mouse/core/MousePageData.h"
#include "platform/Clock.h"
#include "sim/SimBackend.h"
#include "support/HexBytes.h"

namespace testsupport {

template <class Mouse>
struct MouseLinkRig : ::testing::Test {
    platform::VirtualClock clock;
    platform::ScopedClock useClock{clock};
    sim::SimBackend backend;
    hid::ScopedBackend useBackend{backend};
    std::shared_ptr<Mouse> mouse = backend.Add(std::make_shared<Mouse>());
    std::unique_ptr<device::CommandMouseLink> transmit = std::make_unique<device::CommandMouseLink>();
    mouse::MousePageData page;

    void SetUp() override {
        ASSERT_EQ(transmit->Transport.DeviceCount, 1);
        Forget();
    }
    void Forget() {
        backend.Log().Clear();
        clock.clearSleeps();
    }
    // The driver of the page's model for the page's mouse, as the detection
    // makes it; made anew when the page names another model or mouse.
    mouse::MouseDriver& Driver() {
        if (!driver_ || driverModel_ != page.ModelName || driverSlot_ != page.DeviceSlot) {
            driver_ = mouse::MakeMouseDriver(page.ModelName, *transmit, page.DeviceSlot);
            driverModel_ = page.ModelName;
            driverSlot_ = page.DeviceSlot;
        }
        return *driver_;
    }
    std::vector<uint8_t> MemoryAt(int address, int count) const {
        const auto& m = mouse->Memory();
        return {m.begin() + address, m.begin() + address + count};
    }
    // The feature reports the mouse received since the last Forget().
    std::vector<std::vector<uint8_t>> Sent() {
        std::vector<std::vector<uint8_t>> out;
        for (const auto& e : backend.Log().Entries(sim::Op::SetFeature)) out.push_back(e.bytes);
        return out;
    }
    // How many of the reports since the last Forget() start with these bytes.
    int Sets(const std::vector<uint8_t>& leading) {
        int n = 0;
        for (const auto& bytes : Sent())
            if (bytes.size() >= leading.size() && std::equal(leading.begin(), leading.end(), bytes.begin())) ++n;
        return n;
    }
    // The n-th set from now whose report starts with `leading` is refused.
    void RefuseSet(int nth, std::vector<uint8_t> leading = {}) {
        mouse->AddRequestFault(
            sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail, std::move(leading), nth));
    }

private:
    std::unique_ptr<mouse::MouseDriver> driver_;
    std::string driverModel_;
    int driverSlot_ = -1;
};

}  // namespace testsupport
