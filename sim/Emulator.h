#pragma once
// The core every emulated device stands on: interface records, a request log
// with timestamps on the program's clock, and fault injection.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/hid/Hid.h"

namespace sim {

enum class Op { Open, GetFeature, SetFeature, SetOutput, Read, Write, Note };

const char* OpName(Op op);

struct LogEntry {
    double timeMs = 0;
    std::string path;
    Op op = Op::Note;
    std::vector<uint8_t> bytes;  // what went in (sets, writes) or came out (gets, reads)
    bool ok = true;
    std::string note;
};

// The requests of a run, oldest first. It keeps the latest Capacity()
// entries: an older one makes room for each new one, so a long run holds
// no more than that.
class RequestLog {
public:
    // Enough for the longest transfer a page makes (a keyboard's whole
    // memory, with its polls) to be seen whole.
    static constexpr size_t DefaultCapacity = size_t{1} << 16;

    void Add(LogEntry entry);
    std::vector<LogEntry> Entries() const;
    // Only the entries of one kind, e.g. every SetFeature.
    std::vector<LogEntry> Entries(Op op) const;
    void Clear();

    size_t Capacity() const;
    // At least 1; the oldest entries beyond it go at once.
    void SetCapacity(size_t entries);
    // Entries that made room for newer ones since the last Clear.
    size_t Dropped() const;

private:
    void Trim();

    mutable std::mutex mutex_;
    std::deque<LogEntry> entries_;
    size_t capacity_ = DefaultCapacity;
    size_t dropped_ = 0;
};

struct Faults {
    bool openFails = false;
    bool capsFail = false;
    bool getFails = false;
    bool setFails = false;
    bool indexedStringFails = false;
    int busyPolls = 0;         // the next N feature reads report busy (bit 7)
    int busyAfterEachSet = 0;  // after every set, N feature reads report busy
    bool neverReady = false;   // every feature read reports busy
    bool readyWithoutBit6 = false;  // replies come with bit 7 clear but no bit 6
    // When above 0: the device takes that many more feature sets and then
    // hangs, every feature read reporting busy: for hangReads reads (as
    // busyPolls), or for good when hangReads is negative (as neverReady).
    // So the exchange of the last set it took gets no reply.
    int hangAfterSets = 0;
    int hangReads = -1;
};

// A request fault: which request, what happens to it, and how often. Tests
// add them to any device; every request the backend passes on is matched
// against the device's faults in the order they were added, and the first
// that matches acts.
enum class FaultAction {
    Fail,         // the call returns failure; the device never sees the request
    Unanswered,   // the request is taken but the device never answers it (see below)
    UnplugAfter,  // the request is handled, then the device is unplugged
    WrongAnswer,  // a get is answered, but with RequestFault::answer laid over the reply
};

struct RequestFault {
    Op op = Op::SetFeature;  // GetFeature, SetFeature, SetOutput, Write or Read
    // Leading bytes of the request (Windows layout, report ID first); for a
    // get or a read, those of the last set, output report or write on the
    // same interface. Empty matches any.
    std::vector<uint8_t> leading;
    int nth = 1;     // acts first on the n-th matching request from now
    int times = 1;   // how many matching requests it acts on; below 0: always
    FaultAction action = FaultAction::Fail;
    // WrongAnswer: the reply's first bytes (report ID first); the device
    // still takes the request as it would, so an armed read is spent.
    std::vector<uint8_t> answer;

    static RequestFault Once(Op op, FaultAction action, std::vector<uint8_t> leading = {}, int nth = 1) {
        RequestFault f;
        f.op = op;
        f.action = action;
        f.leading = std::move(leading);
        f.nth = nth;
        return f;
    }
    static RequestFault Always(Op op, FaultAction action, std::vector<uint8_t> leading = {}) {
        RequestFault f = Once(op, action, std::move(leading));
        f.times = -1;
        return f;
    }
    // The n-th get from now whose request before it starts with leading is
    // answered with answer instead of what the device holds.
    static RequestFault Answer(std::vector<uint8_t> leading, std::vector<uint8_t> answer, int nth = 1) {
        RequestFault f = Once(Op::GetFeature, FaultAction::WrongAnswer, std::move(leading), nth);
        f.answer = std::move(answer);
        return f;
    }
};

class Emulator;

// One HID top-level collection of an emulated device.
struct SimInterface {
    hid::InterfaceInfo info;
    std::map<int, std::vector<uint8_t>> indexedStrings;
    std::deque<std::vector<uint8_t>> inputReports;  // Windows layout, waiting to be read
};

// A device: one or more interfaces. Subclasses answer the reports.
class Emulator : public std::enable_shared_from_this<Emulator> {
public:
    Emulator();
    virtual ~Emulator() = default;

