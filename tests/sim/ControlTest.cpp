// Plugging emulated devices in and out of the running program, and making
// them send reports, through the lines of its control FIFO.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/simulated/SimulatedDevices.h"
#include "platform/Clock.h"
#include "platform/hid/DeviceNotices.h"
#include "platform/hid/Hid.h"
#include "sim/ControlCommands.h"
#include "sim/ControlFifo.h"
#include "sim/FlashKeyboard.h"
#include "sim/MemoryImageMouse.h"
#include "sim/RunningSet.h"
#include "support/HexBytes.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Kind = sim::ControlCommand::Kind;
using testsupport::Hex;

// A refused row gives only the line and false; the fields after them keep their defaults and are
// not looked at. An accepted row is compared field by field, so a command by place must leave the
// model empty, and one by model must leave the place at 0.
TEST(ControlLine, CommandsAndWhatIsRefused) {
    struct Case {
        const char* line;
        bool ok;
        Kind kind = Kind::Unplug;
        int place = 0;
        const char* model = "";
        const char* bytes = "";
    } cases[] = {
        {"unplug 2", true, Kind::Unplug, 2, "", ""},
        {"plug 12", true, Kind::Plug, 12, "", ""},
        {"  plug   3  ", true, Kind::Plug, 3, "", ""},
        {"plug CORVANE W3", true, Kind::PlugModel, 0, "CORVANE W3", ""},
        {"plug n4", true, Kind::PlugModel, 0, "N4", ""},
        {"press 5 03 00 00 AA CC 00 B0 02", true, Kind::Press, 5, "", "03 00 00 AA CC 00 B0 02"},
        {"press 5 030000aacc00b002", true, Kind::Press, 5, "", "03 00 00 AA CC 00 B0 02"},
        {"", false},
        {"unplug", false},
        {"unplug 0", false},
        {"unplug two", false},
        {"unplug CORVANE W3", false},
        {"plug MX500", false},
        {"plug 0", false},
        {"press 5", false},
        {"press 5 0G", false},
        {"press 5 030", false},
        {"press x 03", false},
        {"reboot 1", false},
        {sim::ControlLines::TooLong, false},
    };
    for (const auto& c : cases) {
        sim::ControlCommand command;
        std::string error;
        // A plug argument is a place when it is a number above 0 and otherwise a model name, which
        // must be known: "plug 12" gives place 12, while "plug MX500" is refused. An unplug takes
        // a place only.
        const bool ok = sim::ParseControlLine(c.line, command, error);
        EXPECT_EQ(ok, c.ok) << '"' << c.line << '"';
        if (!c.ok) {
            // One line that quotes what came.
            EXPECT_NE(error.find(std::string("\"") + c.line + "\""), std::string::npos) << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << error;
            continue;
        }
        EXPECT_EQ(command.kind, c.kind) << c.line;
        EXPECT_EQ(command.place, c.place) << c.line;
        EXPECT_EQ(command.model, c.model) << c.line;
        // Hex pairs may be spaced or run together: 030000aacc00b002 gives the same eight bytes as
        // 03 00 00 AA CC 00 B0 02.
        EXPECT_EQ(command.bytes, Hex(c.bytes)) << c.line;
    }
}

// Feed returns the lines completed by this read and keeps the unfinished rest for the next one.
// The second argument is the byte count.
TEST(ControlLine, LinesAreSplitWhereverTheReadsEnd) {
    sim::ControlLines lines;
    EXPECT_EQ(lines.Feed("unplug 1\npl", 11), std::vector<std::string>{"unplug 1"});
    // The kept "pl" and the new "ug 1" make "plug 1"; the second newline ends an empty line, which
    // is returned as well.
    EXPECT_EQ(lines.Feed("ug 1\n\n", 6), (std::vector<std::string>{"plug 1", ""}));
    // Past MaxLine nothing is returned until the newline comes. Then the whole overlong line, its
    // last x included, is replaced by one TooLong, and "plug 2" after it is split off as usual.
    const std::string flood(sim::ControlLines::MaxLine + 10, 'x');
    EXPECT_EQ(lines.Feed(flood.data(), flood.size()), std::vector<std::string>{});
    EXPECT_EQ(lines.Feed("x\nplug 2\n", 9), (std::vector<std::string>{sim::ControlLines::TooLong, "plug 2"}));
}

// Records USB and HID notices as text in the order they come: a plus or minus, the class, then the
// name. It subscribes once for each class, while the destructor's single call names only the
// observer and runs before seen is destroyed.
struct Notices : hid::DeviceNoticeObserver {
    std::vector<std::string> seen;
    Notices() {
        hid::SubscribeDeviceNotices(hid::DeviceClass::UsbDevice, this);
        hid::SubscribeDeviceNotices(hid::DeviceClass::HidInterface, this);
    }
    ~Notices() override { hid::UnsubscribeDeviceNotices(this); }
    void OnDeviceNotice(const hid::DeviceNotice& n) override {
        seen.push_back(std::string(n.change == hid::DeviceChange::Arrival ? "+" : "-") +
                       (n.deviceClass == hid::DeviceClass::UsbDevice ? "usb " : "hid ") + n.name);
    }
};

