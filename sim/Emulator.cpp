/*
 * Runs the request path shared by emulated devices. The Do* calls take the emulator's lock, look
 * for a matching request fault, then either fail, give the no-reply answer or hand the request to
 * the virtual On* handlers, and record the outcome in the request log. A set, output report or
 * write that is taken is remembered per interface, and later gets and reads are matched against
 * it. Unplugging and its handler come after the lock is released. The log has its own mutex,
 * because AttachLog lets several devices share one.
 */
#include "sim/Emulator.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

#include "platform/Clock.h"

namespace sim {

const char* OpName(Op op) {
    switch (op) {
        case Op::Open: return "open";
        case Op::GetFeature: return "get";
        case Op::SetFeature: return "set";
        case Op::SetOutput: return "output";
        case Op::Read: return "read";
        case Op::Write: return "write";
        case Op::Note: return "note";
    }
    // Reached only by a value outside the enum; having no default case lets a compiler warn when a
    // new Op lacks a name.
    return "?";
}

void RequestLog::Add(LogEntry entry) {
    std::lock_guard lock(mutex_);
    entries_.push_back(std::move(entry));
    Trim();
}

// The caller must already hold mutex_, which is not recursive, so locking here again would
// deadlock.
void RequestLog::Trim() {
    while (entries_.size() > capacity_) {
        entries_.pop_front();
        ++dropped_;
    }
}

// Returns a copy made under the lock, so a caller can walk it while other threads keep adding
// entries.
std::vector<LogEntry> RequestLog::Entries() const {
    std::lock_guard lock(mutex_);
    return {entries_.begin(), entries_.end()};
}

std::vector<LogEntry> RequestLog::Entries(Op op) const {
    std::lock_guard lock(mutex_);
    std::vector<LogEntry> out;
    for (const auto& e : entries_)
        if (e.op == op) out.push_back(e);
    return out;
}

void RequestLog::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
    dropped_ = 0;
}

size_t RequestLog::Capacity() const {
    std::lock_guard lock(mutex_);
    return capacity_;
}

void RequestLog::SetCapacity(size_t entries) {
    std::lock_guard lock(mutex_);
    // A capacity of 0 becomes 1. Lowering it to 4 with 10 entries held drops the 6 oldest at once
    // and adds 6 to the dropped count.
    capacity_ = std::max<size_t>(entries, 1);
    Trim();
}

size_t RequestLog::Dropped() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

Emulator::Emulator() : log_(std::make_shared<RequestLog>()) {
    static std::atomic<int> counter{0};
    char buf[32];
    // The counter is shared by the whole process: the first device gets 7&2a1b00&0&0000, the
    // second 7&2a1b01&0&0001.
    std::snprintf(buf, sizeof buf, "7&%x&0&%04d", 0x2a1b00 + counter.load(), counter.load());
    instance_ = buf;
    ++counter;
}

SimInterface& Emulator::AddInterface(uint16_t vid, uint16_t pid, int interfaceNumber, int collection,
                                     uint16_t usagePage, uint16_t usage, uint16_t inputLen, uint16_t outputLen,
                                     uint16_t featureLen, const std::string& product, bool upperCasePath) {
    SimInterface s;
    s.info.vendorId = vid;
    s.info.productId = pid;
    s.info.interfaceNumber = interfaceNumber;
    s.info.collection = collection;
    s.info.usagePage = usagePage;
    s.info.usage = usage;
    s.info.inputReportLength = inputLen;
    s.info.outputReportLength = outputLen;
    s.info.featureReportLength = featureLen;
    s.info.product = product;
    s.info.path = hid::MakeWindowsPath(vid, pid, interfaceNumber, collection, instance_, upperCasePath);
    interfaces_.push_back(std::move(s));
    // The reference points into a vector, so it is good only until the next AddInterface call;
    // keep the position instead.
    return interfaces_.back();
}

bool Emulator::OnGetFeature(int, uint8_t*, size_t) { return false; }
bool Emulator::OnSetFeature(int, const uint8_t*, size_t) { return false; }
bool Emulator::OnSetOutput(int, const uint8_t*, size_t) { return false; }
bool Emulator::OnWrite(int, const uint8_t*, size_t) { return false; }

void Emulator::PushInputReport(int iface, std::vector<uint8_t> report) {
    // Listeners are copied under the lock and called after this scope ends, so one may add or
    // remove listeners without disturbing the loop. One removed by another thread in between can
    // still run once more.
    std::vector<std::function<void()>> listeners;
    {
        std::lock_guard lock(mutex_);
        interfaces_.at(static_cast<size_t>(iface)).inputReports.push_back(std::move(report));
        for (const auto& [id, l] : inputListeners_)
            if (l.first == iface) listeners.push_back(l.second);
    }
    for (auto& l : listeners) l();
}

