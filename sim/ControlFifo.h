#pragma once
// The FIFO through which a user sends control lines to the running program.
// It is created for the user alone (mode 0600) in a folder that only the
// user can write to, so nobody else can put lines into it or swap it for
// something else; any other folder is refused.
#include <string>
#include <vector>

#include "sim/ControlCommands.h"

namespace sim {

class ControlFifo {
public:
    ControlFifo() = default;
    ~ControlFifo();
    ControlFifo(const ControlFifo&) = delete;
    ControlFifo& operator=(const ControlFifo&) = delete;

    // Creates the FIFO at path and opens it for reading without blocking. A
    // FIFO of the user's own left there by an earlier run is replaced;
    // anything else at the path is refused and left alone. False, with a
    // one-line reason.
    bool Open(const std::string& path, std::string& error);

    // The descriptor that turns readable when lines arrive; -1 before Open.
    int Fd() const { return readFd_; }
    // The complete lines waiting now.
    std::vector<std::string> ReadLines();
    // Closes and removes the FIFO (also done on destruction).
    void Close();

private:
    std::string path_;
    int readFd_ = -1;
    // The program holds the writing end open too, so the reading end never
    // sees an end of file when a writer goes away: it would stay readable.
    int keepFd_ = -1;
    ControlLines lines_;
};

}  // namespace sim
