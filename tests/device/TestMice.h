#pragma once
// Minimal mice on the identity layer, for the link's own tests: they answer
// every other request with a fixed reply.
#include <memory>

#include "device/DeviceNumbers.h"
#include "sim/MouseEmulator.h"
#include "sim/SimBackend.h"

namespace testsupport {

class FixedReplyMouse : public sim::MouseEmulator {
public:
    explicit FixedReplyMouse(sim::MouseConfig config) : MouseEmulator(std::move(config)) {}
    bool HandleRequest(const uint8_t*, uint8_t* reply) override {
        for (int i = 2; i < 9; ++i) reply[i] = fixed[i];
        return true;
    }
    uint8_t fixed[9] = {0, 0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7};
};

inline sim::MouseConfig MouseOf(sim::MouseFamily family) {
    sim::MouseConfig c;
    c.family = family;
    return c;
}

// A keyboard interface of either family, answering nothing.
class PlainInterfaces : public sim::Emulator {};

}  // namespace testsupport
