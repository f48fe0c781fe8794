/*
 * Takes nine-byte feature requests and holds the answer until it is read. OnSetFeature tests the
 * request, answers the identity and handshake requests itself and passes the rest to
 * HandleRequest; the result waits in reply_ for OnGetFeature. A host therefore writes first and
 * then polls, and a further write replaces an answer not yet read.
 */
#include "sim/MouseEmulator.h"

#include <cstring>

#include "device/DeviceNumbers.h"

namespace sim {

// The mouse's own interface is added first because MousePath and both feature calls take index 0
// for it. Zero numbers are filled in before that, as AddInterface already needs them.
MouseEmulator::MouseEmulator(MouseConfig config) : config_(std::move(config)) {
    const auto& numbers = device::Numbers();
    if (config_.vendorId == 0) config_.vendorId = numbers.MouseVendorNumber;
    if (config_.productId == 0) config_.productId = numbers.MouseProductNumber;
    SimInterface& mouse = AddInterface(config_.vendorId, config_.productId, config_.mouseInterfaceNumber,
                                       0, config_.mouseUsagePage, config_.mouseUsage, 8, 0,
                                       config_.mouseFeatureLength, config_.product, config_.upperCasePath);
    std::vector<uint8_t> sig(16, 0);
    sig[0] = 0x10;
    sig[1] = 0x03;
    for (size_t i = 0; i < config_.signature.size() && i + 2 < sig.size(); ++i)
        sig[i + 2] = static_cast<uint8_t>(config_.signature[i]);
    mouse.indexedStrings[199] = sig;
    if (config_.composite) {
        // The same mouse's keyboard collection: a host must leave it alone.
        SimInterface& kb = AddInterface(config_.vendorId, config_.productId, 1, 0, 1, 6, 9, 2, 0, config_.product,
                                        config_.upperCasePath);
        kb.indexedStrings[199] = sig;
    }
}

bool MouseEmulator::ExpectsCheckByte(const uint8_t* request) const {
    // A staging report uses byte 8 for data, so it has no room for a check byte.
    if (config_.family == MouseFamily::MemoryImage) return request[1] != 0x09;
    // Command models take only the enumeration's path-family requests with a check byte.
    return request[1] == 0x00 || (request[1] == 0x01 && request[2] == 0x01 && request[3] == 0x01);
}

bool MouseEmulator::OnGetFeature(int iface, uint8_t* buf, size_t len) {
    if (iface != 0 || len < 9) return false;
    std::memset(buf, 0, len);
    // A busy poll uses up one count if any is left, injected ones first: busyPolls 2 and busyLeft_
    // 1 give three busy answers before the reply shows.
    if (faults_.neverReady || faults_.busyPolls > 0 || busyLeft_ > 0) {
        if (faults_.busyPolls > 0) --faults_.busyPolls;
        else if (busyLeft_ > 0) --busyLeft_;
        buf[1] = 0x80;
        return true;
    }
    std::memcpy(buf, reply_.data(), 9);
    buf[0] = 0;
    buf[1] = 0;
    if (config_.family == MouseFamily::Command && hasReply_ && !faults_.readyWithoutBit6) buf[1] = 0x40;
    return true;
}

void MouseEmulator::FillNoReply(int, uint8_t* buf, size_t len) {
    if (len < 2) return;
    std::memset(buf + 1, 0, len - 1);
    buf[1] = 0x80;
}

bool MouseEmulator::OnSetFeature(int iface, const uint8_t* buf, size_t len) {
    if (iface != 0 || len < 9) return false;
    uint8_t request[9];
    std::memcpy(request, buf, 9);
    busyLeft_ = faults_.busyAfterEachSet;

    if (ExpectsCheckByte(request)) {
        uint8_t check = 0;
        // The check is the XOR of bytes 1 to 7: in hex, a request 04 01 02 10 20 00 00 needs 37 in
        // byte 8.
        for (int i = 1; i <= 7; ++i) check ^= request[i];
        if (check != request[8]) {
            ++badChecks_;
            Note("bad check byte");
            // The old answer is cleared so that it cannot pass for the answer to this request; the
            // transfer itself still succeeds.
            reply_.fill(0);
            hasReply_ = false;
            return true;
        }
    }

    std::array<uint8_t, 9> reply{};
    bool answered = true;
    if (request[1] == 0x00 && request[2] == 0x00) {
        reply[5] = config_.identityCode;
        reply[6] = config_.deviceType;
        reply[8] = config_.maxDpiSteps;
    } else if (request[1] == 0x00 && request[2] == 0x01) {
        sessionTag_ = request[3];
        ++handshakes_;
    } else if (request[1] == 0x00 && request[2] == 0x02 && request[3] == 0x00) {
        std::memcpy(&reply[2], config_.identityId.data(), 4);
        reply[6] = config_.identityByte6;
        reply[7] = config_.subtype;
    } else if (request[1] == 0x00 && request[2] == 0x02 && request[3] == 0x01) {
        reply[2] = ProfileCountReply();
    } else if (request[1] == 0x01 && request[2] == 0x01 && request[3] == 0x01 && ExpectsCheckByte(request)) {
        ++handshakes_;
    } else {
        answered = HandleRequest(request, reply.data());
    }
    // Whatever a handler left in the first two bytes is dropped; OnGetFeature sets the status in
    // byte 1.
    reply[0] = 0;
    reply[1] = 0;
    reply_ = reply;
    hasReply_ = answered;
    return true;
}

}  // namespace sim
