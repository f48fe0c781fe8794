#include "shell/app/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <functional>

namespace shell {

namespace {

// A folder that only this user can change: ours, and not writable by the
// group or by others. In a folder others can write to (a shared /tmp),
// anyone could plant and hold the lock, so that the program never starts,
// or take the socket's name.
bool IsPrivateFolder(const QString& dir) {
    struct stat st;
    return stat(QFile::encodeName(dir).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
           (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The user's runtime folder; without one, a folder of our own under the
// temporary folder.
QString DefaultFolder() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!dir.isEmpty()) return dir;
    dir = QDir::tempPath() + "/kavro-" + QString::number(geteuid());
    mkdir(QFile::encodeName(dir).constData(), 0700);
    return dir;
}

bool SocketAddress(const QString& path, sockaddr_un& address) {
    const QByteArray bytes = QFile::encodeName(path);
    std::memset(&address, 0, sizeof address);
    if (bytes.isEmpty() || size_t(bytes.size()) >= sizeof address.sun_path) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
    return true;
}

// One later copy's connection: four-byte messages until it closes.
class Connection : public QObject {
public:
    Connection(int fd, SingleInstance* instance, std::function<void(uint32_t)> take)
        : QObject(instance), fd_(fd), take_(std::move(take)), notifier_(fd, QSocketNotifier::Read, this) {
        connect(&notifier_, &QSocketNotifier::activated, this, [this] { Read(); });
    }
    ~Connection() override { close(fd_); }

    void Read() {
        char chunk[64];
        ssize_t n;
        while ((n = read(fd_, chunk, sizeof chunk)) > 0) pending_.append(chunk, n);
        const bool ended = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
        for (; pending_.size() >= 4; pending_.remove(0, 4)) take_(qFromLittleEndian<uint32_t>(pending_.constData()));
        if (ended) {
            notifier_.setEnabled(false);
            deleteLater();
        }
    }

private:
    int fd_;
    std::function<void(uint32_t)> take_;
    QSocketNotifier notifier_;
    QByteArray pending_;
};

}  // namespace

SingleInstance::SingleInstance(QString name, QString runtimeDir, QObject* parent)
    : QObject(parent), name_(std::move(name)), dir_(std::move(runtimeDir)) {
    // The name is one file name, whatever it holds.
    name_.replace('/', '_');
    if (dir_.isEmpty())
        dir_ = DefaultFolder();
    else
        QDir().mkpath(dir_);
    if (!IsPrivateFolder(dir_)) dir_.clear();
}

SingleInstance::~SingleInstance() {
    if (listenFd_ >= 0) {
        close(listenFd_);
        unlink(QFile::encodeName(SocketPath()).constData());
    }
    if (lockFd_ >= 0) close(lockFd_);
}

QString SingleInstance::LockPath() const { return dir_.isEmpty() ? QString() : dir_ + "/" + name_ + ".lock"; }
QString SingleInstance::SocketPath() const { return dir_.isEmpty() ? QString() : dir_ + "/" + name_ + ".socket"; }

bool SingleInstance::TryLock() {
    if (lockFd_ >= 0) return true;
    if (dir_.isEmpty()) return true;  // no safe place for a lock: run rather than refuse to start
    QByteArray path = QFile::encodeName(LockPath());
    int fd = open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return true;  // no place for a lock: run rather than refuse to start
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return false;
    }
    lockFd_ = fd;
    return true;
}

bool SingleInstance::SendToRunningCopy(uint32_t message) {
    sockaddr_un address;
    if (dir_.isEmpty() || !SocketAddress(SocketPath(), address)) return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool sent = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        unsigned char bytes[4];
        qToLittleEndian(message, bytes);
        sent = send(fd, bytes, sizeof bytes, MSG_NOSIGNAL) == ssize_t(sizeof bytes);
    }
    close(fd);
    return sent;
}

bool SingleInstance::Listen() {
    if (listenFd_ >= 0) return true;
    sockaddr_un address;
    if (dir_.isEmpty() || !SocketAddress(SocketPath(), address)) return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    // We hold the lock, so a socket left by a copy that crashed is stale.
    unlink(address.sun_path);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        chmod(address.sun_path, 0600) != 0 || listen(fd, 16) != 0) {
        close(fd);
        return false;
    }
    listenFd_ = fd;
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] { Accept(); });
    return true;
}

void SingleInstance::Accept() {
    for (;;) {
        const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR) continue;
            return;  // none left
        }
        // Another user's process is not heard, whatever the socket's rights.
        ucred peer{};
        socklen_t size = sizeof peer;
        if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != geteuid()) {
            close(fd);
            continue;
        }
        auto* connection = new Connection(fd, this, [this](uint32_t message) { emit MessageReceived(message); });
        connection->Read();  // what came with the connection
    }
}

}  // namespace shell
