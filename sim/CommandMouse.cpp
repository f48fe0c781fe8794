#include "sim/CommandMouse.h"

#include <algorithm>

namespace sim {

namespace {

// The staging requests: operation byte -> first buffer position.
int StagingOffset(uint8_t op) {
    switch (op) {
        case 0x03: return 0;
        case 0x05: return 6;
        case 0x06: return 12;
        case 0x07: return 18;
        case 0x08: return 24;
        case 0x09: return 30;
        default: return -1;
    }
}

}  // namespace

MouseConfig CommandMouse::DefaultConfig() {
    MouseConfig c;
    c.family = MouseFamily::Command;
    c.product = "KAVRO VESPRIL Gaming Mouse";
    c.deviceType = 4;
    c.subtype = 15;
    return c;
}

CommandMouse::CommandMouse(MouseConfig config) : MouseEmulator(std::move(config)), memory_(MemorySize, 0xFF) {
    for (int k = 0; k < Stages; ++k) stages_[static_cast<size_t>(k)].x = static_cast<uint8_t>(8 * (k + 1));
    const Colour colours[5] = {{3, 0, 0}, {0, 3, 0}, {0, 0, 3}, {3, 3, 0}, {0, 3, 3}};
    std::copy(colours, colours + 5, colours_.begin());
}

void CommandMouse::Load(int address, const std::vector<uint8_t>& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) At(address + static_cast<int>(i)) = bytes[i];
}

std::string CommandMouse::ProfileName(int profile) const {
    const auto begin = memory_.begin() + ((ProfileNameAddress + ProfileNameSize * profile) & 0xFFFF);
    const auto end = begin + std::min<long>(ProfileNameSize, memory_.end() - begin);
    return std::string(begin, std::find_if(begin, end, [](uint8_t c) { return c == 0 || c == 0xFF; }));
}

CommandMouse::Mapping CommandMouse::ButtonMapping(int profile, int mouseButton) const {
    if (profile < 0 || profile >= MaxProfiles || mouseButton < 0 || mouseButton >= MaxButtons) return {0xFF, 0xFFFF};
    return mappings_[static_cast<size_t>(profile)][static_cast<size_t>(mouseButton)];
}

void CommandMouse::CommitStaged(int address, int count) {
    for (int i = 0; i < count; ++i) At(address + i) = staging_[static_cast<size_t>(i)];
    staging_.fill(0);
}

bool CommandMouse::HandleRequest(const uint8_t* request, uint8_t* reply) {
    switch (request[1]) {
        case 0x02:
            return HandleMemory(request, reply);
        case 0x01:
            return HandleCommand(request, reply);
        case 0x05:
            if (request[2] == 0x00 && request[3] == 0x0C && request[4] == 0x12 && request[7] == 0) {
                reply[2] = static_cast<uint8_t>(profileCount_);
                return true;
            }
            break;
        case 0x07:
            if (request[2] == 0xC8 && request[7] == (0xC8 ^ request[3] ^ request[4] ^ request[5] ^ request[6])) {
                ++idConnects_;
                return true;
            }
            break;
        default:
            break;
    }
    Note("command mouse: request ignored");
    return false;
}

bool CommandMouse::HandleMemory(const uint8_t* request, uint8_t* reply) {
    const uint8_t op = request[2];
    const int address = request[3] | request[4] << 8;
    if (op == 0x00) {
        for (int i = 0; i < 7; ++i) reply[2 + i] = At(address + i);
        return true;
    }
    if (op == 0x01) {
        At(address) = request[6];
        return true;
    }
    if (op == 0x02) {
        At(address) = request[6];
        At(address + 1) = request[7];
        return true;
    }
    if (op == 0x04) {
        CommitStaged(address, std::min<int>(request[6], StagingSize));
        ++commits_;
        return true;
    }
    if (op == 0x0A) {
        CommitStaged(address, StagingSize);
        ++recordCommits_;
        return true;
    }
    const int offset = StagingOffset(op);
    if (offset < 0) {
        Note("command mouse: memory request not understood");
        return false;
    }
    for (int i = 0; i < 6 && offset + i < StagingSize; ++i) staging_[static_cast<size_t>(offset + i)] = request[3 + i];
    return true;
}

bool CommandMouse::HandleCommand(const uint8_t* request, uint8_t* reply) {
    const uint8_t op = request[2];
    switch (op) {
        case 0x05: {  // button mapping
            const Mapping m = ButtonMapping(request[3], request[4]);
            reply[2] = m.flag;
            reply[3] = static_cast<uint8_t>(m.address & 0xFF);
            reply[4] = static_cast<uint8_t>(m.address >> 8);
            return true;
        }
        case 0x85:
            if (request[3] < MaxProfiles && request[4] < MaxButtons)
                mappings_[request[3]][request[4]] = {request[5], static_cast<uint16_t>(request[6] | request[7] << 8)};
            return true;
        case 0x0A:
            reply[2] = static_cast<uint8_t>(marker_ & 0xFF);
            reply[3] = static_cast<uint8_t>(marker_ >> 8);
            return true;
        case 0x8A:
            marker_ = request[3] | request[4] << 8;
            return true;
        case 0x08:
            reply[2] = static_cast<uint8_t>(request[8] == 0x13 ? disabledMask_ : activeProfile_);
            return true;
        case 0x88:
            if (request[3] < profileCount_) activeProfile_ = request[3];
            return true;
        case 0x0C:
            reply[2] = static_cast<uint8_t>(light_);
            return true;
        case 0x8C:
            light_ = request[3];
            return true;
        case 0x0B:
            reply[2] = settings_;
            return true;
        case 0x8B:
            settings_ = request[3];
            return true;
        case 0x07:
            reply[2] = static_cast<uint8_t>(dpiStage_);
            return true;
        case 0x03:
            if (request[3] == 0x00 && request[4] < Stages) {
                const Stage& s = stages_[request[4]];
                reply[2] = s.x;
                reply[3] = s.y;
                reply[4] = s.step;
            }
            return true;  // 03 01 (feature flags) and unknown stages answer zeros
        case 0x04:
            if (request[3] == 0x00 && request[4] < Stages) {
                const Stage& s = stages_[request[4]];
                reply[2] = s.xNum;
                reply[3] = s.xDen;
                reply[4] = s.yNum;
                reply[5] = s.yDen;
            }
            return true;
        case 0x06:
            if (request[3] < MaxProfiles) {
                const Colour& c = colours_[request[3]];
                reply[2] = c.r;
                reply[3] = c.g;
                reply[4] = c.b;
            }
            reply[5] = breathing_;
            return true;
        case 0x86:
            if (request[3] < MaxProfiles) colours_[request[3]] = {request[4], request[5], request[6]};
            return true;
        case 0x0E:
            lastDisplay_ = request[3];
            switch (request[3]) {
                case 0: shown_ = Display::Preview; break;
                case 1: shown_ = Display::DefaultLogo; logoMode_ = 0; break;
                case 2: shown_ = Display::CustomLogo; logoMode_ = 1; break;
                case 3: reply[2] = static_cast<uint8_t>(logoMode_); break;
                case 11: shown_ = Display::Cleared; break;
                default: break;
            }
            return true;
        case 0x0F:
            if (request[3] == 0x00) countdown_ = request[4];
            else reply[2] = static_cast<uint8_t>(countdown_);
            return true;
        case 0x02:
            if (request[8] != 0x12) break;
            ++stores_;
            return true;
        default:
            break;
    }
    Note("command mouse: command not understood");
    return false;
}

}  // namespace sim
