/*
 * Creates a named pipe, reads control lines from it and removes it again. Open checks the folder,
 * clears an old FIFO away, creates a new one and then checks what it really opened; ReadLines
 * passes waiting bytes through the line splitter. Close before opening again, because Open
 * overwrites the stored descriptors.
 */
#include "sim/ControlFifo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sim {

namespace {

// "/run/x" gives "/run", "/x" gives "/", and a bare "x" gives the current folder.
std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Reads errno, so it must run before another system call can change it.
std::string Reason(const std::string& what) { return what + ": " + std::strerror(errno); }

}  // namespace

ControlFifo::~ControlFifo() { Close(); }

// May be called repeatedly: the descriptors go back to -1 and the path is emptied, so a second
// call does nothing.
void ControlFifo::Close() {
    if (readFd_ >= 0) close(readFd_);
    if (keepFd_ >= 0) close(keepFd_);
    if (!path_.empty()) unlink(path_.c_str());
    readFd_ = keepFd_ = -1;
    path_.clear();
}

bool ControlFifo::Open(const std::string& path, std::string& error) {
    const std::string folder = FolderOf(path);
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0) {
        error = Reason("control FIFO folder " + folder);
        return false;
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        error = "control FIFO folder " + folder + " must be a folder of yours that no one else can write to";
        return false;
    }
    // lstat does not follow a symbolic link, so a link at the path counts as something else and is
    // refused, even if it leads to a FIFO.
    if (lstat(path.c_str(), &st) == 0) {
        if (!S_ISFIFO(st.st_mode) || st.st_uid != geteuid()) {
            error = "control FIFO " + path + ": something else is there already; it is left alone";
            return false;
        }
        if (unlink(path.c_str()) != 0) {
            error = Reason("control FIFO " + path);
            return false;
        }
    }
    if (mkfifo(path.c_str(), 0600) != 0) {
        error = Reason("control FIFO " + path);
        return false;
    }
    // Set only once the FIFO has been created, so a refusal above never makes Close remove a file
    // that was already there. Failures from here on leave the cleanup to Close.
    path_ = path;
    // The creation mask may have taken more away; the user must be able to write.
    if (chmod(path.c_str(), 0600) != 0) {
        error = Reason("control FIFO " + path);
        return false;
    }
    // Without O_NONBLOCK this open would wait until some writer came along.
    readFd_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (readFd_ < 0) {
        error = Reason("control FIFO " + path);
        return false;
    }
    if (fstat(readFd_, &st) != 0 || !S_ISFIFO(st.st_mode) || st.st_uid != geteuid()) {
        error = "control FIFO " + path + " was replaced while it was opened";
        return false;
    }
    // Must follow the opening for reading: a non-blocking open for writing fails with ENXIO while
    // a FIFO has no reader.
    keepFd_ = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (keepFd_ < 0) {
        error = Reason("control FIFO " + path);
        return false;
    }
    return true;
}

std::vector<std::string> ControlFifo::ReadLines() {
    std::vector<std::string> lines;
    if (readFd_ < 0) return lines;
    char buf[4096];
    // Reads until nothing is waiting, which a non-blocking descriptor reports as an error instead
    // of blocking. An unfinished line stays in lines_ for the next call, so the result can be
    // empty although bytes arrived.
    while (true) {
        const ssize_t n = read(readFd_, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        for (std::string& line : lines_.Feed(buf, static_cast<size_t>(n))) lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace sim
