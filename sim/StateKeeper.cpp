/*
 * Restores emulated devices from their files and writes them back once their changes settle. Keep
 * loads a device and hooks its change listener; a change then reaches the owner through
 * DeviceChanged, and the owner's Tick compares change counts and writes what is due. For each
 * device, seen and written hold the counts at the last look and the last write, so a difference
 * between them means unwritten state. Only the pending flag and the listener are shared between
 * threads here; the list of kept devices has no lock, so Keep, Tick, NextWriteMs and WriteAll
 * belong on one thread at a time.
 */
#include "sim/StateKeeper.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Clock.h"
#include "platform/FileWrite.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

namespace sim {

StateKeeper::StateKeeper(std::string folder, Report report) : folder_(std::move(folder)), report_(std::move(report)) {
    // MakeFolder and Keep rely on the closing slash: one cuts the path at its slashes, the other
    // appends the file name directly.
    if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
}

StateKeeper::~StateKeeper() {
    // The devices may outlive the keeper.
    for (Kept& kept : kept_) kept.device->SetKeptListener(nullptr);
}

void StateKeeper::SetChangeListener(std::function<void()> changed) {
    std::lock_guard lock(listenerMutex_);
    changed_ = std::move(changed);
}

void StateKeeper::DeviceChanged() {
    // Only the first change after a Tick gets past this; later ones are covered by the Tick
    // already asked for.
    if (changePending_.exchange(true)) return;
    // The lock is held during the call, so once SetChangeListener has returned, the former
    // listener is no longer running.
    std::lock_guard lock(listenerMutex_);
    if (changed_) changed_();
}

std::string StateKeeper::FolderFromEnvironment() {
    const char* chosen = std::getenv("KAVRO_SIM_STATE");
    // An empty variable counts as unset.
    if (chosen && *chosen) return chosen;
    const char* state = std::getenv("XDG_STATE_HOME");
    // A relative XDG path is to be ignored, as the base directory rules say.
    if (state && *state == '/') return std::string(state) + "/KAVROMacro/simulated";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.local/state/KAVROMacro/simulated";
}

std::string StateKeeper::FileBase(int place, const std::string& model) {
    char number[16];
    // Two digits at least: 1 gives "01-", 12 gives "12-" and 100 gives "100-".
    std::snprintf(number, sizeof number, "%02d-", place);
    return number + model;
}

// Creates the folder and the missing ones above it, each for the user only.
bool StateKeeper::MakeFolder() {
    if (folderReady_) return true;
    if (folderFailed_) return false;
    // The search starts at 1 to pass over the root's slash: "/a/b/" makes "/a", then "/a/b". A
    // folder that is already there is no failure.
    for (size_t slash = folder_.find('/', 1); slash != std::string::npos; slash = folder_.find('/', slash + 1)) {
        const std::string part = folder_.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            report_("cannot create " + part + ": " + std::strerror(errno) + "; emulated devices forget their state");
            folderFailed_ = true;
            return false;
        }
    }
    folderReady_ = true;
    return true;
}

bool StateKeeper::Keep(int place, const std::string& model, std::shared_ptr<Keepable> device) {
    Kept kept;
    kept.base = folder_ + FileBase(place, model);
    kept.device = std::move(device);
    kept.seen = kept.written = kept.device->KeptChanges();

    const std::string memPath = kept.base + ".mem";
    std::string bytes;
    const bool haveMemory = platform::FileExists(memPath);
    if (haveMemory) {
        if (!platform::ReadFileWhole(memPath, bytes)) {
            report_(memPath + ": cannot be read; the " + model +
                    " starts from its factory state and this file is left alone");
            return false;
        }
        // Checked before the device is touched. Returning here also keeps the device out of kept_,
        // so neither Tick nor WriteAll can overwrite the file.
        if (bytes.size() != kept.device->KeptMemorySize()) {
            report_(memPath + ": holds " + std::to_string(bytes.size()) + " bytes where a " + model + " keeps " +
                    std::to_string(kept.device->KeptMemorySize()) +
                    "; the device starts from its factory state and this file is left alone");
            return false;
        }
    }
    const std::vector<uint8_t> memory(bytes.begin(), bytes.end());
    // The values are read even when there is no memory file; Restore then gets a null memory.
    platform::IniFile(kept.base + ".ini").ReadTogether([&](const platform::IniFile& values) {
        kept.device->Restore(haveMemory ? &memory : nullptr, values);
    });
    // Restoring is no change of its own.
    kept.seen = kept.written = kept.device->KeptChanges();
    // Hooked up only after restoring, so that Restore's own changes wake nobody.
    kept.device->SetKeptListener([this] { DeviceChanged(); });
    kept_.push_back(std::move(kept));
    return true;
}

void StateKeeper::Look(Kept& kept, double now) {
    const uint64_t changes = kept.device->KeptChanges();
    if (changes == kept.seen) return;
    // Equal counts mean nothing was waiting, so this change starts the MaxWaitMs span; later ones
    // move only lastChangeMs.
    if (kept.seen == kept.written) kept.firstChangeMs = now;
    kept.lastChangeMs = now;
    kept.seen = changes;
}

void StateKeeper::Tick() {
    // Cleared first: a change made from here on asks for the next Tick.
    changePending_ = false;
    const double now = platform::Clock::current().nowMs();
    for (Kept& kept : kept_) {
        Look(kept, now);
        if (kept.seen == kept.written) continue;
        // Changes seen at 0 and 800 ms are written from 1800 on. Changes seen every 500 ms never
        // pause long enough and are written at 5000.
        if (now - kept.lastChangeMs >= QuietMs || now - kept.firstChangeMs >= MaxWaitMs) Write(kept);
    }
}

std::optional<double> StateKeeper::NextWriteMs() const {
    std::optional<double> due;
    for (const Kept& kept : kept_) {
        if (kept.seen == kept.written) continue;
        // The earlier of the two limits Tick tests: with changes at 0 and 800 ms this is 1800, so
        // a call at 1200 returns 600.
        const double at = std::min(kept.lastChangeMs + QuietMs, kept.firstChangeMs + MaxWaitMs);
        if (!due || at < *due) due = at;
    }
    if (!due) return std::nullopt;
    return std::max(0.0, *due - platform::Clock::current().nowMs());
}

void StateKeeper::WriteAll() {
    const double now = platform::Clock::current().nowMs();
    for (Kept& kept : kept_) {
        Look(kept, now);
        if (kept.seen != kept.written) Write(kept);
    }
}

void StateKeeper::Write(Kept& kept) {
    if (!MakeFolder()) return;
    // The count is taken before the state: a change made while writing is
    // written next time.
    const uint64_t changes = kept.device->KeptChanges();
    const std::vector<uint8_t> memory = kept.device->KeptMemory();
    KeptValues values;
    kept.device->SaveValues(values);
    // The .ini is tried only once the .mem has been written.
    const bool ok =
        platform::WriteFileWhole(kept.base + ".mem",
                                 std::string_view(reinterpret_cast<const char*>(memory.data()), memory.size())) &&
        platform::WriteFileWhole(kept.base + ".ini", values.Text());
    ++writes_;
    if (!ok) {
        if (!kept.failed) report_("cannot write " + kept.base + ".mem/.ini: " + std::strerror(errno));
        kept.failed = true;
        // Tried again at the next change.
        kept.written = kept.seen = changes;
        return;
    }
    kept.failed = false;
    kept.written = changes;
    // Changes made since the last look went into this write too; without this the counts would
    // differ and cause a needless second one.
    if (kept.seen < changes) kept.seen = changes;
}

}  // namespace sim
