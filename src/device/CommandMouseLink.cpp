/*
 * Reads and changes a mouse's settings by exchanging fixed-size reports with it. A getter or
 * setter builds a Command, sends it through Exchange and, for a read, picks the answer out of the
 * reply from byte 2 on. Transport holds the device table, filled on construction and cleared on
 * destruction, and index selects the mouse in it. Without a mouse or after a failed exchange,
 * setters return false and getters a fallback value. Profile names bypass the commands and go
 * through Transport's memory access.
 */
#include "device/CommandMouseLink.h"

#include <algorithm>
#include <cstring>

#include "device/CommandMemoryLayout.h"
#include "device/MemoryImageLayout.h"
#include "platform/Clock.h"

namespace device {

using platform::Sleep;

namespace {

// Lies outside the 0 to 255 of a reply byte, so a failure cannot be mistaken for a mapping flag.
constexpr int ButtonMappingNone = 0xFFFF;
using mouse::ProfileNameAddress;
using mouse::ProfileNameSize;

// A command of group 0x01: byte 2 is the operation (bit 7 set for a write),
// parameters from byte 3 on.
struct Command {
    // Byte 0 and every parameter not given stay zero.
    uint8_t bytes[MouseReportSize] = {};
    explicit Command(uint8_t op, uint8_t b3 = 0, uint8_t b4 = 0, uint8_t b5 = 0, uint8_t b6 = 0, uint8_t b7 = 0,
                     uint8_t b8 = 0) {
        bytes[1] = 0x01;
        bytes[2] = op;
        bytes[3] = b3;
        bytes[4] = b4;
        bytes[5] = b5;
        bytes[6] = b6;
        bytes[7] = b7;
        bytes[8] = b8;
    }
};

// Keeps the low byte only. Words are sent low byte first as B(word), B(word >> 8), so 0xFF00 goes
// out as 0x00, 0xFF.
uint8_t B(int value) { return static_cast<uint8_t>(value & 0xFF); }

// The mouse numbers buttons 3 and 4 the other way round.
uint8_t WireButton(int button) {
    // Both the read and the write of a mapping pass through this swap, so callers use one
    // numbering throughout.
    if (button == 3) return 4;
    if (button == 4) return 3;
    return B(button);
}

}  // namespace

CommandMouseLink::CommandMouseLink() { Transport.EnumerateDevices(); }

CommandMouseLink::~CommandMouseLink() { Transport.ClearDeviceTable(); }

bool CommandMouseLink::Exchange(int index, const uint8_t (&request)[MouseReportSize], uint8_t (&reply)[MouseReportSize],
                            int wait) {
    // The transfer works on copies, so the caller's request stays as it was built.
    uint8_t sent[MouseReportSize];
    std::memcpy(sent, request, MouseReportSize);
    uint8_t received[MouseReportSize] = {};
    const bool ok = Transport.TransferByIndex(index, sent, received, wait) != 0;
    // The reply is cleared first and filled only on success, so a failed transfer leaves zeros
    // rather than part of an answer.
    std::memset(reply, 0, MouseReportSize);
    if (ok) std::memcpy(reply, received, MouseReportSize);
    return ok;
}

// --- buttons and memory marker ---

int CommandMouseLink::GetButtonMapping(int index, int profile, int button, int& address) {
    if (NoMouse()) return ButtonMappingNone;
    uint8_t reply[MouseReportSize];
    if (!Exchange(index, Command(0x05, B(profile), WireButton(button)).bytes, reply, 0)) return ButtonMappingNone;
    // Bit 7 of the flag tells that a script address follows, low byte first: 0x00, 0xFF gives
    // 65280, which is 0xFF00. Without the bit, address becomes -1; when the exchange fails it is
    // left untouched.
    address = (reply[2] & 0x80) ? reply[3] + 256 * reply[4] : -1;
    return reply[2];
}

bool CommandMouseLink::SetButtonMapping(int index, int profile, int button, int flag, int address) {
    if (NoMouse()) return false;
    uint8_t reply[MouseReportSize];
    return Exchange(index,
                    Command(0x85, B(profile), WireButton(button), B(flag), B(address), B(address >> 8), 0x12).bytes,
                    reply, 10);
}

int CommandMouseLink::GetMemoryMarker(int index) {
    if (NoMouse()) return 0;
    uint8_t reply[MouseReportSize];
    if (!Exchange(index, Command(0x0A).bytes, reply, 0)) return 0;
    // The word comes low byte first: 0x00, 0x7F gives 0x7F00. A result of 0 can also mean that the
    // exchange failed.
    return reply[2] + 256 * reply[3];
}

bool CommandMouseLink::SetMemoryMarker(int index, int word) {
    if (NoMouse()) return false;
    uint8_t reply[MouseReportSize];
    return Exchange(index, Command(0x8A, B(word), B(word >> 8), 0, 0, 0, 0x12).bytes, reply, 10);
}

// --- profiles ---

bool CommandMouseLink::SetActiveProfile(int index, int profile) {
    if (NoMouse()) return false;
    uint8_t reply[MouseReportSize];
    return Exchange(index, Command(0x88, B(profile), 0, 0, 0, 0, 0x12).bytes, reply, 10);
}

int CommandMouseLink::GetActiveProfile(int index) {
    if (NoMouse()) return 0;
    uint8_t reply[MouseReportSize];
    if (!Exchange(index, Command(0x08).bytes, reply, 0)) return 0;
    return reply[2];
}

int CommandMouseLink::GetProfileCount(int index) {
    if (NoMouse()) return 0;
    // Written out by hand because byte 1 is 0x05 here, while Command always puts 0x01 there.
    const uint8_t request[MouseReportSize] = {0x00, 0x05, 0x00, 0x0C, 0x12, 0x00, 0x00, 0x00, 0x00};
    uint8_t reply[MouseReportSize];
    if (!Exchange(index, request, reply, 0)) return 0;
    return reply[2];
}

int CommandMouseLink::GetDisabledProfiles(int index) {
    if (NoMouse()) return 0;
    uint8_t reply[MouseReportSize];
    // Shares operation 0x08 with GetActiveProfile; the 0x13 in byte 8 tells the two requests
    // apart.
    if (!Exchange(index, Command(0x08, 0, 0, 0, 0, 0, 0x13).bytes, reply, 10)) return 0;
    return reply[2];
}

// --- light, hand, report rate, resolution ---

int CommandMouseLink::GetLightLevel(int index) {
    if (NoMouse()) return 0;
    uint8_t reply[MouseReportSize];
    if (!Exchange(index, Command(0x0C).bytes, reply, 0)) return 0;
    return reply[2];
}

bool CommandMouseLink::SetLightLevel(int index, int value) {
    if (NoMouse()) return false;
    uint8_t reply[MouseReportSize];
    return Exchange(index, Command(0x8C, B(value)).bytes, reply, 10);
}

int CommandMouseLink::GetLeftHanded(int index) {
    if (NoMouse()) return 0;
    uint8_t reply[MouseReportSize];
    if (!Exchange(index, Command(0x0B).bytes, reply, 0)) return 0;
    return (reply[2] & 0x80) ? 1 : 0;
}

bool CommandMouseLink::SetLeftHanded(int index, int on) {
    if (NoMouse()) return false;
    uint8_t reply[MouseReportSize];
    // The hand bit shares its byte with the report rate; without the
    // current byte nothing is written.
    if (!Exchange(index, Command(0x0B).bytes, reply, 0)) return false;
    // Keeps the rate in the low four bits and replaces bit 7: a current 0x02 becomes 0x82 when
    // switched on and stays 0x02 when switched off.
    const uint8_t value = B((reply[2] & 0x0F) | (on ? 0x80 : 0));
    return Exchange(index, Command(0x8B, value).bytes, reply, 10);
}

int CommandMouseLink::GetReportRate(int index) {
    if (NoMouse()) return 0;
    uint8_t reply[MouseReportSize];
    if (!Exchange(index, Command(0x0B).bytes, reply, 0)) return 0;
    return reply[2] & 0x0F;
}

bool CommandMouseLink::SetReportRate(int index, int divisor) {
    if (NoMouse()) return false;
    uint8_t reply[MouseReportSize];
    if (!Exchange(index, Command(0x0B).bytes, reply, 0)) return false;
    // Carries the hand bit over: divisor 4 with a current 0x81 gives 0x84. The divisor is not
    // masked, so it has to fit the low four bits that GetReportRate reads back.
    const uint8_t value = B(divisor | (reply[2] & 0x80));
    return Exchange(index, Command(0x8B, value).bytes, reply, 10);
}

int CommandMouseLink::GetDpiStage(int index) {
    if (NoMouse()) return 0;
    uint8_t reply[MouseReportSize];
    if (!Exchange(index, Command(0x07).bytes, reply, 0)) return 0;
    return reply[2];
}

void CommandMouseLink::ReadFeatureFlags(int index) {
    if (NoMouse()) return;
    uint8_t reply[MouseReportSize];
    Exchange(index, Command(0x03, 0x01).bytes, reply, 0);
}

// Takes two exchanges, one for the stage's base values and step, one for the ratios that scale
// them. x and y start at 0 and stay so when either fails, while step is set only after both
// succeed.
int CommandMouseLink::GetStageDpi(int index, int stage, uint8_t& x, uint8_t& y, uint8_t& step) {
    x = 0;
    y = 0;
    if (NoMouse()) return 0;
    uint8_t reply[MouseReportSize];
    if (!Exchange(index, Command(0x03, 0x00, B(stage)).bytes, reply, 0)) return 0;
    // Taken out of the reply now, because the second exchange overwrites it.
    int baseX = reply[2];
    // A zero for y means that it has the same base as x.
    int baseY = reply[3] ? reply[3] : baseX;
    const uint8_t baseStep = reply[4] ? reply[4] : 100;

    if (!Exchange(index, Command(0x04, 0x00, B(stage)).bytes, reply, 0)) return 0;
    // A zero divisor counts as 1, which also keeps the division below defined.
    const int xDivisor = reply[3] ? reply[3] : 1;
    const int yDivisor = reply[5] ? reply[5] : 1;
    // Multiplying before dividing keeps the fraction of the ratio: a base of 50 with 3 over 2
    // gives 75, where dividing first would give 50. The result is cut to its low byte.
    x = B(baseX * reply[2] / xDivisor);
    y = B(baseY * reply[4] / yDivisor);
    step = baseStep;
    return 0;
}

// --- colours ---

int CommandMouseLink::GetProfileColour(int index, int profile, int& r, int& g, int& b) {
    if (NoMouse()) return -1;
    uint8_t reply[MouseReportSize];
    if (!Exchange(index, Command(0x06, B(profile)).bytes, reply, 0)) return -1;
    r = reply[2];
    g = reply[3];
    b = reply[4];
    // Packs the colour as 0xRRGGBB: 236, 108, 0 gives 0xEC6C00. A packed colour is never negative,
    // so -1 is free to mean failure.
    return r * 65536 + g * 256 + b;
}

bool CommandMouseLink::SetProfileColour(int index, int profile, int r, int g, int b) {
    if (NoMouse()) return false;
    uint8_t reply[MouseReportSize];
    return Exchange(index, Command(0x86, B(profile), B(r), B(g), B(b)).bytes, reply, 10);
}

int CommandMouseLink::GetBreathing(int index) {
    if (NoMouse()) return -1;
    uint8_t reply[MouseReportSize];
    // This is the colour read with profile byte 1; the value wanted follows the three colour bytes
    // in the same reply.
    if (!Exchange(index, Command(0x06, 0x01).bytes, reply, 0)) return -1;
    return reply[5];
}

int CommandMouseLink::GetMemoryProfileColour(int index, int profile, int& r, int& g, int& b) {
    // The index is checked here because DevicePath is indexed directly below, instead of going
    // through Exchange.
    if (NoMouse() || index < 0 || index >= MaxMice) return -1;
    uint8_t reply[MouseReportSize];
    if (!MouseLink::ReadMemoryReply(Transport.DevicePath[index],
                                    mouse::blocks::ColourAddress(profile), reply))
        return -1;
    // One byte holds all three parts, two bits each from the lowest up: 0x1B gives r 3, g 2, b 1.
    // The parts therefore run from 0 to 3, unlike those of GetProfileColour.
    const uint8_t value = reply[2];
    r = value & 0x03;
    g = (value >> 2) & 0x03;
    b = (value >> 4) & 0x03;
    return -1;
}

// --- display and countdown ---

bool CommandMouseLink::PreviewLogo(int index) { return SendDisplayCommand(index, 0); }

bool CommandMouseLink::ShowDefaultLogo(int index) { return SendDisplayCommand(index, 1); }

bool CommandMouseLink::ShowCustomLogo(int index) { return SendDisplayCommand(index, 2); }

int CommandMouseLink::GetLogoMode(int index) {
    if (NoMouse()) return -1;
    Sleep(10);
    uint8_t reply[MouseReportSize];
    // Operation 0x0E serves both ways: code 3 asks for the mode, while 0 to 2 are the codes the
    // three logo functions send.
    if (!Exchange(index, Command(0x0E, 0x03).bytes, reply, 10)) return -1;
    return reply[2];
}

bool CommandMouseLink::SendDisplayCommand(int index, int code) {
    if (NoMouse()) return false;
    Sleep(10);
    uint8_t reply[MouseReportSize];
    return Exchange(index, Command(0x0E, B(code)).bytes, reply, 10);
}

bool CommandMouseLink::SetCountdownMode(int index, int on) {
    if (NoMouse()) return false;
    Sleep(10);
    uint8_t reply[MouseReportSize];
    // Byte 3 selects the direction for operation 0x0F, 0 to write and 1 to read, with the new mode
    // in byte 4.
    return Exchange(index, Command(0x0F, 0x00, B(on)).bytes, reply, 10);
}

int CommandMouseLink::GetCountdownMode(int index) {
    if (NoMouse()) return -1;
    uint8_t reply[MouseReportSize];
    if (!Exchange(index, Command(0x0F, 0x01).bytes, reply, 0)) return -1;
    return reply[2];
}

// --- profile names ---

void CommandMouseLink::ReadProfileName(std::string& text, int index, int profile) {
    // Profiles count from 0: profile 4 starts at 0xFFE5 and ends at 0xFFF0.
    const int address = ProfileNameAddress + ProfileNameSize * profile;
    uint8_t block[ProfileNameSize] = {};
    // A memory read yields four bytes, from reply byte 2 on, so a name takes three of them.
    for (int offset = 0; offset < ProfileNameSize; offset += 4) {
        uint8_t reply[MouseReportSize];
        Transport.ReadMemoryByIndex(index, address + offset, reply);  // zeros when it fails
        std::memcpy(block + offset, reply + 2, 4);
    }
    // An erased block (all 0xFF) or one without a first character has no name.
    if (block[0] == 0xFF && block[1] == 0xFF) block[0] = block[1] = 0;
    if (block[0] == 0 || std::all_of(block + 1, block + 11, [](uint8_t c) { return c == 0xFF; })) {
        // A failed first read ends here too, since its zeros look like a missing name.
        text = "....";
        return;
    }
    // A name of the full 12 bytes has no terminator; the search then stops at the block's end.
    const uint8_t* end = std::find(block, block + ProfileNameSize, 0);
    text.assign(reinterpret_cast<const char*>(block), static_cast<size_t>(end - block));
}

bool CommandMouseLink::WriteProfileName(int index, int profile, const std::string& name) {
    uint8_t block[ProfileNameSize] = {};
    // A longer name is cut at 12 bytes. A shorter one leaves zeros behind it, which overwrite the
    // rest of the old name and mark the end for ReadProfileName.
    std::memcpy(block, name.data(), std::min(name.size(), sizeof block));
    return Transport.WriteMemoryByIndex(index, ProfileNameAddress + ProfileNameSize * profile, block,
                                        ProfileNameSize) != 0;
}

}  // namespace device
