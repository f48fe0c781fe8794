// The memory-image mice (CORVANE Q3, TORQEN): their configuration is one
// byte-addressed memory image that the host reads and writes directly and
// then tells the mouse to take over with a commit. Every request goes over
// the path transport, which adds the check byte (not to staging reports).
#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <set>

#include "device/MouseLink.h"
#include "device/MemoryImageLayout.h"
#include "platform/Clock.h"

namespace device {

using platform::Sleep;

namespace {

using mouse::LightLevelAddress;
using mouse::ReportRateAddress;
using mouse::StageTableAddress;
constexpr int BreathingProfiles = mouse::ImageProfileCount;  // bit 7 of each colour byte is breathing

constexpr int ReplyWait = 10;
constexpr int NoReply = -1;

// Builds a request from bytes 0 to 7; the transport adds byte 8.
struct Request {
    uint8_t bytes[MouseReportSize] = {};
    Request(uint8_t group, uint8_t op, uint8_t b3 = 0, uint8_t b4 = 0, uint8_t b5 = 0, uint8_t b6 = 0) {
        bytes[1] = group;
        bytes[2] = op;
        bytes[3] = b3;
        bytes[4] = b4;
        bytes[5] = b5;
        bytes[6] = b6;
        bytes[7] = 0x12;
    }
};

uint8_t Lo(int address) { return static_cast<uint8_t>(address & 0xFF); }
uint8_t Mid(int address) { return static_cast<uint8_t>((address >> 8) & 0xFF); }
uint8_t Hi(int address) { return static_cast<uint8_t>((address >> 16) & 0xFF); }

// Sends a request and returns the transport's result; reply bytes stay
// zero unless the exchange succeeded.
int Exchange(const std::string& path, Request request, uint8_t reply[MouseReportSize], int wait) {
    uint8_t received[MouseReportSize] = {};
    int ok = MouseLink::TransferByPath(path, request.bytes, received, wait);
    std::memset(reply, 0, MouseReportSize);
    if (ok) std::memcpy(reply, received, MouseReportSize);
    return ok;
}

int Send(const std::string& path, Request request, int wait) {
    uint8_t reply[MouseReportSize];
    return Exchange(path, request, reply, wait);
}

// The single bytes each mouse holds back until its next commit.
class WaitingByteTable {
public:
    void Add(const std::string& path, int address) {
        std::lock_guard lock(mutex_);
        waiting_[path].insert(address);
    }
    void Committed(const std::string& path) {
        std::lock_guard lock(mutex_);
        waiting_.erase(path);
    }
    std::vector<int> Of(const std::string& path) const {
        std::lock_guard lock(mutex_);
        const auto it = waiting_.find(path);
        return it == waiting_.end() ? std::vector<int>() : std::vector<int>(it->second.begin(), it->second.end());
    }

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::set<int>> waiting_;
};

WaitingByteTable& WaitingBytesOfEachMouse() {
    static WaitingByteTable table;
    return table;
}

// Reads one memory byte; false when the exchange failed.
bool TryReadByte(const std::string& path, int address, uint8_t& value) {
    uint8_t reply[MouseReportSize];
    int ok = MouseLink::ReadMemoryReply(path, address, reply);
    value = reply[2];
    return ok != 0;
}

}  // namespace

int MouseLink::ReadMemoryReply(const std::string& path, int address, uint8_t reply[MouseReportSize]) {
    return Exchange(path, Request(0x05, 0x00, Lo(address), Mid(address), Hi(address)), reply, 0);
}

int MouseLink::ReadMemoryByte(const std::string& path, int address) {
    uint8_t reply[MouseReportSize];
    ReadMemoryReply(path, address, reply);
    return reply[2];
}

int MouseLink::ReadMemory(const std::string& path, int address, uint8_t* buffer, int count) {
    for (int done = 0; done < count; done += 7) {
        uint8_t reply[MouseReportSize];
        if (!ReadMemoryReply(path, address + done, reply)) {
            std::fill(buffer + done, buffer + count, 0);
            return 0;
        }
        for (int i = 0; i < 7 && done + i < count; ++i) buffer[done + i] = reply[2 + i];
    }
    return 1;
}

int MouseLink::WriteMemoryByte(const std::string& path, int address, uint8_t value) {
    WaitingBytesOfEachMouse().Add(path, address & 0xFFFF);
    return Send(path, Request(0x05, 0x01, Lo(address), Mid(address), 0, value), NoReply);
}

int MouseLink::WriteMemoryChunk(const std::string& path, int address, const uint8_t* data, int count) {
    if (count < 1 || count > 32) return 0;
    for (int offset = 0; offset < count; offset += 6) {
        // A staging report has no check byte: bytes 3 to 8 are all data.
        uint8_t staging[MouseReportSize] = {0x00, 0x09, static_cast<uint8_t>(offset)};
        for (int i = 0; i < 6 && offset + i < count; ++i) staging[3 + i] = data[offset + i];
        uint8_t reply[MouseReportSize] = {};
        // Stop at the first report the mouse did not take, so that no
        // partly staged data gets committed.
        if (!TransferByPath(path, staging, reply, NoReply)) return 0;
    }
    Sleep(mouse::waits::StagedToCommitMs);
    int committed = Send(path, Request(0x05, 0x02, Lo(address), Mid(address), Hi(address), static_cast<uint8_t>(count)),
                         ReplyWait);
    Sleep(mouse::waits::AfterChunkCommitMs);
    return committed ? 1 : 0;
}

int MouseLink::WriteMemory(const std::string& path, int address, const uint8_t* data, int count) {
    if (count <= 0) return 0;
    for (int offset = 0; offset < count; offset += 32)
        if (!WriteMemoryChunk(path, address + offset, data + offset, std::min(count - offset, 32))) return 0;
    return 1;
}

int MouseLink::CommitMemory(const std::string& path, int kind) {
    const uint8_t buttons = kind == mouse::commits::Buttons ? 0x01 : 0x00;
    const int taken = kind == mouse::commits::Lighting ? Send(path, Request(0x04, 0x09), ReplyWait)
                                                       : Send(path, Request(0x08, buttons, 0, 0, 0, 0x0C), ReplyWait);
    if (taken) WaitingBytesOfEachMouse().Committed(path);
    return taken;
}

std::vector<int> MouseLink::WaitingBytes(const std::string& path) { return WaitingBytesOfEachMouse().Of(path); }

int MouseLink::SetDpiStage(const std::string& path, int stage) {
    return Send(path, Request(0x04, 0x02, static_cast<uint8_t>(stage)), ReplyWait);
}

int MouseLink::ApplyStageDpi(const std::string& path, int stage, int x, int y) {
    return Send(path,
                Request(0x04, 0x01, static_cast<uint8_t>(stage), static_cast<uint8_t>(x), static_cast<uint8_t>(y)),
                ReplyWait);
}

int MouseLink::WriteStageDpi(const std::string& path, int stage, int x, int y) {
    const uint8_t values[2] = {static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
    return WriteMemory(path, StageTableAddress + 2 * std::min(stage, 4), values, 2);
}

int MouseLink::ReadStatus(const std::string& path, int& out1, int& out2, int& out3, int& out4, int& out5, int& out6) {
    uint8_t reply[MouseReportSize];
    Exchange(path, Request(0x04, 0x00), reply, ReplyWait);
    out1 = reply[2];  // current resolution stage
    out2 = reply[4];
    out3 = reply[5];
    out4 = reply[3];
    out5 = reply[6];
    out6 = reply[7];  // active profile
    return 1;
}

int MouseLink::ReadProfileCount(const std::string& path, int& count, int& second) {
    uint8_t reply[MouseReportSize];
    Exchange(path, Request(0x00, 0x02, 0x01), reply, ReplyWait);
    count = reply[2];
    second = reply[3];
    return 0;
}

int MouseLink::SetReportRate(const std::string& path, int code) {
    uint8_t value = 0;
    // Without the current byte there is nothing safe to write back.
    if (!TryReadByte(path, ReportRateAddress, value)) return 0;
    value = static_cast<uint8_t>((value & 0x8F) | ((code & 0x07) << 4));
    // A byte the mouse did not take is not committed.
    if (!WriteMemoryByte(path, ReportRateAddress, value)) return 0;
    return CommitMemory(path, mouse::commits::Settings);
}

int MouseLink::GetReportRate(const std::string& path) { return (ReadMemoryByte(path, ReportRateAddress) >> 4) & 0x07; }

int MouseLink::SetLightLevel(const std::string& path, int value) {
    if (!WriteMemoryByte(path, LightLevelAddress, static_cast<uint8_t>(value))) return 0;
    Sleep(mouse::waits::WrittenToCommitMs);
    return CommitMemory(path, mouse::commits::Settings);
}

int MouseLink::GetLightLevel(const std::string& path) { return ReadMemoryByte(path, LightLevelAddress); }

int MouseLink::SetBreathing(const std::string& path, bool on) {
    for (int p = 0; p < BreathingProfiles; ++p) {
        const int address = mouse::blocks::ColourAddress(p);
        uint8_t value = 0;
        if (!TryReadByte(path, address, value)) return 0;
        value = static_cast<uint8_t>(on ? value | 0x80 : value & 0x7F);
        if (!WriteMemoryByte(path, address, value)) return 0;
    }
    return 1;
}

int MouseLink::GetBreathing(const std::string& path) { return ReadMemoryByte(path, mouse::blocks::ColourAddress(0)) & 0x80; }

}  // namespace device
