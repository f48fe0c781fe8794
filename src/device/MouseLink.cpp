/*
 * Finds the supported mice, keeps a table entry for each, and carries 9-byte feature-report
 * exchanges to them. EnumerateDevices walks the HID interfaces, hands keyboard paths to two shared
 * interface tables and mouse paths to ProbeMouse, which fills the next free entry. Later exchanges
 * go by path, or by table index with the path and report length the probe stored, so an index
 * works only after enumeration. Both transports hold TransferLock while they wait for an idle
 * mouse, send, and poll for the reply. Failures on either route feed counters shared by all mice.
 */
#include "device/MouseLink.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

#include "device/DeviceNumbers.h"
#include "device/TransferLock.h"
#include "platform/Clock.h"

namespace device {

namespace {
// Every failed exchange by path or by index, on any mouse.
std::atomic<int> failedExchanges{0};
// The requests a mouse did not take after it had answered that it was
// ready for them, and whether the last failed exchange ended at one.
std::atomic<int> refusedRequests{0};
std::atomic<bool> lastFailureRefused{false};

// Counts a failed exchange; `refusedBefore` is the count of refused
// requests when it began.
void CountFailure(int refusedBefore) {
    ++failedExchanges;
    // The transports raise refusedRequests but return a plain 0, so a count that moved since the
    // exchange began is what tells a refusal from silence.
    lastFailureRefused = refusedRequests.load() != refusedBefore;
}
}  // namespace

using platform::Sleep;

void InterfaceTable::Reset() {
    // The links that borrowed the handles are gone by the time the
    // next enumeration runs, so the earlier handles are released here.
    Count = 0;
    // Clears all 20 slots, not just the first Count, so no handle or path of an earlier run
    // survives.
    for (auto& h : Handles) h.reset();
    for (auto& p : Paths) p.clear();
}

void InterfaceTable::Collect(const std::string& path) {
    // Tested before the open, so an interface beyond the table's size is never opened.
    if (Count >= static_cast<int>(Handles.size())) return;
    // A failed open adds nothing, so the table keeps no gap.
    if (hid::DevicePtr handle = hid::CurrentBackend().Open(path)) {
        Handles[Count] = handle;
        Paths[Count] = path;
        ++Count;
    }
}

InterfaceTable& FlashKeyboardInterfaceTable() {
    static InterfaceTable table;
    return table;
}

InterfaceTable& HoltekInterfaceTable() {
    static InterfaceTable table;
    return table;
}

MouseLink::MouseLink() {
    TransferLock();  // initialised once, before the first exchange
    for (int n = 0; n < MaxMice; ++n) ClearEntry(n);
    DeviceCount = 0;
}

MouseLink::~MouseLink() = default;

// Puts a slot into its free state. The session tag of a free slot is 0xFF, not 0; ProbeMouse sets
// it to 6 once a mouse is accepted.
void MouseLink::ClearEntry(int n) {
    IdentityCode[n] = 0;
    ReportLength[n] = 0;
    SessionTag[n] = 0xFF;
    DevicePath[n].clear();
    ProductName[n].clear();
    DeviceType[n] = 0;
    DeviceSubtype[n] = 0;
    MaxDpiSteps[n] = 0;
}

void MouseLink::ClearDeviceTable() {
    std::lock_guard lock(TransferLock());
    for (int n = 0; n < MaxMice; ++n) ClearEntry(n);
    DeviceCount = 0;
}

int MouseLink::GetIdentityCode(int index) const {
    // The bound is the table size, not DeviceCount, so a free slot is a valid index and gives 0.
    return index >= 0 && index < MaxMice ? IdentityCode[index] : 0;
}

uint8_t MouseLink::GetSessionTag(int index) const {
    return index >= 0 && index < MaxMice ? SessionTag[index] : 0xFF;
}

int MouseLink::EnumerateDevices() {
    // Held for the whole walk, so no exchange sees a half-filled table. ProbeMouse's transfers
    // lock again on this thread, so TransferLock has to be re-entrant.
    std::lock_guard lock(TransferLock());
    for (int n = 0; n < MaxMice; ++n) ClearEntry(n);
    DeviceCount = 0;
    FlashKeyboardInterfaceTable().Reset();
    HoltekInterfaceTable().Reset();

    const DeviceNumbers& numbers = Numbers();
    for (const hid::InterfaceInfo& entry : hid::CurrentBackend().Enumerate()) {
        const std::string& path = entry.path;
        if (PathHolds(path, numbers.KeyboardVendorNumber, numbers.FlashKeyboardProductNumber)) {
            FlashKeyboardInterfaceTable().Collect(path);
        } else if (PathHolds(path, numbers.KeyboardVendorNumber, numbers.HoltekKeyboardProductNumber)) {
            HoltekInterfaceTable().Collect(path);
        } else if (PathHolds(path, numbers.MouseVendorNumber, numbers.MouseProductNumber)) {
            ProbeMouse(path);
        }
    }
    // The result is 0 however many mice were found; callers learn the number from DeviceCount.
    return 0;
}

void MouseLink::ProbeMouse(const std::string& path) {
    hid::DevicePtr probe = hid::CurrentBackend().Open(path);
    if (!probe) return;
    // Declared after probe and so destroyed before it: every return below cancels pending I/O
    // while the handle is still open.
    struct Closer {
        hid::Device& d;
        ~Closer() { d.CancelIo(); }
    } closer{*probe};

    hid::InterfaceInfo caps;
    if (!probe->GetCaps(caps)) return;
    bool firstInterface = path.find("mi_00") != std::string::npos || path.find("MI_00") != std::string::npos;
    // Usage 2 on usage page 1 is the HID generic desktop mouse. The report length must be 9, the
    // size of the buffers used below.
    if (!firstInterface || caps.featureReportLength != 9 || caps.usage != 2 || caps.usagePage != 1) return;

    std::vector<uint8_t> raw;
    std::string signature;
    // A USB string descriptor starts with its length and type bytes, so the text begins at byte 2;
    // five bytes are the least that hold three more.
    if (probe->GetIndexedString(199, raw) && raw.size() >= 5)
        signature.assign(reinterpret_cast<const char*>(raw.data() + 2), 3);
    if (signature != "ARG" && signature != "arg") return;

    if (DeviceCount >= MaxMice) return;
    // The entry is filled at index n while DeviceCount still excludes it; only the increment at
    // the end makes it count.
    const int n = DeviceCount;

    uint8_t request[MouseReportSize] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x12, 0x12};
    uint8_t reply[MouseReportSize] = {};
    TransferReport(*probe, request, reply, caps.featureReportLength, 5);
    IdentityCode[n] = reply[5];
    DeviceType[n] = reply[6];
    MaxDpiSteps[n] = reply[8];
    DevicePath[n] = path;

