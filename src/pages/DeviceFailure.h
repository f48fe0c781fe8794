#pragma once
// What every page does when a device does not take or give an exchange: the
// action stops there (no further writes), the busy window closes, the user
// is told once which device did not answer and what was not done, and the
// program goes back to the home page. Every page reads its device again
// when it is next opened, so it shows what the device holds, never what
// was only meant to be written. The program keeps running.
#include <string>

namespace vcl {
class TForm;
}

namespace pages {

inline constexpr const char* NoAnswerCaption = "Warning";

// "The <device> did not answer. <notDone>", e.g. "The VESPRIL did not
// answer. The macro was not saved." An empty notDone leaves the first
// sentence alone.
std::string NoAnswerText(const std::string& device, const std::string& notDone);

// The running action has stopped (its caller returns right after this and
// touches no device object any more: a detection may replace them while
// the message is up). Closes the busy windows, shows the message with
// page as its owner, then hides every device page and shows the home page
// in page's place, unless the device-change rule hid the pages meanwhile.
void DeviceDidNotAnswer(vcl::TForm* page, const std::string& device, const std::string& notDone);

}  // namespace pages
