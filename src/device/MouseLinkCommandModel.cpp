// The command models' memory (16-bit addresses, memory group 0x02) and the
// two single requests of the settings page, over the index transport. The
// transport sends every request exactly as built: no check byte.
#include <cstring>
#include <mutex>

#include "device/MouseLink.h"
#include "device/TransferLock.h"
#include "platform/Clock.h"

namespace device {

using platform::Sleep;

namespace {

uint8_t Lo(int address) { return static_cast<uint8_t>(address & 0xFF); }
uint8_t Hi(int address) { return static_cast<uint8_t>((address >> 8) & 0xFF); }

// The staging requests: operation byte and first data position of each.
struct StagingStep {
    uint8_t op;
    int first;
};
constexpr StagingStep Staging[] = {{0x03, 0}, {0x05, 6}, {0x06, 12}, {0x07, 18}, {0x08, 24}, {0x09, 30}};

// The mouse needs longer to store more bytes.
int CommitWait(int count) {
    if (count <= 12) return 1;
    if (count <= 18) return 3;
    if (count <= 24) return 6;
    if (count <= 30) return 9;
    return 10;
}

}  // namespace

int MouseLink::ReadMemoryByIndex(int index, int address, uint8_t reply[MouseReportSize]) {
    uint8_t request[MouseReportSize] = {0x00, 0x02, 0x00, Lo(address), Hi(address), 0x00, 0x00, 0x00, 0x12};
    uint8_t received[MouseReportSize] = {};
    int ok = TransferByIndex(index, request, received, 0);
    // A failed read hands back zeros, never the bytes of a reply that did not come.
    std::memset(reply, 0, MouseReportSize);
    if (ok) std::memcpy(reply, received, MouseReportSize);
    return ok ? 1 : 0;
}

int MouseLink::WriteByteByIndex(int index, int address, uint8_t value) {
    uint8_t request[MouseReportSize] = {0x00, 0x02, 0x01, Lo(address), Hi(address), 0x00, value, 0x00, 0x12};
    return TransferByIndex(index, request, request, 1) ? 1 : 0;
}

int MouseLink::WriteWordByIndex(int index, int address, uint8_t first, uint8_t second) {
    uint8_t request[MouseReportSize] = {0x00, 0x02, 0x02, Lo(address), Hi(address), 0x00, first, second, 0x12};
    return TransferByIndex(index, request, request, 1) ? 1 : 0;
}

int MouseLink::WriteMemoryByIndex(int index, int address, const uint8_t* data, int count) {
    // A run holds at most the 32 bytes one staging takes.
    if (count <= 0 || count > 32) return 0;
    if (count == 1) return WriteByteByIndex(index, address, data[0]);
    if (count == 2) {
        int ok = WriteWordByIndex(index, address, data[0], data[1]);
        Sleep(1);
        return ok;
    }
    for (const StagingStep& step : Staging) {
        if (step.first > 0 && count <= step.first) break;
        uint8_t request[MouseReportSize] = {0x00, 0x02, step.op};
        for (int i = 0; i < 6 && step.first + i < count; ++i) request[3 + i] = data[step.first + i];
        if (!TransferByIndex(index, request, request, 1)) return 0;
    }
    uint8_t commit[MouseReportSize] = {0x00, 0x02, 0x04, Lo(address), Hi(address), 0x00, static_cast<uint8_t>(count),
                                       0x00, 0x12};
    return TransferByIndex(index, commit, commit, CommitWait(count)) ? 1 : 0;
}

int MouseLink::WriteRecordByIndex(int index, int address, const uint8_t record[32]) {
    for (const StagingStep& step : Staging) {
        uint8_t request[MouseReportSize] = {0x00, 0x02, step.op};
        for (int i = 0; i < 6 && step.first + i < 32; ++i) request[3 + i] = record[step.first + i];
        if (!TransferByIndex(index, request, request, step.op == 0x09 ? 0 : 1)) return 0;
    }
    uint8_t commit[MouseReportSize] = {0x00, 0x02, 0x0A, Lo(address), Hi(address), 0x00, 0x00, 0x00, 0x12};
    return TransferByIndex(index, commit, commit, 5) ? 1 : 0;
}

int MouseLink::SendIdConnect(int index) {
    uint8_t request[MouseReportSize] = {0x00, 0x07, 0xC8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    request[7] = static_cast<uint8_t>(0xC8 ^ request[3] ^ request[4] ^ request[5] ^ request[6]);
    return TransferByIndex(index, request, request, 20) ? 1 : 0;
}

int MouseLink::StoreSettings(int index) {
    std::lock_guard lock(TransferLock());
    uint8_t request[MouseReportSize] = {0x00, 0x01, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x12};
    return TransferByIndex(index, request, request, 4) ? 1 : 0;
}

}  // namespace device
