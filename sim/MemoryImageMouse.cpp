/*
 * Emulates a mouse that is configured by writing its memory through feature requests.
 * HandleRequest sorts the requests: runs go from staging_ into memory_, single bytes wait in
 * pending_, and ApplyCommit merges them and copies memory_ to active_, where the working values
 * are read. dpiStage_ and liveDpi_ stand beside the two images and change without a commit.
 * SaveValues, KeptMemory and Restore carry the state from one start to the next.
 */
#include "sim/MemoryImageMouse.h"

#include <algorithm>

namespace sim {

namespace {

int Address24(const uint8_t* request) { return request[3] | request[4] << 8 | request[5] << 16; }

}  // namespace

MouseConfig MemoryImageMouse::DefaultConfig() {
    MouseConfig c;
    c.family = MouseFamily::MemoryImage;
    c.product = "KAVRO CORVANE Q3 Gaming Mouse";
    c.deviceType = 3;
    c.subtype = 0;
    c.maxDpiSteps = 80;
    return c;
}

MemoryImageMouse::MemoryImageMouse(MouseConfig config)
    : MouseEmulator(std::move(config)), memory_(MemorySize, 0) {
    // A factory image: light half on, four stages of 800 to 3200 DPI (units
    // of 50), profile 0 active, the fastest report rate, five enabled
    // profiles in different colours with every button on its own function.
    memory_[1] = 128;
    const uint8_t stages[8] = {16, 16, 32, 32, 48, 48, 64, 64};
    std::copy(stages, stages + 8, memory_.begin() + 4);
    const uint8_t colours[Profiles] = {0x03, 0x0C, 0x30, 0x0F, 0x3C};  // red, green, blue, orange, cyan
    for (int p = 0; p < Profiles; ++p) {
        const int block = BlockAddress(p);
        memory_[static_cast<size_t>(block)] = 0x12;
        memory_[static_cast<size_t>(block + 3)] = colours[p];
        for (int b = 0; b < Buttons; ++b) memory_[static_cast<size_t>(block + 32 + b)] = 1;
    }
    // StageTable reads active_, so the copy has to come before the live resolutions are taken from
    // it.
    active_ = memory_;
    for (int k = 0; k < 4; ++k) liveDpi_[static_cast<size_t>(k)] = StageTable(k);
    // Taken before AddInterface, so that it is the index of the collection added next; the value
    // depends on whether config_.composite added a keyboard.
    statusInterface_ = static_cast<int>(interfaces_.size());
    AddInterface(config_.vendorId, config_.productId, 2, 0, config_.statusUsagePage, 1, StatusReportSize, 0, 0,
                 config_.product, config_.upperCasePath);
}

// Bytes past the end of memory are dropped. liveDpi_ and pending_ stay as they are: a loaded stage
// table does not alter the live resolutions, and a byte still pending overwrites a loaded one at
// the next commit.
void MemoryImageMouse::Load(int address, const std::vector<uint8_t>& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        const size_t at = static_cast<size_t>(address) + i;
        if (at >= memory_.size()) break;
        memory_[at] = active_[at] = bytes[i];
    }
    MarkKept();
}

std::pair<int, int> MemoryImageMouse::StageTable(int stage) const {
    const size_t at = static_cast<size_t>(4 + 2 * (stage & 3));
    return {active_[at], active_[at + 1]};
}

std::string MemoryImageMouse::ProfileName(int profile) const {
    const auto begin = active_.begin() + BlockAddress(profile) + 14;
    // A name that fills all 18 bytes has no zero; find then returns the end of the field and the
    // name comes out whole.
    return std::string(begin, std::find(begin, begin + 18, 0));
}

std::array<uint8_t, 4> MemoryImageMouse::ButtonRecord(int profile, int button) const {
    // The four planes lie 16 bytes apart: button 2 of profile 1 reads 146, 162, 178 and 194.
    const size_t at = static_cast<size_t>(BlockAddress(profile) + 32 + button);
    return {active_[at], active_[at + 16], active_[at + 32], active_[at + 48]};
}

void MemoryImageMouse::PressDpiButton(int stage) {
    dpiStage_ = stage & 3;
    MarkKept();
    SendStatus();
}

void MemoryImageMouse::PressProfileButton(int profile) {
    // Both images change, or the next commit would copy the old profile from memory_ back over
    // active_.
    memory_[14] = active_[14] = static_cast<uint8_t>(profile);
    MarkKept();
    SendStatus();
}

void MemoryImageMouse::SendStatus() {
    std::vector<uint8_t> report(StatusReportSize, 0);
    report[0] = 0x0B;
    report[1] = 0x0C;
    report[2] = static_cast<uint8_t>(dpiStage_);
    report[5] = active_[14];
    report[11] = 0x06;
    PushStatusReport(std::move(report));
}

void MemoryImageMouse::PushStatusReport(std::vector<uint8_t> bytes) {
    PushInputReport(statusInterface_, std::move(bytes));
}

