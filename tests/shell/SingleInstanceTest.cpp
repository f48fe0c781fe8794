// Single instance with real processes: a second start hands
// MsgRestoreFromTray to the running copy and ends; an executable of another
// file name runs beside it.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include "platform/Paths.h"
#include "support/TempDir.h"

namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    QProcess* Launch(const QString& program) {
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime_.Dir()));
        p->setProcessEnvironment(env);
        p->start(program);
        processes_.emplace_back(p);
        return p;
    }
    static QString ReadLineWithin(QProcess* p, int ms) {
        QElapsedTimer t;
        t.start();
        while (!p->canReadLine() && t.elapsed() < ms) p->waitForReadyRead(100);
        return QString::fromUtf8(p->readLine()).trimmed();
    }
    void TearDown() override {
        for (auto& p : processes_) {
            p->kill();
            p->waitForFinished(5000);
        }
    }

    QString probe_ = QString::fromStdString(platform::ExeDir()) + "shell_instance_probe";
    testsupport::TempDir runtime_;
    testsupport::TempDir other_;
    std::vector<std::unique_ptr<QProcess>> processes_;
};

TEST_F(SingleInstanceTest, SecondStartRestoresTheFirstAndEnds) {
    QProcess* first = Launch(probe_);
    ASSERT_EQ(ReadLineWithin(first, 10000), "first");

    QProcess* second = Launch(probe_);
    ASSERT_TRUE(second->waitForFinished(10000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(second->readAllStandardOutput()).trimmed(), "second 1");
    EXPECT_EQ(ReadLineWithin(first, 10000), "message 13159");
    EXPECT_EQ(first->state(), QProcess::Running);

    // A copy of the executable under another file name is a program of its own.
    QString renamed = QString::fromStdString(other_.Dir()) + "KAVROMacro2";
    ASSERT_TRUE(QFile::copy(probe_, renamed));
    QFile::setPermissions(renamed, QFile::permissions(probe_));
    QProcess* third = Launch(renamed);
    EXPECT_EQ(ReadLineWithin(third, 10000), "first");

    // Once the first copy has ended, the next start is a first copy again.
    first->kill();
    first->waitForFinished(5000);
    QProcess* fourth = Launch(probe_);
    EXPECT_EQ(ReadLineWithin(fourth, 10000), "first");
}

}  // namespace

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>

#include "shell/app/SingleInstance.h"

namespace {

TEST(SingleInstance, LaterCopyFindsNobodyListeningWhileTheFirstStillStarts) {
    testsupport::TempDir runtime;
    QString dir = QString::fromStdString(runtime.Dir());
    shell::SingleInstance first("KAVROMacro", dir);
    ASSERT_TRUE(first.TryLock());
    shell::SingleInstance second("KAVROMacro", dir);
    EXPECT_FALSE(second.TryLock());
    EXPECT_FALSE(second.SendToRunningCopy(shell::MsgRestoreFromTray));
    shell::SingleInstance other("KAVROMacro.bak", dir);
    EXPECT_TRUE(other.TryLock());
}

}  // namespace

namespace {

TEST(SingleInstance, LockAndSocketStayInAPrivateFolder) {
    testsupport::TempDir runtime;
    const QString dir = QString::fromStdString(runtime.Dir());

    // A name is one file name: it cannot reach outside the folder.
    shell::SingleInstance odd("../../KAVROMacro", dir);
    EXPECT_EQ(QFileInfo(odd.LockPath()).absolutePath().toStdString(), QDir(dir).absolutePath().toStdString());
    EXPECT_EQ(QFileInfo(odd.SocketPath()).absolutePath().toStdString(), QDir(dir).absolutePath().toStdString());

    // A folder everybody can write to, like a shared /tmp: another user's
    // planted lock, held, must not keep the program from starting, and the
    // socket's name there is not ours to trust.
    ASSERT_EQ(chmod(runtime.Dir().c_str(), 01777), 0);
    int planted = open((runtime / "KAVROMacro.lock").c_str(), O_RDWR | O_CREAT, 0666);
    ASSERT_GE(planted, 0);
    ASSERT_EQ(flock(planted, LOCK_EX | LOCK_NB), 0);
    shell::SingleInstance first("KAVROMacro", dir);
    EXPECT_TRUE(first.TryLock());
    EXPECT_TRUE(first.LockPath().isEmpty());
    EXPECT_TRUE(first.SocketPath().isEmpty());
    EXPECT_FALSE(first.Listen());
    EXPECT_FALSE(first.SendToRunningCopy(shell::MsgRestoreFromTray));
    close(planted);
}

}  // namespace