// Members are built in the order written and destroyed in reverse: the clock and backend exist
// before the scoped objects put them in force, and the set goes before the backend it was given.
// Notices listens before SetUp starts the set, and the tests compare seen without clearing it
// first, so Start must send no notices for the devices it begins with.
struct RunningSetFixture : ::testing::Test {
    platform::VirtualClock clock;
    platform::ScopedClock useClock{clock};
    sim::SimBackend backend;
    hid::ScopedBackend useBackend{backend};
    sim::RunningSet set{backend, nullptr};
    Notices notices;

    // Commands count places from 1 and Entries() from 0, so N4 is place 2 and Entries()[1].
    void SetUp() override { set.Start({"VESPRIL", "N4", "CORVANE W3"}); }
    bool Apply(const std::string& line, std::string* error = nullptr) {
        sim::ControlCommand command;
        std::string why;
        const bool ok = sim::ParseControlLine(line, command, why) && set.Apply(command, why);
        if (error) *error = why;
        return ok;
    }
    bool Listed(const std::string& path) {
        const auto listed = backend.Enumerate();
        return std::any_of(listed.begin(), listed.end(), [&](const auto& i) { return i.path == path; });
    }
    std::vector<std::string> NoticesOf(const sim::EmulatorPtr& device, char sign) {
        const auto& first = device->Interfaces().front().info;
        // The expected order is the USB device first and then its interfaces in their own order.
        // The USB name is built from the first interface's vendor and product ids, so the device
        // needs at least one interface.
        std::vector<std::string> out{std::string(1, sign) + "usb " +
                                     hid::MakeUsbDeviceName(first.vendorId, first.productId, device->Instance())};
        for (const auto& i : device->Interfaces()) out.push_back(std::string(1, sign) + "hid " + i.info.path);
        return out;
    }
};

TEST_F(RunningSetFixture, AnUnpluggedDeviceIsGoneUntilItIsPluggedInAgain) {
    const sim::EmulatorPtr keyboard = set.Entries()[1].device;
    const std::string path = keyboard->Interfaces().front().info.path;
    // Opened before the unplug so that the test can see what happens to a handle already held: its
    // Read must report Gone rather than merely find no data.
    hid::DevicePtr handle = backend.Open(path);
    ASSERT_NE(handle, nullptr);

    ASSERT_TRUE(Apply("unplug 2"));
    EXPECT_EQ(notices.seen, NoticesOf(keyboard, '-'));
    EXPECT_FALSE(Listed(path));
    EXPECT_EQ(backend.Open(path), nullptr);
    uint8_t buf[9] = {};
    size_t got = 0;
    EXPECT_EQ(handle->Read(buf, sizeof buf, 0, &got), hid::ReadResult::Gone);

    notices.seen.clear();
    ASSERT_TRUE(Apply("plug 2"));
    EXPECT_EQ(notices.seen, NoticesOf(keyboard, '+'));
    EXPECT_TRUE(Listed(path));
    EXPECT_NE(backend.Open(path), nullptr);
}

TEST_F(RunningSetFixture, APluggedModelJoinsTheSetAtItsEnd) {
    ASSERT_TRUE(Apply("plug DRAVOLK"));
    ASSERT_EQ(set.Entries().size(), 4u);
    EXPECT_EQ(set.Entries()[3].model, "DRAVOLK");
    EXPECT_EQ(notices.seen, NoticesOf(set.Entries()[3].device, '+'));
    EXPECT_TRUE(Apply("unplug 4"));
}

TEST_F(RunningSetFixture, APressSendsTheReportOnTheVendorCollection) {
    auto keyboard = std::dynamic_pointer_cast<sim::FlashKeyboard>(set.Entries()[1].device);
    hid::DevicePtr reports = backend.Open(keyboard->ReportPath());
    // Both presses come before the first read, so the two reports must wait in a queue and be read
    // in the order sent.
    ASSERT_TRUE(Apply("press 2 03 00 00 AA CC 00 B0 03"));
    ASSERT_TRUE(Apply("press 2 03 00 00 BB"));  // the rest of the report is zeros
    Bytes buf(8);
    size_t got = 0;
    ASSERT_EQ(reports->Read(buf.data(), buf.size(), 0, &got), hid::ReadResult::Ok);
    EXPECT_EQ(buf, Hex("03 00 00 AA CC 00 B0 03"));
    ASSERT_EQ(reports->Read(buf.data(), buf.size(), 0, &got), hid::ReadResult::Ok);
    EXPECT_EQ(buf, Hex("03 00 00 BB 00 00 00 00"));
}