    uint8_t id[4];
    int byte6 = 0, subtype = 0;
    ReadIdentity(path, id, byte6, subtype);
    // A subtype-1 mouse is refused, except the type-6 model that is named by
    // exactly that pair. A refused mouse leaves its entry wholly free.
    if (subtype == 1 && DeviceType[n] != 6) {
        // The code, type, step count and path are already stored here and must go, since the next
        // mouse probed reuses this slot.
        ClearEntry(n);
        return;
    }
    DeviceSubtype[n] = subtype;
    SessionTag[n] = 6;

    // The last byte is the check byte TransferReport computes again: 0x01 ^ 0x06 ^ 0x12 = 0x15.
    uint8_t second[MouseReportSize] = {0x00, 0x00, 0x01, 0x06, 0x00, 0x00, 0x00, 0x12, 0x15};
    uint8_t scratch[MouseReportSize] = {};
    TransferReport(*probe, second, scratch, caps.featureReportLength, 5);
    uint8_t third[MouseReportSize] = {0x00, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x12, 0x13};
    std::memset(scratch, 0, sizeof scratch);
    TransferReport(*probe, third, scratch, caps.featureReportLength, 5);

    std::string product;
    probe->GetProductString(product);
    ProductName[n] = product;
    ReportLength[n] = caps.featureReportLength;
    ++DeviceCount;
}

