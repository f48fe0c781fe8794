/*
 * Splits an incoming byte stream into lines and turns one line at a time into a ControlCommand.
 * ControlLines::Feed keeps the unfinished tail between calls, so a line may arrive in pieces.
 * ParseControlLine keeps no state: the first word picks the form, and the rest is read as a place,
 * a model name or hexadecimal bytes. Whether a device exists at the place is not checked here. The
 * result is assigned only on success; a failure leaves it untouched and fills the error text.
 */
#include "sim/ControlCommands.h"

#include <cctype>
#include <sstream>

#include "sim/DeviceSet.h"

namespace sim {

namespace {

// The limit of four digits keeps std::stoi within range, so it cannot throw. "007" gives 7; "0"
// fails, though place has then been overwritten with 0.
bool ParsePlace(const std::string& word, int& place) {
    if (word.empty() || word.size() > 4) return false;
    for (char c : word)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    place = std::stoi(word);
    return place >= 1;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Blanks are dropped before the digits are paired, so they need not fall between bytes: "0 1a2"
// gives 0x01 0xA2. No digits or an odd count fails, and out keeps its old contents on failure.
bool ParseHexBytes(const std::string& text, std::vector<uint8_t>& out) {
    std::string digits;
    for (char c : text) {
        if (c == ' ' || c == '\t') continue;
        if (HexDigit(c) < 0) return false;
        digits += c;
    }
    if (digits.empty() || digits.size() % 2 != 0) return false;
    out.clear();
    for (size_t i = 0; i < digits.size(); i += 2)
        out.push_back(static_cast<uint8_t>(HexDigit(digits[i]) * 16 + HexDigit(digits[i + 1])));
    return true;
}

// Takes what the stream has left after the words already read. Cutting a carriage return from the
// end lets "2\r" from a CR LF line parse as "2".
std::string Rest(std::istringstream& in) {
    std::string rest;
    std::getline(in, rest);
    const auto first = rest.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return rest.substr(first, rest.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

bool ParseControlLine(const std::string& line, ControlCommand& out, std::string& error) {
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    const std::string quoted = "\"" + line + "\"";
    if (verb == "unplug" || verb == "plug") {
        const std::string what = Rest(in);
        ControlCommand c;
        // A place is tried before a model, so digits from 1 to 9999 mean a place. "plug 0" falls
        // through to the model lookup.
        if (ParsePlace(what, c.place)) {
            c.kind = verb == "plug" ? ControlCommand::Kind::Plug : ControlCommand::Kind::Unplug;
            out = c;
            return true;
        }
        if (verb == "plug" && !what.empty()) {
            c.model = CanonicalModel(what);
            if (c.model.empty()) {
                error = quoted + ": no model is named \"" + what + "\"";
                return false;
            }
            c.kind = ControlCommand::Kind::PlugModel;
            out = c;
            return true;
        }
        error = quoted + ": " + verb + " wants a device's place in the set (1, 2, ...)" +
                (verb == "plug" ? " or a model" : "");
        return false;
    }
    if (verb == "press") {
        std::string place;
        in >> place;
        ControlCommand c;
        c.kind = ControlCommand::Kind::Press;
        if (!ParsePlace(place, c.place) || !ParseHexBytes(Rest(in), c.bytes)) {
            error = quoted + ": press wants a device's place and the report's bytes in hexadecimal";
            return false;
        }
        out = c;
        return true;
    }
    error = quoted + ": not a command (unplug <n>, plug <n>, plug <model>, press <n> <bytes>)";
    return false;
}

std::vector<std::string> ControlLines::Feed(const char* data, size_t size) {
    std::vector<std::string> lines;
    for (size_t i = 0; i < size; ++i) {
        const char c = data[i];
        if (c == '\n') {
            if (overlong_) lines.emplace_back(TooLong);
            else lines.push_back(partial_);
            partial_.clear();
            overlong_ = false;
            continue;
        }
        if (overlong_) continue;
        // A line of exactly MaxLine characters still passes; the next character discards it. The
        // flag then swallows input, across calls too, until the newline.
        if (partial_.size() >= MaxLine) {
            partial_.clear();
            overlong_ = true;
            continue;
        }
        partial_ += c;
    }
    return lines;
}

}  // namespace sim