TEST_F(RunningSetFixture, CommandsThatCannotBeCarriedOutChangeNothing) {
    struct Case {
        const char* line;
        const char* reason;
    } cases[] = {
        {"unplug 4", "no device 4"},
        {"plug 1", "already plugged in"},
        {"press 1 01 02", "sends no vendor input reports"},      // a mouse
        {"press 2 01 02 03 04 05 06 07 08 09", "reports of 8 bytes"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Apply(c.line, &error)) << c.line;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << ": " << error;
    }
    ASSERT_TRUE(Apply("unplug 3"));
    notices.seen.clear();
    std::string error;
    EXPECT_FALSE(Apply("unplug 3", &error));
    EXPECT_NE(error.find("already unplugged"), std::string::npos) << error;
    EXPECT_FALSE(Apply("press 3 03 00 B0 01", &error));
    EXPECT_NE(error.find("is unplugged"), std::string::npos) << error;
    // An unplugged device keeps its entry, so the set still has three and the places of the others
    // do not shift.
    EXPECT_EQ(set.Entries().size(), 3u);
    EXPECT_TRUE(notices.seen.empty());
    EXPECT_NE(backend.Open(set.Entries()[0].device->Interfaces().front().info.path), nullptr);
}

// The FIFO is made only where no one else can reach it.
TEST(ControlFifo, IsMadeForTheUserAloneInAFolderOfTheirs) {
    testsupport::TempDir dir;  // mode 0700
    struct Case {
        const char* folder;
        mode_t mode;
        bool ok;
    } cases[] = {
        {"own", 0700, true},
        {"readable", 0755, true},
        {"group-writable", 0770, false},
        {"shared", 01777, false},
    };
    for (const auto& c : cases) {
        const std::string folder = dir / c.folder;
        mkdir(folder.c_str(), 0700);
        // The mode given to mkdir is cut down by the process's umask, so chmod sets the exact
        // bits, among them the sticky bit of 01777.
        chmod(folder.c_str(), c.mode);
        sim::ControlFifo fifo;
        std::string error;
        EXPECT_EQ(fifo.Open(folder + "/control", error), c.ok) << c.folder << ": " << error;
        struct stat st {};
        if (c.ok) {
            ASSERT_EQ(lstat((folder + "/control").c_str(), &st), 0) << c.folder;
            EXPECT_TRUE(S_ISFIFO(st.st_mode)) << c.folder;
            EXPECT_EQ(st.st_mode & 07777, 0600u) << c.folder;
        } else {
            EXPECT_NE(error.find(folder), std::string::npos) << error;
            EXPECT_NE(lstat((folder + "/control").c_str(), &st), 0) << c.folder;
        }
    }
    // A folder of someone else's (possible to set up only as root).
    const std::string foreign = dir / "foreign";
    mkdir(foreign.c_str(), 0700);
    // Without the right to give files away the chown fails and this part is left out. Where it
    // works, the folder's mode is still 0700, so its owner alone is the ground for refusal.
    if (chown(foreign.c_str(), 65534, 65534) == 0) {
        sim::ControlFifo fifo;
        std::string error;
        EXPECT_FALSE(fifo.Open(foreign + "/control", error));
    }
}

TEST(ControlFifo, AFileInItsPlaceIsLeftAloneAndAnOldFifoReplaced) {
    testsupport::TempDir dir;
    const std::string file = dir.Write("taken", "keep me");
    sim::ControlFifo fifo;
    std::string error;
    EXPECT_FALSE(fifo.Open(file, error));
    EXPECT_EQ(dir.Read("taken"), "keep me");

    const std::string old = dir / "old";
    ASSERT_EQ(mkfifo(old.c_str(), 0600), 0);
    sim::ControlFifo again;
    EXPECT_TRUE(again.Open(old, error)) << error;
}

