#pragma once
// The function lists of the language and function files: every function has
// a name and a second line, and a function without a second line holds a
// marker there instead.
#include <string_view>

namespace functions {

// The second line of a function that has none. The files spell it so; it
// is compared, never shown.
inline constexpr std::string_view NoSubtitle = "XXX";

}  // namespace functions
