#include "mouse/core/MouseDriver.h"

#include <algorithm>

#include "device/MouseLink.h"
#include "mouse/core/CommandMouseDriver.h"
#include "mouse/core/MemoryImageMouseDriver.h"
#include "mouse/core/MouseModel.h"

namespace mouse {

std::unique_ptr<MouseDriver> MakeMouseDriver(const std::string& modelName, device::CommandMouseLink& link, int slot) {
    if (IsMemoryImageModel(modelName)) return std::make_unique<MemoryImageMouseDriver>(link, slot);
    return std::make_unique<CommandMouseDriver>(link, slot);
}

void MouseDriver::ReadProfileColours(MouseModel& model, int count) {
    for (int p = 0; p < std::min(count, MaxProfiles); ++p) {
        Struct_Profile& profile = model.Profiles[size_t(p)];
        int r = profile.Red, g = profile.Green, b = profile.Blue;
        ReadProfileColour(p, r, g, b);
        profile.Red = uint8_t(r), profile.Green = uint8_t(g), profile.Blue = uint8_t(b);
    }
}

StoredChoice StoreChoice(MouseModel& model, int slot, const ChoiceToStore& store) {
    if (IsMemoryImageModel(model.ModelName)) return MemoryImageMouseDriver::StoreChoice(model, slot, store);
    return CommandMouseDriver::StoreChoice(model, slot, store);
}

namespace steps {

Outcome ReadAreas(const backup::Layout& layout, backup::Image& out, int chunk, int memoryBlock, const ReadAt& read,
                  const ProgressCall& progress) {
    int done = 0;
    int failedAt = -1;
    auto readArea = [&](int address, uint8_t* to, int count) {
        for (int offset = 0; offset < count; offset += chunk) {
            uint8_t reply[device::MouseReportSize] = {};
            if (!read(address + offset, reply)) {
                failedAt = address + offset;
                return false;
            }
            const int taken = std::min(chunk, count - offset);
            std::copy(reply + 2, reply + 2 + taken, to + offset);
            done += taken;
            if (progress) progress(done);
        }
        return true;
    };
    out = backup::Image{};
    out.memory.resize(size_t(layout.count));
    bool taken = true;
    for (int a = 0; taken && a < layout.count; a += memoryBlock)
        taken = readArea(a, out.memory.data() + a, std::min(memoryBlock, layout.count - a));
    for (const backup::Area& area : layout.extras) {
        if (!taken) break;
        backup::AreaBytes extra{area, std::vector<uint8_t>(size_t(area.size))};
        taken = readArea(area.address, extra.bytes.data(), area.size);
        out.extras.push_back(std::move(extra));
    }
    return taken ? Outcome{Outcome::Stop::None, -1, done, false} : Outcome::StoppedAt(failedAt, done);
}

Outcome WriteAreas(const backup::Image& image, int block, const WriteAt& write, const ProgressCall& progress) {
    int done = 0;
    int failedAt = -1;
    auto writeArea = [&](int address, const std::vector<uint8_t>& bytes) {
        for (int offset = 0; offset < int(bytes.size()); offset += block) {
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
    for (const backup::AreaBytes& extra : image.extras) written = written && writeArea(extra.area.address, extra.bytes);
    return written ? Outcome{Outcome::Stop::None, -1, done, false} : Outcome::StoppedAt(failedAt, done);
}

}  // namespace steps
}  // namespace mouse