    std::vector<SimInterface>& Interfaces() { return interfaces_; }
    Faults& FaultsOf() { return faults_; }
    RequestLog& Log() { return *log_; }
    void AttachLog(std::shared_ptr<RequestLog> log) { log_ = std::move(log); }
    // A unique instance name used in the interfaces' paths.
    const std::string& Instance() const { return instance_; }

    // Adds an interface record; the path is made from the numbers given.
    SimInterface& AddInterface(uint16_t vid, uint16_t pid, int interfaceNumber, int collection, uint16_t usagePage,
                               uint16_t usage, uint16_t inputLen, uint16_t outputLen, uint16_t featureLen,
                               const std::string& product, bool upperCasePath = false);

    // Handlers; iface is the position in Interfaces(). Buffers have the
    // Windows layout. The defaults refuse everything.
    virtual bool OnGetFeature(int iface, uint8_t* buf, size_t len);
    virtual bool OnSetFeature(int iface, const uint8_t* buf, size_t len);
    virtual bool OnSetOutput(int iface, const uint8_t* buf, size_t len);
    virtual bool OnWrite(int iface, const uint8_t* buf, size_t len);
    // Called when a read finds no report queued; may queue one.
    virtual void OnReadWanted(int iface) { (void)iface; }

    void PushInputReport(int iface, std::vector<uint8_t> report);
    // Runs listener on the pushing thread after every input report pushed
    // for iface. The keyboards push their reports while they hold the
    // emulator's lock (answering a request, or a test action), so a listener
    // must not wait for another thread that uses this emulator. Returns an
    // id for RemoveInputListener.
    int AddInputListener(int iface, std::function<void()> listener);
    void RemoveInputListener(int id);

    // Called by the backend; apply faults and log.
    bool DoGetFeature(int iface, uint8_t* buf, size_t len);
    bool DoSetFeature(int iface, const uint8_t* buf, size_t len);
    bool DoSetOutput(int iface, const uint8_t* buf, size_t len);
    bool DoWrite(int iface, const uint8_t* buf, size_t len);
    hid::ReadResult DoRead(int iface, uint8_t* buf, size_t len, int timeoutMs, size_t* got);

    void Note(const std::string& text);

    // Request faults. Returns an id for FaultHits and RemoveRequestFault.
    //  - An unanswered set, output report or write is taken (the call
    //    succeeds) but the device does not act on it, and gets on that
    //    interface give the device's no-reply answer (a mouse: busy) until
    //    the next request is taken. An unanswered get gives the no-reply
    //    answer; an unanswered read times out and leaves the queue alone.
    //  - After an UnplugAfter request the device is unplugged and the unplug
    //    handler, if any, runs (on the requesting thread, outside the lock).
    int AddRequestFault(RequestFault fault);
    void RemoveRequestFault(int id);
    void ClearRequestFaults();
    // How many requests the fault has acted on so far.
    int FaultHits(int id) const;
    void SetUnplugHandler(std::function<void()> handler) { unplugHandler_ = std::move(handler); }

    // While unplugged, opens fail and open handles report the device gone.
    // Any thread may pull the plug: a request under way finishes first, and
    // every later one finds the device gone.
    bool Plugged() const { return plugged_; }
    void SetPlugged(bool plugged) {
        std::lock_guard lock(mutex_);
        plugged_ = plugged;
    }

protected:
    // What the device answers a get while it has nothing to say (an
    // unanswered request). The default is an all-zero report.
    virtual void FillNoReply(int iface, uint8_t* buf, size_t len);

    void LogOp(int iface, Op op, const uint8_t* buf, size_t len, bool ok, const std::string& note = {});

    std::vector<SimInterface> interfaces_;
    Faults faults_;
    std::shared_ptr<RequestLog> log_;
    std::string instance_;
    std::atomic<bool> plugged_{true};
    mutable std::recursive_mutex mutex_;
    std::map<int, std::pair<int, std::function<void()>>> inputListeners_;  // id -> interface, listener
    int nextListener_ = 1;

private:
    struct ActiveFault {
        int id = 0;
        RequestFault fault;
        int hits = 0;
    };
    // The fault that acts on this request, if any; counts it. answer, when
    // given, receives a WrongAnswer fault's reply.
    std::optional<FaultAction> MatchFault(int iface, Op op, const uint8_t* buf, size_t len,
                                          std::vector<uint8_t>* answer = nullptr);
    bool DoSet(Op op, int iface, const uint8_t* buf, size_t len);
    void UnplugNow();

    std::vector<ActiveFault> requestFaults_;
    int nextFault_ = 1;
    std::map<int, std::vector<uint8_t>> lastRequest_;  // interface -> last set, output or write
    std::map<int, bool> silent_;                       // interface -> an unanswered request is pending
    std::function<void()> unplugHandler_;
};

using EmulatorPtr = std::shared_ptr<Emulator>;

}  // namespace sim
