#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Reads an integer the way the Delphi runtime's StrToInt does: optional sign,
// decimal digits, or hexadecimal after "$", "0x" or "0X". Anything else, or a
// value outside 32 bits, gives no value.
std::optional<int> ParseInt(std::string_view text);
int StrToIntDef(std::string_view text, int fallback);

std::string Trim(std::string_view text);
std::string ToLowerAscii(std::string_view text);
std::string ToUpperAscii(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace platform
