#pragma once
// One running copy per executable name. The first copy holds a lock named
// after the executable's file name and listens on a local socket of the
// same name; a later copy finds the lock taken, passes its message to the
// first copy through the socket and ends. Only processes of the same user
// are heard.
#include <QObject>
#include <QString>

#include <cstdint>

namespace shell {

// Window messages that other copies send to the home page.
inline constexpr uint32_t MsgRestoreFromTray = 13159;
inline constexpr uint32_t MsgSecondInstance = 30567;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // name: the executable's file name ("KAVROMacro"); runtimeDir: where the
    // lock and the socket live (default: the user's runtime folder). A
    // folder that others can write to is not used: the copies then run
    // without knowing of each other.
    explicit SingleInstance(QString name, QString runtimeDir = {}, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock; false when another copy holds it. The lock lasts as
    // long as this process (it is not passed on to programs we start).
    bool TryLock();
    // In a later copy: gives message to the running copy. False when that
    // copy does not listen (yet).
    bool SendToRunningCopy(uint32_t message);
    // In the first copy: starts taking the messages of later copies.
    bool Listen();

    // Empty when there is no safe folder.
    QString LockPath() const;
    QString SocketPath() const;

signals:
    void MessageReceived(uint32_t message);

private:
    // Takes the waiting connections of later copies.
    void Accept();

    QString name_;
    QString dir_;
    int lockFd_ = -1;
    int listenFd_ = -1;
};

}  // namespace shell
