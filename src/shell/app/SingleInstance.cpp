#include "shell/app/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QtEndian>

namespace shell {

SingleInstance::SingleInstance(QString name, QString runtimeDir, QObject* parent)
    : QObject(parent), name_(std::move(name)), dir_(std::move(runtimeDir)) {
    if (dir_.isEmpty()) dir_ = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir_.isEmpty()) dir_ = QDir::tempPath();
    QDir().mkpath(dir_);
}

SingleInstance::~SingleInstance() {
    if (lockFd_ >= 0) close(lockFd_);
}

QString SingleInstance::LockPath() const { return dir_ + "/" + name_ + ".lock"; }
QString SingleInstance::SocketPath() const { return dir_ + "/" + name_ + ".socket"; }

bool SingleInstance::TryLock() {
    if (lockFd_ >= 0) return true;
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
