#pragma once
// A fixture for the keyboard links: a simulated backend on the virtual
// clock, emulated keyboards, and the enumeration that collects their
// interfaces.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "device/DeviceNumbers.h"
#include "device/MouseLink.h"
#include "platform/Clock.h"
#include "sim/FlashKeyboard.h"
#include "sim/HoltekKeyboard.h"
#include "sim/SimBackend.h"

namespace testsupport {

using Bytes = std::vector<uint8_t>;

struct KeyboardFixture : ::testing::Test {
    platform::VirtualClock clock;
    platform::ScopedClock useClock{clock};
    sim::SimBackend backend;
    hid::ScopedBackend useBackend{backend};
    const device::DeviceNumbers& numbers = device::Numbers();

    ~KeyboardFixture() override {
        device::FlashKeyboardInterfaceTable().Reset();
        device::HoltekInterfaceTable().Reset();
    }

    std::shared_ptr<sim::FlashKeyboard> AddFlash(sim::FlashKeyboardConfig config = {}) {
        return backend.Add(std::make_shared<sim::FlashKeyboard>(std::move(config)));
    }
    std::shared_ptr<sim::HoltekKeyboard> AddHoltek(sim::HoltekKeyboardConfig config = {}) {
        return backend.Add(std::make_shared<sim::HoltekKeyboard>(std::move(config)));
    }
    // Runs the mouse enumeration, which fills both keyboard tables.
    void Enumerate() {
        device::MouseLink lib;
        lib.EnumerateDevices();
    }
    std::vector<Bytes> Logged(sim::Op op) {
        std::vector<Bytes> out;
        for (const auto& e : backend.Log().Entries(op)) out.push_back(e.bytes);
        return out;
    }
    std::vector<std::string> Notes() {
        std::vector<std::string> out;
        for (const auto& e : backend.Log().Entries(sim::Op::Note)) out.push_back(e.note);
        return out;
    }
};

// A 64-byte flash command: FF-filled, then the bytes given.
inline Bytes FlashCommand(std::initializer_list<uint8_t> bytes) {
    Bytes c(64, 0xFF);
    std::copy(bytes.begin(), bytes.end(), c.begin());
    return c;
}

}  // namespace testsupport
