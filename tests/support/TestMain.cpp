// Test entry point: every test runs on a virtual clock, so no test waits for
// real, and Qt (where linked) runs offscreen. Each test has a home of its
// own for the files the program writes per user, so no test writes into the
// real user's folders and no test sees what another one left there.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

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

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new UserFoldersPerTest);
    platform::VirtualClock clock;
    platform::ScopedClock scoped(clock);
#ifdef KAVRO_TEST_WITH_QT
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
#endif
    return RUN_ALL_TESTS();
}
