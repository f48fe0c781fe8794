#pragma once
// What an emulated device keeps while it is switched off, as a real one keeps
// it: its raw memory, byte for byte as the device holds it, and the few
// values that live beside the memory (active profile, resolution stage,
// report rate, lighting, countdown), written as INI lines.
//
// A device counts every change it would keep (a commit, a flash program, a
// store-settings request, a profile chosen on the device); whoever stores
// the state compares the count with the one it stored last, and may be told
// of each change as it happens, so it need not look for changes while none
// come.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/IniFile.h"

namespace sim {

// INI text built in the order the values are set.
class KeptValues {
public:
    void Set(const std::string& section, const std::string& key, const std::string& value);
    void Set(const std::string& section, const std::string& key, long value);
    // Several numbers on one line, separated by spaces.
    void Set(const std::string& section, const std::string& key, const std::vector<int>& values);
    std::string Text() const;

private:
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> sections_;
};

// Reading kept values back: each gives false, and leaves out as it was, when
// the key is missing or holds anything but the expected numbers within lo..hi.
bool KeptNumber(const platform::IniFile& ini, const std::string& section, const std::string& key, int lo, int hi,
                int& out);
bool KeptNumbers(const platform::IniFile& ini, const std::string& section, const std::string& key, size_t count,
                 int lo, int hi, std::vector<int>& out);

class Keepable {
public:
    virtual ~Keepable() = default;

    // Bytes of the memory file; a file of any other size is not this device's.
    virtual size_t KeptMemorySize() const = 0;
    virtual std::vector<uint8_t> KeptMemory() = 0;
    virtual void SaveValues(KeptValues& out) = 0;
    // Starts from a kept state: memory of exactly KeptMemorySize() bytes
    // (null: the factory memory stays), then the values; a value that is
    // missing or out of range keeps what the device has.
    virtual void Restore(const std::vector<uint8_t>* memory, const platform::IniFile& values) = 0;

    uint64_t KeptChanges() const { return keptChanges_.load(); }
    // Runs listener after every change counted, on the thread that made it
    // (often while the device holds its own lock: the listener must not
    // call into the device). Null stops the calls.
    void SetKeptListener(std::function<void()> listener) {
        std::lock_guard lock(listenerMutex_);
        listener_ = std::move(listener);
    }

protected:
    void MarkKept() {
        ++keptChanges_;
        std::lock_guard lock(listenerMutex_);
        if (listener_) listener_();
    }

private:
    std::atomic<uint64_t> keptChanges_{0};
    std::mutex listenerMutex_;
    std::function<void()> listener_;
};

}  // namespace sim
