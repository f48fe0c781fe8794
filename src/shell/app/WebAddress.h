#pragma once
// The web addresses behind every page's logo and forum buttons come from
// the language file. Only http and https addresses are opened (in the
// user's browser); anything else (a local file, a program, another scheme)
// is refused, so an edited language file cannot make a click run something.
#include <string>

namespace shell {

// True for an absolute http or https address with a host.
bool IsWebAddress(const std::string& address);
// Opens a web address in the browser; false (and nothing opened) for any
// other text.
bool OpenWebAddress(const std::string& address);

}  // namespace shell
