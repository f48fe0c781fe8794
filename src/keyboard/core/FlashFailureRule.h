#pragma once
// The flash keyboard's failure rule: an action that talks to the keyboard
// starts with what the user is told it did not do; its first failed transfer
// tells the user once (the owner's `tell`), and every later transfer of the
// action sends nothing. The macro store keeps one that tells no one: the
// macro editor tells the user from the store's outcome.
#include <functional>
#include <string>
#include <utility>

#include "keyboard/core/FlashKeyboardDriver.h"

namespace kb {

class FlashFailureRule {
public:
    explicit FlashFailureRule(std::function<void(const std::string& notDone)> tell) : tell_(std::move(tell)) {}

    void Begin(const std::string& notDone) {
        failed_ = false;
        notDone_ = notDone;
    }
    bool Failed() const { return failed_; }
    void Fail() {
        if (failed_) return;  // the action was stopped and the user told already
        failed_ = true;
        tell_(notDone_);
    }
    // True when the operation was done; else the rule runs.
    bool Ran(FlashOutcome outcome) {
        if (outcome == FlashOutcome::Done) return true;
        Fail();
        return false;
    }

private:
    std::function<void(const std::string&)> tell_;
    bool failed_ = false;
    std::string notDone_;
};

}  // namespace kb
