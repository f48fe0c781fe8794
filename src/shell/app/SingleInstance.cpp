#include "shell/app/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QtEndian>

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
    if (dir_.isEmpty()) return false;
    QLocalSocket socket;
    socket.connectToServer(SocketPath());
    if (!socket.waitForConnected(2000)) return false;
    uchar bytes[4];
    qToLittleEndian(message, bytes);
    socket.write(reinterpret_cast<const char*>(bytes), 4);
    bool written = socket.waitForBytesWritten(2000);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(2000);
    return written;
}

bool SingleInstance::Listen() {
    if (server_) return true;
    if (dir_.isEmpty()) return false;
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket left by a copy that crashed is stale.
    QLocalServer::removeServer(SocketPath());
    if (!server_->listen(SocketPath())) return false;
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            auto take = [this, socket] {
                while (socket->bytesAvailable() >= 4) {
                    uchar bytes[4];
                    socket->read(reinterpret_cast<char*>(bytes), 4);
                    emit MessageReceived(qFromLittleEndian<uint32_t>(bytes));
                }
            };
            connect(socket, &QLocalSocket::readyRead, this, take);
            take();
        }
    });
    return true;
}

}  // namespace shell