// Opens the path on its own, so it needs no table entry. The result joins reply bytes 2 to 5 with
// the lowest first: 0x34, 0x12, 0, 0 give 0x1234. A failed exchange is not reported here, only
// counted.
int MouseLink::ReadIdentity(const std::string& path, uint8_t id[4], int& byte6, int& subtype) {
    uint8_t request[MouseReportSize] = {0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x12, 0x10};
    uint8_t reply[MouseReportSize] = {};
    TransferByPath(path, request, reply, 10);
    std::memcpy(id, reply + 2, 4);
    byte6 = reply[6];
    subtype = reply[7];
    return static_cast<int>(static_cast<uint32_t>(reply[2]) | static_cast<uint32_t>(reply[3]) << 8 |
                            static_cast<uint32_t>(reply[4]) << 16 | static_cast<uint32_t>(reply[5]) << 24);
}

namespace {

// Feature reads and writes of one exchange, on buffers of the device's own
// length; the callers' buffers are 9 bytes.
struct ReportIo {
    hid::Device& device;
    size_t length;
    std::vector<uint8_t> scratch;

    // A length below 1 becomes 1 because Get and Set both write scratch[0]. The vector takes its
    // size from length, so length must stay declared before scratch.
    ReportIo(hid::Device& d, int len) : device(d), length(static_cast<size_t>(std::max(len, 1))), scratch(length) {}

    // Reads into dest (9 bytes). Returns whether the read succeeded.
    bool Get(uint8_t* dest) {
        std::fill(scratch.begin(), scratch.end(), 0);
        scratch[0] = 0;
        bool ok = device.GetFeature(scratch.data(), length);
        // With a report shorter than 9 bytes, the rest of dest keeps what the caller put there.
        std::memcpy(dest, scratch.data(), std::min<size_t>(length, MouseReportSize));
        dest[0] = 0;
        return ok;
    }

    // Sends request (9 bytes). Returns whether the device took it.
    bool Set(const uint8_t* request) {
        std::fill(scratch.begin(), scratch.end(), 0);
        std::memcpy(scratch.data(), request, std::min<size_t>(length, MouseReportSize));
        scratch[0] = 0;
        return device.SetFeature(scratch.data(), length);
    }
};

}  // namespace

int MouseLink::TransferReport(hid::Device& handle, uint8_t* request, uint8_t* reply, int length, int wait) {
    // Byte 8 becomes the XOR of bytes 1 to 7. Requests with 0x09 in byte 1 carry data in byte 8,
    // which a check byte would overwrite.
    if (request[1] != 0x09) {
        uint8_t check = 0;
        for (int i = 1; i <= 7; ++i) check ^= request[i];
        request[8] = check;
    }
    // Covers both the request and its reply, so another thread's request cannot slip in between
    // and have its answer read here.
    std::lock_guard lock(TransferLock());
    ReportIo io(handle, length);

    uint8_t poll[MouseReportSize] = {};
    bool idle = false;
    // Bit 7 of byte 1 means busy. Up to 21 reads with 2 ms between them give the mouse at least 40
    // ms to become idle.
    for (int attempt = 0; attempt < 21; ++attempt) {
        if (attempt > 0) Sleep(2);
        if (io.Get(poll) && !(poll[1] & 0x80)) {
            idle = true;
            break;
        }
    }
    if (!idle) {
        handle.CancelIo();
        return 0;
    }

    Sleep(wait < 5 ? 1 : 2);
    request[0] = 0;
    // A request the device did not take has no reply: polling now would
    // hand over the answer to the request before it.
    if (!io.Set(request)) {
        ++refusedRequests;
        handle.CancelIo();
        return 0;
    }
    // A negative wait ends here with 1: the device took the request, but nothing is known of its
    // outcome and reply is untouched.
    if (wait < 0) return 1;
    if (wait > 0) Sleep(wait);

    // The reply poll reads straight into the caller's buffer.
    bool ready = false;
    uint8_t attemptBuf[MouseReportSize];
    for (int attempt = 0; attempt < 201; ++attempt) {
        if (attempt > 0) Sleep(2);
        // Starting from reply keeps its bytes where a short report does not reach, and a failed
        // read then changes nothing in it.
        std::memcpy(attemptBuf, reply, MouseReportSize);
        bool ok = io.Get(attemptBuf);
        // Busy reads are copied too, so after a result of 0 reply may hold bytes that are no
        // answer; callers must go by the result.
        if (ok) std::memcpy(reply, attemptBuf, MouseReportSize);
        if (ok && !(attemptBuf[1] & 0x80)) {
            ready = true;
            break;
        }
    }
    if (!ready) {
        handle.CancelIo();
        return 0;
    }
    // Removes the status bits 6 and 7, leaving only the value in byte 1.
    reply[1] &= 0x3F;
    Sleep(wait < 5 ? 1 : 3);
    handle.CancelIo();
    return 1;
}

