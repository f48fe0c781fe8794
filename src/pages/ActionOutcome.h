#pragma once
// What became of a page routine that can reach a device: it went through, or
// the device did not take or give an exchange and the whole action stopped.
// The outcome travels back up through every routine of the action: one that
// calls another returns at once when it stopped, sends nothing more and
// shows no page; only the outermost handler (the one a click, a key or a
// device's report started) tells the user and goes home, through EndAction
// (DeviceFailure.h). So a failure is told once and ends the action whole,
// however deep it happened.
#include <optional>
#include <string>
#include <utility>

#include "shared/devices/DeviceOutcome.h"

namespace pages {

class [[nodiscard]] ActionOutcome {
public:
    // Went through (or had nothing to send).
    ActionOutcome() = default;

    // The device (its model name; empty: "the device") did not answer, or
    // answered and did not take what was sent (why says which), and notDone
    // says what was therefore not done ("The macro was not saved.").
    static ActionOutcome Stopped(std::string device, std::string notDone,
                                 const devices::DeviceOutcome& why = devices::DeviceOutcome::NoAnswer()) {
        ActionOutcome outcome;
        outcome.stop_ = Stop{std::move(device), std::move(notDone), why.WasRefused()};
        return outcome;
    }

    // A stopped step told as what the whole action did not do: the same
    // device and cause with another notDone. Went through stays so.
    ActionOutcome Retold(std::string notDone) const {
        ActionOutcome outcome = *this;
        if (outcome.stop_) outcome.stop_->notDone = std::move(notDone);
        return outcome;
    }

    bool WentThrough() const { return !stop_; }
    bool HasStopped() const { return stop_.has_value(); }
    explicit operator bool() const { return WentThrough(); }

    // Only for a stopped outcome.
    const std::string& Device() const { return stop_->device; }
    const std::string& NotDone() const { return stop_->notDone; }
    // The device answered and did not take what was sent.
    bool Refused() const { return stop_->refused; }

private:
    struct Stop {
        std::string device;
        std::string notDone;
        bool refused = false;
    };
    std::optional<Stop> stop_;
};

}  // namespace pages
