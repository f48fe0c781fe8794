// Test entry point: every test runs on a virtual clock, so no test waits for
// real, and Qt (where linked) runs offscreen. Each test has a home of its
// own for the files the program writes per user, so no test writes into the
// real user's folders and no test sees what another one left there. A
// failure is told again at the end of the run, next to the list of failed
// cases: a program runs many cases, and its output is read from the end.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Clock.h"

#ifdef KAVRO_TEST_WITH_QT
#include <QApplication>
#endif

namespace {

class UserFoldersPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        std::string pattern = (std::filesystem::temp_directory_path() / "kavro-home-XXXXXX").string();
        home_ = mkdtemp(pattern.data()) ? pattern : std::string();
        if (home_.empty()) return;
        setenv("XDG_CONFIG_HOME", (home_ + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (home_ + "/data").c_str(), 1);
        setenv("XDG_STATE_HOME", (home_ + "/state").c_str(), 1);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (home_.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(home_, ec);
        home_.clear();
    }
    std::string home_;
};

#ifdef KAVRO_TEST_WITH_QT
// What a test leaves for the event loop (the window system's word that the
// one window was minimised or restored, a page's hide that waits for the
// next turn of the loop) arrives when the test ends, as the running
// program's loop would deliver it, never in the middle of a later test.
class EventsDeliveredPerTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
};
#endif

class FailureDigest : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& test) override {
        current_ = std::string(test.test_suite_name()) + "." + test.name();
    }
    void OnTestPartResult(const ::testing::TestPartResult& result) override {
        if (!result.failed()) return;
        std::string where = result.file_name() ? std::string(result.file_name()) : "unknown file";
        if (result.line_number() >= 0) where += ":" + std::to_string(result.line_number());
        failures_.push_back(current_ + "\n" + where + ": Failure\n" + result.message());
    }
    void Print() const {
        if (failures_.empty()) return;
        std::printf("\n[ FAILURES ] each failure of this run again:\n");
        for (const std::string& f : failures_) std::printf("%s\n\n", f.c_str());
        std::fflush(stdout);
    }

private:
    std::string current_ = "(before the first case)";
    std::vector<std::string> failures_;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new UserFoldersPerTest);
#ifdef KAVRO_TEST_WITH_QT
    ::testing::UnitTest::GetInstance()->listeners().Append(new EventsDeliveredPerTest);
#endif
    auto* digest = new FailureDigest;  // owned by the listeners
    ::testing::UnitTest::GetInstance()->listeners().Append(digest);
    platform::VirtualClock clock;
    platform::ScopedClock scoped(clock);
    int result = 0;
    {
#ifdef KAVRO_TEST_WITH_QT
        qputenv("QT_QPA_PLATFORM",
                qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
        QApplication app(argc, argv);
#endif
        result = RUN_ALL_TESTS();
    }
    // Last, after what the application says as it goes.
    std::fflush(stdout);
    std::fflush(stderr);
    digest->Print();
    return result;
}