int Emulator::AddInputListener(int iface, std::function<void()> listener) {
    std::lock_guard lock(mutex_);
    int id = nextListener_++;
    inputListeners_[id] = {iface, std::move(listener)};
    return id;
}

void Emulator::RemoveInputListener(int id) {
    std::lock_guard lock(mutex_);
    inputListeners_.erase(id);
}

void Emulator::LogOp(int iface, Op op, const uint8_t* buf, size_t len, bool ok, const std::string& note) {
    LogEntry e;
    e.timeMs = platform::Clock::current().nowMs();
    // Note passes -1, which gives an entry with an empty path; the range check keeps that index
    // away from interfaces_.
    e.path = iface >= 0 && iface < static_cast<int>(interfaces_.size()) ? interfaces_[iface].info.path : "";
    e.op = op;
    if (buf) e.bytes.assign(buf, buf + len);
    e.ok = ok;
    e.note = note;
    log_->Add(std::move(e));
}

void Emulator::Note(const std::string& text) { LogOp(-1, Op::Note, nullptr, 0, true, text); }

namespace {

const char* FaultNote(FaultAction action) {
    switch (action) {
        case FaultAction::Fail: return "fault: fails";
        case FaultAction::Unanswered: return "fault: unanswered";
        case FaultAction::UnplugAfter: return "fault: unplugged after";
        case FaultAction::WrongAnswer: return "fault: wrong answer";
    }
    return "fault";
}

bool StartsWith(const std::vector<uint8_t>& leading, const uint8_t* buf, size_t len) {
    return leading.size() <= len && std::equal(leading.begin(), leading.end(), buf);
}

}  // namespace

int Emulator::AddRequestFault(RequestFault fault) {
    std::lock_guard lock(mutex_);
    int id = nextFault_++;
    requestFaults_.push_back({id, std::move(fault), 0});
    return id;
}

void Emulator::RemoveRequestFault(int id) {
    std::lock_guard lock(mutex_);
    std::erase_if(requestFaults_, [id](const ActiveFault& f) { return f.id == id; });
}

void Emulator::ClearRequestFaults() {
    std::lock_guard lock(mutex_);
    requestFaults_.clear();
}

int Emulator::FaultHits(int id) const {
    std::lock_guard lock(mutex_);
    for (const auto& f : requestFaults_)
        if (f.id == id) return f.hits;
    return 0;
}

// Runs with mutex_ held and changes the fault it picks. Sets, outputs and writes are compared by
// their own bytes, gets and reads by the last request taken on that interface. A spent fault
// (times 0) stays in the list so FaultHits can still report it.
std::optional<FaultAction> Emulator::MatchFault(int iface, Op op, const uint8_t* buf, size_t len,
                                                std::vector<uint8_t>* answer) {
    const bool reply = op == Op::GetFeature || op == Op::Read;
    std::vector<uint8_t> empty;
    const std::vector<uint8_t>& before = lastRequest_.count(iface) ? lastRequest_[iface] : empty;
    for (auto& f : requestFaults_) {
        if (f.fault.op != op || f.fault.times == 0) continue;
        bool leads = reply ? StartsWith(f.fault.leading, before.data(), before.size())
                           : StartsWith(f.fault.leading, buf, len);
        if (!leads) continue;
        // With nth 3, the first two matches lower it to 2 and then 1 and go on to later faults,
        // which may still act; the third match acts here. It stays at 1 afterwards, so further
        // matches act until times runs out.
        if (f.fault.nth > 1) {
            --f.fault.nth;
            continue;
        }
        ++f.hits;
        // A negative times is never lowered, which is what makes such a fault permanent.
        if (f.fault.times > 0) --f.fault.times;
        if (answer) *answer = f.fault.answer;
        return f.fault.action;
    }
    return std::nullopt;
}

void Emulator::FillNoReply(int, uint8_t* buf, size_t len) {
    // Byte 0, the report ID, is left as the caller set it.
    if (len > 1) std::memset(buf + 1, 0, len - 1);
}

// Call it with the lock released: the handler is copied inside the scope and runs outside it, so
// it can wait for threads that use this emulator.
void Emulator::UnplugNow() {
    std::function<void()> handler;
    {
        std::lock_guard lock(mutex_);
        plugged_ = false;
        Note("unplugged");
        handler = unplugHandler_;
    }
    if (handler) handler();
}

