// The busy window: the companion program "loading" shows a window titled
// "LoadingGIF" and ends when the program closes it by its process, also
// right after it was started.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <signal.h>
#include <cstdlib>
#include <fstream>

#include "platform/Paths.h"
#include "shell/app/BusyIndicator.h"
#include "support/WaitFor.h"
#include "support/Xvfb.h"

#ifdef KAVRO_HAVE_XINPUT2
#include <X11/Xlib.h>
#endif

namespace {

namespace busy = shell::BusyIndicator;
using testsupport::WaitFor;

bool Alive(qint64 pid) { return kill(static_cast<pid_t>(pid), 0) == 0; }

// Running, and not just a zombie that nobody has reaped yet.
bool Running(qint64 pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat)) return false;
    size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

std::string Argv0(qint64 pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline");
    std::string first;
    std::getline(in, first, '\0');
    return first;
}

#ifdef KAVRO_HAVE_XINPUT2
bool HasWindowTitledBelow(Display* d, Window w, const char* title) {
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name) {
        bool match = std::string(name) == title;
        XFree(name);
        if (match) return true;
    }
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n)) return false;
    bool found = false;
    for (unsigned i = 0; i < n && !found; ++i) found = HasWindowTitledBelow(d, children[i], title);
    if (children) XFree(children);
    return found;
}

int WindowGoneMeanwhile(Display*, XErrorEvent*) { return 0; }

// A window may go while the tree is walked (a busy window that ends): it
// then has no title and no children, rather than ending the test program
// through Xlib's default error handler.
bool HasWindowTitled(Display* d, Window w, const char* title) {
    XSync(d, False);
    const XErrorHandler previous = XSetErrorHandler(WindowGoneMeanwhile);
    const bool found = HasWindowTitledBelow(d, w, title);
    XSync(d, False);
    XSetErrorHandler(previous);
    return found;
}
#endif

class EnvOverride {
public:
    EnvOverride(const char* name, const std::string& value) : name_(name) {
        if (const char* v = std::getenv(name)) old_ = v, had_ = true;
        setenv(name, value.c_str(), 1);
    }
    ~EnvOverride() {
        if (had_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST(BusyIndicator, ClosedByItsProcessEvenRightAfterStarting) {
    qint64 pid = busy::Start();
    ASSERT_GT(pid, 0);
    EXPECT_EQ(busy::Find(), pid);
    // Started by its full path, without a shell in between.
    EXPECT_TRUE(WaitFor([&] { return Argv0(pid) == platform::CompanionDir() + "loading"; })) << Argv0(pid);
    busy::Close(pid);
    EXPECT_TRUE(WaitFor([&] { return busy::Count() == 0; }));
    EXPECT_FALSE(Alive(pid));
    EXPECT_EQ(busy::Find(), 0);

    qint64 a = busy::Start();
    qint64 b = busy::Start();
    EXPECT_EQ(busy::Find(), b);
    busy::Close(12345678);  // not ours: nothing happens
    EXPECT_EQ(busy::Count(), 2);
    busy::CloseAll();
    EXPECT_TRUE(WaitFor([&] { return busy::Count() == 0; }));
    EXPECT_FALSE(Alive(a));
    EXPECT_FALSE(Alive(b));
}

TEST(BusyIndicator, EndsWithTheProgramThatStartedIt) {
    // A program that starts a busy window and is killed before it can close
    // it: the busy window must not stay on the screen.
    QProcess program;
    // (Their warnings must not reach a pipe that closes with the program.)
    program.setStandardErrorFile(QProcess::nullDevice());
    program.start(QString::fromStdString(platform::ExeDir()) + "shell_busy_probe");
    ASSERT_TRUE(program.waitForStarted(10000));
    ASSERT_TRUE(WaitFor([&] { return program.canReadLine(); }));
    const qint64 pid = program.readLine().trimmed().toLongLong();
    ASSERT_GT(pid, 0);
    program.kill();
    program.waitForFinished(10000);
    EXPECT_TRUE(WaitFor([&] { return !Running(pid); }));
    if (Running(pid)) kill(static_cast<pid_t>(pid), SIGKILL);
}

#ifdef KAVRO_HAVE_XINPUT2
TEST(BusyIndicator, ShowsAWindowTitledLoadingGif) {
    if (!testsupport::Xvfb::Installed()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it)";
    testsupport::Xvfb server;
    ASSERT_FALSE(server.Display().empty());
    Display* d = XOpenDisplay(server.Display().c_str());
    ASSERT_TRUE(d);
    qint64 pid;
    {
        EnvOverride display("DISPLAY", server.Display());
        EnvOverride platformName("QT_QPA_PLATFORM", "xcb");
        pid = busy::Start();
    }
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(WaitFor([&] { return HasWindowTitled(d, DefaultRootWindow(d), "LoadingGIF"); }));
    busy::Close(pid);
    EXPECT_TRUE(WaitFor([&] { return busy::Count() == 0; }));
    // The server takes an ended program's windows away once it has seen its
    // connection close, which our own connection may ask about first.
    EXPECT_TRUE(WaitFor([&] { return !HasWindowTitled(d, DefaultRootWindow(d), "LoadingGIF"); }));
    XCloseDisplay(d);
}
#endif

}  // namespace
