#pragma once
// One open hidraw node, shared by every handle opened on its collections.
//
// A node carries the input reports of all its collections. Like the Windows
// HID class driver, the hub gives every open handle its own queue and copies
// each report into the queue of every handle of the report's collection, so
// a handle waiting for its reply never loses it to another reader of the same
// node (a vendor-report reader, say), and reports of other collections never
// reach it. Whoever reads, for whichever handle, moves everything the node
// has into the queues.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/hid/Hid.h"
#include "platform/hidraw/ReportDescriptor.h"

namespace hidraw {

class NodeHub {
public:
    // Takes over fd (made non-blocking here); closes it when the hub goes.
    NodeHub(int fd, DescriptorInfo info, std::string node);
    ~NodeHub();
    NodeHub(const NodeHub&) = delete;
    NodeHub& operator=(const NodeHub&) = delete;

    int Fd() const { return fd_; }
    const DescriptorInfo& Info() const { return info_; }
    const std::string& Node() const { return node_; }
    bool Gone() const;
    void MarkGone();

    // A handle's queue for one collection; Detach drops it.
    int Attach(int collection);
    void Detach(int handle);
    // Runs callback (outside the hub's lock, on the thread that moved the
    // report) after a report was queued for the handle.
    void SetCallback(int handle, std::function<void()> callback);

    // One report of the handle's collection in the Windows layout, waiting
    // at most timeoutMs (0: only what is there, negative: no limit).
    hid::ReadResult Read(int handle, uint8_t* buf, size_t len, int timeoutMs, size_t* got, std::string* error);

    static constexpr size_t QueueLimit = 64;  // oldest reports go first when a handle does not read

private:
    struct Entry {
        std::vector<uint8_t> bytes;
        std::string error;
    };
    struct Handle {
        int collection = -1;
        std::deque<Entry> queue;
        std::function<void()> callback;
    };

    // Reads what the node has without waiting; under the lock.
    void PumpLocked(std::vector<std::function<void()>>& toCall);
    void RouteLocked(const uint8_t* raw, size_t n, std::vector<std::function<void()>>& toCall);

    const int fd_;
    const DescriptorInfo info_;
    const std::string node_;
    mutable std::mutex mutex_;
    bool gone_ = false;
    int nextHandle_ = 1;
    std::map<int, Handle> handles_;
    std::vector<uint8_t> scratch_;
};

}  // namespace hidraw
