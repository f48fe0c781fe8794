#pragma once
// The lines a user sends to the running program to plug emulated devices in
// and out and to make them send reports:
//   unplug <n>              device n (its place in the set, from 1) is pulled out
//   plug <n>                device n is plugged in again
//   plug <model>            a new device of that model joins the set at its end
//   press <n> <hex bytes>   device n sends that vendor input report, as a
//                           keyboard does when its profile key is pressed;
//                           bytes as pairs of hexadecimal digits, spaces
//                           between them allowed, the report ID first
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

struct ControlCommand {
    enum class Kind { Unplug, Plug, PlugModel, Press };
    Kind kind = Kind::Unplug;
    int place = 0;             // Unplug, Plug, Press
    std::string model;         // PlugModel: the canonical model name
    std::vector<uint8_t> bytes;  // Press
};

// One line without its end. False, with a one-line reason, for anything that
// is not one of the commands above (an unknown model included).
bool ParseControlLine(const std::string& line, ControlCommand& out, std::string& error);

// Splits what arrives into lines. A line longer than MaxLine is dropped
// whole and reported as such by the line that stands in for it.
class ControlLines {
public:
    static constexpr size_t MaxLine = 4096;
    static constexpr const char* TooLong = "<a line too long to be a command>";

    std::vector<std::string> Feed(const char* data, size_t size);

private:
    std::string partial_;
    bool overlong_ = false;
};

}  // namespace sim