uint8_t MemoryImageMouse::Read(int address) const {
    // Addresses outside memory read as 0, so a seven-byte read at 32765 gives three stored bytes
    // and four zeros.
    return address >= 0 && address < MemorySize ? memory_[static_cast<size_t>(address)] : 0;
}

void MemoryImageMouse::ApplyCommit(Commit kind) {
    // The last of several writes to one address wins, and a pending byte also overwrites a run
    // that reached memory_ after it. Addresses can go up to 65535, hence the range check.
    for (const auto& [address, value] : pending_)
        if (address < MemorySize) memory_[static_cast<size_t>(address)] = value;
    pending_.clear();
    active_ = memory_;
    ++commits_[static_cast<size_t>(kind)];
    MarkKept();
}

bool MemoryImageMouse::HandleRequest(const uint8_t* request, uint8_t* reply) {
    const uint8_t group = request[1];
    const uint8_t op = request[2];
    // Here op is an offset, not an operation. At offset 30 only two of the six bytes still fit.
    if (group == 0x09) {
        // Staging: bytes 3 to 8 go to the buffer from offset byte 2 on.
        for (int i = 0; i < 6; ++i)
            if (op + i < StagingSize) staging_[static_cast<size_t>(op + i)] = request[3 + i];
        return true;
    }
    if (group == 0x05 && op == 0x00) {
        const int address = Address24(request);
        for (int i = 0; i < 7; ++i) reply[2 + i] = Read(address + i);
        return true;
    }
    if (group == 0x05 && op == 0x01) {
        pending_.emplace_back(request[3] | request[4] << 8, request[6]);
        return true;
    }
    if (group == 0x05 && op == 0x02) {
        const int address = Address24(request);
        // A count above 32 is cut to the buffer; a count of 0 writes nothing but still empties it.
        const int count = std::min<int>(request[6], StagingSize);
        for (int i = 0; i < count && address + i < MemorySize; ++i)
            memory_[static_cast<size_t>(address + i)] = staging_[static_cast<size_t>(i)];
        // Without this, places the host does not stage again would carry old bytes into the next
        // run.
        staging_.fill(0);
        MarkKept();
        return true;
    }
    if (group == 0x08 && (op == 0x00 || op == 0x01) && request[6] == 0x0C) {
        ApplyCommit(op == 0x01 ? Commit::Buttons : Commit::Settings);
        return true;
    }
    if (group == 0x04) {
        switch (op) {
            case 0x00:
                reply[2] = static_cast<uint8_t>(dpiStage_);
                std::copy(statusExtras_.begin(), statusExtras_.end(), reply + 3);
                reply[7] = active_[14];
                return true;
            case 0x01:  // a stage the mouse does not have changes nothing
                if (request[3] < 4) liveDpi_[request[3]] = {request[4], request[5]};
                MarkKept();
                return true;
            case 0x02:
                if (request[3] < 4) dpiStage_ = request[3];
                MarkKept();
                return true;
            case 0x09:
                ApplyCommit(Commit::Lighting);
                return true;
            default:
                break;
        }
    }
    Note("memory-image mouse: request not understood");
    return false;
}

namespace {
constexpr const char* MouseSection = "Mouse";
constexpr const char* ResolutionSection = "Resolution";
}  // namespace

std::vector<uint8_t> MemoryImageMouse::KeptMemory() {
    std::lock_guard lock(mutex_);
    return memory_;
}

void MemoryImageMouse::SaveValues(KeptValues& out) {
    std::lock_guard lock(mutex_);
    out.Set(MouseSection, "Stage", dpiStage_);
    for (int k = 0; k < 4; ++k) {
        const auto& [x, y] = liveDpi_[static_cast<size_t>(k)];
        out.Set(ResolutionSection, std::to_string(k), std::vector<int>{x, y});
    }
}

void MemoryImageMouse::Restore(const std::vector<uint8_t>* memory, const platform::IniFile& values) {
    std::lock_guard lock(mutex_);
    // A missing image or one of another size leaves the current memory in place. A run kept
    // without its commit becomes a working value here, because active_ is copied from memory_.
    if (memory && memory->size() == memory_.size()) {
        memory_ = *memory;
        active_ = memory_;
        for (int k = 0; k < 4; ++k) liveDpi_[static_cast<size_t>(k)] = StageTable(k);
    }
    KeptNumber(values, MouseSection, "Stage", 0, 3, dpiStage_);
    std::vector<int> n;
    // Saved pairs are read after the stage table so that they win over it; a stage for which
    // KeptNumbers returns false keeps what it had.
    for (int k = 0; k < 4; ++k)
        if (KeptNumbers(values, ResolutionSection, std::to_string(k), 2, 0, 255, n))
            liveDpi_[static_cast<size_t>(k)] = {n[0], n[1]};
}

}  // namespace sim
