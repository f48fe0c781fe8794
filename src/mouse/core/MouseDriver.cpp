/*
 * Holds what both driver families share: the requests that go to either kind of mouse in the
 * memory-image layout, the reading of failures, and the loops of backup and restore. Requests go
 * by the path taken at construction or by slot through the link. Each result passes through Taken
 * or Failed, which ask the link about its last failure, so no other exchange may come between a
 * failed request and that question. AnswerWatch does the same for a whole run of reads by
 * comparing failure counts.
 */
#include "mouse/core/MouseDriver.h"

#include <algorithm>

#include "device/CommandMouseLink.h"
#include "device/MouseLink.h"
#include "platform/hid/Hid.h"

namespace mouse {

using device::MouseLink;

namespace {

constexpr uint8_t EnabledByte = 0x12, DisabledByte = 0x92;  // a profile block's byte 0

bool InLink(int slot) { return slot >= 0 && slot < device::MaxMice; }

}  // namespace

// The path is copied once, so a mouse that comes back under another node needs a new driver. A
// slot outside the tables gives an empty path. The link is held by reference and must outlive the
// driver.
MouseDriver::MouseDriver(device::CommandMouseLink& link, int slot)
    : link_(link), slot_(slot), path_(InLink(slot) ? link.Transport.DevicePath[slot] : std::string()) {}

bool MouseDriver::HasMouse() const { return link_.Transport.GetDeviceCount() > 0; }

bool MouseDriver::SentReport(const std::string& deviceName) const {
    return !path_.empty() && hid::SameDevice(deviceName, path_);
}

int MouseDriver::ResolutionSteps() const { return InLink(slot_) ? link_.Transport.MaxDpiSteps[slot_] : 0; }

// --- the settings both families keep in the memory-image layout ---

DeviceOutcome MouseDriver::SelectDpiStage(int stage) {
    // The && chain sends nothing after the first request that fails, so an incomplete change is
    // not committed and the failure reported is that request's own.
    return Taken(MouseLink::SetDpiStage(path_, stage) &&
                 MouseLink::WriteMemoryByte(path_, CurrentStageAddress, uint8_t(stage)) &&
                 MouseLink::CommitMemory(path_, commits::Stages));
}

DeviceOutcome MouseDriver::ApplyStageDpi(int stage, int x, int y) {
    return Taken(MouseLink::ApplyStageDpi(path_, stage, x & 0xFF, y & 0xFF));
}

DeviceOutcome MouseDriver::WriteStageDpi(int stage, int x, int y) {
    return Taken(MouseLink::WriteStageDpi(path_, stage, x & 0xFF, y & 0xFF));
}

DeviceOutcome MouseDriver::CommitStages() { return Taken(MouseLink::CommitMemory(path_, commits::Stages)); }

DeviceOutcome MouseDriver::SwitchProfile(int profile, bool on) {
    return Taken(MouseLink::WriteMemoryByte(path_, blocks::EnableAddress(profile), on ? EnabledByte : DisabledByte) &&
                 MouseLink::CommitMemory(path_, commits::Settings));
}

// Five single bytes, then one commit for them all; a failed byte leaves the earlier ones written
// but not committed.
DeviceOutcome MouseDriver::EnableEveryProfile() {
    for (int p = 0; p < ImageProfileCount; ++p)
        if (!MouseLink::WriteMemoryByte(path_, blocks::EnableAddress(p), EnabledByte)) return Taken(false);
    return Taken(MouseLink::CommitMemory(path_, commits::Lighting));
}

DeviceOutcome MouseDriver::SetBreathing(bool on) {
    // The colour bytes' bit 7 set means breathing off.
    return Taken(MouseLink::SetBreathing(path_, !on) && MouseLink::CommitMemory(path_, commits::Lighting));
}

DeviceOutcome MouseDriver::StoreSettings() { return Taken(link_.Transport.StoreSettings(slot_)); }

void MouseDriver::ReadProfileColours(MousePageData& model, int count) {
    for (int p = 0; p < std::min(count, MaxProfiles); ++p) {
        Struct_Profile& profile = model.Profiles[size_t(p)];
        // ReadProfileColour fills ints while the table keeps bytes, hence the locals. They start
        // with the present levels, so a read without an answer puts the same values back.
        int r = profile.Red, g = profile.Green, b = profile.Blue;
        ReadProfileColour(p, r, g, b);
        profile.Red = uint8_t(r), profile.Green = uint8_t(g), profile.Blue = uint8_t(b);
    }
}

DeviceOutcome MouseDriver::Failed() {
    return MouseLink::LastFailureRefused() ? DeviceOutcome::Refused() : DeviceOutcome::NoAnswer();
}

// Notes the link's count of failed exchanges, so the object must be made before the reads it is to
// judge.
AnswerWatch::AnswerWatch() : failedBefore_(MouseLink::FailedExchanges()) {}

DeviceOutcome AnswerWatch::Outcome() const {
    return MouseLink::FailedExchanges() == failedBefore_ ? DeviceOutcome::Done() : MouseDriver::Failed();
}

namespace steps {

DeviceOutcome ReadAreas(const backup::Layout& layout, backup::Image& out, int chunk, int memoryBlock,
                        const ReadAt& read, const ProgressCall& progress) {
    int done = 0;
    int failedAt = -1;
    auto readArea = [&](int address, uint8_t* to, int count) {
        // Chunks start afresh with each block. With blocks of 32 and chunks of 7, reads begin at
        // 0, 7, 14, 21 and 28; the last keeps 4 bytes, and the next block begins at 32.
        for (int offset = 0; offset < count; offset += chunk) {
            uint8_t reply[device::MouseReportSize] = {};
            if (!read(address + offset, reply)) {
                failedAt = address + offset;
                return false;
            }
            const int taken = std::min(chunk, count - offset);
            // The data follows two leading bytes of the reply, so chunk + 2 must not exceed
            // MouseReportSize.
            std::copy(reply + 2, reply + 2 + taken, to + offset);
            done += taken;
            if (progress) progress(done);
        }
        return true;
    };
    // The old image goes first. After a stop, the bytes not reached are zeros, so the caller must
    // go by the outcome and not by the image's size.
    out = backup::Image{};
    out.memory.resize(size_t(layout.count));
    bool taken = true;
    for (int a = 0; taken && a < layout.count; a += memoryBlock)
        taken = readArea(a, out.memory.data() + a, std::min(memoryBlock, layout.count - a));
    // If the memory read stopped, no extra area is added; an area that stops halfway is still
    // added, and those after it are left out.
    for (const backup::Area& area : layout.extras) {
        if (!taken) break;
        backup::AreaBytes extra{area, std::vector<uint8_t>(size_t(area.size))};
        taken = readArea(area.address, extra.bytes.data(), area.size);
        out.extras.push_back(std::move(extra));
    }
    return taken ? DeviceOutcome::Done().At(-1, done) : MouseDriver::Failed().At(failedAt, done);
}

DeviceOutcome WriteAreas(const backup::Image& image, int block, const WriteAt& write, const ProgressCall& progress) {
    int done = 0;
    int failedAt = -1;
    auto writeArea = [&](int address, const std::vector<uint8_t>& bytes) {
        for (int offset = 0; offset < int(bytes.size()); offset += block) {
            // The last write of an area is cut to what remains: 70 bytes in blocks of 32 go out as
            // 32, 32 and 6.
            const int count = std::min(block, int(bytes.size()) - offset);
            if (!write(address + offset, bytes.data() + offset, count)) {
                failedAt = address + offset;
                return false;
            }
            done += count;
            if (progress) progress(done);
        }
        return true;
    };
    bool written = writeArea(0, image.memory);
    // Once a write fails, written stays false and the remaining areas are passed over without an
    // exchange, which keeps failedAt at the first failure.
    for (const backup::AreaBytes& extra : image.extras) written = written && writeArea(extra.area.address, extra.bytes);
    return written ? DeviceOutcome::Done().At(-1, done) : MouseDriver::Failed().At(failedAt, done);
}

}  // namespace steps
}  // namespace mouse
