/*
 * Reads raw reports from one hidraw descriptor and hands them to the handles attached to it.
 * Read() serves a handle from its own queue and, when that is empty, drains the node through
 * PumpLocked(), which gives each report to RouteLocked() for conversion and queuing. One mutex
 * guards the handles, their queues, the read buffer and the gone flag, while poll() and the
 * callbacks run without it. Attach() comes first, since SetCallback() and Read() look the handle
 * up by the id it returns.
 */
#include "platform/hidraw/NodeHub.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/Clock.h"
#include "platform/hidraw/ReportIds.h"

namespace hidraw {

NodeHub::NodeHub(int fd, DescriptorInfo info, std::string node)
    : fd_(fd), info_(std::move(info)), node_(std::move(node)), scratch_(16384) {
    // PumpLocked() reads until EAGAIN with the mutex held, so on a blocking descriptor it would
    // stall every handle of the node.
    int flags = fcntl(fd_, F_GETFL);
    if (flags >= 0) fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
}

NodeHub::~NodeHub() {
    if (fd_ >= 0) close(fd_);
}

bool NodeHub::Gone() const {
    std::lock_guard lock(mutex_);
    return gone_;
}

void NodeHub::MarkGone() {
    std::lock_guard lock(mutex_);
    gone_ = true;
}

int NodeHub::Attach(int collection) {
    std::lock_guard lock(mutex_);
    // Ids count up and are not reused, so an id kept after Detach() finds nothing instead of
    // someone else's queue.
    int id = nextHandle_++;
    handles_[id].collection = collection;
    return id;
}

void NodeHub::Detach(int handle) {
    std::lock_guard lock(mutex_);
    handles_.erase(handle);
}

void NodeHub::SetCallback(int handle, std::function<void()> callback) {
    std::lock_guard lock(mutex_);
    auto it = handles_.find(handle);
    if (it != handles_.end()) it->second.callback = std::move(callback);
}

void NodeHub::RouteLocked(const uint8_t* raw, size_t n, std::vector<std::function<void()>>& toCall) {
    InputReport report = InputToWindows(info_, raw, n);
    if (report.collection < 0) return;  // nobody's report: dropped, as Windows drops it
    for (auto& [id, h] : handles_) {
        if (h.collection != report.collection) continue;
        if (h.queue.size() >= QueueLimit) h.queue.pop_front();
        // A malformed report takes a place in the queue too, so its error reaches the reader in
        // order with the good reports.
        h.queue.push_back({report.bytes, report.error.empty() ? std::string() : node_ + ": " + report.error});
        if (h.callback) toCall.push_back(h.callback);
    }
}

void NodeHub::PumpLocked(std::vector<std::function<void()>>& toCall) {
    while (!gone_) {
        ssize_t n = ::read(fd_, scratch_.data(), scratch_.size());
        if (n > 0) {
            RouteLocked(scratch_.data(), static_cast<size_t>(n), toCall);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        // 0 (end of file), ENODEV or EIO: hidraw's answers once the device
        // has been unplugged. Any other error leaves the node unusable too.
        gone_ = true;
    }
}

hid::ReadResult NodeHub::Read(int handle, uint8_t* buf, size_t len, int timeoutMs, size_t* got, std::string* error) {
    if (got) *got = 0;
    const double start = platform::Clock::current().nowMs();
    for (;;) {
        std::vector<std::function<void()>> toCall;
        hid::ReadResult result = hid::ReadResult::Timeout;
        bool done = false;
        {
            std::lock_guard lock(mutex_);
            auto it = handles_.find(handle);
            if (it == handles_.end()) {
                if (error) *error = node_ + ": read on a closed handle";
                return hid::ReadResult::Failed;
            }
            // Pumping changes queues but never the handle map, so the iterator stays valid.
            if (it->second.queue.empty()) PumpLocked(toCall);
            auto& queue = it->second.queue;
            // The queue is looked at before gone_, so reports that arrived ahead of an unplug are
            // still delivered.
            if (!queue.empty()) {
                Entry e = std::move(queue.front());
                queue.pop_front();
                if (!e.error.empty()) {
                    if (error) *error = e.error;
                    result = hid::ReadResult::Failed;
                } else {
                    size_t n = std::min(len, e.bytes.size());
                    std::memcpy(buf, e.bytes.data(), n);
                    if (got) *got = n;
                    result = hid::ReadResult::Ok;
                }
                done = true;
            } else if (gone_) {
                if (error) *error = node_ + ": the device is gone";
                result = hid::ReadResult::Gone;
                done = true;
            }
        }
        // The mutex is not recursive: a callback that uses the hub would deadlock if it ran inside
        // the block above.
        for (auto& call : toCall) call();
        if (done) return result;
        if (timeoutMs == 0) return hid::ReadResult::Timeout;

        int wait = -1;
        if (timeoutMs > 0) {
            double left = timeoutMs - (platform::Clock::current().nowMs() - start);
            if (left <= 0) return hid::ReadResult::Timeout;
            // poll() takes whole milliseconds, so the rest is rounded up: 0.2 ms left gives 1, not
            // a 0 that would spin.
            wait = static_cast<int>(std::min<double>(left + 0.999, INT_MAX));
        }
        pollfd p{fd_, POLLIN, 0};
        int r = ::poll(&p, 1, wait);
        if (r == 0) return hid::ReadResult::Timeout;
        if (r < 0) {
            if (errno == EINTR) continue;
            if (error) *error = node_ + ": poll: " + std::strerror(errno);
            return hid::ReadResult::Failed;
        }
        // With POLLIN set, the data is read first; otherwise the next round finds the flag and
        // returns Gone.
        if (!(p.revents & POLLIN) && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) MarkGone();
    }
}

}  // namespace hidraw