bool Emulator::DoGetFeature(int iface, uint8_t* buf, size_t len) {
    std::optional<FaultAction> fault;
    bool ok = false;
    {
        std::lock_guard lock(mutex_);
        std::vector<uint8_t> answer;
        if (plugged_) fault = MatchFault(iface, Op::GetFeature, buf, len, &answer);
        std::string note = fault ? FaultNote(*fault) : "";
        if (!plugged_ || faults_.getFails || fault == FaultAction::Fail) {
            // silent_ outlasts the request that set it, so gets keep receiving the no-reply answer
            // until another set, output report or write is taken.
            ok = false;
        } else if (fault == FaultAction::Unanswered || silent_[iface]) {
            FillNoReply(iface, buf, len);
            if (!fault) note = "no reply";
            ok = true;
        } else {
            ok = OnGetFeature(iface, buf, len);
            // The handler runs first, so the device's state moves on as for a normal get; then
            // only the leading bytes are overlaid, at most len of them.
            if (ok && fault == FaultAction::WrongAnswer) std::copy_n(answer.begin(), std::min(answer.size(), len), buf);
        }
        LogOp(iface, Op::GetFeature, buf, len, ok, note);
    }
    if (fault == FaultAction::UnplugAfter) UnplugNow();
    return ok;
}

bool Emulator::DoSet(Op op, int iface, const uint8_t* buf, size_t len) {
    std::optional<FaultAction> fault;
    bool ok = false;
    {
        std::lock_guard lock(mutex_);
        if (plugged_) fault = MatchFault(iface, op, buf, len);
        ok = plugged_ && !faults_.setFails && fault != FaultAction::Fail;
        // Logged before the handler runs, so notes the handler writes follow their request. The
        // entry's ok therefore says whether the request was taken, not what the handler returned.
        LogOp(iface, op, buf, len, ok, fault ? FaultNote(*fault) : "");
        if (ok) {
            // Only a request that was taken replaces the remembered one; after a failed set, gets
            // still match against the earlier request.
            lastRequest_[iface].assign(buf, buf + len);
            silent_[iface] = fault == FaultAction::Unanswered;
            if (fault != FaultAction::Unanswered) {
                switch (op) {
                    case Op::SetFeature: ok = OnSetFeature(iface, buf, len); break;
                    case Op::SetOutput: ok = OnSetOutput(iface, buf, len); break;
                    default: ok = OnWrite(iface, buf, len); break;
                }
            }
            // With hangAfterSets 3, the third accepted feature set brings it to 0 and starts the
            // hang. Unanswered sets count too, since ok stays true for them.
            if (ok && op == Op::SetFeature && faults_.hangAfterSets > 0 && --faults_.hangAfterSets == 0) {
                if (faults_.hangReads < 0) faults_.neverReady = true;
                else faults_.busyPolls = faults_.hangReads;
            }
        }
    }
    if (fault == FaultAction::UnplugAfter) UnplugNow();
    return ok;
}

bool Emulator::DoSetFeature(int iface, const uint8_t* buf, size_t len) {
    return DoSet(Op::SetFeature, iface, buf, len);
}
bool Emulator::DoSetOutput(int iface, const uint8_t* buf, size_t len) { return DoSet(Op::SetOutput, iface, buf, len); }
bool Emulator::DoWrite(int iface, const uint8_t* buf, size_t len) { return DoSet(Op::Write, iface, buf, len); }

hid::ReadResult Emulator::DoRead(int iface, uint8_t* buf, size_t len, int timeoutMs, size_t* got) {
    std::unique_lock lock(mutex_);
    if (got) *got = 0;
    if (!plugged_) return hid::ReadResult::Gone;
    std::optional<FaultAction> fault = MatchFault(iface, Op::Read, buf, len);
    if (fault == FaultAction::Fail) {
        LogOp(iface, Op::Read, nullptr, 0, false, FaultNote(*fault));
        return hid::ReadResult::Failed;
    }
    auto& queue = interfaces_.at(static_cast<size_t>(iface)).inputReports;
    // The handler may push a report from here, because the mutex is recursive; the queue is then
    // checked again.
    if (fault != FaultAction::Unanswered && queue.empty()) OnReadWanted(iface);
    if (fault == FaultAction::Unanswered || queue.empty()) {
        if (fault) LogOp(iface, Op::Read, nullptr, 0, false, FaultNote(*fault));
        // The lock is dropped before sleeping so other requests can proceed. A plain timeout is
        // not logged, and a negative timeout waits one second rather than forever.
        lock.unlock();
        // Nothing will come while we wait: the emulators only answer requests.
        if (timeoutMs != 0) platform::Sleep(timeoutMs < 0 ? 1000 : timeoutMs);
        return hid::ReadResult::Timeout;
    }
    std::vector<uint8_t> report = std::move(queue.front());
    queue.pop_front();
    // A report longer than the buffer is cut to len, and the rest is lost because the report has
    // already left the queue.
    size_t n = std::min(len, report.size());
    std::memcpy(buf, report.data(), n);
    if (got) *got = n;
    LogOp(iface, Op::Read, buf, n, true, fault ? FaultNote(*fault) : "");
    lock.unlock();
    if (fault == FaultAction::UnplugAfter) UnplugNow();
    return hid::ReadResult::Ok;
}

}  // namespace sim
