/*
 * Replaces and reads whole files by path, each path going through ResolvePath first. A write fills
 * a temporary sibling, syncs it and renames it over the target, so readers see either the old
 * content or the new. Failures come back as false.
 */
#include "platform/FileWrite.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Paths.h"

namespace platform {

namespace {

bool WriteAll(int fd, std::string_view content) {
    const char* p = content.data();
    size_t left = content.size();
    // A write may take only part of the data, so the loop goes on from where it stopped.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool WriteFileWhole(const std::string& path, std::string_view content) {
    const std::string target = ResolvePath(path);
    const size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    // Being in the target's own folder keeps the rename within one file system.
    std::string tmp = (slash == std::string::npos ? std::string() : dir) + "." + name + ".XXXXXX";

    int fd = ::mkstemp(tmp.data());
    if (fd < 0) return false;
    struct stat old {};
    mode_t mode = 0600;
    // The mask drops the file type bits: 0100644 becomes 0644.
    if (::stat(target.c_str(), &old) == 0) mode = old.st_mode & 07777;
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, content) && ::fsync(fd) == 0;
    // Saved now because close and unlink can overwrite errno.
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        errno = error;
    }
    return ok;
}

bool ReadFileWhole(const std::string& path, std::string& content) {
    std::ifstream in(ResolvePath(path), std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return false;
    content = buffer.str();
    return true;
}

}  // namespace platform
