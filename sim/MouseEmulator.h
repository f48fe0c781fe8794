#pragma once
// The identity layer shared by both emulated mouse families: the interfaces
// a mouse shows, indexed string 199 with its signature, the identity and
// handshake replies, the busy and ready bits of each family and the check
// byte of path-family requests.
#include <array>
#include <cstdint>
#include <string>

#include "sim/Emulator.h"

namespace sim {

enum class MouseFamily { MemoryImage, Command };

struct MouseConfig {
    MouseFamily family = MouseFamily::MemoryImage;
    uint16_t vendorId = 0;   // 0: the configured mouse numbers
    uint16_t productId = 0;
    std::string signature = "ARG";  // bytes 2 to 4 of indexed string 199
    std::string product = "KAVRO Gaming Mouse";
    uint8_t identityCode = 0x21;  // identity reply byte 5
    uint8_t deviceType = 0;       // identity reply byte 6
    uint8_t maxDpiSteps = 0;      // identity reply byte 8
    uint8_t subtype = 0;          // ReadIdentity reply byte 7
    std::array<uint8_t, 4> identityId{0x10, 0x20, 0x30, 0x40};  // ReadIdentity reply bytes 2 to 5
    uint8_t identityByte6 = 0;    // ReadIdentity reply byte 6
    bool composite = true;  // also shows a keyboard collection on interface 1
    bool upperCasePath = false;
    uint16_t mouseFeatureLength = 9;
    uint16_t mouseUsagePage = 1;
    uint16_t mouseUsage = 2;
    int mouseInterfaceNumber = 0;
    // Memory-image mice: the usage page of the collection their status
    // reports come on (0xFF03 or 0xFF23, usage 1).
    uint16_t statusUsagePage = 0xFF03;
};

class MouseEmulator : public Emulator {
public:
    explicit MouseEmulator(MouseConfig config);

    const MouseConfig& Config() const { return config_; }
    // The mouse's own interface (the one a host talks to).
    const std::string& MousePath() const { return interfaces_.at(0).info.path; }

    int BadCheckCount() const { return badChecks_; }
    uint8_t SessionTag() const { return sessionTag_; }
    int HandshakesSeen() const { return handshakes_; }

    bool OnGetFeature(int iface, uint8_t* buf, size_t len) override;
    bool OnSetFeature(int iface, const uint8_t* buf, size_t len) override;

    // Every request not handled by the identity layer comes here. Fill
    // reply bytes 2 to 8 (byte 1 is the status the layer sets) and return
    // whether the mouse answers at all.
    virtual bool HandleRequest(const uint8_t* request, uint8_t* reply) = 0;
    // Profile count for the path-family request 00 00 02 01.
    virtual uint8_t ProfileCountReply() const { return 0; }
    virtual bool ExpectsCheckByte(const uint8_t* request) const;

protected:
    // A mouse with nothing to say reports busy.
    void FillNoReply(int iface, uint8_t* buf, size_t len) override;

    MouseConfig config_;
    std::array<uint8_t, 9> reply_{};
    bool hasReply_ = false;
    int busyLeft_ = 0;
    int badChecks_ = 0;
    uint8_t sessionTag_ = 0xFF;
    int handshakes_ = 0;
};

}  // namespace sim
