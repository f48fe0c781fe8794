#pragma once
// The devices keep names as 8-bit text, shown as Latin-1. A name typed in
// the program goes back byte for byte; a character Latin-1 lacks becomes
// '?' (one per UTF-16 unit, as Qt converts it).
#include <string>

namespace platform {

// UTF-8 text as Latin-1 bytes.
std::string Latin1Of(const std::string& text);

}  // namespace platform
