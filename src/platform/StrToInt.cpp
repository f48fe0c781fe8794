/*
 * Turns text into integers and does the small ASCII text work that goes with it. ParseInt gathers
 * digits in 64 bits and reports failure as an empty optional, which StrToIntDef replaces with the
 * caller's fallback. The case helpers change nothing but the letters A to Z, whatever the locale,
 * while Trim relies on std::isspace, which follows the C locale.
 */
#include "platform/StrToInt.h"

#include <cctype>
#include <cstdint>

namespace platform {

std::optional<int> ParseInt(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Nothing is left after the sign or prefix, as in "", "-", "$" or "0x".
    if (i >= text.size()) return std::nullopt;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        int c = static_cast<unsigned char>(text[i]);
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        // The limit check after each digit keeps value at or below 0xFFFFFFFF, so the next
        // multiplication cannot overflow 64 bits.
        value = value * base + digit;
        // Hexadecimal may use all 32 bits (as $FFFFFFFF = -1); decimal may not.
        if (base == 16 ? value > 0xFFFFFFFFLL : value > 0x80000000LL) return std::nullopt;
    }
    // The sign applies to the 32-bit value; a result outside 32 bits (as
    // "-$80000000", whose negation does not fit) gives no value.
    if (base == 16) value = static_cast<int32_t>(static_cast<uint32_t>(value));
    if (negative) value = -value;
    // The decimal limit in the loop lets 2147483648 through because "-2147483648" needs it;
    // without a minus sign it is refused here. "-$FFFFFFFF" becomes -1 above, is negated and gives
    // 1.
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
}

int StrToIntDef(std::string_view text, int fallback) { return ParseInt(text).value_or(fallback); }

std::string Trim(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    return std::string(text.substr(b, e - b));
}

std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string ToUpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace platform
