/*
 * Rebuilds the memory writes of a mouse by replaying its logged feature reports. Staging reports
 * fill a local copy of the 32-byte buffer, and a commit of staged bytes takes them out and empties
 * it, as MemoryImageMouse does. The result therefore depends on reading the log in order from its
 * start.
 */
#include "sim/MouseMemoryWrites.h"

#include <algorithm>
#include <array>

#include "sim/CommandMouse.h"

namespace sim {

namespace {

constexpr int Staging = 32;

}  // namespace

const char* KindName(MemoryWrite::Kind kind) {
    switch (kind) {
        case MemoryWrite::Kind::Byte: return "byte";
        case MemoryWrite::Kind::Word: return "word";
        case MemoryWrite::Kind::Record: return "record";
        case MemoryWrite::Kind::Run: return "run";
    }
    return "?";
}

std::vector<MemoryWrite> MouseMemoryWrites(const RequestLog& log, MouseFamily family) {
    std::vector<MemoryWrite> out;
    std::array<uint8_t, Staging> staging{};
    const auto stage = [&](int offset, const uint8_t* data, int count) {
        for (int i = 0; i < count && offset + i < Staging; ++i) staging[static_cast<size_t>(offset + i)] = data[i];
    };
    const auto committed = [&](int count) {
        // A requested count above 32 yields the whole buffer; 0 yields a write without bytes, and
        // the buffer is emptied all the same.
        const int n = std::clamp(count, 0, Staging);
        std::vector<uint8_t> bytes(staging.begin(), staging.begin() + n);
        staging.fill(0);
        return bytes;
    };
    for (const LogEntry& e : log.Entries(Op::SetFeature)) {
        if (e.bytes.size() < 9) continue;
        const uint8_t* r = e.bytes.data();
        if (family == MouseFamily::MemoryImage) {
            if (r[1] == 0x09) {
                stage(r[2], r + 3, 6);
            } else if (r[1] == 0x05 && r[2] == 0x01) {
                // Listed where it was sent, though the mouse holds the byte back until a commit.
                out.push_back({MemoryWrite::Kind::Byte, r[3] | r[4] << 8, {r[6]}, e.ok});
            } else if (r[1] == 0x05 && r[2] == 0x02) {
                out.push_back({MemoryWrite::Kind::Run, r[3] | r[4] << 8 | r[5] << 16, committed(r[6]), e.ok});
            }
            continue;
        }
        if (r[1] != 0x02) continue;
        const int address = r[3] | r[4] << 8;
        if (r[2] == 0x01) {
            out.push_back({MemoryWrite::Kind::Byte, address, {r[6]}, e.ok});
        } else if (r[2] == 0x02) {
            out.push_back({MemoryWrite::Kind::Word, address, {r[6], r[7]}, e.ok});
        } else if (r[2] == 0x04) {
            out.push_back({MemoryWrite::Kind::Run, address, committed(r[6]), e.ok});
        } else if (r[2] == 0x0A) {
            // A record takes the full buffer, whatever byte 6 says.
            out.push_back({MemoryWrite::Kind::Record, address, committed(Staging), e.ok});
        } else if (const int offset = CommandMouse::StagingOffset(r[2]); offset >= 0) {
            // From offset 30 only two places are left in the buffer.
            stage(offset, r + 3, offset == 30 ? 2 : 6);
        }
    }
    return out;
}

}  // namespace sim