// The whole road: lines written into the FIFO reach the devices through the
// event loop, and a bad line gets a line of its own on the report; the same
// whether the set is built by Install or beforehand on a thread of its own.
TEST(ControlFifo, LinesArriveThroughTheEventLoop) {
    for (const bool builtBeforehand : {false, true}) {
        SCOPED_TRACE(builtBeforehand ? "built beforehand" : "built by Install");
        platform::VirtualClock clock;
        platform::ScopedClock useClock{clock};
        testsupport::TempDir dir;
        const std::string control = dir / "control";
        // Sets a variable and returns its former value, or nothing if it was unset, so the end of
        // the pass can tell unset from empty. The old text is copied first because setenv may
        // invalidate the pointer getenv returned.
        auto env = [](const char* name, const std::string& value) {
            const char* old = std::getenv(name);
            std::optional<std::string> was = old ? std::optional<std::string>(old) : std::nullopt;
            setenv(name, value.c_str(), 1);
            return was;
        };
        const auto oldControl = env("KAVRO_SIM_CONTROL", control);
        const auto oldState = env("KAVRO_SIM_STATE", dir / "state");
        {
            std::vector<std::string> reports;
            app::SimulatedDevices devices({"VESPRIL", "N4"}, [&](const std::string& line) { reports.push_back(line); });
            if (builtBeforehand) devices.StartBuilding();
            ASSERT_TRUE(devices.Install());
            // Opening a FIFO for writing with O_NONBLOCK fails when nobody has it open for
            // reading, so a valid descriptor shows that Install already has the reading end open.
            // Without the flag the test could hang here instead.
            const int writer = open(control.c_str(), O_WRONLY | O_NONBLOCK);
            ASSERT_GE(writer, 0);
            const std::string lines = "unplug 1\nhello\nplug CORVANE Q3\n";
            // The 31 bytes are far below the amount a pipe takes in one piece, so the write is not
            // split. They stay in the FIFO after close, as the reader is still open.
            ASSERT_EQ(write(writer, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
            close(writer);
            // The unplug lands at once, before the user-interface thread
            // gets round to anything; the notices and the rest follow there.
            Notices notices;
            // After this call only the first line has had its effect: device 1 is unplugged, while
            // the notices and the plug wait as posted events.
            devices.TakeControlLines();
            EXPECT_FALSE(devices.Devices().Entries()[0].device->Plugged());
            EXPECT_TRUE(notices.seen.empty());
            EXPECT_EQ(devices.Devices().Entries().size(), 2u);
            QCoreApplication::sendPostedEvents();
            ASSERT_FALSE(notices.seen.empty());
            EXPECT_EQ(notices.seen[0][0], '-');
            ASSERT_EQ(devices.Devices().Entries().size(), 3u);
            EXPECT_EQ(devices.Devices().Entries()[2].model, "CORVANE Q3");
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_NE(reports[0].find("\"hello\""), std::string::npos) << reports[0];
        }
        // The program removes its FIFO when it ends.
        EXPECT_FALSE(std::filesystem::exists(control));
        if (oldControl) setenv("KAVRO_SIM_CONTROL", oldControl->c_str(), 1);
        else unsetenv("KAVRO_SIM_CONTROL");
        if (oldState) setenv("KAVRO_SIM_STATE", oldState->c_str(), 1);
        else unsetenv("KAVRO_SIM_STATE");
    }
}

// Idle emulated devices wake the program for nothing: the keeper's one timer
// is armed by a change and runs only until the change is written.
TEST(SimulatedDevices, TheKeeperTimerRunsOnlyWhileAChangeWaitsToBeWritten) {
    platform::VirtualClock clock;
    platform::ScopedClock useClock{clock};
    testsupport::TempDir dir;
    const char* old = std::getenv("KAVRO_SIM_STATE");
    const std::optional<std::string> oldState = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("KAVRO_SIM_STATE", (dir / "state").c_str(), 1);
    {
        app::SimulatedDevices devices({"CORVANE Q3"});
        ASSERT_TRUE(devices.Install());
        const QList<QTimer*> timers = devices.findChildren<QTimer*>();
        ASSERT_EQ(timers.size(), 1);
        QTimer* timer = timers[0];
        QCoreApplication::processEvents();
        EXPECT_FALSE(timer->isActive());

        auto mouse = std::dynamic_pointer_cast<sim::MemoryImageMouse>(devices.Devices().Entries()[0].device);
        mouse->PressDpiButton(1);
        mouse->PressDpiButton(2);
        QCoreApplication::processEvents();
        ASSERT_TRUE(timer->isActive());
        EXPECT_EQ(timer->interval(), static_cast<int>(sim::StateKeeper::QuietMs));

        // Two clocks are involved: the keeper judges a write due by the virtual clock, while
        // QTimer runs on real time. The first is moved on and the second restarted at 0, so the
        // write happens without a real wait.
        clock.advance(sim::StateKeeper::QuietMs);
        timer->start(0);  // its time has come
        // A zero timer fires on a pass of the event loop, though not surely the first, so up to 20
        // passes are allowed; the loop ends as soon as the write is made.
        for (int i = 0; i < 20 && devices.Keeper().Writes() == 0; ++i) QCoreApplication::processEvents();
        EXPECT_EQ(devices.Keeper().Writes(), 1);
        EXPECT_FALSE(timer->isActive());
    }
    if (oldState) setenv("KAVRO_SIM_STATE", oldState->c_str(), 1);
    else unsetenv("KAVRO_SIM_STATE");
}

}  // namespace