int MouseLink::TransferByPath(const std::string& path, uint8_t* request, uint8_t* reply, int wait) {
    const int refusedBefore = refusedRequests.load();
    hid::DevicePtr handle = hid::CurrentBackend().Open(path);
    hid::InterfaceInfo caps;
    // A device that cannot be opened or has no feature report counts as a failure too, though not
    // as a refusal, since no request was sent.
    if (!handle || !handle->GetCaps(caps) || caps.featureReportLength == 0) {
        CountFailure(refusedBefore);
        return 0;
    }
    int result = TransferReport(*handle, request, reply, caps.featureReportLength, wait);
    handle->CancelIo();
    if (!result) CountFailure(refusedBefore);
    return result;
}

// Differs from TransferReport in three ways: it adds no check byte, it takes bit 6 of byte 1 being
// set as the sign of a ready reply, and a negative wait still polls for one. It does not count its
// own failures; TransferByIndex does.
int MouseLink::TransferByIndexWithLength(int index, uint8_t* request, uint8_t* reply, int length, int wait) {
    if (index < 0 || index >= MaxMice || DevicePath[index].empty()) return 0;
    hid::DevicePtr handle = hid::CurrentBackend().Open(DevicePath[index]);
    if (!handle) return 0;
    std::lock_guard lock(TransferLock());
    ReportIo io(*handle, length);

    uint8_t poll[MouseReportSize] = {};
    bool idle = false;
    for (int attempt = 0; attempt < 41; ++attempt) {
        if (attempt > 0) Sleep(1);
        if (io.Get(poll) && !(poll[1] & 0x80)) {
            idle = true;
            break;
        }
    }
    if (!idle) return 0;

    if (wait > 4) Sleep(1);
    request[0] = 0;
    if (!io.Set(request)) {  // no reply to wait for, as above
        ++refusedRequests;
        return 0;
    }
    if (wait > 0) Sleep(wait);

    bool ready = false;
    uint8_t attemptBuf[MouseReportSize];
    for (int attempt = 0; attempt < 201; ++attempt) {
        if (attempt > 0) Sleep(4);
        // Callers may pass one buffer as both request and reply: the request has been sent before
        // the first write to reply.
        std::memcpy(attemptBuf, reply, MouseReportSize);
        bool ok = io.Get(attemptBuf);
        if (ok) std::memcpy(reply, attemptBuf, MouseReportSize);
        if (ok && (attemptBuf[1] & 0x40)) {
            ready = true;
            break;
        }
    }
    if (!ready) return 0;
    reply[1] &= 0x3F;
    if (wait > 4) Sleep(1);
    return 1;
}

int MouseLink::TransferByIndex(int index, uint8_t* request, uint8_t* reply, int wait) {
    const int refusedBefore = refusedRequests.load();
    // The index is checked here as well because ReportLength[index] is read before the callee can
    // make its own check.
    const int result =
        index >= 0 && index < MaxMice ? TransferByIndexWithLength(index, request, reply, ReportLength[index], wait) : 0;
    if (!result) CountFailure(refusedBefore);
    return result;
}

int MouseLink::FailedExchanges() { return failedExchanges.load(); }

// A later success does not reset this, so it means something only once FailedExchanges has been
// seen to rise.
bool MouseLink::LastFailureRefused() { return lastFailureRefused.load(); }

}  // namespace device
