#pragma once
// What became of a run of exchanges with a mouse whose reads say nothing of
// their own failure (a read that did not come gives 0): the mouse link
// counts every exchange that failed, so a page notes the count before the
// run and asks afterwards.
#include <string>

#include "device/MouseLink.h"
#include "pages/ActionOutcome.h"

namespace pages {

// Went through when no exchange with a mouse failed since the count was
// `failedBefore`; else stopped, naming the model and what was not done.
inline ActionOutcome AnsweredSince(int failedBefore, const std::string& model, const std::string& notDone) {
    if (device::MouseLink::FailedExchanges() == failedBefore) return {};
    return ActionOutcome::Stopped(model, notDone);
}

}  // namespace pages
