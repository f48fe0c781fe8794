#pragma once
// What every page does when a device does not take or give an exchange: the
// action stops there (no further writes), the busy window closes, the user
// is told once which device did not answer and what was not done, and the
// program goes back to the home page. Every page reads its device again
// when it is next opened, so it shows what the device holds, never what
// was only meant to be written. The program keeps running.
#include <string>

#include "pages/ActionOutcome.h"

namespace vcl {
class TForm;
}

namespace pages {

inline constexpr const char* NoAnswerCaption = "Warning";

// The end of an action a click, a key or a device's report started, with
// what became of it: a stopped action is told and goes home as
// DeviceDidNotAnswer says, its message "The <device> did not answer.
// <notDone>" or, for a device that answered and refused, "The <device> did
// not take what was sent. <notDone>". True when the action went through. Only the
// outermost handler calls it; the routines beneath it return their outcome.
bool EndAction(vcl::TForm* page, const ActionOutcome& outcome);

// The running action has stopped (its caller returns right after this and
// touches no device object any more: a detection may replace them while
// the message is up). Closes the busy windows, shows the message with
// page as its owner, then every device page takes its way out and the home
// page shows in page's place, unless the device-change rule went home
// meanwhile.
void DeviceDidNotAnswer(vcl::TForm* page, const std::string& device, const std::string& notDone);

}  // namespace pages
